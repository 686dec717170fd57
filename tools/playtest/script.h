// The script runner: one command a line, `#` starts a comment, double quotes group words. Each command is an
// entry of the command table (commands.cpp); the first failure stops the run and is reported with its line and
// the seed, as is any asset the game asked for and did not find.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "playtest/session.h"

namespace playtest {

// The words of one script line.
class Args {
 public:
  explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}
  std::size_t size() const { return words_.size(); }
  const std::string& text(std::size_t i) const { return words_.at(i); }
  int integer(std::size_t i) const;
  std::uint32_t natural(std::size_t i) const;
  double number(std::size_t i) const;
  engine::Vec2 point(std::size_t i) const { return {static_cast<float>(number(i)), static_cast<float>(number(i + 1))}; }
  // The words from i on, joined by spaces.
  std::string rest(std::size_t i) const;

 private:
  std::vector<std::string> words_;
};

struct Command {
  std::string_view name;   // one word, or two for families such as "print screen"
  std::string_view usage;  // the arguments, for messages
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number
  std::function<void(Session&, const Args&, std::ostream& out)> run;
};

// Every command a script may use.
const std::vector<Command>& commands();

// Splits a line into words: spaces separate, double quotes group (with \" and \\ inside), # ends the line.
// False (with `error`) on an unclosed quote.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// Runs a script; `name` labels messages. Output of print commands goes to `out`, failures to `err`.
// Returns the process status: 0 when every command passed.
int runScript(std::istream& in, const std::string& name, Session& session, std::ostream& out, std::ostream& err);

}  // namespace playtest
