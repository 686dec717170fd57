// The block tutorial's demonstrations on a real demonstration board. The window is shown as a tool shows it, and
// each topic's script loops on the board the window owns: every loop is watched for what it moved, removed and
// hit, for what the window's own effect layer started and what the board drew and flew, for the effect that
// teaches the topic, and for coming back to a freshly built board in time. Nothing a demonstration
// does may reach the stage being played, its result or continue window, the player's stock or progress.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "playtest/session.h"

namespace playtest {

struct DemoOptions {
  std::filesystem::path package;
  std::string topic;  // one topic by its script's name; empty for all
  int loops = 1;
  std::filesystem::path shots;      // when set, frames of each topic's first loop go here
  double shotEvery = 0;             // seconds between those frames; 0 takes four at fixed moments
  std::filesystem::path sheet;      // when set, a contact sheet of one frame of each topic's panel
  std::filesystem::path animation;  // when set, an animated PNG of the first loop of the `animate` topics
  std::vector<std::string> animate{"Rocket", "Bomb", "Missile"};
};

struct DemoRun {
  std::string topic;
  int level = 0;
  int loops = 0;    // loops that came back to a built board
  int moves = 0;    // moves the board counted, over all loops
  int removed = 0;  // blocks that left the board
  int hits = 0;     // hits obstacles and objects took
  int effects = 0;  // effects the window's own effect layer started, in the loop that started fewest
  bool shown = false;
  int stuck = 0;
  std::string why;  // what went wrong, empty when nothing did
  bool ok() const { return why.empty() && shown && stuck == 0; }
};

// The topics' demonstrations in one game; results in the window's order.
std::vector<DemoRun> runDemos(const DemoOptions& options);
// CSV: topic,level,loops,moves,removed,hits,effects,shown,stuck.
void writeDemosCsv(const std::vector<DemoRun>& runs, std::ostream& out);

// Shows the block tutorial window with its own board playing the topic (its script's name) in a running game.
// Throws a CommandError for an unknown topic or a level that cannot be read.
void showDemo(Session& session, const std::string& topic);

}  // namespace playtest
