#pragma once

namespace tw {
class GameObject;
class UIDrawList;
}  // namespace tw

namespace tw::ui {

// Turns the widget trees into the frame's draw list: the root canvases back to front,
// each tree in order (a parent below its children), every active enabled graphic with
// anything to show; a mask clips its children's quads to its screen box.
class UIPainter {
  public:
    // Appends the widgets' quads to `list` (the draw source the application registers).
    static void Append(UIDrawList& list);
    // Clears `list` (keeping its storage) and fills it.
    static void Paint(UIDrawList& list);

  private:
    static void Draw(GameObject* go, UIDrawList& list, float alpha);
};

}  // namespace tw::ui
