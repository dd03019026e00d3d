/*
 * Decides when a game's record needs writing by comparing the game as it stands with two
 * snapshots, baseline_ and written_. begin() takes both, replied() may move the baseline once, and
 * write() skips a record equal to either.
 */
#include "shell/game_records.h"

#include <algorithm>
#include <cstdio>

namespace Shell {

GameRecords::GameRecords(std::optional<std::string> folder) {
  if (folder) keeper_.emplace(std::move(*folder));
}

void GameRecords::begin(const Engine::Game& game, const std::string& player) {
  // recording_ is true only while keeper_ holds a value; write() relies on this when it
  // dereferences keeper_.
  recording_ = keeper_.has_value();
  if (keeper_) keeper_->new_game();
  rebase(game, player);
}

const std::string& GameRecords::path() const {
  // A static string, so that the returned reference stays valid when there is no keeper.
  static const std::string none;
  return keeper_ ? keeper_->path() : none;
}

void GameRecords::continue_from(const Engine::Record& record, int moves) {
  continued_ = record;
  continued_at_ = moves;
}

void GameRecords::rebase(const Engine::Game& game, const std::string& player) {
  // With both snapshots equal to the current game, a write() before any change does nothing.
  baseline_ = written_ = current(game, player);
  rebase_after_reply_ = false;
}

void GameRecords::replied(const Engine::Game& game, const std::string& player) {
  if (!rebase_after_reply_) return;
  baseline_ = current(game, player);
  rebase_after_reply_ = false;
}

Engine::Record GameRecords::current(const Engine::Game& game, const std::string& player) const {
  // Times are copied up to the first differing cell: with continued_at_ 10 and a difference at
  // index 6, only moves 0 to 5 take the old times.
  Engine::Record r = Engine::record_of(game, player);
  // The moves a continued game took from a record keep the record's times.
  for (size_t i = 0; i < size_t(continued_at_) && i < r.moves.size() &&
                     i < continued_.moves.size() && r.moves[i].cell == continued_.moves[i].cell;
       ++i)
    r.moves[i].ms = continued_.moves[i].ms;
  return r;
}

void GameRecords::write(const Engine::Game& game, const std::string& player) {
  if (!recording_) return;
  // A game resigned or drawn before the player's first stone is no game to keep.
  const auto& moves = game.moves();
  if (std::none_of(moves.begin(), moves.end(),
                   [](const Engine::Move& m) { return m.code == Board::PLAYER_STONE; }))
    return;
  const Engine::Record r = current(game, player);
  if (r == baseline_ || r == written_) return;
  written_ = r;
  constexpr const char* NOT_SAVED = "GAME NOT SAVED:\n";
  if (const auto error = keeper_->write(r)) {
    std::fprintf(stderr, "gobang: %s\n", error->line.c_str());
    note_ = NOT_SAVED + error->reason;
  } else if (note_.starts_with(NOT_SAVED)) {
    note_.clear();
  }
}

}  // namespace Shell
