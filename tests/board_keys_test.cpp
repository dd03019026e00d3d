// The key file: accepted forms, every fault with its one-line message, and the 20 * r + c layout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "board/keys.h"

namespace {

using Board::Key;
using Fields = std::vector<std::string>;

// Distinct, recognisable keys: line 1 field i is 100000 + i, line 2 field i is 200000 + i.
Fields numbered(int first, int count) {
  Fields f;
  for (int i = 0; i < count; ++i) f.push_back(std::to_string(first + i));
  return f;
}

// The separator goes in front of each field but the first, so no line ends in a comma unless a
// test adds one. An empty list gives an empty string.
std::string join(const Fields& f, const std::string& sep = ",") {
  std::string s;
  for (size_t i = 0; i < f.size(); ++i) s += (i ? sep : "") + f[i];
  return s;
}

// Both lines get the ending, the second too; a text without the final one has to be put together
// from join() by hand.
std::string two_lines(const Fields& a, const Fields& b, const std::string& eol = "\n") {
  return join(a) + eol + join(b) + eol;
}

// A temporary file holding `text`, removed again when the test ends.
class TempFile {
 public:
  explicit TempFile(const std::string& text) {
    // A writable array, not a pointer to a literal: mkstemp replaces the X's in place, and the
    // finished name is read back from here.
    char name[] = "/tmp/gobang_keys_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path_ = name;
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before a test opens the path. Binary mode keeps "\r\n" as given.
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The short names b and w are references into this object's own keys. parse() assigns to keys in
// place, so they show the new values without being bound again.
struct Parsed {
  Board::KeySet keys;
  const Key (&b)[Board::MAX_ORDER][Board::MAX_ORDER] = keys.engine;
  const Key (&w)[Board::MAX_ORDER][Board::MAX_ORDER] = keys.player;
};

// The second argument is only the name that faults are reported under; no file is opened here.
// When the parser throws, the assignment does not happen and `out` keeps what it held.
void parse(const std::string& text, Parsed& out) {
  out.keys = Board::KeySet::parse(text, "img/guess_data.txt");
}

// The forms differ only in spelling: each must give the same 800 keys, which is why one pair of
// loops can check them all.
TEST(KeyFile, AcceptedForms) {
  const Fields b = numbered(100000, 400), w = numbered(200000, 400);
  Fields b_signed = b;
  b_signed[5] = "+100005";
  Fields w_blanks = w;
  for (auto& f : w_blanks) f = " \t" + f + "  ";
  // The 401st field holds a valid number; an empty one in that place is a fault, as the first case
  // of FaultsNameTheFileAndTheFault shows.
  Fields b_longer = b;
  b_longer.push_back("7");
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"line feeds", two_lines(b, w)},
      {"no line feed after the second line", join(b) + "\n" + join(w)},
      {"carriage return and line feed", two_lines(b, w, "\r\n")},
      {"blanks and tabs around fields", two_lines(b, w_blanks)},
      {"blanks after the comma only", join(b, ", ") + "\n" + join(w, " ,") + "\n"},
      {"plus sign", two_lines(b_signed, w)},
      {"401 fields: the last is ignored", two_lines(b_longer, w)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p;
    ASSERT_NO_THROW(parse(c.text, p));
    for (int r = 0; r < 20; ++r)
      for (int col = 0; col < 20; ++col) {
        // The value tells which field it came from: row 1, column 2 must hold 100022, field 22
        // counted from 0. A swap of rows and columns would show 100041 there.
        ASSERT_EQ(p.b[r][col], 100000 + 20 * r + col) << r << "," << col;
        ASSERT_EQ(p.w[r][col], 200000 + 20 * r + col) << r << "," << col;
      }
  }
}

TEST(KeyFile, SixtyFourBitBounds) {
  // Every key differs from every other, so the bounds stand once each.
  Fields b = numbered(1, 400), w = numbered(1001, 400);
  b[0] = "-9223372036854775808";
  b[399] = "9223372036854775807";
  // Fields 20 and 19 lie on either side of a row's end: 20 is row 1, column 0, and 19 is row 0,
  // column 19. Their values are one inside the bounds, so a parser that went through double would
  // round them and fail.
  w[20] = "+9223372036854775806";
  w[19] = " -9223372036854775807 ";
  Parsed p;
  ASSERT_NO_THROW(parse(two_lines(b, w), p));
  EXPECT_EQ(p.b[0][0], std::numeric_limits<Key>::min());
  EXPECT_EQ(p.b[19][19], std::numeric_limits<Key>::max());
  EXPECT_EQ(p.w[1][0], std::numeric_limits<Key>::max() - 1);
  EXPECT_EQ(p.w[0][19], std::numeric_limits<Key>::min() + 1);
}

TEST(KeyFile, FaultsNameTheFileAndTheFault) {
  const Fields b = numbered(100000, 400), w = numbered(200000, 400);
  // Takes the fields by value, so b and w stay intact for the other cases. The index counts from 0
  // while messages count from 1: with(w, 7, "") is reported as field 8.
  auto with = [](Fields f, int i, const std::string& v) {
    f[i] = v;
    return f;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> says;  // substrings of the message besides the file name
  };
  // The repeats follow from the numbering: 100003 is already b[3], so putting it in b[9] makes
  // field 10 repeat field 4. The NUL cases give std::string a length, since a plain literal would
  // end at the NUL. A line feed after the second line's own counts as a third line.
  const std::vector<Case> cases = {
      {"comma at the end of a line", join(b) + ",\n" + join(w) + "\n", {"line 1", "empty"}},
      {"two commas in a row",
       join(b) + "\n" + join(with(w, 7, "")) + "\n",
       {"line 2", "field 8", "empty"}},
      {"blank field", join(b) + "\n" + join(with(w, 7, "  ")) + "\n", {"line 2", "empty"}},
      {"third line", two_lines(b, w) + "1,2,3\n", {"2 lines", "3"}},
      {"empty third line", two_lines(b, w) + "\n", {"2 lines", "3"}},
      {"one line", join(b) + "\n", {"2 lines", "1"}},
      {"empty file", "", {"2 lines", "0"}},
      {"399 fields", join(numbered(1, 399)) + "\n" + join(w) + "\n", {"line 1", "399"}},
      {"a word", two_lines(with(b, 3, "key"), w), {"line 1", "field 4", "not a decimal integer"}},
      {"digits then a letter", two_lines(b, with(w, 0, "12a")), {"line 2", "not a decimal"}},
      {"a sign alone", two_lines(with(b, 1, "-"), w), {"not a decimal"}},
      {"a fraction", two_lines(with(b, 1, "1.5"), w), {"not a decimal"}},
      {"hexadecimal", two_lines(with(b, 1, "0x10"), w), {"not a decimal"}},
      {"two signs", two_lines(with(b, 1, "+-5"), w), {"not a decimal"}},
      {"blank inside a field", two_lines(with(b, 1, "1 2"), w), {"not a decimal"}},
      {"NUL after the digits",
       two_lines(with(b, 9, std::string("12\0", 3)), w),
       {"field 10", "not a decimal"}},
      {"NUL as a whole field",
       two_lines(b, with(w, 2, std::string(1, '\0'))),
       {"line 2", "not a decimal"}},
      {"one past INT64_MAX", two_lines(with(b, 0, "9223372036854775808"), w), {"field 1", "range"}},
      {"one past INT64_MIN", two_lines(b, with(w, 0, "-9223372036854775809")), {"line 2", "range"}},
      {"far past the bound", two_lines(with(b, 0, "99999999999999999999999999"), w), {"range"}},
      // Keys that would let the engine mix positions up.
      {"a key of 0", two_lines(b, with(w, 41, "0")), {"line 2", "field 42", "is 0"}},
      {"a key of -0", two_lines(with(b, 7, "-0"), w), {"line 1", "field 8", "is 0"}},
      {"one key twice on a line",
       two_lines(with(b, 9, "100003"), w),
       {"line 1, field 10", "repeats", "line 1, field 4"}},
      {"one key on both lines",
       two_lines(b, with(w, 399, "100000")),
       {"line 2, field 400", "repeats", "line 1, field 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p;
    try {
      parse(c.text, p);
      // Reached only when nothing was thrown. It records the failure without leaving the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const Board::KeyFileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("img/guess_data.txt"), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
      // Only fragments are compared, so the wording around them may change as long as the line,
      // field and fault are still named.
      for (const std::string& s : c.says) EXPECT_NE(what.find(s), std::string::npos) << what;
    }
  }
}

TEST(KeyFile, ReadFromDiskIntoTheKeyMaps) {
  const Fields b = numbered(500000, 400), w = numbered(600000, 400);
  const TempFile file(two_lines(b, w, "\r\n"));
  const Board::KeySet keys = Board::KeySet::read(file.path());
  EXPECT_EQ(keys.engine[0][0], 500000);
  EXPECT_EQ(keys.engine[0][19], 500019);
  EXPECT_EQ(keys.engine[1][0], 500020);
  EXPECT_EQ(keys.player[19][19], 600399);
  // A cell of the 15 board keeps its field 20 * r + c, not 15 * r + c.
  EXPECT_EQ(keys.engine[2][3], 500043);
  // 600000 + 20 * 14 + 14; a stride of 15 would give 600224 instead.
  EXPECT_EQ(keys.player[14][14], 600294);
  EXPECT_EQ(keys.of({14, 14}, Board::PLAYER_STONE), 600294);
  // Unequal coordinates show that the cell is given as row, then column: {3, 2} would be 500062.
  EXPECT_EQ(keys.of({2, 3}, Board::ENGINE_STONE), 500043);

  // A second key set lives beside the first.
  const Board::KeySet game_keys = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  EXPECT_NE(game_keys.engine[0][0], keys.engine[0][0]);
  // Checked after the second read, to show that loading another set left this one's keys alone.
  EXPECT_EQ(keys.engine[0][0], 500000);
}

TEST(KeyFile, FaultsOnDiskNameThePath) {
  const TempFile bad(join(numbered(1, 400)) + ",\n" + join(numbered(1, 400)) + "\n");
  // Built on the name of a file that exists for the whole test, so it is unique too, and nothing
  // is created under it.
  const std::string missing = bad.path() + ".missing";
  for (const std::string& path : {bad.path(), missing}) {
    SCOPED_TRACE(path);
    try {
      Board::KeySet::read(path);
      ADD_FAILURE() << "accepted";
    } catch (const Board::KeyFileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
  }
}

// The committed key file, split here by hand: keys come from field 20 * r + c of each line.
TEST(KeyFile, CommittedFileLayout) {
  std::ifstream in(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  // Stops here when the file cannot be opened, which would otherwise show up below as a wrong
  // number of lines.
  ASSERT_TRUE(in) << "img/guess_data.txt";
  std::vector<std::vector<Key>> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<Key> fields;
    std::stringstream ss(line);
    // std::stoll skips leading blanks and stops at the first character that is no digit, so this
    // split checks only values and places, not the strict syntax.
    std::string field;
    while (std::getline(ss, field, ',')) fields.push_back(std::stoll(field));
    lines.push_back(fields);
  }
  // Fatal, because the loops below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  const Board::KeySet keys = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) {
      // at() throws when a line is too short, so a missing field fails the test instead of reading
      // past the end. The last index used is 20 * 19 + 19 = 399.
      ASSERT_EQ(keys.engine[r][c], lines[0].at(20 * r + c)) << r << "," << c;
      ASSERT_EQ(keys.player[r][c], lines[1].at(20 * r + c)) << r << "," << c;
    }
}

}  // namespace
