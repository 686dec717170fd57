// WinSettlement: what a won stage has paid so far. A win pays each of its rewards as soon as it is earned (the
// star gauge's share of the stars, the coin blocks' coins, the piggy bank's coins, the day's play mark, the
// butler's step) and stores, in the same write, a record of what it has paid; every later step of the board's
// ending and of the result pays only what is still due. So ending the game at any moment of the ending or of the
// shows loses nothing and pays nothing twice, and the shows count up from the values before the win, kept here.
//
// The result clears the record when it settles. A record found at start belongs to a game that ended before its
// result: what it paid stays paid, the rest was never earned, so it is dropped without paying anything.
#pragma once

namespace dorvy {

class UserSaveData;

// What a win has earned at some moment of its ending. Each part only grows while the ending runs.
struct WinDue {
  int stars = 0;  // stars of the score so far, 1 to 3
  int coins = 0;  // coin blocks collected, a coin each
  int piggy = 0;  // coins for the piggy bank (none while it is closed), before its cap
};

class WinSettlement {
 public:
  explicit WinSettlement(UserSaveData& save) : save_(save) {}

  // The piggy bank's share of a win with that many moves left.
  static int piggyRewardFor(int movesLeft) { return movesLeft * 20 + 250; }
  // The butler's streak takes a step with each win once the player is past this stage.
  static constexpr int kButlerGate = 30;

  // A win of `stage` starts: a new record, the values before it kept for the shows, and what is due so far paid.
  void begin(int stage, const WinDue& due);
  // Pays what `due` holds beyond what this win has paid, and stores the record with it. Nothing without a win
  // under way.
  void payUpTo(const WinDue& due);
  // The result has settled the win: the record goes. What was paid stays readable until the next win.
  void finish();
  // Start-up: a record left by a game that ended during a win is dropped.
  void dropStale();

  // A win of `stage` is under way (begun and not yet settled).
  bool underWay(int stage) const { return open_ && stage_ == stage; }
  const WinDue& paid() const { return paid_; }
  // The star gauge, the coins and the piggy bank's coins before this win paid anything.
  int gaugeBefore() const { return gaugeBefore_; }
  int coinsBefore() const { return coinsBefore_; }
  int piggyBefore() const { return piggyBefore_; }
  // The butler's step has been settled for this win: taken, or not due below the gate.
  bool butlerSettled() const { return butlerSettled_; }
  int butlerBefore() const { return butlerBefore_; }

 private:
  void payStars(int more);
  void writeRecord() const;

  UserSaveData& save_;
  bool open_ = false;
  int stage_ = 0;
  WinDue paid_;
  int gaugeBefore_ = 0;
  int coinsBefore_ = 0;
  int piggyBefore_ = 0;
  bool butlerSettled_ = false;
  int butlerBefore_ = 0;
};

}  // namespace dorvy
