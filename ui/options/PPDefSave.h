// CPPDefSave: the "Save" page of the Options sheet (template OPTIONS_SAVE,
// dialog 30734, help topic "OptionsSave"): auto save, thumbnails, backups,
// recent files, PDF and embedded bitmap formats. The auto-save minutes and
// the largest file to auto save are hidden. The PDF encoding list maps to
// the stored value by position, "JPEG" being 4: a stored 0, 1 or 2 shows
// that entry, anything else "JPEG". Choosing an embedded bitmap format
// stores it at once (it stays when the sheet is cancelled). Apply writes
// or removes the desktop's thumbnailer entry of layout files as "Enable
// Windows thumbnail viewing of Layout files" says, stores the page and
// sets the layout editor's snap and auto-square flags as the Edit page
// does. User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kSaveAutoSave = 427,
  kSaveAutoSaveMinutes = 428,
  kSaveMinutesLabel = 1933,
  kSaveLargestLabel = 1934,
  kSaveLargestUnit = 1935,
  kSaveThumbnailInFile = 224,
  kSaveThumbnailViewing = 225,
  kSaveJpegSnapshots = 226,
  kSaveBackups = 431,
  kSaveZoom = 227,
  kSaveMaxRecents = 430,
  kSaveThumbnailSize = 432,
  kSavePdfImageHeight = 433,
  kSaveLargestFile = 1594,
  kSavePdfEncoding = 1632,
  kSaveBitmapFormat = 1635,
};

// The PDF encoding list's position of a stored encoding, and back.
int PdfEncodingToListIndex(int stored);
int PdfEncodingFromListIndex(int index);

class CPPDefSave : public COptionsPage {
 public:
  CPPDefSave();
  bool OnInitDialog() override;
  bool OnCommand(int id, int code, HWND control) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyBeforeSave() override;
  void ApplyAfterSave() override;
};
