#include "playtest/demos.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <typeinfo>

#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/baked_layer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "playtest/demo_pictures.h"
#include "playtest/windows.h"
#include "tutorial_board/demo_scripts.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/tutorial_demo_effects.h"
#include "ui/windows/ui_tutorial.h"

namespace playtest {
namespace {

using dorvy::BlockType;
using dorvy::Cell;
using dorvy::PuzzlePlaytuto;

constexpr double kLoopLimit = 20;   // seconds a loop may take to come back to a built board
constexpr double kLobbyLimit = 30;  // seconds of game time the lobby may take to stand after the launch

// What of the real game a demonstration must leave alone: the player's stock, coins, hearts and stars, and the
// main board's cells and figures.
struct RealGame {
  std::vector<int> values;
  std::string stars;
  bool operator==(const RealGame&) const = default;
};

RealGame realGame() {
  RealGame g;
  if (const dorvy::UserSaveData* save = dorvy::UserSaveData::getInstance()) {
    g.values = {save->getItemCount_1(), save->getItemCount_2(), save->getItemCount_3(), save->getHeartCount(),
                save->Find_Now_MapIndex()};
  }
  g.stars = engine::Settings::get().getText("UserData");
  const dorvy::GameManager* gm = dorvy::GameManager::_sm_SharedGameManager;
  if (const dorvy::PuzzlePlay* b = gm ? gm->getPuzzlePlay() : nullptr) {
    g.values.push_back(b->getScore());
    g.values.push_back(b->getUserMoveCount());
    dorvy::forEachCell([&](Cell c) {
      const BlockType& k = b->state().cells[c];
      g.values.push_back(k.kind * 1000 + k.special * 10 + k.cover);
    });
  }
  return g;
}

// The title is drawn: its background, logo or play sign still shows on the game's layer. The background's own
// reference goes when it starts to fade, so the pictures are found by their frames.
bool titleDrawn() {
  const dorvy::GameManager* gm = dorvy::GameManager::_sm_SharedGameManager;
  if (!gm) return false;
  const auto& cache = engine::SpriteFrameCache::get();
  std::vector<engine::SpriteFramePtr> title;
  for (const char* f : {"title_bg.png", "title_logo.png", "title_play.png"})
    if (auto frame = cache.find(f)) title.push_back(frame);
  return std::any_of(gm->children().begin(), gm->children().end(), [&](const engine::Node* child) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
    return sprite && sprite->isVisible() && sprite->opacity() > 0 &&
           std::find(title.begin(), title.end(), sprite->spriteFrame()) != title.end();
  });
}

// The lobby stands: the title has gone and the lobby's Play button has popped in and rests, the last of the
// lobby's pictures to come in.
bool lobbyStands() {
  if (titleDrawn()) return false;
  const dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  const dorvy::UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  const engine::Node* play = hud ? hud->getBtn_GameStart() : nullptr;
  return play && play->isVisible() && play->scaleX() > 0 && play->runningActionCount() == 0;
}

dorvy::UITutorial* tutorialWindow() {
  if (!openWindow("UITutorial", 0)) return nullptr;
  dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  return ui ? dynamic_cast<dorvy::UITutorial*>(ui->windowByClass("UITutorial")) : nullptr;
}

int topicByName(const std::string& name) {
  for (int t = 0; t < dorvy::kDemoTopicCount; ++t)
    if (dorvy::demoScripts()[static_cast<std::size_t>(t)].topic == name) return t;
  return -1;
}

bool isPlainColour(const BlockType& b) { return dorvy::isColourKind(b.kind); }

// A node that is drawn: it and every node above it shown and not shrunk to nothing, and it not transparent.
bool drawnOnScreen(const engine::Node* n) {
  if (!n || n->opacity() == 0) return false;
  for (; n; n = n->parent())
    if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
  return true;
}

// The figures the board keeps of a special made and fired, summed.
int specialsFired(const dorvy::BoardCounters& k) {
  return k.BreakSpecialLineHeight + k.BreakSpecialLineWidth + k.BreakSpecialBoom + k.BreakSpecialFiveCrash +
         k.BreakSpecialFish;
}

// The objects the board counts as collected, thrown or released, summed.
int objectsCounted(const dorvy::BoardCounters& k) {
  return k.BreakBalloonCount + k.BreakPetSnackCount + k.BreakPinWheelCount + k.BreakMailBoxCount + k.BreakBirdCount +
         k.BreakCabinetCount + k.BreakSpecialPigCount + k.BreakVaseCount + k.BreakDynamiteCount + k.BreakIceObject +
         k.BreakIceInfectionObject + k.BreakStoneInfectionObject + k.BreakDropObject_1 + k.BreakDropObject_2 +
         k.BreakDropObject_3 + k.BreakBoxObject_1 + k.InfectionFillMap + k.BreakButterFly + k.BreakStoneStatueObject +
         k.BreakPetSnackCount_After + k.BreakPinWheelCount_After + k.BreakMailBoxCount_After + k.BreakBirdCount_After +
         k.BreakVaseCount_After + k.BreakButterFly_After + k.BreakBoxObject_1After + k.BreakDropObject_1After +
         k.BreakDropObject_2After + k.BreakDropObject_3After;
}

// A cell as the watch last saw it.
struct Look {
  int kind = 0, hp = 0, cover = 0, special = 0, iceType = 0, iceHp = 0;
};
struct Snapshot {
  dorvy::Grid<Look> cells;
  int bigHp = 0;
};
// A block's picture the watch follows, its kind and where it was last.
struct Tracked {
  engine::Handle<engine::Node> node;
  int kind = 0;
  Cell at;
};

// Watches one board from step to step: the blocks that left it, the hits its obstacles took, the specials made.
class BoardWatch {
 public:
  void reset() {
    seen_.clear();
    last_.reset();
  }
  // What one loop has seen so far.
  struct Seen {
    int removed = 0, hits = 0, carried = 0, balloons = 0;
    bool specialMade = false;
  };
  void look(const PuzzlePlaytuto& board, Seen& seen) {
    const dorvy::BoardState& s = board.state();
    if (std::none_of(s.cellMask.begin(), s.cellMask.end(), [](bool b) { return b; })) return reset();
    // A block's picture that is gone for good has left the board.
    for (auto it = seen_.begin(); it != seen_.end();) {
      if (!it->second.node) {
        ++seen.removed;
        if (it->second.kind == dorvy::BLOCK_BALLOON) ++seen.balloons;
        it = seen_.erase(it);
      } else {
        ++it;
      }
    }
    Snapshot now;
    dorvy::forEachCell([&](Cell c) {
      const BlockType& b = s.cells[c];
      if (engine::Node* n = b.sprite.get(); n && isPlainColour(b)) {
        auto [it, fresh] = seen_.try_emplace(n, Tracked{engine::Handle<engine::Node>(n), b.kind, c});
        // A block that jumps more than one cell in a step was carried through a warp.
        if (!fresh && (std::abs(it->second.at.x - c.x) + std::abs(it->second.at.y - c.y)) > 1) ++seen.carried;
        it->second.at = c;
        it->second.kind = b.kind;
      }
      now.cells[c] = {b.kind, b.hp, b.cover, b.special, s.ice[c].type, s.ice[c].hp};
    });
    for (const dorvy::BigBlockInfo& b : s.bigBlocks) now.bigHp += b.hp;
    if (last_) {
      dorvy::forEachCell([&](Cell c) {
        const Look& was = last_->cells[c];
        const Look& is = now.cells[c];
        const bool obstacle = was.kind != dorvy::BLOCK_EMPTY && !dorvy::isColourKind(was.kind);
        if (obstacle && (is.kind != was.kind || is.hp != was.hp)) ++seen.hits;
        if (was.cover != dorvy::COVER_NONE && is.cover != was.cover) ++seen.hits;
        if (is.iceType != was.iceType || is.iceHp < was.iceHp) ++seen.hits;
        if (is.special != dorvy::SPECIAL_NONE && is.special != was.special && is.kind == was.kind)
          seen.specialMade = true;
      });
      if (now.bigHp < last_->bigHp) seen.hits += last_->bigHp - now.bigHp;
    }
    last_ = now;
  }

