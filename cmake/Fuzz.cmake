# With IMPAGINEX_FUZZ the code of a target is instrumented for libFuzzer: the
# libraries and the harnesses, not the tests, which link them all the same.
function(impaginex_fuzz_instrument target)
  if(IMPAGINEX_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The fuzz harnesses of fuzz/harnesses/: one library, a runner that replays
# the kept inputs of every harness (a ctest entry each, label "fuzz"), and,
# with IMPAGINEX_FUZZ (clang only), one libFuzzer executable per harness:
# build-san/bin/fuzz_<name>.
function(impaginex_fuzz)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/harnesses/*.cpp)
  add_library(impaginex_fuzz STATIC ${sources} ${CMAKE_SOURCE_DIR}/fuzz/FuzzSupport.cpp)
  target_include_directories(impaginex_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(impaginex_fuzz PUBLIC impaginex_service)
  impaginex_fuzz_instrument(impaginex_fuzz)

  add_executable(fuzz_regressions ${CMAKE_SOURCE_DIR}/fuzz/RunRegressions.cpp)
  target_link_libraries(fuzz_regressions PRIVATE impaginex_fuzz)

  set(names spool template picture picturetext document rtf session config script barcode unfiled)
  set(entries Spool Template Picture PictureText Document Rtf Session Configuration Script Barcode
      UnfiledRecord)
  foreach(name entry IN ZIP_LISTS names entries)
    add_test(NAME fuzz.${name}
             COMMAND fuzz_regressions ${name} ${CMAKE_SOURCE_DIR}/fuzz/regressions/${name}
                     ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    if(IMPAGINEX_FUZZ)
      add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/FuzzEntry.cpp)
      target_compile_definitions(fuzz_${name} PRIVATE IMPAGINEX_FUZZ_HARNESS=Fuzz${entry})
      target_link_libraries(fuzz_${name} PRIVATE impaginex_fuzz)
      impaginex_fuzz_instrument(fuzz_${name})
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endif()
  endforeach()
endfunction()
