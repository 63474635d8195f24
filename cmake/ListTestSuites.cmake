# Writes the CTest registration of one GoogleTest program, one entry per
# suite (see cmake/TestSuites.cmake). Run as a script after the link:
#   EXECUTABLE, AREA, WORKING_DIRECTORY, ENVIRONMENT, ONE_PROCESS_EACH (the
#   suites' names, separated by commas), OUTPUT.
cmake_policy(VERSION 3.25)
string(REPLACE "," ";" ONE_PROCESS_EACH "${ONE_PROCESS_EACH}")
execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}${listing}")
endif()

# The listing gives "Suite." lines, then each test indented by two spaces;
# a typed or value-parameterised one carries a "# ..." comment after it.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(each FALSE)
macro(register name filter)
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endmacro()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^  (.+)$")
    if(each)
      register("${AREA}.${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
  elseif(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    set(each FALSE)
    if(suite IN_LIST ONE_PROCESS_EACH)
      set(each TRUE)
    else()
      register("${AREA}.${suite}" "${suite}.*")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}.new" "${script}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
