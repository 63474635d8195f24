/*
 * Shows the current print job as a scaled page in a child window of the print dialog and keeps two
 * rulers in step with it. AttachDialog puts the windows over the dialog's placeholders; from then
 * on a WM_PAINT goes through Paint to Render, which runs a print pass into an off-screen bitmap,
 * copies one page to the window and hands the page's range to the rulers. The window procedure
 * finds its state through PrintPreview(), so Detach has to run before those windows are used no
 * more.
 */
#include "editor/print/PrintPreview.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/startup/LibInit.h"
#include "core/startup/LibWindowClasses.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrintRuler.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

// A child window of the class over the dialog's placeholder control, which
// it hides; null when the dialog has no such control.
HWND ReplacePlaceholder(HWND dialog, int id, const char* className, DWORD style) {
  HWND placeholder = GetDlgItem(dialog, id);
  if (!placeholder) return nullptr;
  RECT r{};
  GetWindowRect(placeholder, &r);
  POINT topLeft{r.left, r.top};
  // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
  // client coordinates.
  ScreenToClient(dialog, &topLeft);
  ShowWindow(placeholder, SW_HIDE);
  // The new window's id is the placeholder's plus 10000 (423 becomes 10423), so GetDlgItem with
  // the old id still finds the hidden control.
  return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, topLeft.x, topLeft.y,
                        r.right - r.left, r.bottom - r.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id + 10000)), nullptr,
                        nullptr);
}

}  // namespace

CPrintPreview& PrintPreview() {
  static CPrintPreview preview;
  return preview;
}

void CPrintPreview::AttachDialog(HWND dialog, CLayoutEditor* editor) {
  dialog_ = dialog;
  editor_ = editor;
  window_ = ReplacePlaceholder(dialog, kPreviewId, kPrintPreviewClass, 0);
  HWND h = ReplacePlaceholder(dialog, kHorizontalPrintRulerId, kPrintRulerClass,
                              kPrintRulerHorizontal);
  HWND v = ReplacePlaceholder(dialog, kVerticalPrintRulerId, kPrintRulerClass,
                              kPrintRulerVertical);
  // The ruler object is made in WM_CREATE, inside CreateWindowEx, so it can be fetched at once. A
  // missing placeholder gives a null window and then a null ruler, which the other methods test
  // for.
  horizontal_ = PrintRulerOf(h);
  vertical_ = PrintRulerOf(v);
}

// Destroys nothing. The ruler objects are deleted with their windows, so these pointers must not
// be used after that; with them null, Invalidate and Render do nothing.
void CPrintPreview::Detach() {
  dialog_ = window_ = nullptr;
  horizontal_ = vertical_ = nullptr;
  editor_ = nullptr;
}

// Only the preview is painted at once. Its rendering invalidates the rulers again through
// SetRanges, and they follow with their own WM_PAINT.
void CPrintPreview::Invalidate(bool updateNow) {
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  if (horizontal_) InvalidateRect(horizontal_->Window(), nullptr, TRUE);
  if (vertical_) InvalidateRect(vertical_->Window(), nullptr, TRUE);
  if (updateNow && window_) UpdateWindow(window_);
}

// The range is copied into members because the rulers keep the addresses of the floats and read
// them when they paint; addresses in the caller's FRECT would not last that long.
void CPrintPreview::SetRanges(const FRECT& world, const RECT& device) {
  worldLeft_ = world.left;
  worldRight_ = world.right;
  worldTop_ = world.top;
  worldBottom_ = world.bottom;
  device_ = device;
  // The rulers measure from their own edge: the offsets put the page's
  // start where the preview shows it.
  if (horizontal_) {
    RECT rc{};
    GetClientRect(horizontal_->Window(), &rc);
    // The ruler takes its thickness and the 2 off again, which leaves device.left as the pixel of
    // the range's start.
    horizontal_->SetOffset(device.left + rc.bottom + 2);
    horizontal_->SetLength(device.right - device.left);
    horizontal_->SetRangeStart(&worldLeft_);
    horizontal_->SetRangeEnd(&worldRight_);
    InvalidateRect(horizontal_->Window(), nullptr, TRUE);
  }
  if (vertical_) {
    RECT rc{};
    GetClientRect(vertical_->Window(), &rc);
    // Once the ruler has taken off its thickness and 2, device.bottom + 17 is left, and DrawTick
    // takes off the 17: a page 300 high gives 317, and the start's tick lies at 300. The length is
    // negative because values grow upwards.
    vertical_->SetOffset(device.bottom + 17 + rc.right + 2);
    vertical_->SetLength(-(device.bottom - device.top));
    vertical_->SetRangeStart(&worldBottom_);
    vertical_->SetRangeEnd(&worldTop_);
    InvalidateRect(vertical_->Window(), nullptr, TRUE);
  }
}

