// Level 5's evaluation: what each line offers each side (fives to make, cells that make a four,
// cells that make an open three, its five-cell windows), the cells where one stone makes two
// such threats at once, added over the board and weighed for the side to move. Kept line by
// line as the search places and removes stones, so that a leaf costs four lines' updates
// instead of a scan of the board.
#pragma once
#include <cstdint>

#include "board/grid.h"
#include "engine/evaluate.h"
#include "engine/key_table.h"
#include "engine/threats.h"

namespace Engine {

class LinePatterns {
 public:
  // What one line offers one side. Masks hold bit p for the line's cell p.
  struct Side {
    int16_t fives = 0;       // empty cells where its stone makes five
    int16_t open_fours = 0;  // empty cells where its stone makes a four that two cells complete
    int16_t fours = 0;       // empty cells where its stone makes a four one cell completes
    int32_t windows = 0;     // its five-cell windows free of the other side, weighed by stones
    uint32_t four_mask = 0;   // the cells that make a four of either kind
    uint32_t three_mask = 0;  // the cells that make an open three (and no four)
  };
  struct Line {
    Side side[3];  // by cell code 1 and 2; [0] unused
    // Per side and empty cell: the free windows through the cell, weighed by its stones in
    // them.
    uint16_t through[3][Board::MAX_ORDER];
  };
  // Reads what a line of `length` cells offers both sides, stones of code 1 in `one` and of
  // code 2 in `two`.
  static Line read(uint32_t one, uint32_t two, int length);

  LinePatterns() = default;
  LinePatterns(const LinePatterns&) = delete;
  LinePatterns& operator=(const LinePatterns&) = delete;

  // Reads every line of `board`, forgetting the board before.
  void reset(const ThreatBoard& board);
  // Reads again the four lines through `cell`, after a stone was placed there or removed.
  void update(const ThreatBoard& board, Board::Cell cell);
  // The position's score for `mover` (a cell code), the side to move.
  int64_t score(int mover) const;

  // Neither side has a four or an open three on the board: the moves that matter are not
  // forced.
  bool quiet() const {
    return !total_[1].fives && !total_[2].fives && !total_[1].open_fours && !total_[2].open_fours;
  }
  // How much a stone of `mover` on the empty `cell` does, for it and against the other side:
  // the threats it makes or takes away, and the free windows through it.
  int64_t cell_value(const ThreatBoard& board, Board::Cell cell, int mover) const;

  // Cells where a stone of `code` makes a four and another four or open three at once, and
  // cells where it makes two open threes (and no four).
  int four_forks(int code) const { return four_forks_[code]; }
  int three_forks(int code) const { return three_forks_[code]; }

 private:
  void set(const Board::LineGeometry& geo, int line, const Line& value);
  const Line& cached(const ThreatBoard& board, int line);
  // The cell's threats of `code` change by `fours` and `threes` lines.
  void count(int code, int index, int fours, int threes);

  Line lines_[Board::LINE_SLOTS]{};
  // The sums over the board, by cell code, and the lines holding a five cell or an open-four
  // cell for each side.
  Side total_[3];
  int four_lines_[3] = {}, three_lines_[3] = {};
  // Per cell and side: the lines where a stone there makes a four, and an open three.
  uint8_t cell_fours_[3][Board::MAX_ORDER * Board::MAX_ORDER]{};
  uint8_t cell_threes_[3][Board::MAX_ORDER * Board::MAX_ORDER]{};
  int four_forks_[3] = {}, three_forks_[3] = {};
  // Lines read before, by their stones; a line's reading depends only on them.
  struct Slot {
    uint64_t key;  // 0 never occurs: the length is part of it
    Line line;
  };
  ZeroedArray<Slot> cache_{size_t{1} << 14};
};

}  // namespace Engine
