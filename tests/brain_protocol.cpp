// The protocol brain as a manager meets it: the real binary over pipes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "brain_process.h"

namespace {

using brain_test::BrainCommand;
using brain_test::BrainProcess;
using brain_test::without_time;
using Lines = std::vector<std::string>;

const Lines TEN_SEVEN_SEARCH = {
    "MESSAGE 55 8 7 0",  "MESSAGE 110 8 7 2", "MESSAGE 150 6 6 2", "MESSAGE 160 8 7 4",
    "MESSAGE 215 6 6 4", "MESSAGE 215 8 7 6", "MESSAGE 265 6 6 6",
};

// Answer lines of a whole scripted session, move requests with their MESSAGE lines.
Lines session(const Lines& requests) {
  BrainProcess brain;
  Lines all;
  for (const std::string& r : requests) {
    const std::string word = r.substr(0, r.find(' '));
    if (word == "BEGIN" || word == "TURN" || word == "DONE") {
      for (const std::string& l : brain.ask(r)) all.push_back(l);
    } else if (word == "BOARD" || r.find(',') != std::string::npos) {
      brain.line(r);  // inside a BOARD block: no answer until DONE
    } else {
      all.push_back(brain.answer(r));
    }
  }
  return without_time(all);
}

TEST(BrainProtocol, OpeningSearchWritesItsRootMovesThenTheTimeThenTheMove) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  const Lines reply = brain.ask("TURN 10,7");
  ASSERT_EQ(reply.size(), TEN_SEVEN_SEARCH.size() + 2);
  EXPECT_EQ(Lines(reply.begin(), reply.begin() + 7), TEN_SEVEN_SEARCH);
  const std::string time = reply[7];
  ASSERT_EQ(time.rfind("MESSAGE ", 0), 0u);
  char* end = nullptr;
  const double seconds = std::strtod(time.c_str() + 8, &end);
  EXPECT_EQ(*end, '\0') << time;
  EXPECT_GE(seconds, 0.0);
  EXPECT_EQ(reply[8], "6,6");
  brain.line("END");
  EXPECT_EQ(brain.wait_exit(), 0);
  EXPECT_EQ(brain.unread(), "");
  EXPECT_EQ(brain.stderr_text(), "");
}

// --level=N sets the engine's strength for every game: level 2 stops after depth 2.
TEST(BrainProtocol, LevelOptionStopsTheDeepening) {
  BrainProcess brain(brain_test::brain_under_test(), {"--level=2"});
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  const Lines reply = without_time(brain.ask("TURN 10,7"));
  EXPECT_EQ(reply, (Lines{"MESSAGE 55 8 7 0", "MESSAGE 110 8 7 2", "MESSAGE 150 6 6 2", "6,6"}));
}

TEST(BrainProtocol, PlayerOpeningAtTheCentreGetsTheCellAboveWithoutSearch) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 19"), "OK");
  EXPECT_EQ(brain.ask("TURN 9,9"), Lines{"9,8"});
}

// A short game: every reply is one coordinate line on an empty cell of the board.
TEST(BrainProtocol, NormalSessionAnswersEveryStoneOnAnEmptyCell) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 20"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"10,10"});
  EXPECT_EQ(brain.ask("TURN 10,11"), Lines{"11,11"});  // an opening reply, no search
  std::set<std::pair<int, int>> taken{{10, 10}, {10, 11}, {11, 11}};
  for (const auto& [x, y] : {std::pair{9, 12}, std::pair{12, 9}}) {
    ASSERT_TRUE(taken.insert({x, y}).second);
    const Lines reply = brain.ask("TURN " + std::to_string(x) + "," + std::to_string(y));
    ASSERT_FALSE(reply.empty());
    int rx = -1, ry = -1;
    char tail = 0;
    ASSERT_EQ(std::sscanf(reply.back().c_str(), "%d,%d%c", &rx, &ry, &tail), 2) << reply.back();
    EXPECT_TRUE(rx >= 0 && ry >= 0 && rx < 20 && ry < 20);
    EXPECT_TRUE(taken.insert({rx, ry}).second) << reply.back();
  }
}

