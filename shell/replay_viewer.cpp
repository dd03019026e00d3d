/*
 * Keeps an opened record and the number of moves shown. Buttons and keys become a Step, move_after
 * turns that into a move number, and show sets the game up with that many moves. To play on,
 * begin_catch_up starts a replay that must exist until end_catch_up, since the calls between use
 * it unchecked.
 */
#include "shell/replay_viewer.h"

#include <algorithm>
#include <utility>

namespace Shell {

ReplayViewer::Step ReplayViewer::step_of(Layout::ReplayControl control) {
  using Control = Layout::ReplayControl;
  switch (control) {
    case Control::first:
      return Step::first;
    case Control::back:
      return Step::back;
    case Control::forward:
      return Step::forward;
    case Control::last:
      return Step::last;
    case Control::play:
      return Step::play;
    case Control::none:
      break;
  }
  return Step::none;
}

ReplayViewer::Step ReplayViewer::step_of(const KeyPress& key) {
  using Kind = KeyPress::Kind;
  switch (key.kind) {
    case Kind::left:
    case Kind::up:
      return Step::back;
    case Kind::right:
    case Kind::down:
      return Step::forward;
    case Kind::home:
      return Step::first;
    case Kind::end:
      return Step::last;
    case Kind::enter:
      return Step::play;
    default:
      return Step::none;
  }
}

void ReplayViewer::open(Engine::Record record) {
  record_ = std::move(record);
  shown_ = 0;
  replay_.reset();
}

int ReplayViewer::move_after(Step step) const {
  switch (step) {
    case Step::first:
      return 0;
    // Not limited here: back from move 0 gives -1, which show clamps to 0.
    case Step::back:
      return shown_ - 1;
    case Step::forward:
      return shown_ + 1;
    case Step::last:
      return moves();
    default:
      return shown_;
  }
}

void ReplayViewer::show(Engine::Game& game, int k) {
  shown_ = std::clamp(k, 0, moves());
  // A record without an engine side of its own is set up with false for it.
  game.setup(Engine::stones_of(record_, shown_, own().value_or(false)));
}

std::string ReplayViewer::shown_note() const {
  return "move " + std::to_string(shown_) + " of " + std::to_string(moves());
}

void ReplayViewer::begin_catch_up(Engine::Game& game, bool engine_black) {
  replay_.emplace(game, record_, shown_, engine_black);
}

std::string ReplayViewer::progress_note() const {
  return "replaying move " + std::to_string(replay_->played()) + " of " +
         std::to_string(replay_->target());
}

std::optional<int> ReplayViewer::end_catch_up() {
  // Read before the reset, which destroys the replay that holds it.
  const std::optional<int> mismatch = replay_->mismatch();
  replay_.reset();
  return mismatch;
}

}  // namespace Shell
