// Running the external sound programs (abc2midi, fluidsynth, sox, oggenc) for the sound stage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack::audio {

struct RunResult {
  int status = -1;  // exit code; -1 when the program could not start or died on a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program (looked up on PATH) with the given arguments, no shell involved, and collects its
// output. The scratch folder holds the captured streams.
RunResult run(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

// Runs and turns a failure into "<what>: <program>: <last lines of its messages>". A run in which
// sox reports clipped samples fails too.
bool runChecked(const std::vector<std::string>& argv, const std::filesystem::path& scratch, const std::string& what,
                std::string& error);

// A private folder for one source's intermediate files, removed when this goes away.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// A number formatted for a command line, with enough digits for sample accuracy.
std::string num(double value);

// The two kinds of source; each writes a finished 16-bit WAV that only needs encoding.
bool renderRecipe(const std::filesystem::path& source, const ScratchDir& scratch, const std::filesystem::path& wav,
                  std::string& error);
// `looped` tells whether the score was a music loop.
bool renderScore(const std::filesystem::path& source, const ScratchDir& scratch, const std::filesystem::path& wav,
                 bool& looped, std::string& error);

// The gain in dB that brings a sound to a target RMS without pushing its peak past a cap.
double musicGain(double rmsDb, double peakDb);

}  // namespace pack::audio
