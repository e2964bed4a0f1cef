#pragma once

namespace tw {

// Draws the interface's own sprites and registers them by name (once; again is a no-op):
//   ui_white         plain white, for solid colour
//   ui_panel         white rounded panel, 9-sliced (tinted by the image colour)
//   ui_panel_dark    dark translucent rounded panel with a light rim, 9-sliced
//   ui_button        rounded button face with a rim, 9-sliced
//   ui_select_frame  a rounded frame with a clear middle, 9-sliced
//   ui_circle, ui_ring, ui_red_dot
//   ui_finger_arrow  an arrow along +x whose pivot is its tip
//   ui_sail, ui_anchor, ui_house
void RegisterBuiltinSprites();

}  // namespace tw
