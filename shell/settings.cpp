/*
 * Reads settings text into PlayOptions and checks each value. load_settings reads a file and hands
 * its text to read_settings, which splits it into lines, has parse_setting_line take each apart
 * and passes key and value to set_option. A single table lists the settings and the kind that
 * picks each one's parser. Problems come back as text and a bad line does not stop the rest, so a
 * later valid line for the same key wins.
 */
#include "shell/settings.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/utf8.h"

namespace Shell {

namespace {

enum class Kind { on_off, level, scale, record, text };

// flag is null for the kinds that are not on/off. set_option uses it for on_off alone, and
// assisted_options tests it first.
struct Option {
  OptionName name;
  Kind kind;
  bool PlayOptions::*flag;  // the member an on/off option sets
};

// Names, help texts and lookups all come from this table, so a new on/off setting needs a member,
// a row and a larger array size. assisted_options then turns it on as well.
const std::array<Option, 12>& options_table() {
  static const std::array<Option, 12> table{{
      {{"undo", "", "Ctrl+Z and an UNDO button take back your last move"},
       Kind::on_off,
       &PlayOptions::undo},
      {{"hint", "", "H and a HINT button show the engine's choice for you"},
       Kind::on_off,
       &PlayOptions::hint},
      {{"level", "N", "engine strength, 1 (weakest) to 5 (strongest); 4 is the default"},
       Kind::level,
       nullptr},
      {{"record", "DIR", "keep every game as a .psq file (in DIR, or the default folder)"},
       Kind::record,
       nullptr},
      {{"scale", "S", "window size: 1 (the default), 1.25, 1.5, 2, 3, or auto"},
       Kind::scale,
       nullptr},
      {{"status", "", "say whose turn it is and who won"}, Kind::on_off, &PlayOptions::status},
      {{"confirm", "", "ask before resigning or offering a draw"},
       Kind::on_off,
       &PlayOptions::confirm},
      {{"text_input", "", "names typed as written (capitals, any letter)"},
       Kind::on_off,
       &PlayOptions::text_input},
      {{"drop_early_clicks", "", "ignore clicks made while the engine thinks"},
       Kind::on_off,
       &PlayOptions::drop_early_clicks},
      {{"options", "", "an OPTIONS control on the start screen (also F2 and Ctrl+O)"},
       Kind::on_off,
       &PlayOptions::options},
      {{"quiet", "", "write nothing to standard output"}, Kind::on_off, &PlayOptions::quiet},
      {{"name", "NAME", "the name the start screen begins with"}, Kind::text, nullptr},
  }};
  return table;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view a, std::string_view b) {
  // Just a is lowered, so b has to be given in lower case. Only ASCII letters are folded, whatever
  // the locale.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != b[i]) return false;
  return true;
}

std::optional<bool> on_off(std::string_view value) {
  for (const char* word : {"true", "yes", "on", "1"})
    if (same_word(value, word)) return true;
  for (const char* word : {"false", "no", "off", "0"})
    if (same_word(value, word)) return false;
  return std::nullopt;
}

// The text in quotes for a message: one printable line of valid UTF-8 whatever the file holds
// (other bytes as \xNN), and no longer than a message line needs.
std::string quoted(std::string_view text) {
  // Counts bytes read, not characters written. A multi-byte character that starts before the limit
  // is kept whole, so the cut never splits one, and an escaped byte takes four characters in the
  // message.
  constexpr size_t SHOWN = 60;
  std::string out = "'";
  size_t i = 0;
  while (i < text.size() && i < SHOWN) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const size_t n = Utf8::decode(text.substr(i)).length;
    if (n == 0 || b < 0x20 || b == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) out += "...";
  return out + "'";
}

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::string> set_record(PlayOptions& options, std::string_view value,
                                      std::string_view home) {
  // The words are tried before the folders. An empty record stands for the default folder, while
  // no record at all means that games are not kept.
  if (const auto on = on_off(value)) {
    if (*on)
      options.record = "";
    else
      options.record.reset();
    return std::nullopt;
  }
  if (value.starts_with('/')) {
    options.record = std::string(value);
    return std::nullopt;
  }
  if (value == "~" || value.starts_with("~/")) {
    if (home.empty() || !home.starts_with('/'))
      return quoted(value) + " cannot be expanded: HOME is not an absolute folder";
    // Dropping just the ~ keeps the slash: ~/games with /home/player becomes /home/player/games,
    // and ~ alone becomes the home folder.
    options.record = std::string(home) + std::string(value.substr(1));
    return std::nullopt;
  }
  return "must be yes, no or a folder (absolute or under ~/), not " + quoted(value);
}

// The whole of `text` as a decimal number. Where the C++ library cannot read a double with
// from_chars (the web build's), strtod reads the same forms: no blank, sign or hexadecimal first.
bool read_decimal(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: 1.5x is
  // refused.
  return ec == std::errc() && end == text.data() + text.size();
#else
  const std::string s(text);
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
      s.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  // strtod reports a number out of range through errno and does not clear it, so an old value
  // would look like a failure.
  errno = 0;
  value = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size();
#endif
}

std::optional<std::string> set_scale(PlayOptions& options, std::string_view value) {
  if (same_word(value, "auto")) {
    options.scale = 1;
    options.scale_auto = true;
    return std::nullopt;
  }
  double scale = 0;
  // Comparing doubles with == is sound here, since each step is exact in binary; 1.250 matches
  // 1.25 as well.
  if (read_decimal(value, scale))
    for (double step : {1.0, 1.25, 1.5, 2.0, 3.0})
      if (scale == step) {
        options.scale = step;
        // Needed when an earlier file chose auto: the later fixed size has to win.
        options.scale_auto = false;
        return std::nullopt;
      }
  return "must be 1, 1.25, 1.5, 2, 3 or auto, not " + quoted(value);
}

std::optional<std::string> set_level(PlayOptions& options, std::string_view value) {
  int level = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
  // The number must fill the whole value, so 3x fails although 3 was read. The option is left as
  // it was on failure.
  if (ec != std::errc() || end != value.data() + value.size() || level < 1 || level > 5)
    return "must be 1 to 5, not " + quoted(value);
  options.level = level;
  return std::nullopt;
}

// Where a comment starts: a # at the start of the line or after a blank; npos when none does.
size_t comment_start(std::string_view line, size_t from = 0) {
  // The blank before # is looked up even at from itself. After a closing quote, "x" # note
  // therefore has a comment, while "x"# note has none and is refused as text after the quote.
  for (size_t i = from; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || blank(line[i - 1]))) return i;
  return std::string_view::npos;
}

// A key as a message names it: a setting's own name plainly, anything else in quotes, since an
// unknown key may hold any bytes at all.
std::string shown_key(std::string_view key) {
  for (const Option& o : options_table())
    if (o.name.key == key) return std::string(key);
  return quoted(key);
}

}  // namespace

