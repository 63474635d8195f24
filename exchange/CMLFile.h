// The clip-art package file: one graphic in the record-file layout of the
// version-5 binary layout (version word 54). The record-file header and
// the version-5 layout header record the layout open in the layout editor
// when the package is written (size, grid, guides, colours, layers); the
// single part follows the four zero bytes InitNew writes behind the
// header, so its first and last part offsets are equal and its link is 0.
// Reading is the version-5 layout file's.
//
// The package writer (exchange/filters/ClipartPackage.h) writes the file
// into a private temporary folder and enciphers it into the container;
// this class only ever sees the plain file.
#pragma once

#include "document/binary/LayoutFile5.h"

class CCMLFile : public CLayoutFile5 {
 public:
  CCMLFile() = default;
  // The record file opened (mode 1 creates it) for the editor whose layout
  // the header records: the version word 54, parts from offset 896 until
  // InitNew.
  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
};
