/*
 * Keeps the list of control receivers and calls them in turn for each move, look or attack
 * message. The list holds Ref handles, so a destroyed receiver reads as null and is skipped, and
 * the Send methods share Each, which also prunes such entries.
 */
#include "engine/input/PlayerControls.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

namespace {
std::vector<Ref<IPlayerControls>>& Receivers() {
    static auto* list = new std::vector<Ref<IPlayerControls>>();
    return *list;
}

template <class F>
void Each(F&& f) {
    // A copy: a receiver may register or leave while it is called.
    auto copy = Receivers();
    // A receiver added during the calls first hears the next message; one that unregisters still
    // gets this one if its turn is to come.
    for (const auto& r : copy) {
        if (IPlayerControls* c = r.Get())
            f(*c);
    }
    // Fetched again because the calls may have changed the list since the copy.
    auto& list = Receivers();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
               list.end());
}
}  // namespace

void PlayerControls::Register(IPlayerControls* receiver) {
    Ref<IPlayerControls> ref(receiver);
    if (!ref) {
        Log::Error("PlayerControls: only a live engine object can receive the controls");
        return;
    }
    auto& list = Receivers();
    // Registering twice keeps one entry, so no message arrives double.
    if (std::find(list.begin(), list.end(), ref) == list.end())
        list.push_back(ref);
}

void PlayerControls::Unregister(IPlayerControls* receiver) {
    auto& list = Receivers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& r) { return !r || r.RawPtr() == receiver; }),
               list.end());
}

int PlayerControls::ReceiverCount() {
    int n = 0;
    for (const auto& r : Receivers())
        n += r ? 1 : 0;
    return n;
}

void PlayerControls::Clear() {
    Receivers().clear();
}

void PlayerControls::SendMove(const InputValue& value) {
    Each([&](IPlayerControls& c) { c.OnMove(value); });
}

void PlayerControls::SendLook(Vector2 delta) {
    Each([&](IPlayerControls& c) { c.OnLook(delta); });
}

void PlayerControls::SendBeginAttack() {
    Each([](IPlayerControls& c) { c.OnBeginAttack(); });
}

void PlayerControls::SendEndAttack() {
    Each([](IPlayerControls& c) { c.OnEndAttack(); });
}

}  // namespace tw
