// The error box breaks its message into lines that fit; a path without spaces is longer than
// a line and must still show whole.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/error_box.h"

namespace {

// Ten pixels a character, however many bytes it takes in UTF-8.
int measure(std::string_view s) {
  int chars = 0;
  for (char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * chars;
}

struct WrapCase {
  const char* message;
  int width;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << '"' << c.message << "\" in " << c.width;
}

class WrapLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLines, BreaksAtSpacesAndInsideWordsTooLongForALine) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Shell::wrap_lines(c.message, c.width, measure), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WrapLines,
    ::testing::Values(
        WrapCase{"fits on one line", 200, {"fits on one line"}},
        WrapCase{"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        WrapCase{"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
        // A path too long for a line breaks after a '/', never inside a name.
        WrapCase{"tried img/, /usr/share/games/gobang/img/)",
                 100,
                 {"tried", "img/,", "/usr/", "share/", "games/", "gobang/", "img/)"}},
        WrapCase{"gobang: /home/kem/game/img/guess_data.txt: not found",
                 200,
                 {"gobang:", "/home/kem/game/img/", "guess_data.txt: not", "found"}},
        // A name too long for a line is still cut inside, and a leading '/' is no break.
        WrapCase{"/abcdefghijk/xy", 50, {"/abcd", "efghi", "jk/xy"}},
        WrapCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        // A character is never cut between its bytes.
        WrapCase{"\u00e9\u00e9\u00e9\u00e9\u00e9", 20, {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}},
        // Line breaks of the message stay; spaces at a break go.
        WrapCase{"one\ntwo  three", 100, {"one", "two three"}}, WrapCase{"", 100, {""}},
        // Narrower than a character: one a line, rather than none at all.
        WrapCase{"abc", 5, {"a", "b", "c"}}));

}  // namespace
