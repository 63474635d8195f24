// CExportModuleDrawingDlg: "Export Module Drawing" (template 540), the
// graphics of the selection written as the drawing file of one or more
// modules of a brand. The brand combo 1992 offers the brands of the module
// database (those the supplier list leaves out excepted); the list 1993
// ("Name/Part Number:") holds the brand's modules, those the graphics were
// exported for already selected. OK writes one drawing file per selected
// module (ExportModuleDrawing), records one "Add Exported Module Links"
// step per module and graphic, links each graphic to each module and reads
// the cached drawings again. "Export and Upload..." (2024) exports in the
// same way, then opens the upload dialog of module drawings on the brand
// with the files just written selected, and closes with OK after it.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "led/modules/ModuleDrawingExport.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

constexpr unsigned kExportDrawingDialogId = 540;
constexpr int kExportBrandCombo = 1992;
constexpr int kExportModuleList = 1993;
constexpr int kExportHelp = 600;
constexpr int kExportAndUpload = 2024;

class CExportModuleDrawingDlg {
 public:
  // The graphics to export; the layout's graphics (editor order) choose
  // the brand shown first when the selection holds no link.
  CExportModuleDrawingDlg(HWND parent, std::vector<CGraphic*> graphics,
                          std::vector<CGraphic*> layout)
      : parent_(parent), graphics_(std::move(graphics)), layout_(std::move(layout)) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); OK and Cancel end it as in DoModal.
  HWND Create();

  // The paths OK wrote, in list order.
  const std::vector<std::string>& Written() const { return written_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnBrandChange();
  // The selected modules' drawings written and linked; the base names of
  // the files written appended to names when given.
  void ExportSelection(std::vector<std::string>* names = nullptr);
  void OnExportAndUpload();

  HWND parent_;
  HWND dialog_ = nullptr;
  std::vector<CGraphic*> graphics_;
  std::vector<CGraphic*> layout_;
  std::vector<CLEDModule> modules_;
  std::vector<ExportedModuleLink> links_;
  std::vector<std::string> written_;
};
