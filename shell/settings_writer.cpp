#include "shell/settings_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/staged_file.h"
#include "shell/settings.h"

namespace Shell {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";

struct Line {
  size_t start, length;  // in the text, without the line end
};

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[start + length - 1] == '\r') --length;
    lines.push_back({start, length});
    start = end + 1;
  }
  return lines;
}

// The error line for `path`, from errno or an error code.
std::string failed(const std::filesystem::path& path, const std::string& why) {
  return path.string() + ": cannot save the settings: " + why;
}

// Where a chain of symbolic links from `path` ends; the path itself when it is none.
std::filesystem::path link_target(std::filesystem::path path, std::error_code& error) {
  for (int hops = 0; hops < 40; ++hops) {
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) error.clear();
    if (error || !std::filesystem::is_symlink(status)) return path;
    const auto next = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

}  // namespace

std::string updated_settings(std::string_view text, const std::vector<SettingChange>& changes) {
  const std::vector<Line> lines = lines_of(text);
  const size_t mark = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
  // Each change's place: the last line that sets its key, with the value's span there.
  struct Place {
    size_t at, length;
    std::string value;
  };
  std::vector<std::optional<Place>> places(changes.size());
  for (const Line& line : lines) {
    const size_t skip = line.start == 0 ? mark : 0;
    const std::string_view body = text.substr(line.start + skip, line.length - skip);
    const SettingLine parsed = parse_setting_line(body);
    if (parsed.kind != SettingLine::Kind::setting) continue;
    for (size_t i = 0; i < changes.size(); ++i) {
      if (parsed.key != changes[i].key) continue;
      std::string value = written_value(changes[i].value);
      // Kept apart from what stood around the empty value: its = and any comment after it.
      if (parsed.value_length == 0) {
        if (parsed.value_at > 0 && body[parsed.value_at - 1] == '=') value = " " + value;
        if (parsed.value_at < body.size()) value += " ";
      }
      places[i] = Place{line.start + skip + parsed.value_at, parsed.value_length, value};
    }
  }
  std::string out;
  size_t copied = 0;
  // Replaced in the order they stand in the text.
  std::vector<const Place*> order;
  for (const auto& p : places)
    if (p) order.push_back(&*p);
  std::sort(order.begin(), order.end(), [](const Place* a, const Place* b) { return a->at < b->at; });
  for (const Place* p : order) {
    out.append(text.substr(copied, p->at - copied));
    out += p->value;
    copied = p->at + p->length;
  }
  out.append(text.substr(copied));
  // New keys at the end, with the line ends the file already uses.
  const std::string line_end = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  for (size_t i = 0; i < changes.size(); ++i) {
    if (places[i]) continue;
    if (!out.empty() && out.back() != '\n') out += line_end;
    out += changes[i].key + " = " + written_value(changes[i].value) + line_end;
  }
  return out;
}

std::optional<std::string> save_settings(const std::filesystem::path& path,
                                         const std::vector<SettingChange>& changes) {
  std::error_code error;
  const std::filesystem::path target = link_target(path, error);
  if (error) return failed(path, error.message());
  std::string text;
  if (const auto why = read_whole_file(target, text)) return failed(target, *why);

  // The target's mode, or for a new file what the process's umask leaves of rw-rw-rw-.
  mode_t mode;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const std::filesystem::path folder = target.parent_path();
  std::filesystem::create_directories(folder, error);
  if (error) return failed(target, error.message());

  Platform::StagedFile staged(folder.string(), target.filename().string(),
                              updated_settings(text, changes), mode);
  if (const int err = staged.replace(target.string())) return failed(target, std::strerror(err));
  return std::nullopt;
}

}  // namespace Shell