TEST(BrainProtocol, AnswersAboutAndIgnoresInfo) {
  BrainProcess brain;
  brain.line("INFO timeout_turn 5000");
  brain.line("INFO max_memory 83886080");
  EXPECT_EQ(brain.answer("ABOUT"),
            "name=\"pbrain-gobang\", version=\"5.7.0\", author=\"Kem Dorvel-Velsa\", "
            "country=\"Unknown\"");
}

// Level 5 keeps the time limits: a turn of 1 ms trips the clock guard, which says so and still
// answers with a move on an empty cell. A bad limit is named; at level 4 the same lines change
// nothing.
TEST(BrainProtocol, LevelFiveHonoursTheTurnTimeAndSaysWhenItStops) {
  const auto clock_lines = [](const Lines& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("MESSAGE clock guard: ", 0) == 0;
    });
  };
  BrainProcess brain(brain_test::brain_under_test(), {"--level=5"});
  brain.line("INFO timeout_turn 1");
  EXPECT_EQ(brain.answer("INFO time_left soon"),
            "MESSAGE INFO time_left needs a whole number of 0 or more, got \"soon\"");
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  EXPECT_EQ(brain.ask("TURN 8,8"), Lines{"6,8"});  // an opening reply, no search
  const Lines reply = brain.ask("TURN 6,6");
  EXPECT_EQ(clock_lines(reply), 1) << reply.size();
  EXPECT_NE(reply.back(), "6,6");

  BrainProcess plain;
  plain.line("INFO timeout_turn 1");
  EXPECT_EQ(plain.answer("START 15"), "OK");
  plain.ask("BEGIN");
  plain.ask("TURN 8,8");
  EXPECT_EQ(clock_lines(plain.ask("TURN 6,6")), 0);
}

TEST(BrainProtocol, LowerCaseCrLfAndBlanksAreAccepted) {
  BrainProcess brain;
  brain.send("  start 15\r\n\r\n");
  EXPECT_EQ(brain.read_line(), "OK");
  brain.send("Begin\r\n");
  EXPECT_EQ(brain.until_move(), Lines{"7,7"});
  brain.send("\tturn 10, 7 \r\n");
  const Lines reply = without_time(brain.until_move());
  Lines expected = TEN_SEVEN_SEARCH;
  expected.push_back("6,6");
  EXPECT_EQ(reply, expected);
}

TEST(BrainProtocol, BoardGivesTheSameAnswerAsTheSameStonesPlayedOneByOne) {
  // The engine opened and its opening reply came back without a search, so no cache is
  // filled before the position that both sessions search; the next TURN checks that the
  // frontier, key and caches were left alike too.
  const Lines played = session({"START 15", "BEGIN", "TURN 7,8", "TURN 10,7", "TURN 5,5"});
  const Lines boarded =
      session({"START 15", "BOARD", "7,7,1", "7,8,2", "8,8,1", "10,7,2", "DONE", "TURN 5,5"});
  ASSERT_GE(played.size(), 4u);
  EXPECT_EQ(Lines(played.begin() + 3, played.end()), Lines(boarded.begin() + 1, boarded.end()));

  // The opponent moving first.
  EXPECT_EQ(session({"START 19", "TURN 3,4"}), session({"START 19", "BOARD", "3,4,2", "DONE"}));
  // An empty block is a BEGIN.
  EXPECT_EQ(session({"START 20", "BOARD", "DONE"}), (Lines{"OK", "10,10"}));
}

TEST(BrainProtocol, BoardEndingWithOwnStoneStillGetsAMove) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  brain.send("BOARD\n7,7,2\n8,8,1\n");
  const Lines reply = brain.ask("DONE");
  ASSERT_FALSE(reply.empty());
  const std::string move = reply.back();
  EXPECT_NE(move, "7,7");
  EXPECT_NE(move, "8,8");
  int x = -1, y = -1;
  EXPECT_EQ(std::sscanf(move.c_str(), "%d,%d", &x, &y), 2) << move;
}

