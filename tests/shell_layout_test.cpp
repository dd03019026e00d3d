// The layout at every scale: a press at a drawn place maps back to what is drawn there.
#include <gtest/gtest.h>

#include <string>

#include "board/grid.h"
#include "shell/layout.h"

namespace {

using Shell::Layout;

class LayoutAtScale : public ::testing::TestWithParam<double> {};

TEST_P(LayoutAtScale, PressesOnDrawnPlacesFindWhatIsDrawnThere) {
  const Layout layout(GetParam());
  for (int order : Board::ORDERS) {
    SCOPED_TRACE("order " + std::to_string(order));
    const int s = layout.spacing(order);
    for (int k = 0; k < order; ++k) {
      const Board::Cell cell{k, order - 1 - k};
      const Layout::Point at = layout.intersection(order, cell);
      EXPECT_EQ(layout.cell_at(order, at.x, at.y), cell);
      // Every pixel of the cell's drawn square belongs to it, but the far edge's half pixel.
      const Layout::Point corner = layout.cell_corner(order, cell);
      EXPECT_EQ(layout.cell_at(order, corner.x + 1, corner.y + 1), cell);
      EXPECT_EQ(layout.cell_at(order, corner.x + s - 2, corner.y + s - 2), cell);
    }
    // Presses end a spacing past the outermost lines; the grid and its frame lie in the board
    // picture, and the last cell's square in the window.
    const Layout::Point last = layout.intersection(order, {order - 1, order - 1});
    EXPECT_FALSE(layout.cell_at(order, last.x + s, last.y));
    const Layout::Rect frame = layout.grid_frame(order);
    EXPECT_LE(frame.x + frame.w, layout.board.w);
    EXPECT_LE(layout.cell_corner(order, {order - 1, order - 1}).x + s, layout.width);
  }
  const auto middle = [](const Layout::Rect& r) {
    return Layout::Point{r.x + r.w / 2, r.y + r.h / 2};
  };
  const struct {
    Layout::Rect area;
    Layout::Control control;
  } buttons[] = {{layout.surrender_button.area, Layout::Control::surrender},
                 {layout.draw_button.area, Layout::Control::draw},
                 {layout.restart_button.area, Layout::Control::restart},
                 {layout.undo_button.area, Layout::Control::undo}};
  for (const auto& b : buttons) {
    const Layout::Point m = middle(b.area);
    EXPECT_EQ(layout.control_at(m.x, m.y), b.control);
    EXPECT_EQ(layout.control_at(b.area.x - 1, m.y), Layout::Control::none);
  }
  const struct {
    const Layout::Option& option;
    Layout::Choice choice;
  } options[] = {{layout.player_black, Layout::Choice::player_black},
                 {layout.player_white, Layout::Choice::player_white},
                 {layout.standard_15, Layout::Choice::standard_15},
                 {layout.standard_19, Layout::Choice::standard_19},
                 {layout.standard_20, Layout::Choice::standard_20}};
  for (const auto& o : options) {
    const Layout::Point m = middle(o.option.outline);
    EXPECT_EQ(layout.choice_at(m.x, m.y), o.choice);
    // The outline's top-left pixel, drawn above or left of the click area on some options.
    EXPECT_EQ(layout.choice_at(o.option.outline.x, o.option.outline.y), o.choice);
  }
  EXPECT_EQ(layout.choice_at(layout.width / 2, layout.start_panel.y), Layout::Choice::none);
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutAtScale, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

}  // namespace
