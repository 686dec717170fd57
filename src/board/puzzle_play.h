// PuzzlePlay: the match board as the rest of the game sees it, and the owner of the turn. It holds the board's
// state and counters and hands each job to the family that does it (factory, input, gravity, removal, turn end,
// ending, hints); the families work on a BoardContext and reach nothing else. The board is a permanent child of
// the root layer, shown for a stage and hidden for its result.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_context.h"
#include "board/board_frames.h"
#include "board/board_host.h"
#include "board/board_stage.h"
#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/types.h"

namespace dorvy {

class BoardBuilder;
class BoardButler;
class BoardClearShow;
class BoardCombinations;
class BoardGuideLines;
class BoardGun;
class BoardHints;
class BoardMissiles;
class BoardSpecials;
class BoardTutorialHooks;
class PlayTurnFlow;
struct BoardParts;
struct BoardScreen;

// Declares a counter's getter and setter; they only read and write the field.
#define DORVY_BOARD_PROPERTY(Type, Name)            \
  Type get##Name() const { return counters_.Name; } \
  void set##Name(Type value) { counters_.Name = value; }

class PuzzlePlay : public engine::Layer, public BoardStage {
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
  void initPuzzle(BoardHost* host, BoardLevel level, float visibleHeight, float windowHeight);
  // The game's host; null returns the board to its quiet host.
  void setHost(BoardHost* host);
  BoardHost& host() const { return host_ ? *host_ : quietHost_; }
  // Another random source for every draw of this board.
  void setRandom(engine::Random& random);

  // The per-step drivers: the settling board.
  void update(engine::Seconds dt) override;

  // ---- Stage flow (puzzle_play_build.cpp) ---------------------------------------------------------------------
  // Starts a stage from the lobby: counters reset, board emptied, and the stage-change transition whose action
  // builds the board.
  void Start_SelectStage(int stage);
  void run_Go_InGame();
  void run_Go_InGame_MustStart();
  // Builds every area of the loaded stage (the later ones parked beside the first) and starts the entry scroll;
  // counted in createCount() so that a double build shows.
  void CreateAction_Start();
  int createCount() const { return createCount_; }
  // The entry scroll across the areas, then the hand-off to the start items or to play.
  void CreateAction_Step1();
  void CreateAction2_End();
  // Replays the current stage (the caller has emptied the board).
  void Remake_Game_Reset();
  // Empties the board for a stage exit, a retry or the next area. Pending board callbacks and big-block records
  // go with it; stage numbers, the score, the counters and icons still flying to the HUD are kept.
  void ClearMap();
  // Every big-block record leaves the board with its picture.
  void removeBigInfoForClearMap();
  // Holds the frame series of the board's effects (light circle, water edge, long and short water, bomb, move
  // circle, bad infection, item 1) while the board lives; frames the sheets lack are left out.
  void Create_Animations();
  const std::vector<engine::SpriteFramePtr>& animationFrames(int list) const {
    return frameLists_[static_cast<std::size_t>(list)];
  }
  // The lowest row of the live area whose block has an empty board cell right below it in its fall direction
  // (up and down gravity only); -1 when none. Nothing in the game calls it.
  int MoveTime_at_EmptyBlock();
  // Zeroes the per-stage counters (stage start and retry); the stage, fail count, retry flag and item stay.
  void resetStageCounters();
  // The end of a slide-back: the tick lock and both play-action flags are off.
  void CreateAction_End();
  // The first board of an area holds no ready line and a possible move; true when it did so without a shuffle.
  bool Check_Start_Blocks();
  // Draws SelectMissionIndex and starts the HUD gauges over.
  void setting_Mission_Info();
  void setting_Color() {}
  void init_BlockMatchChecked() { state_.matchMark.fill(false); }
  void fnSpecialBlockGuideLineInit(bool fade);
  // The area builders, on the current area (MapSubIndex); the animated ones pop their pictures in.
  void FirstSetting_UseBlock();
  void CreateMapObject_Stone();
  void CreateMapObject_Stone_Crash();
  void CreateMapObject_Stone_Butterfly();
  void CreateMapBlock();
  void CreateMapBlock_ForTop();
  void CreateMapObject_Ice();
  void CreateMapObject_Statue();
  void CreateConnection_IN_Image();
  void CreateObjectOutGate_Image();
  void CreateMapObject_Stone_ActionPlay();
  void CreateMapObject_Stone_Crash_ActionPlay();
  void CreateMapObject_Stone_Butterfly_Action();
  void CreateMapBlock_ActionPlay();
  void CreateMapObject_Ice_ActionPlay();
  const BoardBuilder* builder() const;

