#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

struct JsonDocument;

// A parsed JSON document: the engine's own tree, so that no library type shows in headers.
// Object members keep their order.
//
// A value is 16 bytes. A parsed text keeps all its values in a few flat arrays owned by the
// root, so that a large save costs a few times its text, not a node allocation per value.
// Values built with Make/Add/Push own their children.
class JsonValue {
  public:
    enum class Type : uint8_t { Null, Bool, Int, Float, String, Array, Object };

    // Texts above this size are refused unread: a module text that large would cost seconds
    // and hundreds of megabytes at every start, so it is treated like any unreadable text.
    static constexpr size_t kMaxTextBytes = size_t{64} << 20;
    // Arrays and objects nested deeper than this are refused, so that no reader or walk of
    // the tree can run out of stack on a damaged or hostile text.
    static constexpr int kMaxDepth = 512;

    struct Limits {
        size_t maxBytes = kMaxTextBytes;
        int maxDepth = kMaxDepth;
    };

    struct Member;
    class ItemRange;
    class MemberRange;

    JsonValue() = default;
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept
        : mType(other.mType),
          mStorage(other.mStorage),
          mBigUnsigned(other.mBigUnsigned),
          mSize(other.mSize),
          mData(other.mData) {
        other.Forget();
    }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() { Release(); }

    static JsonValue MakeBool(bool b);
    static JsonValue MakeInt(int64_t i);
    static JsonValue MakeFloat(double d);
    static JsonValue MakeString(std::string s);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Type GetType() const { return mType; }
    bool IsNull() const { return mType == Type::Null; }
    bool IsBool() const { return mType == Type::Bool; }
    bool IsNumber() const { return mType == Type::Int || mType == Type::Float; }
    bool IsInt() const { return mType == Type::Int; }
    bool IsString() const { return mType == Type::String; }
    bool IsArray() const { return mType == Type::Array; }
    bool IsObject() const { return mType == Type::Object; }

    bool GetBool() const { return mType == Type::Bool && mData.b; }
    // A float outside the 64-bit range saturates (NaN gives 0).
    int64_t GetInt() const;
    double GetDouble() const;
    // An integer text above the signed 64-bit range reads as a float (as GetDouble gives it)
    // but keeps its exact value: true, with the value, for any integer in [0, 2^64).
    bool GetUInt64(uint64_t& out) const;
    // Empty for a value that is not a text.
    const std::string& GetString() const;

    // Empty for a value that is not an array / object.
    ItemRange Items() const;
    MemberRange Members() const;

    // The member of that name, or null when absent (or when this is not an object).
    const JsonValue* Find(std::string_view name) const;
    // Add to an object, Push to an array; on any other value they log and do nothing.
    void Add(std::string name, JsonValue value);
    void Push(JsonValue value);

    // Parses a whole text; on failure returns false, says where in *error and leaves out as
    // it was.
    static bool Parse(std::string_view text, JsonValue& out, std::string* error);
    static bool Parse(std::string_view text, JsonValue& out, std::string* error,
                      const Limits& limits);
    std::string Dump() const;

  private:
    friend class JsonReader;
    struct OwnedArray;
    struct OwnedObject;

    // Inline: the value itself (null, bool, number). Borrowed: a text or children inside a
    // document owned by some root. Owned: a heap text or child list of its own. Document: a
    // parsed root, owning the document that holds its real node.
    enum class Storage : uint8_t { Inline, Borrowed, Owned, Document };

    const JsonValue& Node() const;
    static JsonValue Clone(const JsonValue& v);
    void MakeOwned();
    void Release();
    void Forget() {
        mType = Type::Null;
        mStorage = Storage::Inline;
        mBigUnsigned = false;
        mSize = 0;
        mData.i = 0;
    }

    Type mType = Type::Null;
    Storage mStorage = Storage::Inline;
    bool mBigUnsigned = false;
    // Borrowed arrays and objects: the number of children.
    uint32_t mSize = 0;
    union Data {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
        const std::string* text;
        std::string* ownText;
        const JsonValue* items;
        const Member* members;
        OwnedArray* ownItems;
        OwnedObject* ownMembers;
        JsonDocument* document;
    } mData{.i = 0};
};

struct JsonValue::Member {
    const std::string* name = nullptr;
    JsonValue value;
};

class JsonValue::ItemRange {
  public:
    ItemRange() = default;
    ItemRange(const JsonValue* first, size_t count) : mFirst(first), mCount(count) {}
    const JsonValue* begin() const { return mFirst; }
    const JsonValue* end() const { return mFirst + mCount; }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    const JsonValue& operator[](size_t i) const { return mFirst[i]; }
    // As std::vector::at: throws std::out_of_range past the end.
    const JsonValue& at(size_t i) const {
        if (i >= mCount)
            throw std::out_of_range("JsonValue item index out of range");
        return mFirst[i];
    }

  private:
    const JsonValue* mFirst = nullptr;
    size_t mCount = 0;
};

// Walks the members as (name, value) pairs.
class JsonValue::MemberRange {
  public:
    using Entry = std::pair<const std::string&, const JsonValue&>;
    class Iterator {
      public:
        explicit Iterator(const Member* at) : mAt(at) {}
        Entry operator*() const { return {*mAt->name, mAt->value}; }
        Iterator& operator++() {
            ++mAt;
            return *this;
        }
        bool operator==(const Iterator& other) const { return mAt == other.mAt; }

      private:
        const Member* mAt;
    };

    MemberRange() = default;
    MemberRange(const Member* first, size_t count) : mFirst(first), mCount(count) {}
    Iterator begin() const { return Iterator(mFirst); }
    Iterator end() const { return Iterator(mFirst + mCount); }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    Entry operator[](size_t i) const { return {*mFirst[i].name, mFirst[i].value}; }

  private:
    const Member* mFirst = nullptr;
    size_t mCount = 0;
};

}  // namespace tw
