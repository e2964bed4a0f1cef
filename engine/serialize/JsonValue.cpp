#include "engine/serialize/JsonValue.h"

#include <nlohmann/json.hpp>

#include "engine/serialize/JsonWriter.h"

namespace tw {

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.mType = Type::Bool;
    v.mBool = b;
    return v;
}
JsonValue JsonValue::MakeInt(int64_t i) {
    JsonValue v;
    v.mType = Type::Int;
    v.mInt = i;
    return v;
}
JsonValue JsonValue::MakeFloat(double d) {
    JsonValue v;
    v.mType = Type::Float;
    v.mFloat = d;
    return v;
}
JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.mType = Type::String;
    v.mString = std::move(s);
    return v;
}
JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.mType = Type::Array;
    return v;
}
JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.mType = Type::Object;
    return v;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    if (mType != Type::Object)
        return nullptr;
    for (const auto& [k, v] : mMembers) {
        if (k == name)
            return &v;
    }
    return nullptr;
}

namespace {

using Ordered = nlohmann::ordered_json;

JsonValue Convert(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::null:
        case Ordered::value_t::discarded:
            return {};
        case Ordered::value_t::boolean:
            return JsonValue::MakeBool(j.get<bool>());
        case Ordered::value_t::number_integer:
            return JsonValue::MakeInt(j.get<int64_t>());
        case Ordered::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX))
                return JsonValue::MakeFloat(static_cast<double>(u));
            return JsonValue::MakeInt(static_cast<int64_t>(u));
        }
        case Ordered::value_t::number_float:
            return JsonValue::MakeFloat(j.get<double>());
        case Ordered::value_t::string:
            return JsonValue::MakeString(j.get<std::string>());
        case Ordered::value_t::array: {
            JsonValue a = JsonValue::MakeArray();
            a.Items().reserve(j.size());
            for (const auto& e : j)
                a.Push(Convert(e));
            return a;
        }
        case Ordered::value_t::object: {
            JsonValue o = JsonValue::MakeObject();
            o.Members().reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it)
                o.Add(it.key(), Convert(it.value()));
            return o;
        }
        case Ordered::value_t::binary:
            return {};
    }
    return {};
}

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
        case JsonValue::Type::Float:
            w.Double(v.GetDouble());
            break;
        case JsonValue::Type::String:
            w.String(v.GetString());
            break;
        case JsonValue::Type::Array:
            w.BeginArray();
            for (const auto& e : v.Items())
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

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string* error) {
    try {
        Ordered j = Ordered::parse(text.begin(), text.end());
        out = Convert(j);
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

std::string JsonValue::Dump() const {
    JsonWriter w;
    DumpTo(*this, w);
    return w.TakeText();
}

}  // namespace tw
