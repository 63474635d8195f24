// The export dialog: the controls beside the save dialog's file list (the
// pane of template "EXPORTDLG") with which the user chooses the layers to
// export, directly or through an export profile, sees the number of
// objects that will be exported, limits the export to the selection, sets
// a bitmap export's size, opens the exporter's options and previews the
// result. The choice of layers is written into the layers' LF_EXPORT
// flags, which the export front end's gathering reads. One dialog at a
// time (g_ExportDlgState), on the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "exchange/filters/ExportProfile.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// The pane's controls.
constexpr int kExpSelectionOnly = 1244;
constexpr int kExpLayerList = 1229;
constexpr int kExpProfileCombo = 1335;
constexpr int kExpProfileChange = 1012;
constexpr int kExpProfileRemove = 4;
constexpr int kExpProfileAdd = 1011;
constexpr int kExpObjectCount = 1337;
constexpr int kExpAllLayers = 1376;
constexpr int kExpWidth = 1002;
constexpr int kExpHeight = 1003;
constexpr int kExpBits = 1187;
constexpr int kExpDpi = 1001;
constexpr int kExpQuality = 1006;
constexpr int kExpOptions = 1634;
constexpr int kExpAutoPreview = 1377;
constexpr int kExpPreview = 423;
constexpr int kExpPreviewButton = 1635;
constexpr int kExpProgress = 2035;

class CExportDlgState {
 public:
  // The pane was made: reads the settings and fills the controls.
  void OnInitDialog(HWND dialog);
  // A command of the pane's controls; true when handled.
  bool OnCommand(int id, int code);
  // The exporter changed (row index of the filter table).
  void OnTypeChange(int exporter);
  // Whether the dialog's OK may close it: false (message 7911 shown) when
  // nothing would be exported.
  bool OnOk();
  // The pane goes: the layer choice is written into the layers.
  void OnDestroy();
  // The pane's new client height: the preview keeps its width and grows
  // with the height, and the controls under it move along with its
  // bottom edge; never smaller than the template.
  void OnSize(int clientHeight);
  // A wheel turn the pane's controls left: the preview zooms.
  void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  // After the dialog's choice: the bitmap export's resolution, format,
  // depths, quality and bits per pixel are stored for the next export
  // (nothing when no pane was opened since the last store).
  void StoreBitmapOptions();

  // Every layer of the layout by name, unselected (the only one selected).
  void FillLayerList();
  // Selected lines get LF_EXPORT, the others lose it.
  void ApplyLayerSelection();
  // ApplyLayerSelection, then the graphics with vectors on exportable
  // layers (a graphic without a layer counts); with selection only and a
  // current object, only it and its members.
  int CountObjectsToExport();
  // Enables the bitmap size controls for a bitmap exporter and "Options"
  // for one with FS_OPTIONS.
  void UpdateFormatControls();
  // Writes the layout (or the selection) as a PDF into a private
  // temporary folder and shows it in the preview control.
  void UpdatePreview();
  // Selects exactly the lines of these names.
  void SelectLayers(const std::vector<std::string>& names);
  void SelectAllLayers(bool on);
  std::vector<std::string> GetSelectedLayers() const;

  // ---- The bitmap size: the export area in inches and its pixels.
  // Width, height or resolution typed: the other two follow the area's
  // proportions; 0 is ignored and a zero-sized area divides nothing.
  void SetPixelWidth(int width);
  void SetPixelHeight(int height);
  void SetDpi(int dpi);
  int GetPixelWidth() const { return pixelWidth_; }
  int GetPixelHeight() const { return pixelHeight_; }
  int GetDpi() const { return dpi_; }
  // The bitmap export's bits per pixel and JPEG quality (0..100) as chosen.
  int GetBits() const { return bits_; }
  int GetQuality() const { return quality_; }
  void SetExportSize(float widthInches, float heightInches) {
    exportWidth_ = widthInches;
    exportHeight_ = heightInches;
  }

  HWND GetDialog() const { return dialog_; }
  CExportProfileArray& GetProfiles() { return profiles_; }
  int GetPreviewCount() const { return previews_; }
  bool IsAutoPreview() const { return autoPreview_; }
  const std::string& GetPreviewPath() const { return previewPath_; }

 private:
  HWND Item(int id) const;
  LRESULT RowOf(const std::string& name) const;
  void UpdateCount();
  void WriteSizeFields(int skip);
  void RefillProfiles();

  HWND dialog_ = nullptr;
  CExportProfileArray profiles_;
  std::vector<std::string> layerNames_;
  bool allLayers_ = false;
  bool autoPreview_ = true;
  int previews_ = 0;
  bool guard_ = false;
  float exportWidth_ = 0, exportHeight_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0, dpi_ = 100, quality_ = 95, bits_ = 24;
  std::string previewFolder_;
  std::string previewPath_;
  // The template's layout: the pane's client height and the rectangles of
  // the preview and of the controls under it, taken when the pane opens.
  int templateHeight_ = 0;
  bool paneOpened_ = false;
  RECT previewRect_{};
  std::vector<std::pair<int, RECT>> belowPreview_;
};

extern CExportDlgState g_ExportDlgState;

// The pane's dialog procedure: forwards to g_ExportDlgState.
INT_PTR ExportDlgHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The dialog that asks for a new profile's name (template "NEWEXPORTPROFILE",
// edit 1172): IDOK with the name, else IDCANCEL.
class CNewExportProfile {
 public:
  explicit CNewExportProfile(HWND parent) : parent_(parent) {}
  INT_PTR DoModal();
  std::string name;

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND parent_;
};
