/*
 * Finds the line on which each value of a JSON text starts. The constructor runs one recursive
 * pass that fills the path-to-line map, and lookups only read that map. The pass moves a single
 * position and line count forward, so each step must leave the position just past what it consumed
 * and leave newlines for SkipSpace to count.
 */
#include "tests/content/JsonLines.h"

namespace Game::Tidewend::Content {

namespace {

class Scanner {
  public:
    Scanner(std::string_view text, std::unordered_map<std::string, int>& lines)
        : mText(text), mLines(lines) {}

    void Value(const std::string& path) {
        SkipSpace();
        if (mAt >= mText.size())
            return;
        // Recorded after the space is skipped, so this is the line of the value, not of its key.
        // With a repeated key, emplace keeps the first line.
        mLines.emplace(path, mLine);
        const char c = mText[mAt];
        if (c == '{') {
            ++mAt;
            while (true) {
                SkipSpace();
                if (mAt >= mText.size() || mText[mAt] == '}') {
                    ++mAt;
                    return;
                }
                if (mText[mAt] == ',') {
                    ++mAt;
                    continue;
                }
                const std::string key = String();
                SkipSpace();
                if (mAt < mText.size() && mText[mAt] == ':')
                    ++mAt;
                Value(path.empty() ? key : path + "." + key);
            }
        }
        if (c == '[') {
            ++mAt;
            int index = 0;
            while (true) {
                SkipSpace();
                if (mAt >= mText.size() || mText[mAt] == ']') {
                    ++mAt;
                    return;
                }
                if (mText[mAt] == ',') {
                    ++mAt;
                    continue;
                }
                Value(path + "[" + std::to_string(index++) + "]");
            }
        }
        if (c == '"') {
            String();
            return;
        }
        // A number or word ends before the newline, so that SkipSpace still counts it.
        while (mAt < mText.size() && mText[mAt] != ',' && mText[mAt] != '}' && mText[mAt] != ']' &&
               mText[mAt] != '\n')
            ++mAt;
    }

  private:
    void SkipSpace() {
        while (mAt < mText.size() && (mText[mAt] == ' ' || mText[mAt] == '\t' ||
                                      mText[mAt] == '\r' || mText[mAt] == '\n')) {
            if (mText[mAt] == '\n')
                ++mLine;
            ++mAt;
        }
    }

    // A quoted text, escapes kept as they are (keys have none).
    std::string String() {
        std::string out;
        if (mAt >= mText.size() || mText[mAt] != '"')
            return out;
        ++mAt;
        while (mAt < mText.size() && mText[mAt] != '"') {
            // Copies the backslash here and the next character below, so an escaped quote does not
            // end the text.
            if (mText[mAt] == '\\' && mAt + 1 < mText.size())
                out.push_back(mText[mAt++]);
            out.push_back(mText[mAt++]);
        }
        ++mAt;
        return out;
    }

    std::string_view mText;
    std::unordered_map<std::string, int>& mLines;
    size_t mAt = 0;
    int mLine = 1;
};

}  // namespace

JsonLines::JsonLines(std::string_view text) {
    Scanner(text, mLines).Value("");
}

int JsonLines::LineOf(std::string_view rPath) const {
    std::string path(rPath);
    while (true) {
        if (auto it = mLines.find(path); it != mLines.end())
            return it->second;
        if (path.empty())
            return 1;
        // Drops the last step of the path: "A.B[2]" becomes "A.B", then "A", then empty.
        const size_t cut = path.find_last_of(".[");
        path = cut == std::string::npos ? std::string() : path.substr(0, cut);
    }
}

}  // namespace Game::Tidewend::Content
