# Helpers shared by the build files.

# The absolute paths the tests and benchmarks read, given to
# tests/support/TestPaths.cpp alone: every other compile of theirs is then the
# same in every clone and comes from the compiler cache. Naming the programs
# adds no dependency on them.
set(LUMAFORM_PATH_DEFINITIONS
  LUMAFORM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
  LUMAFORM_DEFAULT_DATA="${CMAKE_SOURCE_DIR}/data"
  LUMAFORM_PROGRAM="$<TARGET_FILE:lumaform>"
  LUMAFORM_FNTCONV="$<TARGET_FILE:lumaform_fntconv>")

# The C++ sources of one folder and its sub-area folders; new files are
# picked up when the build is configured again, and ninja does that by itself.
function(lumaform_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Every *.txt file of resources/strings is one part of the English string
# table; the compiler in scripts/ checks them and joins them into one
# generated source file.
function(lumaform_string_table out)
  file(GLOB tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/strings/*.txt)
  list(SORT tables)
  add_executable(lumaform_stringtable_compiler ${CMAKE_SOURCE_DIR}/scripts/StringTableCompiler.cpp)
  set(generated ${CMAKE_BINARY_DIR}/generated/StringTableData.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND lumaform_stringtable_compiler ${generated} ${tables}
    DEPENDS lumaform_stringtable_compiler ${tables}
    COMMENT "Compiling the string table")
  set(${out} ${generated} PARENT_SCOPE)
endfunction()
