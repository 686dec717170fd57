// The colour bomb's pictures on the demonstration board: the water beam that links a colour bomb to each block it
// reaches, with its splash and the wet ring left on the block, and the bomb's own skeleton effect played before a
// colour-bomb combination, and the marker that spins on the bomb's cell while it strikes. They only draw; no cell,
// counter or rule changes here.
#pragma once

#include <vector>

#include "board/board_context.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/types.h"

namespace dorvy::tuto {

// The frame series a beam plays: the long jet (past 500 units), the short one and the splash.
struct BeamFrames {
  const std::vector<engine::SpriteFramePtr>* longJet = nullptr;
  const std::vector<engine::SpriteFramePtr>* shortJet = nullptr;
  const std::vector<engine::SpriteFramePtr>* splash = nullptr;
};

// Beams longer than this use the long jet.
inline constexpr float kLongBeam = 500;

// The beam's turn in degrees (clockwise, the engine's sense) for a jet from `from` to `to`. The jet's picture is
// symmetric end to end, so a beam aimed upward is turned by the reverse direction and stays within 0..180.
float beamRotation(engine::Vec2 from, engine::Vec2 to);

// A water beam from `origin` (board space) to the picture at `to`, drawn on `parent`. It waits `delay`, then
// stretches out and flows; with `hold` past `delay` it stays until `hold` + 0.2 s, else it plays its frames five
// times. The splash shows 0.1 s after the beam leaves, the wet ring as it leaves.
void colourBeam(engine::Node& parent, const BeamFrames& frames, engine::Vec2 origin, engine::Vec2 to, float delay,
                float hold);

// Plays a frame series once on a node at full scale, 0.03 s a frame, then removes it. Nothing for a null node.
void playBeamFrames(engine::Node* node, const std::vector<engine::SpriteFramePtr>& frames);

// The colour bomb left spinning on its cell while it strikes: one turn in 1 s, its glow blinking, then it goes.
void colourBombMarker(engine::Node& parent, engine::Vec2 at);

// The colour bomb's skeleton at `at` (board space) on the board's block node: it loops for 2 s, then goes.
void colourBombShow(const BoardContext& ctx, engine::Vec2 at);

}  // namespace dorvy::tuto
