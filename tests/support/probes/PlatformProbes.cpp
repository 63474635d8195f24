// Functions of the platform code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/dialogs/CredentialsPromptInternals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/FileDialogInternals.h"
#include "platform/dialogs/HotKeyControl.h"
#include "platform/dialogs/ListBoxColumns.h"
#include "platform/dialogs/MessageBoxInternals.h"
#include "platform/dialogs/PreviewBoxLabel.h"
#include "platform/dialogs/ProgramFileDialog.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/files/Archive.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/FileLock.h"
#include "platform/files/Workbook.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/framework/WinAppInternals.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiPrintingInternals.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/RegionObject.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gl/GLOffscreen.h"
#include "platform/net/InternetSession.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/system/ClipboardFormatsInternals.h"
#include "platform/system/LastError.h"
#include "platform/system/MailSenderInternals.h"
#include "platform/system/ScreenPixelReaderInternals.h"
#include "platform/system/ShellOpenInternals.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/BusyInputScope.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/CursorsInternals.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/DropFilesInternals.h"
#include "platform/windows/MenuRecord.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/ScriptedInput.h"

void CHotKeyCtrl::GetHotKey(WORD* vk, WORD* modifiers) const {
  const LRESULT value = m_hWnd ? SendMessage(HKM_GETHOTKEY, 0, 0) : 0;
  if (vk) *vk = static_cast<WORD>(value & 0xFF);
  if (modifiers) *modifiers = static_cast<WORD>((value >> 8) & 0xFF);
}

void CHotKeyCtrl::SetHotKey(WORD vk, WORD modifiers) const {
  SendMessage(HKM_SETHOTKEY, static_cast<WPARAM>((vk & 0xFF) | ((modifiers & 0xFF) << 8)), 0);
}

std::size_t CArchive::GetPosition() const {
  return mode_ == load ? pos_ : written_ + buffer_.size();
}

int CListBox::GetItemHeight() const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT)); }

const WorkbookSheet* CWorkbook::FindSheet(const std::string& name) const {
  return const_cast<CWorkbook*>(this)->FindSheet(name);
}

std::string GdiLiveObjectReport() {
  const GdiObjectCounts c = GdiLiveObjectCounts();
  return "DC " + std::to_string(c.dcs) + ", Pen " + std::to_string(c.pens) + ", Brush " +
         std::to_string(c.brushes) + ", Font " + std::to_string(c.fonts) + ", Bitmap " +
         std::to_string(c.bitmaps) + ", Region " + std::to_string(c.regions) + ", Palette " +
         std::to_string(c.palettes);
}

void CGLOffscreen::SetDisabled(bool disabled) { disabled_ = disabled; }

void CInternetSession::SetTimeouts(long connectSeconds, long stallSeconds) {
  connectSeconds_ = connectSeconds > 0 ? connectSeconds : 30;
  stallSeconds_ = stallSeconds > 0 ? stallSeconds : 60;
}

void CInternetSession::SetCertificateAuthorityFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(authorityLock_);
  authorityFile_ = path;
}

namespace {

LONG RoundToLong(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

}  // namespace

int GetMapMode(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dc->St().mapMode : 0;
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) {
    const PointD d = dc->ToDevice(points[i].x, points[i].y);
    points[i] = POINT{RoundToLong(d.x), RoundToLong(d.y)};
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) {
    const PointD l = dc->ToLogical(points[i].x, points[i].y);
    points[i] = POINT{RoundToLong(l.x), RoundToLong(l.y)};
  }
  return TRUE;
}

BOOL GetWindowExtEx(HDC hdc, SIZE* out) {
  return ReadDcState(hdc, out, &DeviceContextRecord::State::windowExt);
}
BOOL GetCurrentPositionEx(HDC hdc, POINT* out) {
  return ReadDcState(hdc, out, &DeviceContextRecord::State::position);
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data) {
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  if (!bytes) return 0;
  if (!data) return static_cast<UINT>(bytes->size());
  const UINT copied = std::min<UINT>(size, static_cast<UINT>(bytes->size()));
  std::memcpy(data, bytes->data(), copied);
  return copied;
}

