// A match at the window: the start screen, turns, hints, the question before resigning or
// offering a draw, the end of a game and the restart, and a record opened to replay. It knows
// nothing of the window: the application draws what it shows and hands it the player's input.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/grid.h"
#include "engine/game.h"
#include "engine/hint.h"
#include "engine/progress_hook.h"
#include "engine/record.h"
#include "shell/game_records.h"
#include "shell/key_press.h"
#include "shell/layout.h"
#include "shell/options_screen.h"
#include "shell/paths.h"
#include "shell/play_options.h"
#include "shell/replay_viewer.h"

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

// What the match is doing, which says what the window shows and which input it takes.
enum class Mode {
  start,        // the start screen: the name, the side and the standard
  playing,      // the player's turn
  thinking,     // the engine's turn: its search runs once the frame that says so is shown
  hinting,      // a hint was asked for: its search runs once the frame that says so is shown
  question,     // the question before resigning or offering a draw waits for its answer
  over,         // the game has ended; RESTART (or an undo) leaves it
  viewing,      // a record opened from a file, shown move by move
  catching_up,  // the engine plays the record again up to the move it continues from
  options,      // the options screen, opened from the start screen (the `options` option)
};

// What a control is in the current mode: not shown; shown and taking presses; shown as usual
// but taking none now (the engine is at work, or something over it takes every press); shown
// faded, as a button that can no longer be pressed.
enum class ControlState { hidden, live, idle, faded };

// Every control of the window in the current mode. Drawing and input both read it, so a control
// is never live in one and dead in the other.
struct Controls {
  // The game's panel buttons.
  ControlState surrender = ControlState::hidden, draw = ControlState::hidden,
               restart = ControlState::hidden, undo = ControlState::hidden,
               hint = ControlState::hidden;
  // A record's replay buttons (first, previous, next and last move, and PLAY) and keys.
  ControlState replay = ControlState::hidden;
  // The question's answers, and Return and Escape.
  ControlState answers = ControlState::hidden;
  // OPTIONS on the start screen, F2 and Ctrl+O (the `options` option).
  ControlState options = ControlState::hidden;
  bool board = false;           // a press on an empty cell plays a stone there
  bool start_screen = false;    // the start screen's options, the name and Enter
  bool options_screen = false;  // the options screen's choices, DONE, Escape, F2 and Ctrl+O
};

inline bool live(ControlState s) { return s == ControlState::live; }

class Match {
 public:
  // Seconds on the clock that times the caret.
  using Clock = std::function<double()>;
  static constexpr double CARET_PHASE = 0.5;  // seconds shown, then seconds hidden

  // The match plays `game`, which outlives it and keeps the standard and side between games.
  // `paths` gives the default folder of the game records. What the options screen sets, and
  // the name typed with a play option on, are saved in `settings_file` (nothing: not saved, as
  // after --classic).
  explicit Match(Engine::Game& game, Clock clock = steady_seconds, PlayOptions options = {},
                 const Paths& paths = {},
                 std::optional<std::filesystem::path> settings_file = std::nullopt);

  Mode mode() const { return mode_; }
  // The controls of the current mode.
  Controls controls() const;

  // ---- input --------------------------------------------------------------------------------
  // A left-button press at window pixel (x, y) of a frame drawn with `layout`, which says what
  // lies there. On the board it is the player's half of a turn: the stone is placed and, unless
  // that ended the game, the mode turns to thinking. The caller shows the stone, then calls
  // engine_move().
  void click(const Layout& layout, int x, int y);
  // A left-button release. With the confirm option FF and PEACE act here, and only on a release
  // inside the button the press began on; so do the question's answers.
  void release(const Layout& layout, int x, int y);
  // A key press: the name and Enter on the start screen; Ctrl+Z and H in a game; Return and
  // Escape answer the question; the arrow keys, Home, End and Enter step through a record.
  void key(const KeyPress& key);
  // Text typed through the window system's text input (UTF-8): the name on the start screen,
  // with the text_input option.
  void text(std::string_view typed);
  // Whether a name fits its line in the side panel: with the text_input option typing stops
  // where it no longer would. Without this test a name has no limit.
  using NameFits = std::function<bool(std::string_view)>;
  void set_name_fits(NameFits fits) { name_fits_ = std::move(fits); }

  // ---- the start screen ---------------------------------------------------------------------
  // A side or standard chosen; every choice sets the start screen up afresh.
  void choose(Layout::Choice choice);

  // ---- a game -------------------------------------------------------------------------------
  // The engine's half of the turn, while thinking: its stone, the separator on stdout, the end
  // of the game.
  void engine_move();
  // The panel's buttons, while the player is to move.
  void surrender();
  void agree_draw();
  // The question the window asks before resigning or offering a draw (the confirm option).
  enum class Question { none, resign, draw, leave };
  Question question() const { return question_; }
  // Answers it: Yes (or Return) resigns or offers the draw, which the engine judges; No (or
  // Escape) leaves the game as it was.
  void answer(bool yes);
  // With the hint option, while the player is to move and no hint shows: H and the HINT button
  // ask for the engine's choice for the player. The mode turns to hinting; the caller shows
  // that, then calls find_hint(), which shows the hint until the player's next stone.
  void request_hint();
  void find_hint();
  // With the undo option, during a game or once it is over: takes back the last turn, or lifts
  // a result (the game's undo). Ctrl+Z and the UNDO button call it.
  void undo();
  // Once the game is over: back to the start screen with an empty name (with a play option on,
  // the name kept); the standard and side stay.
  void restart();
  // Ctrl+N with a play option on: back to the start screen as RESTART, from a game at any
  // point; with the confirm option it asks first while a game is under way. An unfinished
  // game's record is written first.
  void new_game();

