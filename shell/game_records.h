// The records of a match: with the `record` option each game is written to a file of its own at
// its end and when the window closes, whenever it changed since it began and since it was last
// written. Also the note the panel shows under the buttons, which speaks of records: the move a
// record shows, a replay that came out otherwise than recorded, a record that could not be
// written.
#pragma once
#include <optional>
#include <string>

#include "engine/game.h"
#include "engine/record.h"
#include "shell/record_keeper.h"

namespace Shell {

class GameRecords {
 public:
  // `folder` is where the records go; nothing when games are not recorded.
  explicit GameRecords(std::optional<std::string> folder);

  // A new game whose record is kept from here on, holding what the game holds now; `player` is
  // the player's name in it.
  void begin(const Engine::Game& game, const std::string& player);
  // The game is not one to record until the next begin(): it was left for the start screen, or
  // a record was opened.
  void stop() { recording_ = false; }
  // The game continues `record` from its first `moves` moves, which keep the record's times.
  void continue_from(const Engine::Record& record, int moves);
  // What the game holds now is its start, as if it had begun here: a continued record once the
  // engine has played up to where it continues.
  void rebase(const Engine::Game& game, const std::string& player);
  // The start is taken again after the engine's next reply, which answers the record's last
  // stone and so is no change of the player's.
  void rebase_after_reply() { rebase_after_reply_ = true; }
  void replied(const Engine::Game& game, const std::string& player);

  // Writes the game's record when it changed since it began and since it was last written. A
  // record that could not be written is not tried again until the game changes; the note says
  // why meanwhile.
  void write(const Engine::Game& game, const std::string& player);

  // The record of the game as it stands.
  Engine::Record current(const Engine::Game& game, const std::string& player) const;

  // The file the game's record was last written to; empty before its first write.
  const std::string& path() const;

  // Up to two lines for the panel.
  const std::string& note() const { return note_; }
  void set_note(std::string note) { note_ = std::move(note); }

 private:
  std::optional<RecordKeeper> keeper_;
  bool recording_ = false;
  // What the record held when the game began and when it was last written.
  Engine::Record baseline_, written_;
  bool rebase_after_reply_ = false;
  // The record a continued game took its first moves from, and how many.
  Engine::Record continued_;
  int continued_at_ = 0;
  std::string note_;
};

}  // namespace Shell
