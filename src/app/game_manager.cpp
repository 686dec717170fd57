// GameManager: construction in its fixed order, the building of the permanent children, the screen classification
// and the day-change hooks.
#include "app/game_manager.h"

#include <algorithm>
#include <cstdlib>

#include "app/bridge/host_bridge.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_board_host.h"
#include "app/game_notifications.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "app/language.h"
#include "app/player_state.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "effects/back_ground_play.h"
#include "effects/effect_layer.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "level/map_parser.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {

// This build's version code, as the store knows it.
constexpr const char* kAppVersionText = "10";

// The sprite sheets every screen draws from, loaded once at start.
constexpr const char* kSheets[] = {"play/blocks", "ui/ui01",      "ui/ui02",       "ui/ui03", "ui/ui04",
                                   "ui/ui05",     "ui/ex_system", "effect/effect", "ui/ui06"};

constexpr int kBackgroundZ = 0;
constexpr int kAmbientZ = 1;
constexpr int kBoardZ = 2;
constexpr int kEffectLayerZ = 40000;
constexpr int kTitleBackZ = 100000;
constexpr int kTitleFrontZ = 100001;
constexpr float kTitleBackScale = 0.86f;
// How far the title's reef may reach below the visible bottom, in design units.
constexpr float kTitleBackSunk = 60;
// The ambient fish: three of the first kind, two of the second.
constexpr const char* kFishFrames[] = {"ani_fish_02.png", "ani_fish_02.png", "ani_fish_02.png", "ani_fish_01.png",
                                       "ani_fish_01.png"};
// Height of the top particles above the visible bottom on a full-height screen.
constexpr float kTopParticleY = 950;

int localDate(const engine::LocalTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

// The six block bubbles of the title, spread over the water the screen shows between the reef and the visible top:
// x as a share of the visible width, y as a share of that band. A 4:3 tablet shows far less water than a phone.
struct TitleBubble {
  const char* frame;
  float x, y;
};
constexpr TitleBubble kTitleBubbles[] = {{"title_bubble_5.png", 0.18f, 0.14f}, {"title_bubble_6.png", 0.44f, 0.36f},
                                         {"title_bubble_4.png", 0.80f, 0.30f}, {"title_bubble_3.png", 0.60f, 0.60f},
                                         {"title_bubble_1.png", 0.22f, 0.76f}, {"title_bubble_2.png", 0.78f, 0.86f}};
// The band's lower edge above the visible bottom (the reef, the otter and the logo stand under it) and the room
// kept under the visible top, in design units.
constexpr float kBubbleBandBottom = 430;
constexpr float kBubbleBandTopRoom = 100;
// The bubbles rise and sink a little, each at its own pace.
constexpr float kBubbleBob = 10;

void placeTitleBubbles(engine::Sprite& back, engine::Vec2 origin, engine::Size visible) {
  // The pictures share the backdrop's resolution, so they take its scale by being its children; they fade with it.
  back.setCascadeOpacityEnabled(true);
  const float low = origin.y + kBubbleBandBottom;
  const float band = std::max(0.0f, visible.height - kBubbleBandBottom - kBubbleBandTopRoom);
  float pace = 2.2f;
  for (const TitleBubble& b : kTitleBubbles) {
    auto bubble = engine::Sprite::createWithFrame(b.frame);
    if (!bubble) continue;
    const engine::Vec2 at{origin.x + b.x * visible.width, low + b.y * band};
    bubble->setPosition(back.convertToNodeSpace(at));
    bubble->run(engine::repeatForever(engine::sequence(engine::easeSineInOut(engine::moveBy(pace, {0, kBubbleBob})),
                                                       engine::easeSineInOut(engine::moveBy(pace, {0, -kBubbleBob})))));
    back.addChild(std::move(bubble), 1);
    pace += 0.35f;
  }
}

}  // namespace

GameManager* GameManager::_sm_SharedGameManager = nullptr;