  // ---- Turn end (puzzle_play_turn.cpp) -------------------------------------------------------------------------
  // The board is at rest: cascades, armed bombs, infection, then the verdict of the turn.
  void CreateBlock_EmptyPos();
  // Effects, missiles, locked cells, a pending settle or area change, or an exploding cake.
  bool Is_Actions() const;
  // The old area plays out; the seconds until it is gone.
  float SubMap_ChangeAction();
  // The next area of the stage, or the stage again from its first area.
  void Remake_Game();
  void Delay_Result_UI_Action();
  // The reshuffle of a board without moves, within the budget the turn end gave it.
  void Suffle_Normal_Block();
  bool Check_Shuffle();
  bool Find_SpecialBlock_For_Serch() const;
  // The selection flash on a swapped block.
  void Make_Effect_Blocks(int x, int y);
  // A reshuffle of this attempt spent its whole budget without finding a move.
  bool reshuffleSpent() const;
  bool continueOffered() const;
  // The attempt ended with no move left even after a full reshuffle.
  bool attemptLost() const;
  // The board's turn: what gravity's rests and the families' settles go to.
  PlayTurnFlow& turnFlow() const { return *flow_; }

  // ---- Stage focus tutorial (puzzle_play_focus.cpp) ---------------------------------------------------------------
  // True when the board is at rest: nothing falls or swaps, no colour bomb, item, balloon or reshuffle plays.
  bool fnMatchCheck() const;
  // While a focus lesson runs its touch filter takes the board's touches (world space); true when it took one.
  using FocusTouch = TouchPhase;
  bool focusTutorialTouch(FocusTouch phase, engine::Vec2 location);

  // ---- Touches (board space is found from the location) ------------------------------------------------------
  bool TouchBegin_CheckPuzzle(engine::Vec2 location);
  void TouchMove_CheckPuzzle(engine::Vec2 location);
  void TouchEnd_CheckPuzzle(engine::Vec2 location);

  // ---- Blocks and settling --------------------------------------------------------------------------------------
  // Fills cell (column, row) from a block-layer code and makes its sprite; returns the cell record.
  BlockType* MakeBlockSprite(int column, int row, int code, engine::Node* parent, bool staggered);
  void Switch_Tick_Moving(bool on);
  // Restarts the settling unless the swap's tick lock is set; the colour-bomb flag is cleared in every case.
  void BlockMove_EmptyPos();
  engine::Vec2 getWorldPos_at_MapXY(int column, int row) const;
  // The world position of a cell's centre; the cell is read from the vector (x column, y row, truncated).
  engine::Vec2 conver_for_BlockPos(engine::Vec2 cell) const;

  // ---- Specials ----------------------------------------------------------------------------------------------
  void Make_SpecialBlockInfo(Cell cell, ShapeCode shape, Cell position, int mode, bool quiet, engine::Seconds delay,
                             bool pulse);

