// The game position's invariants, recomputed from the grid alone: shared by the self-play soak
// and the brain session fuzzer, which check them after every engine reply or protocol line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/frontier.h"
#include "engine/position.h"

namespace Hardening {

// Everything a search must leave exactly as it found it, as plain values.
struct SearchState {
  Board::Grid grid;
  Engine::FrontierList frontier;
  Engine::FrontierFlags flags;
  Board::Key key;
  int next_move;

  static SearchState capture(const Engine::Position& p) {
    return {p.grid(), p.frontier().list, p.frontier().flags, p.key(), p.next_move()};
  }
};

inline std::string cell_text(int row, int col) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "(%d,%d)", row, col);
  return buf;
}

// The first difference between two states, or "" when they are equal (the grids compared cell
// by cell, the frontier list in its order).
inline std::string state_difference(const SearchState& a, const SearchState& b) {
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c)
      if (a.grid[r][c] != b.grid[r][c]) return "grid differs at " + cell_text(r, c);
  if (a.frontier.size != b.frontier.size)
    return "frontier size " + std::to_string(a.frontier.size) + " became " +
           std::to_string(b.frontier.size);
  for (int i = 0; i < a.frontier.size; ++i)
    if (!(a.frontier.cells[i] == b.frontier.cells[i]) || a.frontier.flat[i] != b.frontier.flat[i])
      return "frontier entry " + std::to_string(i) + " differs";
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c)
      if (a.flags({r, c}) != b.flags({r, c})) return "frontier flag differs at " + cell_text(r, c);
  if (!(a.flags == b.flags)) return "frontier flag padding differs";
  if (a.key != b.key) return "position key differs";
  if (a.next_move != b.next_move) return "move number differs";
  return "";
}

// The first broken invariant of the game position between moves, or "" when all hold:
// - cells hold 0, 1 or 2, and nothing off the board of the current standard; the packed line
//   words match the cells;
// - the position key is the XOR of the stones' keys; the next move number is one more than the
//   stones;
// - the frontier list holds no cell twice, only cells of the board, all with flag 0, and its
//   flat indexes match its cells; a flag 0 outside the list marks a stone;
// - the empty cells of the list are exactly the empty cells within two rows and two columns of
//   some stone.
inline std::string position_fault(const SearchState& s, const Board::KeySet& keys) {
  const Board::Grid& g = s.grid;
  const int n = g.order();
  Board::Key key = 0;
  int stones = 0;
  bool near[Board::MAX_ORDER][Board::MAX_ORDER] = {};
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) {
      const int code = g[r][c];
      if (code == Board::EMPTY) continue;
      if (r >= n || c >= n || (code != Board::ENGINE_STONE && code != Board::PLAYER_STONE))
        return "cell " + cell_text(r, c) + " holds " + std::to_string(code);
      key ^= keys.of({r, c}, code);
      ++stones;
      for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
          if (r + dr >= 0 && r + dr < n && c + dc >= 0 && c + dc < n) near[r + dr][c + dc] = true;
    }
  if (key != s.key) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "position key %016llx, stones give %016llx",
                  static_cast<unsigned long long>(s.key), static_cast<unsigned long long>(key));
    return buf;
  }
  if (s.next_move != stones + 1)
    return "move number " + std::to_string(s.next_move) + " with " + std::to_string(stones) +
           " stones";

  // The packed line words that the assessment and evaluation read instead of the cells.
  const Board::LineGeometry& geo = g.geometry();
  for (int l = 0; l < geo.line_count; ++l) {
    uint64_t want = geo.empty_word[l];
    for (int p = 0, r = geo.start_row[l], c = geo.start_col[l]; p < geo.length[l];
         ++p, r += Board::STEP_ROW[geo.dir[l]], c += Board::STEP_COL[geo.dir[l]])
      want |= uint64_t(g[r][c]) << (2 * (p + Board::LINE_PAD));
    if (g.line_word(l) != want) return "packed word of line " + std::to_string(l) + " is stale";
  }

  const Engine::FrontierList& list = s.frontier;
  const Engine::FrontierFlags& flags = s.flags;
  bool in_list[Board::MAX_ORDER][Board::MAX_ORDER] = {};
  if (list.size < 0 || list.size > n * n) return "frontier size " + std::to_string(list.size);
  for (int i = 0; i < list.size; ++i) {
    const int r = list.cells[i].row, c = list.cells[i].col;
    if (r < 0 || r >= n || c < 0 || c >= n)
      return "frontier cell " + cell_text(r, c) + " off the board";
    if (in_list[r][c]) return "frontier holds " + cell_text(r, c) + " twice";
    in_list[r][c] = true;
    if (list.flat[i] != r * Board::MAX_ORDER + c)
      return "frontier flat index of " + cell_text(r, c) + " is " + std::to_string(list.flat[i]);
    if (flags({r, c}) != 0) return "frontier cell " + cell_text(r, c) + " has flag 1";
  }
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) {
      const bool stone = g[r][c] != Board::EMPTY;
      if (flags({r, c}) == 0 && !in_list[r][c] && !stone)
        return "flag 0 on " + cell_text(r, c) + ", an empty cell outside the frontier";
      if (r < n && c < n && !stone && near[r][c] != in_list[r][c])
        return "empty cell " + cell_text(r, c) +
               (near[r][c] ? " next to a stone is missing from" : " away from every stone is in") +
               " the frontier";
    }
  return "";
}

inline std::string position_fault(const Engine::Position& p) {
  return position_fault(SearchState::capture(p), p.keys());
}

}  // namespace Hardening