SettingLine parse_setting_line(std::string_view line) {
  SettingLine out;
  const size_t comment = comment_start(line);
  const std::string_view body = trimmed(line.substr(0, comment));
  if (body.empty()) return out;
  // Bad until proved otherwise: each early return below leaves it so, and just the last step makes
  // it a setting.
  out.kind = SettingLine::Kind::bad;
  const size_t equals = line.find('=');
  // Covers a missing = (npos is the largest value) and one inside a comment: in "undo # = yes" the
  // comment starts at 5 and the = stands at 7.
  if (equals >= comment) {
    out.problem = "expected key = value, not " + quoted(body);
    return out;
  }
  out.key = trimmed(line.substr(0, equals));
  if (out.key.empty()) {
    out.problem = "no setting named before '='";
    return out;
  }
  size_t at = equals + 1;
  while (at < line.size() && blank(line[at])) ++at;
  out.value_at = at;
  if (at < line.size() && line[at] == '"') {
    // A value in quotes keeps its blanks and #, with \ before a quote or a backslash.
    size_t i = at + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
      // The backslash is dropped and the next character taken as it is, so an escaped quote does
      // not end the value.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      out.value += line[i];
    }
    if (i == line.size()) {
      out.problem = shown_key(out.key) + " has no closing quote";
      return out;
    }
    // Measured in the line, with both quotes and any backslashes: for name = "a b" value_at is 7
    // and the length 5, though the value has three characters.
    out.value_length = i + 1 - at;
    const size_t rest = i + 1;
    if (!trimmed(line.substr(rest, comment_start(line, rest) - rest)).empty()) {
      out.problem = shown_key(out.key) + " has more after its closing quote";
      return out;
    }
  } else {
    // at cannot pass the comment, as skipping blanks stops at its #. A line such as "name = # x"
    // gives length 0 and an empty value.
    const std::string_view value = trimmed(line.substr(at, comment - at));
    out.value = std::string(value);
    out.value_length = value.size();
  }
  out.kind = SettingLine::Kind::setting;
  return out;
}

