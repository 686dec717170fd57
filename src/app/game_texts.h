// GameTexts: the text table of the player's language, the stage summary (clear index and hard flag of each stage),
// the language code and its fonts. Owned by GameManager; windows, popups and effects reach it through GameCalls.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvy {

class GameTexts {
 public:
  bool CSV_ReadScriptInfo(const std::string& fileName);
  bool CSV_ReadScriptInfo_Map(const std::string& fileName);
  // Rows past the end of the player's table (added in English and not yet translated) read from the English table.
  void fillUntranslatedTexts();
  // Replaces the language table with texts made elsewhere (a table built in code).
  void setTexts(std::vector<std::string> texts) { texts_ = std::move(texts); }
  // Text n of the language table, from 1; empty when out of range.
  std::string getText_at_Index(int n) const;
  // Whether n is a row of the language table, for indexes that come from outside.
  bool hasText_at_Index(int n) const { return n >= 1 && n <= static_cast<int>(texts_.size()); }
  int getMapClear_Index(int stage) const;
  bool getMapIndex_Hard(int stage) const;
  std::string getBold_Font() const;
  std::string getMid_Font() const;
  bool IsSystemFont() const;
  const std::string& getLanguageCode() const { return LanguageCode; }
  void setLanguageCode(std::string code) { LanguageCode = std::move(code); }
  // The host's locale answer: language and country to a language code (before normalisation).
  void fnCurrentCountry(std::string_view language, std::string_view country);

 private:
  std::vector<std::string> texts_;
  std::vector<int> mapClearIndex_;
  std::vector<bool> mapHard_;
  std::string LanguageCode;
};

}  // namespace dorvy
