// PuzzlePlaytuto: the small demonstration board that the block tutorial window plays its scripted moves on. It is
// a board of its own beside the main board: its own cell tables and counters, its own cell layout (cell (x, y) at
// ((x - 4) * 76, (y - 4) * 75), no screen offset), its own fall speed (growing by speed / 50 + 20 up to 1500), its
// own tutorial level set, random source and host, and the main board's families assembled over them. Where its
// rule is the main board's it asks the shared family; where it has a rule of its own (the swap, a match that hits
// its neighbours first, the end of a turn) the code is here. The game's own flow never makes one: whoever shows the
// block tutorial window with a demonstration makes it, calls initPuzzle once and adds it to the scene.
//
// The board is the face: what its owner, its host and its parts call, and its properties. The operations whose rule
// is the board's own live on the parts that own them; the board makes them once and forwards only what its callers
// ask of it by name.
//
// Files, one subject each:
//   puzzle_play_tuto.cpp            life cycle, records, accessors, the mission colour, moves left
//   puzzle_play_tuto_start.cpp      stage start, restart, clear, next area and the lesson gifts
//   puzzle_play_tuto_match.cpp      match detection, its application and special creation
//   puzzle_play_tuto_hints.cpp      idle hints, reshuffle and the start-board check
//   puzzle_play_tuto_turn.cpp       gravity, refill and the end of a turn (the board's own turn flow)
//   puzzle_play_tuto_<subject>.cpp  the two sections marked below, each subject a file of its own
// Its parts, each over the board:
//   tuto_area_builder.h             building the live area from the level, animated and at once
//   tuto_input.h                    touches, the swap and the demonstration hooks with their hand hints
//   tuto_collects.h                 the per-colour and box counters and the collect flights
//   tuto_items.h                    the in-game items, the bubble gun and the fish
//   tuto_ending.h                   the verdict at rest, the success ending and its skip
//   tuto_specials.h, tuto_combinations.h, tuto_hit_rules.h   its own firing, pairs and per-cell hits
//   tuto_turn_flow.h                the turn flow that gravity's rests and the families' settles go to
//   tuto_board_host.h               the board's host: quiet by default, the owner's demonstration host in the game
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_context.h"
#include "board/board_frames.h"
#include "board/board_geometry.h"
#include "board/board_host.h"
#include "board/board_parts.h"
#include "board/board_state.h"
#include "board/board_tuning.h"
#include "board/board_types.h"
#include "board/rules/combinations.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/types.h"
#include "level/map_data.h"
#include "tutorial_board/tuto_area_builder.h"
#include "tutorial_board/tuto_board_host.h"
#include "tutorial_board/tuto_collects.h"
#include "tutorial_board/tuto_combinations.h"
#include "tutorial_board/tuto_ending.h"
#include "tutorial_board/tuto_input.h"
#include "tutorial_board/tuto_items.h"
#include "tutorial_board/tuto_records.h"
#include "tutorial_board/tuto_specials.h"
#include "tutorial_board/tuto_stage.h"
#include "tutorial_board/tutorial_demo_board.h"

namespace dorvy {

class CMapParser;
class TutoTurnFlow;
class BoardBuilder;

// Declares a counter's getter and setter; they only read and write the field.
#define DORVY_TUTO_PROPERTY(Type, Name)             \
  Type get##Name() const { return counters_.Name; } \
  void set##Name(Type value) { counters_.Name = value; }

class PuzzlePlaytuto : public engine::Node, public TutorialDemoBoard {
 public:
  // Child tag of the block node that carries the block sprites, tiles and markers (thrown objects land on it too).
  static constexpr int kBlockLayerTag = static_cast<int>(BoardTag::BlockBatch);
  // The pending refill (a wait, then BlockMove_EmptyPos) and the change to another area, as action tags.
  static constexpr int kRefillTag = static_cast<int>(BoardTag::Settle);
  static constexpr int kAreaChangeTag = 777;

  PuzzlePlaytuto();
  ~PuzzlePlaytuto() override;
  static std::unique_ptr<PuzzlePlaytuto> create();

