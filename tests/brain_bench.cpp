// The bench pins the engine's behaviour: any change of a searched line or a move moves the
// signature of its first games.
#include <gtest/gtest.h>

#include <string>

#include "brain_process.h"

namespace {

using brain_test::BrainProcess;

TEST(BrainBench, FirstGamesKeepTheirSignature) {
  BrainProcess bench(brain_test::BRAIN, {"bench", "2"});
  std::vector<std::string> lines;
  while (auto line = bench.read_line()) lines.push_back(*line);
  EXPECT_EQ(bench.wait_exit(), 0);
  ASSERT_GE(lines.size(), 3u);
  for (int game = 0; game < 2; ++game) {
    EXPECT_EQ(lines[game].rfind("game " + std::to_string(game + 1) + ": ", 0), 0u) << lines[game];
    EXPECT_EQ(lines[game].find("stopped"), std::string::npos) << lines[game];
  }
  const std::string& summary = lines.back();
  EXPECT_EQ(summary.rfind("bench: 2 games, 19 engine moves, ", 0), 0u) << summary;
  EXPECT_NE(summary.find(" signature 47a0ae1e6c1c1faf"), std::string::npos) << summary;
}

TEST(BrainBench, RejectsABadGameCount) {
  for (const char* count : {"0", "-1", "x", "2x"}) {
    BrainProcess bench(brain_test::BRAIN, {"bench", count});
    EXPECT_EQ(bench.wait_exit(), 2) << count;
    EXPECT_NE(bench.stderr_text().find("usage"), std::string::npos);
  }
}

}  // namespace
