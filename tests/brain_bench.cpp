// The bench pins the engine's behaviour: any change of a searched line or a move moves the
// signature of its first games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "brain_process.h"

namespace {

using brain_test::BrainProcess;

// Runs the bench with `args`; checks that it printed a line for each of its `count` games and,
// unless `may_stop` (the recorded opponent's moves were made against level 4), that each played
// to its end. Returns the summary line.
std::string bench_summary(const std::vector<std::string>& args, int count, bool may_stop = false) {
  BrainProcess bench(brain_test::brain_under_test(), args);
  std::vector<std::string> lines;
  while (auto line = bench.read_line()) lines.push_back(*line);
  EXPECT_EQ(bench.wait_exit(), 0);
  if (lines.size() < size_t(count) + 1) {
    ADD_FAILURE() << lines.size() << " lines";
    return "";
  }
  for (int game = 0; game < count; ++game) {
    EXPECT_EQ(lines[game].rfind("game " + std::to_string(game + 1) + ": ", 0), 0u) << lines[game];
    if (!may_stop) {
      EXPECT_EQ(lines[game].find("stopped"), std::string::npos) << lines[game];
    }
  }
  return lines.back();
}

TEST(BrainBench, FirstGamesKeepTheirSignature) {
  const std::string summary = bench_summary({"bench", "2"}, 2);
  EXPECT_EQ(summary.rfind("bench: 2 games, 19 engine moves, ", 0), 0u) << summary;
  EXPECT_NE(summary.find(" signature 47a0ae1e6c1c1faf"), std::string::npos) << summary;
}

// The whole suite, every game on all three sizes: its signature covers every root line and every
// move the engine makes in it.
TEST(BrainBench, WholeSuiteKeepsItsSignature) {
  const std::string summary = bench_summary({"bench"}, 48);
  EXPECT_EQ(summary.rfind("bench: 48 games, 690 engine moves, 5598058 nodes, 3266367 leaves, "
                          "1507993 builds, ",
                          0),
            0u)
      << summary;
  EXPECT_NE(summary.find(" signature 1f711c1b248ae43c"), std::string::npos) << summary;
}

// The weaker levels answer the recorded games with moves of their own, so their games stop where
// a recorded move meets a stone; the signature still covers every line and move they made.
TEST(BrainBench, EveryLevelKeepsItsSignature) {
  const struct {
    const char* level;
    const char* games;
    const char* counts;
    const char* signature;
  } rows[] = {
      {"--level=1", "48", "bench: 48 games, 200 engine moves, 1347 nodes, 1347 leaves, 196 builds, ",
       "9ab31712be52888f"},
      {"--level=2", "48", "bench: 48 games, 197 engine moves, 25984 nodes, 19534 leaves, 5470 builds, ",
       "1635aa774e58d326"},
      {"--level=3", "48", "bench: 48 games, 239 engine moves, 316479 nodes, 202111 leaves, 79891 builds, ",
       "d987ccc0c15fe3a0"},
      // Level 5's threat searches cost a hundred times level 4's nodes: four games.
      {"--level=5", "4", "bench: 4 games, 24 engine moves, 4790213 nodes, 499383 leaves, 113776 builds, ",
       "22f8125272b849b7"},
  };
  for (const auto& row : rows) {
    const std::string summary =
        bench_summary({"bench", row.games, row.level}, std::stoi(row.games), true);
    EXPECT_EQ(summary.rfind(row.counts, 0), 0u) << row.level << ": " << summary;
    EXPECT_NE(summary.find(std::string(" signature ") + row.signature), std::string::npos)
        << row.level << ": " << summary;
  }
  // The default is level 4, named or not, in either spelling and place.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"bench", "2", "--level=4"}, {"--level", "4", "bench", "2"}}) {
    const std::string summary = bench_summary(args, 2);
    EXPECT_NE(summary.find(" signature 47a0ae1e6c1c1faf"), std::string::npos) << summary;
  }
}

TEST(BrainBench, RejectsABadGameCount) {
  for (const char* count : {"0", "-1", "1001", "x", "2x", ""}) {
    BrainProcess bench(brain_test::brain_under_test(), {"bench", count});
    EXPECT_EQ(bench.wait_exit(), 2) << count;
    EXPECT_EQ(bench.stderr_text(),
              "pbrain-gobang: bench GAMES must be 1 to 1000, got '" + std::string(count) + "'\n");
  }
}

