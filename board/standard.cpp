#include "board/standard.h"

#include <stdexcept>
#include <string>

namespace Board {

namespace {
Standard make(int order, int spacing, int centre) {
  return Standard{order,
                  spacing,
                  2 * order - 5,
                  Cell{centre, centre},
                  neighbourhood_table(order),
                  ray_table(order),
                  diagonal_table(order)};
}
}  // namespace

const Standard& standard(int order) {
  static const Standard s15 = make(15, 39, 7), s19 = make(19, 30, 9), s20 = make(20, 29, 10);
  switch (order) {
    case 15:
      return s15;
    case 19:
      return s19;
    case 20:
      return s20;
  }
  throw std::invalid_argument("board order " + std::to_string(order) + " is not 15, 19 or 20");
}

}  // namespace Board