std::vector<std::uint8_t> WritePlaceableHeader(const PLACEABLEHEADER& header) {
  std::vector<std::uint8_t> out;
  std::uint8_t field[4];
  auto put16 = [&](std::uint16_t v) {
    PutLE16(field, v);
    out.insert(out.end(), field, field + 2);
  };
  PutLE32(field, header.key);
  out.insert(out.end(), field, field + 4);
  put16(header.handle);
  for (std::int16_t v : {header.left, header.top, header.right, header.bottom})
    put16(static_cast<std::uint16_t>(v));
  put16(header.unitsPerInch);
  PutLE32(field, header.reserved);
  out.insert(out.end(), field, field + 4);
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= GetLE16(out.data() + i);
  put16(sum);
  return out;
}

bool IsStandardCursor(HCURSOR cursor) { return cursor && cursor->id != 0; }

bool CHotKeyCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  RegisterHotKeyControlClass();
  return CWnd::Create(kHotKeyControlClass, "", style | WS_CHILD, rect, parent, id);
}

std::string WorkbookColumnLetters(int column) {
  if (column < 1 || column > kWorkbookMaxColumns) return std::string();
  std::string letters;
  while (column > 0) {
    const int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  lower = lower_;
  upper = upper_;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = GdiObjectRegistry::Instance().Find<RegionObject>(region, GdiKind::Region);
  return r && r->shape.Contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  RegionObject* r = GdiObjectRegistry::Instance().Find<RegionObject>(region, GdiKind::Region);
  if (!r || !box) return ERROR;
  *box = r->shape.Bounds();
  return r->shape.Complexity();
}

void SetLastError(int code) { errno = code; }

BOOL IsMenu(HMENU menu) { return MenuLookup(menu) ? TRUE : FALSE; }

int GetMenuBarHeight(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w ? w->menuBand : 0;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (threadId != PlatformUiThreadId()) return FALSE;
  return PostMessage(nullptr, msg, wParam, lParam);
}

void QueueQuitAnswered() {
  std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
  MessageQueueRecord().quitPending = false;
}

int PlatformRun() {
  // Messages queued before the loop starts (a quit request too) are
  // delivered by it; the quit request it ends on is answered with it.
  QueueWake();
  int code = QApplication::exec();
  QueueQuitAnswered();
  return code;
}

void PlatformProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::string GetControlToolTip(HWND control) {
  QWidget* widget = control ? WindowWidget(control) : nullptr;
  return widget ? widget->toolTip().toStdString() : std::string();
}

BOOL SaveWindowImage(HWND hwnd, const char* path) {
  QWidget* widget = WindowWidget(hwnd);
  if (!widget || !path) return FALSE;
  QPixmap shot = widget->grab();
  QString name = QString::fromUtf8(path);
  const char* format = name.contains('.') ? nullptr : "PNG";
  return shot.save(name, format) ? TRUE : FALSE;
}

QWidget* ScriptedInputWidget(HWND window) { return window ? WindowWidget(window) : nullptr; }

QPoint ScriptedInputPoint(HWND window, POINT client) {
  const WindowState* state = window ? WindowLookup(window) : nullptr;
  const int band = state ? state->menuBand : 0;
  return QPoint(static_cast<int>(client.x), static_cast<int>(client.y) + band);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  if (!IsLiveDrop(drop) || !point) return FALSE;
  *point = drop->point;
  return TRUE;
}

void SetCredentialsPromptHandler(CredentialsPromptHandler handler) {
  std::lock_guard<std::mutex> hold(credentials_prompt_internals::g_handlerLock);
  credentials_prompt_internals::g_handler = std::move(handler);
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
  FileDialogRunner old = std::move(file_dialog_internals::Runner());
  file_dialog_internals::Runner() = std::move(runner);
  return old;
}

unsigned GetMessageBeepCount() { return message_box_internals::g_beepCount; }

CWinApp* AfxGetApp() { return win_app_internals::g_app; }

void SetMailSender(MailSender* sender) { mail_sender_internals::g_sender = sender; }

void SetScreenPixelReader(ScreenPixelReader* reader) {
  screen_pixel_reader_internals::g_reader = reader;
}

void SetShellRecorder(CShellRecorder* recorder) { shell_open_internals::Recorder() = recorder; }

bool ProgramFileDialog::SelectInList(const QString& fileName) {
  const QModelIndex index =
      model_->index(QDir(QString::fromStdString(Folder())).filePath(fileName));
  if (!index.isValid()) return false;
  auto* view = static_cast<QAbstractItemView*>(views_->currentWidget());
  view->setCurrentIndex(index);
  return true;
}

QRect ProgramFileDialog::PreviewArea() const {
  return preview_ ? preview_->PictureRect() : QRect();
}

void ProgramFileDialog::PressButton(int id) {
  if (auto* button = findChild<QPushButton*>(QString("button%1").arg(id))) button->click();
}

QPixmap ProgramFileDialog::PreviewPicture() const {
  return preview_ ? preview_->pixmap() : QPixmap();
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  if (auto* own = WindowOwnScrollBarOf(window, bar)) {
    if (minimum) *minimum = own->minimum;
    if (maximum) *maximum = own->maximum;
    return TRUE;
  }
  QScrollBar* b = ScrollBarWidgetOf(window, bar);
  if (!b) return FALSE;
  if (minimum) *minimum = b->minimum();
  if (maximum) *maximum = b->maximum();
  return TRUE;
}

int GetScrollPos(HWND window, int bar) {
  if (auto* own = WindowOwnScrollBarOf(window, bar)) return own->position;
  QScrollBar* b = ScrollBarWidgetOf(window, bar);
  return b ? b->value() : 0;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.isEmpty() ? RECT{0, 0, 0, 0} : WindowRectOf(w->update.boundingRect());
  return w->update.isEmpty() ? FALSE : TRUE;
}

template <typename T>
bool ReadExtra(const std::vector<unsigned char>& bytes, int offset, T* value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
  // Little-endian byte order, as the record is laid out on every build.
  std::uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t{bytes[offset + i]} << (8 * i);
  *value = static_cast<T>(v);
  return true;
}

template <typename T>
bool WriteExtra(std::vector<unsigned char>& bytes, int offset, T value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
  auto v = static_cast<std::uint64_t>(value);
  for (size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
  return true;
}

// Reads or writes one field of a class record; value is in/out.
template <typename T>
bool ClassField(WindowClassRecord& rec, int index, bool write, T* value) {
  auto swap = [&](auto& field) {
    using F = std::remove_reference_t<decltype(field)>;
    T old;
    if constexpr (std::is_pointer_v<F>) {
      old = static_cast<T>(reinterpret_cast<std::uintptr_t>(field));
      if (write) field = reinterpret_cast<F>(static_cast<std::uintptr_t>(*value));
    } else {
      old = static_cast<T>(field);
      if (write) field = static_cast<F>(*value);
    }
    *value = old;
    return true;
  };
  if (index >= 0) {
    T old;
    if (!ReadExtra(rec.extra, index, &old)) return false;
    if (write) WriteExtra(rec.extra, index, *value);
    *value = old;
    return true;
  }
  switch (index) {
    case GCL_STYLE:
      return swap(rec.style);
    case GCLP_WNDPROC:
      return swap(rec.proc);
    case GCLP_HCURSOR:
      return swap(rec.cursor);
    case GCLP_HBRBACKGROUND:
      return swap(rec.background);
    case GCLP_HICON:
      return swap(rec.icon);
    case GCLP_HICONSM:
      return swap(rec.iconSmall);
    case GCLP_HMODULE:
      return swap(rec.instance);
    case GCL_CBWNDEXTRA:
      if (write) return false;  // fixed when the class is registered
      *value = static_cast<T>(rec.windowExtraBytes);
      return true;
    case GCL_CBCLSEXTRA:
      if (write) return false;
      *value = static_cast<T>(rec.extra.size());
      return true;
    case GCW_ATOM:
      if (write) return false;
      *value = static_cast<T>(rec.atom);
      return true;
    default:
      return false;
  }
}

template <typename T>
T ClassLong(HWND hwnd, int index, bool write, T value) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return 0;
  if (!ClassField(*w->cls, index, write, &value)) return 0;
  return value;
}

DWORD GetClassLong(HWND hwnd, int index) { return ClassLong<DWORD>(hwnd, index, false, 0); }

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  return ClassLong<ULONG_PTR>(hwnd, index, false, 0);
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return ClassLong<ULONG_PTR>(hwnd, index, true, static_cast<ULONG_PTR>(value));
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return WindowClassRegister(*wc);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto rec = WindowClassFind(className);
  if (!rec || rec->windows > 0) return FALSE;
  rec->registered = false;
  WindowClasses().erase(rec->atom);
  return TRUE;
}

