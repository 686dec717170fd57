// The board's playtest commands: start a stage, drag and tap on cells as a player does, wait for the board to
// come to rest, and print what the board holds.
#pragma once

#include <iosfwd>
#include <string>

#include "playtest/script.h"

namespace dorvy {
class PuzzlePlay;
}

namespace playtest {

// The game's board; fails when the game has none.
dorvy::PuzzlePlay& board(Session& s);

// Starts stage N as the Play button does and runs until the board takes moves or a lesson holds it.
void startStage(Session& s, int stage);
// Whether a stage lesson (the in-game guide or a focus lesson) holds the board.
bool lessonShowing(Session& s);
// Closes the in-game guide by the back key and waits for the board to take moves.
void dismissLessons(Session& s);
// Plays the lesson that holds the board through by real touches, step by step as its hand and hole show, and waits
// for the board to take moves (or, when what the lesson set off met every mission, for the stage to end).
void playLesson(Session& s);
// A drag from one cell's centre to another's, step by step, then the board runs to rest (unless not `rest`: the
// blasts can then be watched with wait and shot).
void swapCells(Session& s, int x1, int y1, int x2, int y2, bool rest = true);
// A press and release on a cell, then the board runs to rest.
void tapCell(Session& s, int x, int y);
// Runs until the board is at rest: it takes moves again, or the stage has come to its result or offer.
void settle(Session& s);
// True once the board is at rest.
bool boardAtRest(Session& s);
// One line of JSON: score, movesLeft, counters by property name and the cells in use.
std::string boardJson(Session& s);
// Fails unless the board's field (score, movesLeft or a counter's property name) holds the value.
void expectBoard(Session& s, const std::string& field, int value);
// Fails unless a cell's field (kind, special, cover, hp, bottom, bottomHp) holds the value.
void expectCell(Session& s, int x, int y, const std::string& field, int value);

}  // namespace playtest
