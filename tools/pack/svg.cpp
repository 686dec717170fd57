/*
 * Turns an SVG source into named images through a chain of text passes and a final drawing step.
 * renderSource runs the chain: includes are pasted in, the text is copied and filled in once per
 * frame, and each result is checked and then drawn by librsvg onto a cairo surface. Includes must
 * come first, because tokens that a fragment could not fill are left for the frame pass. Problems
 * found along the way are thrown as BuildError under the display name, with a line where one is
 * known and 0 in the drawing step.
 */
#include "svg.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

#include "expr.h"
#include "stage.h"

namespace pack {
namespace fs = std::filesystem;
namespace {

// Group 1 is the path and group 2 the whole argument list, which Args::parse splits later. A value
// ends at the first whitespace, so it cannot contain spaces.
const std::regex kInclude(R"(<!--\s*#include\s+(\S+)((?:\s+[A-Za-z_]\w*=\S+)*)\s*-->)");
const std::regex kParam(R"(<!--\s*#param((?:\s+[A-Za-z_]\w*=\S+)*)\s*-->)");
const std::regex kFrames(R"(<!--\s*#frames\s+(\d+)((?:\s+[A-Za-z_]\w*=\S+)*)\s*-->)");
const std::regex kArg(R"(([A-Za-z_]\w*)=(\S+))");

std::string parseMessage(const pugi::xml_parse_result& result) {
  return std::string("bad XML: ") + result.description();
}

// Named values given to a fragment: numbers take part in arithmetic, anything else (a colour, a gradient id)
// is pasted where the token is that name alone.
struct Args {
  // set() puts every value in words and only the numeric ones here as well; substitute() relies on
  // that to tell a number from a word.
  Variables numbers;
  std::map<std::string, std::string> words;

  void set(const std::string& key, const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    words[key] = value;
    // The whole value must be consumed: 12 is a number, 12px and an empty value are not. The erase
    // matters when a word replaces a numeric default; otherwise the old number would still win in
    // substitute().
    if (end && *end == 0 && end != value.c_str())
      numbers[key] = number;
    else
      numbers.erase(key);
  }
  void parse(const std::string& list) {
    for (auto it = std::sregex_iterator(list.begin(), list.end(), kArg); it != std::sregex_iterator(); ++it)
      set((*it)[1].str(), (*it)[2].str());
  }
};

// A frame-name pattern holds exactly one integer conversion: %d or %0Nd.
bool validPattern(const std::string& pattern) {
  // Accepts %d and %02d but not %2d, since a width needs its leading 0. formatPattern() does no
  // checks of its own and depends on this one.
  static const std::regex kOne(R"(^[^%]*%(0\d)?d[^%]*$)");
  return std::regex_match(pattern, kOne);
}

std::string formatPattern(const std::string& pattern, int number) {
  std::size_t at = pattern.find('%');
  std::size_t end = pattern.find('d', at);
  // For %02d the text between the percent sign and the d is 02, so the width is 2 and number 3
  // becomes 03. Plain %d gives width 0, and a number longer than the width is kept whole.
  int width = end > at + 1 ? std::stoi(pattern.substr(at + 1, end - at - 1)) : 0;
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return pattern.substr(0, at) + digits + pattern.substr(end + 1);
}

// The casts to unsigned char keep isspace defined for bytes above 127.
std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Replaces each {{ expression }}. Strict: every token must evaluate. Otherwise tokens naming unknown values are
// left for a later pass (a fragment inside a frame series may use the frame's t).
std::string substitute(const std::string& text, const Args& args, const std::string& display, bool strict) {
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t open = text.find("{{", pos);
    if (open == std::string::npos) break;
    std::size_t close = text.find("}}", open);
    if (close == std::string::npos) throw BuildError(display, lineAt(text, open), "'{{' without '}}'");
    out.append(text, pos, open - pos);
    std::string expression = trim(std::string_view(text).substr(open + 2, close - open - 2));
    auto word = args.words.find(expression);
    // A numeric argument skips this branch even when the token is just its name, so that it is
    // written by formatNumber like any computed value.
    if (word != args.words.end() && !args.numbers.count(expression)) {
      out += word->second;
    } else {
      try {
        out += formatNumber(evaluate(expression, args.numbers));
      } catch (const ExprError& e) {
        if (strict) throw BuildError(display, lineAt(text, open), e.what());
        // The token is copied with its braces. This covers every ExprError, not just unknown
        // names; a token still present in expandFrames() is evaluated strictly there or rejected.
        out.append(text, open, close + 2 - open);
      }
    }
    // The search goes on in the source text, not in the output, so a pasted value is not expanded
    // again in this pass.
    pos = close + 2;
  }
  out.append(text, pos);
  return out;
}

// The children of the root element of an included file, serialised on one line.
std::string fragmentOf(const std::string& text, const std::string& display) {
  pugi::xml_document doc;
  auto result = doc.load_buffer(text.data(), text.size());
  if (!result) throw BuildError(display, lineAt(text, static_cast<std::size_t>(result.offset)), parseMessage(result));
  std::ostringstream out;
  // Only the children are kept: the root's own attributes are lost. The parser's default options
  // also drop comments, so a frames line inside a fragment does not turn the including drawing
  // into a series.
  for (pugi::xml_node child : doc.document_element().children()) child.print(out, "", pugi::format_raw);
  std::string fragment = out.str();
  // Raw printing adds no line breaks, but those inside text, such as a style block, are still
  // there and would shift the lines that follow the include.
  for (char& c : fragment)
    if (c == '\n' || c == '\r') c = ' ';
  return fragment;
}

// `text` with its includes replaced by the fragments they name, each filled in with its arguments.
std::string expand(const std::string& text, const std::string& display, const fs::path& artDir,
                   std::vector<fs::path>* included, int depth) {
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kInclude); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    int line = lineAt(text, static_cast<std::size_t>(m.position(0)));
    // Paths start at artDir at every depth, not at the folder of the including file.
    fs::path target = artDir / m[1].str();
    std::error_code error;
    if (!fs::is_regular_file(target, error)) throw BuildError(display, line, "no such include: " + m[1].str());
    // The source itself is depth 0, so fragments may nest nine levels deep. A file that includes
    // itself ends here instead of recursing forever.
    if (depth > 8) throw BuildError(display, line, "includes nest too deep (a cycle?)");
    if (included) included->push_back(target);
    std::string fragment = readFile(target);
    Args args;
    std::smatch defaults;
    if (std::regex_search(fragment, defaults, kParam)) args.parse(defaults[1].str());
    // Parsed after the defaults so that the include's values replace them: with a default w=200
    // and w=340 given, w is 340.
    args.parse(m[2].str());
    // Filling comes before the nested expansion, so an inner include can pass on a value: w={{ w
    // }} has already become w=340 when its line is matched.
    std::string filled = substitute(fragment, args, target.generic_string(), false);
    // Nested includes must be expanded before fragmentOf() parses the text, because they are
    // comments and the parser would discard them.
    std::string inner = expand(filled, target.generic_string(), artDir, included, depth + 1);
    out.append(text, last, static_cast<std::size_t>(m.position(0)) - last);
    out += fragmentOf(inner, target.generic_string());
    last = static_cast<std::size_t>(m.position(0) + m.length(0));
  }
  out.append(text, last);
  return out;
}

}  // namespace

