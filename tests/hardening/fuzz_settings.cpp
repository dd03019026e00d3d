// Fuzz target: the settings-file reader on arbitrary bytes. Whatever the file holds:
// - each message is one printable line of valid UTF-8, "FILE: line N: ...", at most one per
//   line, in line order;
// - every option read stays within what it may be;
// - lines are read each on its own: the file gives what its lines give one after another, and a
//   line that draws a message changes nothing;
// - the options read, written back as a file, read again to the same options without a message.
// A crash, a sanitizer report or a broken rule aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver.h"
#include "shell/play_options.h"
#include "shell/settings.h"

namespace {

constexpr std::string_view FILE_NAME = "/fuzz/gobang.conf";
constexpr std::string_view HOME = "/home/fuzz";

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "settings fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool valid_utf8_without_controls(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) return false;
    size_t n = b < 0x80             ? 1
               : (b & 0xe0) == 0xc0 ? 2
               : (b & 0xf0) == 0xe0 ? 3
               : (b & 0xf8) == 0xf0 ? 4
                                    : 0;
    if (n == 0 || i + n > s.size() || (n == 2 && b < 0xc2) || b > 0xf4) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
    i += n;
  }
  return true;
}

void check_range(const Shell::PlayOptions& o) {
  if (o.level < Engine::MIN_LEVEL || o.level > Engine::MAX_LEVEL) fail("level out of range", std::to_string(o.level));
  if (o.scale != 1 && o.scale != 1.25 && o.scale != 1.5 && o.scale != 2 && o.scale != 3)
    fail("scale not a step", std::to_string(o.scale));
  if (o.scale_auto && o.scale != 1) fail("scale auto with a step", std::to_string(o.scale));
  if (o.record && !o.record->empty() && (*o.record)[0] != '/')
    fail("record folder not absolute", *o.record);
}

std::string written(const Shell::PlayOptions& o) {
  const auto yes = [](bool b) { return b ? "yes" : "no"; };
  std::string text;
  text += std::string("undo = ") + yes(o.undo) + "\n";
  text += std::string("hint = ") + yes(o.hint) + "\n";
  text += "level = " + std::to_string(o.level) + "\n";
  text += "record = " + (o.record ? (o.record->empty() ? "yes" : Shell::written_value(*o.record)) : "no") + "\n";
  text += "scale = " + (o.scale_auto ? std::string("auto") : std::to_string(o.scale)) + "\n";
  text += std::string("status = ") + yes(o.status) + "\n";
  text += std::string("confirm = ") + yes(o.confirm) + "\n";
  text += std::string("text_input = ") + yes(o.text_input) + "\n";
  text += std::string("drop_early_clicks = ") + yes(o.drop_early_clicks) + "\n";
  text += std::string("options = ") + yes(o.options) + "\n";
  text += std::string("quiet = ") + yes(o.quiet) + "\n";
  text += "name = " + Shell::written_value(o.name) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Shell::PlayOptions options;
  const auto problems = Shell::read_settings(text, FILE_NAME, options, HOME);
  check_range(options);

  // The file's lines as the reader counts them (a last line feed ends the last line).
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // Each line read alone, after an empty first line, so that it is line 2 and a byte-order
  // mark at its start is no more the file's than it was in the whole file.
  Shell::PlayOptions one_by_one;
  size_t next = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Shell::PlayOptions before = one_by_one;
    const std::string alone_text = i == 0 ? lines[i] : "\n" + lines[i];
    const auto alone = Shell::read_settings(alone_text, FILE_NAME, one_by_one, HOME);
    if (alone.size() > 1) fail("more than one message for a line", std::to_string(i + 1));
    if (alone.empty()) continue;
    if (!(one_by_one == before)) fail("a bad line changed an option", alone[0]);
    const std::string prefix = std::string(FILE_NAME) + ": line ";
    const std::string alone_prefix = prefix + (i == 0 ? "1" : "2") + ": ";
    if (!alone[0].starts_with(alone_prefix)) fail("message names another line", alone[0]);
    const std::string expected =
        prefix + std::to_string(i + 1) + ": " + alone[0].substr(alone_prefix.size());
    if (next >= problems.size()) fail("a message missing from the whole file", expected);
    if (problems[next] != expected)
      fail("the whole file gives another message", problems[next] + " / " + expected);
    ++next;
  }
  if (next != problems.size())
    fail("more messages than bad lines", std::to_string(problems.size()));
  if (!(one_by_one == options)) fail("the lines one by one give other options", written(options));
  for (const std::string& p : problems)
    if (!valid_utf8_without_controls(p)) fail("message is no printable UTF-8 line", p);

  Shell::PlayOptions again;
  const auto rewritten = Shell::read_settings(written(options), FILE_NAME, again, HOME);
  if (!rewritten.empty()) fail("the options written back draw a message", rewritten[0]);
  if (!(again == options)) fail("the options written back read otherwise", written(options));
  return 0;
}
