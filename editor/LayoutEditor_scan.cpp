// Scanning images into the layout: the scanner source chosen with Select
// Source (kept in the settings), its scan dialog, and every page scanned
// becomes a bitmap graphic a third of the page high, added where the page
// starts. The scanner connection keeps the scanning library set up between
// acquisitions.
#include <algorithm>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "devices/ProgressDlg.h"
#include "devices/SelectSourceDlg.h"
#include "devices/TwainConnection.h"
#include "devices/WiaAcquisition.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/ScannerSession.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kIdProductName = 7001;

// The frame is disabled while the scanner works and given back its focus
// afterwards, also when the scan fails.
struct FrameDisabledScope {
  explicit FrameDisabledScope(HWND frame) : frame_(frame) {
    if (frame_) ::EnableWindow(frame_, FALSE);
  }
  ~FrameDisabledScope() {
    if (!frame_) return;
    ::EnableWindow(frame_, TRUE);
    ::SetFocus(frame_);
  }
  HWND frame_;
};

// The scanned pixels as a bitmap fill of a rectangle of the size.
bool MakeScannedGraphic(const ImageBitmap& image, float width, float height, CGraphic& out) {
  out.Create(nullptr, nullptr, false);
  out.SetName("Scan");
  if (!out.Blender || !out.Blender->NewBitmap(image.Width(), image.Height(), 32)) return false;
  CLeadBitmap& bitmap = *out.Blender->GetLeadBitmap();
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      bitmap.SetPixel(x, y, image.GetPixel(x, y) | 0xFF000000u);
  out.Blender->Kind = BLEND_KIND_BITMAP;
  out.AddRectLoop(0, height, width, 0);
  out.RecalcBoundsAndOrigin(0, 0, nullptr);
  out.SetBitmapDimensions(width, height);
  return true;
}

// The source chosen with Select Source.
constexpr const char* kScannerSourceKey = "ScannerSource";

std::string ChosenSource() {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(kScannerSourceKey, "") : "";
}

// The program's identity for the scanner connection, with its main window.
void SetScannerIdentity() {
  TwainSetIdentity({"Orvanta", GetResString(kIdProductName), GetProductCaption()}, MainAppWindow);
}

// A BMP stream read back into a bitmap; false when it cannot be read.
bool DecodeStream(const std::vector<unsigned char>& stream, ImageBitmap& out) {
  HBITMAP bitmap = LoadImageBitmapFromMemory(stream.data(), stream.size());
  if (!bitmap) return false;
  BITMAP info{};
  bool done = false;
  if (GetObject(bitmap, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight > 0) {
    std::vector<unsigned char> bits(static_cast<std::size_t>(info.bmWidth) * info.bmHeight * 4);
    if (GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data()) > 0)
      done = out.LoadBgra32(bits.data(), info.bmWidth, info.bmHeight, info.bmWidth * 4L);
  }
  DeleteObject(bitmap);
  return done;
}

// A scan's message under its title. The text is copied first: it may sit
// in the same temporary buffer the message is formatted into.
void ShowScanMessage(const char* title, const std::string& text) {
  const std::string titled = std::string(TranslateText(title)) + ": " + text;
  AppMessageBox(titled.c_str(), GetProductCaption(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int CLayoutEditor::PlaceScannedImage(const ImageBitmap& image, const char* title) {
  float pageWidth = 0, pageHeight = 0, gridX = 0, gridY = 0;
  GetLayoutSizeAndGrid(pageWidth, pageHeight, gridX, gridY);
  const float height = pageHeight > 0 ? pageHeight / 3 : 1;
  const float width = height * static_cast<float>(image.Width()) / std::max(1, image.Height());
  CGraphic scanned;
  if (!MakeScannedGraphic(image, width, height, scanned)) {
    scanned.Delete();
    ShowScanMessage(title, "the image is too large.");
    return 0;
  }
  CGraphic* added = AddPartOnLayer(scanned, true, true, 0);
  scanned.Delete();
  // The new part is drawn at once, as an import's is.
  if (added) {
    added->ClearNoDraw(1);
    RepaintViewAtOnce();
  }
  TraceMsg("%s: %d x %d pixels %s", title, image.Width(), image.Height(),
           added ? "added" : "not added");
  return added ? 1 : 0;
}

void CLayoutEditor::SelectScanner() {
  SetScannerIdentity();
  if (!TwainOpenDSM()) return;
  const std::vector<std::string> sources = TwainSession()->ListSources();
  if (sources.empty()) {
    TwainOpenDS("");  // reports that there is no source
    TwainCloseAll();
    return;
  }
  CSelectSourceDlg dialog(MainAppWindow, sources, ChosenSource());
  if (dialog.DoModal() == IDOK && CurrentSettingsStore)
    CurrentSettingsStore->SetString(kScannerSourceKey, dialog.chosen.c_str());
  TwainCloseAll();
}

int CLayoutEditor::AcquireFromScanner(const char* title) {
  SetScannerIdentity();
  std::vector<ImageBitmap> pages;
  std::string error;
  bool cancelled = false;
  {
    FrameDisabledScope disabled(MainAppWindow);
    if (TwainOpenDSM() && TwainOpenDS(ChosenSource()) && TwainEnableDS()) {
      CProgressDlg progress(MainAppWindow);
      ScannerSession& session = *TwainSession();
      session.AcquirePages(
          false, [&pages](const ImageBitmap& page) { pages.push_back(page); },
          [&progress](int percent) {
            return WiaProgressCallback(kStatusTransferFromDevice, percent, &progress) ==
                   kAcquireOk;
          });
      cancelled = session.WasCancelled();
      error = session.GetErrorText();
      if (error.empty() && pages.empty() && !cancelled) error = "No image was scanned.";
    }
    TwainCloseAll();
  }
  int placed = 0;
  for (const ImageBitmap& page : pages) placed += PlaceScannedImage(page, title);
  if (!error.empty()) {
    ShowScanMessage(title, error);
  } else if (cancelled) {
    ShowScanMessage(title, FormatTemp511("cancelled; %d page(s) placed.", placed));
  }
  return placed > 0 ? 1 : 0;
}

void CLayoutEditor::AcquireScannedImage() {
  // The key is written back so that it exists with its value; both of its
  // values acquire through the scanner connection.
  if (CurrentSettingsStore) {
    const int lead = CurrentSettingsStore->GetIntDefault("UseLeadTWAIN", 0);
    CurrentSettingsStore->SetInt("UseLeadTWAIN", lead);
  }
  AcquireFromScanner("Scan");
}

void CLayoutEditor::ScanWithWIA() {
  SetScannerIdentity();
  std::vector<std::vector<unsigned char>> streams;
  int count = 0;
  std::string error;
  long result = kAcquireOk;
  {
    FrameDisabledScope disabled(MainAppWindow);
    result = AcquireWIA(MainAppWindow, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &count, &streams, &error);
    TwainCloseAll();
  }
  int placed = 0;
  for (const std::vector<unsigned char>& stream : streams) {
    ImageBitmap image;
    if (DecodeStream(stream, image)) placed += PlaceScannedImage(image, "WIA Scan");
  }
  if (result == kAcquireCancelled && count > 0) {
    ShowScanMessage("WIA Scan", FormatTemp511("cancelled; %d page(s) placed.", placed));
  } else if (result != kAcquireOk && result != kAcquireCancelled) {
    ShowScanMessage("WIA Scan", error.empty() ? "no image arrived." : error);
  } else if (result == kAcquireOk && placed == 0) {
    ShowScanMessage("WIA Scan", "No image was scanned.");
  }
}
