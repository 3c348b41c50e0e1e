# Runs desktop-file-validate on ENTRY: an error or a warning fails. Hints are suggestions only
# (one asks for System beside TerminalEmulator, which would list the entry in two menus).
find_program(validator desktop-file-validate)
if(NOT validator)
  message("desktop-file-validate is not installed (Debian package desktop-file-utils): skipped")
  return()
endif()
execute_process(COMMAND ${validator} ${ENTRY} RESULT_VARIABLE failed
  OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX REPLACE "[^\n]*: hint: [^\n]*\n?" "" complaints "${said}")
if(failed OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY}:\n${said}")
endif()