 private:
  std::map<const engine::Node*, Tracked> seen_;
  std::optional<Snapshot> last_;
};

// What the window drew over and on its board in one loop: the effects its own layer started, and the pictures
// that flew (pictures that no cell holds, followed from step to step in the board's space).
struct Drawn {
  std::map<dorvy::DemoEffect::Kind, int> effects;        // started, by kind
  std::vector<std::string> frames;                       // the fragment, flash and particle pictures started
  int thrown = 0, landed = 0;                            // throws started, and landed while the board stood
  bool balloonWaited = false;                            // a burst's balloon stayed on its cell until it burst
  float letterFlew = 0, treasureFlew = 0, fishFlew = 0;  // the farthest each flew, in board units
  bool keyShown = false;                                 // a box's key was drawn out of its box
  float thrownOut = 0;       // the farthest a thrown piece reached out of the panel's inset, in panel units
  double thrownOutAt = 0;    // when it did, in seconds of the loop
  bool statueBared = false;  // a statue was drawn with a cell of it not covered
  int total() const {
    int n = 0;
    for (const auto& [kind, count] : effects) n += count;
    return n;
  }
  bool started(dorvy::DemoEffect::Kind kind) const { return effects.count(kind) > 0; }
  bool startedFrame(std::string_view part) const {
    return std::any_of(frames.begin(), frames.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
  }
};

// Watches what the window's effect layer started and what flew on and over the board.
class DrawnWatch {
 public:
  void reset() {
    pictures_.clear();
    balloons_.clear();
  }
  void look(const PuzzlePlaytuto& board, const dorvy::TutorialDemoEffects* fx, double now, bool standing,
            bool beforeMove, Drawn& d) {
    const dorvy::BoardState& s = board.state();
    if (fx) {
      const auto& notes = fx->started();
      if (read_ > notes.size()) read_ = 0;
      for (; read_ < notes.size(); ++read_) note(board, notes[read_], now, standing, d);
    }
    // A balloon that bursts at its own cell is still there half a second after its burst began.
    for (auto it = balloons_.begin(); it != balloons_.end();) {
      if (s.cells[it->cell].sprite.get() != it->balloon.get() || !it->balloon) {
        it = balloons_.erase(it);
      } else if (now - it->since >= kBalloonWait) {
        d.balloonWaited = true;
        it = balloons_.erase(it);
      } else {
        ++it;
      }
    }
    follow(board, fx, d);
    if (fx) checkThrows(*fx, now, d);
    if (standing && beforeMove) checkStatues(board, d);
  }
  // Where the window's inset lies: `inset` in the space of `panel`.
  void setInset(const engine::Node* panel, engine::Rect inset) {
    panel_ = engine::Handle<engine::Node>(const_cast<engine::Node*>(panel));
    inset_ = inset;
  }

