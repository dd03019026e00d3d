/*
 * Carries a game from the start screen through play, questions, hints and the replay of records
 * back to the start screen. Clicks, keys and text are checked against controls(), which derives
 * what is live from the mode; the methods they reach change the Engine::Game and then report an
 * Event to on(), which picks the next mode. Long work is split off: a stone or a hint request just
 * changes the mode, and engine_move(), find_hint() and catch_up() do the work when called later,
 * returning at once in a mode that is not theirs. The game record is kept in step along the way.
 */
#include "shell/match.h"

#include <chrono>
#include <cstdio>

#include "shell/settings_writer.h"

#include "shell/utf8.h"

namespace Shell {

namespace {

// A name from a record's trailer shows in the panel only when it is valid UTF-8 of a sensible
// length; any text would do in the file.
bool showable_name(const std::string& s) { return s.size() <= 64 && Utf8::valid(s); }

std::optional<std::string> folder_of(const PlayOptions& options, const Paths& paths) {
  if (!options.record) return std::nullopt;
  return record_folder(*options.record, paths);
}

}  // namespace

// The steady clock counts from an arbitrary point and does not jump when the system time is set,
// so the difference between two readings is what counts.
double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// `options` is moved from, so the later members read options_ instead. Members are initialised in
// the order the class declares them, not in the order of this list: options_ has to be declared
// before player_name_, records_ and next_options_.
Match::Match(Engine::Game& game, Clock clock, PlayOptions options, const Paths& paths,
             std::optional<std::filesystem::path> settings_file)
    : game_(&game),
      options_(std::move(options)),
      clock_(std::move(clock)),
      player_name_(options_.name),
      records_(folder_of(options_, paths)),
      paths_(paths),
      next_options_(options_),
      settings_file_(std::move(settings_file)) {
  game_->engine().set_level(options_.level);
  if (options_.hint) hint_engine_ = std::make_unique<Engine::Hint>();
  set_up();
}

// ---- modes ------------------------------------------------------------------------------------

void Match::on(Event event) {
  // The game is read as it stands at this call, so a caller that plays, resigns or undoes must do
  // so before it reports the event.
  const Mode after_turn = game_->over() ? Mode::over : Mode::playing;
  switch (event) {
    case Event::set_up:
      mode_ = Mode::start;
      break;
    case Event::started:
    case Event::replied:
    case Event::ended:
    case Event::answered:
    case Event::hint_found:
    case Event::undone:
      mode_ = after_turn;
      break;
    case Event::stone:
      // A stone that ends the game leaves no reply to wait for; otherwise the engine is to move,
      // and engine_move() accepts this mode alone.
      mode_ = game_->over() ? Mode::over : Mode::thinking;
      break;
    case Event::asked:
      mode_ = Mode::question;
      break;
    case Event::hint_asked:
      mode_ = Mode::hinting;
      break;
    case Event::opened:
      mode_ = Mode::viewing;
      break;
    case Event::continued:
      mode_ = viewer_.catching_up() ? Mode::catching_up : after_turn;
      break;
    case Event::caught_up:
      // The replayed moves may stop where the engine owes a reply; it then thinks at once instead
      // of handing the turn to the player.
      mode_ = !game_->over() && game_->reply_due() ? Mode::thinking : after_turn;
      break;
    case Event::options_opened:
      mode_ = Mode::options;
      break;
    case Event::options_closed:
      mode_ = Mode::start;
      break;
  }
  // A stone played or taken back, or the end of the game, takes the hint away.
  if (hint_ && (game_->over() || game_->stone_count() != hint_stones_)) hint_.reset();
  // A game that ends is written to its record (the `record` option).
  if (mode_ == Mode::over) records_.write(*game_, player_name_);
}

// Input handling asks here before it acts, and undo(), restart() and request_hint() ask again, so
// a shortcut key cannot work a button that the mode has switched off.
Controls Match::controls() const {
  using enum ControlState;
  Controls c;
  if (mode_ == Mode::viewing) {
    c.replay = live;
    return c;
  }
  // The game's panel, under the start screen and the question too; with the confirm option FF
  // and PEACE fade once the game is over.
  const bool over = game_->over();
  // These are the resting states; the switch below raises to live the buttons that the mode lets
  // the player use.
  c.surrender = c.draw = options_.confirm && over ? faded : idle;
  c.restart = over ? idle : hidden;
  c.undo = options_.undo ? idle : hidden;
  c.hint = options_.hint ? idle : hidden;
  switch (mode_) {
    case Mode::start:
      c.start_screen = true;
      if (options_.options) c.options = live;
      break;
    case Mode::options:
      c.options_screen = true;
      break;
    case Mode::playing:
      c.surrender = c.draw = live;
      if (options_.undo) c.undo = live;
      // While a hint is shown no second one can be asked for; on() drops it once the number of
      // stones changes, and the button is live again in the next turn.
      if (options_.hint && !hint_) c.hint = live;
      c.board = true;
      break;
    case Mode::over:
      c.restart = live;
      // Undo outlives the end of the game: taking back moves from a finished game returns it to
      // playing.
      if (options_.undo) c.undo = live;
      break;
    case Mode::question:
      c.answers = live;
      break;
    case Mode::thinking:
    case Mode::hinting:
    case Mode::catching_up:
    case Mode::viewing:
      break;
  }
  return c;
}

// ---- input ------------------------------------------------------------------------------------

void Match::click(const Layout& layout, int x, int y) {
  // A new press forgets an earlier one whose release never came.
  pressed_ = Pressed::nothing;
  const Controls c = controls();
  if (live(c.replay)) {
    step_replay(ReplayViewer::step_of(layout.replay_control_at(x, y)));
    return;
  }
  if (live(c.answers)) {
    const Layout::Answer answer = layout.answer_at(x, y);
    if (answer == Layout::Answer::yes) pressed_ = Pressed::yes;
    if (answer == Layout::Answer::no) pressed_ = Pressed::no;
    return;
  }
  if (c.options_screen) {
    if (const auto choice = layout.options_choice_at(x, y))
      choose_option(OptionsScreen::ROWS[size_t(choice->row)], choice->index);
    if (layout.options_done_at(x, y)) close_options();
    return;
  }
  if (c.start_screen) {
    if (live(c.options) && layout.options_button_at(x, y))
      open_options();
    else if (layout.confirm_hint_at(x, y))
      start_game();
    else
      choose(layout.choice_at(x, y));
    return;
  }
  // With the confirm option FF and PEACE wait for the release.
  const Layout::Control control = layout.control_at(x, y);
  if (control == Layout::Control::surrender && live(c.surrender)) {
    if (options_.confirm)
      pressed_ = Pressed::surrender;
    else
      surrender();
  }
  if (control == Layout::Control::draw && live(c.draw)) {
    if (options_.confirm)
      pressed_ = Pressed::draw;
    else
      agree_draw();
  }
  if (control == Layout::Control::undo && live(c.undo)) undo();
  if (control == Layout::Control::hint && live(c.hint)) request_hint();
  if (control == Layout::Control::restart && live(c.restart)) {
    restart();
    // The start screen sees the same press.
    choose(layout.choice_at(x, y));
    return;
  }
  // Asked afresh instead of read from `c`, because a button above may have changed the mode: after
  // a hint request the mode is hinting, and the same press must not also place a stone.
  if (controls().board)
    if (const auto cell = layout.cell_at(game_->order(), x, y); cell && game_->empty_at(*cell))
      player_move(*cell);
}

// Completes what click() began: a question is asked or answered when press and release fall on the
// same button, so sliding off it before letting go cancels. The controls are read again since the
// mode may have changed between the two.
void Match::release(const Layout& layout, int x, int y) {
  const Pressed pressed = pressed_;
  pressed_ = Pressed::nothing;
  const Controls c = controls();
  const Layout::Control control = layout.control_at(x, y);
  const Layout::Answer answered = layout.answer_at(x, y);
  if (live(c.surrender) && pressed == Pressed::surrender && control == Layout::Control::surrender)
    ask(Question::resign);
  if (live(c.draw) && pressed == Pressed::draw && control == Layout::Control::draw)
    ask(Question::draw);
  if (live(c.answers) && pressed == Pressed::yes && answered == Layout::Answer::yes) answer(true);
  if (live(c.answers) && pressed == Pressed::no && answered == Layout::Answer::no) answer(false);
}

void Match::key(const KeyPress& key) {
  // Comes before the checks by mode, so that the shortcuts for a new game and for quitting also
  // reach the game during a question or a replay.
  if (option_key(key)) return;
  const Controls c = controls();
  if (c.options_screen) return;
  if (live(c.replay)) {
    step_replay(ReplayViewer::step_of(key));
  } else if (live(c.answers)) {
    if (key.kind == KeyPress::Kind::enter) answer(true);
    if (key.kind == KeyPress::Kind::escape) answer(false);
  } else if (c.start_screen) {
    type_name(key);
  } else {
    if (key.ctrl && key.character == 'z' && live(c.undo)) undo();
    if (key.kind == KeyPress::Kind::character && key.character == 'h' && !key.ctrl && live(c.hint))
      request_hint();
  }
}

// Returns true when the key is used up, even if nothing came of it: Ctrl+O during a game opens no
// screen, yet goes no further. On the options screen every key stops here, whether or not it
// closes the screen.
bool Match::option_key(const KeyPress& key) {
  // In the plain game every key does what it always did.
  if (!options_.any_play_option()) return false;
  const bool f2_or_ctrl_o =
      key.kind == KeyPress::Kind::f2 || (key.ctrl && key.character == 'o');
  if (mode_ == Mode::options) {
    if (f2_or_ctrl_o || key.kind == KeyPress::Kind::escape) close_options();
  } else if (f2_or_ctrl_o) {
    if (live(controls().options)) open_options();
  } else if (key.ctrl && key.character == 'n') {
    new_game();
  } else if (key.ctrl && key.character == 'q') {
    quit_asked_ = true;
  } else {
    return false;
  }
  return true;
}

// Characters are ignored here under text_input, as they would otherwise enter the name twice, once
// as a key and once through text(). With a play option on, a letter held with Ctrl is a shortcut
// and stays out of the name.
void Match::type_name(const KeyPress& key) {
  // With the text_input option the name comes through text(), and the keypad's Enter starts
  // the game as Return does.
  if (key.kind == KeyPress::Kind::enter && (!key.keypad || options_.text_input)) {
    start_game();
  } else if (key.kind == KeyPress::Kind::character && !options_.text_input &&
             !(key.ctrl && options_.any_play_option())) {
    player_name_ += key.character;
  } else if (key.kind == KeyPress::Kind::backspace && !player_name_.empty()) {
    // One whole character: its UTF-8 continuation bytes go with its first byte.
    player_name_.resize(options_.text_input ? Utf8::last_start(player_name_)
                                            : player_name_.size() - 1);
  }
}

void Match::text(std::string_view typed) {
  if (!controls().start_screen || !options_.text_input) return;
  // Character by character, so that a pasted or composed text stops where the name fills its
  // panel line. Control characters never come as text; a stray one is left out.
  for (size_t i = 0; i < typed.size();) {
    const size_t end = Utf8::end_of(typed, i);
    const std::string_view character = typed.substr(i, end - i);
    // Moved on before the tests below, so that a character left out by `continue` is not read
    // again forever.
    i = end;
    // The cast matters where char is signed: the first byte of a two-byte letter, such as 0xC3,
    // would be -61 there, less than 0x20, and the letter would be dropped as a control character.
    if (static_cast<unsigned char>(character[0]) < 0x20 || character == "\x7f") continue;
    // The length in bytes to cut back to, which removes the whole character if it does not fit.
    const size_t before = player_name_.size();
    player_name_ += character;
    if (name_fits_ && !name_fits_(player_name_)) {
      player_name_.resize(before);
      return;
    }
  }
}

// ---- the start screen -------------------------------------------------------------------------

void Match::set_up() {
  // The board as the start screen shows it: the frontier list and the key wait for the game.
  game_->clear_board(game_->order());
  question_ = Question::none;
  draw_declined_ = false;
  pressed_ = Pressed::nothing;
  // The caret starts visible with a full phase ahead of it.
  caret_changed_at_ = clock_();
  caret_shown_ = true;
  hint_.reset();
  ++setups_;
  on(Event::set_up);
}

// The chosen side and board size are kept in the game itself, and set_up() clears the board at the
// order found there. A press that hits no option still ends in set_up(), so it restarts the
// caret's phase.
void Match::choose(Layout::Choice choice) {
  if (mode_ != Mode::start) return;
  using enum Layout::Choice;
  if (choice == player_white)
    game_->set_engine_plays_black(true);
  else if (choice == player_black)
    game_->set_engine_plays_black(false);
  else if (choice == standard_15)
    game_->clear_board(15);
  else if (choice == standard_19)
    game_->clear_board(19);
  else if (choice == standard_20)
    game_->clear_board(20);
  set_up();
}

void Match::start_game() {
  // What the options screen set applies from this game on.
  if (next_options_ != options_) {
    // Compared before options_ is overwritten; afterwards the two would be equal and the change of
    // folder would go unnoticed.
    const bool folder_changed = next_options_.record != options_.record;
    options_ = next_options_;
    game_->engine().set_level(options_.level);
    if (options_.hint && !hint_engine_) {
      hint_engine_ = std::make_unique<Engine::Hint>();
      // set_progress_hook() could reach just the engines that existed when it was called, so an
      // engine made later takes the hook kept from then.
      hint_engine_->engine().set_progress_hook(progress_hook_);
    }
    if (folder_changed) records_ = GameRecords(folder_of(options_, paths_));
  }
  // With a play option on, the name typed is kept for the next game and the next launch.
  if (options_.any_play_option() && player_name_ != options_.name) {
    // Both copies get the name. Were next_options_ left behind, the next start would see a
    // difference and copy the old name back.
    options_.name = next_options_.name = player_name_;
    save({"name", player_name_});
  }
  set_up();
  game_->start(game_->order(), game_->engine_plays_black());
  if (hint_engine_) hint_engine_->new_game();
  // With the engine as Black its opening is played before the record begins, so the record is
  // handed a game that already contains it.
  if (game_->engine_plays_black()) game_->begin();
  records_.begin(*game_, player_name_);
  on(Event::started);
}

void Match::update_caret() {
  const double now = clock_();
  // However late the call, the caret flips once and its next phase counts from now, so missed
  // phases are not made up.
  if (mode_ == Mode::start && now - caret_changed_at_ >= CARET_PHASE) {
    caret_shown_ = !caret_shown_;
    caret_changed_at_ = now;
  }
}

// Lets a caller sleep until the next flip. With a phase of P, asking P/4 after the last flip gives
// 3P/4; a flip that is overdue gives a negative number. Outside the start screen there is nothing
// to wait for.
std::optional<double> Match::caret_due_in() const {
  if (mode_ != Mode::start) return std::nullopt;
  return caret_changed_at_ + CARET_PHASE - clock_();
}

// ---- a game -----------------------------------------------------------------------------------

void Match::player_move(Board::Cell cell) {
  draw_declined_ = false;
  // The game judges the stone: five, or a full board without five, ends it.
  game_->play_opponent(cell);
  // The reply is not computed here: the mode becomes thinking, which leaves room to show the
  // player's stone before the search.
  on(Event::stone);
}

void Match::engine_move() {
  if (mode_ != Mode::thinking) return;
  game_->reply();
  std::fputs(SEPARATOR, stdout);
  // Output to a pipe is buffered, so without the flush a program reading it could wait for the end
  // of this turn.
  std::fflush(stdout);
  on(Event::replied);
  records_.replied(*game_, player_name_);
}

void Match::surrender() {
  if (mode_ != Mode::playing) return;
  game_->resign();
  on(Event::ended);
}

void Match::agree_draw() {
  if (mode_ != Mode::playing) return;
  game_->agree_draw();
  on(Event::ended);
}

void Match::ask(Question question) {
  question_ = question;
  on(Event::asked);
}

void Match::answer(bool yes) {
  if (mode_ != Mode::question) return;
  // The question is copied because question_ is cleared next, and the mode goes back to playing
  // before the answer is carried out: surrender() and agree_draw() do nothing while the mode is
  // still question.
  const Question asked = question_;
  question_ = Question::none;
  on(Event::answered);
  if (!yes) return;
  if (asked == Question::resign) surrender();
  if (asked == Question::draw) offer_draw();
  if (asked == Question::leave) leave_game();
}

// Reached through the confirm question alone; without that option PEACE calls agree_draw()
// directly and the engine is not consulted.
void Match::offer_draw() {
  if (game_->accepts_draw())
    agree_draw();
  else
    draw_declined_ = true;
}

void Match::request_hint() {
  if (!live(controls().hint)) return;
  on(Event::hint_asked);
}

void Match::find_hint() {
  if (mode_ != Mode::hinting) return;
  hint_ = hint_engine_->suggest(*game_);
  // Has to be set before on(), which compares it with the stones on the board and would otherwise
  // throw the new hint away at once.
  hint_stones_ = game_->stone_count();
  on(Event::hint_found);
}

void Match::undo() {
  if (!live(controls().undo)) return;
  draw_declined_ = false;
  game_->undo();
  on(Event::undone);
}

void Match::restart() {
  if (!live(controls().restart)) return;
  leave_game();
}

void Match::leave_game() {
  // A game left unfinished keeps its record as it stands.
  if (mode_ != Mode::catching_up && mode_ != Mode::viewing) records_.write(*game_, player_name_);
  records_.stop();
  records_.set_note({});
  // With a play option on, the name stays for the next game; in the plain game it is typed anew
  // each time.
  if (!options_.any_play_option()) player_name_.clear();
  question_ = Question::none;
  set_up();
  game_->restart();
}

void Match::new_game() {
  switch (mode_) {
    case Mode::start:
    case Mode::options:
    case Mode::thinking:
    case Mode::hinting:
    case Mode::catching_up:
    case Mode::question:
      // The key is ignored while the engine has work pending or a question is open, and on screens
      // where no game has begun.
      return;
    case Mode::playing:
      // A game under way: a stone of the player's stands on the board.
      if (options_.confirm && game_->stone_count() > (game_->engine_plays_black() ? 1 : 0)) {
        ask(Question::leave);
        return;
      }
      break;
    case Mode::over:
    case Mode::viewing:
      break;
  }
  leave_game();
}

// ---- the options screen -----------------------------------------------------------------------

void Match::open_options() {
  if (mode_ != Mode::start || !options_.options) return;
  on(Event::options_opened);
}

void Match::close_options() {
  if (mode_ != Mode::options) return;
  on(Event::options_closed);
}

void Match::choose_option(OptionsScreen::Row row, int index) {
  if (mode_ != Mode::options) return;
  // The change goes into next_options_ and to the settings file at once, but start_game() is what
  // brings it into force.
  if (const auto change = OptionsScreen::choose(next_options_, row, index)) save(*change);
}

void Match::save(const SettingChange& change) {
  // Without a settings file the choices still hold for this run.
  if (!settings_file_) return;
  if (const auto error = save_settings(*settings_file_, {change})) {
    std::fprintf(stderr, "gobang: %s\n", error->c_str());
    settings_error_ = *error;
  } else {
    settings_error_.clear();
  }
}

// ---- a record ---------------------------------------------------------------------------------

void Match::open_record(Engine::Record record) {
  // The record is moved into the viewer, so from here on it is read through viewer_.record() and
  // not through the parameter.
  viewer_.open(std::move(record));
  records_.stop();
  player_name_.clear();
  const Engine::Record& opened = viewer_.record();
  if (const auto own = viewer_.own()) {
    // A true `own` means that the engine had Black, which is how continue_game() passes it to
    // start(); the player's name is then White's.
    const std::string& name = *own ? opened.white : opened.black;
    if (showable_name(name)) player_name_ = name;
  }
  // Sets the record's board size first, since set_up() clears the board at whatever order the game
  // has.
  game_->clear_board(opened.order);
  set_up();
  on(Event::opened);
  // A record opens at its last move. This must follow the event above, because show_move() works
  // in viewing mode alone.
  show_move(viewer_.moves());
}

void Match::show_move(int k) {
  if (mode_ != Mode::viewing) return;
  viewer_.show(*game_, k);
  records_.set_note(viewer_.shown_note());
}

void Match::step_replay(ReplayViewer::Step step) {
  if (step == ReplayViewer::Step::play)
    continue_game();
  else if (step != ReplayViewer::Step::none)
    show_move(viewer_.move_after(step));
}

// Play goes on from the move shown. In a game the engine took part in it keeps its side, and its
// moves are replayed step by step by catch_up(); in another record the stones are simply set up.
void Match::continue_game() {
  if (mode_ != Mode::viewing) return;
  const int k = viewer_.shown();
  records_.set_note({});
  const Engine::Record& opened = viewer_.record();
  if (const auto own = viewer_.own()) {
    if (k == 0) {
      game_->start(opened.order, *own);
      if (*own) game_->begin();
    } else {
      // The engine's lines were written when the game was played; they are not written again.
      game_->engine().set_diagnostic_sink([](std::string_view) {});
      viewer_.begin_catch_up(*game_, *own);
    }
  } else {
    // The player takes the side to move.
    const bool engine_black = k % 2 == 1;
    // Black has the odd moves. After k = 3 White is to move, so the player gets White and the
    // engine Black; after k = 4 it is the other way round.
    game_->start(opened.order, engine_black);
    if (k > 0) game_->setup(Engine::stones_of(opened, k, engine_black));
  }
  records_.begin(*game_, player_name_);
  records_.continue_from(opened, k);
  if (viewer_.catching_up()) records_.set_note(viewer_.progress_note());
  on(Event::continued);
}

// Replays one step a call, so that the progress note can be shown between steps; the lines after
// the first test run once no step is left.
void Match::catch_up() {
  if (mode_ != Mode::catching_up) return;
  if (viewer_.catch_up_step()) {
    records_.set_note(viewer_.progress_note());
    return;
  }
  // Takes away the silent sink that continue_game() set, which would otherwise swallow the
  // engine's lines for the rest of the game.
  game_->engine().set_diagnostic_sink(nullptr);
  records_.set_note({});
  if (const auto move = viewer_.end_catch_up())
    records_.set_note("Engine plays otherwise from move " + std::to_string(*move) +
                      "; position kept");
  records_.rebase(*game_, player_name_);
  if (!game_->over() && game_->reply_due()) records_.rebase_after_reply();
  // Comes last: if the replayed game is over, on() writes the record straight away, and it must
  // have been rebased by then.
  on(Event::caught_up);
}

void Match::set_progress_hook(Engine::ProgressHook hook) {
  progress_hook_ = hook;
  game_->engine().set_progress_hook(hook);
  if (hint_engine_) hint_engine_->engine().set_progress_hook(hook);
}

void Match::close() {
  // A game still catching up holds just part of the moves it is continuing, so it is not written.
  if (mode_ != Mode::catching_up) records_.write(*game_, player_name_);
}

}  // namespace Shell
