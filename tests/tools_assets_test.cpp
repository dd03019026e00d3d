// The assets in img/ are generated: regenerating them must give the committed bytes, and the
// committed files must be what the game and the engine expect to load.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "board/keys.h"

namespace {

namespace fs = std::filesystem;

const std::string TOOLS = std::string(GOBANG_BINARY_DIR) + "/tools/";
const std::string IMG = std::string(GOBANG_SOURCE_DIR) + "/img/";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int run(const std::string& tool, const std::string& argument) {
  const std::string command = "\"" + TOOLS + tool + "\" \"" + argument + "\" 2>/dev/null";
  return std::system(command.c_str());
}

TEST(AssetTools, RegenerateTheCommittedFilesByteForByte) {
  std::string pattern = (fs::temp_directory_path() / "gobang-assets-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  ASSERT_EQ(run("keygen", folder + "/guess_data.txt"), 0);
  ASSERT_EQ(run("imagegen", folder), 0);
  for (const char* name : {"guess_data.txt", "WCMan.bmp", "BCMan.bmp", "WCMan15.bmp", "BCMan15.bmp",
                           "vs.bmp", "ico.ico"}) {
    const std::string committed = read_file(IMG + name);
    EXPECT_FALSE(committed.empty()) << "img/" << name << " is missing";
    EXPECT_TRUE(read_file(folder + "/" + name) == committed)
        << "img/" << name << " differs from what the tools make now: regenerate it and commit it";
  }
  fs::remove_all(folder);
}

TEST(AssetTools, FailWhenTheOutputCannotBeWritten) {
  const std::string nowhere = "/nonexistent-gobang-folder/sub";
  EXPECT_NE(run("keygen", nowhere + "/guess_data.txt"), 0);
  EXPECT_NE(run("imagegen", nowhere), 0);
}

TEST(KeyFile, HoldsTwoLinesOf400DistinctKeysThatTheBoardReads) {
  const std::string text = read_file(IMG + "guess_data.txt");
  // Exactly two lines, each ended by a line feed, plain comma-separated integers.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  ASSERT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find_first_of(" \t\r"), std::string::npos);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), Board::KEYS_PER_LINE - 1);

  Board::KeySet parsed;
  ASSERT_NO_THROW(parsed = Board::KeySet::parse(text, "img/guess_data.txt"));
  std::set<Board::Key> keys;
  for (int r = 0; r < Board::MAX_ORDER; ++r) {
    for (int c = 0; c < Board::MAX_ORDER; ++c) {
      keys.insert(parsed.engine[r][c]);
      keys.insert(parsed.player[r][c]);
    }
  }
  EXPECT_EQ(keys.size(), 800u) << "two cells or stone codes share a key";
  EXPECT_EQ(keys.count(0), 0u) << "a key of 0 would leave its stone out of the position key";
}

struct Pixel {
  int r, g, b, a;
};

// A loaded picture converted to RGBA bytes, read pixel by pixel.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      error_ = IMG_GetError();
      return;
    }
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    if (!surface_) error_ = SDL_GetError();
  }
  bool ok() const { return surface_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Pixel at(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
  std::string error_;
};

bool is(Pixel p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; }
int brightness(Pixel p) { return (p.r + p.g + p.b) / 3; }

struct StoneCase {
  const char* file;
  int size;
  int line;     // the picture's pixel that the grid lines through the intersection fall on
  int spacing;  // the smallest spacing the picture is used with
  bool black;
};

void PrintTo(const StoneCase& s, std::ostream* os) { *os << s.file; }

class StoneImage : public ::testing::TestWithParam<StoneCase> {};

TEST_P(StoneImage, IsAShadedDiscCentredOnItsIntersection) {
  const StoneCase& s = GetParam();
  // SDL_LoadBMP is what a plain SDL reader uses; it must accept the file as IMG_Load does.
  SDL_Surface* plain = SDL_LoadBMP((IMG + s.file).c_str());
  ASSERT_NE(plain, nullptr) << s.file << ": " << SDL_GetError();
  SDL_FreeSurface(plain);
  const Picture pic(IMG + s.file);
  ASSERT_TRUE(pic.ok()) << s.file << ": " << pic.error();
  ASSERT_EQ(pic.width(), s.size);
  ASSERT_EQ(pic.height(), s.size);

  const int last = s.size - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_TRUE(is(pic.at(x, y), 255, 0, 0)) << s.file << " corner (" << x << ", " << y << ")";
  const int centre = brightness(pic.at(s.line, s.line));
  if (s.black)
    EXPECT_LT(centre, 90) << s.file;
  else
    EXPECT_GT(centre, 190) << s.file;

  // Red shows through only where it is exactly the colour key; the edge is mixed with the board.
  // The disc must stay within half a spacing of its line on every side, so neighbours never
  // overlap, and be symmetric about that line, so it looks centred on the intersection.
  const int reach = (s.spacing - 1) / 2;
  for (int y = 0; y < s.size; ++y) {
    for (int x = 0; x < s.size; ++x) {
      const Pixel p = pic.at(x, y);
      const bool key = is(p, 255, 0, 0);
      EXPECT_FALSE(!key && p.r > 200 && p.g < 60 && p.b < 60)
          << s.file << " has a reddish pixel at (" << x << ", " << y << ")";
      if (!key) {
        EXPECT_LE(std::abs(x - s.line), reach) << s.file << " (" << x << ", " << y << ")";
        EXPECT_LE(std::abs(y - s.line), reach) << s.file << " (" << x << ", " << y << ")";
      }
      const int mx = 2 * s.line - x, my = 2 * s.line - y;
      if (mx >= 0 && mx < s.size && my >= 0 && my < s.size) {
        EXPECT_EQ(key, is(pic.at(mx, my), 255, 0, 0))
            << s.file << " is not symmetric about its line at (" << x << ", " << y << ")";
      } else {
        EXPECT_TRUE(key) << s.file << " (" << x << ", " << y << ") has no mirror pixel";
      }
    }
  }
}

// The 30-pixel stones serve spacings 30 and 29; on both the top-left corner lies 15 pixels up and
// left of the intersection. The 39-pixel stones lie 20 pixels up and left.
INSTANTIATE_TEST_SUITE_P(Stones, StoneImage,
                         ::testing::Values(StoneCase{"WCMan.bmp", 30, 15, 29, false},
                                           StoneCase{"BCMan.bmp", 30, 15, 29, true},
                                           StoneCase{"WCMan15.bmp", 39, 20, 39, false},
                                           StoneCase{"BCMan15.bmp", 39, 20, 39, true}),
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

TEST(VsImage, FitsThePanelOnAWhiteKeyWithEdgesMixedWithThePanel) {
  const Picture pic(IMG + "vs.bmp");
  ASSERT_TRUE(pic.ok()) << "vs.bmp: " << pic.error();
  // Drawn at (650, 320) between the name at y 280 and the label at y 420, left of x 790.
  EXPECT_LE(pic.width(), 140);
  EXPECT_LE(pic.height(), 95);
  const int right = pic.width() - 1, bottom = pic.height() - 1;
  for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
    EXPECT_TRUE(is(pic.at(x, y), 255, 255, 255)) << "corner (" << x << ", " << y << ")";

  int drawn = 0;
  for (int y = 0; y < pic.height(); ++y) {
    for (int x = 0; x < pic.width(); ++x) {
      const Pixel p = pic.at(x, y);
      if (is(p, 255, 255, 255)) continue;
      ++drawn;
      // Mixing with white would leave light pixels round the letters on the orange panel.
      EXPECT_LT(p.b, 120) << "whitish edge pixel at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(drawn, pic.width() * pic.height() / 4) << "the letters cover too little to read";
}

TEST(WindowIcon, LoadsWithAlphaTransparentOutsideTheStone) {
  const Picture pic(IMG + "ico.ico");
  ASSERT_TRUE(pic.ok()) << "ico.ico: " << pic.error();
  ASSERT_GE(pic.width(), 32);
  ASSERT_EQ(pic.width(), pic.height());
  const int last = pic.width() - 1, mid = pic.width() / 2;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_EQ(pic.at(x, y).a, 0) << "corner (" << x << ", " << y << ")";
  EXPECT_EQ(pic.at(mid, mid).a, 255);
  EXPECT_LT(brightness(pic.at(mid, mid)), 90);
}

// The desktop icons: made by icongen at build time, so they are checked as the tool writes them.
class DesktopIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::string* folder : {&first_, &second_}) {
      std::string pattern = (fs::temp_directory_path() / "gobang-icons-XXXXXX").string();
      ASSERT_NE(mkdtemp(pattern.data()), nullptr);
      *folder = pattern + "/";
      ASSERT_EQ(run("icongen", *folder), 0);
    }
  }
  void TearDown() override {
    fs::remove_all(first_);
    fs::remove_all(second_);
  }
  std::string first_, second_;
};

TEST_F(DesktopIcons, AreTheStoneAtEveryThemeSizeReproducibly) {
  for (int size : {48, 64, 128, 256}) {
    const std::string name = "gobang-" + std::to_string(size) + ".png";
    const std::string bytes = read_file(first_ + name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes == read_file(second_ + name)) << name << " differs between two runs";
    // libpng checks every chunk's CRC and zlib the Adler-32 of the data.
    const Picture pic(first_ + name);
    ASSERT_TRUE(pic.ok()) << name << ": " << pic.error();
    ASSERT_EQ(pic.width(), size) << name;
    ASSERT_EQ(pic.height(), size) << name;
    const int last = size - 1, mid = size / 2;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(pic.at(x, y).a, 0) << name << " corner (" << x << ", " << y << ")";
    EXPECT_EQ(pic.at(mid, mid).a, 255) << name;
    EXPECT_LT(brightness(pic.at(mid, mid)), 90) << name;
    // A disc: as wide as it is high, reaching close to the edges.
    EXPECT_GT(pic.at(mid, size / 20).a, 0) << name;
    EXPECT_GT(pic.at(size / 20, mid).a, 0) << name;
  }
}

// SDL_image reads the ICO's partly covered edge pixels as opaque, so alpha is compared where the
// window icon is fully transparent and the colour wherever both are drawn.
TEST_F(DesktopIcons, SmallestIsTheWindowIconPixelForPixel) {
  const Picture png(first_ + "gobang-48.png");
  const Picture ico(IMG + "ico.ico");
  ASSERT_TRUE(png.ok() && ico.ok()) << png.error() << ico.error();
  ASSERT_EQ(ico.width(), 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const Pixel a = png.at(x, y), b = ico.at(x, y);
      if (b.a == 0) {
        EXPECT_EQ(a.a, 0) << "(" << x << ", " << y << ")";
      } else if (a.a > 0) {
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "(" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
