// The questions about the player's saved state that the start-up, the title and the stage transition ask, in one
// place: whether the host's update check is done, the remote gift version handled, the daily video day, the stage
// to play and the boosters chosen for it.
#pragma once

namespace dorvy::player {

bool updateChecked();
void setUpdateChecked(bool done);
int giftVersion();
// Stores a gift version when it is newer than the stored one.
void saveGiftVersion(int version);
// Starts a new day of the daily video event when the local date differs from the stored one.
void dailyVideoEventInit();
// The local date changed while the game runs: the daily deadlines renew.
void dayChanged();
// Every stage is cleared (the endless mode is open).
bool allStagesCleared();
// The stage the endless mode plays next.
int endlessStage();
// The stage after the last one cleared in a row.
int nextStage();
bool startBoostersWanted();
int butlerStep();
// Forgets what lives in memory only (the update check).
void resetForTests();

}  // namespace dorvy::player
