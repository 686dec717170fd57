// The demonstration board's special-block effects: its own line stripe with the flashing bar, and the board's
// names for the shared trails, explosion, colour-bomb marker, web and piece debris and the item darkening.
#include "board/objects/board_items.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_covers.h"
#include "board/specials/board_specials.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::Create_Eff_Stripe(int x, int y, int direction, float delay) {
  tutoSpecials_->Create_Eff_Stripe({x, y}, direction, delay);
}

void PuzzlePlaytuto::Create_Eff_Stripe_WB(int x, int y, int direction, float delay) {
  // A neighbouring line off the board has no cell centre: its trails are not drawn.
  if (Cell{x, y}.onBoard()) tutoSpecials_->Create_Eff_Stripe_WB({x, y}, direction, delay);
}

void PuzzlePlaytuto::Create_Eff_Stripe2(int x, int y, int, float) {
  if (Cell{x, y}.onBoard()) parts_.stripeGlow({x, y});
}

void PuzzlePlaytuto::Create_Eff_Boom(int x, int y, float size, int) {
  if (parts_.specials && Cell{x, y}.onBoard()) parts_.specials->Create_Eff_Boom({x, y}, size);
}

void PuzzlePlaytuto::CreateEffect_LockCrash(engine::Vec2 at) {
  if (parts_.covers) parts_.covers->CreateEffect_LockCrash(at);
}

void PuzzlePlaytuto::CreateEffect_LineBoomCrash(engine::Vec2 at, float delay) {
  if (parts_.covers) parts_.covers->CreateEffect_LineBoomCrash(at, delay);
}

void PuzzlePlaytuto::CreateEffect_Equal_NormalSprite(int x, int y) {
  if (parts_.specials && Cell{x, y}.onBoard()) parts_.specials->CreateEffect_Equal_NormalSprite({x, y});
}

void PuzzlePlaytuto::setting_Dark_BackGround(bool show, float duration, float delay) {
  if (parts_.objects && parts_.objects->items) parts_.objects->items->setting_Dark_BackGround(show, duration, delay);
}

}  // namespace dorvy