bool CBusyInputScope::IsActive() { return BusyInputActiveFilter() != nullptr; }

int CBusyInputScope::GetHeldCount() {
  return BusyInputActiveFilter() ? static_cast<int>(BusyInputActiveFilter()->held.size()) : 0;
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count) {
  AcceleratorRecord* record = AcceleratorLookup(table);
  if (!record) return 0;
  int size = static_cast<int>(record->entries.size());
  if (!entries) return size;
  int n = count < size ? count : size;
  for (int i = 0; i < n; ++i) entries[i] = record->entries[static_cast<std::size_t>(i)];
  return n < 0 ? 0 : n;
}

std::string GetMenuItemTip(HMENU menu, UINT item, UINT flags) {
  const MenuItem* found = MenuFindItem(menu, item, flags);
  return found ? found->tip : std::string();
}

BOOL IsComboListShown(HWND combo) {
  // A hidden list is still dropped, its window hidden with the view in it.
  auto* box = qobject_cast<QComboBox*>(DialogControlWidget(combo));
  return box && SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) && box->view()->isVisible() ? TRUE
                                                                                        : FALSE;
}

bool DialogTemplateExists(const char* templateName) {
  return FindDialogTemplate(templateName) != nullptr;
}

int GetListBoxColumnWidth(HWND list, int column) {
  QHeaderView* header = ListBoxColumnsHeaderOf(ListBoxColumnsListOf(list));
  if (!header || column < 0 || column >= header->count()) return -1;
  return header->sectionSize(column);
}

