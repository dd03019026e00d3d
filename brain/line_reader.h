// Reads protocol lines from a file descriptor in bounded chunks, so that no line, however long,
// is ever held whole.
#pragma once
#include <cstddef>
#include <string>

namespace Brain {

class LineReader {
 public:
  // Longest line kept, line feed not counted.
  static constexpr size_t MAX_LINE = 64 * 1024;

  enum class Result { line, too_long, end };

  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without its line feed. A line over MAX_LINE is read to its end and reported
  // as too_long (`line` then holds nothing useful). A last line without a line feed still
  // counts. end: end of input, or a read error.
  Result next(std::string& line);

 private:
  bool fill();

  int fd_;
  char buf_[16 * 1024];
  size_t pos_ = 0, len_ = 0;
  bool eof_ = false;
};

}  // namespace Brain
