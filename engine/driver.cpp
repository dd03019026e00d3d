#include "engine/driver.h"

#include <chrono>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "board/keys.h"
#include "engine/evaluate.h"
#include "engine/frontier.h"
#include "engine/search.h"
#include "engine/shortlist.h"

namespace Engine {

namespace {

void write_stdout(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s = write_stdout;
  return s;
}

bool empty_cell(int x, int y) {
  return x >= 0 && y >= 0 && x < Board::board_order && y < Board::board_order &&
         Board::public_grid[y][x] == Board::GRID_NULL;
}

// The fixed replies to the first stones of a game; (-1, -1) when none applies. The game only
// reaches these with the replies' cells empty; a position set up otherwise (a brain's BOARD)
// could hold a stone there, and then the search answers instead.
std::pair<int, int> opening_reply(int lx, int ly) {
  const int c = Board::first_step().first;
  std::pair<int, int> reply{-1, -1};
  if (Board::STEP == 2) {
    if (Board::public_grid[c][c] != Board::GRID_NULL) reply = {c, c - 1};
  } else if (Board::STEP == 3) {
    const int dx = lx - c, dy = ly - c;
    const bool dy1 = dy == 1 || dy == -1;
    const bool dx1 = dx == 1 || dx == -1;
    if (dx == 0 && dy1) reply = {lx + 1, ly};
    else if (dy == 0 && dx1) reply = {lx, ly + 1};
    else if (dx == 1 && dy1) reply = {lx - 2, ly};
    else if (dx == -1 && dy1) reply = {lx + 2, ly};
  }
  if (reply.first >= 0 && !empty_cell(reply.first, reply.second)) return {-1, -1};
  return reply;
}

}  // namespace

void set_diagnostic_sink(std::function<void(std::string_view)> s) {
  sink() = s ? std::move(s) : write_stdout;
}

std::pair<int, int> go(int lx, int ly) {
  if (const auto reply = opening_reply(lx, ly); reply.first >= 0) return reply;

  const Shortlist root = find_suit(true, Board::current_special_number);
  if (root.count == 0) throw std::logic_error("go: no empty cell left for a reply");
  if (root.end_code || root.count == 1) return {root.entries[0].col, root.entries[0].row};

  const auto start = std::chrono::steady_clock::now();
  std::pair<int, int> previous{-1, -1};
  std::pair<int, int> best{-1, -1};
  for (int depth = 0; depth < DEPTH; depth += 2) {
    clear_value_hash_dict();
    int64_t alpha = -ROOT_WINDOW;
    const int64_t beta = ROOT_WINDOW;
    best = {-1, -1};
    for (const Entry& e : root) {
      Board::public_grid.set(e.row, e.col, Board::grid_black);
      is_in_huge_may_go.set(e.row, e.col, 0);
      const int n = add_may_go(e.col, e.row);
      const int64_t value = -kem_ab(false, depth, -beta, -alpha,
                                    Board::current_special_number ^ Board::zobrist_b[e.row][e.col]);
      Board::public_grid.set(e.row, e.col, Board::GRID_NULL);
      undo_may_go(n);
      if (value > alpha) {
        sink()(std::to_string(value) + ' ' + std::to_string(e.col) + ' ' + std::to_string(e.row) +
               ' ' + std::to_string(depth));
        best = {e.col, e.row};
        alpha = value;
      }
    }
    // Only a search line that fills the board leaves an iteration without a best move; then the
    // previous iteration's choice, or the first entry, stands.
    if (best.first < 0)
      best = previous.first >= 0 ? previous : std::pair<int, int>{root.entries[0].col, root.entries[0].row};
    if (alpha == WIN_SCORE) return best;
    if (alpha == -WIN_SCORE) return previous.first >= 0 ? previous : best;
    previous = best;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
  sink()(std::string_view(buf, size_t(res.ptr - buf)));
  return best;
}

std::pair<int, int> make_move(int gx, int gy) {
  remove_from_huge_may_go(gy, gx);
  Board::current_special_number ^= Board::zobrist_w[gy][gx];
  const auto [x, y] = go(gx, gy);
  remove_from_huge_may_go(y, x);
  Board::current_special_number ^= Board::zobrist_b[y][x];
  return {x, y};
}

}  // namespace Engine
