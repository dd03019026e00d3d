#include "engine/driver.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace {

// The elapsed seconds in the shortest form that reads back as the same value. A C++ library
// without floating-point to_chars (the web build's) gets the same digits from printf.
std::string shortest_decimal(double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, size_t(res.ptr - buf));
#else
  char buf[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

void write_stdout(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The fixed replies to the first stones of a game; nothing when none applies. The game only
// reaches these with the replies' cells empty; a position set up otherwise (a brain's BOARD)
// could hold a stone there, and then the search answers instead.
std::optional<Board::Cell> opening_reply(const Position& position, Board::Cell last) {
  const int c = position.standard().centre.col;
  std::optional<Board::Cell> reply;
  if (position.next_move() == 2) {
    if (position.grid()[c][c] != Board::EMPTY) reply = Board::Cell{c - 1, c};
  } else if (position.next_move() == 3) {
    const int dx = last.col - c, dy = last.row - c;
    const bool dy1 = dy == 1 || dy == -1;
    const bool dx1 = dx == 1 || dx == -1;
    if (dx == 0 && dy1)
      reply = Board::Cell{last.row, last.col + 1};
    else if (dy == 0 && dx1)
      reply = Board::Cell{last.row + 1, last.col};
    else if (dx == 1 && dy1)
      reply = Board::Cell{last.row, last.col - 2};
    else if (dx == -1 && dy1)
      reply = Board::Cell{last.row, last.col + 2};
  }
  if (reply && !position.is_empty(*reply)) return std::nullopt;
  return reply;
}

}  // namespace

Driver::Driver() : sink_(write_stdout) {}

void Driver::new_game() { shortlists_.clear(); }

void Driver::set_diagnostic_sink(DiagnosticSink sink) {
  sink_ = sink ? std::move(sink) : write_stdout;
}

void Driver::set_level(int level) {
  if (level < MIN_LEVEL || level > MAX_LEVEL)
    throw std::invalid_argument("level " + std::to_string(level) + " is not " +
                                std::to_string(MIN_LEVEL) + " to " + std::to_string(MAX_LEVEL));
  level_ = level;
}

Board::Cell Driver::choose_move(Position& position, Board::Cell last_opponent) {
  if (const auto cell = try_choose_move(position, last_opponent)) return *cell;
  throw std::logic_error("no empty cell left for a reply");
}

std::optional<Board::Cell> Driver::try_choose_move(Position& position, Board::Cell last_opponent) {
  last_value_.reset();
  if (const auto reply = opening_reply(position, last_opponent)) return *reply;

  // The root's moves: the shortlist's empty cells. A cached list may belong to another
  // position under the same key (keys collide); when none of its cells is free here, the list
  // is built afresh for this position.
  Shortlist root = search_.shortlist(position, true, position.key());
  Entry moves[Board::MAX_ORDER * Board::MAX_ORDER];
  int count = 0;
  for (const Entry& e : root)
    if (position.is_empty({e.row, e.col})) moves[count++] = e;
  if (count == 0 && root.count > 0) {
    root = search_.shortlist_uncached(position, true);
    for (const Entry& e : root) moves[count++] = e;
  }
  if (count == 0) return std::nullopt;
  if (level_ >= THREAT_LEVEL) {
    // The threat searches judge exactly what the shortlist's forced win only guesses.
    std::vector<Board::Cell> candidates;
    for (int i = 0; i < count; ++i) candidates.push_back({moves[i].row, moves[i].col});
    threats_.set_deadline(deadline_);
    const RootThreats threats = root_threats(position, candidates, budget_.threats, threats_);
    if (threats.win) {
      sink_("threat win " + std::to_string(threats.win->col) + ' ' +
            std::to_string(threats.win->row));
      last_value_ = WIN_SCORE;
      return *threats.win;
    }
    // When every move loses to the opponent's threats, the search chooses among them all.
    if (threats.threatened && !threats.safe.empty()) {
      count = 0;
      for (const Board::Cell& cell : threats.safe) moves[count++] = Entry{cell.row, cell.col, 0};
    }
    sink_("threats " + std::to_string(threats.threatened ? int(threats.safe.size()) : -1) +
          " safe");
    if (count == 1) return Board::Cell{moves[0].row, moves[0].col};
  }
  const Board::Cell first{moves[0].row, moves[0].col};
  if ((root.forced_win && level_ < THREAT_LEVEL) || count == 1) return first;

  const auto start = std::chrono::steady_clock::now();
  if (level_ >= THREAT_LEVEL) {
    PvSearch::Result result{first, std::nullopt, threats_.overrun()};
    if (!result.overrun) {
      // The deep search's shortlists go with it: kept for the game, they would cost megabytes
      // a move.
      const Shortlists::Mark mark = shortlists_.mark();
      result = deep_.choose(position, moves, count,
                            {budget_.deepest, budget_.search_nodes, budget_.vcf_frontier,
                             budget_.vcf_depth, budget_.vcf_nodes, budget_.extensions,
                             budget_.quiet_moves, deadline_},
                            sink_);
      shortlists_.cut(mark);
    }
    last_value_ = result.value;
    if (result.overrun)
      sink_(
          "clock guard: the search stopped at 90 % of the turn's time and plays the best move "
          "found so far");
    sink_(shortest_decimal(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
    return result.best;
  }
  const int deepest = level_ >= THREAT_LEVEL ? budget_.deepest : deepest_iteration(level_);
  // The guard looks at the clock only between root moves of level 5.
  bool overrun = level_ >= THREAT_LEVEL && threats_.overrun();
  std::optional<Board::Cell> previous, best;
  for (int depth = 0; depth <= deepest && !overrun; depth += 2) {
    search_.new_iteration();
    int64_t alpha = -ROOT_WINDOW;
    const int64_t beta = ROOT_WINDOW;
    best.reset();
    for (int i = 0; i < count; ++i) {
      if (deadline_ && level_ >= THREAT_LEVEL && std::chrono::steady_clock::now() >= *deadline_) {
        overrun = true;
        break;
      }
      const Entry& e = moves[i];
      const Board::Cell cell{e.row, e.col};
      const Position::Trial trial = position.try_stone(cell, Board::ENGINE_STONE);
      const int64_t value =
          -search_.alpha_beta(position, false, depth, -beta, -alpha,
                              position.key() ^ position.keys().engine[e.row][e.col]);
      position.undo_trial(cell, trial);
      if (value > alpha) {
        sink_(std::to_string(value) + ' ' + std::to_string(e.col) + ' ' + std::to_string(e.row) +
              ' ' + std::to_string(depth));
        best = cell;
        alpha = value;
      }
    }
    // An iteration cut short by the clock guard leaves the previous one's choice standing.
    if (overrun) {
      if (previous) best = previous;
      break;
    }
    // Only a search line that fills the board leaves an iteration without a best move; then the
    // previous iteration's choice, or the first entry, stands.
    if (!best) best = previous ? *previous : first;
    last_value_ = alpha;
    if (alpha == WIN_SCORE) return *best;
    if (alpha == -WIN_SCORE) return previous ? *previous : *best;
    previous = best;
  }
  if (!best) best = first;
  if (overrun)
    sink_("clock guard: the search stopped at 90 % of the turn's time and plays the best move "
          "found so far");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sink_(shortest_decimal(seconds));
  return *best;
}

}  // namespace Engine
