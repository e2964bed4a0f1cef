#pragma once

#include <functional>

namespace tw {

class UIDrawList;

// What fills the interface's draw list each drawn frame: the widget trees first, then the
// registered sources (overlays, tests) in registration order, on top. The window's drawing
// step builds the list and draws it over the 3D scene; headless runs never ask.
class UIDrawSources {
  public:
    using Source = std::function<void(UIDrawList&)>;
    // Returns a token for Remove; an empty source is refused (0).
    static int Add(Source source);
    static void Remove(int token);
    // Refills `list`: the widget trees, then every source appending.
    static void Build(UIDrawList& list);
    static int Count();
};

}  // namespace tw
