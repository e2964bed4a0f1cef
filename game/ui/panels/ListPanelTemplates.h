#pragma once

namespace Game::Tidewend {

// The code-built templates of the task, shop and perk panels and of their rows, registered by
// name with the template library (the pool takes the rows from there).
class ListPanelTemplates {
  public:
    static void Register();
};

}  // namespace Game::Tidewend
