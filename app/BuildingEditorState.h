#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "buildingEditor" section of the state dump: the ghost (its template, cell, whether
// it is snapped and valid) and the piece aimed at for dismantling (its item and cell), each
// left out while there is none. Null (no section) without an editor.
class BuildingEditorState {
  public:
    static constexpr const char* kSection = "buildingEditor";

    static tw::JsonValue Collect();
    // Once per run: the section reads the scene when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
