// The match controller as a state machine: start screen, turns, end of game, restart, keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "board/tables.h"
#include "shell/controller.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Gobang;
using ::Shell::SEPARATOR;
using ::Shell::Winner;

class Controller : public ShellTest {};

// ---- start screen -------------------------------------------------------------------------

struct OptionCase {
  // Window pixels of the click; the fields after them give the side and the board order before and
  // after it.
  int x, y;
  bool engine_black_before;
  int order_before;
  bool engine_black_after;
  int order_after;
};

// Prints the click and the starting state only; the expected values show up in the failed
// comparison itself.
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ") from " << (c.engine_black_before ? "engine" : "player")
      << " black, " << c.order_before;
}

class StartScreenOptions : public ShellTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(StartScreenOptions, ClickSetsSideOrStandardWithinInclusiveBounds) {
  const OptionCase& c = GetParam();
  Shell::position->new_game(c.order_before);
  Shell::position->set_engine_plays_black(c.engine_black_before);
  game().draw_init();
  // Cleared after the set-up and just before the click, so the 1 found afterwards can come only
  // from the click.
  game().is_shinning = 0;
  game().mouse_down(c.x, c.y);
  // Side and order are both compared in each row, so a click on one option also proves that it
  // leaves the other alone.
  EXPECT_EQ(Shell::position->engine_plays_black(), c.engine_black_after);
  EXPECT_EQ(Shell::position->order(), c.order_after);
  // Every click on the start screen re-initialises for the current standard.
  EXPECT_EQ(game().is_shinning, 1);
  // Compares addresses: the position has to refer to the shared table of that order, and an equal
  // copy would not do.
  EXPECT_EQ(&Shell::position->standard(), &Board::standard(c.order_after));
  // The board surface is 590 pixels wide for 15, 19 and 20 lines alike; the spacing is what
  // differs.
  EXPECT_EQ(game().board->w, 590);
  EXPECT_FALSE(game().is_start);
  EXPECT_EQ(game().sysStat, 0);
}

// A row that hits an option starts from another value so that the change shows: (180, 410) takes
// the order from 19 to 15. Misses one pixel past an edge, such as x 419 against 420 or y 371
// against 370, fix the bounds.
INSTANTIATE_TEST_SUITE_P(
    Areas, StartScreenOptions,
    ::testing::Values(
        // "WHITE": x 420..500, y 320..370 (its outline starts at y 310: that strip is no option)
        OptionCase{420, 320, false, 19, true, 19}, OptionCase{500, 370, false, 19, true, 19},
        OptionCase{419, 345, false, 19, false, 19}, OptionCase{501, 345, false, 19, false, 19},
        OptionCase{460, 319, false, 19, false, 19}, OptionCase{460, 371, false, 19, false, 19},
        OptionCase{460, 312, false, 19, false, 19},
        // "BLACK": x 290..370
        OptionCase{290, 320, true, 19, false, 19}, OptionCase{370, 370, true, 19, false, 19},
        OptionCase{289, 345, true, 19, true, 19}, OptionCase{371, 345, true, 19, true, 19},
        // "15 x 15": x 180..300, y 410..460
        OptionCase{180, 410, false, 19, false, 15}, OptionCase{300, 460, false, 20, false, 15},
        OptionCase{179, 435, false, 19, false, 19}, OptionCase{240, 461, false, 19, false, 19},
        // "19 x 19": x 340..460
        OptionCase{340, 410, false, 15, false, 19}, OptionCase{460, 460, false, 20, false, 19},
        OptionCase{339, 435, false, 15, false, 15},
        // "20 x 20": x 510..630 (its outline starts at x 500: 500..509 is no option)
        OptionCase{510, 410, false, 19, false, 20}, OptionCase{630, 460, false, 15, false, 20},
        OptionCase{505, 435, false, 15, false, 15}, OptionCase{631, 435, false, 15, false, 15},
        // empty space, and the FF button, which is not offered on the start screen
        OptionCase{50, 50, true, 15, true, 15}, OptionCase{650, 170, false, 19, false, 19}));

// The same two points do end a game once it has started, as the button cases below show; here they
// must count as clicks on empty space.
TEST_F(Controller, StartScreenNeverEndsAGame) {
  game().mouse_down(650, 170);  // "FF"
  game().mouse_down(750, 170);  // "PEACE"
  EXPECT_EQ(game().sysStat, 0);
  EXPECT_EQ(game().winner, Winner::none);
}