  // ---- Life cycle and records (puzzle_play_tuto.cpp) ----------------------------------------------------------
  // Builds the board's nodes (block node, cell centres, frame lists) and starts its per-step driver. `host` is the
  // demonstration's host (the block tutorial window's); none keeps the quiet one. `levels` is the level holder
  // whose tutorial set the board reads; null reads the shared holder's.
  void initPuzzle(std::optional<TutoBoardHost> host = std::nullopt, CMapParser* levels = nullptr);
  TutoBoardHost host() const { return host_ ? *host_ : quietHost_.refs(); }
  // The cell centres: ((x - 4) * 76, (y - 4) * 75).
  void CreateMapBack();
  // Holds the frame series of the board's effects while the board lives; frames the sheets lack are left out.
  void Create_Animations();
  const std::vector<engine::SpriteFramePtr>& animationFrames(int list) const {
    return frameLists_[static_cast<std::size_t>(list)];
  }
  // The per-step driver: the falling tick. The fish of this board fly by actions, with no steering of their own.
  void update(engine::Seconds dt) override;
  // Moves left: the level's move count minus the moves made, not clamped; 0 without a mission record.
  int getMoveCount() const;
  // Draws SelectMissionIndex among the colours in play that no first-three target asks for (0 when none is left).
  void setting_Mission_Info();
  // The level set the board plays (the holder's tutorial set), and its mission record.
  const LevelSet& levelSet() const;
  const MapDataLight* mission() const;
  // The live area (MapSubIndex) and the one before it; null when the level has none there.
  const MapData* area() const;
  const MapData* previousArea() const;
  // A cell's centre in world space.
  engine::Vec2 worldPosition(Cell c) const;

  // ---- The demonstration window's calls (TutorialDemoBoard) ----------------------------------------------------
  bool loadLevel(int level) override;
  float popInTime() const override;
  void ClearMap() override;
  void clearAtOnce() override;
  void Remake_Game() override;
  void seedDraws(std::uint32_t seed) override { random_.seed(seed); }
  void Tutorial_MoveBlock(int a, int b, int c, int d) override { input_->Tutorial_MoveBlock(a, b, c, d); }
  void Tutorial_MoveHand(int a, int b, int c, int d) override { input_->Tutorial_MoveHand(a, b, c, d); }
  void Tutorial_Touched(int column, int row) override { input_->Tutorial_Touched(column, row); }
  void Tutorial_TouchHand(int column, int row) override { input_->Tutorial_TouchHand(column, row); }
  void stopScripts() override;
  bool isSettled() const override { return !counters_.Moving && !Is_Actions(); }

  // ---- Stage start, restart and clear (puzzle_play_tuto_start.cpp) ---------------------------------------------
  // A level's spawn points, exits and warps that name a cell off the grid (or an area the level lacks) are dropped
  // as the level is read, so that nothing later reads past a table.
  static void dropCellsOffTheGrid(LevelSet& set);
  // The next area of the level: the board cleared, the area index advanced, the counters kept.
  void nextArea();
  // An area is built and its ending may start.
  bool endingReady() const { return endingReady_; }
  // The start sequence's second step, and its end, which makes the ending ready.
  void CreateAction_Step1();
  void CreateAction2_End() { endingReady_ = true; }
  // The live area's blocks play out, from the lower left outward; the seconds until they are gone.
  float SubMap_ChangeAction();
  // The in-board guide: the board makes none, so there is nothing to show or hide.
  void setting_tutorial_Off() {}
  // The item selected for the next touch (0 none); the board darkens while one is chosen.
  void Use_Item_Mode_Change(int item);
  void resetStageCounters();

  // ---- Building (tuto_area_builder.h) ----------------------------------------------------------------------------
  // Builds the level's first area (only the live area is ever built) and opens it for play.
  void CreateAction_Start() { areaBuilder_->CreateAction_Start(); }
  // Builds the live area with every builder in order; `animated` pops its pictures in (the rebuild).
  void buildArea(bool animated) { areaBuilder_->buildArea(animated); }
  // The blink of an armed bomb's glow.
  static constexpr engine::Seconds kGlowBlink = 0.2f;
  // Builds an area counted in createCount().
  int createCount() const { return createCount_; }

