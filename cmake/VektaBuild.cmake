# Shared compile settings and the helpers that keep the core free of Qt.

add_compile_options(-Wall -Wextra)
if(VEKTA_WERROR)
  add_compile_options(-Werror)
  # With link-time optimisation some warnings only come when the link compiles the whole.
  add_link_options(-Werror)
endif()

# A sanitizer's report needs files and lines, not variables: lighter debug information makes
# these builds quicker to compile and link.
if(NOT VEKTA_SANITIZE STREQUAL "" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-gline-tables-only)
endif()

if(VEKTA_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(VEKTA_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VEKTA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VEKTA_SANITIZE must be empty, 'address' or 'thread'")
endif()

if(VEKTA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VEKTA_FUZZ needs clang (CXX=clang++)")
endif()

# Coverage feedback from every core library, not just the fuzz targets' own files. Optimised even
# in a debug build: unoptimised, every fill and index is an instrumented call, and the targets ran
# at a few dozen inputs a second. The test programs' own files stay as the build type has them.
function(vekta_fuzz_feedback name)
  if(VEKTA_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link -O1)
  endif()
endfunction()

# Files whose loops run over every pixel: tracing each comparison there for the fuzzers cost most
# of their time, while the branches themselves stay covered.
function(vekta_pixel_loops)
  if(VEKTA_FUZZ)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
  endif()
endfunction()

# ccache runs the compiler uncached on a file that uses a precompiled header, unless told to be
# sloppy about it; with ccache as the launcher, caching is worth more than the headers.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# moc for the Qt targets, made once Qt is found.
function(vekta_prepare_moc)
  get_target_property(moc_program Qt6::moc LOCATION)
  list(TRANSFORM CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES PREPEND "-I" OUTPUT_VARIABLE skipped)
  list(JOIN skipped "|" moc_skipped_folders)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_without_compiler_headers.sh.in
    ${PROJECT_BINARY_DIR}/moc_without_compiler_headers.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# A target whose files declare Qt objects.
function(vekta_automoc name)
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc_without_compiler_headers.sh)
endfunction()

# A core library: plain C++, never linked against Qt.
function(vekta_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  vekta_fuzz_feedback(${name})
endfunction()

# The Qt adapters of one folder. Only Qt targets run moc: scanning every core target's files
# for it cost a step and an empty compile each.
function(vekta_qt_library name)
  if(VEKTA_CORE_ONLY)
    return()
  endif()
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  vekta_automoc(${name})
endfunction()

# Test programs link without link-time optimisation: speed is the shipped programs' and the
# benchmarks' concern, and each optimised link would compile the libraries' code again.
function(vekta_plain_link name)
  set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
endfunction()
