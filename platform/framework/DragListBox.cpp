/*
 * Lets the user reorder a list's items by dragging, with Qt mouse events turned into window
 * messages. MouseToMessages catches the events on the list's viewport and sends them to the
 * window, where WindowProc passes them to the button and move handlers. A press is only noted;
 * OnMouseMove turns it into a drag past the threshold, and release or Escape ends it through
 * EndDrag. Points are in the window's client coordinates, and ViewportOffset converts them to and
 * from the viewport's.
 */
#include "platform/framework/DragListBox.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

QListWidget* ListOf(HWND hwnd) { return qobject_cast<QListWidget*>(DialogControlWidget(hwnd)); }

// Where the list's viewport lies in the window's client area.
QPoint ViewportOffset(HWND hwnd) {
  QListWidget* list = ListOf(hwnd);
  QWidget* host = WindowWidget(hwnd);
  if (!list || !host) return QPoint();
  return list->viewport()->mapTo(host, QPoint(0, 0));
}

// On a release Qt's buttons() no longer holds the button that was let go, so WM_LBUTTONUP arrives
// without MK_LBUTTON.
WPARAM KeysOf(const QMouseEvent* mouse) {
  WPARAM keys = 0;
  if (mouse->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (mouse->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (mouse->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (mouse->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// Turns the left button's presses, releases and double-clicks and every
// move over the list into the window's mouse messages; the list's own
// mouse handling is left out, so that the window decides the selection.
class MouseToMessages : public QObject {
 public:
  MouseToMessages(HWND hwnd, bool rightToo, QObject* parent)
      : QObject(parent), hwnd_(hwnd), rightToo_(rightToo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    UINT msg = 0;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        msg = WM_LBUTTONDOWN;
        break;
      case QEvent::MouseButtonRelease:
        msg = WM_LBUTTONUP;
        break;
      case QEvent::MouseButtonDblClick:
        msg = WM_LBUTTONDBLCLK;
        break;
      case QEvent::MouseMove:
        msg = WM_MOUSEMOVE;
        break;
      default:
        return QObject::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Moves skip this test because Qt reports no button for them. Right presses and releases
    // become messages only with rightToo_; a right double-click and the other buttons stay with
    // the list.
    if (msg != WM_MOUSEMOVE && mouse->button() != Qt::LeftButton) {
      if (!rightToo_ || mouse->button() != Qt::RightButton ||
          event->type() == QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
      msg = msg == WM_LBUTTONDOWN ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    }
    // Once the window is gone there is nobody to tell, and false lets the event go on to the list.
    if (!IsWindow(hwnd_)) return false;
    const QPoint at = mouse->position().toPoint() + ViewportOffset(hwnd_);
    ::SendMessage(hwnd_, msg, KeysOf(mouse),
                  MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
    // True ends the event here, so the list never changes its selection by itself.
    return true;
  }

 private:
  HWND hwnd_;
  bool rightToo_;
};

// The insert mark: a two-pixel bar of a halftone pattern across the list.
class InsertMark : public QWidget {
 public:
  explicit InsertMark(QWidget* parent) : QWidget(parent) {
    // The mark lies over the viewport; if it took mouse events, moves above it would not reach the
    // filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
  }
};

// The cast to short restores the sign: a point 5 pixels left of the window travels as 0xFFFB and
// comes back as -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

CDragListBox::~CDragListBox() {
  // The mark and the filter are children of the list's widgets and go
  // with them.
}

bool CDragListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  if (!CListBox::Create(style, rect, parent, id)) return false;
  TakeOverMouse();
  return true;
}

void CDragListBox::TakeOverMouse() {
  QListWidget* list = ListOf(m_hWnd);
  // A second filter would send every message twice, so a repeated call does nothing. The filter
  // copies routeRightButton_ when it is made; a later change does not reach it.
  if (!list || mouseFilter_) return;
  auto* filter = new MouseToMessages(m_hWnd, routeRightButton_, list);
  list->viewport()->installEventFilter(filter);
  // Without tracking, Qt delivers moves only while a button is down.
  list->viewport()->setMouseTracking(true);
  mouseFilter_ = filter;
}

int CDragListBox::ItemFromPt(POINT point) const {
  QListWidget* list = ListOf(m_hWnd);
  if (!list) return -1;
  const QPoint at = QPoint(point.x, point.y) - ViewportOffset(m_hWnd);
  // Points outside the visible part give -1, as does the blank space below the last item, where
  // indexAt finds nothing.
  if (!list->viewport()->rect().contains(at)) return -1;
  const QModelIndex index = list->indexAt(at);
  return index.isValid() ? index.row() : -1;
}

bool CDragListBox::GetItemRect(int index, RECT* rect) const {
  QListWidget* list = ListOf(m_hWnd);
  if (!list || !rect || index < 0 || index >= list->count()) return false;
  // A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
  // itself. An item at 0 with width 100 therefore gives 100, not 99.
  const QRect r = list->visualItemRect(list->item(index)).translated(ViewportOffset(m_hWnd));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return true;
}

bool CDragListBox::BeginDrag(POINT point) {
  const int line = ItemFromPt(point);
  if (line < 0) return false;
  DrawInsert(line);
  return true;
}

void CDragListBox::CancelDrag(POINT) { DrawInsert(-1); }

UINT CDragListBox::Dragging(POINT point) {
  const int line = ItemFromPt(point);
  DrawInsert(line);
  return line >= 0 ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CDragListBox::Dropped(int sourceIndex, POINT point) {
  DrawInsert(-1);
  const int target = ItemFromPt(point);
  if (sourceIndex < 0 || target < 0 || target == sourceIndex) return;
  // Text and data are read before the delete, which discards both. The target index is then used
  // on the shortened list: moving 0 to 2 in A, B, C, D gives B, C, A, D, and moving 3 to 1 gives
  // A, D, B, C, so the item ends at the target's index either way.
  const std::string text = GetText(sourceIndex);
  const LONG_PTR data = GetItemData(sourceIndex);
  DeleteString(sourceIndex);
  const int at = static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(target),
                                              reinterpret_cast<LPARAM>(text.c_str())));
  SetItemData(at, data);
  SetCurSel(at);
}

void CDragListBox::DrawInsert(int index) {
  insertIndex_ = index;
  QListWidget* list = ListOf(m_hWnd);
  if (!list) return;
  auto* mark = static_cast<InsertMark*>(insertMark_);
  // The mark is made on first use and then only shown, moved or hidden; the viewport owns it as
  // its parent.
  if (!mark) {
    mark = new InsertMark(list->viewport());
    insertMark_ = mark;
  }
  if (index < 0 || index >= list->count()) {
    mark->hide();
    return;
  }
  const QRect r = list->visualItemRect(list->item(index));
  // The mark covers the item's last two pixel rows: for an item at 40 with height 20, bottom() is
  // 59 and the mark takes 58 and 59.
  mark->setGeometry(0, r.bottom() - 1, list->viewport()->width(), 2);
  mark->show();
  mark->raise();
}

// pressed_ is left to the callers, which clear it themselves.
void CDragListBox::EndDrag() {
  dragging_ = false;
  dragSource_ = -1;
  DrawInsert(-1);
}

void CDragListBox::OnLButtonDown(UINT, POINT point) {
  const int line = ItemFromPt(point);
  if (line >= 0) SetCurSel(line);
}

void CDragListBox::OnMouseMove(UINT keys, POINT point) {
  if (!(keys & MK_LBUTTON) || !pressed_) return;
  if (!dragging_) {
    // Past the drag threshold of the system: 3 pixels across, 4 up or down.
    if (std::abs(point.x - pressPoint_.x) <= 3 && std::abs(point.y - pressPoint_.y) < 4) return;
    // The item is looked up where the press fell, since the pointer may already be over a
    // neighbour once the threshold is passed.
    const int source = ItemFromPt(pressPoint_);
    if (source < 0) return;
    dragSource_ = source;
    if (!BeginDrag(pressPoint_)) {
      // A refused drag also drops the press, so the next move does not ask BeginDrag again.
      dragSource_ = -1;
      pressed_ = false;
      return;
    }
    dragging_ = true;
  }
  // The move that starts the drag also comes here, so mark and cursor follow the pointer at once.
  const UINT cursor = Dragging(point);
  SetCursor(LoadCursor(nullptr, cursor == DL_STOPCURSOR ? IDC_NO : IDC_ARROW));
}

void CDragListBox::OnLButtonUp(UINT keys, POINT point) {
  pressed_ = false;
  if (!dragging_) return;
  // Noted before Dropped, so the keys are in place while it runs. EndDrag comes last because it
  // resets dragSource_.
  releaseKeys_ = keys;
  const int source = dragSource_;
  Dropped(source, point);
  EndDrag();
}

LRESULT CDragListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      pressPoint_ = PointOf(lParam);
      pressed_ = true;
      OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_KEYDOWN:
      // Outside a drag, Escape goes on to the list box like any other key.
      if (wParam == VK_ESCAPE && dragging_) {
        POINT at{};
        CancelDrag(at);
        EndDrag();
        // The button is still down at this point; with pressed_ left set, the next move would
        // start the same drag again from pressPoint_.
        pressed_ = false;
        return 0;
      }
      break;
    default:
      break;
  }
  return CListBox::WindowProc(msg, wParam, lParam);
}
