// Game records (.psq): the two forms met in practice, the game's own writing read back, and one
// line naming the file, the line and the fault for everything that is not a record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/record.h"
#include "engine_game.h"

namespace {

using Engine::Record;
using Engine::RecordError;

// The macro has to be a string literal: it is joined to the path by literal concatenation before
// the std::string is built. The trailing slash lets a test append a bare file name.
const std::string FIXTURES = GOBANG_SOURCE_DIR "/tests/records/";

std::string text_of(const std::string& path) {
  // Binary mode keeps carriage returns and line feeds as they are on disk, which the byte-for-byte
  // comparison relies on. A file that cannot be opened gives an empty string here, not an error.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Record, ReadsTheGamesOwnForm) {
  const Record r = Engine::read_record(FIXTURES + "own_15x15.psq");
  EXPECT_EQ(r.order, 15);
  ASSERT_EQ(r.moves.size(), 15u);
  EXPECT_EQ(r.moves[0], (Engine::RecordMove{{7, 7}, 0}));     // "8,8,0": column, row from 1
  // The first move reads the same with row and column swapped; this one does not. Column 10, row 6
  // in the file becomes row 5, column 9 in the cell, which takes its row first.
  EXPECT_EQ(r.moves[1], (Engine::RecordMove{{5, 9}, 1411}));  // "10,6,1411"
  EXPECT_EQ(r.black, "TOLM-MARVENT");
  EXPECT_EQ(r.white, "kem");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.engine_black(), true);
  // What the game writes it reads back unchanged, byte for byte.
  EXPECT_EQ(Engine::format_record(r), text_of(FIXTURES + "own_15x15.psq"));
}

TEST(Record, ReadsAnotherProgramsForm) {
  const Record r = Engine::read_record(FIXTURES + "other_20x20.psq");
  EXPECT_EQ(r.order, 20);
  EXPECT_EQ(r.moves, (std::vector<Engine::RecordMove>{{{9, 1}, 0}, {{9, 4}, 0}, {{4, 16}, 2470}}));
  EXPECT_EQ(r.black, "");
  EXPECT_EQ(r.white, "");
  EXPECT_EQ(r.result, 0);
  // With neither name the engine's, its side is unknown, so the optional is empty; false would
  // mean that the engine had white.
  EXPECT_EQ(r.engine_black(), std::nullopt);
}

struct GoodCase {
  // Also the suffix of the test's name. GoogleTest accepts only letters, digits and underscores
  // there, and no two alike within a suite.
  const char* name;
  const char* text;
  int moves;
  const char* black;
  // 1 when black won, 2 when white won, 0 when the record gives no result or a number that is
  // neither.
  int result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoodCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodRecord : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodRecord, Reads) {
  const GoodCase& c = GetParam();
  const Record r = Engine::parse_record(c.text, "g.psq");
  EXPECT_EQ(int(r.moves.size()), c.moves);
  EXPECT_EQ(r.black, c.black);
  EXPECT_EQ(r.result, c.result);
  // The texts themselves may differ, as in their line ends or a missing time, so the round trip
  // compares the parsed records. The two file names differ on purpose or not, but they must not
  // affect equality.
  EXPECT_EQ(Engine::parse_record(Engine::format_record(r), "again.psq"), r);
}