// Level against level: every game is played to its end and the score counts each once.
TEST(BrainBench, LevelMatchPlaysEveryGame) {
  BrainProcess match(brain_test::brain_under_test(), {"match", "2", "1", "4", "19"});
  std::vector<std::string> lines;
  while (auto line = match.read_line()) lines.push_back(*line);
  EXPECT_EQ(match.wait_exit(), 0);
  ASSERT_EQ(lines.size(), 5u);
  for (int game = 0; game < 4; ++game)
    EXPECT_EQ(lines[game].rfind("game " + std::to_string(game + 1) + ": L" +
                                    (game % 2 ? "1 black, L2 white" : "2 black, L1 white"),
                                0),
              0u)
        << lines[game];
  int wins2 = 0, wins1 = 0, draws = 0;
  ASSERT_EQ(std::sscanf(lines[4].c_str(),
                        "match L2-L1 on 19x19: 4 games, L2 %d wins, L1 %d wins, %d draws", &wins2,
                        &wins1, &draws),
            3)
      << lines[4];
  EXPECT_EQ(wins2 + wins1 + draws, 4);
}

TEST(BrainBench, HintBenchAsksAtEveryOpponentTurn) {
  BrainProcess hints(brain_test::brain_under_test(), {"hints", "2"});
  std::vector<std::string> lines;
  while (auto line = hints.read_line()) lines.push_back(*line);
  EXPECT_EQ(hints.wait_exit(), 0);
  ASSERT_FALSE(lines.empty());
  // The first game's engine moves 9 times and wins, so 8 of them are answered; the second ends
  // with the opponent's five, and all 10 are.
  EXPECT_EQ(lines.back().rfind("hints: 2 games, 18 hints, median ", 0), 0u) << lines.back();
}

TEST(BrainBench, RejectsABadLevelMatch) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } rows[] = {
      {{"match", "6", "1"}, "pbrain-gobang: match LEVEL must be 1 to 5, got '6'\n"},
      {{"bench", "--level=0"}, "pbrain-gobang: --level must be 1 to 5, got '0'\n"},
      {{"--level=x"}, "pbrain-gobang: --level must be 1 to 5, got 'x'\n"},
      {{"hints", "--level"}, "pbrain-gobang: --level needs a level, 1 to 5, got ''\n"},
      {{"--level=2", "match", "2", "1"}, "usage: "},
      {{"--level=2", "bench", "--level=3"}, "usage: "},
      {{"match", "2", "0"}, "pbrain-gobang: match LEVEL must be 1 to 5, got '0'\n"},
      {{"match", "2", "1", "0"}, "pbrain-gobang: match GAMES must be 1 to 1000, got '0'\n"},
      {{"match", "2", "1", "4", "16"},
       "pbrain-gobang: match SIZE must be 15, 19 or 20, got '16'\n"},
      {{"hints", "x"}, "pbrain-gobang: hints GAMES must be 1 to 1000, got 'x'\n"},
      {{"match", "2"}, "usage: "},
      {{"match", "2", "1", "4", "19", "x"}, "usage: "},
      {{"hints", "1", "2"}, "usage: "},
  };
  for (const auto& row : rows) {
    BrainProcess match(brain_test::brain_under_test(), row.args);
    EXPECT_EQ(match.wait_exit(), 2) << row.error;
    EXPECT_EQ(match.stderr_text().rfind(row.error, 0), 0u) << match.stderr_text();
  }
}

// Options print and exit at once, before the key file is read; anything else starting with a dash
// is one line on standard error and status 2, with nothing on standard output.
TEST(BrainOptions, VersionHelpAndBadOptions) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* out_prefix;  // nullptr: standard output stays empty
    const char* err_part;    // nullptr: standard error stays empty
  };
  const Row rows[] = {
      {{"--version"}, 0, "pbrain-gobang " GOBANG_VERSION "\n", nullptr},
      {{"--help"}, 0, "usage: pbrain-gobang ", nullptr},
      {{"-x"}, 2, nullptr, "pbrain-gobang: unknown option '-x' (try --help)\n"},
      {{"--versio"}, 2, nullptr, "unknown option '--versio'"},
      {{"--version", "extra"}, 2, nullptr, "usage: "},
      {{"version"}, 2, nullptr, "usage: "},
  };
  for (const Row& row : rows) {
    BrainProcess brain(brain_test::brain_under_test(), row.args);
    const std::string what = row.args[0];
    EXPECT_EQ(brain.wait_exit(), row.status) << what;
    const std::string out = brain.unread(), err = brain.stderr_text();
    if (row.out_prefix) {
      EXPECT_EQ(out.rfind(row.out_prefix, 0), 0u) << what << ": " << out;
    } else {
      EXPECT_EQ(out, "") << what;
    }
    if (row.err_part) {
      EXPECT_NE(err.find(row.err_part), std::string::npos) << what << ": " << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
    } else {
      EXPECT_EQ(err, "") << what;
    }
  }
  // The version line is exactly the one version, as ABOUT carries it.
  BrainProcess brain(brain_test::brain_under_test(), {"--version"});
  brain.wait_exit();
  EXPECT_EQ(brain.unread(), "pbrain-gobang 5.7.0\n");
}

}  // namespace
