#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

// A parsed JSON document: the engine's own tree, so that no library type shows in headers.
// Object members keep their order.
class JsonValue {
  public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };

    JsonValue() = default;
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

    bool GetBool() const { return mBool; }
    int64_t GetInt() const { return mType == Type::Int ? mInt : static_cast<int64_t>(mFloat); }
    double GetDouble() const { return mType == Type::Int ? static_cast<double>(mInt) : mFloat; }
    const std::string& GetString() const { return mString; }

    const std::vector<JsonValue>& Items() const { return mItems; }
    std::vector<JsonValue>& Items() { return mItems; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return mMembers; }
    std::vector<std::pair<std::string, JsonValue>>& Members() { return mMembers; }

    // The member of that name, or null when absent (or when this is not an object).
    const JsonValue* Find(std::string_view name) const;
    void Add(std::string name, JsonValue value) {
        mMembers.emplace_back(std::move(name), std::move(value));
    }
    void Push(JsonValue value) { mItems.push_back(std::move(value)); }

    // Parses a whole text; on failure returns false and says where in *error.
    static bool Parse(std::string_view text, JsonValue& out, std::string* error);
    std::string Dump() const;

  private:
    Type mType = Type::Null;
    bool mBool = false;
    int64_t mInt = 0;
    double mFloat = 0;
    std::string mString;
    std::vector<JsonValue> mItems;
    std::vector<std::pair<std::string, JsonValue>> mMembers;
};

}  // namespace tw
