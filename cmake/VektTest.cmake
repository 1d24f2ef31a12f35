# vekt_add_test(NAME SOURCES file... LIBS lib...)
# A QtTest executable run by ctest under the offscreen platform, with a private HOME,
# settings directory (WINDIR) and a C locale, so no test sees the desktop's settings.
# In the sanitizer build the test (and every program it starts) stops at the first sanitizer
# report, leaks included, and fails with the stack of the fault.
function(vekt_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set(tmp ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${tmp}/home ${tmp}/windir)
  set(env "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${tmp}/home;WINDIR=${tmp}/windir;XDG_RUNTIME_DIR=${tmp}/home;VEKT_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  set(timeout 300)
  if(VEKT_SANITIZE)
    list(APPEND env
      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    # The instrumented code runs a few times slower.
    set(timeout 900)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()

# vekt_add_benchmark(NAME SOURCES file... LIBS lib... [INCLUDES dir...] [DEFINITIONS def...])
# A program that prints figures and asserts nothing: run by hand, never by ctest. Left out of a
# build configured with VEKT_BENCHMARKS off.
function(vekt_add_benchmark name)
  if(NOT VEKT_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;INCLUDES;DEFINITIONS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  if(B_INCLUDES)
    target_include_directories(${name} PRIVATE ${B_INCLUDES})
  endif()
  if(B_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${B_DEFINITIONS})
  endif()
endfunction()
