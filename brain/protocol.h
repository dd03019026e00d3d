// The brain's side of the text protocol that board programs and tournament managers speak:
// one command line in, answer lines out.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"

namespace Brain {

inline constexpr const char* ABOUT_LINE = "name=\"pbrain-gobang\", version=\"" GOBANG_VERSION
                                          "\", author=\"Kem Dorvel-Velsa\", country=\"Unknown\"";

class Protocol {
 public:
  // Writes one answer line; the writer adds the line feed and flushes.
  using Writer = std::function<void(std::string_view)>;

  // key_file_error: the key file's fault when it could not be loaded (then no game can start
  // and `keys` is not read). The engine's diagnostic lines go out through `out` as MESSAGE
  // lines. The engine plays at `level` in every game.
  Protocol(Writer out, const Board::KeySet& keys, std::optional<std::string> key_file_error,
           int level = Engine::DEFAULT_LEVEL);

  // Handles one input line (without its line feed). Returns false once END has been read.
  bool handle_line(std::string_view line);
  // Handles a line that was too long to be read.
  void handle_too_long();

  const Engine::Game& game() const { return game_; }

 private:
  void command(std::string_view word, std::string_view args);
  void start(std::string_view args);
  void restart(std::string_view args);
  void begin(std::string_view args);
  void turn(std::string_view args);
  void takeback(std::string_view args);
  void info(std::string_view args);
  void board(std::string_view args);
  void block_line(std::string_view line);
  void block_done();
  void abort_block(std::string_view why);
  // The error when there is no game to play on, or nothing.
  std::optional<std::string> no_game() const;
  bool on_board(int x, int y) const;
  void reply();
  void error(std::string_view text);
  // At level 5: the node budget and the clock guard for the next move, from the INFO limits.
  void budget_move();

  Writer out_;
  std::optional<std::string> key_file_error_;
  Engine::Game game_;

  // The INFO limits in milliseconds (max_memory in bytes); nothing until a manager sends one.
  // Only level 5 reads them.
  std::optional<int64_t> timeout_turn_, timeout_match_, time_left_, max_memory_;

  // An open BOARD block: its stones so far and its first fault. Stones are checked as they
  // arrive, so the list never holds more than one entry per cell.
  bool in_block_ = false;
  std::vector<Engine::Stone> block_stones_;
  std::string block_fault_;
  bool block_taken_[Board::MAX_ORDER][Board::MAX_ORDER]{};
};

}  // namespace Brain
