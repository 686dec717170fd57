// The demonstration board's magic hat, bird house and bush: the board's names for the shared hat and thrower
// families. A thrown block lands on the board's block node; whatever the landing finds there, its cell is unlocked
// and the board looks for matches again, so a throw never leaves a cell that no move can reach.
#include "board/objects/board_bush_and_birds.h"
#include "board/objects/board_magic_hat.h"
#include "board/objects/board_objects.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::afterLanding(Cell c) {
  if (!c.onBoard()) return;
  state_.moveLock[c] = false;
  state_.reservedCells[c] = false;
  counters_.Moving = true;
  state_.matchMark = Grid<bool>{false};
}

void PuzzlePlaytuto::Action_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->Action_For_MagicHat(row, column);
}

std::vector<Cell> PuzzlePlaytuto::Get_PossibleIndexThrowBlock_For_MagicHat(int n) {
  return parts_.objects ? parts_.objects->hats->Get_PossibleIndexThrowBlock_For_MagicHat(n) : std::vector<Cell>{};
}

void PuzzlePlaytuto::CallFunc_Effect_For_MagicHat(int row, int column, const std::vector<engine::Vec2>& targets) {
  if (!parts_.objects || !Cell{column, row}.onBoard()) return;
  std::vector<Cell> cells;
  for (engine::Vec2 t : targets)
    if (const Cell c{static_cast<int>(t.x), static_cast<int>(t.y)}; c.onBoard()) cells.push_back(c);
  parts_.objects->hats->CallFunc_Effect_For_MagicHat({column, row}, cells);
}

void PuzzlePlaytuto::HideOriginalBlock_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->HideOriginalBlock_For_MagicHat(row, column);
}

void PuzzlePlaytuto::ChangeBlock6_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->ChangeBlock6_For_MagicHat(row, column);
  afterLanding({column, row});
}

void PuzzlePlaytuto::Create_Light_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->Create_Light_For_MagicHat({column, row});
}

void PuzzlePlaytuto::Remove_Effect_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->Remove_Effect_For_MagicHat({column, row});
}

void PuzzlePlaytuto::Change_CannonBallPosition(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->Change_CannonBallPosition({column, row});
}

void PuzzlePlaytuto::Recover_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->Recover_For_MagicHat({column, row});
}

void PuzzlePlaytuto::Create_Cover_For_MagicHat() {
  if (parts_.objects) parts_.objects->hats->Create_Cover_For_MagicHat();
}

void PuzzlePlaytuto::Create_Front_For_MagicHat(engine::Node* parent, int row, int column) {
  if (parts_.objects) parts_.objects->hats->Create_Front_For_MagicHat(parent, row, column);
}

void PuzzlePlaytuto::Change_SpriteFrames(engine::Sprite* sprite, const std::string& frame) {
  BoardMagicHat::Change_SpriteFrames(sprite, frame);
}

void PuzzlePlaytuto::Clear_EffectAni(std::vector<engine::SpriteFramePtr>& frames) {
  BoardMagicHat::Clear_EffectAni(frames);
}

int PuzzlePlaytuto::Get_Block6_Count_For_MagicHat() const {
  return parts_.objects ? parts_.objects->hats->Get_Block6_Count_For_MagicHat() : 0;
}

void PuzzlePlaytuto::Make_Bird_For_BirdHouse(int bird, engine::Sprite* house) {
  if (parts_.objects) parts_.objects->bushAndBirds->Make_Bird_For_BirdHouse(bird, house);
}

void PuzzlePlaytuto::CallFuncInsertBird(engine::Node* bird, engine::Node* house) {
  if (parts_.objects) parts_.objects->bushAndBirds->CallFuncInsertBird(bird, house);
}

std::vector<Cell> PuzzlePlaytuto::Get_PossiblePos_Mission30_For_BirdHouse() {
  return parts_.objects ? parts_.objects->bushAndBirds->Get_PossiblePos_Mission30_For_BirdHouse() : std::vector<Cell>{};
}

void PuzzlePlaytuto::HideOriginalBlock_For_BirdHouse(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->bushAndBirds->HideOriginalBlock_For_BirdHouse(row, column);
}

void PuzzlePlaytuto::ChangeBlockMissionA_For_BirdHouse(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->bushAndBirds->ChangeBlockMissionA_For_BirdHouse(row, column);
  afterLanding({column, row});
}

std::vector<Cell> PuzzlePlaytuto::Get_PossiblePos_Mission20_For_Bush(int row, int column) const {
  return parts_.objects ? parts_.objects->bushAndBirds->Get_PossiblePos_Mission20_For_Bush(row, column)
                        : std::vector<Cell>{};
}

void PuzzlePlaytuto::MakeBlock_Effect_Bush(engine::Vec2 from, engine::Vec2 to, const char* frame, float delay,
                                           float scale, std::function<void()> arrived, std::function<void()> ended) {
  if (parts_.objects && frame)
    parts_.objects->bushAndBirds->MakeBlock_Effect_Bush(from, to, frame, delay, scale, std::move(arrived),
                                                        std::move(ended));
}

void PuzzlePlaytuto::HideOriginalBlock_For_Bush(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->bushAndBirds->HideOriginalBlock_For_Bush(row, column);
}

void PuzzlePlaytuto::ChangeBlock20_For_Bush(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->bushAndBirds->ChangeBlock20_For_Bush(row, column);
  afterLanding({column, row});
}

}  // namespace dorvy
