// Which installed font draws the game's texts. The layout was made for SimHei, whose Latin
// letters are half an em wide; wider letters run out of the buttons, outlines and window.
#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

namespace Shell {

// The families tried, in this order: SimHei itself, a Hei face with the same half-width Latin
// letters (Debian's fonts-wqy-zenhei), and DejaVu's plain face, whose letters are wider.
inline constexpr const char* GAME_FAMILY = "SimHei";
inline constexpr const char* STAND_IN_FAMILY = "WenQuanYi Zen Hei Mono";
inline constexpr const char* LAST_RESORT_FAMILY = "DejaVu Sans";

struct FontChoice {
  std::string family;  // the family name the font file reports
  std::string file;
  int index = 0;  // the face within the file (a collection holds several)
};

// The first installed family of the three above, in the given fontconfig configuration (the
// current one when null). Where none is installed, fontconfig's best match for the last stands
// in. Throws std::runtime_error when fontconfig offers no font file at all.
FontChoice choose_font(FcConfig* config = nullptr);

}  // namespace Shell