  // ---- Developer keys (built with DORVY_DEV_CHEATS only) and start boosters ---------------------------------
  // A random uncovered block of kind 1..7 becomes a random special; nothing when there is none.
  void Cheat_Make_Block();
  // The block at (column, row) becomes the special of `shape` (1..5) when it is uncovered and of kind 1..7.
  void Cheat_Make_Block(int shape, int column, int row);
  void Serch_CrashBlock_for_BubbleGun();
  void setting_StartItem_Action();

  // ---- Butler bonus and the pre-play phase (puzzle_play_butler.cpp) ----------------------------------------------
  // The deliveries the start waits for (butler, start boosters); each ends with StartItem_Action_End.
  void StartItem_Phase_Begin(int deliveries);
  // The lobby otter carries the start boosters to their cells, left to right; the cells are promised to them.
  bool carryBoosters(std::vector<Cell>& cells) override;
  void fnButlerApply();
  void fnButlerActionStep1();
  void fnButlerActionStep2();
  void fnButlerActionStep3(int x, int y, int shape);
  void fnBasketsEffect();
  // One delivery has ended; after the last the touches open and the stage's tutorial may start. True when play
  // started.
  bool StartItem_Action_End();
  BoardButler* butler() const;

  // ---- Tutorial hooks (puzzle_play_tutorial.cpp) -------------------------------------------------------------------
  // Starts the stage's tutorial when play begins; true when one started.
  bool PlayTutorial_at_MapIndex();
  // Who starts the stage tutorials: the in-game guide, else the focus tutorial (the window manager sets it).
  void setTutorialStarter(std::function<bool(int stage)> starter);
  void setting_tuto_block_bright();
  void setting_tuto_block_bright_Off();
  void Remove_Arrow_Effect();
  void Tutorial_MoveBlock(int x1, int y1, int x2, int y2);
  void fnTutorialDelay_SpecialCrash_for_UseItem(int x, int y);
  void use_tutorial_Item_1(int x, int y);
  void use_tutorial_Item_2(int x, int y);
  void use_tutorial_Item_3(int x, int y);
  void use_tutorial_GageCharge();
  void PlayTutorial_End();
  void setting_tutorial_Off();
  bool Skip_tutorial();
  void setting_tutorial();
  BoardTutorialHooks* tutorialHooks() const;
  Cell tutorialItemTarget() const { return tutorialItemTarget_; }

  // ---- Success ending and clear productions (puzzle_play_ending.cpp) ------------------------------------------
  void Make_SpecialBlock_GameSuccess();
  void Make_SpecialBlock_MakeSpecialBlock(engine::Node* bubble, Cell cell);
  void Make_SpecialBlock_GameSuccess_End();
  bool Make_SpecialBlock_GameSuccess_CrashBlock();
  void GameEndAction_Exit();
  // A tap while the ending fires: the rest at once, the result a second later.
  void Skip_EndGame();
  void Action_AquaSplash();
  void Delay_EndFace_EndingAction();
  void Delay_EndFace2_EndingAction();
  void Action_AquaSplash2();
  void Action_ResultBoom_1();
  void Action_ResultBoom_2();
  void Action_ResultBoom_3();
  // The moves left when the bonus started, for the stage's success event.
  int endingMovesLeft() const;
  BoardClearShow* clearShow() const;

