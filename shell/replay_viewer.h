// A record opened from a file: shown move by move, then continued from the move shown. In one
// of the game's own records the engine plays the record again up to there (the catch-up), so
// that it plays on exactly as it did in the game recorded.
#pragma once
#include <optional>
#include <string>

#include "engine/game.h"
#include "engine/record.h"
#include "engine/replay.h"
#include "shell/key_press.h"
#include "shell/layout.h"

namespace Shell {

class ReplayViewer {
 public:
  // Where a replay button or key leads: a move to show, or on into the game.
  enum class Step { none, first, back, forward, last, play };
  // The replay's buttons, and the arrow keys, Home, End and Enter.
  static Step step_of(Layout::ReplayControl control);
  static Step step_of(const KeyPress& key);

  // The record to show; the game shows nothing of it until show().
  void open(Engine::Record record);
  const Engine::Record& record() const { return record_; }
  // The record's own engine side, when it is one of the game's own records.
  std::optional<bool> own() const { return record_.engine_black(); }
  int moves() const { return int(record_.moves.size()); }
  int shown() const { return shown_; }
  // The move `step` shows (not for play).
  int move_after(Step step) const;

  // The record's first k moves (k within 0 and moves()) as a set-up of `game`.
  void show(Engine::Game& game, int k);
  // The note while a move is shown: "move k of n".
  std::string shown_note() const;

  // The engine plays the record again in `game` up to the move shown, its side `engine_black`.
  void begin_catch_up(Engine::Game& game, bool engine_black);
  bool catching_up() const { return replay_.has_value(); }
  // Plays on to the engine's next recorded move; false once the move shown is reached.
  bool catch_up_step() { return replay_->step(); }
  // The note while catching up: "replaying move i of k".
  std::string progress_note() const;
  // Ends the catch-up; the first engine move that came out otherwise than recorded, if any.
  std::optional<int> end_catch_up();

 private:
  Engine::Record record_;
  int shown_ = 0;
  std::optional<Engine::Replay> replay_;
};

}  // namespace Shell
