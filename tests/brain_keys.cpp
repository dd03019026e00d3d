// The key set built into the brain is the key file it was made from, byte for byte: a build that
// missed a change of img/guess_data.txt would play a lone copy with other keys than the installed
// brain, which no move comparison shows (keys only matter where they collide).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "board/keys.h"
#include "brain/builtin_keys.h"
#include "brain/key_file.h"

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

// A key file that holds the built-in text gives the built-in set unparsed; any other is parsed,
// its faults named.
TEST(BrainKeys, KeyFileOfTheBuiltInTextIsNotParsedAgain) {
  const std::string text(Brain::builtin_key_text());
  const std::string path = ::testing::TempDir() + "brain_keys_file.txt";
  auto load = [&](const std::string& content, std::string& error) {
    std::ofstream(path, std::ios::binary) << content;
    return Brain::load_keys(path, error, Brain::builtin_key_text(), &Brain::builtin_keys());
  };
  std::string error;
  const auto same = load(text, error);
  ASSERT_TRUE(same) << error;
  EXPECT_EQ(same->player[19][19], Brain::builtin_keys().player[19][19]);

  // The first key changed: still a good file, read for what it says.
  std::string other = text;
  other.replace(0, other.find(','), "12345");
  const auto changed = load(other, error);
  ASSERT_TRUE(changed) << error;
  EXPECT_EQ(changed->engine[0][0], 12345);

  const auto faulty = load(text.substr(0, text.size() / 2), error);
  EXPECT_FALSE(faulty);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::remove(path.c_str());
}

}  // namespace