  // ---- Removal, damage to neighbours and specials fired on the board ---------------------------------------------
  // Cells are (x column, y row). See BoardRemoval, BoardSpecials and BoardCombinations for what each does.
  void Delete_Block_Action(int x, int y, float delay);
  void Delete_Block_Action(Cell c) { Delete_Block_Action(c.x, c.y, 0); }
  void Delete_Block_None_Action(int x, int y, float delay);
  void CrashBlock_at_Point(int x, int y, float delay);
  void Check_BlockAround_Crash(int x, int y, float delay, bool enable);
  void Check_BlockAround_Crash_For_ThrowingMission(int x, int y, float delay, bool enable);
  void Crash_Top_Objects(int x, int y);
  void Delete_Block(engine::Node* sprite);
  void Remove_Delete_Effect(engine::Node* node);
  void setBlockMoveAction_Lock(int x, int y, bool lock);
  void Create_Score_Font(engine::Node* at, int score, float delay, int colourType);
  void DelayAction_BitmapFont(engine::Node* label);
  void Remove_Score_Font(engine::Node* label);
  // A matched block leaves: its neighbours take their damage, then it is removed.
  void removeMatchedBlock(Cell c);
  // Fires the special of a cell (0 when nothing fired); a tap clears its skip-once flag first.
  int SpecialBlock_Crash(int x, int y, float delay);
  int tapSpecial(Cell c);
  // The colour bomb's hit on one cell once its beam has arrived.
  void Delay_CrashBlock_at_Point(int x, int y);
  // An accepted swap, records already exchanged: a pair of specials starts its combination, any other swap goes
  // to the match check when its slide ends.
  void Action_BlockChange(Cell from, Cell to);
  // The end of a colour strike: its colour is released for other colour bombs.
  void ActionEnd_setEnumType_for_FiveMatch(int kind);
  // The list of colours that running colour bombs are clearing: membership, and insertion (never 0, never twice).
  bool Check_EnumType_for_FiveMatch(int kind) const;
  void setEnumType_for_FiveMatch(int kind);
  void Serch_CrashBlock_for_Fish(Cell from, int kind, float delay);
  // The colour bomb's skeleton effect (the guide search waits 3 s meanwhile), and the large one of two colour bombs.
  void Make_SpineEffect_FiveMatch(engine::Vec2 position);
  void Make_SpineEffect_BigFiveMatch(engine::Vec2 position);
  // The looping glow of a line and bomb pair over the three rows and columns it sweeps, for 2.7 s (the last two
  // arguments are not used).
  void Create_Eff_Stripe2(int x, int y, int, float);
  BoardSpecials* specials();
  BoardCombinations* combinations();
  BoardMissiles* missiles();
  BoardGun* gun();
  BoardGuideLines* guideLines();

  // ---- Obstacles and mission objects (built by their families) --------------------------------------------------
  // Cells are (x column, y row) unless the name says (row, column).
  // One hit on a bottom-layer object (ice, weeds, hidden tile); nothing for null or other types.
  void Crash_Ice_Object(Object_Ice_Type* slot);
  // The mission panel's ice entry (weeds for the second) pulses and every entry is recounted, as after the last
  // hit on one.
  void UpCount_BreakIceBlock();
  void UpCount_BreakIceBlock2();
  // Debris of a destroyed bad-infection tile, and of a hit infection area, at a board position.
  void CreateEffect_InfectIceCrash(engine::Vec2 position);
  void CreateEffect_InfectStoneCrash(engine::Vec2 position);
  // One hit on an infection area at (x, y) after `delay`; the third argument is not used.
  void Crash_Stone_Infection_Object(int x, int y, int unused, float delay);
  // Good-infection fill from (x, y): 0 one cell, 100 its row, 101 its column, n > 0 otherwise the square of
  // half-width n - 1.
  void Create_Fill_Infection_Object(int x, int y, int mode);
  // The good-infection fill of one cell that a line crash passes (mode 100 rows, 101 columns).
  void Check_Fill_Infection_Object(int x, int y, int mode);
  // One immediate hit on the stone at (x, y).
  void Remove_StoneBlock(int x, int y);
  // One hit on a stone or butterfly stone at (x, y), at once or after `delay`.
  void Crash_Stone_Object(int x, int y);
  void Crash_Stone_Object_Delay(int x, int y, int unused, float delay);
  // The stone pass: every stone and box marked in the stone crash history takes its one hit; true when any did.
  bool Crash_Stone_Play();
  // One hit on the box cover of (x, y): one layer peels.
  void CrashObject_Box(int x, int y);
  // The burst of a web cover coming off, at a board position.
  void CreateEffect_LockCrash(engine::Vec2 position);
  // One hit on the big block of `kind` that covers (x, y); `hitColour` is the colour of the block that hit it.
  void CrashBigBox_at_Point(int kind, int x, int y, int hitColour);

