// The binary serializer against memcpy of the same bytes, timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ClassBuilder.h"
#include "framework/serialization/ReflectSerializerBinary.h"
#include "framework/serialization/SerializationRegistration.h"

namespace {

using Skerrow::BinaryReader;
using Skerrow::BinaryWriter;
using Skerrow::ReflectSerializerBinary;
using Clock = std::chrono::steady_clock;

// One flat array of numbers, the case closest to a plain memory copy.
struct IntRecord : tw::Reflected {
    std::vector<int32_t> Values;
};

enum class Kind : uint8_t { A, B, C };

// A small record with a different kind of field in each member, so the cost per field and per
// object weighs more than the copying of bytes.
struct Mixed : tw::Reflected {
    int32_t Id = 0;
    float Weight = 0;
    double Score = 0;
    bool Active = false;
    Kind Sort = Kind::A;
    std::string Name;
    std::vector<int16_t> Slots;
};

struct MixedList : tw::Reflected {
    std::vector<std::shared_ptr<Mixed>> Items;
};

// Called at the head of each benchmark, since a filter may run any one of them alone. The library
// can also call a benchmark function several times while it settles the iteration count, so this
// runs repeatedly in one process.
void Register() {
    Skerrow::RegisterSerializationTypes();
    tw::Class<IntRecord>("Bench.IntRecord").Ctor<>().Field("Values", &IntRecord::Values);
    tw::Enum<Kind>("Bench.Kind").Value("A", Kind::A).Value("B", Kind::B).Value("C", Kind::C);
    tw::Class<Mixed>("Bench.Mixed")
        .Ctor<>()
        .Field("Id", &Mixed::Id)
        .Field("Weight", &Mixed::Weight)
        .Field("Score", &Mixed::Score)
        .Field("Active", &Mixed::Active)
        .Field("Sort", &Mixed::Sort)
        .Field("Name", &Mixed::Name)
        .Field("Slots", &Mixed::Slots);
    tw::Class<MixedList>("Bench.MixedList").Ctor<>().Field("Items", &MixedList::Items);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs `work` and a memcpy of `bytes` bytes each iteration; reports both rates and their
// ratio. `after` runs untimed (freeing what a read made is not part of reading).
template <class Work, class After>
void AgainstMemcpy(benchmark::State& state, size_t bytes, Work work, After after) {
    // Filling both buffers touches their memory before the first timed copy.
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
    Clock::duration copyTime{}, workTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        // Nothing reads the copied bytes, so without these two calls the compiler could drop the
        // memcpy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        work();
        auto t2 = Clock::now();
        copyTime += t1 - t0;
        workTime += t2 - t1;
        // Outside workTime, but the library's own timer is not paused: the time it prints, and the
        // byte rate set below, cover the memcpy, the work and this call together. The three
        // counters are the figures to compare.
        after();
    }
    // Rates use 1 MB = 1e6 bytes. A ratio of 2 means the serializer took twice as long as memcpy
    // for the same byte count.
    double n = static_cast<double>(state.iterations()) * static_cast<double>(bytes);
    state.counters["memcpy_MBps"] = n / Seconds(copyTime) / 1e6;
    state.counters["serializer_MBps"] = n / Seconds(workTime) / 1e6;
    state.counters["ratio_vs_memcpy"] = Seconds(workTime) / Seconds(copyTime);
    state.SetBytesProcessed(static_cast<int64_t>(n));
}
// For work that leaves nothing to free between iterations.
template <class Work>
void AgainstMemcpy(benchmark::State& state, size_t bytes, Work work) {
    AgainstMemcpy(state, bytes, work, [] {});
}

void BM_SerializerWrite1MiBInt32(benchmark::State& state) {
    Register();
    IntRecord record;
    record.Values.assign((1u << 20) / 4, 0);
    // The odd multiplier, cut to 32 bits, gives every element a different value spread over the
    // whole range: element 1 becomes -1640531535. The byte count passed below is that of the
    // 262,144 values alone, 1,048,576.
    for (size_t i = 0; i < record.Values.size(); ++i)
        record.Values[i] = static_cast<int32_t>(i * 2654435761u);
    BinaryWriter w(1u << 21);
    AgainstMemcpy(state, record.Values.size() * 4, [&] {
        w.Clear();
        ReflectSerializerBinary::Serialize(&record, w);
        benchmark::DoNotOptimize(w.Bytes().data());
    });
}
BENCHMARK(BM_SerializerWrite1MiBInt32)->Unit(benchmark::kMicrosecond);

void BM_SerializerRead1MiBInt32(benchmark::State& state) {
    Register();
    IntRecord record;
    record.Values.assign((1u << 20) / 4, 7);
    BinaryWriter w;
    ReflectSerializerBinary::Serialize(&record, w);
    auto into = std::make_shared<IntRecord>();
    AgainstMemcpy(state, record.Values.size() * 4, [&] {
        // A new reader each pass starts again at the first byte. The target record is reused, and
        // clear() empties its vector but keeps the capacity.
        BinaryReader r(w.Bytes());
        into->Values.clear();
        ReflectSerializerBinary::Deserialize(into, tw::TypeOf<IntRecord>(), r);
        benchmark::DoNotOptimize(into->Values.data());
    });
}
BENCHMARK(BM_SerializerRead1MiBInt32)->Unit(benchmark::kMicrosecond);

// Contents depend only on the index, so every run serializes the same data. Record 4 has Weight 2,
// Score 5, Active false, Sort B, Name "record-4" and Slots 4, 2, 3.
MixedList MakeMixed() {
    MixedList list;
    for (int i = 0; i < 10'000; ++i) {
        auto m = std::make_shared<Mixed>();
        m->Id = i;
        m->Weight = static_cast<float>(i) * 0.5f;
        m->Score = i * 1.25;
        m->Active = (i % 3) == 0;
        m->Sort = static_cast<Kind>(i % 3);
        m->Name = "record-" + std::to_string(i);
        m->Slots = {static_cast<int16_t>(i), 2, 3};
        list.Items.push_back(std::move(m));
    }
    return list;
}

void BM_SerializerWrite10kMixed(benchmark::State& state) {
    Register();
    MixedList list = MakeMixed();
    BinaryWriter w;
    // An untimed pass to learn the encoded size, which is what memcpy is measured on.
    ReflectSerializerBinary::Serialize(&list, w);
    size_t size = w.Size();
    AgainstMemcpy(state, size, [&] {
        w.Clear();
        ReflectSerializerBinary::Serialize(&list, w);
        benchmark::DoNotOptimize(w.Bytes().data());
    });
}
BENCHMARK(BM_SerializerWrite10kMixed)->Unit(benchmark::kMicrosecond);

void BM_SerializerRead10kMixed(benchmark::State& state) {
    Register();
    MixedList list = MakeMixed();
    BinaryWriter w;
    ReflectSerializerBinary::Serialize(&list, w);
    // Held outside the timed work so that the 10,000 records are released in the untimed step.
    // Since that step empties it, the next assignment has no old list to free.
    std::shared_ptr<tw::Reflected> read;
    AgainstMemcpy(
        state, w.Size(),
        [&] {
            BinaryReader r(w.Bytes());
            read = ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<MixedList>(), r);
            benchmark::DoNotOptimize(read.get());
        },
        [&] { read.reset(); });
}
BENCHMARK(BM_SerializerRead10kMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