  // ---- Touches, swap and hand hints (tuto_input.h) ---------------------------------------------------------------
  bool TouchBegin_CheckPuzzle(engine::Vec2 location) { return input_->TouchBegin_CheckPuzzle(location); }
  bool TouchMove_CheckPuzzle(engine::Vec2 location) { return input_->TouchMove_CheckPuzzle(location); }
  void TouchEnd_CheckPuzzle(engine::Vec2 location) { input_->TouchEnd_CheckPuzzle(location); }
  void Action_BlockChange(tuto::BlockTypeTuto& target, tuto::BlockTypeTuto& source, int x, int y) {
    input_->Action_BlockChange(target, source, x, y);
  }
  engine::Node* handSprite() const { return HandSprite.get(); }

  // ---- Matches and specials (puzzle_play_tuto_match.cpp) ---------------------------------------------------------
  void EndAction_BlockChange();
  // Resolves the swap (or, after a reshuffle, the board as it stands): a swapped special fires, lines and squares
  // are applied, the move is counted, a swap that did nothing slides back, and the refill is requested.
  void MatchCheck_Normal();
  // One pass of matches: specials made, neighbours hit, marked blocks removed (`firedSpecial` when a special among
  // them went off). True when anything matched.
  bool applyMatches(bool& firedSpecial);
  // Turns a cell's block into the special of a match shape; the two middle arguments are not used.
  void Make_SpecialBlockInfo(Cell c, ShapeCode shape, int, int, int noFlash, bool quiet);
  // Balloons fly from `from` (world space; none for a special made of balloons) onto the centre, which stays
  // locked until they burst there. Nothing falls meanwhile: the refill waits for the burst.
  void balloonFlight(Cell centre, const std::vector<engine::Vec2>& from);
  bool balloonsPopping() const { return balloonsPopping_ > 0; }
  // The pending refill (tag 1) after `wait`; with `keepRunning` a refill already pending is left alone.
  void requestRefill(engine::Seconds wait, bool keepRunning);

  // ---- Hints, reshuffle and start check (puzzle_play_tuto_hints.cpp) ---------------------------------------------
  bool Check_Start_Blocks();
  void Suffle_Normal_Block();
  bool Find_Match_Possible_Block_For_Serch() const;
  bool Find_SpecialBlock_For_Serch() const;
  // The idle hint's pulsing blocks stop and the list is emptied.
  void MatchAble_Action_AllStop();
  // The circle on a swapped plain block.
  void Make_Effect_Blocks(int x, int y);

  // ---- Gravity, refill and turn end (puzzle_play_tuto_turn.cpp) --------------------------------------------------
  void BlockMove_EmptyPos();
  void CreateBlock_EmptyPos();
  bool Is_Actions() const;
  // A block of colour `kind` (1..7) left the board.
  void countColourBreak(int kind);
  // Every cell's fall starts again from speed 0; where and whether it falls stay.
  void setting_MoveInfo_Speed_Init();
  // Whether the block of (x, y) may fall along its cell's direction (the shared gravity rule over the live area).
  bool setting_Moving_Block(int x, int y, bool arrived);

  // ==== Specials, obstacles and their effects =====================================================================
  // (sweeps, colour bomb, removal, combinations, ice, infection, boxes, stones, butterflies, balloons, statues,
  //  drop counters, special effects, blasts, magic hat, bird house, bush; the board's hit, combination and
  //  removal tables) -- definitions in puzzle_play_tuto_<subject>.cpp files of their own.

  // The board's own rules, set on its tuning and parts before the families are assembled: its hit rules, its
  // eight combinations, its removal table and its spawn draws (puzzle_play_tuto_rules.cpp).
  void useTutoRules();
  tuto::TutoSpecials& tutoSpecials() { return *tutoSpecials_; }
  // A colour-bomb crash runs (the shared busy flag), and a three-line crash fills good infection.
  bool getIsEqualCrash() const { return state_.colourBombBusy; }
  void setIsEqualCrash(bool value) { state_.colourBombBusy = value; }

