# Batched compiles: the sources of a target compiled a few at a time as one
# file, so that the headers they share are read and compiled once a batch
# instead of once a source. scripts/unity-groups.py chooses the batches (each
# a few consecutive sources whose file-local names cannot meet) and writes
# them as files that include their sources by relative path; the batched
# sources themselves are then not compiled apart. A source with options of
# its own, or one that moc reads for a class of its own, stays apart.
option(LUMAFORM_UNITY "Compile the sources in batches (one compile for several files)" ON)
set(LUMAFORM_UNITY_BATCH_SIZE 8 CACHE STRING "How many sources a batched compile holds at most")
find_package(Python3 COMPONENTS Interpreter)

# lumaform_unity(<target> [APART <folder>...] [BATCH_OPTIONS <option>...]):
# with APART, a source that includes a header of those folders is compiled
# apart, so that a library member holding it is not pulled into a program
# that does not link them; BATCH_OPTIONS are compile options of the batches
# alone.
function(lumaform_unity target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "APART;BATCH_OPTIONS")
  if(NOT LUMAFORM_UNITY OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  set(apart)
  if(arg_APART)
    string(REPLACE ";" "," apart "${arg_APART}")
    set(apart "--apart=${apart}")
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(candidates)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    # Generated sources (in the build folder) stay apart.
    if(NOT source MATCHES "\\.cpp$" OR NOT source MATCHES "^${CMAKE_SOURCE_DIR}/"
       OR source MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    set(own "")
    foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own "${value}")
      endif()
    endforeach()
    file(STRINGS "${source}" moc_lines REGEX "Q_OBJECT|Q_GADGET|\\.moc\"")
    if(own OR moc_lines)
      continue()
    endif()
    list(APPEND candidates "${source}")
  endforeach()
  set(folder "${CMAKE_BINARY_DIR}/unity/${target}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/unity-groups.py ${apart}
            ${CMAKE_SOURCE_DIR} ${LUMAFORM_UNITY_BATCH_SIZE} ${folder} ${candidates}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/unity-groups.py failed for ${target}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/scripts/unity-groups.py)
  file(STRINGS "${folder}/batches.txt" rows)
  set(batch_files)
  foreach(row ${rows})
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 source)
    list(GET fields 1 batch_file)
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND batch_files "${batch_file}")
  endforeach()
  list(REMOVE_DUPLICATES batch_files)
  target_sources(${target} PRIVATE ${batch_files})
  if(arg_BATCH_OPTIONS AND batch_files)
    set_source_files_properties(${batch_files} TARGET_DIRECTORY ${target} PROPERTIES
                                COMPILE_OPTIONS "${arg_BATCH_OPTIONS}")
  endif()
endfunction()
