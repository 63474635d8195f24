// The binary layout of version 6 (version words 64 for 6.0 and 66 for
// 6.5): the record-file header, the layout header below, then the parts,
// each its link, the version-6 object header and the graphic's part data
// (CLayoutV6) or the group's record.
//
// Layout header, little-endian, behind the 74-byte record-file header; a
// field marked "> N" is present when the sub-version is above N:
//   sub-version (u32; 604 written for 6.0, 609 for 6.5)
//   display options (u16, bit 0x40 set on writing)
//   second option word (u32, > 600)
//   job number, customer, designer, description (short strings, > 601)
//   export folder (short string), resolution (f32), format code (i32),
//     bits per pixel (i32) (> 603)
//   colour profile name (short string), rendering intent (i32) (> 604)
//   further colour setting (u32, > 605)
//   saved-view flag (i32) and rectangle (4 x f32) (> 606)
//   print scale (f32, > 607)
//   grid spacings (2 x f32), grid flags (u16)
//   count of reserved records (i16, written 1), 16 zero bytes each
//   count of guides (i16), then flags (u32), x, y (f32), angle (f64) each
//   background colour (57-byte colour record)
//   colour table: count (i32) and 57-byte colour records
//   count of layers (i32) and the layer records
// Version 7 (CLayoutFile7) shares the fields up to the further colour
// setting and the layers, and adds its own tail.
//
// Every count is checked against what is left of the file before anything
// is read for it; a header that does not fit fails with a message naming
// the field.
#pragma once

#include "document/LayoutFile.h"

class CLayoutFile6 : public CLayoutFile {
 public:
  static constexpr SHORT kVersionWord60 = 64;
  static constexpr SHORT kVersionWord65 = 66;
  // The lowest part offset the record-file header keeps for these files.
  static constexpr SHORT kOpenHeaderSize = 896;
  // The sub-version assumed when none can be read.
  static constexpr DWORD kAssumedSubVersion = 601;

  CLayoutFile6();

  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
  int GetHeaderSize(CLayoutFileEditor* editor) override;
  void InitNew() override;
  int DBF_ReadHeader() override;
  int DBF_WriteHeader() override;
  int Load(CLayoutFileEditor* editor, const std::string& path) override;
  int RecoverLoad(CLayoutFileEditor* editor, const std::string& path) override;

  // The sub-version the last header read held.
  DWORD SubVersion = 0;

 protected:
  // The format whose header and parts this object handles: 6 or 7.
  virtual int FormatVersion() const { return 6; }
  // The version word and the sub-version the writer uses.
  virtual SHORT WriteVersionWord() const;
  virtual DWORD WriteSubVersion() const;

  // The header fields behind the record-file header, in the order of the
  // format (6 or 7).
  bool WriteLayoutHeader(CLayoutFileEditor& editor, DWORD subVersion);
  void ReadLayoutHeader(CLayoutFileEditor& editor) override;
  // Reads the layer records: m read from the file.
  void ReadLayers(CLayoutFileEditor& editor);
  // The loop over the parts and the repairs behind it, shared by versions
  // 6 and 7.
  int LoadParts(CLayoutFileEditor& editor);
  // A graphic or group whose header was just read into header, with the
  // count of its body.
  void ReadGraphic(CLayoutFileEditor& editor, CBaseGraphic& header, LONG count, bool checkBounds);
  void ReadGroup(CLayoutFileEditor& editor, CBaseGraphic& header);
  // The repairs after the parts; recovering leaves the TrueType statistics
  // mode as it is.
  virtual void AfterLoad(CLayoutFileEditor& editor, bool recovering);

  // Whether a read error of the part data was shown already in this load.
  bool ErrorShown = false;
};