  // ---- Line blocks, colour bomb and cell removal (puzzle_play_tuto_lines.cpp) -----------------------------------
  int SpecialBlock_Crash(tuto::BlockTypeTuto& cell, int x, int y, float delay);
  void Width_Crash(int x, int y, float delay);
  void Height_Crash(int x, int y, float delay, int unused = 0);
  void Width_Crash_ThreeLine(int x, int y, float delay);
  void Height_Crash_ThreeLine(int x, int y, float delay);
  void Delete_Block_Action(int x, int y, float delay);
  void Delete_Block_None_Action(int x, int y, float unused = 0);
  // The back light does nothing on this board.
  void BackLight_Action(engine::Color3B, float) {}
  int getRelayColor() const;

  // ---- Combinations (puzzle_play_tuto_combinations.cpp); cell A is the swap's target, B its source ----------------
  void CrashAction_Square_Square();
  // Starts the combination of the swap (A, B) after the table's delay; None when the pair does not combine.
  rules::Combination startCombination(Cell target, Cell source);
  // Runs a combination of the swap recorded in SwapTargetPos (A) and SwapSourcePos (B) now.
  void runCombination(rules::Combination c);
  void Make_SpineEffect_FiveMatch(engine::Vec2 position);

  // ---- Ice, infection and boxes (puzzle_play_tuto_ground.cpp) ------------------------------------------------------
  void Crash_Ice_Object(Object_Ice_Type& record);
  void UpCount_BreakIceBlock();
  void Crash_Stone_Infection_Object(int x, int y, int mode, float delay);
  void Create_Stone_Infection_Object();
  void Create_Ice_Infection_Object();
  void Create_Fill_Infection_Object(int x, int y, int mode);

  // ---- Stones, butterflies and balloons (puzzle_play_tuto_stones.cpp) ---------------------------------------------
  void Crash_Stone_Object(tuto::BlockTypeTuto& cell);
  void Crash_Stone_Object_Delay(int x, int y, int mode, float delay);
  void CrashAction_Balloon(int x, int y);

  // ---- Statues, vase, pinwheel, cabinet and drop counters (puzzle_play_tuto_objects.cpp) --------------------------
  bool Check_Statues_GetAble();

  // ---- Special-block effects (puzzle_play_tuto_effects.cpp) -------------------------------------------------------
  void Create_Eff_Stripe(int x, int y, int direction, float delay);
  void Create_Eff_Stripe2(int x, int y, int unused = 0, float unusedDelay = 0);
  void CreateEffect_Equal_NormalSprite(int x, int y);
  // Darkens the board while an item is chosen (`show`), or clears it.
  void setting_Dark_BackGround(bool show, float duration, float delay);

  // ---- Bomb blasts (puzzle_play_tuto_blasts.cpp) ------------------------------------------------------------------
  void Boom_Crash_Part1(int x, int y, int radius, float delay);

  // ---- Magic hat, bird house and bush (puzzle_play_tuto_throwers.cpp) ---------------------------------------------
  // A landing: the cell becomes a colour-6 block, its lock is cleared and the board looks for matches again.
  void ChangeBlock6_For_MagicHat(int row, int column);
  void ChangeBlockMissionA_For_BirdHouse(int row, int column);

 private:
  std::unique_ptr<tuto::TutoSpecials> tutoSpecials_;
  std::unique_ptr<tuto::TutoCombinations> tutoCombinations_;
  std::unique_ptr<tuto::TutoEnding> ending_;
  std::unique_ptr<tuto::TutoItems> items_;
  std::unique_ptr<tuto::TutoInput> input_;
  std::unique_ptr<tuto::TutoAreaBuilder> areaBuilder_;
  std::unique_ptr<tuto::TutoCollects> collects_;
  // After a landing from a throw: the cell is unlocked and the board settles and looks for matches again.
  void afterLanding(Cell c);

