// The pictures that stand for a mission code, shared by the mission panel, the mission briefing and the stage list.
#pragma once

namespace dorvy {

// The icon of a mission that counts one kind of object (ice, drop items, infections, fired specials, box keys,
// statues, butterfly stones), or null when `code` is not one of them. Colours, balloons and the pet objects are
// drawn by the callers, each in its own way.
const char* objectMissionIcon(int code);

}  // namespace dorvy
