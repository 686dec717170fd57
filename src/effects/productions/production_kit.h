// Small pieces the productions share: design points on the screen, sounds, sprites and bursts that never fail, and
// the token flight and pop of the lobby tokens.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "engine/types.h"

namespace dorvy::production {

// A point of the 720 x 1280 design space on the visible screen.
engine::Vec2 design(engine::Vec2 p);
engine::Vec2 design(float x, float y);
// The centre of the screen in design space, mapped.
inline engine::Vec2 centre() { return design(360, 640); }
void sound(const std::string& name);
// A sprite of a cached frame; null (quietly) when the frame is missing.
std::unique_ptr<engine::Sprite> sprite(const std::string& frame);
// A one-shot burst of a particle file (or a parsed description) added to parent, removed when it ends.
engine::Node* burst(engine::Node* parent, const std::string& file, engine::Vec2 at, int z);
engine::Node* burst(engine::Node* parent, const engine::ValueMap* description, engine::Vec2 at, int z);
// A particle description read once.
std::shared_ptr<engine::ValueMap> readDescription(const std::string& file);
// The world position of a node's own position.
engine::Vec2 worldOf(const engine::Node* node);
// The curve tokens take to a lobby button: 0.6 s from `from` to `to`.
engine::Action tokenFlight(engine::Vec2 from, engine::Vec2 to);
// The token's pop: to 1.7 s in 0.18 s, then to 1.3 s in 0.05 s.
engine::Action tokenPop(float s);
// A "+n" label with a dark shadow, for tokens.
std::unique_ptr<engine::Node> plusLabel(int n, float size, engine::Vec2 shadowOffset);

}  // namespace dorvy::production
