// A game driven the way the controller drives it, without a window: shared by the engine tests.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "board/tables.h"
#include "engine/driver.h"
#include "engine/frontier.h"
#include "engine/search.h"
#include "engine/shortlist.h"

namespace TestGame {

// Keys and tables once per process, in start-up order.
inline void load_model() {
  static bool done = [] {
    Board::zobrist_bw_generate(GOBANG_SOURCE_DIR "/img/guess_data.txt");
    Engine::get_new_is_in_huge_may_go();
    Board::build_line_tables();
    return true;
  }();
  (void)done;
}

// Enter on the start screen: a new game of the given standard; the engine opens at the centre
// when it plays black.
inline void new_game(int order, bool engine_black) {
  load_model();
  Board::set_standard(order);
  Board::is_black = engine_black;
  Board::current_special_number = 0;
  Board::STEP = 1;
  Engine::reset_huge_may_go();
  Board::activate_tables(order);
  Engine::clear_find_suit_hash_list();
  Board::public_grid.reset(order);
  Engine::get_new_is_in_huge_may_go();
  if (engine_black) {
    const auto [x, y] = Board::first_step();
    Board::current_special_number ^= Board::zobrist_b[y][x];
    Board::public_grid.set(y, x, Board::grid_black);
    ++Board::STEP;
    Engine::add_may_go(x, y);
  }
}

// A stone placed as add_step places it (no engine call).
inline void add_step(int x, int y, int code) {
  Board::public_grid.set(y, x, code);
  ++Board::STEP;
  Engine::add_may_go(x, y);
}

// The player's stone followed by the engine's reply; returns the reply and collects the
// diagnostic lines written meanwhile.
inline std::pair<int, int> turn(int x, int y, std::vector<std::string>* lines = nullptr) {
  add_step(x, y, Board::grid_white);
  Engine::set_diagnostic_sink([lines](std::string_view s) {
    if (lines) lines->emplace_back(s);
  });
  const auto reply = Engine::make_move(x, y);
  Engine::set_diagnostic_sink(nullptr);
  add_step(reply.first, reply.second, Board::grid_black);
  return reply;
}

}  // namespace TestGame
