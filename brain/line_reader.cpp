/*
 * Splits the input into lines: next() consumes buf_ from pos_ to len_ and calls fill() only when
 * that range is empty, so bytes after a line feed wait for the next call.
 */
#include "brain/line_reader.h"

#include <cstring>

#include "platform/platform.h"

namespace Brain {

bool LineReader::fill() {
  if (eof_) return false;
  const long n = Platform::read(fd_, buf_, sizeof buf_);
  if (n <= 0) {
    // Latched, so descriptor is not read again after a failure or end of input.
    eof_ = true;
    return false;
  }
  pos_ = 0;
  len_ = static_cast<size_t>(n);
  return true;
}

LineReader::Result LineReader::next(std::string& line) {
  line.clear();
  bool too_long = false;
  bool any = false;
  for (;;) {
    if (pos_ == len_ && !fill()) {
      if (!any) return Result::end;
      return too_long ? Result::too_long : Result::line;
    }
    any = true;
    const char* start = buf_ + pos_;
    const size_t avail = len_ - pos_;
    const void* nl = std::memchr(start, '\n', avail);
    const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : avail;
    if (!too_long) {
      // Exactly 65536 bytes still fit; one more drops the text, and later chunks are skipped up to
      // the line feed.
      if (line.size() + take > MAX_LINE) {
        too_long = true;
        line.clear();
      } else {
        line.append(start, take);
      }
    }
    pos_ += take;
    if (nl) {
      ++pos_;
      return too_long ? Result::too_long : Result::line;
    }
  }
}

}  // namespace Brain
