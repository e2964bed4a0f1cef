/*
 * Stores, copies, reads and prints a JSON tree whose nodes keep their data in one of several ways.
 * The type and the storage kind together say which union member is live, so the two are set and
 * read as a pair. Readers of texts and children go through Node() first, which leads from a parsed
 * root to the node in its document. Changes go through MakeOwned(), which swaps shared document
 * memory for a private deep copy before anything is appended. Parsing is handed to JsonReader, and
 * dumping walks the tree into a JsonWriter.
 */
#include "engine/serialize/JsonValue.h"

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/JsonDocument.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

namespace tw {

// The memory of a parsed text is counted in these.
static_assert(sizeof(JsonValue) == 16);
// A name pointer of 8 bytes plus the 16-byte value, so this holds where pointers are 64 bits wide.
static_assert(sizeof(JsonValue::Member) == 24);

// The header knows this type by pointer alone; Release() needs the full definition so that delete
// runs the children's destructors.
struct JsonValue::OwnedArray {
    std::vector<JsonValue> items;
};

struct JsonValue::OwnedObject {
    std::vector<Member> members;
    // Stable addresses for the members' names.
    std::deque<std::string> names;
};

// A copy is deep: it borrows nothing from other's document and may outlive it.
JsonValue::JsonValue(const JsonValue& other) : JsonValue(Clone(other)) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    // Copy first: other may live inside this value.
    JsonValue copy(other);
    *this = std::move(copy);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        Release();
        mType = other.mType;
        mStorage = other.mStorage;
        mBigUnsigned = other.mBigUnsigned;
        mSize = other.mSize;
        mData = other.mData;
        // Both values now hold the same pointer. Resetting other to an inline null keeps its
        // destructor from deleting what this value has taken over.
        other.Forget();
    }
    return *this;
}

// Frees by storage kind: inline values have nothing to free, and borrowed ones belong to a
// document that some root deletes. The fields keep their old pointers, so a caller must overwrite
// them or be the destructor.
void JsonValue::Release() {
    if (mStorage == Storage::Document) {
        delete mData.document;
    } else if (mStorage == Storage::Owned) {
        if (mType == Type::String)
            delete mData.ownText;
        else if (mType == Type::Array)
            delete mData.ownItems;
        else if (mType == Type::Object)
            delete mData.ownMembers;
    }
}

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.mType = Type::Bool;
    v.mData.b = b;
    return v;
}
JsonValue JsonValue::MakeInt(int64_t i) {
    JsonValue v;
    v.mType = Type::Int;
    v.mData.i = i;
    return v;
}
JsonValue JsonValue::MakeFloat(double d) {
    JsonValue v;
    v.mType = Type::Float;
    v.mData.d = d;
    return v;
}
JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.mType = Type::String;
    // Must agree with the type and the pointer set below, since Release() picks what to delete
    // from these two fields.
    v.mStorage = Storage::Owned;
    v.mData.ownText = new std::string(std::move(s));
    return v;
}
JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.mType = Type::Array;
    v.mStorage = Storage::Owned;
    v.mData.ownItems = new OwnedArray();
    return v;
}
JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.mType = Type::Object;
    v.mStorage = Storage::Owned;
    v.mData.ownMembers = new OwnedObject();
    return v;
}

JsonValue JsonValue::Clone(const JsonValue& v) {
    const JsonValue& n = v.Node();
    switch (n.mType) {
        case Type::String:
            return MakeString(n.GetString());
        case Type::Array: {
            JsonValue a = MakeArray();
            ItemRange items = n.Items();
            a.mData.ownItems->items.reserve(items.size());
            for (const JsonValue& e : items)
                a.mData.ownItems->items.push_back(Clone(e));
            return a;
        }
        case Type::Object: {
            JsonValue o = MakeObject();
            o.mData.ownMembers->members.reserve(n.Members().size());
            // Add() takes the name by value, so the copy has its own names. Order is kept, and
            // since o is already owned, the MakeOwned() inside Add() does nothing.
            for (const auto& [name, e] : n.Members())
                o.Add(name, Clone(e));
            return o;
        }
        default: {
            JsonValue s;
            s.mType = n.mType;
            // The flag says whether the union holds u or d, so it has to travel with the data.
            s.mBigUnsigned = n.mBigUnsigned;
            s.mData = n.mData;
            return s;
        }
    }
}

const JsonValue& JsonValue::Node() const {
    return mStorage == Storage::Document ? mData.document->root : *this;
}

void JsonValue::MakeOwned() {
    // Clone() finishes reading before the assignment releases the old storage, which may be the
    // very document being read. The first change to a parsed root therefore copies its whole tree;
    // later ones find it owned.
    if (mStorage != Storage::Owned)
        *this = Clone(*this);
}

