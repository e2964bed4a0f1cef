/*
 * Both loaders build a fresh T, hand it to SerializerBinaryExpand to load and return its result. T
 * therefore needs a default constructor that std::make_shared can reach, and no existing object is
 * touched.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/serialization/SerializerBinary.h"
#include "framework/serialization/SerializerBinaryExpand.h"

namespace Skerrow {

// A self-serialising object saved whole; T derives from it.
template <class T>
class SerializerBinaryArchive : public SerializerBinary {
  public:
    static std::shared_ptr<T> LoadArchive(const std::string& rFilePath) {
        return SerializerBinaryExpand::LoadArchive(std::make_shared<T>(), rFilePath);
    }
    static std::shared_ptr<T> LoadArchiveByURL(const std::string& rURL) {
        return SerializerBinaryExpand::LoadArchiveByURL(std::make_shared<T>(), rURL);
    }
};

}  // namespace Skerrow
