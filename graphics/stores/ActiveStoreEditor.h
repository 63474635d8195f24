// What the active store reads and writes of the layout editor it keeps: the
// page settings, title, size and grid of the layout files, the layout's job,
// export and colour settings, and the steps around a restore. The layout
// editor implements it.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "document/LayoutFileEditor.h"
#include "platform/windows/WinTypes.h"

class CEditorLink;

// The layout's settings beyond its page: the second option word, the job
// texts, the export settings, the TrueType statistics mode, the colour
// profile with its rendering intent and value, and the layout's colours.
struct LAYOUTSETTINGS {
  DWORD Flags2 = 0;
  std::string JobNumber;       // "job-number"
  std::string JobCustomer;     // "job-customer"
  std::string JobDesigner;     // "job-designer"
  std::string JobDescription;  // "job-description"
  std::string ExportPath;      // "path" of "export-settings"
  float ExportDpi = 0;         // "dpi"
  LONG ExportFormat = 0;       // "format"
  LONG ExportBpp = 0;          // "bpp"
  BYTE TrueTypeStatsMode = 0;  // "truetype-stats-mode"
  std::string ColorProfile;    // at most 259 characters
  LONG RenderingIntent = 0;
  LONG ColorManagementValue = 0;
  std::vector<CColor6> Colors;
};

class CActiveStoreEditor : public CLayoutFileEditor {
 public:
  virtual LAYOUTSETTINGS& GetLayoutSettings() = 0;
  // The part editor that holds the layout's graphics and groups.
  virtual CEditorLink& GetLayoutParts() = 0;
  // Before a restore, with the selection cleared: asks whether the current
  // layout may be discarded; when it may, clears it, starts a new blank
  // layout and answers true. False keeps the layout, and the stored
  // graphics are appended to it.
  virtual bool DiscardLayoutForRestore() = 0;
  // After a restore: views, scroll bars, dimensions, palette, panels and
  // the layout tool are brought up to date.
  virtual void RefreshAfterRestore() {}
};
