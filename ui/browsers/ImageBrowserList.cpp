/*
 * Shows files as a scrolling grid of thumbnails and keeps four parallel vectors, one entry per
 * item shown, that map each item to a file of the file type and hold its image and flags. Files
 * arrive through a registered window message, are appended to the file type and then pass the
 * filter in AddItem. Painting renders a missing thumbnail the first time its cell is in view.
 * Rebuild and ApplyFilter empty the vectors together, so item numbers, selection and scroll
 * position do not survive them. Attach has to run before the window procedure can reach the
 * object.
 */
#include "ui/browsers/ImageBrowserList.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/BusyCursor.h"
#include "ui/browsers/BrowserFileType.h"

namespace {

constexpr int kCellGap = 12;
constexpr int kTextHeight = 18;

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // letters beyond ASCII can give in a signed char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last extension goes: "C:\Art\logo.v2.jpg" gives "logo.v2".
std::string BaseNameOf(const std::string& path) {
  const std::string name = NameOf(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

CImageBrowserList::CImageBrowserList() { CBrowserFileType::AddFileMessage(); }

CImageBrowserList::~CImageBrowserList() {
  FreeImages();
  // Clears the back pointer so that a window outliving this object gets default handling instead
  // of a call into freed memory. The window may also have been destroyed first, hence the IsWindow
  // test.
  if (window_ && IsWindow(window_)) SetWindowLongPtr(window_, GWLP_USERDATA, 0);
}

void CImageBrowserList::RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &CImageBrowserList::WindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kImageBrowserListClass;
  RegisterClass(&wc);
}

void CImageBrowserList::Attach(HWND window) {
  window_ = window;
  // WindowProc finds the object through this pointer, so the list must stay at the same address
  // while attached.
  if (window_) SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void CImageBrowserList::SetThumbnailSize(int size) {
  if (fileType_) fileType_->SetThumbnailSize(size);
}

std::string CImageBrowserList::GetItemPath(int item) const {
  const int file = GetFileIndex(item);
  return fileType_ && file >= 0 ? fileType_->GetItemPath(file) : std::string();
}

std::string CImageBrowserList::GetItemText(int item) const {
  // A layout is named as the layout, not as the snapshot it is shown by.
  const int file = GetFileIndex(item);
  CBrowserFileThumbnailData* data = fileType_ && file >= 0 ? fileType_->GetItem(file) : nullptr;
  if (data && std::strcmp(data->GetKindExtension(), ".LYT") == 0)
    return NameOf(data->GetSourcePath());
  return NameOf(GetItemPath(item));
}

// Translates a position in the filtered list to an index in the file type, which also holds the
// files filtered out. Callers rely on -1 to recognise an item that does not exist.
int CImageBrowserList::GetFileIndex(int item) const {
  if (item < 0 || item >= static_cast<int>(itemMap_.size())) return -1;
  return static_cast<int>(itemMap_[static_cast<std::size_t>(item)]);
}

void CImageBrowserList::FreeImages() {
  for (HBITMAP image : images_)
    if (image) DeleteObject(image);
  images_.clear();
}

int CImageBrowserList::Rebuild(const std::string& filter, bool recurse) {
  CBusyCursorScope busy;
  paused_ = false;
  // The running scan is stopped before the lists are emptied and the next scan is started.
  CBrowserFileType::StopScan();
  FreeImages();
  itemMap_.clear();
  rendered_.clear();
  selected_.clear();
  scrollTop_ = 0;
  if (fileType_) fileType_->ScanFolder(folder_, recurse, window_);
  // Starts the vectors afresh from the files the file type holds at this point, so a file already
  // listed does not appear twice. Files reported later come in through OnAddFile.
  ApplyFilter(filter);
  TraceMsg("%d items added", GetItemCount());
  return 1;
}

void CImageBrowserList::ApplyFilter(const std::string& filter, bool noItems) {
  // Stored in upper case because AddItem compares it with upper-case names, and set before the
  // loop because AddItem reads it. It also applies to files that arrive later, even after a call
  // with noItems.
  filter_ = Upper(filter);
  FreeImages();
  itemMap_.clear();
  rendered_.clear();
  selected_.clear();
  scrollTop_ = 0;
  if (!noItems && fileType_)
    for (int i = 0; i < fileType_->GetCount(); ++i) AddItem(i, nullptr);
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

// Takes over the image: a file the filter refuses has it deleted here, otherwise images_ keeps it.
// With the filter "LOGO", "C:\Art\MyLogo.jpg" is admitted and "C:\Logo\star.jpg" is not, since the
// folder is left out of the comparison.
void CImageBrowserList::AddItem(int fileIndex, HBITMAP image) {
  if (!fileType_) return;
  if (fileIndex < 0) fileIndex = fileType_->GetCount() - 1;
  const std::string path = fileType_->GetItemPath(fileIndex);
  if (fileIndex < 0 || path.empty() || Upper(BaseNameOf(path)).find(filter_) == std::string::npos) {
    if (image) DeleteObject(image);
    return;
  }
  // The four vectors must grow together, as an item number indexes them all. An item given an
  // image still counts as not rendered, so painting replaces that image unless the list is paused.
  itemMap_.push_back(static_cast<unsigned>(fileIndex));
  images_.push_back(image);
  rendered_.push_back(false);
  selected_.push_back(false);
  if (window_ && redraw_) InvalidateRect(window_, nullptr, FALSE);
}

std::vector<int> CImageBrowserList::GetSelectedItems() const {
  std::vector<int> items;
  for (std::size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) items.push_back(static_cast<int>(i));
  return items;
}

int CImageBrowserList::CellWidth() const {
  return (fileType_ ? fileType_->GetThumbnailSize() : 200) + kCellGap;
}

int CImageBrowserList::CellHeight() const {
  return (fileType_ ? fileType_->GetThumbnailSize() : 200) + kTextHeight + kCellGap;
}

int CImageBrowserList::Columns() const {
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  // At least one column, even in a window narrower than a cell or with no window, because
  // GetItemRect and ContentHeight divide by this.
  return std::max(1, static_cast<int>(client.right - client.left) / CellWidth());
}

int CImageBrowserList::ContentHeight() const {
  // Rounds up so that a partly filled row counts: 9 items in 4 columns give 3 rows.
  const int rows = (GetItemCount() + Columns() - 1) / Columns();
  return rows * CellHeight();
}

// With thumbnails of 100 a cell is 112 by 130. In a client 500 wide, 4 columns fit, so item 5 is
// in column 1 of row 1 and, unscrolled, its rectangle runs from (118, 136) to (218, 254). Half the
// gap lies on each side.
RECT CImageBrowserList::GetItemRect(int item) const {
  const int column = item % Columns();
  const int row = item / Columns();
  const int x = column * CellWidth() + kCellGap / 2;
  const int y = row * CellHeight() + kCellGap / 2 - scrollTop_;
  return RECT{x, y, x + CellWidth() - kCellGap, y + CellHeight() - kCellGap};
}

void CImageBrowserList::RenderThumbnail(int item) {
  const int file = GetFileIndex(item);
  if (file < 0 || !fileType_ || !window_) return;
  TraceMsg("OnGetdispinfo(%d)", item);
  const int size = fileType_->GetThumbnailSize();
  HDC windowDc = GetDC(window_);
  // Made from the window's DC, as a fresh memory DC would give a monochrome bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(windowDc, size, size);
  HDC memory = CreateCompatibleDC(windowDc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  fileType_->DrawThumbnail(file, memory, 0, 0);
  // Deselected before it is stored, so that OnPaint can select it into a DC of its own.
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(window_, windowDc);
  const auto at = static_cast<std::size_t>(item);
  if (images_[at]) DeleteObject(images_[at]);
  images_[at] = bitmap;
  rendered_[at] = true;
}

void CImageBrowserList::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window_, &ps);
  if (!dc) return;
  RECT client{};
  GetClientRect(window_, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  // The whole client area is filled here because WM_ERASEBKGND reports the erasing as done without
  // painting.
  FillRect(dc, &client, face);
  DeleteObject(face);
  const int size = fileType_ ? fileType_->GetThumbnailSize() : 200;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  for (int item = 0; item < GetItemCount(); ++item) {
    const RECT cell = GetItemRect(item);
    // Cells wholly outside the client area are skipped before the rendering step, which is what
    // keeps unseen files from being drawn.
    if (cell.bottom < client.top || cell.top > client.bottom) continue;
    // An item coming into view gets its thumbnail now, unless paused.
    const auto at = static_cast<std::size_t>(item);
    if (!rendered_[at] && !paused_) RenderThumbnail(item);
    const int x = cell.left + (cell.right - cell.left - size) / 2;
    RECT picture{x, cell.top, x + size, cell.top + size};
    if (HBITMAP image = images_[at]) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, image);
      BitBlt(dc, x, cell.top, size, size, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    } else {
      FillRect(dc, &picture, white);
    }
    if (selected_[at]) {
      // Starts 3 pixels outside the thumbnail and shrinks by 1 per pass, so the 3-pixel frame ends
      // at the picture's edge and covers none of it.
      RECT frame{picture.left - 3, picture.top - 3, picture.right + 3, picture.bottom + 3};
      for (int i = 0; i < 3; ++i) {
        FrameRect(dc, &frame, highlight);
        frame.left += 1, frame.top += 1, frame.right -= 1, frame.bottom -= 1;
      }
    }
    RECT text{cell.left, cell.top + size + 2, cell.right, cell.top + size + kTextHeight};
    const std::string name = GetItemText(item);
    DrawText(dc, name.c_str(), static_cast<int>(name.size()), &text,
             DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
  DeleteObject(highlight);
  DeleteObject(white);
  SelectObject(dc, oldFont);
  EndPaint(window_, &ps);
}

void CImageBrowserList::OnAddFile(WPARAM type, const char* path) {
  // Type 0 carries no file: it only asks for a repaint, which shows the items added without one.
  if (type == 0) {
    TraceMsg("IB Redraw");
    redraw_ = true;
    if (window_) InvalidateRect(window_, nullptr, FALSE);
    return;
  }
  if (!fileType_ || !path) return;
  TraceMsg("Add file msg : type = %d, file = %s", static_cast<int>(type), path);
  auto item =
      CreateBrowserThumbnailData(static_cast<int>(type), path, fileType_->GetThumbnailSize());
  if (!item) return;
  HBITMAP image = nullptr;
  if (type == 5 && window_) {
    HDC dc = GetDC(window_);
    // Taken before the item is moved into the file type, after which the local pointer is empty.
    image = item->GetBitmap(dc);
    ReleaseDC(window_, dc);
  }
  fileType_->AddItem(std::move(item));
  // Keeps AddItem from invalidating the window for each file. The file has to be in the file type
  // already, because -1 stands for its last one.
  redraw_ = false;
  AddItem(-1, image);
  redraw_ = true;
}

void CImageBrowserList::OnLeftButtonDown(POINT point, WPARAM keys) {
  // Windows sends wheel messages to the window with the focus, so a click makes the wheel scroll
  // this list.
  SetFocus(window_);
  int hit = -1;
  for (int item = 0; item < GetItemCount(); ++item) {
    const RECT cell = GetItemRect(item);
    if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top &&
        point.y < cell.bottom) {
      hit = item;
      break;
    }
  }
  // Clearing before the toggle makes a plain click always select the item hit, while with Ctrl the
  // click flips it. A plain click between cells leaves nothing selected.
  if (!(keys & MK_CONTROL)) std::fill(selected_.begin(), selected_.end(), false);
  if (hit >= 0)
    selected_[static_cast<std::size_t>(hit)] = !selected_[static_cast<std::size_t>(hit)];
  for (int item : GetSelectedItems())
    if (CBrowserFileThumbnailData* data =
            fileType_ ? fileType_->GetItem(GetFileIndex(item)) : nullptr)
      data->picked = true;
  InvalidateRect(window_, nullptr, FALSE);
}

void CImageBrowserList::ScrollBy(int pixels) {
  RECT client{};
  GetClientRect(window_, &client);
  const int most = std::max(0, ContentHeight() - static_cast<int>(client.bottom - client.top));
  // Keeps the last row from scrolling above the window's bottom: content of 390 in a client of 300
  // allows 90, so two steps of 65 end at 65 and then 90.
  const int top = std::clamp(scrollTop_ + pixels, 0, most);
  if (top == scrollTop_) return;
  scrollTop_ = top;
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CImageBrowserList::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CImageBrowserList*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // Tested apart from the switch because a registered message gets its number at run time and
  // cannot be a case label.
  if (self && msg == CBrowserFileType::AddFileMessage()) {
    self->OnAddFile(wParam, reinterpret_cast<const char*>(lParam));
    return 0;
  }
  switch (msg) {
    case WM_PAINT:
      if (!self) break;
      self->OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      if (!self) break;
      self->OnLeftButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      if (!self) break;
      // One wheel notch is 120, so it moves half a cell: with cells 130 high, 65 pixels. The sign
      // is reversed because turning the wheel forward gives a positive delta and must lower the
      // scroll position.
      self->ScrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) * self->CellHeight() / 240);
      return 0;
    case WM_SIZE:
      if (self) InvalidateRect(window, nullptr, FALSE);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, msg, wParam, lParam);
}
