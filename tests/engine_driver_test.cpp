#include <gtest/gtest.h>

#include "engine_game.h"

namespace {

TEST(Driver, CentreOpeningOn15SearchesFourIterations) {
  TestGame::new_game(15, true);
  std::vector<std::string> lines;
  const auto reply = TestGame::turn(10, 7, &lines);
  ASSERT_EQ(lines.size(), 8u);
  const std::vector<std::string> expected = {"55 8 7 0",  "110 8 7 2", "150 6 6 2", "160 8 7 4",
                                             "215 6 6 4", "215 8 7 6", "265 6 6 6"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_EQ(reply, std::make_pair(6, 6));
}

}  // namespace
