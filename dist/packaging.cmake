# Installation in Debian's layout for games, and the .deb that CPack makes from it. Every path is
# relative to the prefix, so `cmake --install build --prefix DIR` gives the same tree under DIR;
# the programs find their data from their own location.
set(GOBANG_DIST ${PROJECT_SOURCE_DIR}/dist)
set(GOBANG_DIST_BUILD ${PROJECT_BINARY_DIR}/dist)
set(GOBANG_APP_ID invalid.gobang.gobang)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS gobang RUNTIME DESTINATION games)
install(TARGETS pbrain-gobang RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/img/ DESTINATION share/games/gobang/img)

# The settings the desktop menu's game starts with, for every user. Under the prefix here; the
# package moves it to /etc/xdg, where the XDG rules look by default (see move_conf.cmake).
install(FILES ${GOBANG_DIST}/gobang.conf DESTINATION etc/xdg/gobang)
install(FILES ${GOBANG_DIST}/gobang.desktop DESTINATION share/applications)
# The game's records (*.psq) as a file type, so that a file manager opens them with the game.
install(FILES ${GOBANG_DIST}/gobang-mime.xml DESTINATION share/mime/packages RENAME gobang.xml)
foreach(size IN LISTS GOBANG_ICON_SIZES)
  install(FILES ${GOBANG_ICON_DIR}/gobang-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME gobang.png)
endforeach()
configure_file(${GOBANG_DIST}/${GOBANG_APP_ID}.metainfo.xml
               ${GOBANG_DIST_BUILD}/${GOBANG_APP_ID}.metainfo.xml @ONLY)
install(FILES ${GOBANG_DIST_BUILD}/${GOBANG_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Manual pages and the changelog go in compressed with gzip -9n: no name or time stamp in the
# header, so the same text always gives the same bytes.
set(compressed)
foreach(page gobang pbrain-gobang)
  configure_file(${GOBANG_DIST}/${page}.6.in ${GOBANG_DIST_BUILD}/${page}.6 @ONLY)
  list(APPEND compressed ${page}.6)
endforeach()
configure_file(${GOBANG_DIST}/changelog ${GOBANG_DIST_BUILD}/changelog COPYONLY)
list(APPEND compressed changelog)
set(compressed_files)
foreach(file IN LISTS compressed)
  add_custom_command(OUTPUT ${GOBANG_DIST_BUILD}/${file}.gz
                     COMMAND gzip -9nkf ${file}
                     DEPENDS ${GOBANG_DIST_BUILD}/${file}
                     WORKING_DIRECTORY ${GOBANG_DIST_BUILD})
  list(APPEND compressed_files ${GOBANG_DIST_BUILD}/${file}.gz)
endforeach()
add_custom_target(dist_files ALL DEPENDS ${compressed_files})
install(FILES ${GOBANG_DIST_BUILD}/gobang.6.gz ${GOBANG_DIST_BUILD}/pbrain-gobang.6.gz
        DESTINATION share/man/man6)
install(FILES ${GOBANG_DIST}/copyright ${GOBANG_DIST_BUILD}/changelog.gz
        DESTINATION share/doc/gobang)
install(FILES ${GOBANG_DIST}/lintian-overrides DESTINATION share/lintian/overrides RENAME gobang)

# Everything the install rules take from the build, and nothing else: `./build.sh package` builds
# this target, not the tests and benchmarks, before CPack installs from the build.
add_custom_target(package_files DEPENDS gobang pbrain-gobang icons dist_files)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gobang)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Gobang developers <maintainers@gobang.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row against a computer opponent")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${GOBANG_DIST}/description.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages are computed by dpkg-shlibdeps; the labels' font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-zenhei)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
# The system settings file is the administrator's to edit: dpkg keeps an edited copy over an
# upgrade or a reinstall.
set(CPACK_PRE_BUILD_SCRIPTS ${GOBANG_DIST}/move_conf.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${GOBANG_DIST}/conffiles)
include(CPack)
