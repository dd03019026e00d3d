#include "shell/font_choice.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace Shell {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc_text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// fontconfig's best match for a family. It never fails while any font is installed: a missing
// family yields some other font, so the caller checks the family that came back.
Pattern best_match(FcConfig* config, const char* family) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(family));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, pattern.get(), &result));
}

// The name under which the matched font reports `family`, if it does. A font lists its family
// under several names (localised ones too); fontconfig compares them ignoring case.
std::optional<std::string> reported_family(const FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, fc_text(family)) == 0)
      return std::string(reinterpret_cast<const char*>(name));
  return std::nullopt;
}

std::optional<FontChoice> file_of(const FcPattern* font, std::string family) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontChoice{std::move(family), reinterpret_cast<const char*>(file), index};
}

}  // namespace

FontChoice choose_font(FcConfig* config) {
  Pattern font;
  for (const char* family : {GAME_FAMILY, STAND_IN_FAMILY, LAST_RESORT_FAMILY}) {
    font = best_match(config, family);
    if (!font) continue;
    if (auto name = reported_family(font.get(), family))
      if (auto choice = file_of(font.get(), *name)) return *choice;
  }
  // None of the three is installed: the best match for the last still draws the texts.
  FcChar8* name = nullptr;
  if (font && FcPatternGetString(font.get(), FC_FAMILY, 0, &name) == FcResultMatch)
    if (auto choice = file_of(font.get(), reinterpret_cast<const char*>(name))) return *choice;
  throw std::runtime_error("fontconfig: no font file found for the family \"" +
                           std::string(GAME_FAMILY) + "\" or any stand-in");
}

}  // namespace Shell
