/*
 * Forks one process per job index and collects what each sends back through its own pipe. The
 * parent keeps a map from pid to index and read end, and reaps a child whenever the map is full
 * and again until it is empty. A closing newline on the pipe tells a finished answer from a death.
 */
#include "playtest/child_runs.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>

#include "engine/log.h"

namespace playtest {

void writeAll(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

std::vector<ChildRun> runInChildren(int count, int jobs, unsigned wallSeconds,
                                    const std::function<std::string(int)>& job) {
  struct Child {
    int index;
    int fd;
  };
  std::map<pid_t, Child> running;
  std::vector<ChildRun> runs;
  jobs = std::max(1, jobs);
  // Takes whichever child ends first, so runs fills in order of finishing and is sorted by index
  // at the end. A pid not in the map is ignored.
  auto reap = [&] {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::string text = readAll(it->second.fd);
    ::close(it->second.fd);
    ChildRun r;
    r.index = it->second.index;
    // The child adds the newline last, so text without one was cut short. An empty answer arrives
    // as "\n" and still counts as finished.
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
      r.answer = std::move(text);
    } else {
      r.died = true;
      if (WIFSIGNALED(status))
        r.answer = WTERMSIG(status) == SIGALRM ? "stuck: it did not end in time"
                                               : fmt::format("crash (signal {})", WTERMSIG(status));
      else
        r.answer = fmt::format("the game ended early (status {})", WEXITSTATUS(status));
    }
    runs.push_back(std::move(r));
    running.erase(it);
  };
  for (int i = 0; i < count; ++i) {
    while (static_cast<int>(running.size()) >= jobs) reap();
    int fds[2];
    // Without a pipe no further jobs start, and the result holds fewer than count entries.
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      engine::setLogSink([](std::string_view) {});
      ::alarm(wallSeconds);
      std::string line = job(i);
      // Newlines inside the answer become spaces, so "a\nb" is sent as "a b\n".
      std::replace(line.begin(), line.end(), '\n', ' ');
      line += '\n';
      writeAll(fds[1], line);
      ::_exit(0);
    }
    ::close(fds[1]);
    running[pid] = {i, fds[0]};
  }
  while (!running.empty()) reap();
  std::sort(runs.begin(), runs.end(), [](const ChildRun& a, const ChildRun& b) { return a.index < b.index; });
  return runs;
}

}  // namespace playtest