std::string expandIncludes(const fs::path& file, const std::string& display, const fs::path& artDir,
                           std::vector<fs::path>* included) {
  return expand(readFile(file), display, artDir, included, 0);
}

std::vector<SvgFrame> expandFrames(const std::string& text, const std::string& stem, const std::string& display) {
  std::smatch m;
  int count = 1;
  bool series = std::regex_search(text, m, kFrames);
  if (series) {
    count = std::stoi(m[1].str());
    if (count < 1 || count > 999)
      throw BuildError(display, lineAt(text, static_cast<std::size_t>(m.position(0))), "frame count out of 1..999");
  }
  // Optional frame names: name=eff_glow00%02d from=0 numbers the frames from 0 in that pattern.
  std::string pattern;
  int first = 1;
  if (series) {
    Args options;
    options.parse(m[2].str());
    int line = lineAt(text, static_cast<std::size_t>(m.position(0)));
    if (options.words.count("name")) pattern = options.words["name"];
    if (options.words.count("from")) {
      if (!options.numbers.count("from")) throw BuildError(display, line, "from= needs a number");
      first = static_cast<int>(options.numbers["from"]);
    }
    if (!pattern.empty() && !validPattern(pattern))
      throw BuildError(display, line, "name= needs one %d, %02d (or similar) and no other '%'");
  }
  std::vector<SvgFrame> frames;
  int digits = count > 99 ? 3 : 2;
  for (int i = 1; i <= count; ++i) {
    Args args;
    // Frame 3 of 5 has t = 2/4 = 0.5 and u = 2/5 = 0.4. A single frame gets t = 0, which avoids
    // dividing by zero.
    args.numbers = {
        {"i", i}, {"n", count}, {"t", count > 1 ? double(i - 1) / (count - 1) : 0.0}, {"u", double(i - 1) / count}};
    std::size_t token = text.find("{{");
    if (!series && token != std::string::npos)
      throw BuildError(display, lineAt(text, token), "'{{' in a drawing without <!-- #frames N -->");
    std::string out = series ? substitute(text, args, display, true) : text;
    std::string name = stem;
    if (series && !pattern.empty()) {
      // With from=0, frame 1 is numbered 0; with the default of 1 the number equals i. Without
      // name= the from value has no effect.
      name = formatPattern(pattern, i + first - 1);
    } else if (series) {
      std::string number = std::to_string(i);
      // Frame 7 becomes _07 in a series of up to 99 frames and _007 in a longer one.
      name += "_" + std::string(digits - std::min<int>(digits, static_cast<int>(number.size())), '0') + number;
    }
    frames.push_back({name, std::move(out)});
  }
  return frames;
}

