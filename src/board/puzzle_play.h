// PuzzlePlay: the match board as the rest of the game sees it, and the owner of the turn. It holds the board's
// state and counters and hands each job to the family that does it (factory, input, gravity, removal, turn end,
// ending, hints); the families work on a BoardContext and reach nothing else. The board is a permanent child of
// the root layer, shown for a stage and hidden for its result.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_context.h"
#include "board/board_frames.h"
#include "board/board_host.h"
#include "board/board_stage.h"
#include "board/board_state.h"
#include "board/board_types.h"
#include "board/turn_stage.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/types.h"

namespace dorvy {

class BoardStageBuild;
class PlayTurnFlow;
struct BoardParts;
struct BoardScreen;

// Declares a counter's getter and setter; they only read and write the field.
#define DORVY_BOARD_PROPERTY(Type, Name)            \
  Type get##Name() const { return counters_.Name; } \
  void set##Name(Type value) { counters_.Name = value; }

class PuzzlePlay : public engine::Layer, public BoardStage, public TurnStage {
 public:
  // Child tag of the block batch node that carries the block sprites, tiles and markers.
  static constexpr int kBlockLayerTag = static_cast<int>(BoardTag::BlockBatch);

  // Every draw of the board comes from `random`, which the assembler hands over and which outlives the board.
  explicit PuzzlePlay(engine::Random& random);
  ~PuzzlePlay() override;
  static std::unique_ptr<PuzzlePlay> create(engine::Random& random);

  // Builds the board's permanent layers for the director's screen, reading its stages from `level`; run once after
  // construction.
  void initPuzzle(BoardLevel level);
  // The same with an explicit host, level source and screen (visible and window height).
  void initPuzzle(std::optional<BoardHostRefs> host, BoardLevel level, float visibleHeight, float windowHeight);
  // The game's host; none returns the board to its quiet host.
  void setHost(std::optional<BoardHostRefs> host);
  BoardHostRefs host() const override { return host_ ? *host_ : quietHost_.refs(); }

  // The per-step drivers: the settling board.
  void update(engine::Seconds dt) override;

  // ---- Stage flow (puzzle_play_build.cpp) ---------------------------------------------------------------------
  // Starts a stage from the lobby: counters reset, board emptied, and the stage-change transition whose action
  // builds the board.
  void Start_SelectStage(int stage);
  // Builds every area of the loaded stage (the later ones parked beside the first) and starts the entry scroll;
  // counted in createCount() so that a double build shows.
  void CreateAction_Start();
  int createCount() const;
  // The board's colours for the stage, as the mission intro asks before it opens; this board's colours do not
  // change with the stage, so it does nothing.
  void setting_Color() {}
  // Replays the current stage (the caller has emptied the board).
  void Remake_Game_Reset();
  // Empties the board for a stage exit, a retry or the next area. Pending board callbacks and big-block records
  // go with it; stage numbers, the score, the counters and icons still flying to the HUD are kept.
  void ClearMap() override;
  // Zeroes the per-stage counters (stage start and retry); the stage, fail count, retry flag and item stay.
  void resetStageCounters();

  // ---- The turn (puzzle_play_turn.cpp; the turn itself is PlayTurnFlow's) -------------------------------------
  // Effects, missiles, locked cells, a pending settle or area change, or an exploding cake.
  bool Is_Actions() const;
  bool continueOffered() const;
  // The attempt ended with no move left even after a full reshuffle.
  bool attemptLost() const;
  // This win was the first clear of the last stage: it opens the endless mode and is not an endless win itself.
  bool firstClearedTheLastStage() const;
  // The board's turn: what gravity's rests and the families' settles go to.
  PlayTurnFlow& turnFlow() const { return *flow_; }
  // True when the board is at rest: nothing falls or swaps, no colour bomb, item, balloon or reshuffle plays.
  bool fnMatchCheck() const;

  // ---- Touches (world space; a running focus lesson takes them first) ----------------------------------------
  bool TouchBegin_CheckPuzzle(engine::Vec2 location);
  void TouchMove_CheckPuzzle(engine::Vec2 location);
  void TouchEnd_CheckPuzzle(engine::Vec2 location);

  // ---- Blocks, positions and the falling tick ---------------------------------------------------------------------
  // Fills cell (column, row) from a block-layer code and makes its sprite; returns the cell record.
  BlockType* MakeBlockSprite(int column, int row, int code, engine::Node* parent, bool staggered);
  void Switch_Tick_Moving(bool on);
  engine::Vec2 getWorldPos_at_MapXY(int column, int row) const;
  // The world position of a cell's centre; the cell is read from the vector (x column, y row, truncated).
  engine::Vec2 conver_for_BlockPos(engine::Vec2 cell) const;
  // The centre of a cell in the board's own space.
  engine::Vec2 cellCentre(Cell c) const { return geometry_.centre(c); }

