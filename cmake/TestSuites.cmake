# Registers a GoogleTest program's tests with CTest one suite at a time: each
# suite runs in one process of its own, which starts the program's libraries
# once for all of its tests instead of once per test. A process start is
# most of a short test's time, more so under the sanitizers, and the suites
# share nothing but what their own fixtures set up.
#
# The list is made after each link by running the program with
# --gtest_list_tests (cmake/ListTestSuites.cmake), as GoogleTest's own
# discovery does. A suite named in one_process_each (a list of suite names)
# is registered one test at a time, each in a process of its own: its tests
# need what only a fresh process gives.
#
# The CTest names are "<area>.<suite>" (the program's name without "test_"),
# since two programs may hold suites of the same name; a suite registered
# test by test gives "<area>.<suite>.<test>".
set(LUMAFORM_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(lumaform_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "ONE_PROCESS_EACH;ENVIRONMENT")
  string(REGEX REPLACE "^test_" "" area "${target}")
  string(REPLACE ";" "," one_process_each "${arg_ONE_PROCESS_EACH}")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "AREA=${area}"
            -D "WORKING_DIRECTORY=${arg_WORKING_DIRECTORY}"
            -D "ENVIRONMENT=${arg_ENVIRONMENT}"
            -D "ONE_PROCESS_EACH=${one_process_each}"
            -D "OUTPUT=${tests_file}"
            -P "${LUMAFORM_LIST_TEST_SUITES_SCRIPT}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Qt Test gives every source of a program that links it the absolute paths
# of the program's source and build folders (QT_TESTCASE_SOURCEDIR and
# QT_TESTCASE_BUILDDIR, read only by QFINDTESTDATA, which no test uses): a
# compile with them differs from one clone to the next, which the compiler
# cache cannot share. The tests' paths come from tests/support/TestPaths.h;
# Qt Test's target is found here, before the test programs link it, without
# them.
find_package(Qt6 REQUIRED COMPONENTS Test)
get_target_property(LUMAFORM_QT_TEST_DEFINITIONS Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER LUMAFORM_QT_TEST_DEFINITIONS EXCLUDE REGEX "^QT_TESTCASE_")
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${LUMAFORM_QT_TEST_DEFINITIONS})
