// A key set that passes the key file's checks but collides under XOR: plain counting numbers.
#pragma once
#include <string>
#include <vector>

#include "board/keys.h"
#include "engine/position.h"
#include "tests/hardening/position_check.h"

namespace WeakKeys {

// Engine keys 1 to 400, player keys 401 to 800: distinct and non-zero, but 1 ^ 2 == 3, so many
// different positions share a key.
inline Board::KeySet counting_keys() {
  std::string text;
  for (int line = 0; line < 2; ++line) {
    for (int i = 0; i < 400; ++i) {
      if (i) text += ",";
      text += std::to_string(line * 400 + i + 1);
    }
    text += "\n";
  }
  return Board::KeySet::parse(text, "img/guess_data.txt");
}

struct Move {
  Board::Cell cell;
  int code;
};

// The position the same stones give when played afresh with the window's bookkeeping and no
// search in between.
inline Engine::Position rebuilt(const Board::KeySet& keys, int order, bool engine_black,
                                const std::vector<Move>& moves) {
  Engine::Position p(keys);
  p.new_game(order);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i == 0 && engine_black) {
      p.place_opening(moves[0].cell);
      continue;
    }
    p.place(moves[i].cell, moves[i].code);
    p.take_in(moves[i].cell, moves[i].code);
  }
  return p;
}

// The first difference between two positions (grid, frontier, key, move number), or "".
inline std::string difference(const Engine::Position& a, const Engine::Position& b) {
  return Hardening::state_difference(Hardening::SearchState::capture(a),
                                     Hardening::SearchState::capture(b));
}

}  // namespace WeakKeys
