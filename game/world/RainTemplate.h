#pragma once

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

// The code-built rain effect: a 30 m wide column of thin grey streaks falling from 20 m
// above its origin. It is no pooled object, so it stays out of the template library; the
// scene hands it to the weather setting.
tw::GameObject* BuildRainTemplate();

}  // namespace Game::Tidewend
