// The five rule.
#pragma once
#include <vector>

#include "board/grid.h"

namespace Board {

// True when a line of five or more stones of `code` runs through `cell`. The cell itself is not
// read, so a stone can be tested before it is placed; the walk stops at the grid's edges.
bool makes_five(const Grid& grid, Cell cell, int code);

// The stones of the first line of five or more stones of `code` through `cell` (the cell itself
// included, read or not), from one end to the other; empty when there is none.
std::vector<Cell> five_line(const Grid& grid, Cell cell, int code);

}  // namespace Board