GameManager::GameManager()
    : sounds_(std::make_unique<GameSounds>()),
      texts_(std::make_unique<GameTexts>()),
      ads_(std::make_unique<GameAds>(*this)),
      analytics_(std::make_unique<GameAnalytics>(*this)),
      notifications_(std::make_unique<GameNotifications>(*texts_)) {
  if (!_sm_SharedGameManager) _sm_SharedGameManager = this;
  connectUserSaveHooks();
  GameData::hooks().magicPassTermStarted = [] {
    if (GameManager* gm = _sm_SharedGameManager) {
      gm->setMagicPassInitPopup(true);
      gm->setMagicPassFirstOpen(true);
    }
  };
  AppVersion = static_cast<int>(std::strtol(kAppVersionText, nullptr, 10));

  engine::Settings& settings = engine::Settings::get();
  ads_->setRewardVideoShowTime(settings.getInt("RewardVideoShowTime"));
  ADsJewelGetTime = settings.getInt("ADsJewelGetTime");
  // True from the second launch on: the stored value is read before the first launch stores it.
  IsFirstOpened = settings.getBool("IsFirstOpened");
  if (!IsFirstOpened) {
    settings.setBool("IsFirstOpened", true);
    settings.flush();
  }

  Init_Achievement();
  requestLocaleInfo();
  texts_->setLanguageCode(normaliseLanguageCode(texts_->getLanguageCode()));
  CSV_ReadScriptInfo("Language_" + texts_->getLanguageCode() + ".csv");
  fillUntranslatedTexts();
  CSV_ReadScriptInfo_Map("map/AllMap_MoveInfo.csv");

  const engine::Director& director = engine::Director::get();
  classifyScreen(director.windowSize(), director.visibleSize());
  lastLocalDate_ = localDate(engine::Clock::get().localNow());
}

GameManager::~GameManager() {
  if (_sm_SharedGameManager == this) _sm_SharedGameManager = nullptr;
}

void GameManager::classifyScreen(engine::Size window, engine::Size visible) {
  TabletScale = 1.0f;
  isTablet = false;
  isWidePhone = false;
  const int gapW = static_cast<int>(window.width - visible.width);
  const int gapH = static_cast<int>(window.height - visible.height);
  if (gapW > 50 && gapW > gapH) {
    TabletScale = visible.width / window.width;
    if (TabletScale <= 0.9f) {
      isWidePhone = true;
      TabletScale = 0.9f;
    }
  } else if (gapH > gapW && gapH > 100 && visible.height / window.height < 0.9f) {
    isTablet = true;
    TabletScale = visible.height / window.height;
  }
}

