#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/serialization/ArchiveIO.h"
#include "framework/serialization/ReflectSerializerBinary.h"
#include "framework/serialization/SerializerBinaryException.h"

namespace Skerrow {

// The base of objects saved whole by reflection; T derives from it and is registered.
// File errors and bad bytes raise SerializerBinaryException to the caller.
template <class T>
class ReflectSerializerBinaryArchive : public tw::Reflected {
  public:
    // A new T, or null for an empty path, a missing folder or bytes that say missing.
    static std::shared_ptr<T> StaticLoadArchive(const std::string& rFilePath) {
        std::vector<uint8_t> bytes;
        if (!ArchiveIO::ReadForLoad(rFilePath, bytes))
            return nullptr;
        BinaryReader reader(bytes);
        auto read = ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<T>(), reader);
        return std::dynamic_pointer_cast<T>(read);
    }

    // Reads the file into this object as its run-time class. False for an empty path or
    // a missing folder.
    bool LoadArchive(const std::string& rFilePath) {
        std::vector<uint8_t> bytes;
        if (!ArchiveIO::ReadForLoad(rFilePath, bytes))
            return false;
        ReadBytes(bytes);
        return true;
    }

    // A routine on the framework's routine host that GETs rURL and reads the body into
    // this object, then calls rCompleted. On a request error it logs and never calls
    // back. The object must outlive the routine.
    tw::Coroutine LoadArchiveByWWW(const std::string& rURL,
                                   std::function<void()> rCompleted = nullptr) {
        return ArchiveIO::Download(rURL, [this, rCompleted](std::span<const uint8_t> bytes) {
            ReadBytes(bytes);
            if (rCompleted)
                rCompleted();
        });
    }

    // Writes this object by its run-time class so the file holds exactly these bytes.
    // False for an empty path; nCapacity only sizes the buffer.
    bool SaveArchive(const std::string& rFilePath, int nCapacity = 1024) {
        if (rFilePath.empty())
            return false;
        BinaryWriter writer(nCapacity > 0 ? static_cast<size_t>(nCapacity) : 0);
        ReflectSerializerBinary::Serialize(this, writer);
        return ArchiveIO::Save(rFilePath, writer.View());
    }

  private:
    void ReadBytes(std::span<const uint8_t> rBytes) {
        const tw::TypeInfo* type = tw::TypeOfObject(*this);
        if (!type)
            BinaryReader::Fail("the archive's class is not registered");
        BinaryReader reader(rBytes);
        ReflectSerializerBinary::DeserializeInto(*this, type, reader);
    }
};

}  // namespace Skerrow
