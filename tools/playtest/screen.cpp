#include "playtest/screen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/text/label.h"

namespace playtest {
namespace {

void collect(const engine::Node& node, std::vector<ScreenItem>& out) {
  if (!node.isVisible()) return;
  for (const NodeReader& read : nodeReaders()) {
    if (auto item = read(node)) {
      out.push_back(std::move(*item));
      break;
    }
  }
  for (const engine::Node* child : node.children()) collect(*child, out);
}

nlohmann::json rectJson(const engine::Rect& r) {
  auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
  return {round1(r.minX()), round1(r.minY()), round1(r.size.width), round1(r.size.height)};
}

}  // namespace

std::vector<NodeReader>& nodeReaders() {
  static std::vector<NodeReader> readers = {
      [](const engine::Node& n) -> std::optional<ScreenItem> {
        const auto* label = dynamic_cast<const engine::Label*>(&n);
        if (!label || label->string().empty() || label->displayedOpacity() == 0) return std::nullopt;
        return ScreenItem{ScreenItem::Kind::Text, label->string(), worldRect(n)};
      },
  };
  return readers;
}

engine::Rect worldRect(const engine::Node& node) {
  const engine::Size s = node.contentSize();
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
        buttons.push_back({{"name", item.name}, {"rect", rectJson(item.rect)}});
        break;
    }
  }
  return nlohmann::json{{"windows", windows}, {"texts", texts}, {"buttons", buttons}}.dump();
}

}  // namespace playtest
