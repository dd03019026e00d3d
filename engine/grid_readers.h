// The engine's readers of the grid's "lines written since" sets: each cache that follows the
// grid line by line takes a set of its own.
#pragma once
#include "board/grid.h"

namespace Engine {

enum GridReader { EVALUATOR_LINES = 0, ASSESSOR_LINES = 1, GRID_READERS };
static_assert(GRID_READERS <= Board::DIRTY_READERS, "the grid keeps a set for every reader");

}  // namespace Engine
