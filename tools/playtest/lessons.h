// Every stage lesson played as a player meets it. For each stage that has one (a focus lesson of the first stages or
// a guide of a stage that brings something new), in a fresh save with the stages before it won: the lobby's Play,
// the lesson on the stage it belongs to, its targets on the board and its balloon on the screen, the lesson played
// by touch, a move on the board, the stage won, and the stage played again without its lesson. A second game
// presses the back key in the middle of the lesson: a guide closes and hands the board over, a focus lesson goes on
// and still plays through. More tries (a hundred by default where the lesson acts on the board, a quarter of that
// where it only points) play the lesson and then the stage out with the bot: the lesson's own action (the item its
// guide uses, the gun's gauge it fills, the swaps it scripts) never meets every mission, and the median win asks for
// three moves of the player's or more.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace playtest {

struct LessonOptions {
  std::filesystem::path package;
  int from = 1;
  int to = 2300;
  int jobs = 1;
  std::filesystem::path shots;  // when set, a picture of each lesson's first step goes here
  int ownTries = 100;           // seeds a lesson that acts on the board is played out on; a quarter for the others
};

struct LessonRun {
  int stage = 0;
  std::string kind;  // "focus" or "guide"
  int steps = 0;
  std::string touch;  // "ok", or what went wrong when the lesson was played by touch
  std::string back;   // "ok", or what went wrong with the back key
  std::string own;    // "ok", or what the lesson's own action left the player too little of
  std::string moves;  // the median of the player's moves in the wins after the lesson, empty with none won
  bool ok() const { return touch == "ok" && back == "ok" && own == "ok"; }
};

// The stages of the range that have a lesson, each tried in a process of its own; results in stage order.
std::vector<LessonRun> runLessons(const LessonOptions& options);
// CSV: stage,lesson,steps,touch,back,own,moves.
void writeLessonsCsv(const std::vector<LessonRun>& runs, std::ostream& out);

}  // namespace playtest