TEST(BrainProtocol, TakebackRestoresThePositionExactly) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  const Lines first = without_time(brain.ask("TURN 10,7"));
  EXPECT_EQ(first.back(), "6,6");
  EXPECT_EQ(brain.answer("TAKEBACK 6,6"), "OK");
  EXPECT_EQ(brain.answer("TAKEBACK 10,7"), "OK");
  EXPECT_EQ(without_time(brain.ask("TURN 10,7")), first);
  // Back to the engine's opening stone alone: the move counter is restored too, so the fixed
  // reply to a stone next to the centre comes back.
  EXPECT_EQ(brain.answer("TAKEBACK 6,6"), "OK");
  EXPECT_EQ(brain.answer("TAKEBACK 10,7"), "OK");
  EXPECT_EQ(brain.ask("TURN 7,8"), Lines{"8,8"});
  // Down to the empty board and a new opening.
  EXPECT_EQ(brain.answer("TAKEBACK 8,8"), "OK");
  EXPECT_EQ(brain.answer("TAKEBACK 7,8"), "OK");
  EXPECT_EQ(brain.answer("TAKEBACK 7,7"), "OK");
  EXPECT_EQ(brain.answer("TAKEBACK 7,7").rfind("ERROR ", 0), 0u);
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
}

TEST(BrainProtocol, StartAgainWithoutEndBeginsAFreshGame) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  brain.ask("TURN 10,7");
  brain.ask("TURN 3,3");
  EXPECT_EQ(brain.answer("START 19"), "OK");
  EXPECT_EQ(brain.ask("TURN 9,9"), Lines{"9,8"});
  EXPECT_EQ(brain.answer("RESTART"), "OK");
  EXPECT_EQ(brain.ask("TURN 9,9"), Lines{"9,8"});
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  Lines expected = TEN_SEVEN_SEARCH;
  expected.push_back("6,6");
  EXPECT_EQ(without_time(brain.ask("TURN 10,7")), expected);
}

// Bad input, each row answered as the row says (nothing: no answer at all), followed by ABOUT
// to show that no further line was written; afterwards the game must be exactly as before.
struct BadInput {
  std::string input;      // one or more lines, sent as they are
  Lines answer_prefixes;  // the expected answers, by prefix
};

void feed(BrainProcess& brain, const std::vector<BadInput>& rows) {
  for (const BadInput& row : rows) {
    SCOPED_TRACE(row.input.substr(0, 60));
    brain.send(row.input);
    brain.line("ABOUT");
    for (const std::string& prefix : row.answer_prefixes) {
      const std::string got = brain.read_line().value_or("<no answer>");
      EXPECT_EQ(got.substr(0, prefix.size()), prefix) << got;
    }
    EXPECT_EQ(brain.read_line().value_or("").rfind("name=", 0), 0u);
  }
}

std::string long_line(size_t n) { return std::string(n, 'A') + "\n"; }

const std::vector<BadInput> ANY_TIME = {
    {"FOO\n", {"UNKNOWN "}},
    {"RECTSTART 15,15\n", {"UNKNOWN "}},
    {"7,7\n", {"UNKNOWN "}},
    {std::string("TU\0RN\x01\xff 3,3\n", 12), {"UNKNOWN "}},
    {"DONE\n", {"ERROR "}},
    {"\n  \t \r\n", {}},
    {"INFO timeout_match 0\n", {}},
    // Rules other than free style are not played: said in one MESSAGE, never an ERROR.
    {"INFO rule 1\n", {"MESSAGE this brain plays free style only: five or more in a row wins"}},
    {"INFO rule 4\n", {"MESSAGE this brain plays free style only: five or more in a row wins"}},
    {"info RULE 9\n", {"MESSAGE this brain plays free style only: five or more in a row wins"}},
    {"INFO rule 12\n", {"MESSAGE this brain plays free style only: five or more in a row wins"}},
    {"INFO rule 0\n", {}},
    {"INFO rule 2\n", {}},  // continuous play: still free style
    {"INFO rule x\n", {}},
    {"INFO\n", {"ERROR "}},
    {"ABOUT please\n", {"ERROR "}},
    {"END now\n", {"ERROR "}},
    {"START\n", {"ERROR "}},
    {"START 16\n", {"ERROR "}},
    {"START -15\n", {"ERROR "}},
    {"START 15x\n", {"ERROR "}},
    {"START 15 15\n", {"ERROR "}},
    {"START 4294967311\n", {"ERROR board size 4294967311 is not 15, 19 or 20"}},  // 15 mod 2^32
    // Values are echoed as they were sent, never as clamped, and long ones cut.
    {"START 99999999999999999999\n", {"ERROR board size 99999999999999999999 is not 15, 19 or 20"}},
    {"START +0016\n", {"ERROR board size +0016 is not 15, 19 or 20"}},
    {"START 1" + std::string(39, '0') + "\n",
     {"ERROR board size 1" + std::string(31, '0') + "... is not 15, 19 or 20"}},
    {long_line(70000), {"ERROR "}},
    {long_line(1 << 20), {"ERROR "}},
    {long_line(64 * 1024), {"UNKNOWN "}},  // just inside the limit: an ordinary (unknown) line
};

