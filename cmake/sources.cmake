# The source lists of the libraries without SDL, read by the main build and by the separate
# clang build of the fuzz targets, so that both always compile the same files. Paths are
# relative to the project root.
# The operating system's side, one implementation per kind of system.
if(WIN32)
  set(GOBANG_PLATFORM_SOURCES platform/windows.cpp)
else()
  set(GOBANG_PLATFORM_SOURCES platform/posix.cpp platform/staged_file.cpp)
endif()
set(GOBANG_BOARD_SOURCES
    board/data_folder.cpp
    board/five.cpp
    board/grid.cpp
    board/keys.cpp
    board/standard.cpp
    board/tables.cpp)
set(GOBANG_ENGINE_SOURCES
    engine/assess.cpp
    engine/budget.cpp
    engine/driver.cpp
    engine/evaluate.cpp
    engine/frontier.cpp
    engine/game.cpp
    engine/hint.cpp
    engine/line_patterns.cpp
    engine/position.cpp
    engine/record.cpp
    engine/replay.cpp
    engine/pv_search.cpp
    engine/root_threats.cpp
    engine/scanner.cpp
    engine/search.cpp
    engine/shortlist.cpp
    engine/threats.cpp)
# The brain without its main() and its built-in key set (made at build time).
set(GOBANG_BRAIN_SOURCES
    brain/bench.cpp
    brain/bench_games.cpp
    brain/level_match.cpp
    brain/line_reader.cpp
    brain/protocol.cpp)

# The settings file's reader, which has no SDL either.
set(GOBANG_SETTINGS_SOURCES shell/settings.cpp)
# What decides in the game, as opposed to what draws: the match with its records and replay, the
# layout, the settings, the command line, the record files and the environment. No SDL, no
# fontconfig.
set(GOBANG_PLAY_SOURCES
    shell/command_line.cpp
    shell/game_records.cpp
    shell/layout.cpp
    shell/match.cpp
    shell/options_screen.cpp
    shell/paths.cpp
    shell/record_keeper.cpp
    shell/replay_viewer.cpp
    shell/settings_writer.cpp
    ${GOBANG_SETTINGS_SOURCES})

# The list `var` with every path made absolute under `root`.
function(gobang_sources_under var root)
  set(out)
  foreach(path IN LISTS ${var})
    list(APPEND out ${root}/${path})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()
