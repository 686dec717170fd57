// What a player would see on the screen, read from the scene: the visible windows, texts and buttons with their
// rectangles in design units. Each kind of node is recognised by one reader in a table, so that a new widget or
// window kind is one entry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/types.h"

namespace playtest {

struct ScreenItem {
  enum class Kind { Window, Text, Button };
  Kind kind = Kind::Text;
  std::string name;     // a window's class, a text's string, a button's caption
  std::string picture;  // a button's picture
  engine::Rect rect;    // design units, y up
  bool enabled = true;  // a button that would take a touch
  // A button answers to its caption and to its picture, with or without the folder and extension.
  bool answersTo(std::string_view text) const;
};

// Describes a node it recognises; returns nothing for the others.
using NodeReader = std::function<std::optional<ScreenItem>(const engine::Node&)>;

// The readers, tried in order for every visible node.
std::vector<NodeReader>& nodeReaders();

// Every item on screen, front to back in drawing order reversed (the last drawn first).
std::vector<ScreenItem> readScreen();
// One line of JSON: {"windows": [...], "texts": [...], "buttons": [...]}.
std::string screenJson(const std::vector<ScreenItem>& items);

// A node's own rectangle (children left out) in design units.
engine::Rect worldRect(const engine::Node& node);

}  // namespace playtest