  // ---- Developer keys (built with DORVY_DEV_CHEATS only), items and start boosters -------------------------
  // A random uncovered block of kind 1..7 becomes a random special; nothing when there is none.
  void Cheat_Make_Block();
  // The block at (column, row) becomes the special of `shape` (1..5) when it is uncovered and of kind 1..7.
  void Cheat_Make_Block(int shape, int column, int row);
  void Serch_CrashBlock_for_BubbleGun();
  // The HUD selects an in-game item (0 none); the board darkens meanwhile.
  void Use_Item_Mode_Change(int item);
  void setting_StartItem_Action();
  // The start boosters in delivery order reach their cells; the video's booster at position n.
  void StartItem_Action_1();
  void StartItem_Action_2();
  void StartItem_Action_3();
  void StartItem_Action_ADS(int n);

  // ---- Butler bonus and the pre-play phase (puzzle_play_butler.cpp) ----------------------------------------------
  // The deliveries the start waits for (butler, start boosters); each ends with StartItem_Action_End.
  void StartItem_Phase_Begin(int deliveries);
  // The lobby otter carries the start boosters to their cells, left to right; the cells are promised to them.
  bool carryBoosters(std::vector<Cell>& cells) override;
  void fnButlerApply();
  // One delivery has ended; after the last the touches open and the stage's tutorial may start. True when play
  // started.
  bool StartItem_Action_End();

  // ---- Tutorial hooks (puzzle_play_tutorial.cpp) -------------------------------------------------------------------
  // Who starts the stage tutorials: the in-game guide, else the focus tutorial (the window manager sets it).
  void setTutorialStarter(std::function<bool(int stage)> starter);
  // Starts the stage's tutorial when play begins; true when one started.
  bool PlayTutorial_at_MapIndex();
  void setting_tuto_block_bright();
  void setting_tuto_block_bright_Off();
  void Tutorial_MoveBlock(int x1, int y1, int x2, int y2);
  void fnTutorialDelay_SpecialCrash_for_UseItem(int x, int y);
  void use_tutorial_Item_1(int x, int y);
  void use_tutorial_Item_2(int x, int y);
  void use_tutorial_Item_3(int x, int y);
  void use_tutorial_GageCharge();
  void PlayTutorial_End();

  // ---- Success ending (puzzle_play_ending.cpp) ----------------------------------------------------------------
  // A tap while the ending fires: the rest at once, the result a second later.
  void Skip_EndGame();

