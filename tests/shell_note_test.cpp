// The panel's note wraps inside the panel: a replay that came out otherwise than recorded is
// said in words that stay between the buttons' row and "Player:", short of the window's edge.
#include <gtest/gtest.h>

#include "engine/record.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

TEST_F(ShellTest, ALongNoteWrapsInsideThePanel) {
  Engine::Record r = Engine::read_record(GOBANG_SOURCE_DIR "/tests/records/own_15x15.psq");
  r.moves[2].cell = {0, 0};  // the engine's second stone, as another level chose
  game().open_record(r);
  game().show_move(5);
  game().continue_game();
  testing::internal::CaptureStdout();
  while (game().mode() == Shell::Mode::catching_up) game().catch_up();
  if (game().mode() == Shell::Mode::thinking) game().engine_move();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(game().note(), "Engine plays otherwise from move 3; position kept");
  draw_frame();
  const Shell::Layout& l = app().layout();
  const int top = l.note.at.y, bottom = l.player_heading.at.y;
  const int left = l.note.at.x, right = l.width - l.note_margin;
  // Ink on two lines of the note's room, none to the right of it or below it.
  int lines = 0;
  bool in_line = false;
  for (int y = top; y < bottom; ++y) {
    const bool ink = anything_but(screen(), left, y, right - left, 1, BACKGROUND);
    lines += ink && !in_line;
    in_line = ink;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_FALSE(anything_but(screen(), right, top, l.width - right, bottom - top, BACKGROUND));
}

}  // namespace
}  // namespace shell_test
