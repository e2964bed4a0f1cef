#pragma once

#include <memory>
#include <string>

namespace tw {

class UIDrawList;

struct UIRenderStats {
    int drawCalls = 0;
    int quads = 0;
};

// Draws a UI draw list with OpenGL 3.3 over what the framebuffer already shows (after the
// 3D scene, at the framebuffer's full size): alpha-blended, no depth, in list order wherever
// quads overlap. A quad joins the draw of an earlier quad of its texture and clip when it
// overlaps nothing drawn in between, so a list of slots (backdrop, icon, text each) costs a
// few draws, not a few per slot. Needs a current context for its whole life; the state it
// changes is put back.
class UIRenderer {
  public:
    // Null with `error` set when the shaders do not build.
    static std::unique_ptr<UIRenderer> Create(std::string& error);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Screen pixels of the list map 1:1 onto a framebuffer of this size (origin lower left).
    // Uploads the changed glyph atlas pages first.
    void Draw(const UIDrawList& list, int width, int height);
    const UIRenderStats& Stats() const;

  private:
    struct Impl;
    explicit UIRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace tw
