# Each top-level folder is one library, impaginex_<folder>, made of every .cpp
# below it except the program entries in <folder>/programs/.
function(impaginex_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/${name}/programs/")
  if(sources)
    add_library(impaginex_${name} STATIC ${sources})
    impaginex_qpdf_sources(impaginex_${name} ${sources})
    impaginex_fuzz_instrument(impaginex_${name})
    set(scope PUBLIC)
  else()
    add_library(impaginex_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(impaginex_${name} ${scope} ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS ARGN)
    if(TARGET impaginex_${dep})
      target_link_libraries(impaginex_${name} ${scope} impaginex_${dep})
    else()
      target_link_libraries(impaginex_${name} ${scope} ${dep})
    endif()
  endforeach()
  target_link_libraries(impaginex_${name} ${scope} Threads::Threads)
endfunction()

# clang 14 refuses qpdf's headers as C++20: the files that include them are
# kept to C++17 (and read no precompiled header, which is C++20).
function(impaginex_qpdf_sources target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} qpdf REGEX "^#include <qpdf/" LIMIT_COUNT 1)
    if(qpdf)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS -std=c++17 SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Every <folder>/programs/Name.cpp becomes the executable build/bin/name.
function(impaginex_programs name)
  file(GLOB programs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/programs/*.cpp)
  foreach(source IN LISTS programs)
    get_filename_component(stem ${source} NAME_WE)
    string(TOLOWER ${stem} exe)
    add_executable(${exe} ${source})
    target_link_libraries(${exe} PRIVATE impaginex_${name})
  endforeach()
endfunction()

# tests/<folder>/**/*.cpp form one GoogleTest executable labelled <folder>.
# Files in tests/<folder>/helpers/ named *Helper.cpp become small programs the
# tests start (build/bin/<stem>).
function(impaginex_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/helpers/*.cpp)
  if(helpers)
    list(REMOVE_ITEM sources ${helpers})
  endif()
  foreach(source IN LISTS helpers)
    get_filename_component(stem ${source} NAME_WE)
    add_executable(${stem} ${source})
    target_link_libraries(${stem} PRIVATE impaginex_${name})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  impaginex_qpdf_sources(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE impaginex_${name} GTest::gtest GTest::gmock GTest::gtest_main)
  foreach(extra ZXING ZBAR DMTX)
    if(TARGET PkgConfig::${extra})
      target_link_libraries(${name}_tests PRIVATE PkgConfig::${extra})
    endif()
  endforeach()
  target_compile_definitions(${name}_tests PRIVATE
    IMPAGINEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    IMPAGINEX_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    IMPAGINEX_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    IMPAGINEX_TEST_CUPS_DEFAULT="${IMPAGINEX_TEST_CUPS_DEFAULT}"
    IMPAGINEX_TEST_PG_DEFAULT="${IMPAGINEX_TEST_PG_DEFAULT}")
  impaginex_test_headers(${name}_tests)
  gtest_discover_tests(${name}_tests
    PROPERTIES LABELS ${name}
    DISCOVERY_TIMEOUT 120)
endfunction()

# bench/*.cpp form one Google Benchmark executable, build/bin/impaginex_bench.
function(impaginex_benchmarks)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(impaginex_bench ${sources})
  target_link_libraries(impaginex_bench PRIVATE impaginex_service benchmark::benchmark benchmark::benchmark_main)
  # Benchmarks read the demo template from the source tree; __FILE__ is
  # relative under ccache's base folder, so the folder is given here.
  target_compile_definitions(impaginex_bench PRIVATE IMPAGINEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_definitions(impaginex_bench PRIVATE IMPAGINEX_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()

# The headers nearly every test reads, GoogleTest's above all, are compiled
# once per test program by clang, which then reads only what a test uses
# (a third less time a test). g++ loads its far larger precompiled headers
# whole, and gains nothing: its builds parse the headers. ccache keeps such
# compilations only when told to trust the precompiled header, whose time
# stamps are newer than the build's start.
function(impaginex_test_headers target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <filesystem> <fstream> <functional> <map> <memory> <set> <sstream> <string> <vector>)
  target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
endfunction()
