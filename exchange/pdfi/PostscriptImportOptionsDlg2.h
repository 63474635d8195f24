// CPostscriptImportOptionsDlg2: how a PDF, EPS, PostScript or Illustrator
// file is imported (dialog 30749 "Postscript Import "): the page, whether
// to rasterize it and at what resolution and size, the Illustrator
// pre-processing and the treatment of stroke/fill pairs. The import fills
// the fields, runs it and reads them back; the resolution and three of the
// boxes are kept as settings ("RasPSDPI", "UsePhotoshop", "UseIllustrator",
// "RemoveClipbox"). There is no Illustrator or Photoshop on this system:
// their boxes are disabled. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr int kPSOptDPI = 1001;
constexpr int kPSOptPixelWidth = 1667;
constexpr int kPSOptPixelHeight = 1668;
constexpr int kPSOptRealWidth = 1669;
constexpr int kPSOptRealHeight = 1670;
constexpr int kPSOptTotalPages = 1721;
constexpr int kPSOptPage = 1722;
constexpr int kPSOptCombineLoops = 1729;
constexpr int kPSOptRasterize = 1730;
constexpr int kPSOptTransparent = 1731;
constexpr int kPSOptUsePhotoshop = 1732;
constexpr int kPSOptRasterizeShaders = 1733;
constexpr int kPSOptUseIllustrator = 1734;
constexpr int kPSOptRemoveClipbox = 1735;
constexpr int kPSOptCMYK = 1736;
constexpr int kPSOptPreview = 423;
constexpr int kPSOptHelp = 600;

class CPostscriptImportOptionsDlg2 {
 public:
  explicit CPostscriptImportOptionsDlg2(HWND parent = nullptr) : parent_(parent) {}
  // IDOK (the fields hold the choices, the settings are written) or
  // IDCANCEL (nothing changed).
  INT_PTR DoModal();

  // The pixel size from the resolution and the real size, truncated; both
  // stay when the resolution is 0.
  void RecomputePixelSize();
  // A new real width keeps the aspect (and the other way round).
  void SetRealWidth(float width);
  void SetRealHeight(float height);
  // The stored settings into the fields, the aspect from the real size.
  void LoadSettings();
  void SaveSettings() const;
  // Whether the Preview button is offered: the file name holds ".pdf".
  bool PreviewOffered() const;

  float aspect = 0;
  int dpi = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  float realWidth = 0;
  float realHeight = 0;
  bool combineLoops = false;
  bool cmyk = false;
  int totalPages = 0;
  int pageToImport = 0;
  bool rasterizeFile = false;
  bool transparentBackground = false;
  bool usePhotoshop = false;
  bool useIllustrator = false;
  bool removeClippingBoxes = true;
  bool rasterizeShaders = true;
  std::string fileName;

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void PutValues(HWND dialog);
  void TakeValues(HWND dialog);
  void UpdateControls(HWND dialog);

  HWND parent_;
  bool updating_ = false;
};
