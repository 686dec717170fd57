/*
 * Forwards balloon, counter, pinwheel, vase, cabinet, bush and bird house calls to missionObjects
 * and bushAndBirds in parts_->objects. When that part is absent, actions do nothing and queries
 * return a fixed default. The bush spread and the bird release come in two forms: one takes a row
 * and column and looks up the big block's centre, then calls the other, which takes the centre
 * directly.
 */
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::CrashAction_Balloon(int x, int y) {
  if (parts_->objects) parts_->objects->missionObjects->CrashAction_Balloon(x, y);
}

void PuzzlePlay::Balloon_Crash(int x, int y, int radius, float delay) {
  if (parts_->objects) parts_->objects->missionObjects->Balloon_Crash(x, y, radius, delay);
}

void PuzzlePlay::UpCount_PetSnack() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_PetSnack();
}
void PuzzlePlay::UpCount_PinWheel() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_PinWheel();
}
void PuzzlePlay::UpCount_MailBox() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_MailBox();
}
void PuzzlePlay::UpCount_SpecialPig() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_SpecialPig();
}
void PuzzlePlay::UpCount_BreakCoin() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_BreakCoin();
}
void PuzzlePlay::UpCount_BreakVase() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_BreakVase();
}
void PuzzlePlay::UpCount_BreakClock() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_BreakClock();
}
void PuzzlePlay::UpCount_BreakClock_2() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_BreakClock_2();
}
void PuzzlePlay::UpCount_BreakClock_3() {
  if (parts_->objects) parts_->objects->missionObjects->UpCount_BreakClock_3();
}

void PuzzlePlay::Make_PinWheel_Wing_setting(engine::Node* pinwheel, int) {
  if (parts_->objects) parts_->objects->missionObjects->Make_PinWheel_Wing_setting(pinwheel);
}

// False is also the answer when there is no objects part, so it does not prove that the cell was
// examined.
bool PuzzlePlay::Update_PinWheel_Wing_setting(BlockType* cell, int colour, bool random) {
  return parts_->objects && parts_->objects->missionObjects->Update_PinWheel_Wing_setting(cell, colour, random);
}

engine::Vec2 PuzzlePlay::getBlockOriPos_WorldPosition(BlockType* cell) const {
  return parts_->objects ? parts_->objects->missionObjects->getBlockOriPos_WorldPosition(cell) : engine::Vec2{};
}

void PuzzlePlay::Action_For_Vase(int row, int column, float delay) {
  if (parts_->objects) parts_->objects->missionObjects->Action_For_Vase(row, column, delay);
}

void PuzzlePlay::Make_Cookie_For_Cabinet(engine::Node* cabinet, int count) {
  if (parts_->objects) parts_->objects->missionObjects->Make_Cookie_For_Cabinet(cabinet, count);
}

std::vector<Cell> PuzzlePlay::Get_PossiblePos_Mission20_For_Bush(int row, int column) {
  return parts_->objects ? parts_->objects->bushAndBirds->Get_PossiblePos_Mission20_For_Bush(row, column)
                         : std::vector<Cell>{};
}

namespace {

// The centre of the big block anchored at a cell, or the cell's centre when none is.
engine::Vec2 bigBlockCentre(const BoardState& s, const BoardGeometry& g, Cell anchor) {
  // A block's anchor is the first of its covered cells, so asking with another of its cells does
  // not match. The empty test has to come first, since front() on an empty vector is undefined.
  for (const BigBlockInfo& b : s.bigBlocks)
    if (!b.coveredCells.empty() && b.coveredCells.front() == anchor) return b.position;
  // Reached when no record has this anchor, for instance once the block has left the list. The
  // onBoard() test keeps centre() from being asked about a cell off the board, which gets a
  // default Vec2 instead.
  return anchor.onBoard() ? g.centre(anchor) : engine::Vec2{};
}

}  // namespace

// The arguments are row first but Cell is column first: row 2, column 5 becomes Cell{5, 2}, and
// spreadBushWeedsFrom turns it back into spreadWeeds(2, 5, centre).
void PuzzlePlay::spreadBushWeeds(int row, int column) {
  spreadBushWeedsFrom(Cell{column, row}, bigBlockCentre(state_, geometry_, Cell{column, row}));
}

// Takes the centre from the caller instead of looking it up, so a caller that has kept the centre
// can use it after the block's record is gone.
void PuzzlePlay::spreadBushWeedsFrom(Cell anchor, engine::Vec2 centre) {
  if (parts_->objects) parts_->objects->bushAndBirds->spreadWeeds(anchor.y, anchor.x, centre);
}

std::vector<Cell> PuzzlePlay::Get_PossiblePos_Mission30_For_BirdHouse() {
  return parts_->objects ? parts_->objects->bushAndBirds->Get_PossiblePos_Mission30_For_BirdHouse()
                         : std::vector<Cell>{};
}

// The centre is looked up during this call, so the house's record must still be in bigBlocks;
// otherwise the anchor cell's centre is used.
void PuzzlePlay::releaseBirdHouseBirds(int row, int column) {
  releaseBirdsFrom(bigBlockCentre(state_, geometry_, Cell{column, row}));
}

void PuzzlePlay::releaseBirdsFrom(engine::Vec2 house) {
  if (parts_->objects) parts_->objects->bushAndBirds->releaseBirds(house);
}

void PuzzlePlay::Make_Bird_For_BirdHouse(int bird, engine::Node* house) {
  if (parts_->objects) parts_->objects->bushAndBirds->Make_Bird_For_BirdHouse(bird, house);
}

// Answers true without the objects part, where Update_PinWheel_Wing_setting answers false.
bool PuzzlePlay::CallFuncInsertBird(engine::Node* bird, engine::Node* house) {
  return !parts_->objects || parts_->objects->bushAndBirds->CallFuncInsertBird(bird, house);
}

void PuzzlePlay::reattachSavedBirds(engine::Node* house) {
  if (parts_->objects) parts_->objects->bushAndBirds->reattachBirds(house);
}

}  // namespace dorvy
