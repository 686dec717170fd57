#include "svg.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cmath>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

#include "expr.h"
#include "stage.h"

namespace pack {
namespace fs = std::filesystem;
namespace {

const std::regex kInclude(R"(<!--\s*#include\s+(\S+)\s*-->)");
const std::regex kFrames(R"(<!--\s*#frames\s+(\d+)\s*-->)");

std::string parseMessage(const pugi::xml_parse_result& result) {
  return std::string("bad XML: ") + result.description();
}

// The children of the root element of an included file, serialised on one line.
std::string fragmentOf(const std::string& text, const std::string& display) {
  pugi::xml_document doc;
  auto result = doc.load_buffer(text.data(), text.size());
  if (!result) throw BuildError(display, lineAt(text, static_cast<std::size_t>(result.offset)), parseMessage(result));
  std::ostringstream out;
  for (pugi::xml_node child : doc.document_element().children()) child.print(out, "", pugi::format_raw);
  std::string fragment = out.str();
  for (char& c : fragment)
    if (c == '\n' || c == '\r') c = ' ';
  return fragment;
}

std::string expand(const fs::path& file, const std::string& display, const fs::path& artDir,
                   std::vector<fs::path>* included, int depth) {
  std::string text = readFile(file);
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kInclude); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    int line = lineAt(text, static_cast<std::size_t>(m.position(0)));
    fs::path target = artDir / m[1].str();
    std::error_code error;
    if (!fs::is_regular_file(target, error)) throw BuildError(display, line, "no such include: " + m[1].str());
    if (depth > 8) throw BuildError(display, line, "includes nest too deep (a cycle?)");
    if (included) included->push_back(target);
    std::string inner = expand(target, target.generic_string(), artDir, included, depth + 1);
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
  return expand(file, display, artDir, included, 0);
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
  std::vector<SvgFrame> frames;
  int digits = count > 99 ? 3 : 2;
  for (int i = 1; i <= count; ++i) {
    Variables vars{
        {"i", i}, {"n", count}, {"t", count > 1 ? double(i - 1) / (count - 1) : 0.0}, {"u", double(i - 1) / count}};
    std::string out;
    std::size_t pos = 0;
    for (;;) {
      std::size_t open = text.find("{{", pos);
      if (open == std::string::npos) break;
      std::size_t close = text.find("}}", open);
      int line = lineAt(text, open);
      if (close == std::string::npos) throw BuildError(display, line, "'{{' without '}}'");
      if (!series) throw BuildError(display, line, "'{{' in a drawing without <!-- #frames N -->");
      out.append(text, pos, open - pos);
      try {
        out += formatNumber(evaluate(std::string_view(text).substr(open + 2, close - open - 2), vars));
      } catch (const ExprError& e) {
        throw BuildError(display, line, e.what());
      }
      pos = close + 2;
    }
    out.append(text, pos);
    std::string name = stem;
    if (series) {
      std::string number = std::to_string(i);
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

  std::set<std::string, std::less<>> ids;
  std::vector<std::pair<pugi::xml_node, std::string>> uses;
  auto visit = [&](auto&& self, pugi::xml_node node) -> void {
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name(), value = a.value();
      if (name == "id") ids.emplace(value);
      if ((name == "href" || name == "xlink:href") && startsWith(value, "#")) uses.emplace_back(node, value.substr(1));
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
  rsvg_handle_set_dpi(handle, 96);
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    g_object_unref(handle);
    throw BuildError(display, 0, "the picture has no size in pixels");
  }
  int width = std::max(1, static_cast<int>(std::lround(w * scale)));
  int height = std::max(1, static_cast<int>(std::lround(h * scale)));
  Image image(width, height);
  cairo_t* cr = cairo_create(image.surface());
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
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
    checkSvg(frame.text, display);
    out.push_back({frame.name, renderSvg(frame.text, scale, display)});
  }
  return out;
}

void registerFonts(const fs::path& fontDir) {
  static std::once_flag once;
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