 private:
  static constexpr double kBalloonWait = 0.5;
  struct Waiting {
    Cell cell;
    engine::Handle<engine::Node> balloon;
    double since = 0;
  };
  struct Followed {
    engine::Handle<engine::Node> node;
    engine::Vec2 first;
    float* farthest = nullptr;
  };

  void note(const PuzzlePlaytuto& board, const dorvy::DemoEffect& e, double now, bool standing, Drawn& d) {
    using Kind = dorvy::DemoEffect::Kind;
    ++d.effects[e.kind];
    if (!e.frame.empty()) d.frames.push_back(e.frame);
    if (e.kind == Kind::Throw) {
      ++d.thrown;
      if (auto frame = engine::SpriteFrameCache::get().find(e.frame))
        if (std::find(thrownFrames_.begin(), thrownFrames_.end(), frame) == thrownFrames_.end())
          thrownFrames_.push_back(frame);
    }
    if (e.kind == Kind::Landed && standing) ++d.landed;
    if (e.kind == Kind::Balloon && e.cell.onBoard()) {
      const BlockType& b = board.state().cells[e.cell];
      if (b.kind == dorvy::BLOCK_BALLOON && b.sprite)
        balloons_.push_back({e.cell, engine::Handle<engine::Node>(b.sprite.get()), now});
    }
  }

