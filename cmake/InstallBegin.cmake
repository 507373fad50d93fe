# Run first by `cmake --install`: notes, beside the install manifest, where this install puts its
# files and which of the folders it writes into were there already, so that the uninstall
# (cmake/Uninstall.cmake) removes the folders the install made once they are empty and keeps the
# rest. The folders are read from the destinations of the build's own install scripts.
# Expects ORVANE_BUILD_DIR, the build folder, and ORVANE_INSTALL_RECORD, the file to write.
cmake_policy(VERSION 3.25)
set(orvane_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB_RECURSE orvane_install_scripts "${ORVANE_BUILD_DIR}/cmake_install.cmake")
set(orvane_destinations)
foreach(script ${orvane_install_scripts})
  file(STRINGS "${script}" lines REGEX "DESTINATION \"\\\${CMAKE_INSTALL_PREFIX}/")
  foreach(line ${lines})
    string(REGEX REPLACE ".*DESTINATION \"\\\${CMAKE_INSTALL_PREFIX}/([^\"]*)\".*" "\\1" destination "${line}")
    list(APPEND orvane_destinations "${destination}")
  endforeach()
endforeach()
set(orvane_kept)
foreach(destination ${orvane_destinations})
  set(folder "${orvane_root}/${destination}")
  string(FIND "${folder}" "${orvane_root}/" below)
  while(below EQUAL 0)
    if(IS_DIRECTORY "${folder}")
      list(APPEND orvane_kept "${folder}")
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
    string(FIND "${folder}" "${orvane_root}/" below)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES orvane_kept)
list(JOIN orvane_kept "\n" orvane_kept_lines)
# The manifest names the files without the staging folder (DESTDIR), which comes first here.
file(WRITE "${ORVANE_INSTALL_RECORD}" "$ENV{DESTDIR}\n${orvane_root}\n${orvane_kept_lines}\n")
