# The game as a web page, written to GOBANG_WEB_OUTPUT (build-web/ beside the sources): the page
# itself, the script and the WebAssembly emcc makes, and the data they load: img/, the installed
# default settings, and the Latin letters of the game's font face cut out of Debian's collection
# at build time.
set(GOBANG_WEB_OUTPUT "${CMAKE_CURRENT_SOURCE_DIR}/build-web" CACHE PATH "Where the page is written")
set(GOBANG_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc" CACHE FILEPATH
    "The collection holding the game's font face (fonts-wqy-zenhei)")
find_program(PYFTSUBSET pyftsubset REQUIRED)

# Face 1 is "WenQuanYi Zen Hei Mono", the face the desktop game draws with (shell/font_choice).
# ASCII and Latin-1 cover every text of the game and most typed names; the hinting and layout
# tables stay, since the pixels depend on them.
set(web_font ${CMAKE_CURRENT_BINARY_DIR}/web-data/fonts/game.ttf)
add_custom_command(OUTPUT ${web_font}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/web-data/fonts
                   COMMAND ${PYFTSUBSET} ${GOBANG_WEB_FONT} --font-number=1
                           --unicodes=U+0020-007E,U+00A0-00FF --layout-features=* --name-IDs=*
                           --notdef-outline --output-file=${web_font}
                   DEPENDS ${GOBANG_WEB_FONT}
                   VERBATIM)
add_custom_target(web_font DEPENDS ${web_font})
add_dependencies(gobang web_font)

set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(gobang PRIVATE
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--pre-js ${web_dir}/pre.js"
  -sEXPORTED_FUNCTIONS=_main,_gobang_open_record,_gobang_search
  # A long search gives the browser the thread now and then (emscripten_sleep in the engines'
  # progress hook): Asyncify lets it unwind the search's stack and wind it up again. Its saved
  # frames of a deep search need more than the default 4 KB. The libraries' functions are never
  # on that stack (SDL's own sleeps are off: shell/startup), nor are the board model, levels 1 to
  # 4's search and what the searches only call (shortlists, assessor, evaluation), so they are
  # left as they are: a seventh less WebAssembly, and level 4 as fast as without Asyncify.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 "SHELL:-sASYNCIFY_REMOVE=@${web_dir}/asyncify-outside.txt"
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  # The page's files: the data folder, the installed settings (as /etc/xdg holds them on a
  # desktop) and the font. The page keeps the player's own under ~, in the browser's storage.
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/img@/img"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/dist/gobang.conf@/etc/xdg/gobang/gobang.conf"
  "SHELL:--preload-file ${web_font}@/fonts/game.ttf")
set_property(TARGET gobang APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js
             ${web_dir}/asyncify-outside.txt ${web_font})
target_compile_definitions(shell PRIVATE GOBANG_WEB_FONT="/fonts/game.ttf")

# The folder a web host serves: nothing else goes in it.
add_custom_target(page ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GOBANG_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GOBANG_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html
          ${CMAKE_CURRENT_BINARY_DIR}/gobang.js ${CMAKE_CURRENT_BINARY_DIR}/gobang.wasm
          ${CMAKE_CURRENT_BINARY_DIR}/gobang.data ${GOBANG_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/img/ico.ico
          ${GOBANG_WEB_OUTPUT}/favicon.ico
  DEPENDS gobang ${web_dir}/index.html
  VERBATIM)
