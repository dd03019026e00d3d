// The key set of img/guess_data.txt built into the brain, so that a lone copy of the executable
// (as managers copy or unzip brains into folders of their own) plays exactly as the installed
// one. The text is embedded from that very file at build time (cmake/embed_key_file.cmake).
#pragma once
#include <string_view>

namespace Brain {

// How answers and messages name the built-in set, where they would name a key file.
inline constexpr const char* BUILTIN_KEY_SET = "the built-in key set";

// The text of img/guess_data.txt as it was when the brain was built.
std::string_view builtin_key_text();

}  // namespace Brain
