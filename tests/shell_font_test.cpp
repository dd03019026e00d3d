// The font that draws the game's texts: which family stands in for SimHei, and that every text
// of the game fits where it is drawn with the font chosen on this machine.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/font_choice.h"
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

}  // namespace
}  // namespace shell_test
