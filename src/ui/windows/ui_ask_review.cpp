/*
 * Runs a window of three pages on one set of widgets. The first show builds them, and setting_Page
 * then swaps the texts and the picture. The action button leads from the first page to the second;
 * on the other pages it calls the host and closes the window only if that succeeds. The close
 * button works on every page, and touches are ignored while the panel slides in.
 */
#include "ui/windows/ui_ask_review.h"

#include "app/bridge/host_bridge.h"
#include "app/game_calls.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr engine::Size kPanel{580, 720};
constexpr float kSlideTime = 0.5f;
constexpr engine::Color4B kTitleColour{255, 255, 50, 255};
// Per page: title, action caption, close caption, message (0 none).
struct Page {
  int title, action, close, message;
};
// Page 0 has no message text; its entry of 0 makes setting_Page blank the label.
constexpr Page kPages[3] = {{92, 95, 96, 0}, {97, 98, 99, 100}, {101, 98, 99, 102}};

void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
}  // namespace

void UIAskReview::initUI() {
  built_ = true;
  if (auto dim = kit::dim(200, 13)) dim_ = addChild(std::move(dim));
  auto panel = kit::frame("review_panel.png");
  if (!panel) panel = engine::Sprite::create();
  // The size is forced whatever the art measures, because every position below is worked out from
  // kPanel.
  panel->setContentSize(kPanel);
  panel->setPosition(look::visibleCentre());
  panel->setScale(look::fitScale(50, 100));
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const float w = kPanel.width, h = kPanel.height;
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  auto button = [&](float y, const char* frame, engine::Handle<engine::ui::Button>& slot,
                    engine::Handle<engine::Label>& caption) {
    auto b = look::button(frame, listener);
    b->setPosition(w / 2, y);
    b->setGlobalZOrder(200);
    slot = p->addChild(std::move(b), 2);
    if (auto l = look::label("", 36, {380, 80})) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      l->setGlobalZOrder(200);
      l->setPosition(w / 2, y);
      caption = p->addChild(std::move(l), 3);
    }
  };
  // Captions start empty, as do the title and message; setting_Page fills them before the window
  // is shown.
  button(90, "review_bt_02.png", closeButton_, closeCaption_);
  button(220, "review_bt.png", actionButton_, actionCaption_);
  if (auto t = look::label("", 46, {480, 110})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor(kTitleColour);
    t->enableOutline({150, 70, 20, 255}, 3);
    t->setPosition(w / 2, h - 80);
    title_ = p->addChild(std::move(t), 2);
  }
  auto picture = [&](const char* frame, float y) {
    auto s = kit::frame(frame);
    // A missing picture gives an empty handle, which setShown() skips later, so the page works
    // without it.
    if (!s) return engine::Handle<engine::Sprite>();
    s->setPosition(w / 2, y);
    return engine::Handle<engine::Sprite>(p->addChild(std::move(s), 1));
  };
  // The pictures overlap in the same area; setting_Page leaves just one of them visible.
  logo_ = picture("review_logo.png", h / 2 + 100);
  stars_ = picture("review_star.png", h / 2 + 130);
  if (auto mail = engine::Sprite::create("ui/popup_review_img_mail.png")) {
    mail->setPosition(w / 2, h / 2 + 140);
    mail_ = p->addChild(std::move(mail), 1);
  }
  if (auto m = look::label("", 28, {450, 150})) {
    m->setOverflow(engine::LabelOverflow::Shrink);
    m->setTextColor({110, 70, 35, 255});
    m->setPosition(w / 2, h / 2 - 20);
    message_ = p->addChild(std::move(m), 2);
  }
}

void UIAskReview::setting_Page(int page) {
  page_ = page;
  // Out-of-range pages fall to the nearest end: -3 uses the texts of page 0, and 7 those of page
  // 2. page_ keeps the raw number, which is harmless because the picture choice and touchEvent
  // split the range the same way.
  const Page& texts = kPages[page <= 0 ? 0 : page == 1 ? 1 : 2];
  auto set = [](engine::Label* l, int text) {
    // The empty string also wipes the message left by a page shown earlier.
    if (l) l->setString(text ? look::text(text) : std::string());
  };
  set(title_.get(), texts.title);
  set(actionCaption_.get(), texts.action);
  set(closeCaption_.get(), texts.close);
  set(message_.get(), texts.message);
  setShown(logo_.get(), page <= 0);
  setShown(stars_.get(), page == 1);
  setShown(mail_.get(), page >= 2);
}

// Also used to change page while the window is open: the panel takes the new texts and slides in
// again. Hiding leaves page_ alone, so setShow(true) reopens the last page.
void UIAskReview::setShow_AskReviewUI(bool show, int page) {
  if (!built_) initUI();
  if (show) {
    opening_ = true;
    setting_Page(page);
    kit::slideInFromLeft(panel_.get(), kSlideTime, [this] { opening_ = false; });
    // Without a panel no slide can end, so touches are enabled directly.
    if (!panel_) opening_ = false;
    setVisible(true);
    return;
  }
  opening_ = false;
  stopAllActions();
  // The window stays visible until the slide-out ends; the next line covers the case with no panel
  // to slide.
  kit::slideOutToLeft(panel_.get(), kSlideTime, [this] { setVisible(false); });
  if (!panel_) setVisible(false);
}

void UIAskReview::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  // Since a page change sets opening_ again, a quick second tap on the action button cannot also
  // trigger the next page's action.
  if (type != engine::ui::TouchEventType::Ended || opening_ || !sender) return;
  if (sender == closeButton_.get()) {
    kit::tapSound();
    setShow_AskReviewUI(false, page_);
    return;
  }
  if (sender != actionButton_.get()) return;
  kit::tapSound();
  if (page_ <= 0) {
    setShow_AskReviewUI(true, kRate);
  } else if (page_ == 1) {
    engine::log("menuCloseCallback_Rate Call");
    // Stored only once the store page was asked for; without the host the window stays.
    if (!HostBridge::get().GoReview()) return;
    engine::Settings::get().setBool("IsShowReview", true);
    // Flushed at once, so the flag is written out even if the app is closed while the player is
    // away in the store.
    engine::Settings::get().flush();
    if (GameCalls* gm = game()) gm->setIsNoShowAdResume(true);
    setShow_AskReviewUI(false, page_);
  } else {
    engine::log("menuCloseCallback_Email Call");
    if (!HostBridge::get().getAdId()) return;
    setShow_AskReviewUI(false, page_);
  }
}

}  // namespace dorvy
