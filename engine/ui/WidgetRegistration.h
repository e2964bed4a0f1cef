#pragma once

namespace tw::ui {

// The widget classes for the type registry, so that templates and scenes name them and
// their saved fields (RegisterUiTypes calls it).
void RegisterWidgetTypes();

}  // namespace tw::ui