TEST(BrainProtocol, BadInputBeforeStartChangesNothing) {
  BrainProcess brain;
  std::vector<BadInput> rows = ANY_TIME;
  rows.insert(rows.end(), {
                              {"BEGIN\n", {"ERROR "}},
                              {"TURN 7,7\n", {"ERROR "}},
                              {"TAKEBACK 7,7\n", {"ERROR "}},
                              {"RESTART\n", {"ERROR "}},
                              {"BOARD\n7,7,1\n8,8,2\nDONE\n", {"ERROR "}},
                          });
  feed(brain, rows);
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  Lines expected = TEN_SEVEN_SEARCH;
  expected.push_back("6,6");
  EXPECT_EQ(without_time(brain.ask("TURN 10,7")), expected);
  EXPECT_EQ(brain.stderr_text(), "");
}

TEST(BrainProtocol, BadInputDuringAGameChangesNothing) {
  const Lines opening = {"START 15", "BEGIN", "TURN 7,8"};  // stones 7,7 (ours) 7,8 8,8 (ours)
  Lines clean_requests = opening;
  clean_requests.push_back("TURN 10,7");
  const Lines clean = session(clean_requests);

  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  EXPECT_EQ(brain.ask("TURN 7,8"), Lines{"8,8"});
  std::vector<BadInput> rows = ANY_TIME;
  rows.insert(rows.end(), {
                              {"TURN 7,7\n", {"ERROR "}},  // occupied
                              {"TURN 15,3\n", {"ERROR 15,3 is off the 15x15 board"}},
                              {"TURN 3,-1\n", {"ERROR 3,-1 is off the 15x15 board"}},
                              {"TURN 99999999999999999999,1\n",
                               {"ERROR 99999999999999999999,1 is off the 15x15 board"}},
                              {"TURN 1" + std::string(39, '0') + ",1\n",
                               {"ERROR 1" + std::string(31, '0') + "...,1 is off the 15x15 board"}},
                              {"TURN 7, +07\n", {"ERROR 7,+07 is occupied"}},
                              {"TAKEBACK 99999999999999999999,1\n",
                               {"ERROR 99999999999999999999,1 is not the last stone played"}},
                              {"TURN 3\n", {"ERROR "}},
                              {"TURN 3,4,5\n", {"ERROR "}},
                              {"TURN ,4\n", {"ERROR "}},
                              {"TURN 3,\n", {"ERROR "}},
                              {"TURN a,b\n", {"ERROR "}},
                              {"TURN 3,4x\n", {"ERROR "}},
                              {"TURN 3 4\n", {"ERROR "}},
                              {"TURN\n", {"ERROR "}},
                              {"BEGIN\n", {"ERROR "}},         // the board is not empty
                              {"TAKEBACK 7,8\n", {"ERROR "}},  // not the last stone
                              {"TAKEBACK 1,1\n", {"ERROR "}},
                              {"TAKEBACK\n", {"ERROR "}},
                              {"RESTART now\n", {"ERROR "}},
                              // BOARD blocks that must leave the game alone.
                              {"BOARD\n1,1,2\n15,1,1\nDONE\n", {"ERROR "}},
                              {"BOARD\n1,1,2\n1,1,1\nDONE\n", {"ERROR "}},
                              {"BOARD\n1,1,3\nDONE\n", {"ERROR "}},
                              {"BOARD\n-1,1,2\nDONE\n", {"ERROR "}},
                              {"BOARD\n1,99999999999999999999,2\nDONE\n",
                               {"ERROR BOARD stone 1,99999999999999999999 is off the 15x15 board"}},
                              {"BOARD\n1,1,12345678901\nDONE\n",
                               {"ERROR BOARD stone 1,1 has field 12345678901, not 1 or 2"}},
                              {"BOARD 3\n1,1,2\nDONE\n", {"ERROR "}},
                              {"BOARD\n1,1,2\nFOO\n", {"ERROR ", "UNKNOWN "}},
                              {"BOARD\n1,1,2\n1,1\n", {"ERROR ", "UNKNOWN "}},
                              {"BOARD\n1,1,2\nTURN 7,7\n", {"ERROR ", "ERROR "}},
                              {"BOARD\n1,1,2\n" + long_line(70000), {"ERROR ", "ERROR "}},
                              {"BOARD\n\n1,1,2\n\r\n2,2,1\nINFO a b\n", {"ERROR "}},
                          });
  feed(brain, rows);
  const Lines probe = without_time(brain.ask("TURN 10,7"));
  EXPECT_EQ(probe, Lines(clean.end() - static_cast<long>(probe.size()), clean.end()));
  EXPECT_EQ(brain.stderr_text(), "");
}

