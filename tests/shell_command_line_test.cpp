// The game's command line: the options it knows, and one clear complaint about anything else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

using Action = Shell::CommandLine::Action;

// One command line and its outcome. When error is set, the test stops after comparing the message,
// so action and error_dialog go unread there; those rows fill them with play and false.
struct ArgsCase {
  std::vector<const char*> args;  // after the program name
  Action action;
  bool error_dialog;
  const char* error;  // what() of the UsageError, or nullptr
};

// gtest finds this by argument type and prints the case as a shell line; without it a failing case
// would be shown as raw bytes.
void PrintTo(const ArgsCase& c, std::ostream* os) {
  *os << "gobang";
  for (const char* a : c.args) *os << " " << a;
}

class CommandLine : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLine, ParsesOrNamesTheFirstBadArgument) {
  const ArgsCase& c = GetParam();
  // The arguments follow the program name, so {"--help"} gives a count of 2. No null pointer
  // closes the array, so the parser has to go by the count.
  std::vector<const char*> argv{"gobang"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  if (c.error) {
    try {
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data());
      // Reached only if the parser returned normally; FAIL also leaves the test here.
      FAIL() << "accepted";
    } catch (const Shell::UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    return;
  }
  const Shell::CommandLine line =
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.error_dialog, c.error_dialog);
}

// Help wins over version in either order, and parsing goes on after it, so "--help x" still
// complains. Options must match exactly, case included; "-" counts as an option, the empty string
// as an argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(ArgsCase{{}, Action::play, false, nullptr},
                      ArgsCase{{"--error-dialog"}, Action::play, true, nullptr},
                      ArgsCase{{"--version"}, Action::version, false, nullptr},
                      ArgsCase{{"--help"}, Action::help, false, nullptr},
                      ArgsCase{{"-h"}, Action::help, false, nullptr},
                      ArgsCase{{"--version", "--help"}, Action::help, false, nullptr},
                      ArgsCase{{"--help", "--version"}, Action::help, false, nullptr},
                      ArgsCase{{"--error-dialog", "--version"}, Action::version, true, nullptr},
                      ArgsCase{{"--Version"}, Action::play, false, "unknown option '--Version'"},
                      ArgsCase{{"-"}, Action::play, false, "unknown option '-'"},
                      ArgsCase{{"--error-dialog=yes"},
                               Action::play,
                               false,
                               "unknown option '--error-dialog=yes'"},
                      ArgsCase{{"--help", "x"}, Action::play, false, "unexpected argument 'x'"},
                      ArgsCase{{""}, Action::play, false, "unexpected argument ''"}));

// Looks for the names alone, so the wording and layout of the text can change freely.
TEST(Usage, NamesEveryOption) {
  const std::string text = Shell::usage();
  for (const char* option : {"--error-dialog", "--help", "--version"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
}

}  // namespace
