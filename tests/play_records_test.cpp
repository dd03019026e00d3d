// Game records: written at every end and when the window closes (the record option), never over
// another file, and a record opened to replay, step through and continue.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/record.h"
#include "play_fixture.h"
#include "shell/record_keeper.h"

namespace play_test {
namespace {

namespace fs = std::filesystem;
using ::Shell::RecordKeeper;
using Button = ::Shell::Layout::PanelButton;

const std::string FIXTURES = GOBANG_SOURCE_DIR "/tests/records/";

// A scratch folder of the test's own, empty.
fs::path scratch() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const fs::path dir = fs::path(GOBANG_BINARY_DIR) / "tests" / "scratch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> names;
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string text_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Engine::Record record_with(int moves) {
  Engine::Record r;
  for (int i = 0; i < moves; ++i) r.moves.push_back({{i, i}, 10 * i});
  r.black = "kem";
  r.white = Engine::ENGINE_NAME;
  return r;
}

// 2024-05-01 14:03:59 local time.
std::time_t a_start() {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 59;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// ---- the keeper ---------------------------------------------------------------------------

TEST(RecordKeeper, NamesTheFileByTheStartAndNeverOverwritesAnother) {
  const fs::path dir = scratch();
  std::ofstream(dir / "2024-05-01_14-03-59.psq") << "theirs";
  RecordKeeper keeper(dir.string());
  keeper.new_game(a_start());
  ASSERT_EQ(keeper.write(record_with(3)), std::nullopt);
  EXPECT_EQ(keeper.path(), (dir / "2024-05-01_14-03-59-2.psq").string());
  // The game's own file is rewritten in place.
  ASSERT_EQ(keeper.write(record_with(5)), std::nullopt);
  EXPECT_EQ(keeper.path(), (dir / "2024-05-01_14-03-59-2.psq").string());
  EXPECT_EQ(Engine::read_record(keeper.path()), record_with(5));
  // Another game started in the same second.
  RecordKeeper other(dir.string());
  other.new_game(a_start());
  ASSERT_EQ(other.write(record_with(1)), std::nullopt);
  EXPECT_EQ(other.path(), (dir / "2024-05-01_14-03-59-3.psq").string());
  EXPECT_EQ(text_of(dir / "2024-05-01_14-03-59.psq"), "theirs");
  // No temporary file is left behind.
  EXPECT_EQ(files_in(dir),
            (std::vector<std::string>{"2024-05-01_14-03-59-2.psq", "2024-05-01_14-03-59-3.psq",
                                      "2024-05-01_14-03-59.psq"}));
}

TEST(RecordKeeper, MakesTheFolder) {
  const fs::path dir = scratch() / "gobang" / "games";
  RecordKeeper keeper(dir.string());
  keeper.new_game();
  ASSERT_EQ(keeper.write(record_with(2)), std::nullopt);
  EXPECT_EQ(files_in(dir).size(), 1u);
}

TEST(RecordKeeper, AFolderThatCannotBeMadeIsNamed) {
  const fs::path dir = scratch();
  std::ofstream(dir / "file") << "x";
  RecordKeeper keeper((dir / "file" / "games").string());
  keeper.new_game();
  const auto error = keeper.write(record_with(2));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, (dir / "file" / "games").string() +
                             ": cannot make the folder for the game records: Not a directory");
  EXPECT_EQ(error->reason, "Not a directory");
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"file"});
}

// A write cut short (here by a file size limit, as by a full disk) leaves no file at all, not
// half a record.
TEST(RecordKeeper, AWriteCutShortLeavesNothing) {
  const fs::path dir = scratch();
  RecordKeeper keeper(dir.string());
  keeper.new_game(a_start());
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto error = keeper.write(record_with(9));
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, old_handler);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, (dir / "2024-05-01_14-03-59.psq").string() +
                             ": cannot write the game record: File too large");
  EXPECT_EQ(files_in(dir), std::vector<std::string>{});
}

// ---- writing while playing ------------------------------------------------------------------

class Recording : public MatchTest {
 protected:
  void SetUp() override { dir_ = scratch(); }

  void with_options(bool record, bool undo = false) {
    ::Shell::PlayOptions options;
    if (record) options.record = dir_.string();
    options.undo = undo;
    MatchTest::with_options(options);
  }
  void press_button(const Button& b) { quiet_click(b.area.x + 5, b.area.y + 5); }
  Engine::Record only_record() const {
    const auto names = files_in(dir_);
    EXPECT_EQ(names.size(), 1u);
    return Engine::read_record((dir_ / names.at(0)).string());
  }

  fs::path dir_;
};