std::string GetListBoxColumnTitle(HWND list, int column) {
  QHeaderView* header = ListBoxColumnsHeaderOf(ListBoxColumnsListOf(list));
  if (!header || column < 0 || column >= header->count()) return {};
  return header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
}

bool FileLock::IsLockedElsewhere(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock = WholeFile(F_WRLCK);
  const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

int GetClipboardFormatName(UINT format, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  ClipboardFormats& formats = ClipboardFormatTable();
  std::lock_guard<std::mutex> guard(formats.lock);
  auto it = formats.byNumber.find(format);
  if (it == formats.byNumber.end()) return 0;
  std::size_t n = std::min(it->second.name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, it->second.name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

bool IsUserInputHeld() { return g_queueInputHolds > 0; }

std::string CurrentToolTipText() { return ToolTipShownText(); }

HWND CPropertySheet::Create() {
  if (pages_.empty() || window_) return nullptr;
  return CreateBuiltDialog(FormBuilder(), parent_, &SheetProc, reinterpret_cast<LPARAM>(this));
}

void InputReset() {
  g_inputSyncState.fill(0);
  g_inputAsyncState.fill(0);
  g_inputAsyncPressed.fill(false);
  for (InputKeyText& k : g_inputKeyTexts) k = InputKeyText{};
}

namespace Gdiplus {

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (mode == PixelOffsetModeInvalid) return last_ = InvalidParameter;
  pixelOffset_ = mode;
  return last_ = Ok;
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  if (count < 2 || path.AddLines(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p0, const PointF& p1, const PointF& p2,
                            const PointF& p3) {
  GraphicsPath path;
  path.AddBezier(p0, p1, p2, p3);
  return Stroke(pen, path);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddEllipse(x, y, width, height);
  return Stroke(pen, path);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddEllipse(x, y, width, height);
  return Fill(brush, path);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddRectangle(RectF(x, y, width, height));
  return Stroke(pen, path);
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  // Four Bézier quarters; k places the control points on the tangents.
  const REAL k = 0.5522847498f;
  const REAL rx = width / 2, ry = height / 2;
  const REAL cx = x + rx, cy = y + ry;
  StartFigure();
  const PointF pts[13] = {{cx + rx, cy}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry},
                          {cx, cy + ry}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry},
                          {cx - rx, cy}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry},
                          {cx, cy - ry}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry},
                          {cx + rx, cy}};
  AddBeziers(pts, 13);
  return CloseFigure();
}

Status GraphicsPath::AddBeziers(const PointF* points, int count) {
  if (!points || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  for (int i = 0; i + 3 < count; i += 3)
    AddBezier(points[i], points[i + 1], points[i + 2], points[i + 3]);
  return Ok;
}

}  // namespace Gdiplus

int GetPrinterDCPageCount(HDC hdc) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->Pages() : 0;
}

BOOL GetViewportExtEx(HDC hdc, SIZE* out) {
  return ReadDcState(hdc, out, &DeviceContextRecord::State::viewportExt);
}
