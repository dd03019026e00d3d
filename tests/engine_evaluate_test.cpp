// Static evaluation: the pattern table, the level rules on record lists, and whole boards
// through the plain scan and the incremental evaluation.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "engine/evaluate.h"
#include "engine_boards.h"

namespace {

using AsciiBoard::stones;
using Engine::RunRecord;
using Records = std::vector<RunRecord>;
// Spelled out here so that the tests pin the number itself. It does not fit in 32 bits, so
// expected scores are int64_t.
constexpr int64_t WIN = 1000000000000;

// The values 1 to 5 are not points but levels that evaluate_runs interprets: a player's open three
// has the value 1, yet alone it scores WIN. The larger values, such as 75 or -200, are added as
// they stand.
TEST(Evaluation, PatternTable) {
  // (count, open ends, gapped, colour) -> value; everything else is 0.
  const std::map<std::tuple<int, int, int, int>, int> table = {
      {{5, 2, 1, 2}, 5},  {{4, 2, 0, 2}, 5},   {{5, 2, 1, 1}, 4},    {{4, 2, 0, 1}, 4},
      {{4, 2, 1, 2}, 3},  {{4, 1, 0, 2}, 3},   {{4, 1, 1, 2}, 3},    {{5, 0, 1, 2}, 3},
      {{4, 0, 1, 2}, 3},  {{5, 1, 1, 2}, 3},   {{4, 2, 1, 1}, 2},    {{4, 1, 0, 1}, 2},
      {{4, 1, 1, 1}, 2},  {{5, 0, 1, 1}, 2},   {{4, 0, 1, 1}, 2},    {{5, 1, 1, 1}, 2},
      {{3, 2, 1, 2}, 1},  {{3, 2, 0, 2}, 1},   {{3, 1, 1, 2}, 75},   {{3, 1, 1, 1}, -75},
      {{3, 1, 0, 2}, 65}, {{3, 1, 0, 1}, -65}, {{2, 2, 0, 2}, 55},   {{2, 2, 0, 1}, -55},
      {{2, 2, 1, 2}, 55}, {{2, 2, 1, 1}, -55}, {{2, 1, 0, 2}, 40},   {{2, 1, 0, 1}, -40},
      {{2, 1, 1, 2}, 40}, {{2, 1, 1, 1}, -40}, {{3, 2, 1, 1}, -200}, {{3, 2, 0, 1}, -200},
  };
  // A map silently drops a repeated key, so a mistyped duplicate row would show here as a smaller
  // size.
  ASSERT_EQ(table.size(), 32u);
  // Covers 6 * 3 * 2 * 2 = 72 combinations, of which 32 are listed and the other 40 must give 0,
  // including a count of 0 and the plain, ungapped five.
  for (int count = 0; count <= 5; ++count)
    for (int open = 0; open <= 2; ++open)
      for (int gapped = 0; gapped <= 1; ++gapped)
        for (int colour = 1; colour <= 2; ++colour) {
          const auto it = table.find({count, open, gapped, colour});
          EXPECT_EQ(Engine::run_value({count, open, gapped, colour}),
                    it == table.end() ? 0 : it->second)
              << count << "," << open << "," << gapped << "," << colour;
        }
}

// A player's four (level 3) beats an engine four (2), an engine open four (4) beats that, and a
// player's open four (5) beats them all, whatever the order in the cases that swap two runs. Order
// does matter between a player's open three and an engine four: each engine four costs 80, a three
// before it brings 200 and one after it only 1, so the results are 200 - 80 = 120, 1 - 80 = -79
// and, with threes on both sides, 200 - 80 + 1 = 121.
TEST(Evaluation, LevelRulesOnRecordLists) {
  struct Case {
    const char* name;
    Records runs;
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0},
      {"plain five of either side", {{5, 2, 0, 2}, {5, 1, 0, 1}}, 0},
      {"closed runs are not in the table", {{4, 0, 0, 2}, {3, 0, 0, 1}}, 0},
      {"player open three", {{3, 2, 0, 2}}, WIN},
      {"engine open three", {{3, 2, 0, 1}}, -200},
      {"player closed four", {{4, 1, 0, 2}}, WIN},
      {"engine open four then player four", {{4, 2, 0, 1}, {4, 1, 0, 2}}, -WIN},
      {"player four then engine open four", {{4, 1, 0, 2}, {4, 2, 0, 1}}, -WIN},
      {"engine gapped five, open", {{5, 2, 1, 1}}, -WIN},
      {"engine open four then player open four", {{4, 2, 0, 1}, {4, 2, 0, 2}}, WIN},
      {"player gapped five, open", {{2, 2, 0, 1}, {5, 2, 1, 2}}, WIN},
      {"engine four then player open three", {{4, 1, 0, 1}, {3, 2, 0, 2}}, -79},
      {"player open three then engine four", {{3, 2, 0, 2}, {4, 1, 0, 1}}, 120},
      {"three, four, three", {{3, 2, 0, 2}, {4, 1, 0, 1}, {3, 2, 0, 2}}, 121},
      {"engine gapped four", {{4, 2, 1, 1}}, -80},
      {"two engine fours", {{4, 1, 0, 1}, {4, 0, 1, 1}}, -160},
      {"ordinary values around an engine four",
       {{2, 2, 0, 2}, {4, 1, 0, 1}, {3, 1, 1, 1}},
       55 - 80 - 75},
      {"a player four after an engine four", {{4, 1, 0, 1}, {4, 1, 0, 2}}, WIN},
      {"ordinary values after a player four are dropped", {{4, 1, 0, 2}, {2, 2, 0, 1}}, WIN},
      {"open twos of both sides", {{2, 2, 0, 2}, {2, 2, 0, 1}}, 0},
      {"two player open twos", {{2, 2, 0, 2}, {2, 2, 0, 2}}, 110},
      {"gapped two", {{2, 2, 1, 2}}, 55},
      {"threes and twos", {{3, 1, 1, 2}, {3, 1, 0, 2}, {2, 1, 0, 1}, {2, 1, 1, 1}}, 75 + 65 - 80},
      {"engine open threes", {{3, 2, 1, 1}, {3, 2, 0, 1}, {3, 1, 0, 1}}, -465},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is passed in the order written, which the cases with exchanged runs depend on.
    EXPECT_EQ(Engine::evaluate_runs(c.runs), c.expected);
  }
}

