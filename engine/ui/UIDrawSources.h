#pragma once

#include <functional>

namespace tw {

class UIDrawList;

// What fills the interface's draw list each drawn frame: the canvases (and tests) register a
// source; the window's drawing step empties the list, asks every source in registration
// order, then draws it over the 3D scene. Headless runs never ask.
class UIDrawSources {
  public:
    using Source = std::function<void(UIDrawList&)>;
    // Returns a token for Remove; an empty source is refused (0).
    static int Add(Source source);
    static void Remove(int token);
    // Clears `list` and lets every source append to it.
    static void Build(UIDrawList& list);
    static int Count();
};

}  // namespace tw
