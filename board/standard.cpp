/*
 * Derives a board standard from its order alone: order 15 gives centre (7, 7) and 25 slots per
 * slant.
 */
#include "board/standard.h"

#include <memory>

namespace Board {

namespace {
std::unique_ptr<Standard> make(int order) {
  const int centre = order / 2;
  return std::make_unique<Standard>(
      Standard{order, 2 * order - 5, Cell{centre, centre}, neighbourhood_table(order)});
}
}  // namespace

const Standard& standard(int order) {
  return table_of_order(order, [](int n) { return make(n); });
}

}  // namespace Board