struct BoardCase {
  const char* name;
  std::vector<AsciiBoard::Stone> position;
  // Single stones leave no record, while a plain five leaves one that is worth 0. The board's edge
  // closes an end, so five stones from column 0 give {5, 1, 0, 1}.
  Records runs;  // what the scan gives, in order
  int64_t expected;
};

// Rows are scanned from the top, so exchanging two rows exchanges their records. With a player's
// open three and an engine closed four this changes the score from -79 to 120, and the incremental
// evaluation must keep to that order too.
TEST(Evaluation, Boards) {
  // clang-format off
  const std::vector<BoardCase> cases = {
      {"empty board", {}, {}, 0},
      {"single stones", stones({"X..O", "....", "O..X"}, 4, 4) + stones({"XO"}, 12, 1), {}, 0},
      {"player five", stones({".OOOOO."}, 7, 3), {{5, 2, 0, 2}}, 0},
      {"engine five", stones({"XXXXX"}, 7, 0), {{5, 1, 0, 1}}, 0},
      {"player open three", stones({".OOO."}, 7, 3), {{3, 2, 0, 2}}, WIN},
      {"engine open three", stones({".XXX."}, 7, 3), {{3, 2, 0, 1}}, -200},
      {"player closed four", stones({"XOOOO."}, 7, 0), {{4, 1, 0, 2}}, WIN},
      {"engine open four in row 2, player closed four in row 9",
       stones({".XXXX."}, 2, 3) + stones({"OOOO."}, 9, 0), {{4, 2, 0, 1}, {4, 1, 0, 2}}, -WIN},
      {"the same rows exchanged", stones({"OOOO."}, 2, 0) + stones({".XXXX."}, 9, 3),
       {{4, 1, 0, 2}, {4, 2, 0, 1}}, -WIN},
      {"engine open four before player open four",
       stones({".XXXX."}, 2, 3) + stones({".OOOO."}, 9, 3), {{4, 2, 0, 1}, {4, 2, 0, 2}}, WIN},
      {"engine closed four in row 3, player open three in row 10",
       stones({"XXXX."}, 3, 0) + stones({".OOO."}, 10, 5), {{4, 1, 0, 1}, {3, 2, 0, 2}}, -79},
      {"the same rows exchanged", stones({".OOO."}, 3, 5) + stones({"XXXX."}, 10, 0),
       {{3, 2, 0, 2}, {4, 1, 0, 1}}, 120},
      {"player open threes in rows 1 and 9, engine closed four in row 5",
       stones({".OOO."}, 1, 5) + stones({"XXXX."}, 5, 0) + stones({".OOO."}, 9, 5),
       {{3, 2, 0, 2}, {4, 1, 0, 1}, {3, 2, 0, 2}}, 121},
      {"engine gapped four", stones({".XX.XX."}, 7, 3), {{4, 2, 1, 1}}, -80},
      {"open twos of both sides", stones({".OO."}, 3, 3) + stones({".XX."}, 9, 8),
       {{2, 2, 0, 2}, {2, 2, 0, 1}}, 0},
      {"two player open twos in one row", stones({".OO....OO..."}, 7, 1),
       {{2, 2, 0, 2}, {2, 2, 0, 2}}, 110},
      {"player gapped two", stones({".O.O.O."}, 7, 3), {{2, 2, 1, 2}}, 55},
  };
  // clang-format on
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board::Grid grid(15);
    AsciiBoard::set_grid(grid, c.position);
    // A new evaluator meets each finished position in a single call; the test below covers the
    // same evaluator following a board through many small changes.
    Engine::Evaluator evaluator;
    // Checked apart from the score, so a failure tells a wrong scan from a wrong rule: two wrong
    // records could still add up to the right total.
    EXPECT_EQ(Engine::scan_runs(grid), c.runs);
    EXPECT_EQ(Engine::evaluate_plain(grid), c.expected);
    EXPECT_EQ(evaluator.evaluate(grid), c.expected);
  }
}

