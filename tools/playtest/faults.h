// Fault runs: the game started on a broken device. Each case breaks one thing (a stored value out of range or of
// the wrong type, one package file missing, one package file garbled) and runs in a process of its own; then the
// calm player must still reach the lobby and start a stage, no stock may be negative and the save must survive.
// A broken package file may instead stop the game, as long as a message names the file. A crash, a hang, a dead
// screen without such a message or a lost save fails the case.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace playtest {

struct FaultOptions {
  std::filesystem::path package;
  bool values = true;  // stored values
  bool files = true;   // package files, missing and garbled
  int every = 1;       // only every n-th case of each kind, for a quick run that still reaches every kind
  int jobs = 1;
  std::string only;      // when set: only the cases whose description holds it
  bool verbose = false;  // every case's log after its result
};

// Runs the cases and writes a line per failed case and a summary; returns the number of failed cases.
int runFaults(const FaultOptions& options, std::ostream& out);

}  // namespace playtest
