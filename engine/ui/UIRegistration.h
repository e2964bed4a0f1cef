#pragma once

namespace tw {

// The interface's types for the registry (sprites), and sprite loads by name through
// Resources (the sprite registry answers them). Call once at start-up.
void RegisterUiTypes();

}  // namespace tw