void GameManager::initGameManager() {
  addTouchListener(engine::touchesTo(this, false));
  const engine::Director& director = engine::Director::get();
  const engine::Vec2 origin = director.visibleOrigin();
  const engine::Size visible = director.visibleSize();

  // Sheets that this build does not ship are left out quietly; their frames report themselves when asked for.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::get();
  // A sheet that is missing or garbled is reported by name; its pictures then show as missing frames.
  for (const char* sheet : kSheets) frames.addSheet(std::string(sheet) + ".plist");

  Sound_Controll(false);
  init_Sound();
  fnNotificationSetting();
  mapParser_ = std::make_unique<CMapParser>();

  // The board draws from the engine's one seeded random source.
  auto board = engine::make<PuzzlePlay>(engine::Random::shared());
  PuzzlePlay* boardRaw = board.get();
  setPuzzlePlay(boardRaw);
  // The board reads its stages from the shared level holder.
  BoardLevel level;
  if (CMapParser* parser = CMapParser::_sm_SharedMapParser) {
    level.set = &parser->stage;
    level.presetDrop = [parser](int column) { return parser->Get_BlockFromPreset(column); };
  }
  level.loadStage = [](int stage) {
    if (CMapParser* parser = CMapParser::_sm_SharedMapParser) parser->Parser_map_preset(stage);
  };
  boardRaw->initPuzzle(std::move(level));
  boardRaw->setHost(GameBoardHost::get());
  addChild(std::move(board), kBoardZ);

  EffectLayer* effects = addChild(engine::make<EffectLayer>(), kEffectLayerZ);
  effects->initEffectLayer();
  effectLayer_ = effects;

  if (!getSpriteBackReal()) {
    BackGroundPlay* background = addChild(engine::make<BackGroundPlay>(), kBackgroundZ);
    setSpriteBackReal(background);
    background->initBackGoundPlay();
    for (const char* frame : kFishFrames) {
      if (engine::Sprite* fish = addChild(engine::Sprite::createWithFrame(frame), kAmbientZ)) {
        fish->setPosition(0, 0);
        Fish_Move_Bottom_at_Node(fish);
      }
    }
  }

  float topY = kTopParticleY;
  const int gapW = static_cast<int>(director.windowSize().width - visible.width);
  const int gapH = static_cast<int>(director.windowSize().height - visible.height);
  const float ratio = visible.height / director.windowSize().height;
  if (gapH > gapW && gapH >= 51 && ratio < 0.9f) topY = kTopParticleY - (1280 - 1280 * ratio) / 2;
  if (auto* top = addChild(engine::ParticleSystem::create("Particles/TopParticle.plist"), kAmbientZ)) {
    top->setPosition(origin.x + visible.width / 2, origin.y + topY);
    top->setAutoRemoveOnFinish(true);
  }
  if (auto* bubbles = addChild(engine::ParticleSystem::create("Particles/water_bubble.plist"), kAmbientZ)) {
    bubbles->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 4);
    bubbles->setAutoRemoveOnFinish(true);
  }

  Delay_UpdateCheck();

  engine::KeyListener keys;
  keys.onPressed = [this](engine::Key k) { onKeyPressed(k); };
  keys.onReleased = [this](engine::Key k) { onKeyReleased(k); };
  addKeyListener(std::move(keys));
  scheduleUpdate();

  // Only loose frames that nothing holds go; the frames of the sheets loaded above stay for the title and after.
  frames.removeUnusedFrames();

  if (engine::Sprite* back = addChild(engine::Sprite::createWithFrame("title_bg.png"), kTitleBackZ)) {
    // The reef stands on the visible bottom, a little of its sand below the edge: a screen shorter than the
    // picture (most phones, 4:3 tablets) loses open water at the top instead of the floor under the logo.
    back->setScale(kTitleBackScale);
    const float height = back->contentSize().height * kTitleBackScale;
    const float sunk = std::clamp((height - visible.height) / 2, 0.0f, kTitleBackSunk);
    back->setPosition(origin.x + visible.width / 2, origin.y - sunk + height / 2);
    placeTitleBubbles(*back, origin, visible);
    titleBack_ = back;
  }
  if (engine::Sprite* logo = addChild(engine::Sprite::createWithFrame("title_logo.png"), kTitleFrontZ)) {
    logo->setPosition(origin.x + visible.width / 2, origin.y + 200);
    titleLogo_ = logo;
  }
  if (engine::Sprite* play = addChild(engine::Sprite::createWithFrame("title_play.png"), kTitleFrontZ)) {
    play->setPosition(origin.x + visible.width / 2, origin.y + 130);
    play->setVisible(false);
    titlePlay_ = play;
  }
}

void GameManager::checkDayChange() {
  const int today = localDate(engine::Clock::get().localNow());
  if (today == lastLocalDate_) return;
  lastLocalDate_ = today;
  player::dayChanged();
}

PuzzlePlay* GameManager::getPuzzlePlay() const { return static_cast<PuzzlePlay*>(puzzlePlay_.get()); }
void GameManager::setPuzzlePlay(PuzzlePlay* board) { puzzlePlay_ = board; }
BackGroundPlay* GameManager::getSpriteBackReal() const { return static_cast<BackGroundPlay*>(spriteBackReal_.get()); }
void GameManager::setSpriteBackReal(BackGroundPlay* background) { spriteBackReal_ = background; }
UIManager* GameManager::getUIManager() const { return static_cast<UIManager*>(uiManager_.get()); }
EffectLayer* GameManager::getEffectLayer() const { return static_cast<EffectLayer*>(effectLayer_.get()); }
engine::Sprite* GameManager::getTitleBack() const { return static_cast<engine::Sprite*>(titleBack_.get()); }
engine::Sprite* GameManager::getTitleLogo() const { return static_cast<engine::Sprite*>(titleLogo_.get()); }
engine::Sprite* GameManager::getTitlePlay() const { return static_cast<engine::Sprite*>(titlePlay_.get()); }
engine::Sprite* GameManager::getMoveScreenCover() const { return static_cast<engine::Sprite*>(moveScreenCover_.get()); }

}  // namespace dorvy