  // ---- Counters ---------------------------------------------------------------------------------------------------
  DORVY_BOARD_PROPERTY(std::int32_t, BreakBalloonCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakPetSnackCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakPinWheelCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakMailBoxCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakBirdCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakCabinetCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialPigCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakCoinCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakVaseCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDynamiteCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakPetSnackCount_After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakPinWheelCount_After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakMailBoxCount_After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakBirdCount_After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakCoinCount_After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakVaseCount_After)
  DORVY_BOARD_PROPERTY(bool, IsCanBreakMagicHat)
  DORVY_BOARD_PROPERTY(bool, IsExistBush)
  DORVY_BOARD_PROPERTY(bool, IsCoinMission)
  DORVY_BOARD_PROPERTY(std::int32_t, MapIndex)
  DORVY_BOARD_PROPERTY(std::int32_t, MapSubIndex)
  DORVY_BOARD_PROPERTY(std::int32_t, Score)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakIceObject)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakIceInfectionObject)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakStoneInfectionObject)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_1)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_2)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_3)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakBoxObject_1)
  DORVY_BOARD_PROPERTY(std::int32_t, InfectionFillMap)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialLineHeight)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialLineWidth)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialBoom)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialFiveCrash)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakSpecialFish)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakButterFly)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakButterFly_After)
  DORVY_BOARD_PROPERTY(std::int32_t, UseItemCount_1)
  DORVY_BOARD_PROPERTY(std::int32_t, UseItemCount_2)
  DORVY_BOARD_PROPERTY(std::int32_t, UseItemCount_3)
  DORVY_BOARD_PROPERTY(std::int32_t, UseItemCount_4)
  DORVY_BOARD_PROPERTY(std::int32_t, DeleteBlockCount)
  DORVY_BOARD_PROPERTY(std::int32_t, BubbleShotPoint)
  DORVY_BOARD_PROPERTY(std::int32_t, SelectMissionIndex)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakBoxObject_1After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_1After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_2After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakDropObject_3After)
  DORVY_BOARD_PROPERTY(std::int32_t, BreakStoneStatueObject)
  DORVY_BOARD_PROPERTY(std::int32_t, UserMoveCount)
  DORVY_BOARD_PROPERTY(bool, IsEnddingAction)
  DORVY_BOARD_PROPERTY(bool, IsEnddingCrash)
  DORVY_BOARD_PROPERTY(std::int32_t, UseItemIndex)
  DORVY_BOARD_PROPERTY(std::int32_t, TutoIndex)
  DORVY_BOARD_PROPERTY(bool, IsRetry)
  DORVY_BOARD_PROPERTY(bool, Moving)
  DORVY_BOARD_PROPERTY(bool, IsMakeEnding)
  DORVY_BOARD_PROPERTY(bool, IsStatueAction)
  DORVY_BOARD_PROPERTY(bool, ButlerApply)
  DORVY_BOARD_PROPERTY(std::int32_t, UserFailCount)
  DORVY_BOARD_PROPERTY(bool, IsBalloonAction)
  DORVY_BOARD_PROPERTY(bool, BlockPDGuideLock)

  // ---- Reads of the board -------------------------------------------------------------------------------------------
  // Moves left: the stage's move limit minus the moves made, never below 0; 0 without a mission record.
  int getMoveCount() const override;
  // With kind 0 the cells whose special equals `special`; otherwise cells of that kind and special.
  int getBlockCount(int kind, int special) const;
  // Bottom-layer objects of a type (1 ice, 2 weeds, 3 bad infection, 4 good infection), the cells in use, and the
  // statue records of a type (0 1x2, 1 2x2, 2 2x3): what the mission panel counts.
  int getIceBlockCount(int type) const;
  int getUseBlockCount() const;
  int getStatueCount(int type) const;
  // Every mission of the stage is met.
  bool is_EndGame_Check() const override;

  BoardState& state() override { return state_; }
  const BoardState& state() const { return state_; }
  BoardCounters& counters() override { return counters_; }
  const BoardCounters& counters() const { return counters_; }
  const BoardGeometry& geometry() const { return geometry_; }
  const BoardTuning& tuning() const { return tuning_; }
  // The board's families, for the tools and tests that drive one of them directly.
  BoardParts& parts() const { return *parts_; }

 private:
  BoardState state_;
  BoardFrameLists frameLists_;
  BoardCounters counters_;
  BoardGeometry geometry_;
  BoardTuning tuning_;
  BoardLevel level_;
  std::optional<BoardHostRefs> host_;
  mutable QuietBoardHost quietHost_;
  engine::Random* random_;

  // The families, made by initPuzzle over one context.
  std::unique_ptr<BoardParts> parts_;
  PlayTurnFlow* flow_ = nullptr;  // the parts' turn flow, made with the board
  std::function<bool(int stage)> tutorialStarter_;
  Cell tutorialItemTarget_ = kNoCell;

  // Makes the parts over the board's context, and the stage's own families over the parts and this stage.
  void makeFamilies();
  // Holds the frame series of the board's effects (light circle, water edge, long and short water, bomb, move
  // circle, bad infection, item 1) while the board lives; frames the sheets lack are left out.
  void Create_Animations();

  // ---- What the stage's families ask of it (BoardStage) ------------------------------------------------------------
  void placeBoard(engine::Vec2 position) override;
  void specialTapped(Cell c) override;
  bool stageComplete() const override;
  void deliveryEnded() override;
  bool anyBonusCell() const override;
  engine::Node* overlayParent() override;
  void refreshHud() override;
  void skipWon() override;
  void lessonSwap(Cell from, Cell to) override;
  void lessonSpecial(Cell c) override;
  void setItemTarget(Cell c) override;
  BoardScreen screen() const override;

  // ---- What the turn flow asks of it (TurnStage; puzzle_play_turn.cpp) ------------------------------------------
  BoardContext& turnContext() override;
  engine::Node& turnNode() override { return *this; }
  engine::Node* turnLayer() override { return childByTag(kBlockLayerTag); }
  // The old area plays out; the seconds until it is gone.
  float SubMap_ChangeAction() override;
  // The next area of the stage, or the stage again from its first area.
  void Remake_Game() override;
  void Delay_Result_UI_Action() override;
  // The ending's face: the character cheers when moves were left.
  void Delay_EndFace_EndingAction() override;
  bool startEndingBonus() override;
  bool endingPass() override;
  void endingSplash() override;
  void wonSplash() override;

  // The stage build: the board's own family, made with the board and living as long as it.
  std::unique_ptr<BoardStageBuild> stageBuild_;
};

#undef DORVY_BOARD_PROPERTY

}  // namespace dorvy
