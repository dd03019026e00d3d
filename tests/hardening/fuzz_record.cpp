// Fuzz target: the record reader on arbitrary bytes. It must either read a record whose moves lie
// on distinct cells of a 15, 19 or 20 board, and which the game's own writing reads back
// unchanged, or throw RecordError with one line naming the file and the line; anything else
// (another exception, a crash, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/record.h"

namespace {

constexpr const char* PATH = "fuzz/game.psq";

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "record fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine::Record r;
  try {
    r = Engine::parse_record(text, PATH);
  } catch (const Engine::RecordError& e) {
    const std::string what = e.what();
    if (what.find('\n') != std::string::npos || what.rfind(std::string(PATH) + ": line ", 0) != 0)
      fail("error is not one line naming the file and the line", what);
    return 0;
  }
  if (r.order != 15 && r.order != 19 && r.order != 20)
    fail("board size accepted", std::to_string(r.order));
  std::set<std::pair<int, int>> cells;
  for (const Engine::RecordMove& m : r.moves) {
    if (m.cell.row < 0 || m.cell.row >= r.order || m.cell.col < 0 || m.cell.col >= r.order)
      fail("move off the board accepted",
           std::to_string(m.cell.col) + "," + std::to_string(m.cell.row));
    if (!cells.insert({m.cell.row, m.cell.col}).second) fail("taken cell accepted", "");
    if (m.ms < 0) fail("negative time", std::to_string(m.ms));
  }
  try {
    if (!(Engine::parse_record(Engine::format_record(r), PATH) == r))
      fail("the record written reads back otherwise", "");
  } catch (const Engine::RecordError& e) {
    fail("the record written is refused", e.what());
  }
  return 0;
}
