/*
 * Turns a row of the options screen and a choice index into a change of PlayOptions, and back into
 * the index to outline. choices(), chosen() and choose() share one numbering: levels count from
 * MIN_LEVEL, AUTO follows the last scale step, and ON is 0 and OFF 1. An order changed in one must
 * change in the others. Nothing is stored here: choose() edits the caller's options and returns
 * the text to save.
 */
#include "shell/options_screen.h"

#include <string_view>

#include "engine/driver.h"
#include "shell/layout.h"

namespace Shell::OptionsScreen {

namespace {

// The on/off rows: their member and their key in the settings file.
struct Flag {
  Row row;
  bool PlayOptions::*member;
  const char* key;
};
constexpr std::array<Flag, 5> FLAGS{{{Row::undo, &PlayOptions::undo, "undo"},
                                     {Row::hint, &PlayOptions::hint, "hint"},
                                     {Row::status, &PlayOptions::status, "status"},
                                     {Row::confirm, &PlayOptions::confirm, "confirm"},
                                     {Row::text_input, &PlayOptions::text_input, "text_input"}}};

// Null for level, record and scale. Callers dereference the result unchecked, so they must handle
// those rows first, and a new on/off row needs an entry in FLAGS.
const Flag* flag_of(Row row) {
  for (const Flag& f : FLAGS)
    if (f.row == row) return &f;
  return nullptr;
}

// A scale step as the settings file writes it: 1.25, 2.
std::string step_text(double step) {
  // to_string gives six decimals: 1.25 becomes "1.250000", then "1.25"; 2 becomes "2.000000", then
  // "2.", and the next line drops the point.
  std::string s = std::to_string(step);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

const char* title(Row row) {
  switch (row) {
    case Row::level:
      return "Level";
    case Row::undo:
      return "Undo";
    case Row::hint:
      return "Hint";
    case Row::status:
      return "Status";
    case Row::confirm:
      return "Confirm";
    case Row::text_input:
      return "Typed names";
    case Row::record:
      return "Records";
    case Row::scale:
      return "Scale";
  }
  return "";
}

std::vector<std::string> choices(Row row) {
  std::vector<std::string> out;
  if (row == Row::level) {
    for (int level = Engine::MIN_LEVEL; level <= Engine::MAX_LEVEL; ++level)
      out.push_back(std::to_string(level));
  } else if (row == Row::scale) {
    for (double step : SCALE_STEPS) out.push_back(step_text(step));
    out.push_back("AUTO");
  } else {
    out = {"ON", "OFF"};
  }
  return out;
}

int chosen(const PlayOptions& options, Row row) {
  if (row == Row::level) return options.level - Engine::MIN_LEVEL;
  if (row == Row::scale) {
    if (options.scale_auto) return int(SCALE_STEPS.size());
    // Exact comparison finds a scale that choose() copied from this same array.
    for (size_t i = 0; i < SCALE_STEPS.size(); ++i)
      if (SCALE_STEPS[i] == options.scale) return int(i);
    return 0;
  }
  // Records count as on whenever a folder is held, whatever its path.
  const bool on = row == Row::record ? options.record.has_value() : options.*flag_of(row)->member;
  return on ? 0 : 1;
}

std::optional<SettingChange> choose(PlayOptions& options, Row row, int index) {
  // The range check comes before any write and keeps the SCALE_STEPS lookup below within bounds.
  if (index < 0 || index >= int(choices(row).size()) || index == chosen(options, row))
    return std::nullopt;
  const bool on = index == 0;
  switch (row) {
    case Row::level:
      options.level = Engine::MIN_LEVEL + index;
      return SettingChange{"level", std::to_string(options.level)};
    case Row::scale:
      options.scale_auto = index == int(SCALE_STEPS.size());
      // AUTO's index is one past the last step, so it must not reach the array.
      options.scale = options.scale_auto ? 1 : SCALE_STEPS[size_t(index)];
      return SettingChange{"scale", options.scale_auto ? "auto" : step_text(options.scale)};
    case Row::record:
      // On: the default folder. A folder of the player's own is given in the file.
      if (on)
        options.record = "";
      else
        options.record.reset();
      return SettingChange{"record", on ? "yes" : "no"};
    default: {
      const Flag& f = *flag_of(row);
      options.*f.member = on;
      return SettingChange{f.key, on ? "yes" : "no"};
    }
  }
}

}  // namespace Shell::OptionsScreen
