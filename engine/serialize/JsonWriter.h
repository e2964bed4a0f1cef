#pragma once

#include <cstdint>
#include <cstring>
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

    const std::string& Text() const;
    std::string TakeText();
    void Reserve(size_t n);

    static void AppendQuoted(std::string& out, std::string_view s);

  private:
    // Where the next n bytes go; the caller then adds what it wrote to mLength.
    char* Room(size_t n) {
        if (mOut.size() - mLength < n)
            Grow(n);
        return mOut.data() + mLength;
    }
    void Grow(size_t n);
    void Put(char c) {
        *Room(1) = c;
        ++mLength;
    }
    void Put(std::string_view s) {
        if (!s.empty())
            std::memcpy(Room(s.size()), s.data(), s.size());
        mLength += s.size();
    }
    void Separate() {
        if (mNeedComma)
            Put(',');
        mNeedComma = true;
    }
    void PutQuoted(std::string_view s);

    // The text is the first mLength bytes; the rest is room already made, so that a byte
    // is written without a call. Text() trims it.
    mutable std::string mOut;
    size_t mLength = 0;
    bool mNeedComma = false;
};

}  // namespace tw
