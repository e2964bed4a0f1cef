#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Game::Tidewend::Content {

// The line on which each value of a JSON text starts, by its path: members joined with
// ".", list entries as "[i]" ("PoleRecvItems.RecvItems[2]"). It only locates values for
// reports; the text is read by the engine's own parser.
class JsonLines {
  public:
    JsonLines() = default;
    explicit JsonLines(std::string_view text);

    // The line of the value at rPath, or of its nearest enclosing value that is known;
    // 1 for the root.
    int LineOf(std::string_view rPath) const;

  private:
    std::unordered_map<std::string, int> mLines;
};

}  // namespace Game::Tidewend::Content