std::string written_value(std::string_view value) {
  // Plain if parse_setting_line would read the same value back. Backslashes alone need no quotes,
  // since they have no meaning outside them. The empty test comes first because front() and back()
  // need a character.
  const bool plain = value.empty() || (!blank(value.front()) && !blank(value.back()) &&
                                       value.front() != '"' && value.find('#') == value.npos);
  if (plain) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

const std::vector<OptionName>& option_names() {
  static const std::vector<OptionName> names = [] {
    std::vector<OptionName> out;
    for (const Option& o : options_table()) out.push_back(o.name);
    return out;
  }();
  return names;
}

// Returns nothing on success, else a phrase that the caller puts after the key; the options are
// then unchanged. Keys are matched exactly, capitals included.
std::optional<std::string> set_option(PlayOptions& options, std::string_view key,
                                      std::string_view value, std::string_view home) {
  for (const Option& o : options_table()) {
    if (o.name.key != key) continue;
    switch (o.kind) {
      case Kind::on_off:
        if (const auto on = on_off(value)) {
          options.*o.flag = *on;
          return std::nullopt;
        }
        return "must be yes or no, not " + quoted(value);
      case Kind::level:
        return set_level(options, value);
      case Kind::scale:
        return set_scale(options, value);
      case Kind::record:
        return set_record(options, value, home);
      case Kind::text:
        options.name = std::string(value);
        return std::nullopt;
    }
  }
  return "is not a setting";
}

PlayOptions assisted_options(const PlayOptions& from) {
  PlayOptions options;
  // This turns quiet on too, which is why it is set back from the caller's options below.
  for (const Option& o : options_table())
    if (o.flag) options.*o.flag = true;
  options.level = 4;
  options.record = "";
  options.scale_auto = true;
  // Not play options: what goes to standard output, and the name the player last typed.
  options.quiet = from.quiet;
  options.name = from.name;
  return options;
}

std::vector<std::string> read_settings(std::string_view text, std::string_view file,
                                       PlayOptions& options, std::string_view home) {
  std::vector<std::string> problems;
  if (text.starts_with("\xef\xbb\xbf"))
    text.remove_prefix(3);  // a byte-order mark some editors write
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Dropped before the control character test, which would otherwise refuse each line of a file
    // with CRLF endings.
    if (line.ends_with('\r')) line.remove_suffix(1);

    const auto complain = [&](const std::string& what) {
      problems.push_back(std::string(file) + ": line " + std::to_string(number) + ": " + what);
    };
    bool control = false;
    // Tab is let through as a blank. Bytes from 0x80 up pass as well, so names in UTF-8 are not
    // refused.
    for (char c : line) control |= (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
    if (control) {
      complain("holds a control character");
      continue;
    }
    const SettingLine parsed = parse_setting_line(line);
    if (parsed.kind == SettingLine::Kind::blank) continue;
    if (parsed.kind == SettingLine::Kind::bad) {
      complain(parsed.problem);
      continue;
    }
    const std::string_view key = parsed.key;
    const std::string_view value = parsed.value;
    bool known = false;
    for (const Option& o : options_table()) known |= o.name.key == key;
    if (!known)
      complain("unknown setting " + quoted(key));
    else if (const auto what = set_option(options, key, value, home))
      complain(std::string(key) + " " + *what);
  }
  return problems;
}

// Returns the reason for a failure, and nothing both for success and for a file that does not
// exist, which leaves text as it was. The content is appended, so text should come in empty.
std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::string& text) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    if (errno == ENOENT) return std::nullopt;
    return std::string(std::strerror(errno));
  }
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // fread gives 0 at the end of the file and on an error alike, so the two are told apart here.
  if (std::ferror(file.get())) return std::string(std::strerror(errno));
  return std::nullopt;
}

std::vector<std::string> load_settings(const std::filesystem::path& path, PlayOptions& options,
                                       std::string_view home) {
  const std::string name = path.string();
  std::string text;
  // Returning here keeps a file that broke off halfway from being applied in part. A file that
  // does not exist goes on as empty text and changes nothing.
  if (const auto why = read_whole_file(path, text)) return {name + ": cannot read: " + *why};
  return read_settings(text, name, options, home);
}

}  // namespace Shell