  // ---- Dynamite, magic hats, other mission objects, items and start boosters ------------------------------------
  // Cells are (x column, y row) unless the name says (row, column).
  // A new dynamite block's sticks; a hit of `hitColour` (0 blasts, items, missiles, gun) knocks one down: true when
  // one falls.
  void DynamiteBlock_Init(BigBlockInfo& block);
  bool DynamiteBlock_Crash(BigBlockInfo& block, int hitColour);
  // A dynamite block counts down to its explosion: the board is busy.
  bool IsDynamiteBombing() const;
  // The explosion of a dynamite block centred on (x, y): every cell of the board is hit, from there outward.
  void CrashAction_Dynamite_CallBack(int x, int y);
  void IncreaseBreakDynamiteCount() { ++counters_.BreakDynamiteCount; }
  // Appends the cells that serve a mission target type (1000: colour blocks no mission asks for).
  void FindBlockPos_at_MissionType(int type, std::vector<Cell>& list) const;
  void Action_For_MagicHat(int row, int column);
  int Get_Block6_Count_For_MagicHat() const;
  void Create_Cover_For_MagicHat();
  // A coloured block or balloon leaving (x, y) counts for its mission, with its icon flight to the HUD.
  void getBlock_forMission(int x, int y, float delay);
  // Pops the balloon of (x, y) (the end of its flight effect), and the balloon blast around a cell.
  void CrashAction_Balloon(int x, int y);
  void Balloon_Crash(int x, int y, int radius, float delay);
  // Arrivals of collected objects at the HUD: one moves from the flying counter to the collected one.
  void UpCount_PetSnack();
  void UpCount_PinWheel();
  void UpCount_MailBox();
  void UpCount_SpecialPig();
  void UpCount_BreakCoin();
  void UpCount_BreakVase();
  void UpCount_BreakClock();
  void UpCount_BreakClock_2();
  void UpCount_BreakClock_3();
  void Make_PinWheel_Wing_setting(engine::Node* pinwheel, int unused);
  // Colours one wing of a pinwheel (`random`: any open wing); true when the pinwheel has just been completed.
  bool Update_PinWheel_Wing_setting(BlockType* cell, int colour, bool random);
  engine::Vec2 getBlockOriPos_WorldPosition(BlockType* cell) const;
  void Action_For_Vase(int row, int column, float delay);
  void Make_Cookie_For_Cabinet(engine::Node* cabinet, int count);
  // The bush anchored at (column, row) is destroyed: weeds fly to its cells and around them.
  std::vector<Cell> Get_PossiblePos_Mission20_For_Bush(int row, int column);
  void spreadBushWeeds(int row, int column);
  void spreadBushWeedsFrom(Cell anchor, engine::Vec2 centre);
  // The bird house anchored at (column, row) sends its birds: up to three blocks become drop items.
  std::vector<Cell> Get_PossiblePos_Mission30_For_BirdHouse();
  void releaseBirdHouseBirds(int row, int column);
  void releaseBirdsFrom(engine::Vec2 house);
  void Make_Bird_For_BirdHouse(int bird, engine::Node* house);
  // Keeps a bird while the house picture is replaced; the kept birds go onto the new picture.
  bool CallFuncInsertBird(engine::Node* bird, engine::Node* house);
  void reattachSavedBirds(engine::Node* house);
  // The HUD selects an in-game item (0 none); the board darkens meanwhile.
  void Use_Item_Mode_Change(int item);
  void setting_Dark_BackGround(bool on, float fadeTime, float delay);
  // The tutorial's free item: the next use leaves the stock alone.
  void setFreeItemUse(bool on);
  // Ends a colour-bomb action: the busy flag is cleared and the stone pass runs.
  void EqualBlock_Crash_End();
  // Fires the special of a tapped or swapped cell with its touch effect.
  void Make_Use_Item_Effect(BlockType* cell, int x, int y);
  void Delay_SpecialCrash_for_UseItem(int x, int y);
  // The start boosters in delivery order reach their cells; the video's booster at position n.
  void StartItem_Action_1();
  void StartItem_Action_2();
  void StartItem_Action_3();
  void StartItem_Action_ADS(int n);

