#pragma once

namespace Game::Tidewend {

// The code-built hand objects, one template per hand-object name of the tool table, made
// of simple solids so that each tool reads at a glance: the hammer's brown handle and grey
// head, the axes' wedges, the pickaxes' curved heads, the spears' and the harpoon's long
// shafts and tips, the machete's flat blade, the oars' blades, the hooks on their rope coil
// and the poles with their red-and-white float.
class ToolTemplates {
  public:
    static constexpr const char* kHook = "Hold_Hook";
    static constexpr const char* kMetalHook = "Hold_MetalHook";
    static constexpr const char* kPole = "Hold_Pole";
    static constexpr const char* kGoodPole = "Hold_GoodPole";

    static void Register();
};

}  // namespace Game::Tidewend
