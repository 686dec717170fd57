/*
 * Fetches a stage's three files by name and hands each text to the parser for its part, all
 * filling one LevelSet. A missing file ends the read, while one that is found but unreadable
 * counts as an empty text and the read goes on.
 */
#include "level/level_files.h"

#include <cstring>

#include "core/level_cipher.h"
#include "engine/files.h"
#include "engine/log.h"

namespace dorvy {

std::optional<std::string> readLevelFileText(std::string_view name, bool encrypted, bool required) {
  engine::Files& files = engine::Files::get();
  const std::string path = required ? files.fullPath(name) : files.findPath(name);
  if (path.empty()) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = files.readBytes(name);
  if (!bytes) {
    engine::log("level file {} could not be read", name);
    return std::string();
  }
  if (encrypted) return QZWXMLEncryptHelper::_instance.decodeText(*bytes);
  const auto* text = reinterpret_cast<const char*>(bytes->data());
  // The bytes need not end in a zero, so the search is bounded by their size: "ab", a zero, "cd"
  // gives "ab".
  return std::string(text, ::strnlen(text, bytes->size()));
}

bool readLevelFiles(LevelSet& set, const LevelFileRead& read) {
  for (int part = 0; part < 3; ++part) {
    const std::string& name = read.names[part];
    engine::log("dorvyGame name = {}", name);
    // Optional changes only how the lookup is made: a missing mid file still stops the read, and
    // parts already read stay in the set.
    const bool required = !(part == 0 && read.midOptional);
    const std::optional<std::string> text = readLevelFileText(name, read.encrypted, required);
    if (!text) {
      if (read.missing) read.missing(static_cast<LevelPart>(part));
      return false;
    }
    switch (static_cast<LevelPart>(part)) {
      case LevelPart::Mid:
        readMidText(*text, set);
        break;
      case LevelPart::Top:
        readTopText(*text, set, read.rules);
        break;
      case LevelPart::Bot:
        readBotText(*text, set, read.rules);
        break;
    }
  }
  return true;
}

}  // namespace dorvy
