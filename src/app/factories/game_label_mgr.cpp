/*
 * Creates labels, choosing font and renderer from the player's language, and adjusts existing
 * labels and button titles. Two language sources are in play: fnLabelCreate and the fallback font
 * ask GameManager, while fnFontName asks this object's own current language, set through
 * fnSetCurrentLanguage. Changing one here does not change the other. The adjusting methods ignore
 * a null label or button.
 */
#include "app/factories/game_label_mgr.h"

#include <algorithm>

#include "app/game_manager.h"
#include "app/language.h"

namespace dorvy {
namespace {

constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Held in a unique_ptr so that resetForTests can drop the object along with its language; the next
// getShareGameLabelMgr makes a fresh one. Pointers fetched before a reset are dangling after it.
std::unique_ptr<GameLabelMgr>& instance() {
  static std::unique_ptr<GameLabelMgr> mgr;
  return mgr;
}

// Without a GameManager the code is empty, which matches the empty code boldFont passes to
// gameFontFor in the same case.
std::string languageCode() {
  GameManager* manager = GameManager::_sm_SharedGameManager;
  return manager ? manager->getLanguageCode() : std::string();
}

std::string boldFont() {
  GameManager* manager = GameManager::_sm_SharedGameManager;
  return manager ? manager->getBold_Font() : gameFontFor("");
}

}  // namespace

GameLabelMgr* GameLabelMgr::getShareGameLabelMgr() {
  if (!instance()) instance() = std::make_unique<GameLabelMgr>();
  return instance().get();
}

void GameLabelMgr::resetForTests() { instance().reset(); }

std::unique_ptr<engine::Label> GameLabelMgr::fnLabelCreate(const std::string& text, const std::string&, float size,
                                                           engine::Size dimensions, engine::TextHAlign hAlign,
                                                           engine::TextVAlign vAlign, bool plain) const {
  // Tested before the language, so a plain label takes this path for every language.
  if (plain) {
    auto label = engine::Label::createWithSystemFont(text, "", size, dimensions, hAlign, vAlign);
    if (label) label->setTextColor(kWhite);
    return label;
  }
  // The same font name goes to either renderer; the language only decides which of them receives
  // it. The text colour is not set on these two paths.
  if (usesSystemFont(languageCode())) {
    return engine::Label::createWithSystemFont(text, boldFont(), size, dimensions, hAlign, vAlign);
  }
  return engine::Label::createWithTTF(text, boldFont(), size, dimensions, hAlign, vAlign);
}

// Does not ask usesSystemFont, so the label is created as TTF whatever the language.
std::unique_ptr<engine::Label> GameLabelMgr::fnLabelCreateTTF(const std::string& text, const std::string& fontFile,
                                                              float size, engine::Size dimensions,
                                                              engine::TextHAlign hAlign,
                                                              engine::TextVAlign vAlign) const {
  auto label =
      engine::Label::createWithTTF(text, fontFile.empty() ? boldFont() : fontFile, size, dimensions, hAlign, vAlign);
  if (label) label->setTextColor(kWhite);
  return label;
}

void GameLabelMgr::fnCreateOutLine(engine::Label* label, engine::Color4B color, int width) const {
  if (label) label->enableOutline(color, width);
}

void GameLabelMgr::fnCreateShadow(engine::Label* label, engine::Color4B color, engine::Size offset) const {
  if (label) label->enableShadow(color, {offset.width, offset.height}, 0);
}

std::string GameLabelMgr::fnAddComma(int value) {
  const std::string digits = std::to_string(value);
  const std::size_t n = digits.size();
  std::string out;
  for (std::size_t j = 0; j < n; ++j) {
    // A comma goes in wherever the count of digits left is a multiple of three. For 1234567, n is
    // 7 and n % 3 is 1, so commas fall before j = 1 and j = 4. The j > 0 test stops 123456, where
    // n % 3 is 0, from starting with a comma.
    if (j > 0 && j % 3 == n % 3) out += ',';
    out += digits[j];
  }
  return out;
}

void GameLabelMgr::fnLabelRangeScale(engine::Label* label, float width) const {
  if (!label) return;
  const float content = label->contentSize().width;
  // A label 200 wide with a limit of 150 gets scale 0.75; one 100 wide stays at 1. An empty label
  // has width 0 and takes scale 1 instead of dividing by zero.
  label->setScale(content > 0 ? std::min(width / content, 1.0f) : 1.0f);
}

void GameLabelMgr::fnSetCurrentLanguage(const std::string& code) { setCurrentLanguage(code.empty() ? "en" : code); }

void GameLabelMgr::fnFontName(engine::ui::Button* button, const std::string& title, int size,
                              engine::Color3B color) const {
  if (!button) return;
  // Any other language, including the empty one held before fnSetCurrentLanguage is called, leaves
  // the button's title font as it is.
  if (getCurrentLanguage() == "en") button->setTitleFontName("fonts/PoetsenOne-Regular.ttf");
  button->setTitleFontSize(static_cast<float>(size));
  button->setTitleText(title);
  button->setTitleColor(color);
  engine::Label* renderer = button->titleRenderer();
  if (!renderer) return;
  const engine::Size box = button->contentSize();
  const float rendererWidth = renderer->contentSize().width;
  // The title may fill at most 80 percent of the button's width: on a button 200 wide, a title 320
  // wide gets 160 / 320 = 0.5. Size and text must be set before this, because the measured width
  // depends on them.
  renderer->setScale(rendererWidth > 0 ? std::min(0.8f * box.width / rendererWidth, 1.0f) : 1.0f);
  renderer->setPosition(box.width * 0.5f, box.height * 0.5f + 3);
}

std::unique_ptr<engine::Label> GameLabelMgr::fnBMFontLabelCreate(const std::string& text, const std::string& fntFile,
                                                                 engine::TextHAlign hAlign, int maxLineWidth,
                                                                 engine::Vec2) const {
  // The engine takes the font file before the text, the reverse of this method's order. The image
  // offset is ignored.
  return engine::Label::createWithBMFont(fntFile, text, hAlign, static_cast<float>(maxLineWidth));
}

void GameLabelMgr::fnLabelPosition(engine::Label* label, engine::Vec2 position, engine::Vec2 offset) const {
  if (!label) return;
  // For position (10, 20) and offset (0, 3) a TrueType label lands at (10, 23).
  label->setPosition(label->kind() == engine::Label::Kind::TrueType ? position + offset : position);
}

}  // namespace dorvy
