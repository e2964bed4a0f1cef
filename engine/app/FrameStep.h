#pragma once

namespace tw {

// One frame, in order. Services plug into the step named after what they do; the
// engine's own work of a step runs before the callbacks registered for it.
//
//  1. Input       input is polled and turned into actions and pointer events;
//     then scene loads requested before this frame complete (old objects destroyed,
//     the new scene built and its hooks run);
//     then the messages posted for named objects before this frame are delivered
//     (MessageQueue);
//     Script      the scripted input actions whose time this frame's game time has reached
//                 (ScriptPlayer), after the devices' input and the scene loads, so that
//                 the objects of a new scene receive them;
//     then the interface dispatches the frame's pointer events (ui::EventSystem);
//  2. fixed steps, zero or more while game time is ahead of fixed time (none at time
//     scale 0); each runs:
//     FixedUpdate the components' FixedUpdate,
//     Physics     the physics step (PhysicsWorld::Simulate: moved transforms synchronised,
//                 one step, bodies written back, contacts derived from the pairs),
//     Contacts    contact and trigger enter / stay / exit delivered to components
//                 (PhysicsWorld::DeliverContacts);
//  3. Update      the components' Update (in an order the game does not rely on);
//  4. Routines    routines whose waits are over resume, in the order they began
//                 waiting; a wait begun in frame N resumes in frame N+1 at the earliest;
//     Animate     the enabled animators advance by the frame's delta: transitions, poses,
//                 and their events delivered (so what the updates set shows this frame);
//  5. LateUpdate  the components' LateUpdate;
//  6. UiSettle    the widget trees are laid out (ui::RectTransform::LayoutAll), then
//                 layout and pointer-event results settle; then the destruction
//                 requested during the frame completes and freed memory is released;
//  7. Draw        drawing (nothing headless); then renderers that became visible or
//                 invisible are announced (culled on the processor when nothing drew);
//     EndOfFrame  routines waiting for the end of the frame resume.
// After the frame, a requested quit runs the quit callbacks and stops the loop.
enum class FrameStep {
    Input,
    Script,
    FixedUpdate,
    Physics,
    Contacts,
    Update,
    Routines,
    Animate,
    LateUpdate,
    UiSettle,
    Draw,
    EndOfFrame,
};

inline constexpr int kFrameStepCount = 12;

}  // namespace tw