struct EnterCase {
  int order;
  bool engine_black;
  // Half the order, rounded down: 15 gives 7, 19 gives 9. With 20 lines there is no middle cell,
  // and 10 is the higher of the two middle indices. Not read when the player is black.
  int centre;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? ", engine black" : ", player black");
}

class Enter : public ShellTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(Enter, StartsTheGameAndTheEngineOpensAtTheCentreWhenBlack) {
  const EnterCase& c = GetParam();
  // Without this stone the key would be 0 beforehand, and the checks below would pass even if
  // starting a game did not reset it.
  Shell::position->take_in({0, 0}, Board::ENGINE_STONE);  // a key left from before
  start(c.order, c.engine_black);
  EXPECT_TRUE(game().is_start);
  EXPECT_EQ(game().sysStat, 0);
  EXPECT_EQ(Shell::position->order(), c.order);
  if (c.engine_black) {
    EXPECT_EQ(Shell::position->grid()[c.centre][c.centre], Board::ENGINE_STONE);
    // Stones are numbered from 1, and next_move holds the number the next stone will get, so it
    // stands at 2 after the opening.
    EXPECT_EQ(game().grid_number[c.centre][c.centre], 1);
    EXPECT_EQ(Shell::position->next_move(), 2);
    // The key combines the table entries of the stones by XOR. With one stone it is that entry
    // itself, so anything left over from the corner stone would show.
    EXPECT_EQ(Shell::position->key(), Shell::keys->engine[c.centre][c.centre]);
    ASSERT_TRUE(game().last_move.has_value());
    EXPECT_EQ(game().last_move->row, c.centre);
    EXPECT_EQ(game().last_move->col, c.centre);
    EXPECT_EQ(stones(), 1);
  } else {
    // With the player black nothing is placed on Return: the engine waits, and last_move is empty
    // rather than some default cell.
    EXPECT_EQ(Shell::position->next_move(), 1);
    EXPECT_EQ(Shell::position->key(), 0);
    EXPECT_FALSE(game().last_move.has_value());
    EXPECT_EQ(stones(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Enter,
                         ::testing::Values(EnterCase{15, true, 7}, EnterCase{19, true, 9},
                                           EnterCase{20, true, 10}, EnterCase{15, false, 7},
                                           EnterCase{19, false, 9}, EnterCase{20, false, 10}));

TEST_F(Controller, EnterAcceptsAnEmptyNameAndEmptiesTheFrontierList) {
  Shell::position->place({3, 3}, Board::ENGINE_STONE);
  // Makes sure that there is something to empty; otherwise the last check would hold without
  // Return doing anything.
  ASSERT_GT(Shell::position->frontier().list.size, 0);
  game().eventkey(SDLK_RETURN);
  EXPECT_TRUE(game().is_start);
  EXPECT_EQ(game().player_name, "");
  EXPECT_EQ(Shell::position->frontier().list.size, 0);
}

// ---- keys ---------------------------------------------------------------------------------

struct KeyCase {
  // Becomes part of the test's name, so it must be unique in the suite and made of letters, digits
  // and underscores.
  const char* name;
  // Sent one at a time, in this order, to a fresh start screen.
  std::vector<SDL_Keycode> keys;
  std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public ShellTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, EditTheNameOnTheStartScreen) {
  for (SDL_Keycode k : GetParam().keys) game().eventkey(k);
  EXPECT_EQ(game().player_name, GetParam().expected);
  // None of the keys listed may start the game, not even keypad Enter or SDLK_RETURN2; plain
  // Return is the key that does.
  EXPECT_FALSE(game().is_start);
}

// SDL names letter keys by their lower-case codes, so 'A' is no letter key and is dropped like the
// function keys. Backspace on an empty name has to be harmless: two of them and then x leave "x".
INSTANTIATE_TEST_SUITE_P(
    Names, Keys,
    ::testing::Values(KeyCase{"letters_digits_space",
                              {SDLK_k, SDLK_e, SDLK_m, SDLK_SPACE, SDLK_4, SDLK_2},
                              "kem 42"},
                      KeyCase{"all_ranges", {SDLK_a, SDLK_z, SDLK_0, SDLK_9}, "az09"},
                      KeyCase{"backspace", {SDLK_a, SDLK_b, SDLK_BACKSPACE, SDLK_c}, "ac"},
                      KeyCase{"backspace_on_empty", {SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_x}, "x"},
                      KeyCase{"keypad_and_others_ignored",
                              {SDLK_KP_ENTER, SDLK_KP_1, SDLK_KP_A, SDLK_MINUS, SDLK_F1,
                               SDLK_LSHIFT, SDLK_TAB, SDLK_ESCAPE, 'A', SDLK_RETURN2},
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks two phases, a running game and one that is over. Return is among the keys in both: it
// must neither use up a move number nor bring back the start screen after FF.
TEST_F(Controller, KeysAreIgnoredOnceTheGameHasStarted) {
  game().eventkey(SDLK_a);
  game().eventkey(SDLK_RETURN);
  for (SDL_Keycode k : {SDLK_b, SDLK_BACKSPACE, SDLK_RETURN, SDLK_1}) game().eventkey(k);
  EXPECT_EQ(game().player_name, "a");
  EXPECT_EQ(Shell::position->next_move(), 1);
  game().mouse_down(650, 170);  // "FF": over
  for (SDL_Keycode k : {SDLK_b, SDLK_BACKSPACE, SDLK_RETURN}) game().eventkey(k);
  EXPECT_EQ(game().player_name, "a");
  EXPECT_TRUE(game().is_start);
}

// One letter is kept per key press, so 5000 presses give 5000 letters; this path does not ask
// whether the name fits its panel line.
TEST_F(Controller, NameHasNoLengthLimit) {
  for (int i = 0; i < 5000; ++i) game().eventkey(SDLK_w);
  EXPECT_EQ(game().player_name, std::string(5000, 'w'));
}

// ---- clicks on the board ------------------------------------------------------------------

struct CellCase {
  int order;
  int pixel;     // window x (or y)
  int expected;  // column (or row); -1: off the board
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.order << " at " << c.pixel; }

class ClickToCell : public ShellTest, public ::testing::WithParamInterface<CellCase> {};

// The player plays black, so the first stone gets number 1 wherever it lands; a click off the
// board places nothing and never reaches the engine.
TEST_P(ClickToCell, ColumnsAndRowsFollowHalfASpacingOfSlack) {
  // Every case runs twice, with the pixel as x and then as y, since columns and rows follow the
  // same rule. The state is made afresh for each run, or the second would find the first one's
  // stones.
  const CellCase& c = GetParam();
  for (bool along_x : {true, false}) {
    SCOPED_TRACE(along_x ? "x" : "y");
    fresh_game_state();
    start(c.order, false);
    const int middle = 2;  // a line well inside the board on the other axis
    // An engine reply writes at least the separator, so empty output shows that the engine was not
    // asked. gtest allows one capture at a time, so it is closed right after the click, before any
    // check.
    testing::internal::CaptureStdout();
    if (along_x)
      game().mouse_down(c.pixel, line_at(middle));
    else
      game().mouse_down(line_at(middle), c.pixel);
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.expected < 0) {
      EXPECT_EQ(stones(), 0);
      EXPECT_EQ(Shell::position->next_move(), 1);
      EXPECT_EQ(out, "");
      // Goes on to the other axis; a return here would leave y untested for clicks off the board.
      continue;
    }
    // The pixel gives the column on the x run and the row on the y run, while the grids are
    // indexed row first.
    const int col = along_x ? c.expected : middle, row = along_x ? middle : c.expected;
    EXPECT_EQ(Shell::position->grid()[row][col], Board::PLAYER_STONE);
    EXPECT_EQ(game().grid_number[row][col], 1);
    EXPECT_EQ(stones(), 2);  // and the engine's answer
    // The player's stone took 1 and the engine's 2, so 3 comes next.
    EXPECT_EQ(Shell::position->next_move(), 3);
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
  // Taken before the click, so that the whole table of numbers can be compared and not just the
  // cell clicked.
  const auto number = game().grid_number;
  testing::internal::CaptureStdout();
  game().mouse_down(line_at(9), line_at(9));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Still the number after the engine's opening stone: a refused click uses up no move and leaves
  // the turn with the player.
  EXPECT_EQ(Shell::position->next_move(), 2);
  EXPECT_EQ(stones(), 1);
  EXPECT_EQ(game().grid_number, number);
}

TEST_F(Controller, TurnPlacesBothStonesWritesTheSeparatorAndMarksTheReply) {
  start(15, true);
  testing::internal::CaptureStdout();
  game().mouse_down(line_at(10), line_at(7));  // (10, 7): not next to the centre, so a search
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Shell::position->grid()[7][10], Board::PLAYER_STONE);
  // The engine opened with 1, so the click gets 2, the reply 3, and next_move ends at 4.
  EXPECT_EQ(game().grid_number[7][10], 2);
  EXPECT_EQ(Shell::position->next_move(), 4);
  ASSERT_EQ(stones(), 3);
  ASSERT_TRUE(game().last_move.has_value());
  const int r = game().last_move->row, c = game().last_move->col;
  EXPECT_EQ(Shell::position->grid()[r][c], Board::ENGINE_STONE);
  EXPECT_EQ(game().grid_number[r][c], 3);
  // The engine's own lines first, then the separator, once, at the very end.
  ASSERT_GT(out.size(), std::string(SEPARATOR).size());
  // The size check above comes first because the subtraction is unsigned and would wrap round on
  // shorter output.
  EXPECT_EQ(out.substr(out.size() - std::string(SEPARATOR).size()), SEPARATOR);
  // find gives the first occurrence; when that is also the one at the very end, there is no other.
  EXPECT_EQ(out.find(SEPARATOR), out.size() - std::string(SEPARATOR).size());
  // Compares just the first eight characters of the engine's lines; what follows them up to the
  // separator is left open.
  EXPECT_EQ(out.substr(0, 8), "55 8 7 0");
  // The reply is out of the frontier and in the position key.
  EXPECT_EQ(Shell::position->frontier().flags({r, c}), 0);
  // Three stones, three entries joined by XOR, in any order. The click at column 10, row 7 is
  // entry [7][10]. A stone counted twice would cancel itself out and break the equality.
  EXPECT_EQ(Shell::position->key(),
            Shell::keys->engine[7][7] ^ Shell::keys->player[7][10] ^ Shell::keys->engine[r][c]);
  EXPECT_EQ(game().sysStat, 0);
}

// An em dash takes three bytes in UTF-8, so the text has 34 * 3 + 5 = 107 bytes. The first of the
// five line feeds ends the line of dashes and the other four make the empty lines.
TEST_F(Controller, SeparatorIsThirtyFourEmDashesAndFourEmptyLines) {
  std::string expected;
  for (int i = 0; i < 34; ++i) expected += "\xE2\x80\x94";
  expected += "\n\n\n\n\n";
  EXPECT_EQ(std::string(SEPARATOR), expected);
}

TEST_F(Controller, PlayersFiveEndsTheGameWithoutAskingTheEngine) {
  start(19, false);
  // Columns 3 to 6 of row 12; the click on column 7 completes five.
  for (int x = 3; x <= 6; ++x) place(x, 12, Board::PLAYER_STONE);
  // The engine has four in a row as well and could win if it were asked, so a win for the player
  // shows that the player's five is looked for first.
  for (int x = 3; x <= 6; ++x) place(x, 0, Board::ENGINE_STONE);
  testing::internal::CaptureStdout();
  game().mouse_down(line_at(7), line_at(12));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(game().winner, Winner::player);
  EXPECT_EQ(game().sysStat, 1);
  // Four and four placed here plus the click; a tenth stone would be a reply from the engine.
  EXPECT_EQ(stones(), 9);
  // Over: the board takes no more stones.
  game().mouse_down(line_at(15), line_at(15));
  EXPECT_EQ(stones(), 9);
}

TEST_F(Controller, EnginesFiveEndsTheGameAfterTheSeparator) {
  start(19, false);
  // Four engine stones in an open row; the engine completes them whatever the player does.
  for (int x = 5; x <= 8; ++x) place(x, 3, Board::ENGINE_STONE);
  place(0, 18, Board::PLAYER_STONE);
  place(2, 18, Board::PLAYER_STONE);
  testing::internal::CaptureStdout();
  game().mouse_down(line_at(15), line_at(15));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(game().winner, Winner::engine);
  EXPECT_EQ(game().sysStat, 1);
  // Completing a five prints no lines of the engine's own, unlike the search in the turn test, yet
  // the separator is still written before the game ends.
  EXPECT_EQ(out, SEPARATOR);
  ASSERT_TRUE(game().last_move.has_value());
  EXPECT_EQ(game().last_move->row, 3);
  // The row is open at both ends, so columns 4 to 8 and 5 to 9 are equally good fives, and the
  // test does not depend on which one is chosen.
  EXPECT_TRUE(game().last_move->col == 4 || game().last_move->col == 9);
}

// A board without any run longer than two: ((column + 2 row) / 2) mod 2 picks the code.
int filler_code(int row, int col) {
  // The codes change in pairs along a row: row 0 starts engine, engine, player, player. One row
  // down, the sum grows by 2 and the code flips, so a column alternates. Diagonals have runs of
  // two at most, so a board filled this way holds no five for either side.
  return ((col + 2 * row) / 2) % 2 ? Board::PLAYER_STONE : Board::ENGINE_STONE;
}

// Fills the board but for the cells in `leave` (row, col).
void fill_board_but(std::initializer_list<std::pair<int, int>> leave) {
  const int n = Shell::position->order();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // True for a cell that is to stay empty; a linear search will do, as the callers leave one
      // or two.
      bool left = false;
      for (auto [lr, lc] : leave) left |= lr == r && lc == c;
      if (!left) {
        // The position and the controller are both told of each stone. Mind the order of the
        // arguments: the position takes row and column, add_step takes column and row.
        Shell::position->take_in({r, c}, filler_code(r, c));
        ::Shell::gobang->add_step(c, r, filler_code(r, c));
      }
    }
}

TEST_F(Controller, PlayerFillingTheBoardDrawsWithoutAskingTheEngine) {
  start(15, false);
  // Row 0, column 2 gets the player's code in the filler pattern, so the click makes no five.
  ASSERT_EQ(filler_code(0, 2), Board::PLAYER_STONE);
  // Leaves one of the 225 cells, at row 0, column 2; the click below names the column first.
  fill_board_but({{0, 2}});
  ASSERT_FALSE(::Shell::position->full());
  testing::internal::CaptureStdout();
  // The last free cell is gone after this click, so the full board has to be noticed before the
  // engine is asked for a move it could not make.
  game().mouse_down(line_at(2), line_at(0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(::Shell::position->full());
  EXPECT_EQ(game().winner, Winner::both);
  EXPECT_EQ(game().sysStat, 1);
}

TEST_F(Controller, EngineFillingTheBoardDraws) {
  start(15, false);
  ASSERT_EQ(filler_code(0, 2), Board::PLAYER_STONE);
  // The one cell left for the engine must suit its own code in the pattern, or its stone might
  // make a longer run and the result would not be a plain draw.
  ASSERT_EQ(filler_code(0, 1), Board::ENGINE_STONE);
  fill_board_but({{0, 2}, {0, 1}});
  testing::internal::CaptureStdout();
  game().mouse_down(line_at(2), line_at(0));
  const std::string out = testing::internal::GetCapturedStdout();
  // After the click this was the only free cell, so the reply is certain whatever the engine's
  // judgement.
  EXPECT_EQ(Shell::position->grid()[0][1], Board::ENGINE_STONE);
  EXPECT_TRUE(::Shell::position->full());
  EXPECT_EQ(out.substr(out.size() - std::string(SEPARATOR).size()), SEPARATOR);
  // A full board has to be checked for after the reply too, not just after the player's stone; the
  // separator is written in this case as well.
  EXPECT_EQ(game().winner, Winner::both);
  EXPECT_EQ(game().sysStat, 1);
}

// ---- buttons ------------------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  int x, y;
  // Empty when the click must leave the game running.
  std::optional<Winner> ends_with;  // the result of the click during a game
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Buttons : public ShellTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, DuringAGame) {
  const ButtonCase& c = GetParam();
  start(19, true);
  // Read before the click, as a press on the panel must not count as a move or draw a reply from
  // the engine.
  const int step = Shell::position->next_move();
  testing::internal::CaptureStdout();
  game().mouse_down(c.x, c.y);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Shell::position->next_move(), step);
  if (c.ends_with) {
    EXPECT_EQ(game().sysStat, 1);
    EXPECT_EQ(game().winner, *c.ends_with);
  } else {
    EXPECT_EQ(game().sysStat, 0);
    EXPECT_EQ(game().winner, Winner::none);
  }
  // Holds even for a game that has just ended: is_start stays true until RESTART, and sysStat
  // tells whether play is over.
  EXPECT_TRUE(game().is_start);
}

// The right and bottom edges belong to the buttons: x 695 is FF and 696 is not. Pixels 696 and
// 709, in the gap between FF and PEACE, hit neither. RESTART is ignored while the game runs.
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
  game().mouse_down(650, 170);  // FF
  ASSERT_EQ(game().winner, Winner::engine);
  game().mouse_down(650, 170);
  // PEACE would turn the engine's win into a draw. It is tried as a click and then, like FF,
  // through the free function, so the result must be protected there too and not just in
  // mouse_down.
  game().mouse_down(750, 170);  // PEACE
  ::Shell::peace_click();
  ::Shell::surrunder_click();
  EXPECT_EQ(game().winner, Winner::engine);
  EXPECT_EQ(game().sysStat, 1);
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

class Restart : public ShellTest, public ::testing::WithParamInterface<RestartCase> {};

// The click runs the restart and then, on the start screen, converts the same point (off the
// board on every standard) and offers it to the options (none there).
TEST_P(Restart, AfterAGameReturnsToTheStartScreenWithSideAndStandardKept) {
  const RestartCase& c = GetParam();
  // Gives the name a letter, so that the empty name after the restart shows that it was cleared.
  game().eventkey(SDLK_k);
  start(c.order, c.engine_black);
  game().mouse_down(750, 170);  // PEACE
  ASSERT_EQ(game().sysStat, 1);
  // Kept only to compare addresses after the restart; the surface belongs to game().board and may
  // be gone by then, so it must not be read through this pointer.
  SDL_Surface* old_board = game().board.get();
  game().is_shinning = 0;
  game().mouse_down(c.x, c.y);
  EXPECT_FALSE(game().is_start);
  EXPECT_EQ(game().sysStat, 0);
  EXPECT_EQ(game().winner, Winner::none);
  EXPECT_EQ(game().player_name, "");
  EXPECT_EQ(game().is_shinning, 1);
  EXPECT_FALSE(game().last_move.has_value());
  EXPECT_NE(game().board.get(), old_board);
  // The restart does not open the next game: even with the engine black no stone is placed until
  // Return is pressed.
  EXPECT_EQ(Shell::position->next_move(), 1);
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(Shell::position->order(), c.order);
  EXPECT_EQ(Shell::position->engine_plays_black(), c.engine_black);
  // Numbers start at 1, so 0 marks a cell without a stone; one left from the old game would show
  // up here.
  for (const auto& row : game().grid_number)
    for (int v : row) EXPECT_EQ(v, 0);
  // A second click there is an ordinary start-screen click.
  game().mouse_down(c.x, c.y);
  EXPECT_FALSE(game().is_start);
  EXPECT_EQ(Shell::position->order(), c.order);
}

// The restart click reaches the start screen's branch too: it re-initialises once in the new
// controller and once more as an ordinary start-screen click. Each re-initialisation reads the
// clock once.
TEST_F(Controller, RestartClickRunsBothBranches) {
  start(19, false);
  game().mouse_down(650, 170);  // FF
  // Static so that the clock below can count without capturing anything. It is set to 0 separately
  // because a static keeps its value when the test is repeated in one process.
  static int reads = 0;
  reads = 0;
  ::Shell::now_seconds = [] { return ++reads + 0.0; };
  game().mouse_down(700, 560);  // RESTART
  ::Shell::now_seconds = ::Shell::steady_seconds;
  EXPECT_EQ(reads, 2);
  EXPECT_FALSE(game().is_start);
  // The clock gives 1.0 and then 2.0, so the time kept is that of the second initialisation.
  EXPECT_EQ(game().first_shinning_time, 2.0);
}

// The points have x 650 or more, while the widest boards end at pixel 605, so the same click can
// never land on a cell.
INSTANTIATE_TEST_SUITE_P(AllStandards, Restart,
                         ::testing::Values(RestartCase{15, true, 650, 540},
                                           RestartCase{19, false, 750, 590},
                                           RestartCase{20, true, 700, 565},
                                           RestartCase{15, false, 750, 590}));

TEST_F(Controller, RestartKeepsFrontierListAndKeyUntilTheNextEnter) {
  start(19, false);
  // One click leaves two stones, the player's and the reply, which is enough to fill both the key
  // and the frontier list.
  game().mouse_down(line_at(4), line_at(4));
  const Board::Key key = Shell::position->key();
  const int listed = Shell::position->frontier().list.size;
  ASSERT_NE(key, 0);
  ASSERT_GT(listed, 0);
  game().mouse_down(650, 170);  // FF
  game().mouse_down(700, 560);  // RESTART
  // Between RESTART and Return the board is already empty while key and list still describe the
  // old game, so code running on the start screen must not take them for the current position.
  EXPECT_EQ(Shell::position->key(), key);
  EXPECT_EQ(Shell::position->frontier().list.size, listed);
  // Return is the step that clears both, so the new game starts from key 0 and an empty list.
  game().eventkey(SDLK_RETURN);
  EXPECT_EQ(Shell::position->key(), 0);
  EXPECT_EQ(Shell::position->frontier().list.size, 0);
}

}  // namespace
}  // namespace shell_test
