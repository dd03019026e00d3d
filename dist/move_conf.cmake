# Run by CPack after installing into its staging folder, before the package is made: the
# settings file goes from the prefix's etc/ (/usr/etc) to the system's /etc, where the XDG rules
# look for it and where Debian keeps configuration.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*/etc/xdg")
foreach(folder IN LISTS staged)
  if(IS_DIRECTORY "${folder}" AND folder MATCHES "/usr/etc/xdg$")
    get_filename_component(usr_etc "${folder}" DIRECTORY)
    get_filename_component(usr "${usr_etc}" DIRECTORY)
    get_filename_component(root "${usr}" DIRECTORY)
    file(MAKE_DIRECTORY "${root}/etc")
    file(RENAME "${folder}" "${root}/etc/xdg")
    file(REMOVE_RECURSE "${usr_etc}")
  endif()
endforeach()