  // Every picture of the board and the layer that no cell holds: a letter, a treasure icon or a fish that flies.
  void follow(const PuzzlePlaytuto& board, const dorvy::TutorialDemoEffects* fx, Drawn& d) {
    std::set<const engine::Node*> held;
    dorvy::forEachCell([&](Cell c) { held.insert(board.state().cells[c].sprite.get()); });
    const auto& cache = engine::SpriteFrameCache::get();
    const engine::SpriteFramePtr letter = cache.find("eff_special_postbox.png");
    const engine::SpriteFramePtr key = cache.find("icon_object_mission_b.png");
    std::vector<engine::SpriteFramePtr> treasures;
    for (const char* f : {"icon_object_mission_a.png", "icon_object_mission_a02.png", "icon_object_mission_a03.png",
                          "object_mission_a.png", "object_mission_a02.png", "object_mission_a03.png"})
      if (auto frame = cache.find(f)) treasures.push_back(frame);
    auto visit = [&](auto&& self, const engine::Node& n) -> void {
      if (!n.isVisible()) return;
      for (const auto& child : n.children()) self(self, *child);
      if (held.count(&n)) return;
      float* farthest = nullptr;
      if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&n)) {
        const engine::SpriteFramePtr& f = sprite->spriteFrame();
        if (f && f == letter) farthest = &d.letterFlew;
        if (f && f == key && n.opacity() > 0 && n.scaleX() > 0) d.keyShown = true;
        if (f && std::find(treasures.begin(), treasures.end(), f) != treasures.end()) farthest = &d.treasureFlew;
      } else if (dynamic_cast<const engine::SkeletonAnimation*>(&n) && n.parent() == &board) {
        farthest = &d.fishFlew;
      }
      if (!farthest) return;
      const engine::Vec2 at = board.convertToNodeSpace(n.convertToWorldSpace(n.anchorPointInPoints()));
      auto [it, fresh] = pictures_.try_emplace(
          &n, Followed{engine::Handle<engine::Node>(const_cast<engine::Node*>(&n)), at, farthest});
      if (fresh || !it->second.node) {
        it->second = Followed{engine::Handle<engine::Node>(const_cast<engine::Node*>(&n)), at, farthest};
        return;
      }
      const engine::Vec2 moved = at - it->second.first;
      *farthest = std::max(*farthest, std::sqrt(moved.x * moved.x + moved.y * moved.y));
    };
    visit(visit, board);
    if (fx) visit(visit, *fx);
  }

  // Before the loop's first move, every cell under a statue that is drawn holds a hidden tile that is drawn.
  static void checkStatues(const PuzzlePlaytuto& board, Drawn& d) {
    const dorvy::BoardState& s = board.state();
    auto drawn = [](const engine::Node* n) { return drawnOnScreen(n); };
    for (const dorvy::Object_Statue& statue : s.statues) {
      if (statue.collected || !drawn(statue.sprite.get())) continue;
      for (int dy = 0; dy < statue.height; ++dy)
        for (int dx = 0; dx < statue.width; ++dx) {
          const Cell c = statue.anchor.offset(dx, dy);
          if (!c.onBoard()) continue;
          if (s.ice[c].type != dorvy::ICE_HIDDEN_TILE || !drawn(s.ice[c].sprite.get())) d.statueBared = true;
        }
    }
  }

  // A thrown piece is drawn whole inside the inset over its whole flight: the clip would cut it off otherwise.
  void checkThrows(const dorvy::TutorialDemoEffects& fx, double now, Drawn& d) const {
    const engine::Node* panel = panel_.get();
    if (!panel || thrownFrames_.empty()) return;
    for (const engine::Node* child : fx.children()) {
      const auto* piece = dynamic_cast<const engine::Sprite*>(child);
      if (!piece || !drawnOnScreen(piece) ||
          std::find(thrownFrames_.begin(), thrownFrames_.end(), piece->spriteFrame()) == thrownFrames_.end())
        continue;
      const engine::Size size = piece->contentSize();
      float out = 0;
      for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
                                        engine::Vec2{size.width, size.height}}) {
        const engine::Vec2 at = panel->convertToNodeSpace(piece->convertToWorldSpace(corner));
        out = std::max({out, inset_.minX() - at.x, at.x - inset_.maxX(), inset_.minY() - at.y, at.y - inset_.maxY()});
      }
      if (out > d.thrownOut) {
        d.thrownOut = out;
        d.thrownOutAt = now;
      }
    }
  }

  std::size_t read_ = 0;
  std::vector<engine::SpriteFramePtr> thrownFrames_;
  engine::Handle<engine::Node> panel_;
  engine::Rect inset_;
  std::vector<Waiting> balloons_;
  std::map<const engine::Node*, Followed> pictures_;
};

