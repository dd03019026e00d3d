// A cell as the protocol writes it: "column,row".
#pragma once
#include <string>

#include "board/grid.h"

namespace Brain {

inline std::string coords(Board::Cell cell) {
  return std::to_string(cell.col) + "," + std::to_string(cell.row);
}

}  // namespace Brain
