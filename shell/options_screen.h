// The options screen's rows: what each offers, which choice the play options hold, and the
// setting a choice gives to save. The screen changes the options the next game starts with.
// No SDL here.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/play_options.h"
#include "shell/settings_writer.h"

namespace Shell::OptionsScreen {

// In the order the screen shows them. `options` itself is not among them: the screen cannot
// turn itself off.
enum class Row { level, undo, hint, status, confirm, text_input, record, scale };
inline constexpr std::array<Row, 8> ROWS{Row::level,   Row::undo,       Row::hint,
                                         Row::status,  Row::confirm,    Row::text_input,
                                         Row::record,  Row::scale};

// What the row is called on the screen.
const char* title(Row row);
// Its choices, as shown: the levels, ON and OFF, or the scale steps and AUTO.
std::vector<std::string> choices(Row row);
// The choice the options hold.
int chosen(const PlayOptions& options, Row row);
// Sets the row to choice `index` in `options`. Returns the setting to save, as the settings
// file writes it, or nothing when the options already held that choice.
std::optional<SettingChange> choose(PlayOptions& options, Row row, int index);

}  // namespace Shell::OptionsScreen