  // ---- Hint stops and the arrow walk (puzzle_play_hints.cpp) -----------------------------------------------------
  // Each takes down every hint: guide lines, the nudged block and the pulsing blocks. The sprite is not used; the
  // five are bound to different callers (special creation and the board's emptying).
  void MatchAble_Action_Stop_1(engine::Node* sprite);
  void MatchAble_Action_Stop_2(engine::Node* sprite);
  void MatchAble_Action_Stop_3(engine::Node* sprite);
  void MatchAble_Action_Stop_4(engine::Node* sprite);
  void MatchAble_Action_Stop_5(engine::Node* sprite);
  void fnSearchBlockActionStop(engine::Node* sprite, bool force);
  void fnSearchBlockActionStop_NoCheck();
  // Scheduled by the restart; starts nothing.
  void Play_Arrow_Effect() {}
  // One step of the arrow walk, again every 0.15 s while any arrow moves; the arrows go once none does.
  void Play_Arrow_Effect_NextTarget();
  // The reshuffle is over: the turn may go on.
  void Suffle_CallBack();
  BoardHints& hints();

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
  // This win was the first clear of the last stage: it opens the endless mode and is not an endless win itself.
  bool firstClearedTheLastStage() const;

  // ---- Operations the board keeps that nothing in the game calls -------------------------------------------------
  // The merge show of two specials: blurred copies of both wobble into one another under four sparkles.
  void BlockMoveAction_UserDrag_MoveSpecialAdd(Cell a, Cell b, int count);
  // A one-off dance of every special that no move lock holds: lines squash and stretch, bombs pulse, fish turn.
  void Action_Special_Block();
  // Some cell carries the move lock.
  bool Check_SpecialLock_AllBlock() const;
  // A plain colour block (kinds 1-7) with no special, under no cover or a web.
  static bool isPossible_MatchPossibleBlock(const BlockType& b);
  // The cell holds a block the player may move (row, column order).
  bool isDontMove_Block(int row, int column) const;
  // Left empty: the board needs nothing from them.
  void Check_MoveBlock_for_Gravity() {}
  void Action_BlockBounce_201() {}
  void Action_BlockBounce_202() {}
  void Action_BlockBounce_203() {}
  void Action_BlockBounce_204() {}
  void Make_GoodInfection_Effect(engine::Node*) {}
  void fnPropellerGetProduction() {}

  // ---- Reads of the board -------------------------------------------------------------------------------------------
  // Moves left: the stage's move limit minus the moves made, never below 0; 0 without a mission record.
  int getMoveCount() const;
  // With kind 0 the cells whose special equals `special`; otherwise cells of that kind and special.
  int getBlockCount(int kind, int special) const;
  // Every mission of the stage is met.
  bool is_EndGame_Check() const;
  // Some move is possible (or a special stands on the board).
  bool Find_Match_Possible_Block_For_Serch() const;
  // The centre of a cell in the board's own space.
  engine::Vec2 cellCentre(Cell c) const { return geometry_.centre(c); }

  BoardState& state() { return state_; }
  const BoardState& state() const { return state_; }
  BoardCounters& counters() { return counters_; }
  const BoardCounters& counters() const { return counters_; }
  const BoardGeometry& geometry() const { return geometry_; }
  const BoardTuning& tuning() const { return tuning_; }

