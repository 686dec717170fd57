// The flight of a fish missile as plain numbers: it pops on its cell, flies straight with a slowly growing curl,
// asks for a target, then homes in, always turning the same way, until it arrives or, late in its flight, hits
// from wherever it is. Headings are degrees clockwise from straight up; positions are board space; times seconds.
#pragma once

#include "board/board_types.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::rules {

struct MissileFlight {
  engine::Vec2 position{};
  engine::Vec2 targetPos{};
  float heading = 45;
  float speed = 0;  // units per second
  float maxSpeed = 1500;
  float turnRate = 0;  // degrees per second of the steady curl
  float maxTurnRate = 480;
  float straightTime = 0.6f;
  float launchDelay = 0.3f;
  int turnSign = 1;
  float elapsed = 0;  // seconds flown since the launch delay ran out
  int kind = 0;       // 0 plain, 1 horizontal line, 2 vertical line, 3 bomb
  bool hasTarget = false;
  Cell target = kNoCell;
};

// A missile of `kind` leaving `from` after `delay`: a plain one pops for 0.3 s first and fans out by its delay
// (three fired 0.1 s apart head 45, 90 and 135 degrees); a carrier starts at once at speed 300.
MissileFlight launchMissile(int kind, engine::Vec2 from, float delay, engine::Random& random);

enum class FlightEvent {
  None,         // flew on
  NeedsTarget,  // straight flight is over: assign a target (aimAt) and step again
  Hit,          // arrived, or gave up turning late in its flight: the impact lands on the target cell
};

// One frame of `dt` seconds.
FlightEvent stepFlight(MissileFlight& m, float dt);

// Gives the missile its target cell and the point it steers to.
void aimAt(MissileFlight& m, Cell target, engine::Vec2 point);

}  // namespace dorvy::rules
