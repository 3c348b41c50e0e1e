# Installs the build into a fresh PREFIX and checks the tree: the programs, the desktop entry
# and the picture it names at every size, and the manual as a PDF.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "cmake --install failed:\n${said}")
endif()

set(icons ${PREFIX}/share/icons/hicolor)
set(expected
  bin/vektalink bin/vektalink-headless bin/vektalink-demo-board
  share/applications/vektalink.desktop
  share/icons/hicolor/scalable/apps/vektalink.svg
  share/doc/vektalink/vektalink-manual.pdf)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/vektalink.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

foreach(program vektalink vektalink-headless vektalink-demo-board)
  execute_process(COMMAND test -x ${PREFIX}/bin/${program} RESULT_VARIABLE notExecutable)
  if(notExecutable)
    message(FATAL_ERROR "not executable: bin/${program}")
  endif()
endforeach()

# A bitmap of the size its folder says.
foreach(size 16 256)
  file(READ ${icons}/${size}x${size}/apps/vektalink.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dimensions)
  math(EXPR hexSize "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hexSize ${hexSize})
  string(LENGTH ${hexSize} digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT dimensions STREQUAL "${zeros}${hexSize}${zeros}${hexSize}")
    message(FATAL_ERROR "the ${size} px picture is ${dimensions}")
  endif()
endforeach()

file(READ ${PREFIX}/share/doc/vektalink/vektalink-manual.pdf start LIMIT 5 HEX)
if(NOT start STREQUAL "255044462d")  # "%PDF-"
  message(FATAL_ERROR "the installed manual is no PDF")
endif()

file(STRINGS ${PREFIX}/share/applications/vektalink.desktop lines)
if(NOT "Icon=vektalink" IN_LIST lines OR NOT "Exec=vektalink" IN_LIST lines)
  message(FATAL_ERROR "the desktop entry does not name the installed program and picture")
endif()
set(ENTRY ${PREFIX}/share/applications/vektalink.desktop)
include(${VALIDATE})
