#pragma once

namespace Game::Tidewend {

// Registers the ad facade's settings asset and the providers that can be authored into it.
void RegisterAdsTypes();

}  // namespace Game::Tidewend
