#include "shell/controller.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "shell/utf8.h"

namespace Shell {

namespace {

// A name from a record's trailer shows in the panel only when it is valid UTF-8 of a sensible
// length; any text would do in the file.
bool showable_name(const std::string& s) { return s.size() <= 64 && Utf8::valid(s); }

}  // namespace

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Match::Match(Engine::Game& game, Clock clock, PlayOptions options, const Paths& paths)
    : game_(&game), options_(std::move(options)), clock_(std::move(clock)) {
  if (options_.record) keeper_.emplace(record_folder(*options_.record, paths));
  game_->engine().set_level(options_.level);
  if (options_.hint) hint_engine_ = std::make_unique<Engine::Hint>();
  set_up();
}

void Match::set_up() {
  // The board as the start screen shows it: the frontier list and the key wait for the game.
  game_->clear_board(game_->order());
  question = Question::none;
  draw_declined = false;
  pressed_ = Pressed::nothing;
  caret_changed_at = clock_();
  caret_shown = true;
  hint.reset();
  hint_due_ = false;
  sync();
  ++setups_;
}

void Match::sync() {
  over = game_->over();
  winner = game_->winner();
  five = game_->winning_line();
  move_numbers = {};
  const std::vector<Engine::Move>& moves = game_->moves();
  for (size_t i = 0; i < moves.size(); ++i)
    move_numbers[moves[i].cell.row][moves[i].cell.col] = int(i) + 1;
  last_move.reset();
  if (!moves.empty()) last_move = moves.back().cell;
  if (over) write_record(false);
  // A stone played or taken back, or the end of the game, takes the hint away.
  if (hint && (over || game_->stone_count() != hint_stones_)) hint.reset();
}

void Match::place_stone(Board::Cell cell, int code) {
  game_->place(cell, code);
  sync();
}

void Match::player_move(Board::Cell cell) {
  draw_declined = false;
  // The game judges the stone: five, or a full board without five, ends it.
  game_->play_opponent(cell);
  sync();
  if (!over) engine_to_move_ = true;
}

void Match::engine_move() {
  if (!engine_to_move_) return;
  engine_to_move_ = false;
  game_->reply();
  std::fputs(SEPARATOR, stdout);
  std::fflush(stdout);
  sync();
  if (baseline_after_reply_) {
    baseline_ = current_record();
    baseline_after_reply_ = false;
  }
}

void Match::click(const Layout& layout, int x, int y) {
  pressed_ = Pressed::nothing;
  if (catching_up()) return;
  if (replaying()) {
    click_replay(layout.replay_control_at(x, y));
    return;
  }
  if (playing && question != Question::none) {
    // The question waits for its answer; nothing else takes presses meanwhile.
    const Layout::Answer answer = layout.answer_at(x, y);
    if (answer == Layout::Answer::yes) pressed_ = Pressed::yes;
    if (answer == Layout::Answer::no) pressed_ = Pressed::no;
    return;
  }
  if (playing) {
    // RESTART acts only once the game is over, UNDO only with the undo option. With the confirm
    // option FF and PEACE wait for the release, and take no press once the game is over.
    const Layout::Control control = layout.control_at(x, y);
    if (!options_.confirm) {
      if (control == Layout::Control::surrender) surrender();
      if (control == Layout::Control::draw) agree_draw();
    } else if (!over) {
      if (control == Layout::Control::surrender) pressed_ = Pressed::surrender;
      if (control == Layout::Control::draw) pressed_ = Pressed::draw;
    }
    if (control == Layout::Control::restart) restart();
    if (control == Layout::Control::undo && options_.undo) undo();
    if (control == Layout::Control::hint && options_.hint) request_hint();
    // A restart above has already returned to the start screen, so this tests afresh and the
    // start screen below sees the same click.
    if (!over)
      if (const auto cell = layout.cell_at(order(), x, y); cell && game_->empty_at(*cell))
        player_move(*cell);
  }
  if (!playing) choose(layout.choice_at(x, y));
}

void Match::release(const Layout& layout, int x, int y) {
  const Pressed pressed = pressed_;
  pressed_ = Pressed::nothing;
  if (!playing || catching_up() || replaying()) return;
  const Layout::Control control = layout.control_at(x, y);
  const Layout::Answer answered = layout.answer_at(x, y);
  if (pressed == Pressed::surrender && control == Layout::Control::surrender && !over)
    question = Question::resign;
  if (pressed == Pressed::draw && control == Layout::Control::draw && !over)
    question = Question::draw;
  if (pressed == Pressed::yes && answered == Layout::Answer::yes) answer(true);
  if (pressed == Pressed::no && answered == Layout::Answer::no) answer(false);
}

void Match::answer(bool yes) {
  const Question asked = question;
  question = Question::none;
  if (!yes) return;
  if (asked == Question::resign) surrender();
  if (asked == Question::draw) offer_draw();
}

void Match::offer_draw() {
  if (over) return;
  if (game_->accepts_draw())
    agree_draw();
  else
    draw_declined = true;
}

void Match::choose(Layout::Choice choice) {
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

void Match::key(const KeyPress& key) {
  if (catching_up()) return;
  if (replaying()) {
    key_replay(key);
    return;
  }
  if (playing) {
    if (question != Question::none) {
      if (key.kind == KeyPress::Kind::enter) answer(true);
      if (key.kind == KeyPress::Kind::escape) answer(false);
      return;
    }
    if (options_.undo && key.ctrl && key.character == 'z') undo();
    if (key.kind == KeyPress::Kind::character && key.character == 'h' && !key.ctrl) request_hint();
    return;
  }
  // With the text_input option the name comes through text(), and the keypad's Enter starts
  // the game as Return does.
  if (key.kind == KeyPress::Kind::enter && (!key.keypad || options_.text_input)) {
    playing = true;
    set_up();
    game_->start(game_->order(), game_->engine_plays_black());
    if (hint_engine_) hint_engine_->new_game();
    if (engine_plays_black()) game_->begin();
    begin_record();
    sync();
  } else if (key.kind == KeyPress::Kind::character && !options_.text_input) {
    player_name += key.character;
  } else if (key.kind == KeyPress::Kind::backspace && !player_name.empty()) {
    // One whole character: its UTF-8 continuation bytes go with its first byte.
    player_name.resize(options_.text_input ? Utf8::last_start(player_name)
                                           : player_name.size() - 1);
  }
}

void Match::text(std::string_view typed) {
  if (playing || !options_.text_input) return;
  // Character by character, so that a pasted or composed text stops where the name fills its
  // panel line. Control characters never come as text; a stray one is left out.
  for (size_t i = 0; i < typed.size();) {
    const size_t end = Utf8::end_of(typed, i);
    const std::string_view character = typed.substr(i, end - i);
    i = end;
    if (static_cast<unsigned char>(character[0]) < 0x20 || character == "\x7f") continue;
    const size_t before = player_name.size();
    player_name += character;
    if (name_fits_ && !name_fits_(player_name)) {
      player_name.resize(before);
      return;
    }
  }
}

void Match::request_hint() {
  if (hint_engine_ && playing && !over && !engine_to_move_ && !hint && !replaying() &&
      !catching_up())
    hint_due_ = true;
}

void Match::find_hint() {
  if (!hint_due_) return;
  hint_due_ = false;
  hint = hint_engine_->suggest(*game_);
  hint_stones_ = game_->stone_count();
}

void Match::surrender() {
  game_->resign();
  sync();
}

void Match::agree_draw() {
  game_->agree_draw();
  sync();
}

void Match::undo() {
  if (!playing || !options_.undo || engine_to_move_ || question != Question::none) return;
  draw_declined = false;
  game_->undo();
  sync();
}

void Match::restart() {
  if (!over) return;
  // The start screen with an empty name; the standard and side stay as they were.
  playing = false;
  recording_ = false;
  note_.clear();
  player_name.clear();
  set_up();
  game_->restart();
}

// ---- records --------------------------------------------------------------------------------

void Match::begin_record() {
  recording_ = keeper_.has_value();
  if (keeper_) keeper_->new_game();
  baseline_ = written_ = current_record();
  baseline_after_reply_ = false;
}

Engine::Record Match::current_record() const {
  Engine::Record r = Engine::record_of(*game_, player_name);
  // The moves a continued game took from a record keep the record's times.
  for (size_t i = 0; i < size_t(continued_at_) && i < r.moves.size() && i < opened_.moves.size() &&
                     r.moves[i].cell == opened_.moves[i].cell;
       ++i)
    r.moves[i].ms = opened_.moves[i].ms;
  return r;
}

void Match::write_record(bool closing) {
  if (!recording_ || catching_up() || !(over || closing)) return;
  const Engine::Record r = current_record();
  if (r == baseline_ || r == written_) return;
  // A record that could not be written is not tried again until the game changes.
  written_ = r;
  constexpr const char* NOT_SAVED = "GAME NOT SAVED:\n";
  if (const auto error = keeper_->write(r)) {
    std::fprintf(stderr, "gobang: %s\n", error->line.c_str());
    note_ = NOT_SAVED + error->reason;
  } else if (note_.starts_with(NOT_SAVED)) {
    note_.clear();
  }
}

void Match::close() { write_record(true); }

void Match::open_record(Engine::Record record) {
  opened_ = std::move(record);
  recording_ = false;
  playing = true;
  const auto own = opened_.engine_black();
  player_name.clear();
  if (own) {
    const std::string& name = *own ? opened_.white : opened_.black;
    if (showable_name(name)) player_name = name;
  }
  game_->clear_board(opened_.order);
  set_up();
  shown_ = 0;
  show_move(int(opened_.moves.size()));
}

void Match::show_move(int k) {
  if (!replaying()) return;
  const int n = int(opened_.moves.size());
  k = std::clamp(k, 0, n);
  shown_ = k;
  game_->setup(Engine::stones_of(opened_, k, opened_.engine_black().value_or(false)));
  note_ = "move " + std::to_string(k) + " of " + std::to_string(n);
  sync();
}

void Match::continue_game() {
  if (!replaying()) return;
  const int k = *shown_;
  shown_.reset();
  note_.clear();
  const int order = opened_.order;
  if (const auto own = opened_.engine_black()) {
    if (k == 0) {
      game_->start(order, *own);
      if (*own) game_->begin();
    } else {
      // The engine's lines were written when the game was played; they are not written again.
      game_->engine().set_diagnostic_sink([](std::string_view) {});
      replay_.emplace(*game_, opened_, k, *own);
    }
  } else {
    // The player takes the side to move.
    const bool engine_black = k % 2 == 1;
    game_->start(order, engine_black);
    if (k > 0) game_->setup(Engine::stones_of(opened_, k, engine_black));
  }
  begin_record();
  continued_at_ = k;
  if (replay_) show_replay_progress();
  sync();
}

void Match::show_replay_progress() {
  note_ = "replaying move " + std::to_string(replay_->played()) + " of " +
          std::to_string(replay_->target());
}

void Match::catch_up() {
  if (!replay_) return;
  if (replay_->step()) {
    show_replay_progress();
    sync();
    return;
  }
  game_->engine().set_diagnostic_sink(nullptr);
  note_.clear();
  if (const auto move = replay_->mismatch())
    note_ = "replay differs at move " + std::to_string(*move) + ":\nposition set up";
  replay_.reset();
  baseline_ = written_ = current_record();
  if (!game_->over() && game_->reply_due()) {
    engine_to_move_ = true;
    baseline_after_reply_ = true;
  }
  sync();
}

void Match::click_replay(Layout::ReplayControl control) {
  using Control = Layout::ReplayControl;
  switch (control) {
    case Control::first:
      show_move(0);
      break;
    case Control::back:
      show_move(shown_move() - 1);
      break;
    case Control::forward:
      show_move(shown_move() + 1);
      break;
    case Control::last:
      show_move(int(opened_.moves.size()));
      break;
    case Control::play:
      continue_game();
      break;
    case Control::none:
      break;
  }
}

void Match::key_replay(const KeyPress& key) {
  using Kind = KeyPress::Kind;
  switch (key.kind) {
    case Kind::left:
    case Kind::up:
      show_move(shown_move() - 1);
      break;
    case Kind::right:
    case Kind::down:
      show_move(shown_move() + 1);
      break;
    case Kind::home:
      show_move(0);
      break;
    case Kind::end:
      show_move(int(opened_.moves.size()));
      break;
    case Kind::enter:
      continue_game();
      break;
    default:
      break;
  }
}

void Match::update_caret() {
  const double now = clock_();
  if (!playing && now - caret_changed_at >= CARET_PHASE) {
    caret_shown = !caret_shown;
    caret_changed_at = now;
  }
}

std::optional<double> Match::caret_due_in() const {
  if (playing) return std::nullopt;
  return caret_changed_at + CARET_PHASE - clock_();
}

// ---- the board and the engine -----------------------------------------------------------

int Match::order() const { return game_->order(); }
bool Match::engine_plays_black() const { return game_->engine_plays_black(); }
const Board::Grid& Match::grid() const { return game_->position().grid(); }
bool Match::board_full() const { return game_->position().full(); }

}  // namespace Shell