void checkSvg(const std::string& text, const std::string& display) {
  pugi::xml_document doc;
  auto result = doc.load_buffer(text.data(), text.size());
  if (!result) throw BuildError(display, lineAt(text, static_cast<std::size_t>(result.offset)), parseMessage(result));
  pugi::xml_node root = doc.document_element();
  auto lineOf = [&](pugi::xml_node node) {
    return lineAt(text, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug())));
  };
  if (std::string_view(root.name()) != "svg") throw BuildError(display, lineOf(root), "the root element is not <svg>");
  if (!root.attribute("width") || !root.attribute("height"))
    throw BuildError(display, lineOf(root), "<svg> needs width and height (the picture's size in pixels)");

  // References are compared with the ids only after the whole tree is visited, so an element may
  // be used before it is defined.
  std::set<std::string, std::less<>> ids;
  std::vector<std::pair<pugi::xml_node, std::string>> uses;
  auto visit = [&](auto&& self, pugi::xml_node node) -> void {
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name(), value = a.value();
      if (name == "id") ids.emplace(value);
      if ((name == "href" || name == "xlink:href") && startsWith(value, "#")) uses.emplace_back(node, value.substr(1));
      // One value can hold several references. In url(#a) the closing bracket is at 6, so the id
      // is the 6 - 0 - 5 = 1 character from position 5.
      for (std::size_t at = value.find("url(#"); at != std::string_view::npos; at = value.find("url(#", at + 1)) {
        std::size_t end = value.find(')', at);
        uses.emplace_back(node, value.substr(at + 5, end == std::string_view::npos ? end : end - at - 5));
      }
    }
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) self(self, child);
  };
  visit(visit, root);
  for (const auto& [node, id] : uses)
    if (!ids.count(id)) throw BuildError(display, lineOf(node), "no element with id '" + id + "'");
}

Image renderSvg(const std::string& text, double scale, const std::string& display) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle) {
    std::string message = error ? error->message : "cannot read the SVG";
    if (error) g_error_free(error);
    throw BuildError(display, 0, message);
  }
  // Fixes how physical units convert to pixels: at 96 dpi, a width of 1in is 96 pixels.
  rsvg_handle_set_dpi(handle, 96);
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    g_object_unref(handle);
    throw BuildError(display, 0, "the picture has no size in pixels");
  }
  // Rounded to the nearest pixel but never below 1: a 1-pixel side at scale 0.25 rounds to 0 and
  // is raised to 1.
  int width = std::max(1, static_cast<int>(std::lround(w * scale)));
  int height = std::max(1, static_cast<int>(std::lround(h * scale)));
  Image image(width, height);
  cairo_t* cr = cairo_create(image.surface());
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  // Both objects are released before the result is tested, so success and failure share this
  // cleanup; the error is separate and stays readable.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    std::string message = error ? error->message : "cannot render the SVG";
    if (error) g_error_free(error);
    throw BuildError(display, 0, message);
  }
  return image;
}

std::vector<RenderedFrame> renderSource(const fs::path& file, const std::string& display, const fs::path& artDir,
                                        double scale) {
  std::string text = expandIncludes(file, display, artDir, nullptr);
  std::vector<RenderedFrame> out;
  for (SvgFrame& frame : expandFrames(text, file.stem().string(), display)) {
    // Checked frame by frame, since filling in the tokens can change ids and references.
    checkSvg(frame.text, display);
    out.push_back({frame.name, renderSvg(frame.text, scale, display)});
  }
  return out;
}

void registerFonts(const fs::path& fontDir) {
  static std::once_flag once;
  // The first call decides: later calls do nothing, even with another folder or when the first one
  // was missing. Threads that arrive meanwhile wait until the fonts are added.
  std::call_once(once, [&] {
    FcInit();
    std::error_code error;
    if (!fs::is_directory(fontDir, error)) return;
    for (const auto& entry : fs::recursive_directory_iterator(fontDir, error)) {
      auto ext = entry.path().extension();
      if (ext == ".ttf" || ext == ".otf")
        FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(entry.path().c_str()));
    }
  });
}

}  // namespace pack
