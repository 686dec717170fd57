// The design resolution the game lays itself out in, chosen once from the device's visible size.
#pragma once

#include "engine/director.h"
#include "engine/types.h"

namespace dorvy {

struct DesignResolution {
  engine::Size size;
  engine::FitPolicy policy;
  bool operator==(const DesignResolution&) const = default;
};

// The reference size of layout code: portrait 720 x 1280.
inline constexpr engine::Size kReferenceDesignSize{720, 1280};

// Tall phones (height / width above 2.2) see the whole of a 720 x 1584 design; squarer screens (width / height
// above 0.74) fill the screen with 720 x 1380; everything else fills it with 720 x 1280.
DesignResolution designResolutionFor(engine::Size visiblePixels);

}  // namespace dorvy
