// The font that draws the game's texts: which family stands in for SimHei, and that every text
// of the game fits where it is drawn with the font chosen on this machine.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shell/font_choice.h"
#include "shell/layout.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using ::Shell::choose_font;
using ::Shell::FontChoice;

const fs::path WQY_DIR = "/usr/share/fonts/truetype/wqy";
const fs::path DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu";

// A fontconfig configuration of the test's own: only the given folders, a cache in a scratch
// folder, and any extra rules. The process's own configuration is left alone.
class OwnFontconfig {
 public:
  OwnFontconfig(const fs::path& scratch, const std::vector<fs::path>& dirs,
                const std::string& rules) {
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const fs::path& d : dirs) xml += "<dir>" + d.string() + "</dir>\n";
    xml +=
        "<cachedir>" + (scratch / "cache").string() + "</cachedir>\n" + rules + "</fontconfig>\n";
    config_ = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config_))
      throw std::runtime_error("fontconfig refused the configuration:\n" + xml);
  }
  ~OwnFontconfig() { FcConfigDestroy(config_); }
  OwnFontconfig(const OwnFontconfig&) = delete;
  OwnFontconfig& operator=(const OwnFontconfig&) = delete;
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_ = nullptr;
};

class FontChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gobang-fonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // A copy of an installed font file, alone in a folder of its own.
  fs::path copy_alone(const fs::path& font, const std::string& folder, const std::string& name) {
    fs::create_directories(scratch_ / folder);
    fs::copy_file(font, scratch_ / folder / name);  // throws when the font is not installed
    return scratch_ / folder / name;
  }

  fs::path scratch_;
};

// What a machine has installed (font folders and configuration rules) and the font it must
// draw with.
struct Installed {
  std::string what;
  std::vector<fs::path> dirs;
  std::string rules;
  std::string family;
  fs::path file;
  int index;
};

// The real font files of Debian's packages, and a fake SimHei: a copy of a DejaVu face that a
// scan rule renames, as an installed SimHei would report itself.
TEST_F(FontChoiceTest, EachStepOfTheFallbackYieldsItsFamily) {
  const fs::path fake = copy_alone(DEJAVU_DIR / "DejaVuSansMono.ttf", "fake", "simhei.ttf");
  const fs::path serif = copy_alone(DEJAVU_DIR / "DejaVuSerif.ttf", "serif", "DejaVuSerif.ttf");
  const std::string rename_to_simhei =
      "<match target=\"scan\"><test name=\"file\"><string>" + fake.string() +
      "</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\">"
      "<string>SimHei</string></edit></match>\n";
  // A user's alias may answer SimHei with another face; it is no SimHei for that.
  const std::string simhei_alias =
      "<alias binding=\"strong\"><family>SimHei</family>"
      "<prefer><family>WenQuanYi Zen Hei</family></prefer></alias>\n";
  const std::vector<Installed> rows = {
      {"SimHei before both stand-ins",
       {fake.parent_path(), WQY_DIR, DEJAVU_DIR},
       rename_to_simhei,
       "SimHei",
       fake,
       0},
      {"no SimHei",
       {WQY_DIR, DEJAVU_DIR},
       "",
       "WenQuanYi Zen Hei Mono",
       WQY_DIR / "wqy-zenhei.ttc",
       1},
      {"SimHei aliased to a wider Hei face",
       {WQY_DIR, DEJAVU_DIR},
       simhei_alias,
       "WenQuanYi Zen Hei Mono",
       WQY_DIR / "wqy-zenhei.ttc",
       1},
      {"only DejaVu", {DEJAVU_DIR}, "", "DejaVu Sans", DEJAVU_DIR / "DejaVuSans.ttf", 0},
      {"none of the three: the best match", {serif.parent_path()}, "", "DejaVu Serif", serif, 0},
  };
  for (const Installed& row : rows) {
    SCOPED_TRACE(row.what);
    for (const fs::path& d : row.dirs) ASSERT_TRUE(fs::is_directory(d)) << d << " is missing";
    const OwnFontconfig config(scratch_, row.dirs, row.rules);
    const FontChoice choice = choose_font(config.get());
    EXPECT_EQ(choice.family, row.family);
    EXPECT_EQ(choice.file, row.file.string());
    EXPECT_EQ(choice.index, row.index);
  }
}

TEST_F(FontChoiceTest, NoFontAtAllIsAnError) {
  const OwnFontconfig config(scratch_, {}, "");
  EXPECT_THROW(choose_font(config.get()), std::runtime_error);
}

// build.sh installs the stand-in, so this machine draws with SimHei or with it.
TEST(FontOfThisMachine, IsSimHeiOrTheHalfWidthStandIn) {
  const FontChoice choice = choose_font();
  EXPECT_TRUE(choice.family == "SimHei" || choice.family == "WenQuanYi Zen Hei Mono")
      << choice.family << " in " << choice.file;
}

// Every text the game draws, where it is drawn: the right edge of the rendered text must not
// pass `limit`, the inner edge of what holds it (a button face, an option's outline, the start
// screen's white panel or the window).
struct Placed {
  std::string text;
  int size;
  int x;      // the text's left edge
  int limit;  // the first column it may not reach
  const char* in;
};

constexpr int OUTLINE = 5;  // the width of the option outlines

