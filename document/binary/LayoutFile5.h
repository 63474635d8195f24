// The binary layout of version 5 (version word 54): the record-file
// header, the layout header below, then the parts, each its link, the
// version-5 object header and the graphic's part data or the group's
// values and member positions.
//
// Layout header, little-endian, behind the 74-byte record-file header:
//   sub-version (u32; 502 written, 501 and above read)
//   display options (u16, bit 0x40 set on writing)
//   second option word (u32; sub-versions above 501)
//   grid spacings (2 x f32), grid flags (u16)
//   count of reserved records (i16, written 1), 16 zero bytes each
//   count of guides (i16), then flags (u32), x, y (f32), angle (f64) each
//   background colour as red, green, blue, 0 (u32; all ones for none)
//   colour table: count (u32) and entries of name (28), palette text (20)
//     and the colour as red, green, blue, 0 (u32)
//   count of layers (i32) and the version-5 layer records
// After a load the display options have bits 0x0002, 0x0100 and 0x0800
// set and 0x0200 and 0x0400 clear.
#pragma once

#include "document/LayoutFile.h"

class CLayoutFile5 : public CLayoutFile {
 public:
  static constexpr SHORT kVersionWord5 = 54;
  static constexpr DWORD kSubVersion5 = 502;

  CLayoutFile5();

  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
  int GetHeaderSize(CLayoutFileEditor* editor) override;
  void InitNew() override;
  int DBF_ReadHeader() override;
  int DBF_WriteHeader() override;
  int Load(CLayoutFileEditor* editor, const std::string& path) override;

  // The sub-version the last header read held.
  DWORD SubVersion = 0;

 protected:
  virtual DWORD WriteSubVersion() const { return kSubVersion5; }

 private:
  void ReadLayoutHeader(CLayoutFileEditor& editor) override;
};
