# The Windows brain as it is handed out: build/gobang-brain_<version>_win64.zip with the exes, a
# short README and the licence, text files with CR LF line ends for Windows' own editors.
find_program(GOBANG_ZIP zip REQUIRED)
set(GOBANG_WINDOWS_DIST ${PROJECT_BINARY_DIR}/dist/windows)

configure_file(${PROJECT_SOURCE_DIR}/dist/windows/README.txt.in ${GOBANG_WINDOWS_DIST}/README.txt
               @ONLY NEWLINE_STYLE CRLF)

# The licence text from the package's copyright file, so that the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/dist/copyright copyright)
string(REGEX MATCH "\nCopyright: ([^\n]*)" _ "${copyright}")
set(holder "${CMAKE_MATCH_1}")
set(licence_heading "\n\nLicense: MIT\n")
string(FIND "${copyright}" "${licence_heading}" at)
if(at LESS 0 OR holder STREQUAL "")
  message(FATAL_ERROR "dist/copyright: no Copyright line or no MIT licence text")
endif()
string(LENGTH "${licence_heading}" heading_length)
math(EXPR at "${at} + ${heading_length}")
string(SUBSTRING "${copyright}" ${at} -1 licence)
string(REPLACE "\n .\n" "\n\n" licence "${licence}")
string(REGEX REPLACE "(^|\n) " "\\1" licence "${licence}")
set(licence "MIT License\n\nCopyright ${holder}\n\n${licence}")
string(REPLACE "\n" "\r\n" licence "${licence}")
file(CONFIGURE OUTPUT ${GOBANG_WINDOWS_DIST}/LICENSE.txt CONTENT "@licence@" @ONLY)

set(GOBANG_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/gobang-brain_${PROJECT_VERSION}_win64.zip)
add_custom_command(OUTPUT ${GOBANG_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${GOBANG_WINDOWS_ZIP}
                   COMMAND ${GOBANG_ZIP} -X -j -q ${GOBANG_WINDOWS_ZIP} $<TARGET_FILE:pbrain-gobang>
                           $<TARGET_FILE:pbrain-gobang5> ${GOBANG_WINDOWS_DIST}/README.txt
                           ${GOBANG_WINDOWS_DIST}/LICENSE.txt
                   DEPENDS pbrain-gobang pbrain-gobang5 ${GOBANG_WINDOWS_DIST}/README.txt
                           ${GOBANG_WINDOWS_DIST}/LICENSE.txt)
add_custom_target(brain_zip ALL DEPENDS ${GOBANG_WINDOWS_ZIP})
