/*
 * Walks the current scene and turns the nodes a player could see into a flat list of items, which
 * screenJson writes as JSON. readScreen starts collect at the scene, and collect offers a node to
 * the table of nodeReaders, where the first reader that answers gives the item. Items gather in
 * drawing order and are reversed at the end. Nothing is kept between calls but the reader table,
 * so a list is out of date once the game has stepped.
 */
#include "playtest/screen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace playtest {
namespace {

// Items in drawing order. A button's own title is part of the button, not a text of its own.
void collect(const engine::Node& node, std::vector<ScreenItem>& out) {
  // A hidden node takes its whole subtree with it, even children that are visible by their own
  // flag.
  if (!node.isVisible()) return;
  for (const NodeReader& read : nodeReaders()) {
    if (auto item = read(node)) {
      out.push_back(std::move(*item));
      break;
    }
  }
  const auto* button = dynamic_cast<const engine::ui::Button*>(&node);
  const engine::Node* title = button ? button->titleRendererIfAny() : nullptr;
  // The walk goes on below a node that gave an item, so the buttons inside a window are found too.
  for (const engine::Node* child : node.children()) {
    if (child != title) collect(*child, out);
  }
}

// A button shrunk to nothing on an axis, by its own scale or an ancestor's, is not drawn and takes no touch.
bool shrunkToNothing(const engine::Node& node) {
  // The determinant is the factor by which the transform scales area, so a zero scale on either
  // axis makes it 0. The test is exact: a button still growing from scale 0.01 counts as drawn.
  const engine::Affine t = node.nodeToWorldTransform();
  return t.a * t.d - t.b * t.c == 0;
}

// "ui/play.png" gives "play". The folder goes first, so that a dot in its name is not taken for
// the extension; without a dot the whole name stays.
std::string stem(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.find_last_of('.')));
}

nlohmann::json rectJson(const engine::Rect& r) {
  auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
  return {round1(r.minX()), round1(r.minY()), round1(r.size.width), round1(r.size.height)};
}

}  // namespace

bool ScreenItem::answersTo(std::string_view text) const {
  // An empty text would otherwise match any item without a caption or picture.
  if (text.empty()) return false;
  return name == text || picture == text || (!picture.empty() && stem(picture) == text);
}

std::vector<NodeReader>& nodeReaders() {
  static std::vector<NodeReader> readers = {
      [](const engine::Node& n) -> std::optional<ScreenItem> {
        const auto* window = dynamic_cast<const dorvy::UIBase*>(&n);
        if (!window) return std::nullopt;
        return ScreenItem{ScreenItem::Kind::Window, window->windowClass(), {}, worldRect(n)};
      },
      [](const engine::Node& n) -> std::optional<ScreenItem> {
        const auto* button = dynamic_cast<const engine::ui::Button*>(&n);
        // A shrunken button gives no item, but collect still visits its children other than the
        // title.
        if (!button || shrunkToNothing(n)) return std::nullopt;
        ScreenItem item{ScreenItem::Kind::Button, button->titleText(), button->normalPictureName(), worldRect(n)};
        item.enabled = button->isInteractive();
        return item;
      },
      [](const engine::Node& n) -> std::optional<ScreenItem> {
        const auto* label = dynamic_cast<const engine::Label*>(&n);
        if (!label || label->string().empty() || label->displayedOpacity() == 0) return std::nullopt;
        return ScreenItem{ScreenItem::Kind::Text, label->string(), {}, worldRect(n)};
      },
  };
  return readers;
}

engine::Rect worldRect(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  // All four corners are needed: under a rotation any of them can be the outermost. A 100 by 40
  // node turned by 90 degrees gives a 40 by 100 rectangle.
  const engine::Vec2 corners[] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
  engine::Vec2 lo = node.convertToWorldSpace(corners[0]);
  engine::Vec2 hi = lo;
  for (const engine::Vec2& c : corners) {
    engine::Vec2 p = node.convertToWorldSpace(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

std::vector<ScreenItem> readScreen() {
  std::vector<ScreenItem> items;
  if (const engine::Scene* scene = engine::Director::get().scene()) collect(*scene, items);
  // With the last drawn first, a search from the front meets the topmost match first.
  std::reverse(items.begin(), items.end());
  return items;
}

std::string screenJson(const std::vector<ScreenItem>& items) {
  nlohmann::json windows = nlohmann::json::array();
  nlohmann::json texts = nlohmann::json::array();
  nlohmann::json buttons = nlohmann::json::array();
  for (const ScreenItem& item : items) {
    switch (item.kind) {
      case ScreenItem::Kind::Window:
        windows.push_back({{"class", item.name}, {"rect", rectJson(item.rect)}});
        break;
      case ScreenItem::Kind::Text:
        texts.push_back({{"text", item.name}, {"rect", rectJson(item.rect)}});
        break;
      case ScreenItem::Kind::Button:
        buttons.push_back({{"caption", item.name},
                           {"picture", item.picture},
                           {"enabled", item.enabled},
                           {"rect", rectJson(item.rect)}});
        break;
    }
  }
  return nlohmann::json{{"windows", windows}, {"texts", texts}, {"buttons", buttons}}.dump();
}

}  // namespace playtest
