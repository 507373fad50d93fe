# orvane_install_man_page(<page>.<section>.in): the manual page of a program installed in bin/,
# with the project's version filled in, installed in the page's section under the man folder.
include(GNUInstallDirs)

function(orvane_install_man_page source)
  get_filename_component(page "${source}" NAME_WLE)
  string(REGEX MATCH "[^.]+$" section "${page}")
  set(made "${PROJECT_BINARY_DIR}/share/man/man${section}/${page}")
  configure_file("${source}" "${made}" @ONLY)
  install(FILES "${made}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
