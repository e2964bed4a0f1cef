#pragma once

namespace Game::Tidewend {

// A dropped-item template for every drop name of the item table: a small cube tinted by
// the item's type, with a body, on a layer the pick-up finder overlaps.
void RegisterDropItemTemplates();

}  // namespace Game::Tidewend
