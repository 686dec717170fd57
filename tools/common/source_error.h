// A bad entry in a source file that a tool reads: the file (as given, usually content-relative) and its 1-based
// line, 0 where no line applies. describe() gives "file:line: error: message", the form compilers use, so that
// editors jump to it.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tools {

class SourceError : public std::runtime_error {
 public:
  SourceError(std::string file, int line, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  std::string describe() const {
    std::string where = file_;
    if (line_ > 0) where += ":" + std::to_string(line_);
    return where + ": error: " + what();
  }

 private:
  std::string file_;
  int line_;
};

}  // namespace tools
