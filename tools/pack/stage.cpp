#include "stage.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "hash.h"

namespace pack {

std::string Hash::hex() const {
  // Sixteen hex digits and the terminator. Zero padding fixes the length: state 10 gives fifteen
  // zeros and an a.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
  return text;
}

fs::path Output::file(std::string_view packageRel) {
  fs::path path = outDir_ / fs::path(packageRel);
  fs::create_directories(path.parent_path());
  // Listed before anything is written, so the entry stays even if the writing then fails.
  written_.emplace_back(packageRel);
  return path;
}

void Output::write(std::string_view packageRel, std::string_view bytes) { writeFile(file(packageRel), bytes); }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError(file.generic_string(), 0, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw BuildError(file.generic_string(), 0, "cannot write the file");
}

int lineAt(std::string_view text, std::size_t offset) {
  // An offset past the end counts as the end.
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace pack
