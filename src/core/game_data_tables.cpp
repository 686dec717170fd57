// The stage tutorial steps and the endless-mode reward cycle.
#include "core/csv_reader.h"
#include "core/game_data.h"
#include "core/game_math.h"
#include "core/user_save_data.h"

namespace dorvy {

namespace {

// Reads the focus steps of the stage tutorials and the repeating endless-mode rewards, each on the
// first query that finds its list empty. Tutorial rows are gathered into one record a stage, with
// its steps in file order, and looked up by stage. A reward is found by wrapping the player's
// running count into the length of the cycle and matching the result with the index of a row.
float number(const CCSVReader& table, int row, const char* name) {
  return static_cast<float>(table.getDataVal(row, name));
}

// Balloons sit a little higher on screens relatively wider than the design canvas.
constexpr float kWideBalloonLift = 30;

}  // namespace

void GameData::fnTutorialDataRead() {
  const float widthScale = GameMath::getShareGameMath()->fnScreenViewWidthSizeScale();
  const float heightScale = GameMath::getShareGameMath()->fnScreenViewHeightSizeScale();
  CCSVReader table(",");
  if (!table.openFile("data/tutorial_info.csv")) return;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    const int stage = static_cast<int>(table.getDataVal(row, "stage"));
    // Rows of a stage need not stand together: each row looks for its stage among those already
    // read and adds a record only when there is none.
    tagTUTORIALDATA* tutorial = nullptr;
    for (const auto& t : TutorialData) {
      if (t->stage == stage) tutorial = t.get();
    }
    if (!tutorial) {
      TutorialData.push_back(std::make_unique<tagTUTORIALDATA>());
      tutorial = TutorialData.back().get();
      tutorial->stage = stage;
    }
    auto step = std::make_unique<tagTUTORIALDATACELL>();
    step->shapeType = static_cast<int>(number(table, row, "shape_type"));
    step->handAction = static_cast<int>(number(table, row, "hand_action"));
    step->step = static_cast<int>(number(table, row, "step"));
    step->useHand = number(table, row, "use_hand") != 0;
    step->handStart = {number(table, row, "hand_start_mappos_x"), number(table, row, "hand_start_mappos_y")};
    step->handEnd = {number(table, row, "hand_end_mappos_x"), number(table, row, "hand_end_mappos_y")};
    // Without a shape name the geometry keeps its zero defaults, and so does the balloon height,
    // which gets no lift; the hand and the text are read either way.
    if (const char* shape = table.getDataChar(row, "shape")) {
      step->shape = shape;
      step->shapePos = {number(table, row, "shape_pos_x"), number(table, row, "shape_pos_y")};
      step->shapeSize = {number(table, row, "shape_size_w"), number(table, row, "shape_size_h")};
      step->shapeRotation = number(table, row, "shape_rotation");
      step->shapeAnchor = {number(table, row, "shape_achor_x"), number(table, row, "shape_achor_y")};
      step->balloonPosY = number(table, row, "ballon_pos_y");
      // Equal scales get no lift; on a relatively wider screen 200 becomes 230.
      if (widthScale > heightScale) step->balloonPosY += kWideBalloonLift;
    }
    step->balloonText = static_cast<int>(number(table, row, "ballon_text"));
    tutorial->steps.push_back(std::move(step));
  }
}

tagTUTORIALDATA* GameData::fnGetTutorialDataAtStage(int stage) {
  if (TutorialData.empty()) fnTutorialDataRead();
  for (const auto& t : TutorialData) {
    if (t->stage == stage) return t.get();
  }
  return nullptr;
}

void GameData::fnCeilingRewardDataRead() {
  CCSVReader table(",");
  if (!table.openFile("data/ceiling_reward.csv")) return;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    auto reward = std::make_unique<tagCEILINGREWARDDATA>();
    reward->index = static_cast<int>(table.getDataVal(row, "index"));
    reward->conditionStageCount = static_cast<int>(table.getDataVal(row, "condition_stage_count"));
    reward->rewardItemType = static_cast<int>(table.getDataVal(row, "RewardItemType"));
    reward->rewardItemCount = static_cast<int>(table.getDataVal(row, "RewardItemCount"));
    CeilingRewardData.push_back(std::move(reward));
  }
}

tagCEILINGREWARDDATA* GameData::fnCurrentCeilingRewardData(bool earned) {
  if (CeilingRewardData.empty()) fnCeilingRewardDataRead();
  // A failed read leaves the list empty, and the modulo below would divide by zero.
  if (CeilingRewardData.empty()) return nullptr;
  const UserSaveData* user = UserSaveData::getInstance();
  const int counter = earned ? user->CeilingLastNumberOfRewards : user->CeilingNumberOfRewards;
  const int n = static_cast<int>(CeilingRewardData.size());
  // Wraps the count to 1..n, also from below zero, where % keeps the sign. With 5 rewards, 0 gives
  // 1, 7 gives 3 and -1 gives 5.
  const int wanted = ((counter % n) + n) % n + 1;
  for (const auto& reward : CeilingRewardData) {
    // Matched by the index column, not by position, so rows may stand in any order; an index the
    // table lacks ends in null.
    if (reward->index == wanted) return reward.get();
  }
  return nullptr;
}

}  // namespace dorvy