// Every picture (any node but a plain or baked holder of others) on the window's board and over it on its effect layer.
std::vector<engine::Handle<engine::Node>> picturesOn(dorvy::UITutorial& window) {
  std::vector<engine::Handle<engine::Node>> out;
  auto collect = [&](auto&& self, engine::Node& n) -> void {
    for (engine::Node* child : n.children()) {
      if (typeid(*child) != typeid(engine::Node) && typeid(*child) != typeid(engine::BakedLayer))
        out.emplace_back(child);
      self(self, *child);
    }
  };
  if (PuzzlePlaytuto* board = window.ownBoard()) collect(collect, *board);
  if (dorvy::TutorialDemoEffects* fx = window.demoEffects()) collect(collect, *fx);
  return out;
}

// How many of `before` (the pictures of a board that has gone) are still drawn.
int stillDrawn(const std::vector<engine::Handle<engine::Node>>& before) {
  return static_cast<int>(
      std::count_if(before.begin(), before.end(), [](const auto& h) { return drawnOnScreen(h.get()); }));
}

// The topics whose script makes a special and fires it; the others show an obstacle or object.
bool firesSpecial(int topic) {
  switch (topic) {
    case dorvy::kDemoRocket:
    case dorvy::kDemoBomb:
    case dorvy::kDemoPowerfulBomb:
    case dorvy::kDemoEqual:
    case dorvy::kDemoMissile:
      return true;
    default:
      return false;
  }
}

// How far a letter, a treasure or a fish must fly to be seen flying, in board units (a cell is 76 wide).
constexpr float kLetterFlight = 110, kTreasureFlight = 110, kFishFlight = 60;
// How far a thrown piece may reach past the inset's edge, in panel units: rounding, not a cut.
constexpr float kInsetSlack = 0.5f;

struct Loop {
  BoardWatch::Seen seen;
  Drawn drawn;
  int moves = 0, fired = 0, objects = 0;
  bool rested = false;
  bool acted() const { return moves > 0 || fired > 0 || seen.removed > 0 || seen.hits > 0; }
  // What the topic teaches was drawn: the board's figures moved and the effect of the topic was seen.
  bool shown(int topic) const {
    using Kind = dorvy::DemoEffect::Kind;
    const Drawn& d = drawn;
    switch (topic) {
      case dorvy::kDemoMatch3:
        return seen.removed >= 3;
      case dorvy::kDemoPowerfulBomb:
        return fired > 0 || seen.removed >= 9;
      case dorvy::kDemoBalloon:  // the balloons burst at their own cell, which waited for them
        return seen.balloons >= 3 && d.started(Kind::Balloon) && d.balloonWaited;
      case dorvy::kDemoTube:
        return seen.carried > 0;
      case dorvy::kDemoMagicHat:  // hit, opened and emptied; every thrown block landed before the clear, seen
        return seen.hits >= 3 && d.thrown > 0 && d.landed == d.thrown && d.thrownOut <= kInsetSlack;
      case dorvy::kDemoBirdHouse:  // hit until it breaks; every bird it throws landed before the clear, seen
        return seen.hits > 0 && d.thrown > 0 && d.landed == d.thrown && d.thrownOut <= kInsetSlack;
      case dorvy::kDemoDrop:  // the treasure is seen to fly away, not to swell where it was
        return objects > 0 && d.treasureFlew >= kTreasureFlight;
      case dorvy::kDemoMail:  // the letter flies out of the mailbox
        return (seen.hits > 0 || objects > 0) && d.started(Kind::Letter) && d.letterFlew >= kLetterFlight;
      case dorvy::kDemoButterFly:  // the freed butterfly fish flies
        return objects > 0 && d.fishFlew >= kFishFlight;
      case dorvy::kDemoStatue:  // hidden tiles cover the statue from the first frame, and it is freed
        return !d.statueBared && (seen.hits > 0 || objects > 0);
      case dorvy::kDemoPinWheel:  // the filled wing puffs its particle
        return seen.hits > 0 && d.startedFrame("pinwheel_small");
      case dorvy::kDemoPig:  // the pig breaks into its pieces
        return objects > 0 && d.startedFrame("eff_special_pig_");
      case dorvy::kDemoVase:  // the vase bursts into shards
        return seen.hits > 0 && d.startedFrame("eff_block_special_bowl_");
      case dorvy::kDemoCabinet:
      case dorvy::kDemoStrongBox:  // the big block's damage throws its pieces
        return seen.hits > 0 && (d.started(Kind::BreakBig) || d.started(Kind::Break));
      case dorvy::kDemoJewelry:  // the box opens and its key comes out
        return seen.hits > 0 && d.keyShown;
      default:
        if (firesSpecial(topic)) return seen.specialMade && fired > 0;
        return seen.hits > 0 || objects > 0;
    }
  }
};

