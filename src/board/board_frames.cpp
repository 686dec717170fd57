/*
 * Builds the eight frame lists by printing each numbered file name of a series and looking it up
 * in the shared frame cache.
 */
#include "board/board_frames.h"

#include <cstdio>

namespace dorvy {

BoardFrameLists loadBoardFrameLists() {
  struct Series {
    const char* format;
    int first, last;
  };
  // Row i fills lists[i], so the rows must keep the header's order. Both ends count: 1 to 5 asks
  // for five names.
  static constexpr Series kSeries[8] = {
      {"eff_light_circle00%02d.png", 1, 12},
      {"eff_water_edge_%d.png", 1, 12},
      {"eff_water_long_%d.png", 1, 5},
      {"eff_water_short_%d.png", 1, 5},
      {"eff_bomb_b_%d.png", 1, 1},
      {"eff_move_circle00%02d.png", 1, 11},
      {"map_bottom_infect_bad_%02d.png", 1, 10},
      {"eff_play_item_icon1_%02d.png", 1, 13},
  };
  BoardFrameLists lists;
  const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::get();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    for (int n = kSeries[i].first; n <= kSeries[i].last; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, kSeries[i].format, n);
      if (engine::SpriteFramePtr frame = cache.find(name)) lists[i].push_back(std::move(frame));
    }
  }
  return lists;
}

}  // namespace dorvy
