/*
 * Turns a manifest into a sorted list of SVG paths, places rendered pictures on a sheet, and
 * writes the frame positions as a plist that can be read back. packFrames keeps the order of its
 * input, so frame i belongs to image i, and composeSheet relies on this when it draws. Positions
 * exclude the padding, so the plist and the pixels use the same corner.
 */
#include "sheet.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "stage.h"

namespace pack {
namespace fs = std::filesystem;
namespace {

// The line of the first place `needle` appears in `text`, so that a bad member can be pointed at.
int lineOfText(const std::string& text, const std::string& needle) {
  // The quotes keep scale from matching inside a longer string such as "upscale"; a result of 0
  // means no line is known.
  std::size_t at = text.find("\"" + needle + "\"");
  return at == std::string::npos ? 0 : lineAt(text, at);
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

// Gives content-relative paths, or an empty list when nothing fits, which readSheetManifest turns
// into an error. Folders are not searched below their own level.
std::vector<std::string> expandMember(const fs::path& contentDir, const std::string& member) {
  std::vector<std::string> out;
  std::error_code error;
  fs::path path = contentDir / member;
  std::string folder, pattern;
  if (endsWith(member, "/") || fs::is_directory(path, error)) {
    folder = member;
    pattern = "*.svg";
  } else if (member.find('*') != std::string::npos) {
    fs::path p(member);
    folder = p.parent_path().generic_string();
    pattern = p.filename().string();
  } else {
    // lexically_normal gives one spelling per path, art/./a.svg becoming art/a.svg, so duplicates
    // compare equal and PictureStage finds the path in its set.
    if (fs::is_regular_file(path, error)) out.push_back(fs::path(member).lexically_normal().generic_string());
    return out;
  }
  if (!fs::is_directory(contentDir / folder, error)) return out;
  for (const auto& entry : fs::directory_iterator(contentDir / folder)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && endsWith(name, ".svg") && matchesPattern(name, pattern))
      out.push_back((fs::path(folder) / name).lexically_normal().generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// A plist dict holds keys and values as alternating siblings, so the two must be appended as a
// pair; readSheetPlist takes the node after a key as its value.
void addKey(pugi::xml_node dict, const char* key, const std::string& text, const char* type = "string") {
  dict.append_child("key").text() = key;
  dict.append_child(type).text() = text.c_str();
}

}  // namespace

SheetManifest readSheetManifest(const fs::path& file, const std::string& display, const fs::path& contentDir) {
  std::string text = readFile(file);
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's byte position counts from 1 while lineAt takes an offset from 0, hence the
    // minus one; a position of 0 stays 0.
    throw BuildError(display, lineAt(text, e.byte > 0 ? e.byte - 1 : 0), "bad JSON");
  }
  SheetManifest manifest;
  if (!json.is_object() || !json.contains("members") || !json["members"].is_array())
    throw BuildError(display, 1, "a sheet needs \"members\": [ ... ]");
  manifest.scale = json.value("scale", 1.0);
  manifest.padding = json.value("padding", 2);
  if (manifest.scale <= 0 || manifest.scale > 8) throw BuildError(display, lineOfText(text, "scale"), "bad scale");
  for (const auto& m : json["members"]) {
    if (!m.is_string()) throw BuildError(display, lineOfText(text, "members"), "members are paths");
    auto found = expandMember(contentDir, m.get<std::string>());
    if (found.empty())
      throw BuildError(display, lineOfText(text, m.get<std::string>()), "no SVG matches " + m.get<std::string>());
    manifest.members.insert(manifest.members.end(), found.begin(), found.end());
  }
  std::sort(manifest.members.begin(), manifest.members.end());
  // std::unique drops adjacent equals, so the sort must come first. With members "art/fish/" and
  // "art/fish/a.svg", a.svg would otherwise be rendered twice and SheetStage would report it as
  // clashing with itself.
  manifest.members.erase(std::unique(manifest.members.begin(), manifest.members.end()), manifest.members.end());
  return manifest;
}

// Runs before the jobs are planned, since PictureStage needs the full set to tell which pictures
// are loose. A manifest with a bad member throws here, and runPack then returns without building.
std::set<std::string> collectSheetMembers(const fs::path& contentDir) {
  std::set<std::string> members;
  fs::path sheets = contentDir / "sheets";
  std::error_code error;
  if (!fs::is_directory(sheets, error)) return members;
  for (const auto& entry : fs::recursive_directory_iterator(sheets)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    auto manifest = readSheetManifest(entry.path(), entry.path().generic_string(), contentDir);
    members.insert(manifest.members.begin(), manifest.members.end());
  }
  return members;
}

PackedSheet packFrames(const std::vector<std::pair<std::string, Image>>& images, int padding) {
  std::vector<stbrp_rect> rects(images.size());
  long area = 0;
  int widest = 1, tallest = 1;
  for (std::size_t i = 0; i < images.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    // Padding surrounds each picture: 10 x 20 with padding 2 takes 14 x 24, and a rectangle placed
    // at (0, 0) gives a frame at (2, 2). Neighbours are thus at least 4 pixels apart.
    rects[i].w = images[i].second.width() + 2 * padding;
    rects[i].h = images[i].second.height() + 2 * padding;
    area += long(rects[i].w) * rects[i].h;
    widest = std::max(widest, rects[i].w);
    tallest = std::max(tallest, rects[i].h);
  }
  // Power-of-two sizes in order of area until everything fits; then the unused bottom is cut off.
  for (int side = 64; side <= 8192; side *= 2) {
    // Tries 64 x 64, 128 x 64, 128 x 128, 256 x 128 and so on. The test below skips sizes too
    // small for the widest or tallest picture or for the summed area, which saves a trial that
    // must fail.
    for (int w : {side, side * 2}) {
      int h = side;
      if (w < widest || h < tallest || long(w) * h < area) continue;
      stbrp_context context;
      // One node per column of width lets the packer work at full resolution; the context keeps
      // pointers into this array, so it must live through the packing call.
      std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
      stbrp_init_target(&context, w, h, nodes.data(), w);
      std::vector<stbrp_rect> trial = rects;
      if (!stbrp_pack_rects(&context, trial.data(), static_cast<int>(trial.size()))) continue;
      PackedSheet packed;
      packed.width = w;
      packed.frames.resize(images.size());
      for (const stbrp_rect& r : trial) {
        auto i = static_cast<std::size_t>(r.id);
        packed.frames[i] = {images[i].first, r.x + padding, r.y + padding, images[i].second.width(),
                            images[i].second.height()};
        packed.height = std::max(packed.height, r.y + r.h);
      }
      // With no pictures the loop leaves the height at 0; this gives the sheet one row.
      packed.height = std::max(packed.height, 1);
      return packed;
    }
  }
  // The manifest's name is not known here; runJob fills the empty file name with the source's
  // path.
  throw BuildError("", 0, "the pictures do not fit on one 8192 x 8192 sheet");
}

Image composeSheet(const PackedSheet& packed, const std::vector<std::pair<std::string, Image>>& images) {
  Image sheet(packed.width, packed.height);
  for (std::size_t i = 0; i < images.size(); ++i) sheet.blit(images[i].second, packed.frames[i].x, packed.frames[i].y);
  return sheet;
}

std::string writeSheetPlist(const SheetInfo& sheet) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype)
      .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  auto plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  auto root = plist.append_child("dict");
  root.append_child("key").text() = "frames";
  auto frames = root.append_child("dict");
  for (const SheetFrame& f : sheet.frames) {
    frames.append_child("key").text() = f.name.c_str();
    auto d = frames.append_child("dict");
    addKey(d, "frame", "{" + sizeText(f.x, f.y) + "," + sizeText(f.width, f.height) + "}");
    // Pictures are neither trimmed nor turned on the sheet, so the offset is zero and the source
    // rectangle covers the whole frame.
    addKey(d, "offset", "{0,0}");
    d.append_child("key").text() = "rotated";
    d.append_child("false");
    addKey(d, "sourceColorRect", "{{0,0}," + sizeText(f.width, f.height) + "}");
    addKey(d, "sourceSize", sizeText(f.width, f.height));
  }
  root.append_child("key").text() = "metadata";
  auto meta = root.append_child("dict");
  addKey(meta, "format", "2", "integer");
  addKey(meta, "size", sizeText(sheet.width, sheet.height));
  addKey(meta, "textureFileName", sheet.textureFileName);
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

SheetInfo readSheetPlist(const std::string& xml, const std::string& display) {
  pugi::xml_document doc;
  auto result = doc.load_buffer(xml.data(), xml.size());
  if (!result) throw BuildError(display, lineAt(xml, static_cast<std::size_t>(result.offset)), result.description());
  // Values of a <dict> by key.
  auto lookup = [](pugi::xml_node dict, std::string_view key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
      if (key == k.text().get()) return k.next_sibling();
    return pugi::xml_node();
  };
  pugi::xml_node root = doc.child("plist").child("dict");
  SheetInfo sheet;
  pugi::xml_node meta = lookup(root, "metadata");
  sheet.textureFileName = lookup(meta, "textureFileName").text().get();
  // A missing size reads as empty text, matches nothing and leaves width and height at 0, whereas
  // missing frames throw.
  std::sscanf(lookup(meta, "size").text().get(), "{%d,%d}", &sheet.width, &sheet.height);
  pugi::xml_node frames = lookup(root, "frames");
  if (!frames) throw BuildError(display, 0, "no frames");
  for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
    SheetFrame f;
    f.name = k.text().get();
    // All four numbers must be read: {{2,2},{10,20}} gives x 2, y 2, width 10 and height 20.
    if (std::sscanf(lookup(k.next_sibling(), "frame").text().get(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.width,
                    &f.height) != 4)
      throw BuildError(display, 0, "bad frame rectangle for " + f.name);
    sheet.frames.push_back(f);
  }
  return sheet;
}

}  // namespace pack