TEST_F(Recording, TheDefaultGameWritesNothing) {
  const fs::path data = dir_ / "data";
  ::Shell::Paths paths;
  paths.data_home = data.string();
  MatchTest::with_options({}, paths);
  start(15, true);
  quiet_click(line_at(9), line_at(8));
  press_button(layout().surrender_button);
  ASSERT_TRUE(over());
  match().close();
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(Recording, EveryEndWritesTheGamesOwnFileAndAReopenedGameRewritesIt) {
  with_options(true, true);
  for (char c : {'k', 'e', 'm'}) press(typed(c));
  start(15, true);
  quiet_click(line_at(9), line_at(8));
  press_button(layout().surrender_button);
  Engine::Record r = only_record();
  EXPECT_EQ(r, Engine::record_of(game(), "kem"));
  EXPECT_EQ(r.moves.size(), 3u);
  EXPECT_EQ(r.result, 1);  // the engine, black, won
  // Undo lifts the result; the game goes on and ends again in the same file.
  press(ctrl('z'));
  ASSERT_FALSE(over());
  quiet_click(line_at(2), line_at(2));
  press_button(layout().draw_button);
  r = only_record();
  EXPECT_EQ(r.moves.size(), 5u);
  EXPECT_EQ(r.result, 0);
  // Closing after the end writes nothing more; a new game gets a file of its own.
  match().close();
  EXPECT_EQ(files_in(dir_).size(), 1u);
  press_button(layout().restart_button);
  press(enter());
  quiet_click(line_at(3), line_at(3));
  press_button(layout().surrender_button);
  EXPECT_EQ(files_in(dir_).size(), 2u);
}

TEST_F(Recording, ClosingWritesAGameInProgressThatThePlayerTouched) {
  with_options(true);
  start(19, true);
  match().close();
  EXPECT_EQ(files_in(dir_).size(), 0u);  // only the engine's opening
  quiet_click(line_at(3), line_at(3));
  match().close();
  const Engine::Record r = only_record();
  EXPECT_EQ(r.moves.size(), 3u);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.black, "TOLM-MARVENT");
  EXPECT_EQ(r.white, "Player");
}

TEST_F(Recording, AnUnwritableFolderIsNotedAndTheGameGoesOn) {
  std::ofstream(dir_ / "file") << "x";
  ::Shell::PlayOptions options;
  options.record = (dir_ / "file").string();
  MatchTest::with_options(options);
  start(15, false);
  quiet_click(line_at(7), line_at(7));
  testing::internal::CaptureStderr();
  press_button(layout().surrender_button);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "gobang: " + (dir_ / "file").string() +
                     ": cannot make the folder for the game records: Not a directory\n");
  EXPECT_EQ(match().note(), "GAME NOT SAVED:\nNot a directory");
  // Closing does not try the same record again; the next game starts afresh.
  testing::internal::CaptureStderr();
  match().close();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  press_button(layout().restart_button);
  EXPECT_FALSE(playing());
  EXPECT_EQ(match().note(), "");
}

// ---- a record opened ----------------------------------------------------------------------

class OpenedRecord : public Recording {
 protected:
  void catch_up() {
    while (match().mode() == Mode::catching_up) match().catch_up();
    if (match().mode() == Mode::thinking) {
      testing::internal::CaptureStdout();
      match().engine_move();
      testing::internal::GetCapturedStdout();
    }
  }
  static Board::Cell move(const Engine::Record& r, int k) { return r.moves[size_t(k - 1)].cell; }
  int pixel_of(int k) { return line_at(k); }
};

TEST_F(OpenedRecord, StepsWithKeysAndButtons) {
  with_options(false);
  match().open_record(Engine::read_record(FIXTURES + "own_15x15.psq"));
  EXPECT_TRUE(playing());
  EXPECT_EQ(match().shown_move(), 15);
  EXPECT_EQ(match().note(), "move 15 of 15");
  EXPECT_EQ(match().player_name(), "kem");
  EXPECT_TRUE(over());  // black's five stands
  EXPECT_EQ(stones(), 15);
  using Kind = KeyPress::Kind;
  struct Step {
    Kind key;
    const Button* button;
    int shown;
  };
  for (const Step& s :
       {Step{Kind::left, nullptr, 14}, Step{Kind::up, nullptr, 13}, Step{Kind::right, nullptr, 14},
        Step{Kind::down, nullptr, 15}, Step{Kind::right, nullptr, 15}, Step{Kind::home, nullptr, 0},
        Step{Kind::left, nullptr, 0}, Step{Kind::end, nullptr, 15},
        Step{Kind::other, &layout().first_button, 0},
        Step{Kind::other, &layout().forward_button, 1},
        Step{Kind::other, &layout().forward_button, 2}, Step{Kind::other, &layout().back_button, 1},
        Step{Kind::other, &layout().last_button, 15}}) {
    if (s.button)
      press_button(*s.button);
    else
      press(key(s.key));
    EXPECT_EQ(match().shown_move(), s.shown);
    EXPECT_EQ(stones(), s.shown);
    EXPECT_EQ(over(), s.shown == 15);
  }
  // A press on the board while replaying places nothing.
  quiet_click(line_at(0), line_at(0));
  EXPECT_EQ(stones(), 15);
  EXPECT_EQ(match().mode(), Mode::viewing);
}