int64_t JsonValue::GetInt() const {
    if (mType == Type::Int)
        return mData.i;
    if (mType != Type::Float)
        return 0;
    // Tested before d is read, because the union holds u here. Such a value lies above the signed
    // range, so it saturates.
    if (mBigUnsigned)
        return std::numeric_limits<int64_t>::max();
    const double d = mData.d;
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(d))
        return 0;
    // 2^63 is exact as a double; everything at or above it saturates.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    // Exactly -2^63 passes, as it fits. The cast then drops the fraction: -9.7 gives -9.
    if (d < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

double JsonValue::GetDouble() const {
    if (mType == Type::Int)
        return static_cast<double>(mData.i);
    if (mType != Type::Float)
        return 0;
    // The conversion may round: 2^64 - 1 comes out as 2^64.
    return mBigUnsigned ? static_cast<double>(mData.u) : mData.d;
}

bool JsonValue::GetUInt64(uint64_t& out) const {
    if (mType == Type::Int && mData.i >= 0) {
        out = static_cast<uint64_t>(mData.i);
        return true;
    }
    if (mType == Type::Float && mBigUnsigned) {
        out = mData.u;
        return true;
    }
    // Negative integers and ordinary floats, even 3.0, end here with out untouched.
    return false;
}

const std::string& JsonValue::GetString() const {
    // Static, so the reference returned for a non-text stays valid after the call.
    static const std::string kEmpty;
    const JsonValue& n = Node();
    if (n.mType != Type::String)
        return kEmpty;
    return n.mStorage == Storage::Owned ? *n.mData.ownText : *n.mData.text;
}

JsonValue::ItemRange JsonValue::Items() const {
    const JsonValue& n = Node();
    if (n.mType != Type::Array)
        return {};
    if (n.mStorage == Storage::Owned)
        return {n.mData.ownItems->items.data(), n.mData.ownItems->items.size()};
    return {n.mData.items, n.mSize};
}

JsonValue::MemberRange JsonValue::Members() const {
    const JsonValue& n = Node();
    if (n.mType != Type::Object)
        return {};
    if (n.mStorage == Storage::Owned)
        return {n.mData.ownMembers->members.data(), n.mData.ownMembers->members.size()};
    return {n.mData.members, n.mSize};
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    // A linear scan in which the first match wins; Add() does not look for repeated names.
    for (const auto& [key, value] : Members()) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

void JsonValue::Add(std::string name, JsonValue value) {
    if (mType != Type::Object) {
        Log::Error("JsonValue: a member can only be added to an object");
        return;
    }
    // The argument is already a separate value, so it survives even if it was copied from this
    // tree. Pointers and ranges taken earlier from this object may dangle afterwards.
    MakeOwned();
    OwnedObject& o = *mData.ownMembers;
    const std::string* kept = &o.names.emplace_back(std::move(name));
    o.members.push_back(Member{kept, std::move(value)});
}

void JsonValue::Push(JsonValue value) {
    if (mType != Type::Array) {
        Log::Error("JsonValue: an item can only be pushed to an array");
        return;
    }
    MakeOwned();
    mData.ownItems->items.push_back(std::move(value));
}

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string* error) {
    return JsonReader::Read(text, out, error, Limits{});
}

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string* error,
                      const Limits& limits) {
    return JsonReader::Read(text, out, error, limits);
}

namespace {

void DumpTo(const JsonValue& v, JsonWriter& w) {
    switch (v.GetType()) {
        case JsonValue::Type::Null:
            w.Null();
            break;
        case JsonValue::Type::Bool:
            w.Bool(v.GetBool());
            break;
        case JsonValue::Type::Int:
            w.Int(v.GetInt());
            break;
        case JsonValue::Type::Float: {
            uint64_t exact = 0;
            // True here just for integers above the signed range, so 18446744073709551615 keeps
            // its digits instead of being rounded through a double.
            if (v.GetUInt64(exact))
                w.UInt(exact);
            else
                w.Double(v.GetDouble());
            break;
        }
        case JsonValue::Type::String:
            w.String(v.GetString());
            break;
        case JsonValue::Type::Array:
            w.BeginArray();
            for (const JsonValue& e : v.Items())
                DumpTo(e, w);
            w.EndArray();
            break;
        case JsonValue::Type::Object:
            w.BeginObject();
            for (const auto& [k, e] : v.Members()) {
                w.Key(k);
                DumpTo(e, w);
            }
            w.EndObject();
            break;
    }
}

}  // namespace

std::string JsonValue::Dump() const {
    JsonWriter w;
    DumpTo(*this, w);
    return w.TakeText();
}

}  // namespace tw
