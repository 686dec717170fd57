// The records of the live-event tables held by GameData.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/types.h"

namespace dorvy {

// What a reward gives (counts per reward).
enum eITEM_TYPE : int {
  kItemPlay1 = 1,   // 1..3: in-play items
  kItemStart1 = 4,  // 4..6: start boosters
  kItemCoin = 7,
  kItemUnlimited1 = 8,  // 8..10: minutes of unlimited use of start booster 1..3
  kItemUnlimited3 = 10,
};

// ---- Season pass --------------------------------------------------------------------------------------------------

// One term: from local 00:00:00 of its first day to local 23:59:59 of its last, epoch seconds.
struct tagMAGIC_PASS_PERIOD {
  std::int32_t index = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
};

struct tagMAGIC_PASS_REWARD_INFO {
  std::int32_t type = 0;  // eITEM_TYPE
  std::int32_t count = 0;
};

enum eMAGIC_PASS_REWARD_TYPE : int {
  kMagicPassLocked = 0,
  kMagicPassCurrent = 1,  // collecting progress
  kMagicPassReached = 2,  // its production and rewards pending
  kMagicPassDone = 3,
};

// One step of the pass; each cleared stage adds one to the current step's progress.
struct tagMAGIC_PASS_REWARD {
  std::int32_t order = 0;
  std::int32_t progress = 0;   // stages counted
  std::int32_t condition = 0;  // stages needed
  bool freeTaken = false;
  bool goldTaken = false;
  std::int32_t state = kMagicPassLocked;
  std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD_INFO>> freeRewards;
  std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD_INFO>> goldRewards;
};

// ---- Propeller event ----------------------------------------------------------------------------------------------

// What a tier counts: 1..6 blocks of that colour, then specials, bubble-gun shots and cleared stages.
enum ePROPELLER_EVENT_CONDITION : int {
  kPropellerLine = 7,
  kPropellerBomb = 8,
  kPropellerColourBomb = 9,
  kPropellerFish = 10,
  kPropellerBubbleShot = 11,
  kPropellerStageClear = 12,
};

struct tagPROPELLERREWARDDATA {
  std::int32_t conditionCount = 0;  // the target
  std::int32_t rewardCount = 0;
  std::int32_t rewardType = 0;     // eITEM_TYPE
  std::int32_t conditionType = 0;  // ePROPELLER_EVENT_CONDITION
};

// One weekday's row.
struct tagPROPELLEREVENTDATA {
  std::int16_t index = 0;
  std::int16_t wday = 0;   // 0 = Sunday
  std::int16_t title = 0;  // text index
  std::int16_t text = 0;   // text index
  std::int32_t referenceStage = 0;
  std::unique_ptr<tagPROPELLERREWARDDATA> higher;
  std::unique_ptr<tagPROPELLERREWARDDATA> lower;
};

// The player's propeller day.
struct tagPROPELLERUSERDATA {
  std::int32_t wday = 0;
  std::int32_t yday = 0;     // 0..365
  std::int32_t endTime = 0;  // epoch second of the next local midnight
  std::int32_t haveCount = 0;
  std::int32_t lastAdded = 0;  // added by the last commit
  bool higher = false;
  bool rewardTaken = false;
};

// ---- Stage tutorials ----------------------------------------------------------------------------------------------

// One step of a stage's focus tutorial. Hand cells are board (column, row); -1 means none.
struct tagTUTORIALDATACELL {
  std::int32_t shapeType = 0;
  std::int32_t handAction = 0;
  engine::Vec2 handStart{-1, -1};
  engine::Vec2 handEnd{-1, -1};
  engine::Size shapeSize{0, 0};
  engine::Vec2 shapePos{0, 0};
  engine::Vec2 shapeAnchor{0, 0};
  std::int32_t step = 0;
  std::int32_t balloonText = 0;  // text index
  float shapeRotation = 0;
  float balloonPosY = 0;
  bool useHand = false;
  std::string shape;  // sprite frame of the focus shape
};

struct tagTUTORIALDATA {
  std::int32_t stage = 0;
  std::vector<std::unique_ptr<tagTUTORIALDATACELL>> steps;  // file order
};

// ---- Endless mode -------------------------------------------------------------------------------------------------

struct tagCEILINGREWARDDATA {
  std::int32_t index = 0;  // 1-based position in the cycle
  std::int32_t conditionStageCount = 0;
  std::int32_t rewardItemCount = 0;
  std::int32_t rewardItemType = 0;  // eITEM_TYPE
};

}  // namespace dorvy