// What a loop that did not show its topic lacked, in words.
std::string missing(int topic, const Loop& l) {
  using Kind = dorvy::DemoEffect::Kind;
  const Drawn& d = l.drawn;
  switch (topic) {
    case dorvy::kDemoBalloon:
      if (!d.started(Kind::Balloon)) return "no balloon animation was played";
      if (!d.balloonWaited) return "the balloon did not wait on its cell for its burst";
      break;
    case dorvy::kDemoMagicHat:
    case dorvy::kDemoBirdHouse:
      if (d.thrown == 0) return "nothing was thrown";
      if (d.landed != d.thrown)
        return fmt::format("{} of {} thrown blocks landed before the clear", d.landed, d.thrown);
      if (d.thrownOut > kInsetSlack)
        return fmt::format("a thrown piece reached {:.0f} units out of the inset at {:.2f} s", d.thrownOut,
                           d.thrownOutAt);
      break;
    case dorvy::kDemoDrop:
      if (d.treasureFlew < kTreasureFlight)
        return fmt::format("the treasure flew {:.0f} units, not away ({:.0f})", d.treasureFlew, kTreasureFlight);
      break;
    case dorvy::kDemoMail:
      if (!d.started(Kind::Letter)) return "no letter was sent";
      if (d.letterFlew < kLetterFlight) return fmt::format("the letter flew {:.0f} units", d.letterFlew);
      break;
    case dorvy::kDemoButterFly:
      if (d.fishFlew < kFishFlight) return fmt::format("no butterfly fish flew (farthest {:.0f} units)", d.fishFlew);
      break;
    case dorvy::kDemoStatue:
      if (d.statueBared) return "a statue was drawn with a cell not covered by its hidden tile";
      break;
    case dorvy::kDemoPinWheel:
      if (!d.startedFrame("pinwheel_small")) return "no pinwheel particle";
      break;
    case dorvy::kDemoPig:
      if (!d.startedFrame("eff_special_pig_")) return "the pig did not break into pieces";
      break;
    case dorvy::kDemoVase:
      if (!d.startedFrame("eff_block_special_bowl_")) return "the vase did not burst";
      break;
    case dorvy::kDemoCabinet:
    case dorvy::kDemoStrongBox:
      if (!d.started(Kind::BreakBig) && !d.started(Kind::Break)) return "no pieces flew off the big block";
      break;
    case dorvy::kDemoJewelry:
      if (!d.keyShown) return "no key came out of a box";
      break;
    default:
      break;
  }
  return fmt::format("its effect was not seen (removed {}, hits {}, objects {}, effects {})", l.seen.removed,
                     l.seen.hits, l.objects, d.total());
}

// The pictures the run collects for the documentation.
struct Pictures {
  std::vector<engine::Image> sheet;
  std::vector<engine::Image> animation;
};

// A part of the window's panel in screen pixels (x, y from the top left): the panel above `from` (in its own units),
// or only the board's field.
std::array<int, 4> panelPixels(Session& s, dorvy::UITutorial& window, bool fieldOnly, float from = 0) {
  const engine::Sprite* panel = window.panel();
  if (!panel) return {0, 0, 0, 0};
  const engine::Size size = panel->contentSize();
  const engine::Rect field = window.demoField();
  const engine::Vec2 low = fieldOnly ? field.origin : engine::Vec2{0, from};
  const engine::Vec2 high = fieldOnly ? field.origin + engine::Vec2{field.size.width, field.size.height}
                                      : engine::Vec2{size.width, size.height};
  const engine::Vec2 a = panel->convertToWorldSpace(low), b = panel->convertToWorldSpace(high);
  const engine::Director& d = engine::Director::get();
  const float sx = s.device.size.width / d.visibleSize().width, sy = s.device.size.height / d.visibleSize().height;
  const engine::Vec2 o = d.visibleOrigin();
  return {static_cast<int>((a.x - o.x) * sx), static_cast<int>(s.device.size.height - (b.y - o.y) * sy),
          static_cast<int>((b.x - a.x) * sx), static_cast<int>((b.y - a.y) * sy)};
}