// A 15 x 15 fill without five in a row anywhere: runs of at most two in every direction.
int fill_code(int x, int y) { return (x + 2 * y) % 4 < 2 ? 1 : 2; }

std::string board_block(const std::set<std::pair<int, int>>& left_empty) {
  std::string block = "BOARD\n";
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x)
      if (!left_empty.count({x, y}))
        block += std::to_string(x) + "," + std::to_string(y) + "," +
                 std::to_string(fill_code(x, y)) + "\n";
  return block;
}

TEST(BrainProtocol, FullBoardIsAnsweredWithErrorsAndNeverSearchedPast) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  // A position with no empty cell cannot be answered.
  brain.send(board_block({}));
  EXPECT_EQ(brain.answer("DONE").rfind("ERROR ", 0), 0u);
  // Two empty cells: the engine takes one of them, and the opponent's stone on the last one
  // cannot be answered.
  brain.send(board_block({{3, 4}, {12, 13}}));
  const std::string move = brain.ask("DONE").back();
  ASSERT_TRUE(move == "3,4" || move == "12,13") << move;
  const std::string last = move == "3,4" ? "12,13" : "3,4";
  EXPECT_EQ(brain.answer("TURN " + last).rfind("ERROR ", 0), 0u);
  // The position is unchanged: taking our stone back and playing the opponent's on the same
  // cell leaves us the last one.
  EXPECT_EQ(brain.answer("TAKEBACK " + move), "OK");
  EXPECT_EQ(brain.ask("TURN " + move).back(), last);
}

// A manager playing random stones, taking some back, until no cell is left: every reply is an
// empty cell, and the last cell cannot be played.
TEST(BrainProtocol, RandomGameToAFullBoardKeepsEveryReplyLegal) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  std::mt19937 rng(20261215);
  std::vector<std::pair<int, int>> played;  // in order
  std::set<std::pair<int, int>> empty;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) empty.insert({x, y});
  auto take = [&](std::pair<int, int> xy) {
    ASSERT_EQ(empty.erase(xy), 1u) << xy.first << "," << xy.second << " is not empty";
    played.push_back(xy);
  };
  auto text = [](std::pair<int, int> xy) {
    return std::to_string(xy.first) + "," + std::to_string(xy.second);
  };
  while (empty.size() >= 2) {
    if (played.size() >= 2 && rng() % 10 == 0) {
      for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(brain.answer("TAKEBACK " + text(played.back())), "OK");
        empty.insert(played.back());
        played.pop_back();
      }
      continue;
    }
    const auto stone = *std::next(empty.begin(), static_cast<long>(rng() % empty.size()));
    take(stone);
    const std::string move = brain.ask("TURN " + text(stone)).back();
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(move.c_str(), "%d,%d", &x, &y), 2) << move;
    take({x, y});
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(brain.answer("TURN " + text(*empty.begin())).rfind("ERROR ", 0), 0u);
  brain.line("END");
  EXPECT_EQ(brain.wait_exit(), 0);
  EXPECT_EQ(brain.stderr_text(), "");
}