  // ---- the options screen (the `options` option) -------------------------------------------
  // Opens it from the start screen, and closes it back to the start screen.
  void open_options();
  void close_options();
  // Sets a row to one of its choices for the next game, and saves it in the settings file.
  void choose_option(OptionsScreen::Row row, int index);
  // The options the next game starts with; the scale applies at once.
  const PlayOptions& next_options() const { return next_options_; }
  // One line when the settings file could not be written, until it next is.
  const std::string& settings_error() const { return settings_error_; }
  // Ctrl+Q with a play option on asks the window to close.
  bool quit_asked() const { return quit_asked_; }

  // ---- a record -----------------------------------------------------------------------------
  // A record opened from a file, shown at its last move.
  void open_record(Engine::Record record);
  int shown_move() const { return viewer_.shown(); }
  void show_move(int k);
  // Continues the game from the move shown. In one of the game's own records the roles stay and
  // the engine's moves up to there are played again (catch_up()); in any other the player takes
  // the side to move.
  void continue_game();
  // While catching up, plays on to the engine's next recorded move.
  void catch_up();
  // What the engines' long searches call now and then (a web page's loop lets the browser in).
  void set_progress_hook(Engine::ProgressHook hook);
  // The window closes: a game changed since it began is written to its record (the `record`
  // option).
  void close();
  // The file the current game's record was last written to; empty before its first write.
  const std::string& record_path() const { return records_.path(); }

  // ---- what a frame shows -------------------------------------------------------------------
  const Engine::Game& game() const { return *game_; }
  const PlayOptions& options() const { return options_; }
  const std::string& player_name() const { return player_name_; }
  // The engine's choice for the player, shown until the player's next stone.
  std::optional<Board::Cell> hint() const { return hint_; }
  // The engine declined the last draw offer; until the game changes.
  bool draw_declined() const { return draw_declined_; }
  // Up to two lines for the panel: the move a record shows, a replay that came out otherwise
  // than recorded, a record that could not be written.
  const std::string& note() const { return records_.note(); }
  // Counts the set-ups: the board picture and marker are made anew for each.
  std::uint64_t setups() const { return setups_; }

  // The caret of the name on the start screen: shown or hidden when its phase is over.
  bool caret_shown() const { return caret_shown_; }
  void update_caret();
  // Seconds until the caret next changes, or nothing when it does not show.
  std::optional<double> caret_due_in() const;

 private:
  // What changes the mode. The new mode follows from the event and the game.
  enum class Event {
    set_up,    // the start screen, afresh
    started,   // Enter on the start screen
    stone,     // the player's stone
    replied,   // the engine's stone
    ended,     // a result without a stone: resigned, or a draw agreed
    asked,     // FF or PEACE released on themselves (the confirm option)
    answered,  // the question's answer
    hint_asked,
    hint_found,
    undone,
    opened,     // a record opened
    continued,  // a record continued from the move shown
    caught_up,  // the engine has played the record up to there
    options_opened,
    options_closed,
  };
  // Every transition, in one place; also what entering a mode brings.
  void on(Event event);

  // What a press began on, for the buttons that act on the release.
  enum class Pressed { nothing, surrender, draw, yes, no };
  void set_up();
  void start_game();
  void ask(Question question);
  void offer_draw();
  void player_move(Board::Cell cell);
  void step_replay(ReplayViewer::Step step);
  void type_name(const KeyPress& key);
  // The keys a play option adds: F2, Ctrl+O, Ctrl+N, Ctrl+Q and Escape. True when taken.
  bool option_key(const KeyPress& key);
  // Back to the start screen from wherever the match is, its record written first.
  void leave_game();
  // Saves one setting in the settings file; a failure is kept for the window to say.
  void save(const SettingChange& change);

  // A pointer, not a reference, so that a match can be assigned afresh.
  Engine::Game* game_;
  PlayOptions options_;
  Clock clock_;
  Mode mode_ = Mode::start;
  Question question_ = Question::none;
  Pressed pressed_ = Pressed::nothing;
  std::string player_name_;
  bool caret_shown_ = true;
  double caret_changed_at_ = 0;  // seconds
  bool draw_declined_ = false;
  // The hint's own engine, made only with the hint option: it plays at the full level whatever
  // the game's, so a hint is the best advice the engine has. The hint, and the stones on the
  // board when it was found.
  std::unique_ptr<Engine::Hint> hint_engine_;
  Engine::ProgressHook progress_hook_;
  std::optional<Board::Cell> hint_;
  int hint_stones_ = 0;
  std::uint64_t setups_ = 0;
  GameRecords records_;
  ReplayViewer viewer_;
  NameFits name_fits_;
  Paths paths_;
  // What the options screen set, for the next game, and where it is saved.
  PlayOptions next_options_;
  std::optional<std::filesystem::path> settings_file_;
  std::string settings_error_;
  bool quit_asked_ = false;
};

}  // namespace Shell
