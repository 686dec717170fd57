/*
 * Reads a script line by line and drives a Session with it. splitWords cuts the line into words,
 * findCommand looks up the table entry, and runLine checks the argument count and hands the
 * remaining words to the command as Args. Bad input and failed commands travel up as exceptions,
 * which runScript turns into one message and status 1. Only the Session carries state from one
 * line to the next.
 */
#include "playtest/script.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "engine/log.h"

namespace playtest {

int Args::integer(std::size_t i) const {
  const std::string& w = text(i);
  int v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars stops at the first character that does not fit, so "12x" converts to 12 and only
  // the end check refuses it. A value too large for int is refused through ec.
  if (ec != std::errc() || end != w.data() + w.size()) throw CommandError("not a whole number: " + w);
  return v;
}

std::uint32_t Args::natural(std::size_t i) const {
  // An unsigned from_chars takes no minus sign, so "-1" is refused instead of wrapping to a huge
  // value.
  const std::string& w = text(i);
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) throw CommandError("not a whole number from 0: " + w);
  return v;
}

double Args::number(std::size_t i) const {
  const std::string& w = text(i);
  try {
    std::size_t used = 0;
    double v = std::stod(w, &used);
    // For "1.5s" stod uses 3 of 4 characters, so control falls to the throw below, as it does when
    // stod itself throws.
    if (used == w.size()) return v;
  } catch (const std::exception&) {
  }
  throw CommandError("not a number: " + w);
}

std::string Args::rest(std::size_t i) const {
  std::string out;
  for (std::size_t k = i; k < words_.size(); ++k) out += (k > i ? " " : "") + words_[k];
  return out;
}

bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Any other backslash inside quotes stays in the word as it is.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      // The quote itself starts a word, so "" gives an empty argument, and ab"c d" gives the
      // single word abc d.
      quoted = inWord = true;
    } else if (c == '#') {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it must be cleared before the next word.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    error = "unclosed quote";
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

namespace {

// The command whose name is the first two words, or the first; sets how many words the name took.
const Command* findCommand(const std::vector<std::string>& words, std::size_t& nameWords) {
  // Two-word names are tried over the whole table first, so that a one-word command with the same
  // first word cannot hide them.
  for (const Command& c : commands()) {
    if (words.size() >= 2 && c.name == words[0] + " " + words[1]) {
      nameWords = 2;
      return &c;
    }
  }
  for (const Command& c : commands()) {
    if (c.name == words[0]) {
      nameWords = 1;
      return &c;
    }
  }
  return nullptr;
}

void runLine(Session& session, const std::vector<std::string>& words, std::ostream& out) {
  std::size_t nameWords = 0;
  const Command* command = findCommand(words, nameWords);
  if (!command) throw CommandError("unknown command");
  const int n = static_cast<int>(words.size() - nameWords);
  if (n < command->minArgs || (command->maxArgs >= 0 && n > command->maxArgs)) {
    throw CommandError("usage: " + std::string(command->name) + " " + std::string(command->usage));
  }
  auto first = words.begin() + static_cast<std::ptrdiff_t>(nameWords);
  command->run(session, Args(std::vector<std::string>(first, words.end())), out);
}

}  // namespace

int runScript(std::istream& in, const std::string& name, Session& session, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    std::string error;
    auto fail = [&](const std::string& why) {
      err << "playtest: " << name << ":" << number << ": " << line << ": " << why << " (seed " << session.device.seed
          << ")\n";
      return 1;
    };
    if (!splitWords(line, words, error)) return fail(error);
    // findCommand reads words[0], so blank and comment lines must stop here.
    if (words.empty()) continue;
    try {
      runLine(session, words, out);
    } catch (const CommandError& e) {
      return fail(e.what());
    } catch (const std::exception& e) {
      return fail(std::string("the game threw: ") + e.what());
    }
    out.flush();
    // A missing asset fails the line even though its command passed.
    if (!engine::missingAssets().empty()) return fail("missing " + engine::missingAssets().front());
  }
  return 0;
}

}  // namespace playtest
