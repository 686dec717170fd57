/*
 * Runs external programs and gives callers their exit status and messages. run sends a program's
 * output to files in a scratch folder and reads them back once it has ended, so a talkative
 * program can't block on a full pipe. runChecked builds on it and boils a failure down to one
 * line. The static counters are atomic because sounds are rendered on several threads.
 */
#include "audio_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pack::audio {

namespace fs = std::filesystem;

// argv must hold at least the program name, which is looked up on PATH. No shell is involved, so a
// path such as "Bubble Tap.abc" needs no quoting.
RunResult run(const std::vector<std::string>& argv, const fs::path& scratch) {
  static std::atomic<int> counter{0};
  const int n = counter++;
  const fs::path outFile = scratch / ("run" + std::to_string(n) + ".out");
  const fs::path errFile = scratch / ("run" + std::to_string(n) + ".err");

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // These pointers borrow from argv, which outlives the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that tries to read input sees end of file instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  RunResult result;
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.err = "cannot start " + argv[0];
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so only other errors end it.
    if (errno != EINTR) break;
  }
  // Death by signal becomes -1, which callers see as a failure like any nonzero status.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readFile(outFile);
  result.err = readFile(errFile);
  std::error_code ec;
  fs::remove(outFile, ec);
  fs::remove(errFile, ec);
  return result;
}

namespace {

// The last few non-empty lines of a program's messages: enough to say what went wrong.
std::string lastLines(const std::string& text, int count) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  }
  std::string joined;
  // The size is compared first because the unsigned subtraction would wrap. Five lines with a
  // count of 3 start at index 2.
  for (size_t i = lines.size() > size_t(count) ? lines.size() - count : 0; i < lines.size(); ++i) {
    if (!joined.empty()) joined += " / ";
    joined += lines[i];
  }
  return joined;
}

}  // namespace

bool runChecked(const std::vector<std::string>& argv, const fs::path& scratch, const std::string& what,
                std::string& error) {
  const RunResult r = run(argv, scratch);
  // sox only warns when samples clip, but nothing the game plays may clip.
  if (r.status == 0 && r.err.find(" clipped ") != std::string::npos) {
    error = what + ": " + argv[0] + " clipped: " + lastLines(r.err, 1) + "; lower the level";
    return false;
  }
  if (r.status == 0) return true;
  // Standard error is preferred, then standard output, then the bare status, so the message always
  // has some detail.
  std::string detail = lastLines(r.err, 3);
  if (detail.empty()) detail = lastLines(r.out, 3);
  if (detail.empty()) detail = "exit status " + std::to_string(r.status);
  error = what + ": " + argv[0] + ": " + detail;
  return false;
}

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent runs, the counter separates folders within one run.
  path_ = fs::temp_directory_path() / ("sound-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left a folder behind.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string num(double value) {
  char buf[64];
  // Fixed notation keeps exponents out of program arguments: a third becomes 0.333333.
  std::snprintf(buf, sizeof buf, "%.6f", value);
  return buf;
}

}  // namespace pack::audio
