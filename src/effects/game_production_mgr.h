// GameProductionMgr: the short scripted overlays (stars won, unlocks, the tutorial focus balloon, the piggy bank)
// above everything else. Created on first use as a child of GameManager.
#pragma once

#include "engine/node.h"

namespace dorvy {

class GameProductionMgr : public engine::Layer {
 public:
  // The one production manager, added to GameManager at z 1000000 on first use; null without a GameManager.
  static GameProductionMgr* getShareGameProductionMgr();

  ~GameProductionMgr() override;
  // True while a production node exists and is visible.
  bool fnProductionPlaying() const;
  // The home-star production: after 0 s (now) or 1.5 s.
  void fnGameProductionHomeGetStar(bool now);

 private:
  engine::Handle<engine::Node> homeStar_;
};

}  // namespace dorvy
