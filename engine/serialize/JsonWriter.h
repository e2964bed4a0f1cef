#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// Compact JSON text builder. Floats are written in their shortest round-trip form for
// their own precision; a non-finite value is logged and written as 0 so one bad value
// never blocks a save. Texts are written as well-formed UTF-8: each ill-formed sequence
// (its maximal subpart) becomes U+FFFD, with a warning, so that every written text reads
// back.
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Null();
    void Bool(bool b);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view s);
    // A value already in JSON form.
    void Raw(std::string_view json);

    const std::string& Text() const { return mOut; }
    std::string TakeText() { return std::move(mOut); }
    void Reserve(size_t n) { mOut.reserve(n); }

    static void AppendQuoted(std::string& out, std::string_view s);

  private:
    void Separate();

    std::string mOut;
    bool mNeedComma = false;
};

}  // namespace tw
