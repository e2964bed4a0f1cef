/*
 * Runs a state machine over an animator controller: it picks transitions, moves time forward,
 * poses child transforms and delivers timed events. AdvanceAll walks the enabled animators and
 * calls Update, which repeats three steps until the frame's time is used up: switch state, advance
 * to the frame's end or the next exit time, then pose and fire events. Ready guards the entry
 * points and restarts the machine when the controller has changed. Parameter values and bindings
 * are stored by index in parallel with the controller's own lists. Event handlers may change the
 * animator in mid-step, and a generation counter reveals that.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
// Holds the enabled animators in no fixed order. Each one keeps its own index in mSlot, which lets
// OnDisable remove it without a search.
std::vector<Animator*>& Active() {
    static std::vector<Animator*> active;
    return active;
}

Animator::ObjectResolver& Resolver() {
    static Animator::ObjectResolver resolver;
    return resolver;
}

// Transitions switch at once, so conditions that keep holding could bounce for ever.
constexpr int kMaxSwitchesPerStep = 8;
// A very short looping state in a very long frame must not stall the frame.
constexpr int kMaxEventsPerStep = 10000;

// A negative, zero, infinite or NaN length becomes 0, so callers only need to test for 0 before
// dividing.
double StateLength(const AnimatorState& s) {
    return std::isfinite(s.Length) && s.Length > 0.0f ? s.Length : 0.0;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Keys must be in time order. With no keys, out is left untouched and false tells the caller to
// leave that channel alone. Between keys at 0 and 2, time 1.5 gives mix a weight of 0.75; outside
// the range the nearest end value holds.
template <class K, class Mix>
bool Sample(const std::vector<K>& keys, float time, Vector3& out, Mix mix) {
    if (keys.empty())
        return false;
    if (time <= keys.front().Time) {
        out = keys.front().Value;
        return true;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].Time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.Time - a.Time;
            out = mix(a.Value, b.Value, span > 0.0f ? (time - a.Time) / span : 1.0f);
            return true;
        }
    }
    out = keys.back().Value;
    return true;
}
}  // namespace

// Time reaches this component through AdvanceAll, not through the general component updates.
Animator::Animator() {
    SetReceivesUpdates(false);
}

void Animator::SetObjectResolver(ObjectResolver resolver) {
    Resolver() = std::move(resolver);
}

// Clearing mBound makes Ready see a change even if the same controller is set again, so the
// machine restarts from its default state.
void Animator::SetController(AnimatorController* controller) {
    mController = Ref<AnimatorController>(controller);
    mBound = nullptr;
    Ready();
}

// Compares the controller with the one last bound, so a swapped reference is noticed at the next
// use. A controller without states leaves mState at -1, which makes each call try again; the
// warning still appears once.
bool Animator::Ready() {
    const AnimatorController* controller = mController.Get();
    if (controller != mBound || (controller && mState < 0))
        StartOver();
    return mBound != nullptr && mState >= 0;
}

void Animator::StartOver() {
    mBound = mController.Get();
    mParams.clear();
    mBindings.clear();
    mState = -1;
    ++mGeneration;
    if (!mBound)
        return;
    // All three forms are filled from the one default, and the parameter's type decides which is
    // read. A default of 2.5 gives f = 2.5, i = 2 and b = true. The order matches Parameters,
    // since lookups use the same index for both lists.
    for (const AnimatorParameter& p : mBound->Parameters) {
        Param v;
        v.f = p.Default;
        v.i = static_cast<int>(p.Default);
        v.b = p.Default != 0.0f;
        mParams.push_back(v);
    }
    mBindings.resize(mBound->States.size());
    int first = mBound->DefaultStateIndex();
    if (first < 0) {
        ReportOnce(Format("Animator on '{0}': the controller has no states", GetName()));
        return;
    }
    Enter(first);
}

// Also restarts a state that is already current. mFromStart lets an event at time 0 fire on the
// first advance, and the new generation tells a running event delivery that the state changed
// under it.
void Animator::Enter(int state) {
    mState = state;
    mTime = 0.0;
    mFromStart = true;
    ++mGeneration;
    Bind(state);
}

// Resolves a state's track paths and event order on first entry and keeps them until the next
// StartOver. A child added or renamed later is therefore not picked up before then.
Animator::Binding& Animator::Bind(int state) {
    Binding& b = mBindings[static_cast<size_t>(state)];
    if (b.ready)
        return b;
    b.ready = true;
    const AnimatorState& s = mBound->States[static_cast<size_t>(state)];
    Transform* root = GetTransform();
    for (const TransformTrack& t : s.Tracks) {
        Transform* target = t.Path.empty() ? root : (root ? root->Find(t.Path) : nullptr);
        if (!target)
            ReportOnce(Format("Animator on '{0}': state '{1}' animates '{2}', which is not there",
                              GetName(), s.Name, t.Path));
        // A missing target is stored as an empty entry, because Pose pairs tracks and bindings by
        // index.
        b.tracks.emplace_back(target);
    }
    for (size_t i = 0; i < s.Events.size(); ++i)
        b.events.push_back(static_cast<int>(i));
    // The stable sort keeps events with equal times in their authored order.
    std::stable_sort(b.events.begin(), b.events.end(), [&s](int x, int y) {
        return s.Events[static_cast<size_t>(x)].Time < s.Events[static_cast<size_t>(y)].Time;
    });
    return b;
}

// Enabling always starts afresh: clearing mBound makes Ready reset the parameters to their
// defaults and enter the default state.
void Animator::OnEnable() {
    mSlot = static_cast<int>(Active().size());
    Active().push_back(this);
    mBound = nullptr;
    Ready();
}

void Animator::OnDisable() {
    auto& active = Active();
    // The last animator moves into the freed slot and learns its new index, which makes removal
    // constant in time. If this animator is itself the last one, it is assigned to its own place
    // and then popped.
    if (mSlot >= 0 && mSlot < static_cast<int>(active.size()) && active[mSlot] == this) {
        active[mSlot] = active.back();
        active[mSlot]->mSlot = mSlot;
        active.pop_back();
    }
    mSlot = -1;
    ++mGeneration;
}

// Problems found in Update would recur each frame, so a text already reported by this animator is
// dropped. The names inside the text make each distinct problem count once.
void Animator::ReportOnce(const std::string& text) const {
    if (std::find(mReported.begin(), mReported.end(), text) != mReported.end())
        return;
    mReported.push_back(text);
    Log::Warning(text, this);
}

// The quiet lookup behind the getters: it neither binds a controller nor warns, and an unknown
// name or a wrong type gives null.
const Animator::Param* Animator::FindParam(std::string_view name,
                                           AnimatorParameterType type) const {
    if (!mBound)
        return nullptr;
    int i = mBound->FindParameter(name);
    if (i < 0 || mBound->Parameters[static_cast<size_t>(i)].Type != type)
        return nullptr;
    return &mParams[static_cast<size_t>(i)];
}

// The lookup behind the setters may bind the controller first, so a value can be set before the
// first Update. It fails early only when nothing is bound; a controller without states still has
// parameters to set.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type,
                                     const char* what) {
    if (!Ready() && !mBound) {
        ReportOnce(Format("Animator on '{0}': no controller for {1} '{2}'", GetName(), what, name));
        return nullptr;
    }
    int i = mBound->FindParameter(name);
    if (i < 0) {
        ReportOnce(Format("Animator on '{0}': no parameter '{1}'", GetName(), name));
        return nullptr;
    }
    AnimatorParameterType have = mBound->Parameters[static_cast<size_t>(i)].Type;
    if (have != type) {
        ReportOnce(Format("Animator on '{0}': parameter '{1}' is a {2}, not a {3}", GetName(), name,
                          TypeName(have), TypeName(type)));
        return nullptr;
    }
    return &mParams[static_cast<size_t>(i)];
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "float"))
        p->f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "integer"))
        p->i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "bool"))
        p->b = value;
}

// Triggers share the bool slot and stay set until a transition that tests them is taken or
// ResetTrigger clears them.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger"))
        p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger"))
        p->b = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

// Reads a trigger as well when no bool has that name, which shows whether it is still pending.
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool);
    if (!p)
        p = FindParam(name, AnimatorParameterType::Trigger);
    return p ? p->b : false;
}

void Animator::Play(std::string_view stateName) {
    if (!Ready()) {
        ReportOnce(Format("Animator on '{0}': no controller to play '{1}'", GetName(), stateName));
        return;
    }
    int state = mBound->FindState(stateName);
    if (state < 0) {
        ReportOnce(Format("Animator on '{0}': no state '{1}'", GetName(), stateName));
        return;
    }
    // Entering is immediate, with no look at transitions or conditions, but the pose changes only
    // at the next Update.
    Enter(state);
}

bool Animator::HasState(std::string_view stateName) const {
    const AnimatorController* c = mController.Get();
    return c && c->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!mBound || mState < 0 || mController.Get() != mBound)
        return info;
    const AnimatorState& s = mBound->States[static_cast<size_t>(mState)];
    double length = StateLength(s);
    info.name = s.Name;
    info.length = static_cast<float>(length);
    info.loop = s.Loop && length > 0.0;
    // Time is not wrapped for loops, so 5 s into a looping 2 s state reads 2.5: two full rounds
    // and half of the third. A state of no length reads as finished.
    info.normalizedTime = length > 0.0 ? static_cast<float>(mTime / length) : 1.0f;
    return info;
}

// A missing parameter fails the condition in each mode, IfNot included. Bools and triggers know
// only If and IfNot, and numbers only the comparisons.
bool Animator::Holds(const AnimatorCondition& c) {
    int i = mBound->FindParameter(c.Parameter);
    if (i < 0) {
        ReportOnce(Format("Animator on '{0}': a transition tests '{1}', which is no parameter",
                          GetName(), c.Parameter));
        return false;
    }
    AnimatorParameterType type = mBound->Parameters[static_cast<size_t>(i)].Type;
    const Param& p = mParams[static_cast<size_t>(i)];
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) {
        if (c.Mode == AnimatorConditionMode::If)
            return p.b;
        if (c.Mode == AnimatorConditionMode::IfNot)
            return !p.b;
        return false;
    }
    double v = type == AnimatorParameterType::Float ? p.f : p.i;
    switch (c.Mode) {
        case AnimatorConditionMode::Greater:
            return v > c.Threshold;
        case AnimatorConditionMode::Less:
            return v < c.Threshold;
        case AnimatorConditionMode::Equals:
            // Equality is for integers alone, and the threshold is cut to a whole number: 2.9
            // matches 2. A float parameter fails both Equals and NotEqual.
            return type == AnimatorParameterType::Int && p.i == static_cast<int>(c.Threshold);
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int && p.i != static_cast<int>(c.Threshold);
        default:
            return false;
    }
}

double Animator::ExitSeconds(const AnimatorTransition& t, const AnimatorState& s) const {
    double exit = std::isfinite(t.ExitTime) ? std::max(0.0, static_cast<double>(t.ExitTime)) : 1.0;
    if (!s.Loop)
        exit = std::min(exit, 1.0);
    return exit * StateLength(s);
}

// The first transition in list order that holds and has a real target wins.
bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState) {
    const AnimatorState& s = mBound->States[static_cast<size_t>(mState)];
    for (const AnimatorTransition& t : list) {
        // Without this skip, an any-state transition whose conditions stay true would restart its
        // own target on each step.
        if (anyState && t.To == s.Name)
            continue;
        if (t.HasExitTime && mTime < ExitSeconds(t, s))
            continue;
        bool holds = true;
        for (const AnimatorCondition& c : t.Conditions) {
            if (!Holds(c)) {
                holds = false;
                break;
            }
        }
        if (!holds)
            continue;
        int to = mBound->FindState(t.To);
        if (to < 0) {
            ReportOnce(Format("Animator on '{0}': a transition leads to '{1}', which is no state",
                              GetName(), t.To));
            continue;
        }
        // Triggers are used up only once the switch is certain, so a transition with a missing
        // target leaves them set. Each index is valid here because Holds has already rejected
        // unknown parameters.
        for (const AnimatorCondition& c : t.Conditions) {
            int i = mBound->FindParameter(c.Parameter);
            if (mBound->Parameters[static_cast<size_t>(i)].Type == AnimatorParameterType::Trigger)
                mParams[static_cast<size_t>(i)].b = false;
        }
        Enter(to);
        return true;
    }
    return false;
}

// Finds the next exit time still ahead whose conditions hold now. Those at or before mTime are
// left out, since TryTransitions has already judged them; infinity means there is none.
double Animator::EarliestExit(const AnimatorState& s) {
    double earliest = INFINITY;
    for (const AnimatorTransition& t : s.Transitions) {
        if (!t.HasExitTime)
            continue;
        double at = ExitSeconds(t, s);
        if (at <= mTime || at >= earliest)
            continue;
        bool holds = true;
        for (const AnimatorCondition& c : t.Conditions)
            holds = holds && Holds(c);
        if (holds)
            earliest = at;
    }
    return earliest;
}

// Splits the frame at exit times so that the next state gets the unused part. Take a 2 s state
// without looping at speed 2, at 0.5 s, with an exit at 1 s and a frame of 1 s: it advances to 1
// s, which uses 0.25 s of the frame, and the next state receives 0.75 s.
void Animator::Update(float seconds) {
    if (!Ready())
        return;
    double remaining = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    for (int step = 0; step < kMaxSwitchesPerStep; ++step) {
        // Any-state transitions come before the state's own. A switch uses up one pass but no
        // time, and the pass limit ends chains that would not settle.
        if (TryTransitions(mBound->AnyStateTransitions, true) ||
            TryTransitions(mBound->States[static_cast<size_t>(mState)].Transitions, false))
            continue;
        const AnimatorState& s = mBound->States[static_cast<size_t>(mState)];
        double rate = s.Speed;
        if (!s.SpeedParameter.empty()) {
            const Param* p = FindParam(s.SpeedParameter, AnimatorParameterType::Float);
            if (!p)
                ReportOnce(Format("Animator on '{0}': no float '{1}' for the speed of '{2}'",
                                  GetName(), s.SpeedParameter, s.Name));
            rate *= p ? p->f : 1.0f;
        }
        // Playback does not run backwards: a negative or non-finite rate holds the state where it
        // is.
        if (!std::isfinite(rate) || rate < 0.0)
            rate = 0.0;
        double length = StateLength(s);
        double target = mTime + remaining * rate;
        if (!s.Loop || length <= 0.0)
            target = std::min(target, length);
        double exit = EarliestExit(s);
        bool split = exit <= target;
        if (split)
            target = exit;
        double from = mTime;
        bool withFrom = mFromStart;
        mTime = target;
        mFromStart = false;
        Pose(s);
        Fired fired = FireEvents(s, from, target, withFrom);
        if (fired != Fired::Done)
            return;  // a handler restarted, disabled or destroyed this animator
        if (!split)
            return;
        // The division is sound because a split needs an exit later than from and no later than
        // target, which only a positive rate can reach.
        remaining = std::max(0.0, remaining - (target - from) / rate);
    }
    ReportOnce(Format("Animator on '{0}': transitions keep switching within one step", GetName()));
}

// A looping state wraps its time, so at exactly one full length it shows the first pose; a state
// that does not loop stays on its last. A target that is gone is skipped, and an empty channel
// leaves its transform values alone.
void Animator::Pose(const AnimatorState& s) {
    if (s.Tracks.empty())
        return;
    const Binding& b = mBindings[static_cast<size_t>(mState)];
    double length = StateLength(s);
    double t = mTime;
    if (s.Loop && length > 0.0)
        t = std::fmod(t, length);
    float at = static_cast<float>(t);
    for (size_t i = 0; i < s.Tracks.size() && i < b.tracks.size(); ++i) {
        Transform* target = b.tracks[i].Get();
        if (!target)
            continue;
        const TransformTrack& track = s.Tracks[i];
        Vector3 v;
        if (Sample(track.Position, at, v,
                   [](Vector3 a, Vector3 c, float k) { return Vector3::Lerp(a, c, k); }))
            target->SetLocalPosition(v);
        if (Sample(track.Rotation, at, v, [](Vector3 a, Vector3 c, float k) {
                // Euler angles do not blend; their rotations do.
                Quaternion q = Quaternion::Slerp(Quaternion::Euler(a), Quaternion::Euler(c), k);
                return q.EulerAngles();
            }))
            target->SetLocalEulerAngles(v);
    }
}

// Fires events in the span after from up to and including to, so one on a frame boundary fires
// once. withFrom adds the start itself for a newly entered state. With an event at 0.5 s in a 2 s
// loop, a step from 0.4 to 4.6 covers rounds 0 to 2 and fires at 0.5, 2.5 and 4.5.
Animator::Fired Animator::FireEvents(const AnimatorState& s, double from, double to,
                                     bool withFrom) {
    if (s.Events.empty() || to < from)
        return Fired::Done;
    const std::vector<int>& order = mBindings[static_cast<size_t>(mState)].events;
    double length = StateLength(s);
    bool loop = s.Loop && length > 0.0;
    long first = loop ? static_cast<long>(std::floor(from / length)) : 0;
    long last = loop ? static_cast<long>(std::floor(to / length)) : 0;
    int fired = 0;
    for (long cycle = first; cycle <= last; ++cycle) {
        for (int index : order) {
            const AnimationEventData& e = s.Events[static_cast<size_t>(index)];
            double local = std::clamp(static_cast<double>(e.Time), 0.0, length);
            double at = local + static_cast<double>(cycle) * length;
            bool inside = (at > from || (withFrom && at >= from)) && at <= to;
            if (!inside)
                continue;
            if (++fired > kMaxEventsPerStep) {
                ReportOnce(Format("Animator on '{0}': more than {1} events in one step of '{2}'",
                                  GetName(), kMaxEventsPerStep, s.Name));
                return Fired::Done;
            }
            Fired r = Deliver(s, e, local);
            // Leaves at once, because a handler that restarted the animator may have cleared the
            // bindings that order refers to.
            if (r != Fired::Done)
                return r;
        }
    }
    return Fired::Done;
}

// Sends one event to each receiver on the same object. The time passed on is the one within a
// single round of the state, whatever the round.
Animator::Fired Animator::Deliver(const AnimatorState& s, const AnimationEventData& e, double at) {
    GameObject* go = GetGameObject();
    if (!go)
        return Fired::Done;
    std::vector<IAnimationEventReceiver*> receivers;
    go->GetComponents(receivers);
    if (receivers.empty())
        return Fired::Done;
    AnimationEvent event;
    event.functionName = e.Function;
    event.stringParameter = e.Text;
    event.stateName = s.Name;
    event.time = static_cast<float>(at);
    if (!e.ObjectName.empty() && Resolver())
        event.objectReferenceParameter = Resolver()(e.ObjectName);
    // Taken before any handler runs, so that destruction and state changes can be told apart from
    // a normal return.
    Ref<Animator> self(this);
    uint32_t generation = mGeneration;
    for (IAnimationEventReceiver* r : receivers) {
        Ref<IAnimationEventReceiver> alive(r);
        if (!alive)
            continue;
        try {
            r->OnAnimationEvent(event);
        } catch (...) {
            // An exception is logged and the remaining receivers still get the event.
            Lifecycle::LogCurrentException(Format("the animation event '{0}'", e.Function), go);
        }
        // Must come before the generation test, which reads a member and needs the animator to be
        // alive.
        if (!self)
            return Fired::Destroyed;
        if (mGeneration != generation || !IsActiveAndEnabled())
            return Fired::Interrupted;
    }
    return Fired::Done;
}

void Animator::AdvanceAll(float seconds) {
    // Handlers may enable, disable or destroy animators while the list is walked.
    static std::vector<Ref<Animator>> snapshot;
    // Walks references instead of the live list, which OnDisable reorders. An animator enabled
    // during the walk waits for the next call, and one destroyed or disabled before its turn is
    // skipped.
    snapshot.assign(Active().begin(), Active().end());
    for (const Ref<Animator>& a : snapshot) {
        if (Animator* animator = a.Get(); animator && animator->IsActiveAndEnabled())
            animator->Update(seconds);
    }
    // Clearing drops the references but keeps the storage for the next frame.
    snapshot.clear();
}

size_t Animator::ActiveCount() {
    return Active().size();
}

}  // namespace tw