  // ---- Ice, infection, stones, statues, covers and big blocks (families in board/obstacles/) -------------------
  // The operations that removal calls are declared with the obstacles above. Cells are (x column, y row); hits on
  // cells off the board, or on objects of another kind, do nothing.
  // Destroys the bad-infection tile of a bottom-layer slot.
  void Crash_Ice_Infection_Object(Object_Ice_Type* slot);
  void CreateEffect_IceCrash(engine::Vec2 position, int hpLeft, int type);
  void CreateEffect_IceCoverCrash(engine::Vec2 position, int hpLeft);
  // The turn end's spreads of infection areas and of bad infection.
  void Create_Stone_Infection_Object();
  void Create_Ice_Infection_Object();
  // Collects the statues whose cells are clear; true when none stays blocked.
  bool Check_Statues_GetAble();
  void UpCount_Statue_Object();
  // Collects the drop items resting on the live area's exit cells; true when any was.
  bool ObjectCheck_Stone_1Type();
  int getStatueCount_EndCheck() const;
  // Bottom-layer objects of a type (1 ice, 2 weeds, 3 bad infection, 4 good infection), the cells in use, and the
  // statue records of a type (0 1x2, 1 2x2, 2 2x3): what the mission panel and the end check count.
  int getIceBlockCount(int type) const;
  int getUseBlockCount() const;
  int getStatueCount(int type) const;
  void CreateEffect_BoxCrash(engine::Vec2 position, int stage);
  // Makes the big block of `kind` anchored at (x, y); false when it does not fit.
  bool Make_Big_Block(int kind, int x, int y, engine::Node* parent);
  // Big blocks of `kind` that still need hits beyond those already on their way.
  int getBigBoxCount_at_BoxType(int kind) const;
  const BigBlockInfo* getBigBlockInfo_at_MapPos(int x, int y) const;
  int fnGetBigBoxHp(int x, int y) const;

 private:
  BoardState state_;
  BoardFrameLists frameLists_;
  BoardCounters counters_;
  BoardGeometry geometry_;
  BoardTuning tuning_;
  BoardLevel level_;
  BoardHost* host_ = nullptr;
  mutable QuietBoardHost quietHost_;
  engine::Random* random_;
  int createCount_ = 0;

  // The families, made by initPuzzle over one context.
  std::unique_ptr<BoardParts> parts_;
  PlayTurnFlow* flow_ = nullptr;  // the parts' turn flow, made with the board
  std::function<bool(int stage)> tutorialStarter_;
  Cell tutorialItemTarget_ = kNoCell;

  // Makes the parts over the board's context, and the stage's own families over the parts and this stage.
  void makeFamilies();

  // ---- What the stage's families ask of it (BoardStage) ------------------------------------------------------------
  void placeBoard(engine::Vec2 position) override;
  void swapAccepted(Cell from, Cell to) override;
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
  // The cell of a bottom-layer slot of this board; kNoCell for any other pointer.
  Cell cellOfSlot(const Object_Ice_Type* slot) const;

  engine::Vec2 toBoardSpace(engine::Vec2 location) const;

  // ---- Stage build and turn end ------------------------------------------------------------------------------
  // The pictures of a later area, parked beside the first during the entry scroll.
  struct ParkedArea {
    std::vector<engine::Handle<engine::Node>> nodes;
    std::vector<BigBlockInfo> bigBlocks;
  };
  std::vector<ParkedArea> parked_;
  engine::Vec2 homePosition_{};
  engine::Vec2 recordedHome_{};
  float homeScale_ = 1;
  int areaCount_ = 1;
  int startShuffleCounter_ = 0;
  bool animatedBuild_ = false;  // the next area is being built with its pictures popping in
  BoardScreen screen() const override;
  void buildArea(bool animated);
  void rebuildBlocks(bool animated);
  void parkArea(int index);
  void dropParked();
};

#undef DORVY_BOARD_PROPERTY

}  // namespace dorvy
