/*
 * Tests the options window in its two forms, the lobby fan from the top corner and the in-game fan
 * from the bottom one, and the service panel opened from the lobby fan. Presses go straight to
 * touchEvent, and seconds() carries the springing and folding along. While a fan opens, presses
 * are dropped, so the tests wait 0.8 s before they tap. Switches and sign-in are checked in
 * engine::Settings, the layout by positions and visibility.
 */
#include "ui/windows/ui_options.h"

#include "core/user_save_data.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "ui/window_fixture.h"

namespace dorvy {
namespace {

using Btn = UIOptions::Btn;
using engine::ui::TouchEventType;

class OptionsTest : public WindowTest {
 protected:
  // Builds the window at the first call and hands out the same one afterwards; setting w_ to null
  // makes the next call build another. It is added hidden, so that the show calls under test are
  // what open it.
  UIOptions* window() {
    if (!w_) {
      for (const char* f : {"back_white.png", "bt_yellow.png", "icon_17.png"}) cacheFrame(f, 120, 120);
      for (const char* f : {"icon_05.png", "icon_06.png", "icon_07.png", "icon_08.png", "icon_09.png", "icon_10.png",
                            "icon_15.png", "icon_16.png"}) {
        cacheFrame(f, 60, 60);
      }
      auto w = engine::make<UIOptions>();
      w->setVisible(false);
      w_ = add(std::move(w));
    }
    return w_;
  }
  void tap(Btn b) { w_->touchEvent(w_->button(b), TouchEventType::Ended); }
  // A button that does not exist counts as not shown.
  bool shown(Btn b) const { return w_->button(b) && w_->button(b)->isVisible(); }
  UIOptions* w_ = nullptr;
};

TEST_F(OptionsTest, LobbyFanSpringsFromTheTopCornerAndFoldsBackOnTheBackdrop) {
  UIOptions* w = window();
  w->setShow_StageOptionUI(true);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isBusy());
  for (Btn b : {Btn::MusicA, Btn::EffectsA, Btn::Service, Btn::Mail, Btn::Shop}) EXPECT_TRUE(shown(b));
  // The lobby fan uses the A switches and the in-game fan the B ones, so the other pair must stay
  // hidden.
  for (Btn b : {Btn::MusicB, Btn::EffectsB, Btn::Quit, Btn::SignIn, Btn::SignOut, Btn::Achievements}) {
    EXPECT_FALSE(shown(b));
  }
  // Busy presses are ignored.
  tap(Btn::Backdrop);
  seconds(0.8f);
  EXPECT_FALSE(w->isBusy());
  EXPECT_TRUE(w->isVisible());
  const engine::Vec2 t = UIOptions::topAnchor();
  EXPECT_NEAR(w->button(Btn::Service)->position().x, t.x - 250, 0.01);
  EXPECT_NEAR(w->button(Btn::Shop)->position().y, t.y - 249.85f, 0.01);
  // The shop cannot be seen but is there.
  EXPECT_EQ(w->button(Btn::Shop)->opacity(), 0);

