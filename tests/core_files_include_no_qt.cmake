# Fails when a core source file (anything outside qt/, tests/, tools/, bench/ and fuzz/ folders)
# includes a Qt header: the core must build and run without the toolkit.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/screen/*.h ${SOURCE_DIR}/screen/*.cpp
  ${SOURCE_DIR}/base/*.h ${SOURCE_DIR}/base/*.cpp
  ${SOURCE_DIR}/datapath/*.h ${SOURCE_DIR}/datapath/*.cpp
  ${SOURCE_DIR}/graphics/*.h ${SOURCE_DIR}/graphics/*.cpp
  ${SOURCE_DIR}/serial/*.h ${SOURCE_DIR}/serial/*.cpp
  ${SOURCE_DIR}/input/*.h ${SOURCE_DIR}/input/*.cpp
  ${SOURCE_DIR}/transfer/*.h ${SOURCE_DIR}/transfer/*.cpp
  ${SOURCE_DIR}/sound/*.h ${SOURCE_DIR}/sound/*.cpp)
set(offenders "")
foreach(f ${sources})
  if(f MATCHES "(^|/)qt/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "core files include Qt: ${offenders}")
endif()