// The incremental evaluation follows a board that is written stone by stone into the shapes
// above, and taken back again, as the search does.
TEST(Evaluation, IncrementalFollowsSingleWrites) {
  Board::Grid grid(15);
  Engine::Evaluator evaluator;
  // The "three, four, three" position of the cases above, ten stones in rows 1, 5 and 9.
  const auto shape = stones({".OOO."}, 1, 5) + stones({"XXXX."}, 5, 0) + stones({".OOO."}, 9, 5);
  // Evaluates the empty board first, so that each later call starts from a position the evaluator
  // has already seen and differs from it by one cell.
  evaluator.evaluate(grid);
  for (const auto& s : shape) {
    grid.set({s.y, s.x}, s.code);
    // Compared after every single write, so a stale value stops the test at the stone that caused
    // it and not at the end.
    ASSERT_EQ(evaluator.evaluate(grid), Engine::evaluate_plain(grid));
  }
  // Agreement with the plain scan would not notice both being wrong alike, so the finished shape
  // is also held to its known score.
  EXPECT_EQ(evaluator.evaluate(grid), 121);
  // Takes the stones back last first, the order in which nested trial moves are undone.
  for (auto it = shape.rbegin(); it != shape.rend(); ++it) {
    grid.set({it->y, it->x}, 0);
    ASSERT_EQ(evaluator.evaluate(grid), Engine::evaluate_plain(grid));
  }
  // Nothing of the ten stones may remain in the evaluator once the board is empty again.
  EXPECT_EQ(evaluator.evaluate(grid), 0);
}

}  // namespace
