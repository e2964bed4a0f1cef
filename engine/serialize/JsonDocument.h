#pragma once

#include <deque>
#include <memory>
#include <new>
#include <string>

#include "engine/serialize/JsonValue.h"

namespace tw {

// Everything a parsed text holds, owned by its root value. Each array's items and each
// object's members sit side by side in one of the flat pools, sized exactly by the reader.
struct JsonDocument {
    // Pool nodes own nothing (their texts and children are in this document), so a pool is
    // freed without visiting every node.
    struct FreeOnly {
        void operator()(void* p) const { ::operator delete(p); }
    };
    template <class T>
    using Pool = std::unique_ptr<T[], FreeOnly>;
    template <class T>
    static Pool<T> MakePool(size_t n) {
        T* first = static_cast<T*>(::operator new(n * sizeof(T)));
        std::uninitialized_value_construct_n(first, n);
        return Pool<T>(first);
    }

    JsonValue root;
    Pool<JsonValue> items;
    Pool<JsonValue::Member> members;
    std::unique_ptr<std::string[]> texts;
    // Each distinct member name once: a list of records repeats the same few names.
    std::deque<std::string> names;
};

}  // namespace tw