  tap(Btn::Backdrop);
  // The lobby mode ends as soon as the fold starts, while the window is still visible.
  EXPECT_FALSE(w->isLobbyMode());
  // A press during the lobby fold is accepted: the music switches.
  tap(Btn::MusicA);
  EXPECT_TRUE(engine::Settings::get().getBool("IsSoundOff"));
  seconds(0.5f);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(OptionsTest, SwitchesStoreAtOnceAndFlipTheirIcons) {
  UIOptions* w = window();
  w->setShow_InGameOptionUI(true);
  seconds(0.8f);
  EXPECT_TRUE(w->onIcon(Btn::MusicB)->isVisible());
  tap(Btn::MusicB);
  EXPECT_TRUE(engine::Settings::get().getBool("IsSoundOff"));
  EXPECT_TRUE(UserSaveData::getInstance()->getIsSoundOff());
  EXPECT_FALSE(w->onIcon(Btn::MusicB)->isVisible());
  // Both fans show one setting: a press on MusicB also turns the icon of MusicA.
  EXPECT_TRUE(w->offIcon(Btn::MusicA)->isVisible());
  tap(Btn::EffectsB);
  // The effects switch is stored under IsNotiOff, where true means off.
  EXPECT_TRUE(engine::Settings::get().getBool("IsNotiOff"));
  EXPECT_TRUE(w->offIcon(Btn::EffectsB)->isVisible());
  tap(Btn::EffectsB);
  EXPECT_FALSE(engine::Settings::get().getBool("IsNotiOff"));
  tap(Btn::MusicB);
  EXPECT_FALSE(engine::Settings::get().getBool("IsSoundOff"));
}

TEST_F(OptionsTest, InGameFoldRefusesPressesUntilHidden) {
  UIOptions* w = window();
  w->setShow_InGameOptionUI(true);
  for (Btn b : {Btn::Quit, Btn::MusicB, Btn::EffectsB, Btn::Shop}) EXPECT_TRUE(shown(b));
  EXPECT_FALSE(shown(Btn::MusicA));
  seconds(0.8f);
  EXPECT_NEAR(w->button(Btn::Quit)->position().y, UIOptions::bottomAnchor().y + 200, 0.01);
  tap(Btn::Backdrop);
  // Unlike the lobby fold, the in-game fold takes no presses, so the music setting stays as it
  // was.
  tap(Btn::MusicB);
  EXPECT_FALSE(engine::Settings::get().getBool("IsSoundOff"));
  seconds(0.5f);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->isBusy());
}

TEST_F(OptionsTest, ServicePanelFollowsTheStoredSignIn) {
  UIOptions* w = window();
  w->setting_GoogleOption();  // before the build: nothing
  EXPECT_FALSE(w->isBuilt());
  w->setShow_StageOptionUI(true);
  seconds(0.8f);
  tap(Btn::Service);
  EXPECT_TRUE(shown(Btn::SignIn));
  EXPECT_FALSE(shown(Btn::SignOut));
  EXPECT_FALSE(shown(Btn::MusicA));
  // Signed out, the two buttons stay in the panel but are disabled and carry their off icons.
  EXPECT_FALSE(w->button(Btn::Achievements)->isEnabled());
  EXPECT_TRUE(w->offIcon(Btn::Leaderboard)->isVisible());
  EXPECT_FALSE(w->onIcon(Btn::Leaderboard)->isVisible());
  seconds(0.8f);
  tap(Btn::SignIn);
  EXPECT_TRUE(engine::Settings::get().getBool("IsGoogleLogin"));
  // The panel is refreshed by the next layout, as the host's connection answer does.
  EXPECT_TRUE(shown(Btn::SignIn));
  w->setting_GoogleOption();
  EXPECT_FALSE(shown(Btn::SignIn));
  EXPECT_TRUE(shown(Btn::SignOut));
  EXPECT_TRUE(w->button(Btn::Leaderboard)->isEnabled());
  EXPECT_TRUE(w->onIcon(Btn::Achievements)->isVisible());
  // The panel kept the lobby mode: the backdrop runs the lobby fold.
  EXPECT_TRUE(w->isLobbyMode());
}

// The lobby's Stage button stands at the bottom middle of the screen (340 x 118 around (width / 2, 110)): the panel
// that the lobby fan opens keeps off it, stays on screen, and folds back to the fan's corner.
TEST_F(OptionsTest, ServicePanelFromTheLobbyKeepsOffTheStageButton) {
  // Three screen shapes, because NoBorder fills the screen and cuts off what sticks out: 1080 x
  // 2400 loses width and 1536 x 2048 loses height against the 720 x 1280 design.
  for (const engine::Size screen : {engine::Size{720, 1280}, engine::Size{1080, 2400}, engine::Size{1536, 2048}}) {
    SCOPED_TRACE(screen.height);
    engine::Director::get().setFrameSize(screen);
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
    // The window of the round before was removed from its parent, so the pointer is dropped and a
    // new window is built for this screen size.
    w_ = nullptr;
    UIOptions* w = window();
    w->setShow_StageOptionUI(true);
    seconds(0.8f);
    tap(Btn::Service);
    seconds(0.8f);
    const engine::Director& d = engine::Director::get();
    const engine::Vec2 o = d.visibleOrigin();
    // The button's rectangle from its middle: half of 340 is 170 and half of 118 is 59. On the 720
    // x 1280 screen it spans x 190 to 530 and y 51 to 169.
    const engine::Rect stage{o.x + d.visibleSize().width / 2 - 170, o.y + 110 - 59, 340, 118};
    const engine::Rect screenRect{o, d.visibleSize()};
    for (Btn b : {Btn::SignIn, Btn::Achievements, Btn::Leaderboard}) {
      const engine::Rect r = w->button(b)->boundingBox();
      EXPECT_FALSE(r.intersects(stage)) << static_cast<int>(b);
      // With the lower left and upper right corners inside, the whole button is on screen.
      EXPECT_TRUE(screenRect.contains(r.origin) && screenRect.contains({r.maxX(), r.maxY()})) << static_cast<int>(b);
    }
    tap(Btn::Backdrop);
    seconds(0.6f);
    EXPECT_FALSE(w->isVisible());
    EXPECT_NEAR(w->button(Btn::SignIn)->position().y, UIOptions::topAnchor().y, 0.01);
    w->removeFromParent();
  }
}

TEST_F(OptionsTest, BackKeyHidesAtOnceAndAButlerStreakKeepsTheFanOpenOnQuit) {
  UIOptions* w = window();
  w->setShow_StageOptionUI(true);
  // Hides the window without a fold and, unlike the backdrop, leaves the lobby mode set.
  w->setShow_BackButtonClose();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->isLobbyMode());

  // With a butler step of 2, Quit leaves the fan open; at 0 the same press starts the fold.
  UserSaveData::getInstance()->setButlerStep(2);
  w->setShow_InGameOptionUI(true);
  seconds(0.8f);
  tap(Btn::Quit);
  seconds(0.6f);
  EXPECT_TRUE(w->isVisible());
  UserSaveData::getInstance()->setButlerStep(0);
  tap(Btn::Quit);
  EXPECT_TRUE(w->isBusy());
  seconds(0.6f);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(OptionsTest, PointAtAngleLiesOppositeTheAngle) {
  // The point is the target minus the distance along the angle, in degrees: for angle 0 and
  // distance 50, x is 100 - 50 = 50 and y stays 100. At 90 degrees the distance comes off y
  // instead.
  const engine::Vec2 p = UIOptions::getPosition_To_TargetPos_Angle({100, 100}, 0, 50);
  EXPECT_NEAR(p.x, 50, 1e-3);
  EXPECT_NEAR(p.y, 100, 1e-3);
  const engine::Vec2 q = UIOptions::getPosition_To_TargetPos_Angle({0, 0}, 90, 10);
  EXPECT_NEAR(q.y, -10, 1e-3);
}

}  // namespace
}  // namespace dorvy
