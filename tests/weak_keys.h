// A key set that passes the key file's checks but collides under XOR: plain counting numbers.
#pragma once
#include <string>
#include <vector>

#include "board/keys.h"
#include "engine/position.h"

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
  p.set_engine_plays_black(engine_black);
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

inline std::string difference(const Engine::Position& a, const Engine::Position& b) {
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c)
      if (a.grid()[r][c] != b.grid()[r][c])
        return "grid at " + std::to_string(r) + "," + std::to_string(c);
  const Engine::FrontierList &la = a.frontier().list, &lb = b.frontier().list;
  if (la.size != lb.size) return "frontier size";
  for (int i = 0; i < la.size; ++i)
    if (!(la.cells[i] == lb.cells[i])) return "frontier entry " + std::to_string(i);
  if (!(a.frontier().flags == b.frontier().flags)) return "frontier flags";
  if (a.key() != b.key()) return "key";
  if (a.next_move() != b.next_move()) return "move number";
  return "";
}

}  // namespace WeakKeys
