// How far the board shrinks when the visible area crops the design window: a wide screen cuts the window's sides,
// a squarer one (a tablet) its height, and the board must still fit between the HUD and the item bar.
#pragma once

#include "engine/types.h"

namespace dorvy::rules {

// The board's scale for a design window and the part of it that is visible. More than 30 units cut from the width,
// and more than from the height, scale by the visible width (kept at 1 down to 0.9); otherwise more than 50 units
// cut from the height scale by the visible height; else 1.
float boardFitScale(engine::Size window, engine::Size visible);

}  // namespace dorvy::rules
