// The point assessment of single cells on the 19 board: pattern lists, tiers and ranking keys,
// for both movers, through the table-driven version and the plain ray walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assess.h"
#include "engine_boards.h"

namespace {

using AsciiBoard::stones;
using Engine::Assessment;
using Engine::PointPattern;
using Patterns = std::vector<PointPattern>;

const PointPattern Q{1, 2, 0};  // a lone stone with empty cells on both sides

// Orders by all three fields, so two lists holding the same patterns, repeats included, come out
// identical whatever order the directions were walked in.
Patterns sorted(Patterns p) {
  std::sort(p.begin(), p.end(), [](const PointPattern& a, const PointPattern& b) {
    return std::tie(a.count, a.open, a.gapped) < std::tie(b.count, b.open, b.gapped);
  });
  return p;
}

// X is colour 1, the engine, and O is colour 2, the player. Each pattern counts the assessed cell
// as if that colour had a stone there: the single X at (9, 9) gives {2, 2, 0} at the cell beside
// it.
struct Case {
  const char* name;
  std::vector<AsciiBoard::Stone> position;
  int x, y;
  Patterns colour1, colour2;  // in any order
  // The fields run tier, rank, mover's fours, mover's threes, opponent's fours. The open three
  // gives {0, 90, 0, 1, 0} with the engine to move but {0, 90, 0, 0, 0} with the player to move,
  // since no field counts the opponent's threes. Wherever the tier is not 0 in these cases, the
  // other four fields are 0.
  Assessment engine_moves, player_moves;
};

// Colour 2 has no entry for a line where colour 1's pattern is an ungapped four or five, even a
// closed {4, 0, 0}; a gapped four or five leaves the entry in. A shape gives one tier more when
// its own side moves: an open four is tier 4 for its maker and tier 3 for the other side.
TEST(Assessment, WorkedCases) {
  // clang-format off
  const std::vector<Case> cases = {
      {"one engine stone beside the cell", stones({"X"}, 9, 9), 10, 9,
       {{2, 2, 0}, Q, Q, Q}, {{1, 1, 0}, Q, Q, Q}, {0, 50, 0, 0, 0}, {0, 50, 0, 0, 0}},
      {"corner of an empty board: no anti-diagonal", {}, 0, 0,
       {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
       {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"two side islands", stones({"X...X"}, 9, 3), 5, 9,
       {{2, 2, 1}, {2, 2, 1}, Q, Q, Q}, {Q, Q, Q, Q}, {0, 94, 0, 0, 0}, {0, 94, 0, 0, 0}},
      {"open three", stones({"XX"}, 9, 3), 5, 9,
       {{3, 2, 0}, Q, Q, Q}, {{1, 1, 0}, Q, Q, Q}, {0, 90, 0, 1, 0}, {0, 90, 0, 0, 0}},
      {"gapped four, open", stones({"X..XX"}, 9, 2), 4, 9,
       {{4, 2, 1}, Q, Q, Q}, {{1, 1, 0}, Q, Q, Q}, {0, 90, 1, 0, 0}, {0, 90, 0, 0, 1}},
      {"gapped four against a player stone", stones({"XX..XO"}, 9, 2), 5, 9,
       {{4, 1, 1}, Q, Q, Q}, {{1, 1, 0}, Q, Q, Q}, {0, 90, 1, 0, 0}, {0, 90, 0, 0, 1}},
      {"open four", stones({"XXX"}, 9, 2), 5, 9,
       {{4, 2, 0}, Q, Q, Q}, {Q, Q, Q}, {4, 0, 0, 0, 0}, {3, 0, 0, 0, 0}},
      {"gapped five is no class", stones({"XXX..X"}, 9, 2), 6, 9,
       {{5, 2, 1}, Q, Q, Q}, {{1, 1, 0}, Q, Q, Q}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"engine four skips the player's row", stones({"XXX.OOO"}, 9, 5), 8, 9,
       {{4, 1, 0}, Q, Q, Q}, {Q, Q, Q}, {0, 90, 1, 0, 0}, {0, 90, 0, 0, 1}},
      {"both would make five: player's row skipped", stones({"XXXX.OOOO"}, 9, 4), 8, 9,
       {{5, 1, 0}, Q, Q, Q}, {Q, Q, Q}, {6, 0, 0, 0, 0}, {5, 0, 0, 0, 0}},
      // The skip follows colour 1, not the mover: the player's five here is never seen.
      {"both would make five, colours exchanged", stones({"OOOO.XXXX"}, 9, 4), 8, 9,
       {{5, 1, 0}, Q, Q, Q}, {Q, Q, Q}, {6, 0, 0, 0, 0}, {5, 0, 0, 0, 0}},
      // Six in a row through the cell counts as five.
      {"overline", stones({"XXX.XX"}, 9, 2), 5, 9,
       {{5, 2, 0}, Q, Q, Q}, {Q, Q, Q}, {6, 0, 0, 0, 0}, {5, 0, 0, 0, 0}},
      {"closed four", stones({"OXXX.O"}, 9, 1), 5, 9,
       {{4, 0, 0}, Q, Q, Q}, {Q, Q, Q}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"two threes", stones({"..X", "..X", "XX."}, 7, 3), 5, 9,
       {{3, 2, 0}, {3, 2, 0}, Q, Q}, {{1, 1, 0}, {1, 1, 0}, Q, Q}, {2, 0, 0, 0, 0},
       {1, 0, 0, 0, 0}},
      // The far end of a side island at the board's edge is closed.
      {"side island at the edge", stones({"XX"}, 9, 17), 15, 9,
       {{3, 1, 1}, Q, Q, Q}, {Q, Q, Q, Q}, {0, 60, 0, 0, 0}, {0, 60, 0, 0, 0}},
      {"player's open four", stones({"OOO"}, 9, 2), 5, 9,
       {{1, 1, 0}, Q, Q, Q}, {{4, 2, 0}, Q, Q, Q}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
      {"player's four and three", stones({"....O", "....O", "XOOO."}, 7, 1), 5, 9,
       {{1, 1, 0}, {1, 1, 0}, Q, Q}, {{4, 1, 0}, {3, 2, 0}, Q, Q}, {3, 0, 0, 0, 0},
       {4, 0, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board::Grid grid(19);
    AsciiBoard::set_grid(grid, c.position);
    // One assessor serves both movers of a case, so whatever the first call leaves in it is
    // present for the second; a new one per case keeps the cases independent.
    Engine::Assessor assessor;
    // The case gives x, y while a cell is built as row, column, hence the swap.
    const Board::Cell cell{c.y, c.x};
    for (bool engine_to_move : {true, false}) {
      SCOPED_TRACE(engine_to_move ? "engine to move" : "player to move");
      const Assessment& expected = engine_to_move ? c.engine_moves : c.player_moves;
      Patterns p1, p2;
      // Only the plain walk hands out its pattern lists. The table-driven version is held to the
      // final assessment alone, so a wrong list shows up in the two checks below.
      EXPECT_EQ(Engine::assess_cell_plain(grid, cell, engine_to_move, &p1, &p2), expected);
      // The lists belong to the colours, not to the mover, so the same expectation holds in both
      // passes.
      EXPECT_EQ(sorted(p1), sorted(c.colour1));
      EXPECT_EQ(sorted(p2), sorted(c.colour2));
      EXPECT_EQ(assessor.assess(grid, cell, engine_to_move), expected);
    }
  }
}

TEST(Assessment, PatternWeights) {
  struct Row {
    PointPattern p;
    int weight;
  };
  // A combination missing here must weigh 0, among them the open four {4, 2, 0} and every count of
  // 1 or 5. The worked cases show the open four and the ungapped fives through the tier, with rank
  // 0.
  const std::vector<Row> listed = {
      {{4, 2, 1}, 90}, {{4, 1, 0}, 90}, {{3, 2, 0}, 90}, {{4, 1, 1}, 90},
      {{4, 0, 1}, 90}, {{3, 2, 1}, 90}, {{3, 1, 1}, 60}, {{3, 1, 0}, 40},
      {{2, 2, 0}, 50}, {{2, 2, 1}, 47}, {{2, 1, 0}, 25}, {{2, 1, 1}, 25},
  };
  for (int count = 1; count <= 5; ++count)
    for (int open = 0; open <= 2; ++open)
      for (int gapped = 0; gapped <= 1; ++gapped) {
        const PointPattern p{count, open, gapped};
        int weight = 0;
        for (const Row& r : listed)
          if (r.p == p) weight = r.weight;
        EXPECT_EQ(Engine::pattern_weight(p), weight) << count << "," << open << "," << gapped;
      }
  EXPECT_EQ(Engine::pattern_weights({}), 0);
  // The weights add up, repeats included: 47 + 47 + 0 + 0 + 0 = 94, the rank of the "two side
  // islands" case.
  EXPECT_EQ(Engine::pattern_weights({{2, 2, 1}, {2, 2, 1}, {1, 2, 0}, {5, 2, 0}, {4, 2, 0}}), 94);
}

}  // namespace
