// The five rule.
#pragma once
#include "board/grid.h"

namespace Board {

// True when a line of five or more stones of `code` runs through `cell`. The cell itself is not
// read, so a stone can be tested before it is placed; the walk stops at the grid's edges.
bool makes_five(const Grid& grid, Cell cell, int code);

}  // namespace Board
