// GameLabelMgr: makes labels in the font that suits the player's language, adds outlines and shadows, formats
// numbers with thousands separators and shrinks labels to a width.
#pragma once

#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/types.h"
#include "engine/ui/button.h"

namespace dorvy {

class GameLabelMgr {
 public:
  static GameLabelMgr* getShareGameLabelMgr();
  static void resetForTests();
  virtual ~GameLabelMgr() = default;

  virtual std::string getCurrentLanguage() const { return currentLanguage_; }
  virtual void setCurrentLanguage(std::string code) { currentLanguage_ = std::move(code); }

  // A label: with `plain` a white label in the platform's default font; otherwise the game font of the player's
  // language (the system font for languages the game fonts do not cover). The font argument is not used.
  std::unique_ptr<engine::Label> fnLabelCreate(const std::string& text, const std::string& font, float size,
                                               engine::Size dimensions = {},
                                               engine::TextHAlign hAlign = engine::TextHAlign::Center,
                                               engine::TextVAlign vAlign = engine::TextVAlign::Center,
                                               bool plain = false) const;
  // A white label in the font file, or in the game font when the name is empty.
  std::unique_ptr<engine::Label> fnLabelCreateTTF(const std::string& text, const std::string& fontFile, float size,
                                                  engine::Size dimensions = {},
                                                  engine::TextHAlign hAlign = engine::TextHAlign::Center,
                                                  engine::TextVAlign vAlign = engine::TextVAlign::Center) const;
  void fnCreateOutLine(engine::Label* label, engine::Color4B color, int width) const;
  void fnCreateShadow(engine::Label* label, engine::Color4B color, engine::Size offset) const;
  // 1234567 as "1,234,567".
  static std::string fnAddComma(int value);
  // Shrinks the label to the width, never grows it.
  void fnLabelRangeScale(engine::Label* label, float width) const;
  void fnSetCurrentLanguage(const std::string& code);
  void fnFontName(engine::ui::Button* button, const std::string& title, int size, engine::Color3B color) const;
  std::unique_ptr<engine::Label> fnBMFontLabelCreate(const std::string& text, const std::string& fntFile,
                                                     engine::TextHAlign hAlign, int maxLineWidth,
                                                     engine::Vec2 imageOffset) const;
  // A TrueType label at position + offset, any other at the position.
  void fnLabelPosition(engine::Label* label, engine::Vec2 position, engine::Vec2 offset) const;

 private:
  std::string currentLanguage_;
};

}  // namespace dorvy
