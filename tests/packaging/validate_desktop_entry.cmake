# Runs desktop-file-validate on ENTRY; any complaint, even a hint, fails.
find_program(validator desktop-file-validate)
if(NOT validator)
  message("desktop-file-validate is not installed (Debian package desktop-file-utils): skipped")
  return()
endif()
execute_process(COMMAND ${validator} ${ENTRY} RESULT_VARIABLE failed
  OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY}:\n${said}")
endif()
