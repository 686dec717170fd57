// GameData: the holder of the live-event tables read from the package (season pass terms and steps, propeller
// event rows, stage tutorial steps, endless-mode rewards) and of the progress that goes with them (season pass
// steps, the propeller day record and the count a stage has collected but not committed). Each table is read at its
// first use and kept; the records are owned here and handed out as plain pointers that stay valid while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_data_records.h"

namespace dorvy {

// What the holder asks of the rest of the game, connected at start-up by GameManager. An unset hook does nothing.
struct GameDataHooks {
  // A new season pass term was set up: GameManager's MagicPassInitPopup and MagicPassFirstOpen become true.
  std::function<void()> magicPassTermStarted;
};

class GameData {
 public:
  static constexpr int kMagicPassGate = 27;                // stages cleared in a row for the season pass
  static constexpr std::size_t kMagicPassRewardSlots = 4;  // rewards a side of a step can show
  static constexpr int kPropellerGate = 36;                // ... and for the propeller event

  static GameData* getShareGameData();
  static void resetForTests();
  static GameDataHooks& hooks();

  GameData();
  virtual ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  virtual int getPropellerUpdataCount() const { return PropellerUpdataCount; }
  virtual void setPropellerUpdataCount(int v) { PropellerUpdataCount = v; }

  // ---- Season pass (game_data.cpp) --------------------------------------------------------------------------------
  tagMAGIC_PASS_PERIOD* fnGetMagicPassCurrentTermInfo(bool early);
  void fnMagicPassRewardInfoInit(bool unused);
  void fnMagicPassRewardInit();
  void fnMagicPassRewardStageUpdate(int order, eMAGIC_PASS_REWARD_TYPE state);
  void fnMagicPassSave();
  void fnMagicPassLoad();
  tagMAGIC_PASS_REWARD* fnGetMagicPassInfo(int order);
  tagMAGIC_PASS_REWARD* fnFindMagicPassInfoAtIndex(int order);
  int fnGetMagicPassInfoCount();
  tagMAGIC_PASS_REWARD* fnCurrentMagicPassInfo();
  tagMAGIC_PASS_REWARD* fnCurrentMagicPassInfoPD();
  tagMAGIC_PASS_REWARD* fnLastRewardMagicPassInfo();
  bool fnMagicPassLastIndexCheck();
  bool fnMagicPassAllRewardCheck();
  bool fnGetMagicPassAllReward(bool withGold);
  int fnMagicPassRewardPDYetCount();
  bool fnMagicPassPopupUpdateAction();
  int fnGetButlerGitDataNumber() const { return 3; }
  void fnMagicPassPeriodRead();
  void fnMagicPassRewardRead();
  const std::vector<std::unique_ptr<tagMAGIC_PASS_PERIOD>>& terms() const { return MagicPassPeriod; }
  // The steps as read, in file order (orders may skip a step the load dropped).
  const std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD>>& magicPassSteps() const { return MagicPassReward; }
  const std::vector<std::unique_ptr<tagPROPELLEREVENTDATA>>& propellerRows() const { return PropellerEventData; }

  // ---- Propeller event (game_data_propeller.cpp) ------------------------------------------------------------------
  tagPROPELLEREVENTDATA* fnGetCurrentPropellerEventData();
  tagPROPELLERREWARDDATA* fnGetCurrentPropellerRewardInfo();
  void fnUpdataCurrentCollectBlock(int kind, int special, int count, bool bubbleShot, bool stageCleared);
  bool fnPropellerHaveCountUpdate();
  bool fnPropellerEventAllClear() const;
  void fnPropellerGetRewardCheck();
  static std::string fnGetCurrentPropellerEventConditionImgFileName(int code);
  void fnPropellerEventRead();
  void fnPropellerUserDataInit();
  const tagPROPELLERUSERDATA* propellerDay() const { return PropellerUserData.get(); }
  // The day record the lobby's gauge consumes its last addition from.
  tagPROPELLERUSERDATA* propellerDay() { return PropellerUserData.get(); }
  // The local date changed while the game runs: a day record of yesterday gives way to today's, and what the stage
  // under way collected for yesterday's target is dropped. GameManager calls it when it sees the date change.
  void onDayChanged();

  // ---- Stage tutorials and endless rewards (game_data_tables.cpp) -------------------------------------------------
  tagTUTORIALDATA* fnGetTutorialDataAtStage(int stage);
  void fnTutorialDataRead();
  tagCEILINGREWARDDATA* fnCurrentCeilingRewardData(bool earned);
  void fnCeilingRewardDataRead();
  const std::vector<std::unique_ptr<tagTUTORIALDATA>>& tutorials() const { return TutorialData; }
  const std::vector<std::unique_ptr<tagCEILINGREWARDDATA>>& ceilingRewards() const { return CeilingRewardData; }

  // ---- Destroyers (not used by the game) --------------------------------------------------------------------------
  static void fnClassDestroy();
  void fnMagicPassPeriodDestroy() { MagicPassPeriod.clear(); }
  void fnMagicPassRewardDestroy() { MagicPassReward.clear(); }
  void fnPropellerEventDestroy();
  void fnTutorialDataDestroy() { TutorialData.clear(); }
  void fnCeilingRewardDataDestroy() { CeilingRewardData.clear(); }

 private:
  void resetMagicPassSteps();
  void startPropellerDay(const engine::LocalTime& today);
  tagPROPELLEREVENTDATA* propellerRowFor(int wday);
  bool preparePropeller();

  std::vector<std::unique_ptr<tagMAGIC_PASS_PERIOD>> MagicPassPeriod;
  std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD>> MagicPassReward;
  std::vector<std::unique_ptr<tagPROPELLEREVENTDATA>> PropellerEventData;
  std::unique_ptr<tagPROPELLERUSERDATA> PropellerUserData;
  int PropellerUpdataCount = 0;
  std::vector<std::unique_ptr<tagTUTORIALDATA>> TutorialData;
  std::vector<std::unique_ptr<tagCEILINGREWARDDATA>> CeilingRewardData;
};

}  // namespace dorvy
