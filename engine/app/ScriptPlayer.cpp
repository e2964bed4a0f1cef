#include "engine/app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/Application.h"
#include "engine/app/ScriptActions.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerControls.h"

namespace tw {

ScriptPlayer::ScriptPlayer(Application& app, InputScript script)
    : mApp(app), mScript(std::move(script)) {
    mToken = mApp.AddStepCallback(FrameStep::Script, [this] { Step(); });
    Log::Info(Format("Script {0}: {1} actions", mScript.Source(), mScript.Actions().size()));
}

ScriptPlayer::~ScriptPlayer() {
    if (Application::Current() == &mApp)
        mApp.RemoveStepCallback(mToken);
}

bool ScriptPlayer::Finished() const {
    return mNext >= mScript.Actions().size() && mDrags.empty();
}

int ScriptPlayer::FreePointerId() const {
    int id = 0;
    while (
        std::any_of(mDrags.begin(), mDrags.end(), [&](const Drag& d) { return d.pointerId == id; }))
        ++id;
    return id;
}

bool ScriptPlayer::Advance(Drag& drag, int64_t nowNs) {
    int64_t gone = nowNs - drag.startNs;
    bool ended = gone >= drag.durationNs;
    Vector2 at = drag.to;
    if (!ended) {
        float t =
            static_cast<float>(static_cast<double>(gone) / static_cast<double>(drag.durationNs));
        at = drag.from + (drag.to - drag.from) * t;
    }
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
            int id = FreePointerId();
            Input::SetTouch(id, PointerPhase::Down, action.a);
            Input::SetTouch(id, PointerPhase::Up, action.a);
            break;
        }
        case ScriptAction::Kind::Drag: {
            Drag drag{FreePointerId(), action.timeNs, action.durationNs,
                      action.a,        action.b,      action.a};
            Input::SetTouch(drag.pointerId, PointerPhase::Down, action.a);
            if (!Advance(drag, nowNs))
                mDrags.push_back(drag);
            break;
        }
        case ScriptAction::Kind::Quit:
            Log::Info(Format("Script {0}:{1}: quit", mScript.Source(), action.line));
            Application::Quit();
            break;
    }
}

void ScriptPlayer::Step() {
    if (mBeginsInputFrame)
        Input::BeginFrame();
    // The clocks count whole nanoseconds, so stamps compare exactly with a fixed delta.
    int64_t nowNs = std::llround(Time::GameTimeAsDouble() * 1e9);
    for (size_t i = 0; i < mDrags.size();) {
        if (Advance(mDrags[i], nowNs)) {
            mDrags.erase(mDrags.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const auto& actions = mScript.Actions();
    while (mNext < actions.size() && actions[mNext].timeNs <= nowNs) {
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
