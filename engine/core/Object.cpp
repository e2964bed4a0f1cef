#include "engine/core/Object.h"

namespace tw {

namespace {
int gNextInstanceId = 1;
}

Object::Object() : mInstanceId(gNextInstanceId++), mLife(std::make_shared<detail::Life>()) {
    mLife->object = this;
}

Object::~Object() {
    mLife->alive = false;
    mLife->object = nullptr;
}

void Object::MarkDestroyed() {
    mLife->alive = false;
}

}  // namespace tw