DemoRun runTopic(Session& s, dorvy::UITutorial& window, int topic, const DemoOptions& o, const RealGame& before,
                 Pictures& pictures) {
  DemoRun run;
  run.topic = std::string(dorvy::demoScripts()[static_cast<std::size_t>(topic)].topic);
  run.level = dorvy::demoLevelOf(topic);
  window.demoHost().forget();
  // What the previous topic left on the board; none of it may be drawn once this topic's board is.
  std::vector<engine::Handle<engine::Node>> gone = picturesOn(window);
  PuzzlePlaytuto* board = window.showDemonstration(topic);
  if (!board) {
    run.why = "no demonstration level " + std::to_string(run.level);
    return run;
  }
  BoardWatch watch;
  DrawnWatch drawnWatch;
  drawnWatch.setInset(window.panel(), dorvy::UITutorial::demoInset());
  dorvy::TutorialDemoEffects* fx = window.demoEffects();
  if (fx) fx->forget();
  int fewestEffects = -1;
  double loopTime = 0;
  const int firstBuild = board->createCount();
  Loop loop;
  bool allShown = true;
  int lastBuild = firstBuild;
  double sinceBuild = 0;
  int shot = 0;
  const bool second = dorvy::demoScripts()[static_cast<std::size_t>(topic)].second.has_value();
  const double sheetAt = second ? 3.1 : 1.8;
  bool sheetTaken = o.sheet.empty();
  const bool animated =
      !o.animation.empty() && std::find(o.animate.begin(), o.animate.end(), run.topic) != o.animate.end();
  int animationSteps = 0;
  const double stepSeconds = engine::kStep;
  bool firstFrame = true, wasStanding = true;
  auto checkGone = [&](std::string_view before) {
    if (const int left = stillDrawn(gone); left > 0 && run.why.empty())
      run.why = fmt::format("{} pictures of {} were drawn on the first frame of loop {}", left, before,
                            run.loops + run.stuck + 1);
    gone.clear();
  };
  while (run.loops + run.stuck < o.loops) {
    s.step();
    sinceBuild += stepSeconds;
    const dorvy::BoardCounters& k = board->counters();
    if (firstFrame) checkGone("the previous topic");
    firstFrame = false;
    if (board->createCount() != lastBuild) {
      // A loop has come back to a freshly built board.
      if (!loop.rested)
        ++run.stuck;
      else
        ++run.loops;
      allShown = allShown && loop.shown(topic);
      if (!loop.shown(topic) && run.why.empty())
        run.why = fmt::format("loop {}: {}", run.loops + run.stuck, missing(topic, loop));
      fewestEffects = fewestEffects < 0 ? loop.drawn.total() : std::min(fewestEffects, loop.drawn.total());
      run.moves += loop.moves;
      run.removed += loop.seen.removed;
      run.hits += loop.seen.hits;
      loop = Loop{};
      watch.reset();
      drawnWatch.reset();
      loopTime = 0;
      lastBuild = board->createCount();
      sinceBuild = 0;
      checkGone("the cleared board");
      wasStanding = true;
      continue;
    }
    if (titleDrawn() && run.why.empty()) run.why = fmt::format("the title was drawn over loop {}", run.loops + 1);
    watch.look(*board, loop.seen);
    loopTime += stepSeconds;
    const dorvy::BoardState& bs = board->state();
    const bool standing = std::any_of(bs.cellMask.begin(), bs.cellMask.end(), [](bool b) { return b; });
    // The board has just been cleared: what it drew then must be gone when the next loop's board is drawn.
    if (wasStanding && !standing) gone = picturesOn(window);
    wasStanding = standing;
    const bool beforeMove = loop.seen.removed == 0 && loop.seen.hits == 0 && k.UserMoveCount == 0;
    drawnWatch.look(*board, fx, loopTime, standing, beforeMove, loop.drawn);
    loop.moves = std::max(loop.moves, k.UserMoveCount);
    loop.fired = std::max(loop.fired, specialsFired(k));
    loop.objects = std::max(loop.objects, objectsCounted(k));
    const bool resting = !k.Moving && !board->Is_Actions() && loop.acted();
    if (resting) loop.rested = true;
    if (!o.shots.empty() && run.loops == 0 && o.shotEvery > 0) {
      if (sinceBuild >= o.shotEvery * (shot + 1)) {
        s.shot(o.shots / fmt::format("demo_{:02d}_{}_{:03d}.png", run.level, run.topic, shot + 1));
        ++shot;
      }
    } else if (!o.shots.empty() && run.loops == 0 && shot < 4) {
      static constexpr double kShotsAt[4] = {1.3, 2.3, 3.7, 4.6};
      if (sinceBuild >= kShotsAt[shot]) {
        s.shot(o.shots / fmt::format("demo_{:02d}_{}_{}.png", run.level, run.topic, shot + 1));
        ++shot;
      }
    }
    if (!sheetTaken && run.loops == 0 && sinceBuild >= sheetAt) {
      const auto r = panelPixels(s, window, false, 240);
      pictures.sheet.push_back(shrinkImage(cropImage(s.capture(), r[0], r[1], r[2], r[3]), 0.6f));
      sheetTaken = true;
    }
    if (animated && run.loops == 0 && sinceBuild >= 1.2 && sinceBuild <= 4.8 && animationSteps++ % 24 == 0) {
      const auto r = panelPixels(s, window, true);
      pictures.animation.push_back(shrinkImage(cropImage(s.capture(), r[0], r[1], r[2], r[3]), 0.75f));
    }
    if (sinceBuild > kLoopLimit) {
      ++run.stuck;
      run.why =
          fmt::format("loop {} did not come back to a built board within {:g} s", run.loops + run.stuck, kLoopLimit);
      break;
    }
  }
  run.shown = allShown && run.loops > 0;
  run.effects = std::max(fewestEffects, 0);
  if (!window.demoHost().refused().empty() && run.why.empty())
    run.why = "the demonstration asked for " + window.demoHost().refused().front();
  if (!(realGame() == before) && run.why.empty()) run.why = "the demonstration changed the real game";
  if (!engine::missingAssets().empty() && run.why.empty()) run.why = "missing " + engine::missingAssets().front();
  if (!run.shown && run.why.empty()) run.why = "the topic's effect was not seen on every loop";
  return run;
}

}  // namespace

