// Scanning an image into the layout: one page from the first image source
// of the scanner session becomes a bitmap graphic a third of the page high,
// added where the page starts.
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

}  // namespace

int CLayoutEditor::AcquireFromScanner(const char* title) {
  const ScannerIdentity identity{"Orvanta", GetResString(kIdProductName), GetProductCaption()};
  ImageBitmap image;
  std::string error;
  {
    FrameDisabledScope disabled(MainAppWindow);
    ScannerSession session(identity);
    if (!session.IsOpen() || !session.SelectSource("") || !session.AcquirePage(image))
      error = session.GetErrorText();
  }
  if (!error.empty() || !image.IsAllocated()) {
    if (error.empty()) error = "No image was scanned.";
    AppMessageBox(FormatTemp511("%s: %s", TranslateText(title), error.c_str()), GetProductCaption(),
                  MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  float pageWidth = 0, pageHeight = 0, gridX = 0, gridY = 0;
  GetLayoutSizeAndGrid(pageWidth, pageHeight, gridX, gridY);
  const float height = pageHeight > 0 ? pageHeight / 3 : 1;
  const float width = height * static_cast<float>(image.Width()) / std::max(1, image.Height());
  CGraphic scanned;
  if (!MakeScannedGraphic(image, width, height, scanned)) {
    scanned.Delete();
    AppMessageBox(FormatTemp511("%s: %s", TranslateText(title), "the image is too large."),
                  GetProductCaption(), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  CGraphic* added = AddPartOnLayer(scanned, true, true, 0);
  scanned.Delete();
  TraceMsg("AcquireFromScanner: %d x %d pixels %s", image.Width(), image.Height(),
           added ? "added" : "not added");
  return added ? 1 : 0;
}

void CLayoutEditor::AcquireScannedImage() {
  // The key is written back so that it exists with its value; both of its
  // values acquire through the scanner session.
  if (CurrentSettingsStore) {
    const int lead = CurrentSettingsStore->GetIntDefault("UseLeadTWAIN", 0);
    CurrentSettingsStore->SetInt("UseLeadTWAIN", lead);
  }
  AcquireFromScanner("Scan");
}

void CLayoutEditor::ScanWithWIA() { AcquireFromScanner("WIA Scan"); }