 public:
  // ==== End of specials, obstacles and their effects ==============================================================

  // ==== Ending, items, counters, big blocks and builders ==========================================================
  // (ending and skip, big blocks, dynamite, items, gun and fish, mission counters, frame, warp and exit images,
  //  obstacle, cover, bottom-layer and statue builders) -- definitions in puzzle_play_tuto_<subject>.cpp files of
  //  their own.

  // ---- End of a level and the success ending (tuto_ending.h) ---------------------------------------------------
  // The ending's own pending calls on the board (faces, missiles, passes, the result), as an action tag.
  static constexpr int kEndingTag = 779;
  void endOfStageStep() { ending_->endOfStageStep(); }
  void Make_SpecialBlock_GameSuccess() { ending_->Make_SpecialBlock_GameSuccess(); }
  int SpecialBlock_Crash_EndingAction(tuto::BlockTypeTuto& cell, int x, int y, float delay) {
    return ending_->SpecialBlock_Crash_EndingAction(cell, x, y, delay);
  }
  void Skip_EndGame() { ending_->Skip_EndGame(); }
  int endingMoveCount() const { return ending_->endingMoveCount(); }
  // An area is built and its ending has not started (set by the build and the rebuild, cleared by a clear).
  void setEndingReady(bool ready) { endingReady_ = ready; }

  // ---- Mission counters and collect flights (tuto_collects.h) ---------------------------------------------------
  void UpCount_BreakBlock3() { collects_->upCountBreakBlock(3); }
  void UpCount_BreakBoxKey() { collects_->UpCount_BreakBoxKey(); }
  void missionFlight(int missionCode, engine::Vec2 world, std::function<void()> arrived) {
    collects_->missionFlight(missionCode, world, std::move(arrived));
  }
  float Make_GetAction(const char* frame, engine::Vec2 world, int target, int count) {
    return collects_->Make_GetAction(frame, world, target, count);
  }
  engine::Vec2 fieldTop() const { return collects_->fieldTop(); }
  float Make_GetStatue_Action(const char* frame, engine::Vec2 world, int ignored, int count, float delay) {
    return collects_->Make_GetStatue_Action(frame, world, ignored, count, delay);
  }

  // ---- Items, bubble gun and fish (tuto_items.h) ---------------------------------------------------------------
  void Make_ItemUseAction_1() { items_->Make_ItemUseAction_1(); }
  void Play_Item_Action_1() { items_->Play_Item_Action_1(); }
  void Play_Item_Action_2() { items_->Play_Item_Action_2(); }
  void Serch_CrashBlock_for_Fish(tuto::BlockTypeTuto& cell, int type, float delay) {
    items_->Serch_CrashBlock_for_Fish(cell, type, delay);
  }
  void setItemUse(int item, Cell target) { items_->setItemUse(item, target); }

  // ---- Big blocks and the dynamite block (puzzle_play_tuto_big_blocks.cpp) -------------------------------------
  bool Make_Big_Block(int kind, int x, int y, engine::Node* parent);

  // ---- Field frame, warp and exit images, obstacle builders (puzzle_play_tuto_builders.cpp) ---------------------
  void CreateConnection_IN_Image();
  void CreateObjectOutGate_Image();
  void CreateMapObject_Stone_Crash();
  void CreateMapBlock_ForTop();
  // The statues of the live area, each whose rectangle lies on the board.
  void buildStatues();
  void keepStatuesOnBoard(std::size_t from);

  // ==== End of ending, items, counters, big blocks and builders ===================================================

  // ---- Reads of the board --------------------------------------------------------------------------------------
  BoardState& state() { return state_; }
  const BoardState& state() const { return state_; }
  BoardCounters& counters() { return counters_; }
  const BoardCounters& counters() const { return counters_; }
  tuto::TutoBoardRecords& records() { return records_; }
  const tuto::TutoBoardRecords& records() const { return records_; }
  tuto::TutoSwapState& swapState() { return swap_; }
  BoardParts& parts() { return parts_; }
  tuto::TutoRandom& random() { return random_; }
  engine::Node* blockLayer() const { return childByTag(kBlockLayerTag); }
  engine::Vec2 cellCentre(Cell c) const { return geometry_.centre(c); }
  // Every mission of the level is met (the main board's mission tests).
  bool is_EndGame_Check() const;

