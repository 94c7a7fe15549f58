include(GoogleTest)

# kelvane_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>
#                  [PLAIN_ENVIRONMENT <VAR=value...>])
# Builds one GoogleTest executable and registers its tests with ctest under a label,
# so that `ctest -L <label>` runs one subsystem.
#
# Every test is registered twice: as itself, on the processor's fastest paths, and with
# the suffix ".plain" and the label `plain`, run with KELVANE_SIMD=plain so that the
# portable paths are tested on any machine (`ctest -LE plain` leaves those out).
# PLAIN_ENVIRONMENT adds variables to the second run only.
function(kelvane_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;PLAIN_ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main kelvane_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Widget tests run without a display: Qt's offscreen platform gives real widgets
  # with no X server, which is what CI has.
  set(environment QT_QPA_PLATFORM=offscreen KELVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output)
  set(plain_environment ${environment} KELVANE_SIMD=plain ${T_PLAIN_ENVIRONMENT})
  gtest_discover_tests(${name} TEST_LIST ${name}_tests DISCOVERY_TIMEOUT 60
                       DISCOVERY_MODE PRE_TEST)
  gtest_discover_tests(${name} TEST_SUFFIX .plain TEST_LIST ${name}_plain_tests
                       DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
  # gtest_discover_tests flattens lists given as PROPERTIES, so the labels and the
  # environment are set by a script that ctest reads after the tests' own.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script}
    "if(${name}_tests)\n"
    "  set_tests_properties(\${${name}_tests} PROPERTIES\n"
    "    LABELS [==[${T_LABEL}]==] ENVIRONMENT [==[${environment}]==])\n"
    "endif()\n"
    "if(${name}_plain_tests)\n"
    "  set_tests_properties(\${${name}_plain_tests} PROPERTIES\n"
    "    LABELS [==[${T_LABEL};plain]==] ENVIRONMENT [==[${plain_environment}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
