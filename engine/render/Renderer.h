#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class WaterSurface;
struct Image;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int renderersDrawn = 0;
    int renderersSkippedByLod = 0;
    int renderersCulled = 0;       // outside the camera's view
    int renderersTranslucent = 0;  // of those drawn, blended after the opaque pass
    int instancedDraws = 0;        // draws of several renderers at once
    int seaVertices = 0;
    int targetWidth = 0;  // after the render scale
    int targetHeight = 0;
};

// Draws the scene with OpenGL 3.3: every enabled camera, lowest depth first, with the sky,
// the meshes and the sea; the render scale, global keywords, quality level and fog of
// RenderSettings apply. Needs a current OpenGL context for its whole life.
class Renderer {
  public:
    // Null with `error` set when the context is unfit or the shaders do not build.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the current framebuffer of this size (the window's drawable size).
    void RenderFrame(int width, int height);
    // What the current framebuffer shows, top row first.
    bool ReadPixels(int width, int height, Image& out) const;
    // Runs the sea's vertex stage on local (x, z) points at game time `time` and returns
    // the local points it draws (no flattening with distance): what the eye sees.
    bool SampleDrawnSea(const WaterSurface& surface, const std::vector<Vector2>& localPoints,
                        double time, std::vector<Vector3>& out);
    const RenderStats& Stats() const;
    // Waits until the drawing asked for so far is done (for measuring).
    void Finish();
    // Frees what was uploaded for assets that no longer exist (also done every frame).
    void CollectGarbage();

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace tw