  // ---- Counters ----------------------------------------------------------------------------------------------------
  DORVY_TUTO_PROPERTY(std::int32_t, MapIndex)
  DORVY_TUTO_PROPERTY(std::int32_t, MapSubIndex)
  // The running lesson step; with MapIndex it picks the touch limits of the lesson.
  DORVY_TUTO_PROPERTY(std::int32_t, TutoIndex)
  DORVY_TUTO_PROPERTY(std::int32_t, Score)
  DORVY_TUTO_PROPERTY(std::int32_t, UserMoveCount)
  DORVY_TUTO_PROPERTY(std::int32_t, SelectMissionIndex)
  DORVY_TUTO_PROPERTY(bool, IsCanBreakMagicHat)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakBalloonCount)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakIceObject)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakSpecialLineHeight)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakSpecialLineWidth)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakSpecialBoom)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakSpecialFiveCrash)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakSpecialFish)
  DORVY_TUTO_PROPERTY(std::int32_t, DeleteBlockCount)
  DORVY_TUTO_PROPERTY(bool, IsEnddingAction)
  DORVY_TUTO_PROPERTY(bool, Moving)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakIceInfectionObject)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakStoneInfectionObject)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakDropObject_1)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakDropObject_2)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakDropObject_3)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakBoxObject_1)
  DORVY_TUTO_PROPERTY(std::int32_t, InfectionFillMap)
  DORVY_TUTO_PROPERTY(std::int32_t, BreakButterFly)
  DORVY_TUTO_PROPERTY(std::int32_t, UseItemCount_1)
  DORVY_TUTO_PROPERTY(std::int32_t, UseItemCount_2)
  DORVY_TUTO_PROPERTY(std::int32_t, UseItemCount_3)
  DORVY_TUTO_PROPERTY(std::int32_t, UseItemCount_4)
  DORVY_TUTO_PROPERTY(std::int32_t, BubbleShotPoint)
  DORVY_TUTO_PROPERTY(bool, IsEnddingCrash)
  DORVY_TUTO_PROPERTY(std::int32_t, UseItemIndex)
  DORVY_TUTO_PROPERTY(bool, IsRetry)
  DORVY_TUTO_PROPERTY(bool, IsMakeEnding)
  DORVY_TUTO_PROPERTY(bool, IsStatueAction)

 private:
  friend class TutoTurnFlow;
  friend class tuto::TutoEnding;
  friend class tuto::TutoItems;
  friend class tuto::TutoInput;
  friend class tuto::TutoAreaBuilder;
  friend class tuto::TutoCollects;

  // Remakes the families over the board's context (after a host change).
  void makeFamilies();
  void slideBack();

  BoardState state_;
  BoardCounters counters_;
  tuto::TutoBoardRecords records_;
  tuto::TutoSwapState swap_;
  BoardGeometry geometry_;
  BoardTuning tuning_;
  tuto::TutoRandom random_;
  std::optional<TutoBoardHost> host_;
  mutable QuietTutoHost quietHost_;
  CMapParser* levels_ = nullptr;
  std::unique_ptr<CMapParser> ownLevels_;  // the board's own holder when none is given
  LevelSet emptyLevel_;
  TutoStage stage_;
  TutoTurnFlow* flow_ = nullptr;
  BoardParts parts_;
  engine::Handle<engine::Node> HandSprite;
  BoardFrameLists frameLists_;
  int createCount_ = 0;
  int cascadeRises_ = 0;
  // Balloons whose animation plays on a held board: the refill waits for their bursts, which restart it.
  int balloonsPopping_ = 0;
  bool endingReady_ = false;

  // The shared builder over the board's context, for the field's frame and its obstacles.
  BoardBuilder& frameBuilder();
};

#undef DORVY_TUTO_PROPERTY

}  // namespace dorvy