void CPrintPreview::Render(HDC dc) {
  if (!window_ || !editor_) return;
  RECT client{};
  GetClientRect(window_, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  CPrintJob& job = PrintJob();
  CPrintOptions& options = PrintOptions();
  const CPrinterInfo& printer = PrinterRecord();
  // Without a printable size only the grey face is shown, and the rulers keep their last range.
  if (!job.PrintableWidth || !job.PrintableHeight) return;
  scale_ = ComputePreviewScale(job.PrintableWidth, job.PrintableHeight, client.right, client.bottom);
  // Rounded down: 4800 x 6400 at scale 0.125 gives 600 x 800. A side that comes to 0 ends the
  // rendering before a bitmap is made.
  const int w = static_cast<int>(job.PrintableWidth * scale_);
  const int h = static_cast<int>(job.PrintableHeight * scale_);
  if (w <= 0 || h <= 0) return;
  const RECT page{0, 0, w, h};
  FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The page is drawn into a bitmap of its own, then shown.
  HDC memory = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(w, h, &bits);
  HGDIOBJ old = SelectObject(memory, bitmap);
  FillRect(memory, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  try {
    CPrintPass pass(*editor_);
    const CPrintedPass printed = pass.PrintWorkSpace(memory, false, scale_);
    pageTotal_ = std::max(1, printed.totalPages);
    // PreviewPage counts from 1 and is clamped here without changing the option: page 5 of 3 shows
    // index 2. pageTotal_ is at least 1, so the size test below is still needed for a pass without
    // pages.
    const int index = std::clamp(options.PreviewPage, 1, pageTotal_) - 1;
    if (index < static_cast<int>(printed.pages.size())) {
      const CPrintedPage& shown = printed.pages[static_cast<std::size_t>(index)];
      // ShowPreview governs the graphics page only; summary pages are drawn either way.
      if (shown.graphics && !options.ShowPreview)
        DrawPreviewPlaceholder(memory, page);
      else
        SendPrintedPage(memory, shown, printed.table);
    }
    if (dialog_) SetDlgItemText(dialog_, 1600, ("of " + std::to_string(printed.totalPages)).c_str());
  } catch (...) {
    // A pass that fails in the preview only beeps; the dialog goes on.
    MessageBeep(0);
  }
  // Runs after a failed pass too, so the window then shows the white page with whatever was drawn
  // before the failure.
  BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the DC first, as GDI does not delete a bitmap that is still selected.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  // The rulers show the paper in the scale's units.
  FRECT world = PrintPageWorld(job, options, printer.OffsetX, printer.OffsetY, scale_, false);
  // A ScaleValue of 12 leaves the range as it is; 24 turns 2..10 into 4..20.
  const float k = static_cast<float>(job.ScaleValue / 12.0);
  world.InitLBRT(world.left * k, world.bottom * k, world.right * k, world.top * k);
  // This invalidates the rulers but not the preview, so a paint does not call for another one.
  SetRanges(world, page);
}

void CPrintPreview::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  if (dc) Render(dc);
  EndPaint(window_, &ps);
}

LRESULT PrintPreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (PrintPreview().Window() == window) {
        PrintPreview().Paint();
      } else {
        // A window that is not the attached preview, for example after Detach, must still validate
        // its region, or Windows would go on sending WM_PAINT.
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
      }
      return 1;
    case WM_LBUTTONDOWN:
      InvalidateRect(window, nullptr, TRUE);
      return 1;
    // Handled here so that DefWindowProc does not pass the wheel on to the parent dialog.
    case WM_MOUSEWHEEL:
      return 1;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

ATOM RegisterPrintPreviewClass(HINSTANCE module) {
  RegisterPrintRulerClass(module);
  static ATOM atom = 0;
  // The class is registered once; after a failure atom is still 0 and the next call tries again.
  if (!atom)
    atom = RegisterWndClass(module, 0x4020, &PrintPreviewWndProc, 0, 0, nullptr,
                            LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr, kPrintPreviewClass);
  return atom;
}
