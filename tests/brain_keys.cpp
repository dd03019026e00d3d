// The key set built into the brain is the key file it was made from, byte for byte: a build that
// missed a change of img/guess_data.txt would play a lone copy with other keys than the installed
// brain, which no move comparison shows (keys only matter where they collide).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "board/keys.h"
#include "brain/builtin_keys.h"

namespace {

TEST(BrainKeys, BuiltInSetIsTheKeyFileItWasMadeFrom) {
  std::ifstream file(GOBANG_SOURCE_DIR "/img/guess_data.txt", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(Brain::builtin_key_text(), text);
  // The set read while compiling is the one the file reader makes, weak keys refused.
  const Board::KeySet parsed = Board::KeySet::parse(text, Brain::BUILTIN_KEY_SET);
  const Board::KeySet& built = Brain::builtin_keys();
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) {
      ASSERT_EQ(built.engine[r][c], parsed.engine[r][c]) << "engine key " << r << "," << c;
      ASSERT_EQ(built.player[r][c], parsed.player[r][c]) << "player key " << r << "," << c;
    }
}

// What the compile-time reader takes and what it stops a build for, run at run time.
TEST(BrainKeys, BuildTimeReaderTakesTheFileFormatOnly) {
  std::string two_lines;
  for (int line = 0; line < 2; ++line) {
    for (int f = 0; f < Board::KEYS_PER_LINE; ++f) {
      if (f) two_lines += ',';
      two_lines += std::to_string(line * 1000 + f + 1);
    }
    two_lines += '\n';
  }
  const Board::KeySet keys = Brain::key_set_at_build(two_lines);
  EXPECT_EQ(keys.engine[0][0], 1);
  EXPECT_EQ(keys.player[19][19], 1400);
  // The text with its first field replaced.
  auto first_field = [&](const std::string& field) {
    std::string text = two_lines;
    return text.replace(0, text.find(','), field);
  };
  EXPECT_EQ(Brain::key_set_at_build(first_field(" -9223372036854775808 ")).engine[0][0], INT64_MIN);
  const std::string faulty[] = {
      two_lines.substr(0, two_lines.size() - 5),  // a field short
      two_lines + "1\n",                          // a third line
      first_field("x"),                           // not a number
      first_field("9223372036854775808"),         // past the range
  };
  for (const std::string& text : faulty) EXPECT_ANY_THROW(Brain::key_set_at_build(text)) << text;
}

}  // namespace
