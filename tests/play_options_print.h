// Test failures show play options field by field.
#pragma once
#include <ostream>

#include "shell/play_options.h"

namespace Shell {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayOptions. An empty record prints as '' and an unset one as off; a field not listed here would
// differ unseen in a failure message.
inline void PrintTo(const PlayOptions& o, std::ostream* os) {
  *os << "{undo " << o.undo << ", hint " << o.hint << ", level " << o.level << ", record "
      << (o.record ? "'" + *o.record + "'" : "off") << ", scale " << o.scale
      << (o.scale_auto ? " auto" : "") << ", status " << o.status << ", confirm " << o.confirm
      << ", text_input " << o.text_input << ", drop_early_clicks " << o.drop_early_clicks << ", options " << o.options
      << ", quiet " << o.quiet << ", name '" << o.name << "'}";
}
}  // namespace Shell
