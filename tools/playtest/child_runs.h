// Work that may crash or hang, each piece in a process of its own: a crash or a hang then costs that piece only and
// is reported with it. Used by the monkey and the fault runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

struct ChildRun {
  int index = 0;
  bool died = false;   // the child crashed, hung past its alarm or ended without an answer
  std::string answer;  // what the child's job returned (one line), or why it died
};

// Runs job(i) for i in [0, count) in forked children, at most `jobs` at a time, each ended by SIGALRM after
// `wallSeconds`. Results in index order. The job's log goes nowhere.
std::vector<ChildRun> runInChildren(int count, int jobs, unsigned wallSeconds,
                                    const std::function<std::string(int)>& job);

// A child's answer through its pipe: all of `text` written, however the pipe splits it (a write the pipe refuses
// ends it), and all there is read until the writer's end closes.
void writeAll(int fd, std::string_view text);
std::string readAll(int fd);

}  // namespace playtest
