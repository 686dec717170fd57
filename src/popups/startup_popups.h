// The popups the start-up road opens: the season pass start, the remote-config gift, the app update prompt and the
// notice. Here each is a curtain that the back key closes; their boards come with their events.
#pragma once

#include "popups/game_popup_base.h"

namespace dorvy {

class GamePopupMagicPassStart : public GamePopupBase {
 public:
  void fnInit() override { fnCreateCurtain(kCurtainFrame, true); }
};

class GamePopupFirebaseConfigGift : public GamePopupBase {
 public:
  void fnInit() override { fnCreateCurtain(kCurtainFrame, true); }
  using GamePopupBase::setVisible;
  virtual void setVisible(bool show, int version, int, int, int, int, int, int) {
    version_ = version;
    setVisible(show);
  }
  int version() const { return version_; }

 private:
  int version_ = 0;
};

// Closing the update prompt goes on with the start-up.
class GamePopupAppUpdate : public GamePopupBase {
 public:
  void fnInit() override { fnCreateCurtain(kCurtainFrame, true); }
  void setVisible(bool show) override;
};

class GamePopupNotic : public GamePopupBase {
 public:
  void fnInit() override { fnCreateCurtain(kCurtainFrame, true); }
  using GamePopupBase::setVisible;
  void setVisible(bool show, int viewType) {
    viewType_ = viewType;
    setVisible(show);
  }
  // The back key closes the notice.
  void fnBackKeyPress() { setVisible(false, viewType_); }
  int viewType() const { return viewType_; }

 private:
  int viewType_ = 0;
};

}  // namespace dorvy
