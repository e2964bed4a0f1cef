#pragma once

// Heap allocations made so far by the whole bench program (its operator new counts them).
long long BenchAllocationCount();
