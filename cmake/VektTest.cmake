# vekt_add_test(NAME SOURCES file... LIBS lib...)
# A QtTest executable run by ctest under the offscreen platform, with a private HOME,
# settings directory (WINDIR) and a C locale, so no test sees the desktop's settings.
function(vekt_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set(tmp ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${tmp}/home ${tmp}/windir)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${tmp}/home;WINDIR=${tmp}/windir;XDG_RUNTIME_DIR=${tmp}/home;VEKT_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 300)
endfunction()