std::vector<Placed> placed_texts() {
  std::vector<Placed> rows = {
      // Button faces (label offsets inside faces 80 and 100 wide).
      {"FF", 28, 27, 80, "its button"},
      {"PEACE", 28, 5, 80, "its button"},
      {"RESTART", 26, 4, 100, "its button"},
      // The start screen: headings inside the white panel (150 to 649), options inside their
      // outlines (side outlines at 290 and 420, 80 wide; standard outlines at 180, 340 and 500,
      // 120 wide).
      {"Please Enter Your Name", 32, 230, 650, "the white panel"},
      {"Choose Side", 32, 310, 650, "the white panel"},
      {"Choose Standard", 32, 280, 650, "the white panel"},
      {"press ENTER to confirm", 24, 270, 650, "the white panel"},
      {"BLACK", 28, 295, 290 + 80 - OUTLINE, "its outline"},
      {"WHITE", 28, 425, 420 + 80 - OUTLINE, "its outline"},
      {"15 x 15", 28, 190, 180 + 120 - OUTLINE, "its outline"},
      {"19 x 19", 28, 350, 340 + 120 - OUTLINE, "its outline"},
      {"20 x 20", 28, 510, 500 + 120 - OUTLINE, "its outline"},
      // The side panel and the result, against the window's right edge.
      {"Player:", 30, 615, 800, "the window"},
      {"AI - 5.7", 26, 615, 800, "the window"},
      {"By Kem Dorvel", 23, 620, 800, "the window"},
      {"TOLM-MARVENT", 26, 615, 800, "the window"},
      {"WIN", 35, 670, 800, "the window"},
      {"PEACE", 35, 695, 800, "the window"},
      // The board's line numbers (size 18), left of the frame at board x 24 and, above it, short
      // of the next column's number (two digits start 7 pixels left of their line); the highest
      // move number of each standard (size 16) inside its cell, 5 pixels in from its corner.
      {"20", 18, 3, 24, "the board's left margin"},
      {"8", 18, 9, 24, "the board's left margin"},
      {"20", 18, -7, 29 - 7, "its column"},
      {"225", 16, 5, 39, "its cell"},
      {"361", 16, 5, 30, "its cell"},
      {"400", 16, 5, 29, "its cell"},
  };
  return rows;
}

TEST(FontOfThisMachine, EveryTextEndsInsideWhatHoldsIt) {
  const FontChoice choice = choose_font();
  for (const Placed& p : placed_texts()) {
    SCOPED_TRACE("\"" + p.text + "\" at size " + std::to_string(p.size));
    TTF_Font* font = TTF_OpenFontIndex(choice.file.c_str(), p.size, choice.index);
    ASSERT_NE(font, nullptr) << choice.file << ": " << TTF_GetError();
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{0, 0, 0, 255});
    ASSERT_NE(drawn, nullptr) << TTF_GetError();
    EXPECT_LE(p.x + drawn->w, p.limit) << "runs out of " << p.in << " in " << choice.family;
    SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
  }
}

// The texts of the status and confirm options and the status option's centred move numbers, at
// every scale: each starts and ends inside what holds it, and the texts above the buttons end
// above them.
class OptionTextsAtScale : public ::testing::TestWithParam<double> {};

TEST_P(OptionTextsAtScale, EndInsideWhatHoldsThem) {
  const FontChoice choice = choose_font();
  const ::Shell::Layout l(GetParam());
  const auto check = [&](const std::string& text, int size, int x, int y, int left, int right,
                         int bottom, const char* in) {
    SCOPED_TRACE("\"" + text + "\" at size " + std::to_string(size));
    TTF_Font* font = TTF_OpenFontIndex(choice.file.c_str(), size, choice.index);
    ASSERT_NE(font, nullptr) << choice.file << ": " << TTF_GetError();
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &w, &h), 0) << TTF_GetError();
    TTF_CloseFont(font);
    // A centred text starts where the view puts it: half its width left of x.
    if (x == INT32_MIN) x = left + (right - left - w) / 2;
    EXPECT_GE(x, left) << "starts left of " << in << " in " << choice.family;
    EXPECT_LE(x + w, right) << "runs out of " << in << " in " << choice.family;
    EXPECT_LE(y + h, bottom) << "runs below " << in << " in " << choice.family;
  };
  const auto label = [&](const char* text, const ::Shell::Layout::Label& at, int left, int right,
                         int bottom, const char* in) {
    check(text, at.size, at.at.x, at.at.y, left, right, bottom, in);
  };
  const int stone_right = l.status_stone.x + l.big_stone_size;
  for (const char* s : {"Your move", "Thinking"})
    label(s, l.status, stone_right, l.width, l.surrender_button.area.y,
          "the panel beside its stone");
  for (const char* s : {"You win", "You lose"})
    label(s, l.result_words, stone_right, l.width, l.surrender_button.area.y,
          "the panel beside the winner's stone");
  label("Draw", l.draw_words, l.draw_black_stone.x + l.big_stone_size, l.width,
        l.surrender_button.area.y, "the panel beside both stones");
  label("Draw declined", l.declined, l.board.x + l.board.w, l.width, l.surrender_button.area.y,
        "the panel above the buttons");
  const ::Shell::Layout::Rect& box = l.question_box;
  for (const char* s : {"Resign this game?", "Offer a draw?"}) {
    // Centred across the box, as the view draws it.
    check(s, l.question.size, INT32_MIN, l.question.at.y, box.x + l.question_border,
          box.x + box.w - l.question_border, l.yes_button.area.y, "the question's box");
    EXPECT_EQ(l.question.at.x, box.x + box.w / 2);
  }
  for (const auto* b : {&l.yes_button, &l.no_button})
    label(b->text, {{b->area.x + b->label.at.x, b->area.y + b->label.at.y}, b->label.size},
          b->area.x, b->area.x + b->area.w, b->area.y + b->area.h, "its button");
  // The highest move number of each standard, centred on its stone.
  for (const auto& [order, number] : {std::pair{15, "225"}, {19, "361"}, {20, "400"}}) {
    const int side = l.stone_size(order);
    check(number, l.move_number.size, INT32_MIN, 0, 0, side, side, "its stone");
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, OptionTextsAtScale, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

}  // namespace
}  // namespace shell_test
