// Small boards drawn in text for the board tests. Lines run from the top row down; the last line is row 0 and
// column 0 is the first character. Cells that are not drawn, or drawn as ' ', are not part of the board.
//   .      empty cell of the board          1-7  plain block of that colour
//   a-g    colour 1-7 under a web           p-v  colour 1-7 in a box
//   H V    colour-1 horizontal / vertical line   B bomb   C colour bomb   F fish (all colour 1)
//   S      stone                            *    colour 1, move-locked
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "engine/node.h"

namespace dorvy::testing {

// A cell, for use inside test macros where braces would split the arguments.
constexpr Cell cell(int x, int y) { return Cell{x, y}; }

class TextBoard {
 public:
  explicit TextBoard(const std::vector<std::string>& rows) { load(rows); }

  BoardState state;

  void load(const std::vector<std::string>& rows) {
    state = BoardState{};
    const int top = static_cast<int>(rows.size()) - 1;
    for (int line = 0; line <= top; ++line) {
      const std::string& r = rows[static_cast<std::size_t>(line)];
      for (int x = 0; x < static_cast<int>(r.size()) && x < kBoardWidth; ++x)
        put(Cell{x, top - line}, r[static_cast<std::size_t>(x)]);
    }
  }

  // The board drawn back in the same characters (rows 10..0, trailing blanks removed, empty rows at the top dropped).
  std::vector<std::string> draw() const {
    std::vector<std::string> out;
    for (int y = kBoardHeight - 1; y >= 0; --y) {
      std::string line;
      for (int x = 0; x < kBoardWidth; ++x) line += charOf(Cell{x, y});
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (out.empty() && line.empty()) continue;
      out.push_back(line);
    }
    return out;
  }

  std::string kinds() const {
    std::string s;
    for (const auto& l : draw()) s += l + "\n";
    return s;
  }

 private:
  std::vector<std::unique_ptr<engine::Node>> sprites_;

  void put(Cell c, char ch) {
    if (ch == ' ') return;
    state.cellMask[c] = true;
    BlockType& b = state.cells[c];
    if (ch == '.') return;
    sprites_.push_back(engine::Node::create());
    b.sprite = sprites_.back().get();
    if (ch >= '1' && ch <= '7') {
      b.kind = ch - '0';
    } else if (ch >= 'a' && ch <= 'g') {
      b.kind = ch - 'a' + 1;
      b.cover = COVER_WEB;
    } else if (ch >= 'p' && ch <= 'v') {
      b.kind = ch - 'p' + 1;
      b.cover = COVER_BOX;
    } else if (ch == 'S') {
      b.kind = BLOCK_STONE;
      b.hp = 1;
    } else if (ch == '*') {
      b.kind = 1;
      state.moveLock[c] = true;
    } else {
      b.kind = 1;
      b.special = ch == 'H'   ? SPECIAL_LINE_HORIZONTAL
                  : ch == 'V' ? SPECIAL_LINE_VERTICAL
                  : ch == 'B' ? SPECIAL_BOMB
                  : ch == 'C' ? SPECIAL_COLOR_BOMB
                              : SPECIAL_FISH;
    }
  }

  char charOf(Cell c) const {
    if (!state.cellMask[c]) return ' ';
    const BlockType& b = state.cells[c];
    if (b.kind == BLOCK_EMPTY) return '.';
    if (b.kind == BLOCK_STONE) return 'S';
    switch (b.special) {
      case SPECIAL_LINE_HORIZONTAL:
        return 'H';
      case SPECIAL_LINE_VERTICAL:
        return 'V';
      case SPECIAL_BOMB:
        return 'B';
      case SPECIAL_COLOR_BOMB:
        return 'C';
      case SPECIAL_FISH:
        return 'F';
      default:
        break;
    }
    if (b.kind >= 1 && b.kind <= 7) {
      if (b.cover == COVER_WEB) return static_cast<char>('a' + b.kind - 1);
      if (b.cover == COVER_BOX) return static_cast<char>('p' + b.kind - 1);
      if (state.moveLock[c]) return '*';
      return static_cast<char>('0' + b.kind);
    }
    return '?';
  }
};

}  // namespace dorvy::testing
