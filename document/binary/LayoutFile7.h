// The binary layout of version 7 (version word 74): the header of version 6
// (see CLayoutFile6) up to the further colour setting, without the saved
// view and the print scale, and behind the layers:
//   count of reserved link records (i32, > 607; written 0) and 16 bytes
//     each, skipped on reading
//   raster-effect resolution in dots per inch (i32, > 608)
//   saved-view flag (i32) and rectangle (4 x f32) (> 610)
// The writer always writes sub-version 611. Parts carry the version-7
// object header and part data (CLayoutV7). The recovery load searches the
// file for object headers as that of version 6 does.
//
// After the repair steps the LED letters' data graphics are rebuilt from
// their runs, keeping the placed modules the file holds, and the LED
// refresh of the editor runs (statistics, power supplies, info texts).
//
// A merged file's layer whose name the layout has already is not added:
// the graphics that use it go to the layout's layer of that name.
#pragma once

#include "document/binary/LayoutFile6.h"

class CLayoutFile7 : public CLayoutFile6 {
 public:
  static constexpr SHORT kVersionWord7 = 74;
  static constexpr DWORD kSubVersion7 = 611;

  CLayoutFile7();

  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
  int DBF_ReadHeader() override;
  int Load(CLayoutFileEditor* editor, const std::string& path) override;
  bool SupportsTemplateText() override { return true; }

 protected:
  int FormatVersion() const override { return 7; }
  SHORT WriteVersionWord() const override { return kVersionWord7; }
  DWORD WriteSubVersion() const override { return kSubVersion7; }
  void AfterLoad(CLayoutFileEditor& editor, bool recovering) override;

 public:
  // The editor's LED regeneration with the placed modules the file holds;
  // the XML layout's and the layout database's loads run it too.
  static void RegenLEDGraphicsKeepingModules(CLayoutFileEditor& editor);
};