std::vector<DemoRun> runDemos(const DemoOptions& o) {
  std::vector<DemoRun> runs;
  Session s(o.package);
  s.launch();
  // The window is shown over the lobby as a player would meet it, never under the title.
  try {
    s.runUntil(lobbyStands, kLobbyLimit, "the lobby standing");
  } catch (const CommandError& e) {
    DemoRun none;
    none.why = e.what();
    runs.push_back(none);
    return runs;
  }
  engine::clearMissingAssets();
  dorvy::UITutorial* window = tutorialWindow();
  if (!window) {
    DemoRun none;
    none.why = "no block tutorial window";
    runs.push_back(none);
    return runs;
  }
  const RealGame before = realGame();
  Pictures pictures;
  for (int t = 0; t < dorvy::kDemoTopicCount; ++t) {
    if (!o.topic.empty() && o.topic != dorvy::demoScripts()[static_cast<std::size_t>(t)].topic) continue;
    runs.push_back(runTopic(s, *window, t, o, before, pictures));
  }
  if (!o.sheet.empty() && !contactSheet(pictures.sheet, 7, 8).writePng(o.sheet))
    runs.back().why = "cannot write " + o.sheet.string();
  if (!o.animation.empty()) {
    const std::vector<std::uint8_t> bytes = animatedPng(pictures.animation, 240);
    std::ofstream file(o.animation, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !file) runs.back().why = "cannot write " + o.animation.string();
  }
  if (runs.empty()) {
    DemoRun none;
    none.topic = o.topic;
    none.why = "no topic " + o.topic;
    runs.push_back(none);
  }
  window->setDemoBoard(nullptr, -1);
  return runs;
}

void writeDemosCsv(const std::vector<DemoRun>& runs, std::ostream& out) {
  out << "topic,level,loops,moves,removed,hits,effects,shown,stuck\n";
  for (const DemoRun& r : runs)
    out << fmt::format("{},{},{},{},{},{},{},{},{}\n", r.topic, r.level, r.loops, r.moves, r.removed, r.hits, r.effects,
                       r.shown ? 1 : 0, r.stuck);
}

void showDemo(Session& s, const std::string& topic) {
  s.requireLaunched();
  const int t = topicByName(topic);
  if (t < 0) throw CommandError("no demonstration topic " + topic);
  dorvy::UITutorial* window = tutorialWindow();
  if (!window) throw CommandError("no block tutorial window");
  if (!window->showDemonstration(t)) throw CommandError("no demonstration level for " + topic);
  s.step();
}

}  // namespace playtest
