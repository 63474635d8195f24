# The toolbar resources of resources/toolbars (a "<id>.txt" of image size
# and command ids and a "<id>.png" strip per toolbar) compiled into the
# program as a table of named byte arrays; editing one reconfigures.
function(lumaform_toolbar_resources out_var)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/toolbars/*)
  list(SORT files)
  set(arrays "")
  set(rows "")
  set(n 0)
  foreach(f ${files})
    get_filename_component(name ${f} NAME)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
    file(READ ${f} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kFile${n}[] = {${bytes}0};\n")
    string(APPEND rows "    {\"${name}\", kFile${n}, ${size}},\n")
    math(EXPR n "${n} + 1")
  endforeach()
  set(source ${CMAKE_BINARY_DIR}/generated/ToolBarResourceTable.cpp)
  file(WRITE ${source}.new
    "// Generated from resources/toolbars by cmake/EmbedToolBars.cmake.\n"
    "#include \"ui/toolbars/ToolBarResource.h\"\n\nnamespace {\n${arrays}}  // namespace\n\n"
    "extern const EmbeddedToolBarFile kToolBarResourceFiles[] = {\n${rows}    {nullptr, nullptr, 0}};\n")
  file(COPY_FILE ${source}.new ${source} ONLY_IF_DIFFERENT)
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
