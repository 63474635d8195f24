// pugixml, the XML parser of the layout files, the module database, the
// workbooks and every other XML document of the program, built into the
// program in its header-only form from the library's own release source
// (third_party/pugixml, pinned by its hashes in cmake/Pugixml.cmake).
//
// Every file that uses pugixml includes this header and no other, so the
// program holds one copy of the library and links none: its accessors
// (names, values, siblings, attributes), a call each into a shared library
// otherwise, are inlined into the readers that walk many small elements.
// The form is chosen here and not on the command line, so that no other
// file's compile changes.
#pragma once

#ifndef PUGIXML_HEADER_ONLY
#define PUGIXML_HEADER_ONLY
#endif
#include <third_party/pugixml/pugixml.hpp>
