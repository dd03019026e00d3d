// The match controller as a state machine: start screen, turns, end of game, restart, keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "board/standard.h"
#include "play_fixture.h"
#include "weak_keys.h"

namespace play_test {
namespace {

using ::Shell::SEPARATOR;

class Controller : public MatchTest {};

// ---- start screen -------------------------------------------------------------------------

struct OptionCase {
  int x, y;
  bool engine_black_before;
  int order_before;
  bool engine_black_after;
  int order_after;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ") from " << (c.engine_black_before ? "engine" : "player")
      << " black, " << c.order_before;
}

class StartScreenOptions : public MatchTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(StartScreenOptions, ClickInTheAreaOrTheOutlineSetsSideOrStandard) {
  const OptionCase& c = GetParam();
  start_screen(c.order_before, c.engine_black_before);
  hide_caret();
  const auto setups = match().setups();
  click(c.x, c.y);
  EXPECT_EQ(game().engine_plays_black(), c.engine_black_after);
  EXPECT_EQ(position().order(), c.order_after);
  // Every click on the start screen re-initialises for the current standard.
  EXPECT_TRUE(match().caret_shown());
  EXPECT_EQ(match().setups(), setups + 1);
  EXPECT_EQ(&position().standard(), &Board::standard(c.order_after));
  EXPECT_FALSE(playing());
  EXPECT_FALSE(over());
}

// Click areas include their right and bottom edges; outlines are 5-pixel frames drawn at
// (x, y, w, h) and take presses on any pixel inside them.
INSTANTIATE_TEST_SUITE_P(
    Areas, StartScreenOptions,
    ::testing::Values(
        // "WHITE": click area x 420..500, y 320..370; outline x 420..499, y 310..359
        OptionCase{420, 320, false, 19, true, 19}, OptionCase{500, 370, false, 19, true, 19},
        OptionCase{419, 345, false, 19, false, 19}, OptionCase{501, 345, false, 19, false, 19},
        OptionCase{460, 371, false, 19, false, 19}, OptionCase{460, 309, false, 19, false, 19},
        OptionCase{500, 315, false, 19, false, 19},
        // inside the outline, above the click area
        OptionCase{460, 319, false, 19, true, 19}, OptionCase{460, 312, false, 19, true, 19},
        OptionCase{420, 310, false, 19, true, 19}, OptionCase{499, 310, false, 19, true, 19},
        // "BLACK": click area x 290..370, y 320..370; outline x 290..369, y 310..359
        OptionCase{290, 320, true, 19, false, 19}, OptionCase{370, 370, true, 19, false, 19},
        OptionCase{289, 345, true, 19, true, 19}, OptionCase{371, 345, true, 19, true, 19},
        OptionCase{330, 313, true, 19, false, 19}, OptionCase{290, 310, true, 19, false, 19},
        OptionCase{289, 313, true, 19, true, 19}, OptionCase{330, 309, true, 19, true, 19},
        // "15 x 15": x 180..300, y 410..460 (the outline lies within)
        OptionCase{180, 410, false, 19, false, 15}, OptionCase{300, 460, false, 20, false, 15},
        OptionCase{179, 435, false, 19, false, 19}, OptionCase{240, 461, false, 19, false, 19},
        // "19 x 19": x 340..460
        OptionCase{340, 410, false, 15, false, 19}, OptionCase{460, 460, false, 20, false, 19},
        OptionCase{339, 435, false, 15, false, 15},
        // "20 x 20": click area x 510..630, y 410..460; outline x 500..619, y 410..459
        OptionCase{510, 410, false, 19, false, 20}, OptionCase{630, 460, false, 15, false, 20},
        OptionCase{631, 435, false, 15, false, 15}, OptionCase{620, 461, false, 15, false, 15},
        // inside the outline, left of the click area
        OptionCase{505, 435, false, 15, false, 20}, OptionCase{500, 410, false, 15, false, 20},
        OptionCase{500, 459, false, 19, false, 20}, OptionCase{499, 435, false, 15, false, 15},
        OptionCase{505, 409, false, 15, false, 15},
        // empty space, and the FF button, which is not offered on the start screen
        OptionCase{50, 50, true, 15, true, 15}, OptionCase{650, 170, false, 19, false, 19}));

TEST_F(Controller, StartScreenNeverEndsAGame) {
  click(650, 170);  // "FF"
  click(750, 170);  // "PEACE"
  EXPECT_FALSE(over());
  EXPECT_EQ(winner(), Winner::none);
}

struct EnterCase {
  int order;
  bool engine_black;
  int centre;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? ", engine black" : ", player black");
}

class Enter : public MatchTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(Enter, StartsTheGameAndTheEngineOpensAtTheCentreWhenBlack) {
  const EnterCase& c = GetParam();
  position().take_in({0, 0}, Board::ENGINE_STONE);  // a key left from before
  start(c.order, c.engine_black);
  EXPECT_TRUE(playing());
  EXPECT_FALSE(over());
  EXPECT_EQ(position().order(), c.order);
  if (c.engine_black) {
    EXPECT_EQ(position().grid()[c.centre][c.centre], Board::ENGINE_STONE);
    EXPECT_EQ(number_at(c.centre, c.centre), 1);
    EXPECT_EQ(position().next_move(), 2);
    EXPECT_EQ(position().key(), keys().engine[c.centre][c.centre]);
    ASSERT_TRUE(last_move().has_value());
    EXPECT_EQ(last_move()->row, c.centre);
    EXPECT_EQ(last_move()->col, c.centre);
    EXPECT_EQ(stones(), 1);
  } else {
    EXPECT_EQ(position().next_move(), 1);
    EXPECT_EQ(position().key(), 0);
    EXPECT_FALSE(last_move().has_value());
    EXPECT_EQ(stones(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Enter,
                         ::testing::Values(EnterCase{15, true, 7}, EnterCase{19, true, 9},
                                           EnterCase{20, true, 10}, EnterCase{15, false, 7},
                                           EnterCase{19, false, 9}, EnterCase{20, false, 10}));

// A touch screen has no Enter: a press on "press ENTER to confirm" (its area with both end
// points) starts the game, and a press just beside it does not.
struct HintPress {
  int x, y;
  bool starts;
};

class ConfirmHint : public MatchTest, public ::testing::WithParamInterface<HintPress> {};

TEST_P(ConfirmHint, PressStartsTheGameAsEnterDoes) {
  const HintPress& c = GetParam();
  start_screen(19, false);
  click(c.x, c.y);
  EXPECT_EQ(playing(), c.starts) << "press at (" << c.x << ", " << c.y << ")";
  EXPECT_EQ(position().order(), 19);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ConfirmHint,
    ::testing::Values(HintPress{400, 485, true}, HintPress{265, 468, true},
                      HintPress{540, 500, true}, HintPress{264, 485, false},
                      HintPress{541, 485, false}, HintPress{400, 467, false},
                      HintPress{400, 501, false}));

TEST_F(Controller, EnterAcceptsAnEmptyNameAndEmptiesTheFrontierList) {
  position().place({3, 3}, Board::ENGINE_STONE);
  ASSERT_GT(position().frontier().list.size, 0);
  press(enter());
  EXPECT_TRUE(playing());
  EXPECT_EQ(match().player_name(), "");
  EXPECT_EQ(position().frontier().list.size, 0);
}

// ---- keys ---------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::vector<KeyPress> keys;
  std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public MatchTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, EditTheNameOnTheStartScreen) {
  for (const KeyPress& k : GetParam().keys) press(k);
  EXPECT_EQ(match().player_name(), GetParam().expected);
  EXPECT_FALSE(playing());
}

INSTANTIATE_TEST_SUITE_P(
    Names, Keys,
    ::testing::Values(
        KeyCase{"letters_digits_space",
                {typed('k'), typed('e'), typed('m'), typed(' '), typed('4'), typed('2')},
                "kem 42"},
        KeyCase{"all_ranges", {typed('a'), typed('z'), typed('0'), typed('9')}, "az09"},
        KeyCase{"backspace",
                {typed('a'), typed('b'), key(KeyPress::Kind::backspace), typed('c')},
                "ac"},
        KeyCase{"backspace_on_empty",
                {key(KeyPress::Kind::backspace), key(KeyPress::Kind::backspace), typed('x')},
                "x"},
        // The keypad's Enter starts no game unless the name is typed as text.
        KeyCase{"keypad_and_others_ignored",
                {keypad_enter(), key(KeyPress::Kind::other), key(KeyPress::Kind::escape),
                 key(KeyPress::Kind::left), key(KeyPress::Kind::home)},
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, KeysAreIgnoredOnceTheGameHasStarted) {
  press(typed('a'));
  press(enter());
  for (const KeyPress& k : {typed('b'), key(KeyPress::Kind::backspace), enter(), typed('1')})
    press(k);
  EXPECT_EQ(match().player_name(), "a");
  EXPECT_EQ(position().next_move(), 1);
  click(650, 170);  // "FF": over
  for (const KeyPress& k : {typed('b'), key(KeyPress::Kind::backspace), enter()}) press(k);
  EXPECT_EQ(match().player_name(), "a");
  EXPECT_TRUE(playing());
}

TEST_F(Controller, NameHasNoLengthLimit) {
  for (int i = 0; i < 5000; ++i) press(typed('w'));
  EXPECT_EQ(match().player_name(), std::string(5000, 'w'));
}

// ---- clicks on the board ------------------------------------------------------------------

struct CellCase {
  int order;
  int pixel;     // window x (or y)
  int expected;  // column (or row); -1: off the board
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.order << " at " << c.pixel; }

class ClickToCell : public MatchTest, public ::testing::WithParamInterface<CellCase> {};

// The player plays black, so the first stone gets number 1 wherever it lands; a click off the
// board places nothing and never reaches the engine.
TEST_P(ClickToCell, ColumnsAndRowsFollowHalfASpacingOfSlack) {
  const CellCase& c = GetParam();
  for (bool along_x : {true, false}) {
    SCOPED_TRACE(along_x ? "x" : "y");
    with_options({});
    start(c.order, false);
    const int middle = 2;  // a line well inside the board on the other axis
    testing::internal::CaptureStdout();
    if (along_x)
      click(c.pixel, line_at(middle));
    else
      click(line_at(middle), c.pixel);
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.expected < 0) {
      EXPECT_EQ(stones(), 0);
      EXPECT_EQ(position().next_move(), 1);
      EXPECT_EQ(out, "");
      continue;
    }
    const int col = along_x ? c.expected : middle, row = along_x ? middle : c.expected;
    EXPECT_EQ(position().grid()[row][col], Board::PLAYER_STONE);
    EXPECT_EQ(number_at(row, col), 1);
    EXPECT_EQ(stones(), 2);  // and the engine's answer
    EXPECT_EQ(position().next_move(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(AllStandards, ClickToCell,
                         ::testing::Values(
                             // 15 x 15, spacing 39: column k from 21 + 39k to 59 + 39k
                             CellCase{15, 20, -1}, CellCase{15, 21, 0}, CellCase{15, 59, 0},
                             CellCase{15, 60, 1}, CellCase{15, 605, 14}, CellCase{15, 606, -1},
                             CellCase{15, -5, -1},
                             // 19 x 19, spacing 30: 25 + 30k to 54 + 30k
                             CellCase{19, 24, -1}, CellCase{19, 25, 0}, CellCase{19, 54, 0},
                             CellCase{19, 55, 1}, CellCase{19, 594, 18}, CellCase{19, 595, -1},
                             // 20 x 20, spacing 29: 26 + 29k to 54 + 29k
                             CellCase{20, 25, -1}, CellCase{20, 26, 0}, CellCase{20, 54, 0},
                             CellCase{20, 55, 1}, CellCase{20, 605, 19}, CellCase{20, 606, -1}));

TEST_F(Controller, ClickOnAnOccupiedCellChangesNothingAndSkipsTheEngine) {
  start(19, true);  // the engine's stone at the centre
  const auto moves = game().moves();
  testing::internal::CaptureStdout();
  click(line_at(9), line_at(9));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(position().next_move(), 2);
  EXPECT_EQ(stones(), 1);
  EXPECT_EQ(game().moves(), moves);
}

TEST_F(Controller, TurnPlacesBothStonesWritesTheSeparatorAndMarksTheReply) {
  start(15, true);
  testing::internal::CaptureStdout();
  click(line_at(10), line_at(7));  // (10, 7): not next to the centre, so a search
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(position().grid()[7][10], Board::PLAYER_STONE);
  EXPECT_EQ(number_at(7, 10), 2);
  EXPECT_EQ(position().next_move(), 4);
  ASSERT_EQ(stones(), 3);
  ASSERT_TRUE(last_move().has_value());
  const int r = last_move()->row, c = last_move()->col;
  EXPECT_EQ(position().grid()[r][c], Board::ENGINE_STONE);
  EXPECT_EQ(number_at(r, c), 3);
  // The engine's own lines first, then the separator, once, at the very end.
  ASSERT_GT(out.size(), std::string(SEPARATOR).size());
  EXPECT_EQ(out.substr(out.size() - std::string(SEPARATOR).size()), SEPARATOR);
  EXPECT_EQ(out.find(SEPARATOR), out.size() - std::string(SEPARATOR).size());
  EXPECT_EQ(out.substr(0, 8), "55 8 7 0");
  // The reply is out of the frontier and in the position key.
  EXPECT_EQ(position().frontier().flags({r, c}), 0);
  EXPECT_EQ(position().key(), keys().engine[7][7] ^ keys().player[7][10] ^ keys().engine[r][c]);
  EXPECT_FALSE(over());
}

TEST_F(Controller, SeparatorIsThirtyFourEmDashesAndFourEmptyLines) {
  std::string expected;
  for (int i = 0; i < 34; ++i) expected += "\xE2\x80\x94";
  expected += "\n\n\n\n\n";
  EXPECT_EQ(std::string(SEPARATOR), expected);
}

TEST_F(Controller, PlayersFiveEndsTheGameWithoutAskingTheEngine) {
  start(19, false);
  for (int x = 3; x <= 6; ++x) place(x, 12, Board::PLAYER_STONE);
  for (int x = 3; x <= 6; ++x) place(x, 0, Board::ENGINE_STONE);
  testing::internal::CaptureStdout();
  click(line_at(7), line_at(12));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(winner(), Winner::player);
  EXPECT_TRUE(over());
  EXPECT_EQ(stones(), 9);
  // Over: the board takes no more stones.
  click(line_at(15), line_at(15));
  EXPECT_EQ(stones(), 9);
}

TEST_F(Controller, EnginesFiveEndsTheGameAfterTheSeparator) {
  start(19, false);
  // Four engine stones in an open row; the engine completes them whatever the player does.
  for (int x = 5; x <= 8; ++x) place(x, 3, Board::ENGINE_STONE);
  place(0, 18, Board::PLAYER_STONE);
  place(2, 18, Board::PLAYER_STONE);
  testing::internal::CaptureStdout();
  click(line_at(15), line_at(15));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(winner(), Winner::engine);
  EXPECT_TRUE(over());
  EXPECT_EQ(out, SEPARATOR);
  ASSERT_TRUE(last_move().has_value());
  EXPECT_EQ(last_move()->row, 3);
  EXPECT_TRUE(last_move()->col == 4 || last_move()->col == 9);
}

// A board without any run longer than two: ((column + 2 row) / 2) mod 2 picks the code.
int filler_code(int row, int col) {
  return ((col + 2 * row) / 2) % 2 ? Board::PLAYER_STONE : Board::ENGINE_STONE;
}

// Fills the board but for the cells in `leave` (row, col).
void fill_board_but(MatchTest& test, std::initializer_list<std::pair<int, int>> leave) {
  const int n = test.game().order();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      bool left = false;
      for (auto [lr, lc] : leave) left |= lr == r && lc == c;
      if (!left) test.place(c, r, filler_code(r, c));
    }
}

TEST_F(Controller, PlayerFillingTheBoardDrawsWithoutAskingTheEngine) {
  start(15, false);
  // Row 0, column 2 gets the player's code in the filler pattern, so the click makes no five.
  ASSERT_EQ(filler_code(0, 2), Board::PLAYER_STONE);
  fill_board_but(*this, {{0, 2}});
  ASSERT_FALSE(position().full());
  testing::internal::CaptureStdout();
  click(line_at(2), line_at(0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(position().full());
  EXPECT_EQ(winner(), Winner::both);
  EXPECT_TRUE(over());
}

TEST_F(Controller, EngineFillingTheBoardDraws) {
  start(15, false);
  ASSERT_EQ(filler_code(0, 2), Board::PLAYER_STONE);
  ASSERT_EQ(filler_code(0, 1), Board::ENGINE_STONE);
  fill_board_but(*this, {{0, 2}, {0, 1}});
  testing::internal::CaptureStdout();
  click(line_at(2), line_at(0));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(position().grid()[0][1], Board::ENGINE_STONE);
  EXPECT_TRUE(position().full());
  EXPECT_EQ(out.substr(out.size() - std::string(SEPARATOR).size()), SEPARATOR);
  EXPECT_EQ(winner(), Winner::both);
  EXPECT_TRUE(over());
}

// ---- buttons ------------------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  int x, y;
  std::optional<Winner> ends_with;  // the result of the click during a game
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Buttons : public MatchTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, DuringAGame) {
  const ButtonCase& c = GetParam();
  start(19, true);
  const int step = position().next_move();
  testing::internal::CaptureStdout();
  click(c.x, c.y);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(position().next_move(), step);
  if (c.ends_with) {
    EXPECT_TRUE(over());
    EXPECT_EQ(winner(), *c.ends_with);
  } else {
    EXPECT_FALSE(over());
    EXPECT_EQ(winner(), Winner::none);
  }
  EXPECT_TRUE(playing());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Buttons,
    ::testing::Values(ButtonCase{"ff_top_left", 615, 150, Winner::engine},
                      ButtonCase{"ff_bottom_right_edge", 695, 200, Winner::engine},
                      ButtonCase{"ff_right_of_edge", 696, 175, std::nullopt},
                      ButtonCase{"ff_below_edge", 650, 201, std::nullopt},
                      ButtonCase{"peace_top_left", 710, 150, Winner::both},
                      ButtonCase{"peace_bottom_right_edge", 790, 200, Winner::both},
                      ButtonCase{"peace_left_of_edge", 709, 175, std::nullopt},
                      ButtonCase{"restart_during_game", 700, 560, std::nullopt},
                      ButtonCase{"panel_outside_buttons", 700, 400, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, OnceOverFfAndPeaceChangeNothing) {
  start(19, false);
  click(650, 170);  // FF
  ASSERT_EQ(winner(), Winner::engine);
  click(650, 170);
  click(750, 170);  // PEACE
  match().agree_draw();
  match().surrender();
  EXPECT_EQ(winner(), Winner::engine);
  EXPECT_TRUE(over());
}

struct RestartCase {
  int order;
  bool engine_black;
  int x, y;  // a point on RESTART
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? ", engine black" : ", player black") << " at (" << c.x << ", "
      << c.y << ")";
}

class Restart : public MatchTest, public ::testing::WithParamInterface<RestartCase> {};

// The click runs the restart and then, on the start screen, converts the same point (off the
// board on every standard) and offers it to the options (none there).
TEST_P(Restart, AfterAGameReturnsToTheStartScreenWithSideAndStandardKept) {
  const RestartCase& c = GetParam();
  press(typed('k'));
  start(c.order, c.engine_black);
  click(750, 170);  // PEACE
  ASSERT_TRUE(over());
  const auto setups = match().setups();
  click(c.x, c.y);
  EXPECT_FALSE(playing());
  EXPECT_FALSE(over());
  EXPECT_EQ(winner(), Winner::none);
  EXPECT_EQ(match().player_name(), "");
  EXPECT_TRUE(match().caret_shown());
  EXPECT_FALSE(last_move().has_value());
  // Set up anew by the restart, and again as a start-screen click.
  EXPECT_EQ(match().setups(), setups + 2);
  EXPECT_EQ(position().next_move(), 1);
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(position().order(), c.order);
  EXPECT_EQ(game().engine_plays_black(), c.engine_black);
  EXPECT_TRUE(game().moves().empty());
  // A second click there is an ordinary start-screen click.
  click(c.x, c.y);
  EXPECT_FALSE(playing());
  EXPECT_EQ(position().order(), c.order);
}

// The restart click reaches the start screen's branch too: it re-initialises once for the
// restart and once more as an ordinary start-screen click. Each re-initialisation reads the
// clock once.
TEST_F(Controller, RestartClickRunsBothBranches) {
  static int reads = 0;
  reads = 0;
  match_.reset();
  match_.emplace(game(), [] { return ++reads + 0.0; });
  start(19, false);
  click(650, 170);  // FF
  reads = 0;
  click(700, 560);  // RESTART
  EXPECT_EQ(reads, 2);
  EXPECT_FALSE(playing());
}

// Neither half of a turn needs a window: the player's stone first, then the engine's answer.
// A match on keys that collide (counting numbers): every reply lands on an empty cell and the
// position after it is what the same stones give when played afresh. Such keys pass the key
// file's checks, so only the engine can keep the game sound.
TEST_F(Controller, CollidingKeysStillGiveRepliesOnEmptyCells) {
  const Board::KeySet weak = WeakKeys::counting_keys();
  int replies = 0;
  for (const bool engine_black : {true, false}) {
    SCOPED_TRACE(engine_black ? "engine black" : "player black");
    Engine::Game weak_game(weak, 15);
    const Engine::Position& weak_position = weak_game.position();
    weak_game.engine().set_diagnostic_sink([](std::string_view) {});
    weak_game.set_engine_plays_black(engine_black);
    Match match(weak_game, [] { return 0.0; });
    match.key(enter());
    const auto last_move = [&] { return weak_game.moves().back().cell; };
    std::vector<WeakKeys::Move> moves;
    if (engine_black) moves.push_back({last_move(), Board::ENGINE_STONE});
    unsigned seed = 99;
    testing::internal::CaptureStdout();  // the separators
    for (int turn = 0; turn < 30 && !weak_game.over(); ++turn) {
      Board::Cell player;
      do {
        seed = seed * 1103515245u + 12345u;
        player = {3 + int((seed >> 8) % 9), 3 + int((seed >> 20) % 9)};
      } while (!weak_position.is_empty(player));
      match.click(layout(), 40 + 39 * player.col, 40 + 39 * player.row);
      ASSERT_EQ(last_move(), player) << "turn " << turn;
      moves.push_back({player, Board::PLAYER_STONE});
      if (match.mode() != Mode::thinking) break;  // the player's five ended the game
      match.engine_move();
      const Board::Cell reply = last_move();
      for (const WeakKeys::Move& m : moves)
        ASSERT_FALSE(m.cell == reply) << "the reply took a taken cell on turn " << turn;
      moves.push_back({reply, Board::ENGINE_STONE});
      ++replies;
      ASSERT_EQ(
          WeakKeys::difference(weak_position, WeakKeys::rebuilt(weak, 15, engine_black, moves)), "")
          << "turn " << turn;
    }
    testing::internal::GetCapturedStdout();
  }
  EXPECT_GT(replies, 10);
}

TEST_F(Controller, TurnIsSplitIntoThePlayersHalfAndTheEnginesHalf) {
  start(15, true);
  testing::internal::CaptureStdout();
  match().click(layout(), line_at(10), line_at(7));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(match().mode(), Mode::thinking);
  EXPECT_EQ(stones(), 2);
  EXPECT_EQ(last_move(), cell(7, 10));
  testing::internal::CaptureStdout();
  match().engine_move();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(match().mode(), Mode::playing);
  EXPECT_EQ(stones(), 3);
  EXPECT_NE(last_move(), cell(7, 10));
  EXPECT_EQ(out.substr(out.size() - std::string(SEPARATOR).size()), SEPARATOR);
  // A second call without a player's stone does nothing.
  match().engine_move();
  EXPECT_EQ(stones(), 3);
}

INSTANTIATE_TEST_SUITE_P(AllStandards, Restart,
                         ::testing::Values(RestartCase{15, true, 650, 540},
                                           RestartCase{19, false, 750, 590},
                                           RestartCase{20, true, 700, 565},
                                           RestartCase{15, false, 750, 590}));

TEST_F(Controller, RestartKeepsFrontierListAndKeyUntilTheNextEnter) {
  start(19, false);
  click(line_at(4), line_at(4));
  const Board::Key key = position().key();
  const int listed = position().frontier().list.size;
  ASSERT_NE(key, 0);
  ASSERT_GT(listed, 0);
  click(650, 170);  // FF
  click(700, 560);  // RESTART
  EXPECT_EQ(position().key(), key);
  EXPECT_EQ(position().frontier().list.size, listed);
  press(enter());
  EXPECT_EQ(position().key(), 0);
  EXPECT_EQ(position().frontier().list.size, 0);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// Ctrl+Z and the UNDO button take back a turn only with the undo option; on the start screen
// Ctrl+Z still types into the name.
struct UndoCase {
  const char* name;
  bool option;
  bool by_button;  // else Ctrl+Z
  bool undone;
};

class UndoInput : public MatchTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoInput, TakesBackTheTurnOnlyWithTheOption) {
  const UndoCase& c = GetParam();
  ::Shell::PlayOptions options;
  options.undo = c.option;
  with_options(options);
  start(15, true);
  testing::internal::CaptureStdout();
  click(line_at(9), line_at(8));
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(stones(), 3);
  if (c.by_button)
    click(layout().undo_button.area.x + 5, layout().undo_button.area.y + 5);
  else
    press(ctrl('z'));
  EXPECT_EQ(stones(), c.undone ? 1 : 3);
  EXPECT_EQ(last_move(), c.undone ? cell(7, 7) : last_move());
  EXPECT_EQ(number_at(8, 9), c.undone ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UndoInput,
    ::testing::Values(UndoCase{"ctrl_z", true, false, true}, UndoCase{"button", true, true, true},
                      UndoCase{"ctrl_z_without_option", false, false, false},
                      UndoCase{"button_place_without_option", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, UndoAfterTheEnginesWinReopensTheGame) {
  ::Shell::PlayOptions options;
  options.undo = true;
  with_options(options);
  start(15, true);
  click(650, 170);  // FF
  ASSERT_TRUE(over());
  press(ctrl('z'));
  EXPECT_FALSE(over());
  EXPECT_EQ(winner(), Winner::none);
  EXPECT_EQ(stones(), 1);  // the opening stays
  press(ctrl('z'));
  EXPECT_EQ(stones(), 1);
}

// In the plain game Ctrl+Z types a z into the name, as it always did; with a play option on a
// Ctrl chord types nothing.
TEST_F(Controller, CtrlZOnTheStartScreenTypesOnlyInThePlainGame) {
  press(ctrl('z'));
  EXPECT_EQ(match().player_name(), "z");
  ::Shell::PlayOptions options;
  options.undo = true;
  with_options(options);
  press(ctrl('z'));
  EXPECT_EQ(match().player_name(), "");
}

}  // namespace
}  // namespace play_test
