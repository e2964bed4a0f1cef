/*
 * Plays a parsed script by sending its actions to the input, the player's controls and the
 * application. The constructor registers Step for the frame's Script step. Each Step works out the
 * script's time, moves the touches under way through Advance, then hands every action now due to
 * Fire. Fire completes most actions at once; a hold or drag that outlasts the frame goes into
 * mDrags for later Steps. That list and mHeldTouches together tell FreePointerId which touch ids
 * are taken.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/Application.h"
#include "engine/app/ScriptActions.h"
#include "engine/app/StateDump.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputAdapter.h"
#include "engine/input/PlayerControls.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetLocator.h"

namespace tw {

ScriptPlayer::ScriptPlayer(Application& app, InputScript script)
    : mApp(app), mScript(std::move(script)) {
    // The callback captures `this`, so the player has to stay at its address until the destructor
    // removes the callback.
    mToken = mApp.AddStepCallback(FrameStep::Script, [this] { Step(); });
    Log::Info(Format("Script {0}: {1} actions", mScript.Source(), mScript.Actions().size()));
}

ScriptPlayer::~ScriptPlayer() {
    // Only the address is compared, so the application object is not touched unless it is still
    // the current one.
    if (Application::Current() == &mApp)
        mApp.RemoveStepCallback(mToken);
}

bool ScriptPlayer::Finished() const {
    // A touch line that was never followed by its "up" does not count as under way.
    return mNext >= mScript.Actions().size() && mDrags.empty();
}

// Counts up from 0 past the ids in both lists: with a drag on 0 and a held touch on 1 it returns
// 2. The result is not reserved; it counts as taken only once the caller stores it.
int ScriptPlayer::FreePointerId() const {
    int id = 0;
    while (std::any_of(mDrags.begin(), mDrags.end(),
                       [&](const Drag& d) { return d.pointerId == id; }) ||
           std::find(mHeldTouches.begin(), mHeldTouches.end(), id) != mHeldTouches.end())
        ++id;
    return id;
}

bool ScriptPlayer::Resolve(const ScriptAction& action, const std::string& path, Vector2 point,
                           Vector2& screen) const {
    if (path.empty()) {
        screen = point * ui::Canvas::ReferenceScale();
        return true;
    }
    std::string error;
    if (ui::WidgetLocator::Centre(path, screen, error))
        return true;
    Log::Warning(
        Format("Script {0}:{1}: {2}; the line is skipped", mScript.Source(), action.line, error));
    return false;
}

// Works from the time since the start and not from the last frame, so uneven frames add up no
// error. For a drag of 0.5 s from (0, 0) to (100, 0), 0.25 s after its start t is 0.5 and the
// touch is at (50, 0). A duration of 0 has ended at once, so the division is never by zero.
bool ScriptPlayer::Advance(Drag& drag, int64_t nowNs) {
    int64_t gone = nowNs - drag.startNs;
    bool ended = gone >= drag.durationNs;
    Vector2 at = drag.to;
    if (!ended) {
        float t =
            static_cast<float>(static_cast<double>(gone) / static_cast<double>(drag.durationNs));
        at = drag.from + (drag.to - drag.from) * t;
    }
    // A hold has equal ends, so it sends no moves between its down and its up.
    if (!(at == drag.last)) {
        Input::SetTouch(drag.pointerId, PointerPhase::Move, at);
        drag.last = at;
    }
    if (ended)
        Input::SetTouch(drag.pointerId, PointerPhase::Up, at);
    return ended;
}

void ScriptPlayer::Fire(const ScriptAction& action, int64_t nowNs) {
    switch (action.kind) {
        case ScriptAction::Kind::Move:
            mMove = action.a;
            PlayerControls::SendMove(InputValue(action.a));
            break;
        case ScriptAction::Kind::Look:
            PlayerControls::SendLook(action.a);
            break;
        case ScriptAction::Kind::AttackDown:
            PlayerControls::SendBeginAttack();
            break;
        case ScriptAction::Kind::AttackUp:
            PlayerControls::SendEndAttack();
            break;
        case ScriptAction::Kind::AttackTap:
            PlayerControls::SendBeginAttack();
            PlayerControls::SendEndAttack();
            break;
        case ScriptAction::Kind::Key:
            ScriptActions::Run(action.name);
            break;
        case ScriptAction::Kind::Tap: {
            Vector2 at;
            if (!Resolve(action, action.pathA, action.a, at))
                break;
            // Down and up go out together, so the id need not be stored, and the next tap may use
            // it again.
            int id = FreePointerId();
            Input::SetTouch(id, PointerPhase::Down, at);
            Input::SetTouch(id, PointerPhase::Up, at);
            break;
        }
        case ScriptAction::Kind::Hold:
        case ScriptAction::Kind::Drag: {
            Vector2 from, to;
            if (!Resolve(action, action.pathA, action.a, from))
                break;
            // Both ends are resolved before the touch goes down, so a missing end widget cannot
            // leave a touch without its up.
            if (action.kind == ScriptAction::Kind::Hold) {
                to = from;
            } else if (!Resolve(action, action.pathB, action.b, to)) {
                break;
            }
            // The start is the line's stamp and not the frame's time: a drag of 0.5 s stamped 1 s
            // still ends at 1.5 s when the frame that fires it comes at 1.1 s.
            Drag drag{FreePointerId(), action.timeNs, action.durationNs, from, to, from};
            Input::SetTouch(drag.pointerId, PointerPhase::Down, from);
            // Advanced at once to make up the time since the stamp; one that is already over sends
            // its up here and is never stored.
            if (!Advance(drag, nowNs))
                mDrags.push_back(drag);
            break;
        }
        case ScriptAction::Kind::Touch: {
            Vector2 at;
            if (!Resolve(action, action.pathA, action.a, at))
                break;
            Input::SetTouch(action.pointerId, action.phase, at);
            // Erasing first keeps each id in the list at most once, however many down and move
            // lines name it; an up just leaves it out.
            std::erase(mHeldTouches, action.pointerId);
            if (action.phase != PointerPhase::Up)
                mHeldTouches.push_back(action.pointerId);
            break;
        }
        case ScriptAction::Kind::Pad:
            Input::SetGamepadConnected(true);
            Input::SetGamepadAxis(static_cast<GamepadAxis>(action.pointerId), action.a.x);
            break;
        case ScriptAction::Kind::Dump: {
            std::string error;
            if (StateDump::Write(action.name, error))
                Log::Info(Format("Script {0}:{1}: state written to {2}", mScript.Source(),
                                 action.line, action.name));
            break;
        }
        case ScriptAction::Kind::Screenshot:
            if (mScreenshot) {
                mScreenshot(action.name);
            } else {
                Log::Warning(
                    Format("Script {0}:{1}: a screenshot needs drawing, and nothing is drawn",
                           mScript.Source(), action.line));
            }
            break;
        case ScriptAction::Kind::Quit:
            Log::Info(Format("Script {0}:{1}: quit", mScript.Source(), action.line));
            // Actions still due in this Step fire after this one, since the loop there does not
            // look at the quit.
            Application::Quit();
            break;
    }
}

void ScriptPlayer::Step() {
    if (mBeginsInputFrame) {
        Input::BeginFrame();
        // As the window's input step does: the devices (the gamepad, the on-screen stick)
        // become the player's controls.
        InputAdapter::Update(Time::UnscaledDeltaTime(), Screen::Width());
    }
    // While the game is paused its time stands still; the script's clock runs on by the
    // frames' unscaled time, so that a script can answer what paused it.
    if (Time::TimeScale() == 0.0f)
        mPausedNs += std::llround(static_cast<double>(Time::UnscaledDeltaTime()) * 1e9);
    // The clocks count whole nanoseconds, so stamps compare exactly with a fixed delta.
    int64_t nowNs = std::llround(Time::GameTimeAsDouble() * 1e9) + mPausedNs;
    // Drags move on before new actions fire, so an id freed in this frame can be taken again in
    // it, and a drag started below is not advanced twice. After an erase the next drag sits at
    // `i`, so `i` stays.
    for (size_t i = 0; i < mDrags.size();) {
        if (Advance(mDrags[i], nowNs)) {
            mDrags.erase(mDrags.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const auto& actions = mScript.Actions();
    // With the time at 1.5 s and stamps of 1, 1.5 and 2, the first two fire and the third waits.
    while (mNext < actions.size() && actions[mNext].timeNs <= nowNs) {
        // mNext moves on before the action runs, so a line that throws is logged once and not
        // tried again in the next frame.
        const ScriptAction& action = actions[mNext++];
        try {
            Fire(action, nowNs);
        } catch (...) {
            Lifecycle::LogCurrentException(
                Format("the script line {0}:{1}", mScript.Source(), action.line), nullptr);
        }
    }
}

}  // namespace tw
