#pragma once

namespace tw {

// Which mesh renderers some camera sees, frame by frame, and the notices to their objects
// (IVisibilityReceiver) when that changes. A drawing renderer marks what it draws; a frame
// in which nothing drew (headless) culls on the processor with the same rules: enabled
// renderers with a mesh, not hidden by a level-of-detail group, whose box meets a camera's
// view. A renderer that is disabled stops being visible without a notice.
class Visibility {
  public:
    // The renderer starts marking a frame.
    static void BeginMarking();
    // Ends a marked frame: visibility takes the marks, and the changes are announced.
    static void Commit();
    // Once per frame after the drawing step: culls on the processor and commits when no
    // renderer committed since the last call.
    static void EndFrame();
    // Drops the per-mesh caches (tests).
    static void Reset();
};

}  // namespace tw
