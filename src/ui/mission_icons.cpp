/*
 * Maps a mission's number to the sprite frame of its icon by searching a small constant table from
 * the top.
 */
#include "ui/mission_icons.h"

#include <iterator>

namespace dorvy {
namespace {
struct MissionIcon {
  int code;
  const char* frame;
};

constexpr MissionIcon kObjectMissionIcons[] = {
    {10, "icon_star.png"},
    {20, "icon_tile_ice.png"},
    {30, "icon_object_mission_a.png"},
    {31, "icon_object_mission_a02.png"},
    {32, "icon_object_mission_a03.png"},
    {40, "icon_map_bottom_infect_bad.png"},
    {50, "icon_block_ver.png"},
    {51, "icon_block_hor.png"},
    {52, "icon_block_bomb.png"},
    {53, "icon_block_spe.png"},
    {90, "icon_map_area_infect_a.png"},
    {100, "icon_object_mission_b.png"},
    {130, "icon_map_bottom_infect_good.png"},
    {140, "icon_object_hidden_01.png"},
    {141, "icon_object_hidden_02.png"},
    {142, "icon_object_hidden_03.png"},
    {150, "icon_object_special.png"},
};
}  // namespace

// Code 31 gives icon_object_mission_a02.png; 33 is not listed and gives null, so check the result
// before use. The names are string literals: they stay valid throughout and must not be freed.
const char* objectMissionIcon(int code) {
  for (const MissionIcon& icon : kObjectMissionIcons) {
    if (icon.code == code) return icon.frame;
  }
  return nullptr;
}

}  // namespace dorvy
