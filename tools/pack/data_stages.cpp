// Data that the package takes nearly as it is: tables (CSV, with CR LF line ends), JSON (skeletons, texts),
// property lists (particle systems) and the game fonts from npm. Each is checked before it is copied, so a bad
// file fails the build with its line rather than the game at run time.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "stages.h"

namespace pack {
namespace {

std::string display(const Source& source) { return (source.context->contentDir / source.rel).generic_string(); }

// JSON that the game reads as it is. Other JSON (sheet and font manifests, stage sources) belongs to other tools.
bool isGameJson(std::string_view rel) {
  return endsWith(rel, ".json") && (startsWith(rel, "skeletons/") || startsWith(rel, "texts/"));
}

class TableStage : public Stage {
 public:
  std::string_view name() const override { return "table"; }
  bool matches(std::string_view rel) const override { return endsWith(rel, ".csv"); }
  void build(const Source& source, Output& out) const override {
    out.write(source.rel, normaliseCsv(readFile(source.file), display(source)));
  }

  // Every line ends in CR LF, the last one too. A quoted field may hold line breaks; an unclosed quote fails.
  static std::string normaliseCsv(const std::string& text, const std::string& where) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    bool quoted = false;
    int line = 1, quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '"') {
        quoted = !quoted;
        if (quoted) quoteLine = line;
      }
      if (c == '\r') {
        if (i + 1 < text.size() && text[i + 1] == '\n') continue;
        c = '\n';
      }
      if (c == '\n') {
        out += "\r\n";
        ++line;
        continue;
      }
      out += c;
    }
    if (quoted) throw BuildError(where, quoteLine, "a quoted field is never closed");
    if (!out.empty() && !endsWith(out, "\r\n")) out += "\r\n";
    return out;
  }
};

class JsonStage : public Stage {
 public:
  std::string_view name() const override { return "json"; }
  bool matches(std::string_view rel) const override { return isGameJson(rel); }
  void build(const Source& source, Output& out) const override {
    std::string text = readFile(source.file);
    try {
      nlohmann::json parsed = nlohmann::json::parse(text);
      if (parsed.is_discarded()) throw BuildError(display(source), 0, "bad JSON");
    } catch (const nlohmann::json::parse_error& e) {
      std::string message = e.what();
      message = message.substr(message.find(':') + 2);
      throw BuildError(display(source), lineAt(text, e.byte > 0 ? e.byte - 1 : 0), message);
    }
    out.write(source.rel, text);
  }
};

class PlistStage : public Stage {
 public:
  std::string_view name() const override { return "plist"; }
  bool matches(std::string_view rel) const override { return endsWith(rel, ".plist"); }
  void build(const Source& source, Output& out) const override {
    std::string text = readFile(source.file);
    pugi::xml_document doc;
    auto result = doc.load_buffer(text.data(), text.size());
    if (!result)
      throw BuildError(display(source), lineAt(text, static_cast<std::size_t>(result.offset)),
                       std::string("bad XML: ") + result.description());
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist" || !root.child("dict"))
      throw BuildError(display(source),
                       lineAt(text, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, root.offset_debug()))),
                       "expected <plist> holding a <dict>");
    out.write(source.rel, text);
  }
};

// fonts/npm.json maps package paths to files under node_modules:
//     { "fonts/FredokaOne-Regular.otf": "@expo-google-fonts/fredoka-one/FredokaOne_400Regular.ttf" }
class NpmFontStage : public Stage {
 public:
  std::string_view name() const override { return "npm-font"; }
  bool matches(std::string_view rel) const override { return rel == "fonts/npm.json"; }
  std::vector<fs::path> dependencies(const Source& source) const override {
    std::vector<fs::path> deps;
    for (const auto& [to, from] : read(source)) deps.push_back(source.context->nodeModulesDir / from);
    return deps;
  }
  void build(const Source& source, Output& out) const override {
    const fs::path& modules = source.context->nodeModulesDir;
    std::error_code error;
    if (!fs::is_directory(modules, error))
      throw BuildError(display(source), 0,
                       modules.generic_string() + " is missing: run `npm ci` in the project folder to get the fonts");
    for (const auto& [to, from] : read(source)) {
      fs::path file = modules / from;
      if (!fs::is_regular_file(file, error))
        throw BuildError(display(source), 0, file.generic_string() + " is missing: run `npm ci` in the project folder");
      fs::copy_file(file, out.file(to), fs::copy_options::overwrite_existing);
    }
  }

 private:
  static std::map<std::string, std::string> read(const Source& source) {
    std::string text = readFile(source.file);
    try {
      return nlohmann::json::parse(text).get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::parse_error& e) {
      throw BuildError(display(source), lineAt(text, e.byte > 0 ? e.byte - 1 : 0), "bad JSON");
    } catch (const nlohmann::json::exception& e) {
      throw BuildError(display(source), 1, "expected { \"package path\": \"file under node_modules\" }");
    }
  }
};

}  // namespace

std::string normaliseCsv(const std::string& text, const std::string& where) {
  return TableStage::normaliseCsv(text, where);
}

// Fragment and vertex shaders the game compiles at run time, copied as they are; an empty one fails.
class ShaderStage : public Stage {
 public:
  std::string_view name() const override { return "shader"; }
  bool matches(std::string_view rel) const override {
    return startsWith(rel, "Shaders/") && (endsWith(rel, ".fsh") || endsWith(rel, ".vsh"));
  }
  void build(const Source& source, Output& out) const override {
    std::string text = readFile(source.file);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw BuildError(display(source), 1, "empty shader");
    out.write(source.rel, text);
  }
};

std::vector<std::unique_ptr<Stage>> makeDataStages() {
  std::vector<std::unique_ptr<Stage>> stages;
  stages.push_back(std::make_unique<NpmFontStage>());
  stages.push_back(std::make_unique<TableStage>());
  stages.push_back(std::make_unique<JsonStage>());
  stages.push_back(std::make_unique<PlistStage>());
  stages.push_back(std::make_unique<ShaderStage>());
  return stages;
}

}  // namespace pack
