# vekt_add_test(NAME SOURCES file... LIBS lib... [SCREENS WxH...])
# A QtTest executable run by ctest under the offscreen platform, with a private HOME,
# settings directory (WINDIR) and a C locale, so no test sees the desktop's settings.
# With SCREENS the executable runs on an offscreen screen of each size instead (its whole area
# free, as on a desktop without panels): with one size as test NAME, with several as NAME_WxH.
# In the sanitizer build the test (and every program it starts) stops at the first sanitizer
# report, leaks included, and fails with the stack of the fault.
function(vekt_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(NOT T_SCREENS)
    vekt_test_run(${name} ${name} offscreen)
    return()
  endif()
  foreach(screen ${T_SCREENS})
    string(REPLACE "x" ";" size ${screen})
    list(GET size 0 width)
    list(GET size 1 height)
    set(config ${CMAKE_BINARY_DIR}/testhome/screen-${screen}.json)
    file(WRITE ${config}
      "{\"synchronousWindowSystemEvents\": false, \"windowFrameMargins\": true, \"screens\": [{\"name\": \"Offscreen${screen}\","
      " \"x\": 0, \"y\": 0, \"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96,"
      " \"dpr\": 1}]}\n")
    list(LENGTH T_SCREENS sizes)
    if(sizes EQUAL 1)
      vekt_test_run(${name} ${name} offscreen:configfile=${config})
    else()
      vekt_test_run(${name}_${screen} ${name} offscreen:configfile=${config})
    endif()
  endforeach()
endfunction()

# Test `test` runs `executable` on the Qt platform `platform`, in its own HOME and WINDIR.
function(vekt_test_run test executable platform)
  add_test(NAME ${test} COMMAND ${executable})
  set(tmp ${CMAKE_BINARY_DIR}/testhome/${test})
  file(MAKE_DIRECTORY ${tmp}/home ${tmp}/windir)
  set(env "QT_QPA_PLATFORM=${platform};LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${tmp}/home;WINDIR=${tmp}/windir;XDG_RUNTIME_DIR=${tmp}/home;VEKT_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  set(timeout 300)
  if(VEKT_SANITIZE)
    list(APPEND env
      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    # The instrumented code runs a few times slower.
    set(timeout 900)
  endif()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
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
