# The harness support: functions of the program's own classes and areas
# that the program never calls and that the tests, the benchmarks and the
# fuzz targets call (a switch set for a run, an entry emptied between
# inputs, a step measured on its own), and the default fonts' converter, a
# helper program of its own (its font configuration of one file). Its sources use no GoogleTest, so
# that the benchmarks and the fuzz targets, which do not link the tests'
# support, link them too. Each build compiles them itself (the fuzz build
# with its sanitizer flags) into an archive, which the consumer names
# before the program's libraries: only the members it uses are linked.
#
# lumaform_harness(<name>) makes the object library <name>_objects and the
# archive <name> of them. The sources see the program's headers;
# PlatformHarness.cpp, which reads the platform layer's Qt objects, sees
# Qt's headers too, as the tests' PlatformProbes.cpp does (the system's own
# folder left out).
function(lumaform_harness name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/harness/*.cpp)
  list(SORT sources)
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set(qt_includes)
  foreach(module Core Gui Widgets)
    get_target_property(folders Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND qt_includes ${folders})
  endforeach()
  list(FILTER qt_includes EXCLUDE REGEX "^/usr/include/?$")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/harness/PlatformHarness.cpp
    PROPERTIES INCLUDE_DIRECTORIES "${qt_includes}")
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  # What the members call beyond the program's own code: where the platform
  # layer is a shared library (the fuzz build) its libraries are not
  # handed on to those that link it.
  target_link_libraries(${name} INTERFACE Qt6::Gui Qt6::Core PkgConfig::FONTCONFIG)
endfunction()
