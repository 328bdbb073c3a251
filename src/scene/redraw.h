// Whether the picture on screen is out of date. Nodes and filters say so; the scene asks once a frame.
#pragma once

namespace apsis::detail {

inline bool redraw_requested = true;

}  // namespace apsis::detail