// The first line that is not a move ends the moves and is black's name. In "rest_ignored" that
// line is "9,9,x", so the 16,16 below it is never judged as a move, though it is off the board. A
// blank line there is an empty name, as in "cr_only_empty_black". A lone carriage return ends a
// line in a file without line feeds, while several before a line feed count as one line end
// together with it.
INSTANTIATE_TEST_SUITE_P(
    Forms, GoodRecord,
    ::testing::Values(
        GoodCase{"crlf", "Piskvorky 19x19, 11:11, 0\r\n1,1,5\r\n2,2\r\na\r\nb\r\n-1\r\n2,x\r\n", 2,
                 "a", 2},
        GoodCase{"no_time", "Piskvorky 15x15, 0:0, 0\n8,8\n9,9\n", 2, "", 0},
        GoodCase{"header_only", "Piskvorky 20x20", 0, "", 0},
        GoodCase{"no_final_feed", "Piskvorky 15x15, 0:0, 0\n15,15,0", 1, "", 0},
        GoodCase{"rest_ignored", "Piskvorky 15x15, 0:0, 0\n8,8,0\n9,9,x\n16,16,0\n", 1, "9,9,x", 0},
        GoodCase{"four_fields_end_the_moves", "Piskvorky 15x15\n1,2,3,4\n", 0, "1,2,3,4", 0},
        GoodCase{"result_out_of_range", "Piskvorky 15x15\n1,1\nx\ny\n-1\n7,gobang\n", 1, "x", 0},
        GoodCase{"byte_order_mark",
                 "\xef\xbb\xbfPiskvorky 15x15, 11:11, 0\n8,8,0\n9,9,0\na\nb\n-1\n1,gobang\n", 2,
                 "a", 1},
        GoodCase{"cr_only", "Piskvorky 19x19, 11:11, 0\r1,1,5\r2,2\ra\rb\r-1\r2,x\r", 2, "a", 2},
        GoodCase{"cr_only_empty_black", "Piskvorky 19x19\r1,1\r\rb\r-1\r2,x", 1, "", 2},
        GoodCase{"crs_before_lf", "Piskvorky 19x19\r\r\n1,1\r\r\na\r\r\nb\r\n-1\r\n2,x\r\n", 1, "a",
                 2},
        GoodCase{"byte_order_mark_crlf", "\xef\xbb\xbfPiskvorky 15x15\r\n8,8\r\na\r\n", 1, "a", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  // A std::string, unlike the text of GoodCase, because some cases contain NUL bytes. Those are
  // built with an explicit length, which must be changed along with the literal: 28 and 16 count
  // the NULs but not the terminator.
  std::string text;
  const char* error;  // after "bad.psq: "
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecord, NamesTheFileTheLineAndTheFault) {
  const BadCase& c = GetParam();
  // The exception is caught by hand because the whole message is compared, not just its type. FAIL
  // is reached only if the parser accepts the text.
  try {
    Engine::parse_record(c.text, "bad.psq");
    FAIL() << "accepted";
  } catch (const RecordError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("bad.psq: ") + c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadRecord,
    ::testing::Values(
        BadCase{"empty", "", "line 1: empty file, not a game record"},
        BadCase{"unknown_header", "Gomoku 15x15\n8,8\n", "line 1: unknown header \"Gomoku 15x15\""},
        BadCase{"header_without_size", "Piskvorky 15, 11:11, 0\n",
                "line 1: unknown header \"Piskvorky 15, 11:11, 0\""},
        BadCase{"moves_without_header", "8,8,0\n9,9,0\n", "line 1: unknown header \"8,8,0\""},
        BadCase{"long_header_cut", "Piskvorky is a program that writes records of many games\n",
                "line 1: unknown header \"Piskvorky is a program that writes recor...\""},
        BadCase{"size_10", "Piskvorky 10x10, 11:11, 0\n",
                "line 1: board 10 x 10: only 15 x 15, 19 x 19 and 20 x 20 boards are played"},
        BadCase{"not_square", "Piskvorky 15x20, 11:11, 0\n",
                "line 1: board 15 x 20: only 15 x 15, 19 x 19 and 20 x 20 boards are played"},
        BadCase{"huge_size", "Piskvorky 99999999999x99999999999\n",
                "line 1: board 1000000000 x 1000000000: only 15 x 15, 19 x 19 and 20 x 20 "
                "boards are played"},
        BadCase{"column_0", "Piskvorky 15x15\n8,8,0\n0,5,10\n",
                "line 3: move 0,5 is off the 15 x 15 board"},
        BadCase{"row_16", "Piskvorky 15x15\n8,16\n", "line 2: move 8,16 is off the 15 x 15 board"},
        BadCase{"column_21", "Piskvorky 20x20\n21,1,0\n",
                "line 2: move 21,1 is off the 20 x 20 board"},
        BadCase{"negative", "Piskvorky 19x19\n-3,4,0\n",
                "line 2: move -3,4 is off the 19 x 19 board"},
        BadCase{"taken_cell", "Piskvorky 15x15\n8,8,0\n9,9,0\n8,8,0\n",
                "line 4: move 8,8 is on a taken cell (move 1)"},
        BadCase{"nul_in_moves", std::string("Piskvorky 15x15\n8,8,0\n9,\0,0\n", 28),
                "line 3: binary data (byte 0x00), not a game record"},
        BadCase{"binary_after_the_trailer", "Piskvorky 15x15\n8,8\n-1\n\x01\x02\x03",
                "line 4: binary data (byte 0x01), not a game record"},
        BadCase{"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                "line 2: binary data (byte 0x1a), not a game record"},
        BadCase{"binary_in_a_cr_only_file", "Piskvorky 15x15\r8,8\r\x02\r",
                "line 3: binary data (byte 0x02), not a game record"},
        BadCase{"mark_before_another_header", "\xef\xbb\xbfGomoku 15x15\n",
                "line 1: unknown header \"Gomoku 15x15\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordFile, ReadErrorsNameThePath) {
  // A directory can be opened on Linux and fails only when read, hence "cannot read" here and
  // "cannot open" for the missing file below. The words after the colon are the system's own error
  // texts.
  const std::string dir = GOBANG_SOURCE_DIR "/img";
  EXPECT_THROW(
      {
        try {
          Engine::read_record(dir);
        } catch (const RecordError& e) {
          EXPECT_EQ(std::string(e.what()), dir + ": cannot read: Is a directory");
          // Thrown again so that EXPECT_THROW sees it; swallowed here, it would count as nothing
          // thrown.
          throw;
        }
      },
      RecordError);
  EXPECT_THROW(
      {
        try {
          Engine::read_record(FIXTURES + "none.psq");
        } catch (const RecordError& e) {
          EXPECT_EQ(std::string(e.what()),
                    FIXTURES + "none.psq: cannot open: No such file or directory");
          throw;
        }
      },
      RecordError);
  // This device never ends, so the limit has to be applied while reading; a reader that first took
  // in the whole file would not return.
  EXPECT_THROW(
      {
        try {
          Engine::read_record("/dev/zero");
        } catch (const RecordError& e) {
          EXPECT_EQ(std::string(e.what()), "/dev/zero: larger than 1 MiB, not a game record");
          throw;
        }
      },
      RecordError);
}

// A player's name is any text: whatever it looks like, the game's record reads back with the
// same moves, roles and names, and a reader that takes numbers leniently until the first line
// that is not a move finds the same moves.
struct NameCase {
  const char* name;
  std::string typed;
  std::string written;  // the name's line in the file
  // Differs from what was typed only where a control character became a space; a tab is kept.
  std::string read;     // the name read back
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Moves as other programs take them: std::sscanf's "%d,%d", which passes over blanks and a sign
// and ignores what follows the second number, until the first line that does not give two.
size_t moves_read_leniently(const std::string& text) {
  // The header line is read and dropped first. After that "12,7 kem" gives two numbers and would
  // count as a move, while "2pac" gives only one and stops the count; a leading backslash stops it
  // at once.
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  size_t moves = 0;
  int x = 0, y = 0;
  while (std::getline(in, line) && std::sscanf(line.c_str(), "%d,%d", &x, &y) == 2) ++moves;
  return moves;
}

class PlayerName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerName, ReadsBackWithTheSameMovesRolesAndNames) {
  const NameCase& c = GetParam();
  // Both colours matter: when the player has black, the typed name stands right after the last
  // move, where it could be taken for another one. With white it follows the engine's name.
  for (const bool engine_black : {true, false}) {
    Engine::Game g(TestGame::keys());
    g.start(15, engine_black);
    for (int i = 0; i < 4; ++i)  // black's stone first
      g.place({7, 7 + i}, (i % 2 == 0) == engine_black ? Board::ENGINE_STONE : Board::PLAYER_STONE);
    const Record r = Engine::record_of(g, c.typed);
    ASSERT_EQ(r.moves.size(), 4u);
    const std::string text = Engine::format_record(r);
    // The feeds on both sides make this match the whole line, so a missing or an extra backslash
    // is noticed.
    EXPECT_NE(text.find("\n" + c.written + "\n"), std::string::npos) << text;
    const Record back = Engine::parse_record(text, "names.psq");
    EXPECT_EQ(back.moves, r.moves);
    // When the player has typed the engine's own name, both names read back alike, and only the
    // backslash in the file tells which side is the player's.
    EXPECT_EQ(back.engine_black(), engine_black);
    EXPECT_EQ(engine_black ? back.white : back.black, c.read);
    EXPECT_EQ(engine_black ? back.black : back.white, Engine::ENGINE_NAME);
    // A name that held a control character comes back changed, so the whole records can be equal
    // only for the others.
    if (c.read == c.typed) {
      EXPECT_EQ(back, r);
    }
    EXPECT_EQ(moves_read_leniently(text), r.moves.size()) << text;
  }
}

// A backslash goes before a name that starts like a move, is a bare number, is the engine's name
// or already starts with a backslash. Reading takes one off again, so "\o/" is written with two
// and comes back with one.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerName,
    ::testing::Values(NameCase{"plain", "Ann O'Neil-Smith", "Ann O'Neil-Smith", "Ann O'Neil-Smith"},
                      NameCase{"utf8", "Jos\u00e9 \u00d1\u00fa\u00f1ez 2",
                               "Jos\u00e9 \u00d1\u00fa\u00f1ez 2",
                               "Jos\u00e9 \u00d1\u00fa\u00f1ez 2"},
                      NameCase{"move", "12,7", "\\12,7", "12,7"},
                      NameCase{"move_with_time", "12,7,0", "\\12,7,0", "12,7,0"},
                      NameCase{"move_then_words", "12,7 kem", "\\12,7 kem", "12,7 kem"},
                      NameCase{"blanks_and_signs", " +12 ,-7", "\\ +12 ,-7", " +12 ,-7"},
                      NameCase{"trailer_mark", "-1", "\\-1", "-1"},
                      NameCase{"number", "12", "\\12", "12"},
                      NameCase{"digits_then_letters", "2pac", "2pac", "2pac"},
                      NameCase{"backslash", "\\o/", "\\\\o/", "\\o/"},
                      NameCase{"backslash_alone", "\\", "\\\\", "\\"},
                      NameCase{"the_engines_name", Engine::ENGINE_NAME,
                               std::string("\\") + Engine::ENGINE_NAME, Engine::ENGINE_NAME},
                      // No name can be typed with a line break or another control character; a
                      // name handed over with one stays on its line.
                      NameCase{"line_break", "kem\n12,7", "kem 12,7", "kem 12,7"},
                      NameCase{"line_break_first", "\n-1", "\\ -1", " -1"},
                      NameCase{"carriage_return", "kem\r", "kem ", "kem "},
                      NameCase{"control", "a\x01\tb", "a \tb", "a \tb"}),
    TestGame::case_name<::testing::TestParamInfo<NameCase>>);

// The result names the winning colour; the names stand in the order of the colours.
TEST(RecordOf, NamesAndResultFollowTheColours) {
  for (const bool engine_black : {true, false}) {
    Engine::Game g(TestGame::keys());
    g.start(15, engine_black);
    // Black moves first, so with black the engine has to open before the opponent's stone.
    if (engine_black) g.begin();
    g.play_opponent({0, 0});
    // An empty name is recorded as "Player".
    Record r = Engine::record_of(g, "");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.black, engine_black ? "TOLM-MARVENT" : "Player");
    EXPECT_EQ(r.white, engine_black ? "Player" : "TOLM-MARVENT");
    EXPECT_EQ(r.engine_black(), engine_black);
    g.resign();  // the engine wins
    EXPECT_EQ(Engine::record_of(g, "kem").result, engine_black ? 1 : 2);
    // Takes back the resignation, so that the same game can end in a draw instead.
    g.undo();
    g.agree_draw();
    // A draw gives 0, the same as the unfinished game above; the result alone does not tell them
    // apart.
    EXPECT_EQ(Engine::record_of(g, "kem").result, 0);
    // The player's five.
    g.start(15, engine_black);
    // Gives black the first stone when the engine has black. It lies far from columns 0 to 3 of
    // the same row, so the engine's stones never make five.
    if (engine_black) g.place({14, 14}, Board::ENGINE_STONE);
    for (int c = 0; c < 4; ++c) {
      g.place({0, c}, Board::PLAYER_STONE);
      g.place({14, c}, Board::ENGINE_STONE);
    }
    // Fills columns 0 to 4 of the top row, completing the player's five.
    g.play_opponent({0, 4});
    ASSERT_EQ(g.winner(), Engine::Winner::player);
    r = Engine::record_of(g, "kem");
    EXPECT_EQ(r.result, engine_black ? 2 : 1);
    EXPECT_EQ(r.moves.size(), g.moves().size());
    // The winning stone is the last move: no reply by the engine follows it in the record.
    EXPECT_EQ(r.moves.back().cell, (Board::Cell{0, 4}));
  }
}

}  // namespace
