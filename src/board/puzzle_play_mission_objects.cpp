#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::CrashAction_Balloon(int x, int y) {
  if (objects_) objects_->missionObjects->CrashAction_Balloon(x, y);
}

void PuzzlePlay::Balloon_Crash(int x, int y, int radius, float delay) {
  if (objects_) objects_->missionObjects->Balloon_Crash(x, y, radius, delay);
}

void PuzzlePlay::UpCount_PetSnack() {
  if (objects_) objects_->missionObjects->UpCount_PetSnack();
}
void PuzzlePlay::UpCount_PinWheel() {
  if (objects_) objects_->missionObjects->UpCount_PinWheel();
}
void PuzzlePlay::UpCount_MailBox() {
  if (objects_) objects_->missionObjects->UpCount_MailBox();
}
void PuzzlePlay::UpCount_SpecialPig() {
  if (objects_) objects_->missionObjects->UpCount_SpecialPig();
}
void PuzzlePlay::UpCount_BreakCoin() {
  if (objects_) objects_->missionObjects->UpCount_BreakCoin();
}
void PuzzlePlay::UpCount_BreakVase() {
  if (objects_) objects_->missionObjects->UpCount_BreakVase();
}
void PuzzlePlay::UpCount_BreakClock() {
  if (objects_) objects_->missionObjects->UpCount_BreakClock();
}
void PuzzlePlay::UpCount_BreakClock_2() {
  if (objects_) objects_->missionObjects->UpCount_BreakClock_2();
}
void PuzzlePlay::UpCount_BreakClock_3() {
  if (objects_) objects_->missionObjects->UpCount_BreakClock_3();
}

void PuzzlePlay::Make_PinWheel_Wing_setting(engine::Node* pinwheel, int) {
  if (objects_) objects_->missionObjects->Make_PinWheel_Wing_setting(pinwheel);
}

bool PuzzlePlay::Update_PinWheel_Wing_setting(BlockType* cell, int colour, bool random) {
  return objects_ && objects_->missionObjects->Update_PinWheel_Wing_setting(cell, colour, random);
}

engine::Vec2 PuzzlePlay::getBlockOriPos_WorldPosition(BlockType* cell) const {
  return objects_ ? objects_->missionObjects->getBlockOriPos_WorldPosition(cell) : engine::Vec2{};
}

void PuzzlePlay::Action_For_Vase(int row, int column, float delay) {
  if (objects_) objects_->missionObjects->Action_For_Vase(row, column, delay);
}

void PuzzlePlay::Make_Cookie_For_Cabinet(engine::Node* cabinet, int count) {
  if (objects_) objects_->missionObjects->Make_Cookie_For_Cabinet(cabinet, count);
}

std::vector<Cell> PuzzlePlay::Get_PossiblePos_Mission20_For_Bush(int row, int column) {
  return objects_ ? objects_->bushAndBirds->Get_PossiblePos_Mission20_For_Bush(row, column) : std::vector<Cell>{};
}

namespace {

// The centre of the big block anchored at a cell, or the cell's centre when none is.
engine::Vec2 bigBlockCentre(const BoardState& s, const BoardGeometry& g, Cell anchor) {
  for (const BigBlockInfo& b : s.bigBlocks)
    if (!b.coveredCells.empty() && b.coveredCells.front() == anchor) return b.position;
  return anchor.onBoard() ? g.centre(anchor) : engine::Vec2{};
}

}  // namespace

void PuzzlePlay::spreadBushWeeds(int row, int column) {
  spreadBushWeedsFrom(Cell{column, row}, bigBlockCentre(state_, geometry_, Cell{column, row}));
}

void PuzzlePlay::spreadBushWeedsFrom(Cell anchor, engine::Vec2 centre) {
  if (objects_) objects_->bushAndBirds->spreadWeeds(anchor.y, anchor.x, centre);
}

std::vector<Cell> PuzzlePlay::Get_PossiblePos_Mission30_For_BirdHouse() {
  return objects_ ? objects_->bushAndBirds->Get_PossiblePos_Mission30_For_BirdHouse() : std::vector<Cell>{};
}

void PuzzlePlay::releaseBirdHouseBirds(int row, int column) {
  releaseBirdsFrom(bigBlockCentre(state_, geometry_, Cell{column, row}));
}

void PuzzlePlay::releaseBirdsFrom(engine::Vec2 house) {
  if (objects_) objects_->bushAndBirds->releaseBirds(house);
}

void PuzzlePlay::Make_Bird_For_BirdHouse(int bird, engine::Node* house) {
  if (objects_) objects_->bushAndBirds->Make_Bird_For_BirdHouse(bird, house);
}

bool PuzzlePlay::CallFuncInsertBird(engine::Node* bird, engine::Node* house) {
  return !objects_ || objects_->bushAndBirds->CallFuncInsertBird(bird, house);
}

void PuzzlePlay::reattachSavedBirds(engine::Node* house) {
  if (objects_) objects_->bushAndBirds->reattachBirds(house);
}

}  // namespace dorvy
