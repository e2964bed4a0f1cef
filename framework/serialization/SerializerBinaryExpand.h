#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "framework/serialization/SerializerBinary.h"

namespace Skerrow {

// Archive operations on any object derived from SerializerBinary. File and download
// errors and bad bytes raise SerializerBinaryException to the caller.
class SerializerBinaryExpand {
  public:
    // Reads the file into the object; a null object, an empty path or a missing folder
    // read nothing. Returns the object.
    template <class T>
    static std::shared_ptr<T> LoadArchive(std::shared_ptr<T> rSerializerBinary,
                                          const std::string& rFilePath) {
        LoadFile(rSerializerBinary.get(), rFilePath);
        return rSerializerBinary;
    }
    // Downloads the body with a blocking GET and reads it; an empty URL or a null object
    // reads nothing.
    template <class T>
    static std::shared_ptr<T> LoadArchiveByURL(std::shared_ptr<T> rSerializerBinary,
                                               const std::string& rURL) {
        LoadURL(rSerializerBinary.get(), rURL);
        return rSerializerBinary;
    }
    // A routine that GETs rURL, reads the body into the object and calls rCompleted; on a
    // request error it logs and never calls back.
    template <class T>
    static tw::Coroutine LoadArchiveByWWW(std::shared_ptr<T> rSerializerBinary,
                                          const std::string& rURL,
                                          std::function<void()> rCompleted = nullptr) {
        return LoadWWW(std::shared_ptr<SerializerBinary>(std::move(rSerializerBinary)), rURL,
                       std::move(rCompleted));
    }
    // Nothing for a null object or an empty path; else the object's bytes replace the
    // file. nCapacity only sizes the buffer.
    template <class T>
    static void SaveArchive(const std::shared_ptr<T>& rSerializerBinary,
                            const std::string& rFilePath, int nCapacity = 1024) {
        SaveFile(rSerializerBinary.get(), rFilePath, nCapacity);
    }

    static void LoadFile(SerializerBinary* rObject, const std::string& rFilePath);
    static void LoadURL(SerializerBinary* rObject, const std::string& rURL);
    static tw::Coroutine LoadWWW(std::shared_ptr<SerializerBinary> rObject, const std::string& rURL,
                                 std::function<void()> rCompleted);
    static void SaveFile(const SerializerBinary* rObject, const std::string& rFilePath,
                         int nCapacity);
};

}  // namespace Skerrow
