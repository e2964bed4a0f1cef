/*
 * Gives affixes neutral defaults: the texts are empty and the hooks do nothing, so a subclass
 * overrides just what it needs. Clone gets an object from the virtual NewInstance and lets CloneTo
 * fill it.
 */
#include "game/combat/FXBehavior.h"

namespace Game::Tidewend {

std::string FXBehavior::FormatText(int32_t) const {
    return std::string();
}

void FXBehavior::RefreshProperties(PropertiesBase&, PropertiesBase&) {}

void FXBehavior::Attack(PropertiesBase&, PropertiesBase&, Hurt&) {}

void FXBehavior::Hit(PropertiesBase&, PropertiesBase&, Hurt&) {}

// A subclass with more fields must copy them in its own override, or clones lose them.
void FXBehavior::CloneTo(FXBehavior& rBehavior) const {
    rBehavior.Id = Id;
    rBehavior.V1 = V1;
}

std::string FXBehavior::DisplayName() const {
    return std::string();
}

std::shared_ptr<FXBehavior> FXBehavior::Clone() const {
    std::shared_ptr<FXBehavior> copy = NewInstance();
    if (copy)
        CloneTo(*copy);
    return copy;
}

std::shared_ptr<FXBehavior> FXBehavior::NewInstance() const {
    return std::make_shared<FXBehavior>();
}

}  // namespace Game::Tidewend
