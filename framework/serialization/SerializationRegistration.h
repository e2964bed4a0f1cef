#pragma once

namespace Skerrow {

// Registers the serializers' classes and attributes (idempotent).
void RegisterSerializationTypes();

}  // namespace Skerrow