// Continuing the game's own record where the engine is to move: it replays its moves and then
// plays exactly the recorded reply; the roles stay. The new game's file keeps the record's times.
TEST_F(OpenedRecord, ContinuingTheGamesOwnRecordGivesTheRecordedReplies) {
  with_options(true);
  const Engine::Record r = Engine::read_record(FIXTURES + "own_15x15.psq");
  match().open_record(r);
  press(key(KeyPress::Kind::home));
  for (int i = 0; i < 14; ++i) press(key(KeyPress::Kind::right));
  press(enter());
  EXPECT_FALSE((match().mode() == Mode::viewing));
  EXPECT_TRUE((match().mode() == Mode::catching_up));
  EXPECT_EQ(match().note().rfind("replaying move ", 0), 0u);
  // Presses during the replay do nothing.
  quiet_click(line_at(0), line_at(0));
  press(key(KeyPress::Kind::home));
  catch_up();
  EXPECT_EQ(match().note(), "");
  EXPECT_TRUE(game().engine_plays_black());
  EXPECT_EQ(last_move(), move(r, 15));
  EXPECT_TRUE(over());
  EXPECT_EQ(winner(), ::Shell::Winner::engine);
  const Engine::Record written = only_record();
  ASSERT_EQ(written.moves.size(), 15u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(written.moves[size_t(i)], r.moves[size_t(i)]);
  EXPECT_EQ(written.white, "kem");
  EXPECT_EQ(written.result, 1);
}

// Whatever the player's name looks like, the record keeps the roles: continuing it gives the
// recorded reply, and the new game's file names the player again.
class OpenedRecordOfName : public OpenedRecord, public testing::WithParamInterface<const char*> {};

TEST_P(OpenedRecordOfName, ContinuesExactly) {
  with_options(true);
  Engine::Record own = Engine::read_record(FIXTURES + "own_15x15.psq");
  own.white = GetParam();
  if (own.white == Engine::ENGINE_NAME) own.namesake_black = false;
  const Engine::Record r = Engine::parse_record(Engine::format_record(own), "named.psq");
  match().open_record(r);
  EXPECT_EQ(match().player_name(), GetParam());
  match().show_move(14);
  press_button(layout().play_button);
  catch_up();
  EXPECT_TRUE(game().engine_plays_black());
  EXPECT_EQ(last_move(), move(r, 15));
  const Engine::Record written = only_record();
  EXPECT_EQ(written.moves.size(), 15u);
  EXPECT_EQ(written.white, GetParam());
  EXPECT_EQ(written.engine_black(), true);
}

INSTANTIATE_TEST_SUITE_P(Names, OpenedRecordOfName,
                         testing::Values("12,7", "-1", "\\o/", Engine::ENGINE_NAME));

// At a move where the player is to move, the engine waits; the player's recorded move gets the
// recorded reply.
TEST_F(OpenedRecord, ContinuingWhereThePlayerIsToMove) {
  with_options(true);
  const Engine::Record r = Engine::read_record(FIXTURES + "own_15x15.psq");
  match().open_record(r);
  match().show_move(11);
  press_button(layout().play_button);
  catch_up();
  EXPECT_EQ(stones(), 11);
  EXPECT_FALSE((match().mode() == Mode::thinking));
  match().close();
  EXPECT_EQ(files_in(dir_).size(), 0u);  // nothing played yet
  quiet_click(pixel_of(move(r, 12).col), pixel_of(move(r, 12).row));
  EXPECT_EQ(last_move(), move(r, 13));
}

TEST_F(OpenedRecord, AMismatchSetsThePositionUpAndSaysSo) {
  with_options(false);
  Engine::Record r = Engine::read_record(FIXTURES + "own_15x15.psq");
  r.moves[2].cell = {0, 0};  // black's second stone, the engine's, as another level chose
  match().open_record(r);
  match().show_move(5);
  press(enter());
  catch_up();
  EXPECT_EQ(match().note(), "Engine plays otherwise from move 3; position kept");
  EXPECT_EQ(stones(), 5);
  EXPECT_EQ(last_move(), move(r, 5));
  EXPECT_TRUE(game().engine_plays_black());
  EXPECT_FALSE((match().mode() == Mode::thinking));
}

// Another program's record: the player takes the side to move at the move shown.
TEST_F(OpenedRecord, InAnotherProgramsRecordThePlayerTakesTheSideToMove) {
  with_options(false);
  const Engine::Record r = Engine::read_record(FIXTURES + "other_20x20.psq");
  for (const int k : {3, 2, 0}) {
    match().open_record(r);
    EXPECT_EQ(match().player_name(), "");
    match().show_move(k);
    press(enter());
    EXPECT_FALSE((match().mode() == Mode::catching_up));
    EXPECT_FALSE((match().mode() == Mode::thinking));
    EXPECT_EQ(game().order(), 20);
    EXPECT_EQ(stones(), k);
    EXPECT_EQ(game().engine_plays_black(), k % 2 == 1) << k;
    quiet_click(line_at(10), line_at(10));
    EXPECT_EQ(stones(), k + 2) << k;
    EXPECT_EQ(position().grid()[10][10], Board::PLAYER_STONE);
  }
}

}  // namespace
}  // namespace play_test