TEST(BrainProtocol, FiveOnTheBoardIsReportedAndStillAnsweredWithALegalMove) {
  BrainProcess brain;
  EXPECT_EQ(brain.answer("START 15"), "OK");
  // The opponent already has five on row 5.
  brain.send("BOARD\n0,0,1\n5,5,2\n0,2,1\n6,5,2\n0,4,1\n7,5,2\n0,6,1\n8,5,2\n0,8,1\n9,5,2\n");
  std::set<std::string> taken{"0,0", "0,2", "0,4", "0,6", "0,8", "5,5", "6,5", "7,5", "8,5", "9,5"};
  Lines reply = brain.ask("DONE");
  ASSERT_GE(reply.size(), 2u);
  EXPECT_EQ(reply.front().rfind("MESSAGE five in a row", 0), 0u) << reply.front();
  EXPECT_TRUE(taken.insert(reply.back()).second) << reply.back();
  // A stone that completes five with TURN gets the same treatment.
  EXPECT_EQ(brain.answer("START 15"), "OK");
  brain.send("BOARD\n0,0,1\n5,5,2\n0,2,1\n6,5,2\n0,4,1\n7,5,2\n0,6,1\n8,5,2\n");
  reply = brain.ask("DONE");  // the engine blocks one end of the four
  ASSERT_TRUE(reply.back() == "4,5" || reply.back() == "9,5") << reply.back();
  const std::string other = reply.back() == "4,5" ? "TURN 9,5" : "TURN 4,5";
  reply = brain.ask(other);
  EXPECT_EQ(reply.front().rfind("MESSAGE five in a row", 0), 0u) << reply.front();
  int x = -1, y = -1;
  EXPECT_EQ(std::sscanf(reply.back().c_str(), "%d,%d", &x, &y), 2) << reply.back();
}

TEST(BrainProtocol, EndOfInputAnywhereEndsTheBrainCleanly) {
  for (const std::string& tail :
       {std::string(""), std::string("START 15\nBEGIN\n"), std::string("START 15\nBOARD\n7,7,1\n"),
        std::string("START 15\nTURN 7,"), long_line(100000)}) {
    SCOPED_TRACE(tail.substr(0, 40));
    BrainProcess brain;
    brain.send(tail);
    brain.close_input();
    EXPECT_EQ(brain.wait_exit(), 0);
    EXPECT_EQ(brain.stderr_text(), "");
  }
}

// A copy of the brain in a folder of its own, as managers copy or unzip brains: with no key
// file beside it, it plays with the key set built into it.
class LoneBrain : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir_template[] = "/tmp/brain_lone_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir_ = dir_template;
    const BrainCommand tested = brain_test::brain_under_test();
    lone_ = {tested.prefix, (dir_ / std::filesystem::path(tested.path).filename()).string()};
    std::filesystem::copy_file(tested.path, lone_.path);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write_key_file(const std::string& text) {
    std::filesystem::create_directory(dir_ / "img");
    std::ofstream(dir_ / "img" / "guess_data.txt") << text;
  }
  std::filesystem::path dir_;
  BrainCommand lone_;
};

// The signature of the first `games` games of the bench.
std::string bench_signature(const BrainCommand& brain, int games) {
  BrainProcess bench(brain, {"bench", std::to_string(games)});
  EXPECT_EQ(bench.wait_exit(), 0);
  const std::string& out = bench.unread();
  const size_t at = out.rfind(" signature ");
  return at == std::string::npos ? "no signature in: " + out : out.substr(at);
}

TEST_F(LoneBrain, PlaysWithTheBuiltInKeysAsTheBrainBesideItsKeyFile) {
  BrainProcess brain(lone_);
  EXPECT_EQ(brain.answer("START 15"), "OK");
  EXPECT_EQ(brain.ask("BEGIN"), Lines{"7,7"});
  Lines expected = TEN_SEVEN_SEARCH;
  expected.push_back("6,6");
  EXPECT_EQ(without_time(brain.ask("TURN 10,7")), expected);
  brain.line("END");
  EXPECT_EQ(brain.wait_exit(), 0);
  EXPECT_EQ(brain.stderr_text(), "");
  // The native build's brain reads the key file the build put beside it.
  EXPECT_EQ(bench_signature(lone_, 4), bench_signature(brain_test::native_brain(), 4));
}

