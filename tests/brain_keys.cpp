// The key set built into the brain is the key file it was made from, byte for byte: a build that
// missed a change of img/guess_data.txt would play a lone copy with other keys than the installed
// brain, which no move comparison shows (keys only matter where they collide).
#include <gtest/gtest.h>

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
  EXPECT_NO_THROW(Board::KeySet::parse(text, Brain::BUILTIN_KEY_SET));
}

}  // namespace
