#include "board/standard.h"

namespace Board {

namespace {
Standard make(int order, int centre) {
  return Standard{order,
                  2 * order - 5,
                  Cell{centre, centre},
                  neighbourhood_table(order),
                  ray_table(order),
                  diagonal_table(order)};
}
}  // namespace

const Standard& standard(int order) {
  static const Standard standards[3] = {make(15, 7), make(19, 9), make(20, 10)};
  return standards[order_index(order)];
}

}  // namespace Board
