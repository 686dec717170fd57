// GameTexts: the text table of the player's language, the stage summary, the language code and its fonts.
#include <cmath>

#include "app/game_texts.h"

#include <memory>
#include <optional>
#include "app/language.h"
#include "core/csv_reader.h"
#include "engine/files.h"
#include "engine/log.h"

namespace dorvy {
namespace {

// Parses a package table; null when the file is missing or empty.
std::unique_ptr<CCSVReader> readTable(const std::string& fileName) {
  engine::Files& files = engine::Files::get();
  if (files.fullPath(fileName).empty()) return nullptr;  // reported as missing by name
  std::optional<std::string> text = files.readText(fileName);
  auto table = std::make_unique<CCSVReader>(",");
  if (!text || text->empty() || !table->CSVRead(*text)) {
    engine::log("the table {} cannot be read; its texts and numbers are left out", fileName);
    return nullptr;
  }
  return table;
}

}  // namespace

bool GameTexts::CSV_ReadScriptInfo(const std::string& fileName) {
  texts_.clear();
  std::unique_ptr<CCSVReader> table = readTable(fileName);
  if (!table) return false;
  // A missing column or a "-1" cell adds nothing, so every later text moves one index down.
  bool damaged = false;
  for (int row = 1; row < static_cast<int>(table->rowCount()); ++row) {
    if (const char* text = table->getDataChar(row, "Text")) texts_.emplace_back(text);
    // Each row carries its own number; a table where they stop matching was cut or overwritten.
    if (!damaged && static_cast<int>(table->getDataVal(row, "Index")) != row) {
      damaged = true;
      engine::log("the text table {} is damaged from row {} on; texts may be missing or wrong", fileName, row);
    }
  }
  return true;
}

void GameTexts::fillUntranslatedTexts() {
  if (LanguageCode == "en") return;
  std::unique_ptr<CCSVReader> english = readTable("Language_en.csv");
  if (!english) return;
  std::vector<std::string> all;
  for (int row = 1; row < static_cast<int>(english->rowCount()); ++row) {
    if (const char* text = english->getDataChar(row, "Text")) all.emplace_back(text);
  }
  for (std::size_t n = texts_.size(); n < all.size(); ++n) texts_.push_back(std::move(all[n]));
}

bool GameTexts::CSV_ReadScriptInfo_Map(const std::string& fileName) {
  mapClearIndex_.clear();
  mapHard_.clear();
  std::unique_ptr<CCSVReader> table = readTable(fileName);
  if (!table) return false;
  for (int row = 1; row < static_cast<int>(table->rowCount()); ++row) {
    mapClearIndex_.push_back(static_cast<int>(std::trunc(table->getDataVal(row, "ClearIndex"))));
    mapHard_.push_back(table->getDataVal(row, "IsHard") != 0);
  }
  return true;
}

std::string GameTexts::getText_at_Index(int n) const {
  if (n < 1 || n > static_cast<int>(texts_.size())) {
    if (!texts_.empty()) engine::reportMissing("text", std::to_string(n));
    return {};
  }
  return texts_[static_cast<std::size_t>(n - 1)];
}

int GameTexts::getMapClear_Index(int stage) const {
  if (stage < 1 || stage > static_cast<int>(mapClearIndex_.size())) return 0;
  return mapClearIndex_[static_cast<std::size_t>(stage - 1)];
}

bool GameTexts::getMapIndex_Hard(int stage) const {
  if (stage < 1 || stage > static_cast<int>(mapHard_.size())) return false;
  return mapHard_[static_cast<std::size_t>(stage - 1)];
}

std::string GameTexts::getBold_Font() const { return gameFontFor(LanguageCode); }

std::string GameTexts::getMid_Font() const { return gameFontFor(LanguageCode); }

bool GameTexts::IsSystemFont() const { return usesSystemFont(LanguageCode); }

void GameTexts::fnCurrentCountry(std::string_view language, std::string_view country) {
  LanguageCode = languageFromLocale(language, country);
}

}  // namespace dorvy
