// The one UTF-8 decoder: what it takes as a character, and how it steps over what is not one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/utf8.h"

namespace {

namespace Utf8 = ::Shell::Utf8;

struct DecodeCase {
  const char* name;
  std::string bytes;
  char32_t code;       // of the first character; unused when malformed
  std::size_t length;  // 0: malformed
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, TakesOnlyTheShortestWholeFormOfAScalarValue) {
  const DecodeCase& c = GetParam();
  const Utf8::Decoded d = Utf8::decode(c.bytes);
  EXPECT_EQ(d.length, c.length);
  if (c.length) {
    EXPECT_EQ(d.code, c.code);
  }
  // A malformed start reads as U+FFFD and is passed one byte at a time.
  std::size_t i = 0;
  EXPECT_EQ(Utf8::next(c.bytes, i), c.length ? c.code : Utf8::REPLACEMENT);
  EXPECT_EQ(i, c.length ? c.length : 1);
  if (c.length == 0 || c.length == c.bytes.size()) {
    EXPECT_EQ(Utf8::valid(c.bytes), c.length != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Decode,
    ::testing::Values(
        // valid: every length, and the edges of each range
        DecodeCase{"ascii", "a", U'a', 1}, DecodeCase{"nul", std::string(1, '\0'), 0, 1},
        DecodeCase{"last_ascii", "\x7f", 0x7f, 1},
        DecodeCase{"two_bytes_least", "\xc2\x80", 0x80, 2},
        DecodeCase{"two_bytes", "\xc3\xa9", 0xe9, 2},
        DecodeCase{"three_bytes", "\xe2\x80\x94", 0x2014, 3},
        DecodeCase{"three_bytes_least", "\xe0\xa0\x80", 0x800, 3},
        DecodeCase{"before_surrogates", "\xed\x9f\xbf", 0xd7ff, 3},
        DecodeCase{"after_surrogates", "\xee\x80\x80", 0xe000, 3},
        DecodeCase{"four_bytes", "\xf0\x9f\x98\x80", 0x1f600, 4},
        DecodeCase{"last_scalar", "\xf4\x8f\xbf\xbf", 0x10ffff, 4},
        DecodeCase{"followed_by_more", "\xc3\xa9xyz", 0xe9, 2},
        // overlong: a code written in more bytes than it needs
        DecodeCase{"overlong_two", "\xc0\x80", 0, 0},
        DecodeCase{"overlong_two_c1", "\xc1\xbf", 0, 0},
        DecodeCase{"overlong_three", "\xe0\x80\xaf", 0, 0},
        DecodeCase{"overlong_four", "\xf0\x8f\xbf\xbf", 0, 0},
        // surrogates, which only UTF-16 uses
        DecodeCase{"surrogate_high", "\xed\xa0\x80", 0, 0},
        DecodeCase{"surrogate_low", "\xed\xbf\xbf", 0, 0},
        // truncated: the text ends, or a plain byte comes, before the character does
        DecodeCase{"truncated_two", "\xc3", 0, 0}, DecodeCase{"truncated_three", "\xe2\x80", 0, 0},
        DecodeCase{"truncated_four", "\xf0\x9f\x98", 0, 0},
        DecodeCase{"interrupted",
                   "\xe2\x80"
                   "a",
                   0, 0},
        // invalid: bytes that start no character
        DecodeCase{"lone_continuation", "\x80", 0, 0}, DecodeCase{"ff", "\xff", 0, 0},
        DecodeCase{"fe", "\xfe\x80", 0, 0},
        DecodeCase{"past_last_scalar", "\xf4\x90\x80\x80", 0, 0},
        DecodeCase{"five_byte_lead", "\xf8\x88\x80\x80\x80", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LastCase {
  const char* name;
  std::string text;
  std::size_t start;
};

class LastStart : public ::testing::TestWithParam<LastCase> {};

TEST_P(LastStart, FindsTheWholeLastCharacterOrItsLastByte) {
  EXPECT_EQ(Utf8::last_start(GetParam().text), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Texts, LastStart,
                         ::testing::Values(LastCase{"ascii", "ab", 1},
                                           LastCase{"two_bytes", "a\xc3\xa9", 1},
                                           LastCase{"three_bytes", "\xe2\x80\x94", 0},
                                           LastCase{"four_bytes", "ab\xf0\x9f\x98\x80", 2},
                                           LastCase{"after_a_wide_one", "\xe2\x80\x94z", 3},
                                           LastCase{"truncated", "a\xe2\x80", 2},
                                           LastCase{"stray_continuation", "a\x80", 1},
                                           LastCase{"overlong", "a\xc0\x80", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Steps, WalkEveryByteOnceWhateverTheText) {
  const std::string_view text = "k\xc3\xa9m\xff\xe2\x80\x94\xf0\x9f";
  std::u32string codes;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = Utf8::end_of(text, i);
    ASSERT_GT(end, i);
    codes += Utf8::next(text, i);
    EXPECT_EQ(i, end);
  }
  EXPECT_EQ(codes, (std::u32string{U'k', 0xe9, U'm', 0xfffd, 0x2014, 0xfffd, 0xfffd}));
}

}  // namespace
