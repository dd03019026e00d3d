# Writes a C++ source that holds the bytes of a key file, for Brain::builtin_key_text(), and the
# key set read from them while compiling, for Brain::builtin_keys().
#   cmake -DINPUT=img/guess_data.txt -DOUTPUT=builtin_keys.cpp -P embed_key_file.cmake
# A CMake script, so that it runs on the build machine also when cross-compiling.
file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "${INPUT}: empty, no key set to build in")
endif()
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
"// Made at build time from the key file ${name} by cmake/embed_key_file.cmake.
#include \"brain/builtin_keys.h\"

namespace Brain {

namespace {
constexpr char TEXT[] = {
    ${bytes}};

constexpr Board::KeySet KEYS = key_set_at_build({TEXT, sizeof TEXT});
}  // namespace

std::string_view builtin_key_text() { return {TEXT, sizeof TEXT}; }
const Board::KeySet& builtin_keys() { return KEYS; }

}  // namespace Brain
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
