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
  // The question's answers, inside its box.
  const struct {
    Layout::Rect area;
    Layout::Answer answer;
  } answers[] = {{layout.yes_button.area, Layout::Answer::yes},
                 {layout.no_button.area, Layout::Answer::no}};
  for (const auto& a : answers) {
    const Layout::Point m = middle(a.area);
    EXPECT_EQ(layout.answer_at(m.x, m.y), a.answer);
    EXPECT_EQ(layout.answer_at(a.area.x - 1, m.y), Layout::Answer::none);
    const Layout::Rect box = layout.question_box;
    EXPECT_GE(a.area.x, box.x);
    EXPECT_LE(a.area.x + a.area.w, box.x + box.w);
    EXPECT_LE(a.area.y + a.area.h, box.y + box.h);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutAtScale, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

}  // namespace

namespace {

// `auto` on common displays: the window stays within 85 % of the usable area.
TEST(LayoutSteps, LargestStepWithinTheDisplay) {
  const struct {
    int width, height;
    double step;
  } cases[] = {{640, 480, 1},   {1280, 800, 1},  {1920, 1080, 1.25}, {2560, 1440, 1.5},
               {3840, 2160, 2}, {7680, 4320, 3}, {3840, 1000, 1.25}, {1000, 2160, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(Shell::largest_step_within(c.width, c.height), c.step)
        << c.width << " x " << c.height;
}

// A scale asked for whose window does not fit the display's usable area: the largest smaller
// step that fits, 1 at the least.
TEST(LayoutSteps, ScaleThatFitsTheDisplay) {
  const struct {
    double scale;
    int width, height;
    double fits;
  } cases[] = {{1.5, 1366, 768, 1},    {1.5, 1366, 740, 1},     {1.25, 1366, 768, 1},
               {1.5, 1280, 800, 1.25}, {1.25, 1000, 775, 1.25}, {1.25, 999, 775, 1},
               {3, 1920, 1080, 1.5},   {3, 2560, 1440, 2},      {3, 3840, 1800, 2},
               {3, 2400, 1860, 3},     {2, 7680, 4320, 2},      {1, 640, 480, 1},
               {2, 640, 480, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(Shell::scale_that_fits(c.scale, c.width, c.height), c.fits)
        << c.scale << " on " << c.width << " x " << c.height;
}

// A window of any size holds the largest frame of the 800 : 620 shape, centred, and a press at
// a drawn place of it maps back to what is drawn there.
TEST(LayoutFitted, FrameCentredInTheWindow) {
  const struct {
    int width, height;
    double scale;
    Layout::Point origin;
  } cases[] = {{800, 620, 1, {0, 0}},
               {1600, 1240, 2, {0, 0}},
               {2000, 1240, 2, {200, 0}},
               {1600, 1500, 2, {0, 130}},
               {2000, 1000, 1000 / 620.0, {355, 0}},
               {700, 500, 1, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Layout layout = Layout::fitted(c.width, c.height);
    EXPECT_EQ(layout.scale(), c.scale);
    EXPECT_EQ(layout.origin, c.origin);
    EXPECT_EQ(layout.window_width, c.width);
    const Layout::Rect ff = layout.surrender_button.area;
    const Layout::Point window_press{c.origin.x + ff.x + 1, c.origin.y + ff.y + 1};
    const Layout::Point at = layout.in_frame(window_press.x, window_press.y);
    EXPECT_EQ(layout.control_at(at.x, at.y), Layout::Control::surrender);
  }
  // At a step's own size the fitted layout is that step's.
  EXPECT_EQ(Layout::fitted(1200, 930).spacing(19), Layout(1.5).spacing(19));
}

// The stone's disc lies on the middle of the lines through its intersection and inside its
// picture, at every scale; at scale 1 it is the disc of the picture files.
TEST(LayoutStones, DiscOnTheIntersection) {
  for (double scale : {1.0, 1.25, 1.5, 2.0, 3.0, 1000 / 620.0}) {
    const Layout layout(scale);
    for (int order : Board::ORDERS) {
      SCOPED_TRACE(std::to_string(scale) + ", order " + std::to_string(order));
      const Layout::StoneShape shape = layout.stone_shape(order);
      const Layout::Point corner = layout.cell_corner(order, {3, 3});
      const Layout::Point at = layout.intersection(order, {3, 3});
      EXPECT_DOUBLE_EQ(corner.x + shape.centre, at.x + layout.line_width / 2.0);
      EXPECT_GE(shape.centre - shape.radius, 0);
      EXPECT_LE(shape.centre + shape.radius, shape.size);
      // Neighbours do not touch.
      EXPECT_LT(2 * shape.radius, layout.spacing(order));
    }
  }
  EXPECT_EQ(Layout(1).stone_shape(15).centre, 20.5);
  EXPECT_EQ(Layout(1).stone_shape(20).centre, 15.5);
}

}  // namespace