TEST_F(LoneBrain, HelpSaysWhichKeySetIsUsed) {
  const auto help_ending = [&] {
    BrainProcess brain(lone_, {"--help"});
    EXPECT_EQ(brain.wait_exit(), 0);
    const std::string& out = brain.unread();
    return out.substr(out.rfind('\n', out.size() - 2) + 1);
  };
  EXPECT_EQ(help_ending(), "This copy uses the built-in key set.\n");
  std::ifstream good(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  write_key_file(std::string(std::istreambuf_iterator<char>(good), {}));
  const std::string ending = help_ending();
  EXPECT_EQ(ending.rfind("This copy uses ", 0), 0u) << ending;
  EXPECT_NE(ending.find("/img/guess_data.txt.\n"), std::string::npos) << ending;
}

TEST_F(LoneBrain, FaultyKeyFileBesideItIsRefusedNotPassedOver) {
  write_key_file("1,2,3\n");
  BrainProcess brain(lone_);
  const std::string start = brain.answer("START 15");
  EXPECT_EQ(start.rfind("ERROR ", 0), 0u) << start;
  EXPECT_NE(start.find("guess_data.txt"), std::string::npos) << start;
  EXPECT_NE(start.find("line"), std::string::npos) << start;
  EXPECT_EQ(brain.answer("BEGIN").rfind("ERROR ", 0), 0u);
  EXPECT_EQ(brain.answer("ABOUT").rfind("name=\"pbrain-gobang\"", 0), 0u);
  brain.line("END");
  EXPECT_EQ(brain.wait_exit(), 0);
  EXPECT_EQ(brain.stderr_text(), "");

  BrainProcess bench(lone_, {"bench", "1"});
  EXPECT_EQ(bench.wait_exit(), 1);
  EXPECT_NE(bench.stderr_text().find("guess_data.txt"), std::string::npos);
}

// A whole game between two brains on 15 x 15 through the protocol, as a manager plays it: the
// first opens, each answers the other's stone, until five in a row or a full board.
struct Match {
  Lines moves;
  bool five = false;
};

bool five_through(const int (&board)[15][15], int x, int y) {
  for (const auto& [dx, dy] :
       {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
    int run = 1;
    for (const int sign : {1, -1})
      for (int i = 1;; ++i) {
        const int cx = x + sign * i * dx, cy = y + sign * i * dy;
        if (cx < 0 || cy < 0 || cx >= 15 || cy >= 15 || board[cy][cx] != board[y][x]) break;
        ++run;
      }
    if (run >= 5) return true;
  }
  return false;
}

Match match(const BrainCommand& first, const BrainCommand& second) {
  BrainProcess black(first), white(second);
  EXPECT_EQ(black.answer("START 15"), "OK");
  EXPECT_EQ(white.answer("START 15"), "OK");
  int board[15][15] = {};
  Match m;
  std::string move = black.ask("BEGIN").back();
  for (int side = 1;; side = 3 - side) {
    int x = -1, y = -1;
    char tail = 0;
    if (std::sscanf(move.c_str(), "%d,%d%c", &x, &y, &tail) != 2 || x < 0 || y < 0 || x >= 15 ||
        y >= 15 || board[y][x] != 0) {
      ADD_FAILURE() << "move " << m.moves.size() + 1 << " is not on an empty cell: " << move;
      return m;
    }
    board[y][x] = side;
    m.moves.push_back(move);
    m.five = five_through(board, x, y);
    if (m.five || m.moves.size() >= 224) return m;
    move = (side == 1 ? white : black).ask("TURN " + move).back();
  }
}

// The brain under test against the native one plays the very game two native brains play.
TEST(BrainMatch, WholeGameAgainstTheNativeBrainIsTheNativeGame) {
  const Match played = match(brain_test::brain_under_test(), brain_test::native_brain());
  EXPECT_TRUE(played.five) << played.moves.size() << " moves";
  EXPECT_EQ(played.moves, match(brain_test::native_brain(), brain_test::native_brain()).moves);
}

}  // namespace
