// The match controller: start screen, turns, end of game and restart. It knows nothing of the
// window: the application draws what it holds and presents it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "engine/game.h"
#include "engine/hint.h"
#include "engine/record.h"
#include "engine/replay.h"
#include "shell/key_press.h"
#include "shell/layout.h"
#include "shell/paths.h"
#include "shell/play_options.h"
#include "shell/record_keeper.h"

namespace Shell {

using Winner = Engine::Winner;

// The line written after every engine stone: 34 em dashes, then four empty lines.
inline constexpr const char* SEPARATOR =
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\n\n\n\n\n";

// Seconds on a steady clock.
double steady_seconds();

class Match {
 public:
  // Seconds on the clock that times the caret.
  using Clock = std::function<double()>;
  static constexpr double CARET_PHASE = 0.5;  // seconds shown, then seconds hidden

  // The match plays `game`, which outlives it and keeps the standard and side between games.
  // `paths` gives the default folder of the game records.
  explicit Match(Engine::Game& game, Clock clock = steady_seconds, PlayOptions options = {},
                 const Paths& paths = {});

  // A left-button press at window pixel (x, y) of a frame drawn with `layout`, which says what
  // lies there. On the board it is the player's half of a turn: the stone is placed and, unless
  // that ended the game, engine_to_move() turns true. The caller shows the stone, then calls
  // engine_move().
  void click(const Layout& layout, int x, int y);
  bool engine_to_move() const { return engine_to_move_; }
  // The engine's half of the turn: its stone, the separator on stdout, the end of the game.
  void engine_move();
  // A left-button release at window pixel (x, y) of a frame drawn with `layout`. With the
  // confirm option FF and PEACE act here, and only on a release inside the button the press began
  // on; so do the question's answers.
  void release(const Layout& layout, int x, int y);
  // A key press: the name and Enter on the start screen; H asks for a hint in a game.
  void key(const KeyPress& key);
  // Text typed through the window system's text input (UTF-8): the name on the start screen,
  // with the text_input option.
  void text(std::string_view typed);
  // Whether a name fits its line in the side panel: with the text_input option typing stops
  // where it no longer would. Without this test a name has no limit.
  using NameFits = std::function<bool(std::string_view)>;
  void set_name_fits(NameFits fits) { name_fits_ = std::move(fits); }

  // The question the window asks before resigning or offering a draw (the confirm option).
  enum class Question { none, resign, draw };
  // Answers it: Yes (or Return) resigns or offers the draw, which the engine judges; No (or
  // Escape) leaves the game as it was.
  void answer(bool yes);

  // With the hint option, while the player is to move: H and the HINT button ask for the
  // engine's choice for the player. hint_due() then turns true; the caller shows that, then
  // calls find_hint(), which sets `hint` until the player's next stone.
  void request_hint();
  bool hint_due() const { return hint_due_; }
  void find_hint();

  // The panel's buttons, pressed through click() within their layout rectangles.
  void surrender();
  void agree_draw();
  void restart();
  // With the undo option, during a game: takes back the last turn, or lifts a result (the
  // game's undo). Ctrl+Z and the UNDO button call it.
  void undo();

  // A record opened from a file, shown at its last move. The arrow keys, Home, End and the
  // replay buttons step through it; Enter and PLAY continue the game from the move shown.
  void open_record(Engine::Record record);
  // True while a record is shown and not yet continued.
  bool replaying() const { return shown_.has_value(); }
  int shown_move() const { return shown_.value_or(0); }
  void show_move(int k);
  // Continues the game from the move shown. In one of the game's own records the roles stay and
  // the engine's moves up to there are played again (catch_up()); in any other the player takes
  // the side to move.
  void continue_game();
  // True while the engine plays the record again up to the move shown; each catch_up() plays
  // on to its next move. Once done, engine_to_move() tells whether the engine moves next.
  bool catching_up() const { return replay_.has_value(); }
  void catch_up();
  // The window closes: a game changed since it began is written to its record (the `record`
  // option).
  void close();
  // Up to two lines for the panel: the move a record shows, a replay that came out otherwise than
  // recorded, a record that could not be written.
  const std::string& note() const { return note_; }

  // Shows or hides the caret when its phase is over, on the start screen.
  void update_caret();
  // Seconds until the caret next changes, or nothing when it does not show.
  std::optional<double> caret_due_in() const;

  // The board and side for the start of a game: tables, marker, caret, an empty grid and
  // frontier flags for the current standard.
  void set_up();
  // Places a stone of cell code `code` as it stands, with the next move number, and makes it
  // the last move (set-ups for tests and benchmarks).
  void place_stone(Board::Cell cell, int code);

  // What a frame shows besides these members: the position and the options.
  int order() const;
  bool engine_plays_black() const;
  const Board::Grid& grid() const;
  // True when no empty cell is left on the board.
  bool board_full() const;
  const PlayOptions& options() const { return options_; }
  // Counts the set-ups: the board picture and marker are made anew for each.
  std::uint64_t setups() const { return setups_; }

  bool playing = false;  // false while the start screen shows
  // Read from the game after every change: the result, and the marker and move numbers that
  // its moves give.
  bool over = false;  // once the game has ended, until the restart
  Winner winner = Winner::none;
  std::string player_name;
  bool caret_shown = true;
  double caret_changed_at = 0;  // seconds
  std::optional<Board::Cell> last_move;
  std::array<std::array<int, Board::MAX_ORDER>, Board::MAX_ORDER> move_numbers{};
  // The engine's choice for the player, shown until the player's next stone.
  std::optional<Board::Cell> hint;
  std::vector<Board::Cell> five;  // the line that won the game
  Question question = Question::none;
  bool draw_declined = false;  // the engine declined the last offer; until the next change

 private:
  // What a press began on, for the buttons that act on the release.
  enum class Pressed { nothing, surrender, draw, yes, no };
  void offer_draw();
  void choose(Layout::Choice choice);
  void player_move(Board::Cell cell);
  // Reads the result, the last move and the move numbers from the game.
  void sync();
  // The replay's buttons (the control under a press) and keys.
  void click_replay(Layout::ReplayControl control);
  void key_replay(const KeyPress& key);
  // A new game whose record is kept from here on.
  void begin_record();
  // Writes the game's record when it has changed since it began and since it was last written,
  // at its end or when the window closes.
  void write_record(bool closing);
  Engine::Record current_record() const;
  void show_replay_progress();

  // A pointer, not a reference, so that a match can be assigned afresh.
  Engine::Game* game_;
  PlayOptions options_;
  Clock clock_;
  bool engine_to_move_ = false;
  // The hint's own engine, made only with the hint option: it plays at the full level whatever
  // the game's, so a hint is the best advice the engine has. The stones on the board when the
  // hint was found.
  std::unique_ptr<Engine::Hint> hint_engine_;
  bool hint_due_ = false;
  int hint_stones_ = 0;
  std::uint64_t setups_ = 0;

  std::string note_;
  // A record opened to replay, and the move it shows while it is not yet continued.
  Engine::Record opened_;
  std::optional<int> shown_;
  // The record's moves up to where the game continues it: their times go into the new record.
  int continued_at_ = 0;
  std::optional<Engine::Replay> replay_;
  // The game's record (the `record` option): whether this game's is kept, what it held when the
  // game began and when it was last written, and the baseline still to be taken after the
  // engine's first reply.
  std::optional<RecordKeeper> keeper_;
  bool recording_ = false;
  Engine::Record baseline_, written_;
  bool baseline_after_reply_ = false;
  Pressed pressed_ = Pressed::nothing;
  NameFits name_fits_;
};

}  // namespace Shell
