// The player's road through the stages: from the lobby, the next stage by the lobby's and the start window's Play
// buttons, won by the bot (tried again from the start window after a loss), Next on the result, then back to the
// lobby closing whatever opens on the way, as a player closes it. What opened on the way back is kept, so that a
// script can check that each feature turns up at its stage and not before.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "playtest/session.h"

namespace playtest {

// Stages 1..n won with a star each, and the app opened before, today, with its notice read: a player who has come
// that far and is back, with nothing waiting at the start. Stored before launch, or into the running game.
void storeCleared(Session& s, int n);

// Plays the running stage with the bot until it is won; after a loss the offer of more moves is declined and the
// stage is started again from its start window, at most `tries` times in all. Lost tries are reported on `out`.
void playUntilWon(Session& s, int tries, std::ostream& out);

// From the lobby: the lobby's Play, the start window's Play, and the booster offer's close button when it comes,
// until the stage takes moves or its lesson holds the board.
void startNextStage(Session& s);
// From the start window: its Play (a guide over it taken away first) and the booster offer's close button, until the
// stage takes moves or its lesson holds the board.
void playFromStartWindow(Session& s);

// From the lobby: the lobby's Play, the start window's Play, and the booster offer's close button when it comes;
// the stage is won as by playUntilWon and left by Next once the result takes it.
void playNextStage(Session& s, int tries, std::ostream& out);

// Back to the lobby by the back key and close buttons, collecting a star reward box on the way. Returns what was
// met, each once in order of appearance: "popup N" for a popup number, "window CLASS" for a window other than the
// HUD. Fails on a screen that no key or button leaves.
std::vector<std::string> backToLobby(Session& s);

}  // namespace playtest
