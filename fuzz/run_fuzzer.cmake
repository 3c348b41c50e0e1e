# Runs a libFuzzer target on a scratch copy of its seed corpus, so that the inputs it adds land
# in the build tree and every run starts from the same seeds.
# Expects FUZZER, CORPUS, SCRATCH and ARGS (a list).
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(GLOB seeds "${CORPUS}/*")
file(COPY ${seeds} DESTINATION "${SCRATCH}")
execute_process(COMMAND "${FUZZER}" "${SCRATCH}" ${ARGS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${result}")
endif()
