// The three board standards: 15, 19 and 20 lines, each with its tables. How far apart the lines
// are drawn is the window's business (shell/layout.h).
#pragma once
#include "board/grid.h"
#include "board/tables.h"

namespace Board {

struct Standard {
  int order;           // lines per side
  int diagonal_slots;  // the scanner's slots per slant: 2 * order - 5
  Cell centre;         // the engine's opening cell
  const NeighbourhoodTable& neighbourhoods;
  // The ray and diagonal tables (ray_table, diagonal_table) serve only the plain versions of the
  // assessment and the scan, so they are built when those first ask.
};

// The standard of `order` (15, 19 or 20); throws std::invalid_argument for any other.
const Standard& standard(int order);

}  // namespace Board
