// The standard controls of dialogs over the Qt widgets a template made: the
// control window holds the widget, answers the control messages from it and
// turns its signals into the notifications the dialog expects.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/ListBoxTabStops.h"
#include "platform/dialogs/OwnerDrawDelegate.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiFontMapping.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

namespace {

// The kind is worked out once, by KindOf from the widget's Qt type, and stored in the Control;
// ControlProc then picks the message function by it. It is finer than the window class: Edit and
// Memo windows share the edit class, Progress and Static windows the static class, so code that
// must tell them apart has to go by the kind.
enum class Kind { Button, Edit, Memo, Combo, List, Trackbar, Progress, Static };

// One record per control window, kept in Controls() from the end of the window's making until
// WM_NCDESTROY.
struct Control {
  // Guarded, because Qt can delete the widget before the window is gone; the pointer then turns
  // null and Find answers as if the window were no control.
  QPointer<QWidget> widget;
  Kind kind = Kind::Static;
  // Set while program code changes the widget, so that only the user's
  // picks and clicks are reported as such.
  bool quiet = false;
  // The font WM_SETFONT gave, answered by WM_GETFONT (not owned).
  HFONT font = nullptr;
};

// Set when the control class's own handling received the key, character or
// wheel message the input filter sent: the window's procedure passed it on.
bool g_reachedClass = false;
// Set when a control's window handed Enter or Escape to its parent.
bool g_keyToParent = false;

// ControlProc, QuietScope and others hold pointers into this map while they send messages that can
// make or destroy other controls. A std::map keeps its elements in place through that; a container
// that moves its elements would leave those pointers dangling.
std::map<HWND, Control>& Controls() {
  static std::map<HWND, Control> controls;
  return controls;
}

// Null both for a window that was never registered and for one whose widget has been deleted. The
// signal handlers call it again after a notification, since the dialog may have destroyed the
// control while handling it.
Control* Find(HWND hwnd) {
  auto it = Controls().find(hwnd);
  return (it == Controls().end() || !it->second.widget) ? nullptr : &it->second;
}

// Restores the value it found instead of clearing it, so a scope opened inside another leaves the
// outer one quiet. The destructor writes through the pointer, so the Control has to stay in the
// map until the scope ends.
struct QuietScope {
  explicit QuietScope(Control* c) : control(c), was(c->quiet) { c->quiet = true; }
  ~QuietScope() { control->quiet = was; }
  Control* control;
  bool was;
};

// QAbstractButton takes in push buttons, check boxes and radio buttons; QGroupBox does not derive
// from it and needs its own test. A widget that matches nothing here, such as a label, becomes
// Static, for which ControlProc has no messages of its own beyond text, font, focus and keys.
Kind KindOf(QWidget* widget) {
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QGroupBox*>(widget)) {
    return Kind::Button;
  }
  if (qobject_cast<QLineEdit*>(widget)) return Kind::Edit;
  if (qobject_cast<QPlainTextEdit*>(widget)) return Kind::Memo;
  if (qobject_cast<QComboBox*>(widget)) return Kind::Combo;
  if (qobject_cast<QListWidget*>(widget)) return Kind::List;
  if (qobject_cast<QSlider*>(widget)) return Kind::Trackbar;
  if (qobject_cast<QProgressBar*>(widget)) return Kind::Progress;
  return Kind::Static;
}

const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return kButtonClass;
    case Kind::Edit:
    case Kind::Memo:
      return kEditClass;
    case Kind::Combo:
      return kComboBoxClass;
    case Kind::List:
      return kListBoxClass;
    case Kind::Trackbar:
      return TRACKBAR_CLASS;
    case Kind::Progress:
      // A template's progress bar lives in a window of the static class:
      // the bar answers the progress messages by its kind, and no progress
      // class of its own is registered (a window made by that class name
      // elsewhere keeps failing as before).
      return kStaticClass;
    case Kind::Static:
      return kStaticClass;
  }
  return kStaticClass;
}

// A null pointer gives an empty string, so a text message with lParam 0 clears the text or adds an
// empty entry.
QString FromUtf8(LPARAM text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// Copies UTF-8 text into a caller's buffer of size bytes without splitting
// a character; returns the bytes copied.
LRESULT CopyOut(const QString& text, char* buffer, std::size_t size) {
  // With no room at all, not even the terminator is written. Otherwise the buffer is terminated,
  // also when the text had to be cut.
  if (!buffer || size == 0) return 0;
  QByteArray bytes = text.toUtf8();
  std::size_t n = static_cast<std::size_t>(bytes.size());
  if (n > size - 1) {
    // The byte at n is the first one left out; while it is a UTF-8 continuation byte the cut lies
    // inside a character and moves back. For the bytes 61 C3 A9 and a size of 3, n starts at 2,
    // the byte there is A9, so n becomes 1, where C3 starts a character: one byte is copied and
    // the half character is dropped.
    n = size - 1;
    while (n > 0 && (static_cast<unsigned char>(bytes[static_cast<int>(n)]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, bytes.constData(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Buffers of CB_GETLBTEXT / LB_GETTEXT have no size: the caller sized them
// from the matching length message.
LRESULT CopyOutUnbounded(const QString& text, LPARAM buffer) {
  if (!buffer) return CB_ERR;
  QByteArray bytes = text.toUtf8();
  // The extra byte is the terminator that QByteArray keeps behind its data. The caller's buffer
  // therefore needs one byte more than CB_GETLBTEXTLEN or LB_GETTEXTLEN answered.
  std::memcpy(reinterpret_cast<char*>(buffer), bytes.constData(),
              static_cast<std::size_t>(bytes.size()) + 1);
  return bytes.size();
}

// List boxes, sliders and progress bars match none of these and give an empty text. WM_GETTEXT and
// WM_GETTEXTLENGTH both start from this string, so the length answered fits the text copied.
QString TextOf(const Control& c) {
  QWidget* w = c.widget;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  // A multi-line box gives its line breaks as "\r\n", as edit controls do.
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().replace('\n', "\r\n");
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return QString();
}

// The quiet flag holds back the notifications that stand for the user's doing. An edit box is the
// exception: its textChanged handler does not look at the flag, so setting its text still sends
// EN_CHANGE.
void SetTextOf(Control& c, const QString& text) {
  QWidget* w = c.widget;
  QuietScope quiet(&c);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(text);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(text);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setPlainText(QString(text).replace("\r\n", "\n"));
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (cb->isEditable()) {
      cb->setEditText(text);
    } else {
      // Without an edit field the text can only choose an entry. MatchFixedString compares whole
      // entries ignoring case; when none matches, findText gives -1 and the combo is left with
      // nothing selected.
      cb->setCurrentIndex(cb->findText(text, Qt::MatchFixedString));
    }
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(text);
  }
}

// A combo box whose list reports when it drops down and closes. An
// owner-drawn one has the owner draw its selection field too.
class PopupComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Filled in by Connect with functions that send CBN_DROPDOWN and CBN_CLOSEUP; empty until then,
  // hence the tests before the calls.
  std::function<void()> onDropDown, onCloseUp;
  // Stays true while ShowComboList has merely hidden the list. DroppedView and CB_GETDROPPEDSTATE
  // rely on it.
  bool dropped = false;
  // The control's own window, handed to the delegate when the field is painted. Set together with
  // ownerDraw, and null in a combo that Qt paints.
  HWND control = nullptr;
  OwnerDrawDelegate* ownerDraw = nullptr;
  // The height of the control with its dropped list (0: Qt's default
  // length), as the system's combo boxes take it from their window.
  int listLength = 0;
  // Set while the dropped list is hidden without closing.
  bool listHidden = false;
  // As many whole rows as fit below the field in the list's length.
  void ApplyListLength() {
    // The length includes the field, so the field's height comes off first: a length of 200 with a
    // field of 24 and rows of 16 gives (200 - 24) / 16 = 11 rows. A length too short for a single
    // row still shows one.
    if (listLength <= 0) return;
    const int row = ownerDraw ? ownerDraw->ItemHeight() : view()->sizeHintForRow(0);
    // Without owner drawing the row height comes from the first entry, and Qt gives -1 for an
    // empty list; the former row limit then stays.
    if (row > 0) setMaxVisibleItems(std::max(1, (listLength - height()) / row));
  }
  void showPopup() override {
    // The drop-down report comes before Qt builds and measures the list, so a dialog that fills
    // the combo on CBN_DROPDOWN gets the new entries shown. During that report dropped is still
    // false, and the current entry is still the combo's own.
    if (onDropDown) onDropDown();
    dropped = true;
    if (ownerDraw) ownerDraw->Forget();
    QComboBox::showPopup();
  }
  void paintEvent(QPaintEvent* event) override {
    if (!ownerDraw) {
      QComboBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style draws just the frame and arrow; the field's
    // content is the owner's to draw.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (field.isEmpty()) return;
    // The owner draws into a picture of the field's size, with its own origin at 0,0, which is
    // then painted at the field's place. It is filled with the base colour first, so parts the
    // owner leaves alone do not show undefined pixels. The index passed on may be -1 when nothing
    // is selected.
    QImage picture(field.size(), QImage::Format_ARGB32);
    picture.fill(palette().color(QPalette::Base));
    UINT state = ODS_COMBOBOXEDIT;
    if (hasFocus()) state |= ODS_SELECTED | ODS_FOCUS;
    OwnerDrawDelegate::DrawInto(control, picture, currentIndex(), ODA_DRAWENTIRE, state);
    painter.drawImage(field.topLeft(), picture);
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Qt may call hidePopup for a list that is not open, so the close is reported only when the
    // flag was set. The flags are cleared before the report, so that a handler of CBN_CLOSEUP that
    // asks for the state or the current entry gets the closed combo's answer.
    const bool was = dropped;
    dropped = false;
    listHidden = false;
    if (was && onCloseUp) onCloseUp();
  }
};

// Sent, not posted: the dialog has handled the notification when this returns, and may have
// destroyed the control in doing so. Callers that go on to use the window look it up again with
// Find.
void Notify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
              reinterpret_cast<LPARAM>(hwnd));
}

// The entries of a combo box or list box, for the messages both share.
struct Entries {
  // Exactly one of the two pointers has to be set before a method is called: each tests combo and
  // otherwise uses list without a check. The index methods do not check their range either;
  // EntryMessage does so beforehand.
  QComboBox* combo = nullptr;
  QListWidget* list = nullptr;

  int Count() const { return combo ? combo->count() : list->count(); }
  QString Text(int i) const { return combo ? combo->itemText(i) : list->item(i)->text(); }
  void Insert(int i, const QString& text) {
    if (combo) {
      combo->insertItem(i, text);
    } else {
      list->insertItem(i, text);
    }
  }
  void Remove(int i) {
    if (combo) {
      combo->removeItem(i);
    } else {
      // takeItem only detaches the item and hands its ownership to the caller, so it has to be
      // deleted here.
      delete list->takeItem(i);
    }
  }
  void Clear() {
    if (combo) {
      combo->clear();
    } else {
      list->clear();
    }
  }
  // While a combo's list is dropped, its current entry is the row the user
  // moved to in the list, as the system's combo boxes answer it; setting it
  // moves that row too.
  QAbstractItemView* DroppedView() const;
  // While the list is dropped, Qt moves the view's current row but leaves the combo's index at the
  // last accepted entry. The view is asked first, and the combo when the list is closed or has no
  // current row.
  int Current() const {
    if (!combo) return list->currentRow();
    if (QAbstractItemView* view = DroppedView(); view && view->currentIndex().isValid())
      return view->currentIndex().row();
    return combo->currentIndex();
  }
  void SetCurrent(int i) {
    if (combo) {
      combo->setCurrentIndex(i);
      if (QAbstractItemView* view = DroppedView())
        view->setCurrentIndex(combo->model()->index(i, combo->modelColumn()));
    } else {
      list->setCurrentRow(i);
      // In a list box the current row and the selection are separate things; taking away the
      // current row need not unselect the row, so that is done on its own.
      if (i < 0) list->clearSelection();
    }
  }
  // An entry that was never given data answers 0, the same as one given 0. The code that reports
  // deleted entries treats both as having no data.
  LONG_PTR Data(int i) const {
    QVariant v = combo ? combo->itemData(i) : list->item(i)->data(Qt::UserRole);
    return static_cast<LONG_PTR>(v.toLongLong());
  }
  void SetData(int i, LONG_PTR value) {
    QVariant v = QVariant::fromValue(static_cast<qlonglong>(value));
    if (combo) {
      combo->setItemData(i, v);
    } else {
      list->item(i)->setData(Qt::UserRole, v);
    }
  }
  // The first entry after start (-1: from the top, wrapping round) that
  // begins with the text, or equals it, ignoring case.
  int Find(WPARAM startAfter, const QString& text, bool exact) const {
    int n = Count();
    if (n == 0) return -1;
    int start = static_cast<int>(static_cast<LONG_PTR>(startAfter));
    if (start < -1 || start >= n) start = -1;
    // The entry at start is looked at last. With 3 entries and a start of 1 the order is 2, 0, 1;
    // with -1 it is 0, 1, 2. A start outside the list counts as -1. An empty text is the beginning
    // of any entry, so a search by prefix then answers the first one looked at.
    for (int k = 1; k <= n; ++k) {
      int i = (start + k) % n;
      QString entry = Text(i);
      bool match = exact ? entry.compare(text, Qt::CaseInsensitive) == 0
                         : entry.startsWith(text, Qt::CaseInsensitive);
      if (match) return i;
    }
    return -1;
  }
};

QAbstractItemView* Entries::DroppedView() const {
  // PopupComboBox has no Q_OBJECT macro, so dynamic_cast has to tell it from the plain QComboBox a
  // template may bring. A null combo, as with a list box, gives null as well.
  auto* popup = dynamic_cast<PopupComboBox*>(combo);
  return popup && popup->dropped ? popup->view() : nullptr;
}

// Messages combo boxes and list boxes share; handled is false for others.
// WM_DELETEITEM to the owner for an entry with item data, once it is gone.
void ReportDeleted(HWND hwnd, bool isCombo, int item, LONG_PTR data) {
  HWND owner = GetParent(hwnd);
  if (!owner) return;
  // The structure lives on this stack frame, so the owner may use it only while it handles the
  // message. The index is the one the entry had before it was removed; by now another entry may
  // stand there.
  DELETEITEMSTRUCT dis{};
  dis.CtlType = isCombo ? ODT_COMBOBOX : ODT_LISTBOX;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemID = static_cast<UINT>(item);
  dis.hwndItem = hwnd;
  dis.itemData = static_cast<ULONG_PTR>(data);
  SendMessage(owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

OwnerDrawDelegate* OwnerDrawOf(QComboBox* combo) {
  auto* popup = dynamic_cast<PopupComboBox*>(combo);
  return popup ? popup->ownerDraw : nullptr;
}

// The combo's rows counted from the top of its list: the first one shown,
// and how many the list shows.
int TopRow(QComboBox* combo) {
  // Looks up the row under a point just inside the view's top-left corner; 0 when no row lies
  // there, as in an empty list.
  QAbstractItemView* view = combo->view();
  const QModelIndex top = view->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

// In screen coordinates. An open list answers with its own window's rectangle. For a closed one
// the field is extended by the rows it may show: a field of 100 by 24 at 10,20 with rows of 16 and
// a limit of 10 gives 24 + 160 = 184 high, so the rectangle 10, 20, 110, 204.
RECT DroppedRect(QComboBox* combo) {
  QRect r;
  QWidget* popup = combo->view()->window();
  if (popup && popup != combo->window() && popup->isVisible()) {
    r = popup->geometry();
  } else {
    OwnerDrawDelegate* ownerDraw = OwnerDrawOf(combo);
    const int rowHeight = ownerDraw ? ownerDraw->ItemHeight() : combo->view()->sizeHintForRow(0);
    r = QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    r.setHeight(r.height() + std::max(0, rowHeight) * combo->maxVisibleItems());
  }
  // Right and bottom are computed from the size because QRect::right() and bottom() name the last
  // pixel inside, while a RECT's edges lie one past it.
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Serves both classes: Is compares the message with the combo's or the list's number for the same
// request, so that a list box does not answer a combo's message or the other way round. The whole
// function runs quiet, so changes made by program code do not come back to the dialog as the
// user's picks. An unknown message falls through to the end, where handled turns false.
LRESULT EntryMessage(HWND hwnd, Control& c, bool isCombo, UINT msg, WPARAM wParam, LPARAM lParam,
                     bool* handled) {
  Entries e;
  if (isCombo) {
    e.combo = qobject_cast<QComboBox*>(c.widget);
  } else {
    e.list = qobject_cast<QListWidget*>(c.widget);
  }
  const LRESULT err = isCombo ? CB_ERR : LB_ERR;
  // An index of -1 arrives as a huge unsigned value; read as signed it fails the first test.
  auto Valid = [&](WPARAM i) {
    return static_cast<LONG_PTR>(i) >= 0 && static_cast<int>(i) < e.Count();
  };
  auto Is = [&](UINT comboMsg, UINT listMsg) { return msg == (isCombo ? comboMsg : listMsg); };
  QuietScope quiet(&c);
  *handled = true;
  if (Is(CB_ADDSTRING, LB_ADDSTRING)) {
    e.Insert(e.Count(), FromUtf8(lParam));
    return e.Count() - 1;
  }
  if (Is(CB_INSERTSTRING, LB_INSERTSTRING)) {
    int i = static_cast<int>(static_cast<LONG_PTR>(wParam));
    // A negative index appends. An index equal to the count does so too, and a greater one is
    // refused before anything is inserted.
    if (i < 0) i = e.Count();
    if (i > e.Count()) return err;
    e.Insert(i, FromUtf8(lParam));
    return i;
  }
  if (Is(CB_DELETESTRING, LB_DELETESTRING)) {
    if (!Valid(wParam)) return err;
    const int i = static_cast<int>(wParam);
    // The data has to be read while the entry exists, and the owner is told after the removal, so
    // an owner that looks at the list finds the entry gone. Entries whose data is 0 go without a
    // message.
    const LONG_PTR data = e.Data(i);
    e.Remove(i);
    if (data) ReportDeleted(hwnd, isCombo, i, data);
    return e.Count();
  }
  if (Is(CB_RESETCONTENT, LB_RESETCONTENT)) {
    // Clearing loses the data, so it is collected first. The owner gets the old indexes: with data
    // 5, 0, 7 it hears of entries 0 and 2.
    std::vector<LONG_PTR> data;
    for (int i = 0; i < e.Count(); ++i) data.push_back(e.Data(i));
    e.Clear();
    for (std::size_t i = 0; i < data.size(); ++i)
      if (data[i]) ReportDeleted(hwnd, isCombo, static_cast<int>(i), data[i]);
    return 0;
  }
  if (Is(CB_GETCOUNT, LB_GETCOUNT)) return e.Count();
  if (Is(CB_GETCURSEL, LB_GETCURSEL) || (!isCombo && msg == LB_GETCARETINDEX)) {
    int i = e.Current();
    return i < 0 ? err : i;
  }
  if (Is(CB_SETCURSEL, LB_SETCURSEL)) {
    // Taking the selection away succeeds, yet a combo box answers CB_ERR for it, so that answer
    // does not by itself mean a bad index.
    if (static_cast<LONG_PTR>(wParam) == -1) {
      e.SetCurrent(-1);
      return isCombo ? err : 0;
    }
    if (!Valid(wParam)) return err;
    e.SetCurrent(static_cast<int>(wParam));
    return static_cast<LRESULT>(wParam);
  }
  if (Is(CB_GETLBTEXT, LB_GETTEXT)) {
    if (!Valid(wParam)) return err;
    return CopyOutUnbounded(e.Text(static_cast<int>(wParam)), lParam);
  }
  if (Is(CB_GETLBTEXTLEN, LB_GETTEXTLEN)) {
    if (!Valid(wParam)) return err;
    // Counted in UTF-8 bytes, not characters, and without the terminator: "é" answers 2.
    return e.Text(static_cast<int>(wParam)).toUtf8().size();
  }
  if (Is(CB_FINDSTRING, LB_FINDSTRING) || Is(CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT)) {
    bool exact = Is(CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT);
    int i = e.Find(wParam, FromUtf8(lParam), exact);
    return i < 0 ? err : i;
  }
  if (isCombo && msg == CB_SETITEMHEIGHT) {
    const int height = static_cast<int>(lParam);
    if (height <= 0 || height > 255) return err;
    // An index of -1 means the field; any other index sets the height of all rows, and only where
    // the owner draws them. Either height changes how many rows fit, so the list length is applied
    // again afterwards.
    if (static_cast<LONG_PTR>(wParam) == -1) {
      e.combo->setFixedHeight(height);
    } else if (OwnerDrawDelegate* ownerDraw = OwnerDrawOf(e.combo)) {
      ownerDraw->SetItemHeight(height);
    }
    if (auto* popup = dynamic_cast<PopupComboBox*>(e.combo)) popup->ApplyListLength();
    return 0;
  }
  if (isCombo && msg == CB_GETITEMHEIGHT) {
    if (static_cast<LONG_PTR>(wParam) == -1) return e.combo->height();
    if (OwnerDrawDelegate* ownerDraw = OwnerDrawOf(e.combo)) return ownerDraw->ItemHeight();
    return std::max(1, e.combo->view()->sizeHintForRow(0));
  }
  if (isCombo && msg == CB_GETTOPINDEX) return e.Count() ? TopRow(e.combo) : err;
  if (isCombo && msg == CB_SETTOPINDEX) {
    if (!Valid(wParam)) return err;
    QAbstractItemView* view = e.combo->view();
    view->scrollTo(view->model()->index(static_cast<int>(wParam), e.combo->modelColumn()),
                   QAbstractItemView::PositionAtTop);
    return 0;
  }
  if (isCombo && msg == CB_SETDROPPEDWIDTH) {
    const int width = static_cast<int>(wParam);
    if (width < 0) return err;
    // A minimum only widens the list: one that is already wider keeps its width. The answer is
    // likewise the larger of the asked width and the combo's.
    e.combo->view()->setMinimumWidth(width);
    return std::max(width, e.combo->width());
  }
  if (isCombo && msg == CB_GETDROPPEDCONTROLRECT) {
    if (!lParam) return err;
    *reinterpret_cast<RECT*>(lParam) = DroppedRect(e.combo);
    return TRUE;
  }
  if (isCombo && (msg == CB_SETEDITSEL || msg == CB_GETEDITSEL)) {
    QLineEdit* edit = e.combo->lineEdit();
    if (!edit) return err;
    if (msg == CB_GETEDITSEL) {
      // QLineEdit has no valid selection start when nothing is selected; the caret then stands for
      // both ends. The packed answer holds 16 bits for each end, while the two pointers, when
      // given, receive the full numbers.
      const int first = edit->hasSelectedText() ? static_cast<int>(edit->selectionStart())
                                                : static_cast<int>(edit->cursorPosition());
      const int end = edit->hasSelectedText() ? static_cast<int>(edit->selectionEnd()) : first;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(first);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(first), static_cast<WORD>(end));
    }
    const int length = static_cast<int>(edit->text().size());
    const int first = static_cast<SHORT>(LOWORD(lParam));
    int end = static_cast<SHORT>(HIWORD(lParam));
    if (first < 0) {
      edit->deselect();
      return TRUE;
    }
    // Both ends come as signed 16-bit halves of lParam. For a text of 5 characters, a start of 2
    // and an end of -1, end becomes 5 and three characters from 2 are selected. An end before the
    // start gives an empty selection, not a backward one.
    if (end < 0 || end > length) end = length;
    const int from = std::min(first, length);
    edit->setSelection(from, std::max(0, end - from));
    return TRUE;
  }
  if (isCombo && msg == CB_SHOWDROPDOWN) {
    if (wParam)
      e.combo->showPopup();
    else
      e.combo->hidePopup();
    return TRUE;
  }
  if (isCombo && msg == CB_GETDROPPEDSTATE) {
    auto* popup = dynamic_cast<PopupComboBox*>(e.combo);
    return popup && popup->dropped ? TRUE : FALSE;
  }
  if (!isCombo && e.list && (msg == LB_SETITEMHEIGHT || msg == LB_GETITEMHEIGHT)) {
    auto* ownerDraw = dynamic_cast<OwnerDrawDelegate*>(e.list->itemDelegate());
    if (msg == LB_GETITEMHEIGHT)
      return ownerDraw ? ownerDraw->ItemHeight() : std::max(1, e.list->sizeHintForRow(0));
    const int height = static_cast<int>(lParam);
    if (height <= 0 || height > 255) return err;
    if (ownerDraw) ownerDraw->SetItemHeight(height);
    return 0;
  }
  if (!isCombo && e.list && msg == LB_SETTOPINDEX) {
    if (!Valid(wParam)) return err;
    e.list->scrollToItem(e.list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
    return 0;
  }
  if (!isCombo && e.list && msg == LB_GETTOPINDEX) {
    const QModelIndex top = e.list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
  }
  if (isCombo && msg == CB_SELECTSTRING) {
    int i = e.Find(wParam, FromUtf8(lParam), false);
    if (i < 0) return err;
    e.SetCurrent(i);
    return i;
  }
  if (Is(CB_GETITEMDATA, LB_GETITEMDATA)) {
    if (!Valid(wParam)) return err;
    return e.Data(static_cast<int>(wParam));
  }
  if (Is(CB_SETITEMDATA, LB_SETITEMDATA)) {
    if (!Valid(wParam)) return err;
    e.SetData(static_cast<int>(wParam), lParam);
    return 0;
  }
  if (!isCombo && e.list &&
      (msg == LB_SETSEL || msg == LB_GETSEL || msg == LB_GETSELCOUNT || msg == LB_GETSELITEMS)) {
    // LB_GETSELCOUNT and LB_GETSELITEMS have a meaning only where several rows can be selected and
    // fail otherwise. LB_GETSEL and LB_SETSEL are answered in either mode.
    const bool multiple = e.list->selectionMode() == QAbstractItemView::MultiSelection ||
                          e.list->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (msg == LB_GETSEL) {
      if (!Valid(wParam)) return err;
      return e.list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0;
    }
    if (msg == LB_SETSEL) {
      const int row = static_cast<int>(static_cast<LONG_PTR>(lParam));
      // Row -1 addresses the whole list, and a wParam of 0 unselects.
      if (row == -1) {
        for (int i = 0; i < e.Count(); ++i) e.list->item(i)->setSelected(wParam != 0);
        return 0;
      }
      if (row < 0 || row >= e.Count()) return err;
      e.list->item(row)->setSelected(wParam != 0);
      return 0;
    }
    if (!multiple) return err;
    std::vector<int> rows;
    for (int i = 0; i < e.Count(); ++i)
      if (e.list->item(i)->isSelected()) rows.push_back(i);
    if (msg == LB_GETSELCOUNT) return static_cast<LRESULT>(rows.size());
    auto* out = reinterpret_cast<int*>(lParam);
    // wParam is the number of places in the caller's array. With rows 1, 4 and 6 selected and room
    // for 2, it gets 1 and 4 and the answer is 2. Rows come in rising order; a null array gets
    // nothing and answers 0.
    std::size_t n = std::min(rows.size(), static_cast<std::size_t>(wParam));
    if (!out) n = 0;
    for (std::size_t i = 0; i < n; ++i) out[i] = rows[i];
    return static_cast<LRESULT>(n);
  }
  if (!isCombo && e.list && msg == LB_SETTABSTOPS) {
    const auto* stops = reinterpret_cast<const int*>(lParam);
    // The stops are copied out of the caller's array at once. A null array or a count of 0 leaves
    // the copy empty, which is passed on as it is.
    std::vector<int> kept;
    for (WPARAM i = 0; stops && i < wParam; ++i) kept.push_back(stops[i]);
    SetListTabStops(e.list, kept);
    return TRUE;
  }
  if (!isCombo && (msg == LB_SETCHECKSTATE || msg == LB_GETCHECKSTATE)) {
    if (!Valid(wParam)) return err;
    QListWidgetItem* item = e.list->item(static_cast<int>(wParam));
    if (msg == LB_GETCHECKSTATE) return item->checkState() == Qt::Checked ? 1 : 0;
    // A row has no check box until it is given a state, so the flag that lets the user toggle it
    // is set along with it. Both calls make Qt report the item as changed; the quiet scope keeps
    // that from going out as CLBN_CHKCHANGE.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(lParam ? Qt::Checked : Qt::Unchecked);
    return 0;
  }
  *handled = false;
  return 0;
}

LRESULT ButtonMessage(Control& c, UINT msg, WPARAM wParam, bool* handled) {
  *handled = true;
  // Null for a group box, which has the button class but is no QAbstractButton: it reads as
  // unchecked, and setting its check or clicking it does nothing.
  auto* button = qobject_cast<QAbstractButton*>(c.widget);
  switch (msg) {
    case BM_GETCHECK: {
      if (auto* box = qobject_cast<QCheckBox*>(button)) {
        Qt::CheckState s = box->checkState();
        return s == Qt::Checked ? BST_CHECKED
                                : (s == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED);
      }
      return (button && button->isChecked()) ? BST_CHECKED : BST_UNCHECKED;
    }
    case BM_SETCHECK: {
      QuietScope quiet(&c);
      if (auto* box = qobject_cast<QCheckBox*>(button)) {
        // The box stays three-state from then on, so the user's later clicks pass through the
        // indeterminate state too.
        if (wParam == BST_INDETERMINATE) box->setTristate(true);
        box->setCheckState(
            wParam == BST_CHECKED
                ? Qt::Checked
                : (wParam == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked));
      } else if (button && button->isCheckable()) {
        button->setChecked(wParam == BST_CHECKED);
      }
      return 0;
    }
    case BM_CLICK:
      // As if the user clicked: the click is reported.
      if (button) button->click();
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

// A multi-line edit box: the text limit is kept on the widget (the edit
// control's default of 30000 characters until it is set).
int MemoLimit(const QPlainTextEdit* memo) {
  const QVariant limit = memo->property("lumaformLimit");
  return limit.isValid() ? limit.toInt() : 30000;
}

LRESULT MemoMessage(Control& c, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  auto* memo = qobject_cast<QPlainTextEdit*>(c.widget);
  switch (msg) {
    // Typed characters reach this box through Qt, since InputFilter sends WM_CHAR only for line
    // edits and combo boxes. A message that arrives all the same is answered here without adding
    // text.
    case WM_CHAR:
      return 0;
    case EM_LIMITTEXT:
      memo->setProperty("lumaformLimit", wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return MemoLimit(memo);
    case EM_GETSEL: {
      const QTextCursor cursor = memo->textCursor();
      const int first = cursor.selectionStart();
      const int end = cursor.selectionEnd();
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(first);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(first), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
      // Qt counts the paragraph mark that ends the document as a character, so an empty box has a
      // count of 1 and a length of 0. Positions in this box count a line break as one character.
      const int length = static_cast<int>(memo->document()->characterCount()) - 1;
      int first = static_cast<int>(static_cast<LONG_PTR>(wParam));
      int end = static_cast<int>(lParam);
      QTextCursor cursor = memo->textCursor();
      if (first < 0) {
        cursor.clearSelection();
      } else {
        if (end < 0 || end > length) end = length;
        first = std::min(first, length);
        cursor.setPosition(first);
        // Moving with KeepAnchor leaves the first position as the anchor, so the text between is
        // selected and the caret stands at the end position. An end of -1 or past the text means
        // its end.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
      }
      memo->setTextCursor(cursor);
      return 0;
    }
    case EM_REPLACESEL: {
      // The text replaces the selection, cut to what the limit leaves room
      // for.
      QString text = FromUtf8(lParam).replace("\r\n", "\n");
      QTextCursor cursor = memo->textCursor();
      const int length = static_cast<int>(memo->document()->characterCount()) - 1;
      // The selected characters are about to go, so they count as room: with a limit of 10, a
      // length of 8 and 3 characters selected there is room for 10 - (8 - 3) = 5. Without room
      // nothing changes and the selection stays.
      const int room =
          MemoLimit(memo) - (length - (cursor.selectionEnd() - cursor.selectionStart()));
      if (room <= 0) return 0;
      if (text.size() > room) text.truncate(room);
      QuietScope quiet(&c);
      cursor.insertText(text);
      // textCursor() gives a copy; the edit shows in the document at once, but the caret moves
      // behind the new text only when the cursor is set back.
      memo->setTextCursor(cursor);
      return 0;
    }
    default:
      *handled = false;
      return 0;
  }
}

LRESULT EditMessage(Control& c, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  auto* edit = qobject_cast<QLineEdit*>(c.widget);
  switch (msg) {
    case WM_CHAR: {
      // One message carries one UTF-16 unit, so a character beyond 16 bits takes two. Control
      // characters other than backspace are dropped. The read-only test is needed because
      // QLineEdit::insert, being a call from the program, does not make it.
      const auto ch = static_cast<char16_t>(wParam);
      if (ch == 0x08) {
        edit->backspace();
      } else if (ch >= 0x20 && !edit->isReadOnly()) {
        edit->insert(QString(QChar(ch)));
      }
      return 0;
    }
    case EM_GETSEL: {
      int first = edit->hasSelectedText() ? static_cast<int>(edit->selectionStart())
                                          : edit->cursorPosition();
      int end = edit->hasSelectedText() ? static_cast<int>(edit->selectionEnd()) : first;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(first);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(first), static_cast<WORD>(end));
    }
    case EM_LIMITTEXT:
      // A wParam of 0 asks for the greatest length, here 32767, which is also what a new QLineEdit
      // allows.
      edit->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
      return 0;
    case EM_SETSEL: {
      int length = static_cast<int>(edit->text().size());
      int first = static_cast<int>(static_cast<LONG_PTR>(wParam));
      int end = static_cast<int>(lParam);
      if (first < 0) {
        edit->deselect();
        return 0;
      }
      if (end < 0 || end > length) end = length;
      first = std::min(first, length);
      // For "hello", 0 and -1 become 0 and 5 and select everything. A start behind the end gives a
      // negative length, which Qt selects backward: 4 and 1 select the three characters from 1 to
      // 4.
      edit->setSelection(first, end - first);
      return 0;
    }
    case WM_PASTE:
      // The clipboard's text replaces the selection (QLineEdit keeps to
      // its length limit and a read-only box refuses).
      edit->paste();
      return 0;
    case WM_COPY:
      edit->copy();
      return 0;
    case EM_SETPASSWORDCHAR:
      // Which character was asked for does not matter: any but 0 switches to Qt's password
      // display, and the question for it is then answered with '*'.
      edit->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
      return 0;
    case EM_GETPASSWORDCHAR:
      return edit->echoMode() == QLineEdit::Password ? '*' : 0;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT TrackbarMessage(Control& c, UINT msg, LPARAM lParam, bool* handled) {
  *handled = true;
  auto* slider = qobject_cast<QSlider*>(c.widget);
  QuietScope quiet(&c);
  switch (msg) {
    case TBM_GETPOS:
      return slider->value();
    case TBM_GETRANGEMIN:
      return slider->minimum();
    case TBM_GETRANGEMAX:
      return slider->maximum();
    case TBM_SETPOS:
      // Qt holds the position within the current range, so the range has to be set first. With a
      // new slider's range of 0 to 99, a position of 150 becomes 99 and stays there when the range
      // is widened to 200 afterwards.
      slider->setValue(static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGE:
      // The halves are read as signed, so a low word of FFF6 and a high word of 10 give the range
      // -10 to 10.
      slider->setRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case TBM_SETRANGEMIN:
      slider->setMinimum(static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGEMAX:
      slider->setMaximum(static_cast<int>(lParam));
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

// The progress control's messages over the bar; the step (10 unless set)
// is kept in the bar's "pbStep" property.
LRESULT ProgressMessage(Control& c, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  auto* bar = qobject_cast<QProgressBar*>(c.widget);
  // A new or reset QProgressBar has a value below its minimum. It counts as standing at the
  // minimum, or the first step would start one short.
  const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
  const QVariant stored = bar->property("pbStep");
  const int step = stored.isValid() ? stored.toInt() : 10;
  switch (msg) {
    case PBM_SETRANGE:
      bar->setRange(LOWORD(lParam), HIWORD(lParam));
      return MAKELPARAM(0, 100);
    case PBM_SETPOS:
      // QProgressBar ignores a value outside its range, so without the clamp a position past the
      // end would leave the bar where it was instead of full.
      bar->setValue(std::clamp(static_cast<int>(wParam), bar->minimum(), bar->maximum()));
      return previous;
    case PBM_DELTAPOS:
      bar->setValue(std::clamp(previous + static_cast<int>(static_cast<INT_PTR>(wParam)),
                               bar->minimum(), bar->maximum()));
      return previous;
    case PBM_SETSTEP:
      bar->setProperty("pbStep", static_cast<int>(wParam));
      return step;
    case PBM_STEPIT: {
      // Past the end the position starts again from the minimum.
      int next = previous + step;
      // In a range of 0 to 100, a bar at 95 with a step of 10 reaches 105, which is 5 past the
      // end, and starts again at 5. The clamp below catches steps larger than the range.
      if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());
      bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
      return previous;
    }
    default:
      *handled = false;
      return 0;
  }
}

// Sends one scroll message of the trackbar to its dialog.
void ReportTrack(HWND hwnd, QSlider* slider, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  UINT msg = slider->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
  SendMessage(parent, msg, MAKEWPARAM(code, static_cast<WORD>(slider->sliderPosition())),
              reinterpret_cast<LPARAM>(hwnd));
}

// Names the action by what it does to the value: adding is a step down, the minimum is the top.
// What is left over is Qt's SliderMove, the user dragging the handle.
WORD TrackCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return TB_BOTTOM;
    default:
      return TB_THUMBTRACK;
  }
}

// The window procedure of all the classes registered here. Messages that any control may get are
// dealt with first, then the function for its kind is asked, and what neither handles goes to
// DefWindowProc. While CreateWindowEx runs the window has no record yet, so the creation messages
// take the default way.
LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Control* c = Find(hwnd);
  if (msg == WM_NCDESTROY) {
    // Dropped before the default handling, so that a signal the widget still emits while it is
    // torn down finds no control and is not reported.
    Controls().erase(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (!c) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      // The entries go with the window: the owner hears of each one that
      // holds item data, as when the entries are removed.
      if (c->kind == Kind::Combo || c->kind == Kind::List) {
        Entries e;
        e.combo = qobject_cast<QComboBox*>(c->widget);
        e.list = qobject_cast<QListWidget*>(c->widget);
        const bool isCombo = e.combo != nullptr;
        if (isCombo || e.list) {
          // Copied first, because the owner runs its own code for each message and the widget's
          // entries are then not walked while it does.
          std::vector<LONG_PTR> data;
          for (int i = 0; i < e.Count(); ++i) data.push_back(e.Data(i));
          for (std::size_t i = 0; i < data.size(); ++i)
            if (data[i]) ReportDeleted(hwnd, isCombo, static_cast<int>(i), data[i]);
        }
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT:
      SetTextOf(*c, FromUtf8(lParam));
      DefWindowProc(hwnd, msg, wParam, lParam);
      return TRUE;
    case WM_GETTEXT:
      return CopyOut(TextOf(*c), reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
      return TextOf(*c).toUtf8().size();
    case WM_SETFOCUS:
      c->widget->setFocus(Qt::OtherFocusReason);
      return 0;
    case WM_SETFONT: {
      LOGFONT logFont{};
      HFONT font = reinterpret_cast<HFONT>(wParam);
      // GetObject only copies the font's description. The handle is merely remembered for
      // WM_GETFONT, so the font stays its maker's to delete. A null or unreadable font changes
      // nothing.
      if (font && GetObject(font, sizeof logFont, &logFont) > 0) {
        c->font = font;
        c->widget->setFont(QFontFromLogFont(logFont));
        if (lParam) c->widget->update();
      }
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(c->font);
    case WM_CHAR:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
      // Leaves the switch instead of returning, since the kind's function may still have to act,
      // as an edit box does by inserting the character of WM_CHAR.
      g_reachedClass = true;
      break;
    case WM_KEYDOWN:
      g_reachedClass = true;
      // Enter and Escape that the widget left alone belong to the dialog.
      if (wParam == static_cast<WPARAM>(VK_RETURN) || wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        if (HWND parent = GetParent(hwnd)) {
          // Tells InputFilter that the key is used up even though it came this far; otherwise Qt
          // would deliver it a second time.
          g_keyToParent = true;
          return SendMessage(parent, msg, wParam, lParam);
        }
      }
      // F1 asks the dialog for the control's help.
      if (wParam == static_cast<WPARAM>(VK_F1)) SendDialogHelp(hwnd);
      return 0;
    default:
      break;
  }
  bool handled = false;
  LRESULT result = 0;
  switch (c->kind) {
    case Kind::Button:
      result = ButtonMessage(*c, msg, wParam, &handled);
      break;
    case Kind::Edit:
      result = EditMessage(*c, msg, wParam, lParam, &handled);
      break;
    case Kind::Memo:
      result = MemoMessage(*c, msg, wParam, lParam, &handled);
      break;
    case Kind::Combo:
      result = EntryMessage(hwnd, *c, true, msg, wParam, lParam, &handled);
      break;
    case Kind::List:
      result = EntryMessage(hwnd, *c, false, msg, wParam, lParam, &handled);
      break;
    case Kind::Trackbar:
      result = TrackbarMessage(*c, msg, lParam, &handled);
      break;
    case Kind::Progress:
      result = ProgressMessage(*c, msg, wParam, lParam, &handled);
      break;
    case Kind::Static:
      break;
  }
  return handled ? result : DefWindowProc(hwnd, msg, wParam, lParam);
}

// The handlers keep the window handle, not the Control's address, and look it up each time a
// signal comes, so a signal after the window's end does nothing. The widget is the context of each
// connection, which therefore ends with it.
void Connect(HWND hwnd, Control& c) {
  QWidget* w = c.widget;
  // True while the control exists and no program code is changing it.
  auto user = [hwnd] {
    Control* now = Find(hwnd);
    return now && !now->quiet;
  };
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QObject::connect(b, &QAbstractButton::clicked, b, [hwnd, user] {
      if (user()) Notify(hwnd, BN_CLICKED);
    });
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QObject::connect(g, &QGroupBox::clicked, g, [hwnd, user] {
      if (user()) Notify(hwnd, BN_CLICKED);
    });
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // Edit boxes report every change of their text, the program's own too.
    QObject::connect(e, &QLineEdit::textChanged, e, [hwnd] {
      if (Find(hwnd)) Notify(hwnd, EN_CHANGE);
    });
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    // activated comes for a pick by the user, also when the entry picked is the one already
    // current. The second lookup is needed because the dialog may close while it handles
    // CBN_SELCHANGE.
    QObject::connect(cb, &QComboBox::activated, cb, [hwnd, user] {
      if (!user()) return;
      Notify(hwnd, CBN_SELCHANGE);
      if (Find(hwnd)) Notify(hwnd, CBN_SELENDOK);
    });
    // The edit field exists only in an editable combo, so setEditable has to come before Connect,
    // as it does in CreateControlWindow.
    if (QLineEdit* edit = cb->lineEdit()) {
      QObject::connect(edit, &QLineEdit::textEdited, cb, [hwnd, user] {
        if (user()) Notify(hwnd, CBN_EDITCHANGE);
      });
    }
    if (auto* popup = dynamic_cast<PopupComboBox*>(cb)) {
      popup->onDropDown = [hwnd] {
        if (Find(hwnd)) Notify(hwnd, CBN_DROPDOWN);
      };
      popup->onCloseUp = [hwnd] {
        if (Find(hwnd)) Notify(hwnd, CBN_CLOSEUP);
      };
    }
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    // Follows the current row, not the selection: Ctrl-clicking the current row in a list with
    // extended selection changes the selection without this report.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [hwnd, user] {
      if (user()) Notify(hwnd, LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemChanged, l, [hwnd, user] {
      if (user()) Notify(hwnd, CLBN_CHKCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [hwnd] {
      if (Find(hwnd)) Notify(hwnd, LBN_DBLCLK);
    });
    // A press of the left button reaches the list's window after the list
    // has moved its caret and selection, as the list's own handling comes
    // first.
    QObject::connect(l, &QListWidget::itemPressed, l, [hwnd, l](QListWidgetItem* item) {
      // itemPressed comes for any mouse button. The position sent is the top-left corner of the
      // pressed row, not the pointer's, which is enough to find the row again.
      if (!Find(hwnd) || !(QApplication::mouseButtons() & Qt::LeftButton)) return;
      const QRect at = l->visualItemRect(item);
      SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON,
                  MAKELPARAM(static_cast<WORD>(at.left()), static_cast<WORD>(at.top())));
    });
  } else if (auto* t = qobject_cast<QSlider*>(w)) {
    // Qt has moved the slider when it reports the action; the value follows
    // at once, so that the message carries the new position.
    QObject::connect(t, &QAbstractSlider::actionTriggered, t, [hwnd, t, user](int action) {
      if (action == QAbstractSlider::SliderNoAction || !user()) return;
      t->setValue(t->sliderPosition());
      WORD code = TrackCodeOf(action);
      ReportTrack(hwnd, t, code);
      // A step by key or a click beside the handle is over at once, so its end is reported with
      // it. A drag sends one TB_THUMBTRACK after another, and its end comes from sliderReleased.
      if (code != TB_THUMBTRACK) ReportTrack(hwnd, t, TB_ENDTRACK);
    });
    QObject::connect(t, &QAbstractSlider::sliderReleased, t, [hwnd, t, user] {
      if (!user()) return;
      ReportTrack(hwnd, t, TB_THUMBPOSITION);
      ReportTrack(hwnd, t, TB_ENDTRACK);
    });
  }
}

// Hands mouse button presses in a combo box's dropped list to its hook.
class ListHookFilter : public QObject {
 public:
  ListHookFilter(HWND combo, ComboListHook hook, QObject* parent)
      : QObject(parent), combo_(combo), hook_(hook) {}
  void SetHook(ComboListHook hook) { hook_ = hook; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Without a hook, or once the combo's window is gone, the list behaves as if there were no
    // filter.
    if (!hook_ || !IsWindow(combo_) ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
      return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool down = type == QEvent::MouseButtonPress;
    UINT msg = 0;
    switch (mouse->button()) {
      case Qt::LeftButton:
        msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
      case Qt::RightButton:
        msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
      case Qt::MiddleButton:
        msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
      default:
        return QObject::eventFilter(watched, event);
    }
    WPARAM keys = 0;
    // On a release Qt no longer counts the button that went up, so the flags name the buttons
    // still held.
    if (mouse->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (mouse->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (mouse->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (mouse->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    const QPoint at = mouse->position().toPoint();
    const LPARAM where = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
    // A hook that answers true keeps the press or release from the list, which then neither picks
    // the row nor closes because of it.
    if (hook_(combo_, msg, keys, where)) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  HWND combo_;
  ComboListHook hook_;
};

// The owner of the list box draws its rows (WM_MEASUREITEM, WM_DRAWITEM);
// rows that change are drawn whole again.
void MakeListOwnerDrawn(HWND hwnd, QListWidget* list) {
  auto* ownerDraw = new OwnerDrawDelegate(hwnd, list, true);
  list->setItemDelegate(ownerDraw);
  list->setUniformItemSizes(true);
  QAbstractItemModel* model = list->model();
  auto forget = [ownerDraw] { ownerDraw->Forget(); };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, ownerDraw, forget);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, ownerDraw, forget);
  QObject::connect(model, &QAbstractItemModel::modelReset, ownerDraw, forget);
}

// A multi-line box whose template says "wantReturn" false behaves as such a
// box in a dialog does: Enter is the dialog's (its default button) and
// Ctrl+Enter breaks the line.
class MemoReturnFilter : public QObject {
 public:
  MemoReturnFilter(QWidget* host, QPlainTextEdit* memo) : QObject(memo), host_(host), memo_(memo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
      return QObject::eventFilter(watched, event);
    if (key->modifiers() & Qt::ControlModifier) {
      // Inserted by hand, because the event ends here in either case and the box itself never sees
      // the key.
      memo_->insertPlainText(QStringLiteral("\n"));
    } else {
      // The key goes on to the control's window as any key the box leaves.
      QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
      // sendEvent delivers before it returns, which lets the event live on the stack; a posted
      // event would have to be allocated.
      QCoreApplication::sendEvent(host_, &plain);
    }
    return true;
  }

 private:
  QWidget* host_;
  QPlainTextEdit* memo_;
};

// The program's focus follows the toolkit's into a control's widget and out
// of it, so that GetFocus answers the control the user clicked or tabbed
// to and a later SetFocus moves the keyboard away from it.
void FollowToolkitFocus(HWND hwnd, QEvent::Type type) {
  // The comparisons stop a loop: SetFocus leads to WM_SETFOCUS, which gives the widget the
  // toolkit's focus, which brings FocusIn back here. On FocusOut the focus is cleared only if it
  // is still this window's, so a control that has already taken it keeps it.
  if (type == QEvent::FocusIn && WindowTrackedFocus() != hwnd) SetFocus(hwnd);
  if (type == QEvent::FocusOut && WindowTrackedFocus() == hwnd) SetFocus(nullptr);
}

// The focus of a template's control, whose keys reach its widget directly.
class FocusFilter : public QObject {
 public:
  FocusFilter(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && IsWindow(hwnd_))
      FollowToolkitFocus(hwnd_, event->type());
    return QObject::eventFilter(watched, event);
  }

 private:
  HWND hwnd_;
};

// Sends a control's widget input to the control window first (see
// CreateControlWindow).
class InputFilter : public QObject {
 public:
  // With keysOnly the filter watches a dropped list of the control: only
  // its keys go to the window, less Enter and Escape, which close the list.
  InputFilter(HWND hwnd, QObject* parent, bool keysOnly = false)
      : QObject(parent), hwnd_(hwnd), keysOnly_(keysOnly) {}

 protected:
  // Keys and wheel follow one scheme: clear g_reachedClass, send the message, and look whether
  // ControlProc set it. If it did not, a window procedure put in front of ControlProc kept the
  // message, and true is returned so that the widget does not act on it either.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsWindow(hwnd_)) return QObject::eventFilter(watched, event);
    if (keysOnly_ && event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning false lets Qt's own list handling have these keys, so the list can accept the
        // row or close.
        if (keysOnly_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                          key->key() == Qt::Key_Escape))
          return false;
        int vk = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
        g_reachedClass = false;
        g_keyToParent = false;
        SendMessage(hwnd_, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        // F1 has asked for help there, and Enter or Escape handed to the
        // parent is the parent's: the toolkit would hand either on again,
        // through the window's queue, and the parent would have it twice.
        if (!g_reachedClass || vk == VK_F1 || g_keyToParent) return true;
        QString text = key->text();
        bool typed = !text.isEmpty() && (text[0].unicode() >= 0x20 || text[0].unicode() == 0x08);
        // Delete comes with the text 7F, which passes the test for typed text but is no character
        // to insert; Qt gets the key and deletes. Arrows and other keys without text go the same
        // way.
        if (!typed || text[0].unicode() == 0x7F) return false;
        // A combo box hears its characters and lets Qt have those its
        // window passes on (its list's search); edit boxes take every
        // character through the window; other controls none.
        if (keysOnly_ || qobject_cast<QComboBox*>(watched)) {
          // One character kept by the window is enough to withhold the whole key from Qt, because
          // Qt can only be given the event as one piece.
          bool passed = true;
          for (QChar ch : text) {
            // The handler of the previous character may have destroyed the window.
            if (!IsWindow(hwnd_)) break;
            g_reachedClass = false;
            SendMessage(hwnd_, WM_CHAR, static_cast<WPARAM>(ch.unicode()), 1);
            passed = passed && g_reachedClass;
          }
          return !passed;
        }
        if (!qobject_cast<QLineEdit*>(watched)) return false;
        for (QChar ch : text) {
          if (!IsWindow(hwnd_)) break;
          SendMessage(hwnd_, WM_CHAR, static_cast<WPARAM>(ch.unicode()), 1);
        }
        // The characters were inserted by EditMessage; passing the event on would make QLineEdit
        // insert them again.
        return true;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // While a key is held, Qt sends pairs of release and press. Only the real release becomes
        // WM_KEYUP, so the window sees repeated WM_KEYDOWN and a single WM_KEYUP.
        if (key->isAutoRepeat()) break;
        int vk = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
        g_reachedClass = false;
        SendMessage(hwnd_, WM_KEYUP, static_cast<WPARAM>(vk), 0xC0000001);
        if (!g_reachedClass) return true;
        break;
      }
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        WPARAM keys = (wheel->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0;
        if (wheel->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
        int delta = wheel->angleDelta().y();
        g_reachedClass = false;
        // The cut to 16 bits keeps the sign for a receiver that reads the word as signed: a delta
        // of -120 travels as FF88.
        SendMessage(hwnd_, WM_MOUSEWHEEL,
                    MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(delta)), 0);
        return !g_reachedClass;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        FollowToolkitFocus(hwnd_, event->type());
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  HWND hwnd_;
  bool keysOnly_;
};

}  // namespace

// Makes the window first, then puts a Qt widget chosen by class and style into it. Answers null
// for a class not listed here, so a caller can try another way of making the window.
HWND CreateControlWindow(const char* className, const char* text, DWORD style, int x, int y,
                         int width, int height, HWND parent, int id) {
  RegisterDialogControlClasses();
  if (!className) return nullptr;
  QString name = QString::fromUtf8(className);
  auto is = [&](const char* n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
  if (!is(kEditClass) && !is(kComboBoxClass) && !is(kListBoxClass) && !is(kStaticClass) &&
      !is(kButtonClass) && !is(TRACKBAR_CLASS)) {
    return nullptr;
  }
  HWND hwnd =
      CreateWindowEx(0, className, text, style, x, y, width, height, parent,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  QWidget* host = hwnd ? WindowWidget(hwnd) : nullptr;
  if (!host) {
    // A window without a host widget cannot hold a control, so it is not left behind half made.
    if (hwnd) DestroyWindow(hwnd);
    return nullptr;
  }
  QString caption = QString::fromUtf8(text ? text : "");
  QWidget* widget = nullptr;
  if (is(kEditClass) && (style & ES_MULTILINE)) {
    auto* memo = new QPlainTextEdit(caption, host);
    memo->setReadOnly((style & ES_READONLY) != 0);
    memo->setUndoRedoEnabled(false);
    widget = memo;
  } else if (is(kEditClass)) {
    auto* edit = new QLineEdit(caption, host);
    edit->setFrame(true);
    widget = edit;
  } else if (is(kComboBoxClass)) {
    auto* combo = new PopupComboBox(host);
    // The low two bits hold a number, not two flags: CBS_DROPDOWNLIST is 3 and contains the bit of
    // CBS_DROPDOWN, 2, so they have to be compared as a whole.
    combo->setEditable((style & 0x3) == CBS_DROPDOWN);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      combo->control = hwnd;
      combo->ownerDraw = new OwnerDrawDelegate(hwnd, combo);
      combo->ownerDraw->SetVariableHeight((style & CBS_OWNERDRAWVARIABLE) != 0);
      combo->setItemDelegate(combo->ownerDraw);
      // Rows that change are drawn whole again.
      OwnerDrawDelegate* ownerDraw = combo->ownerDraw;
      QAbstractItemModel* model = combo->model();
      auto forget = [ownerDraw] { ownerDraw->Forget(); };
      QObject::connect(model, &QAbstractItemModel::rowsInserted, ownerDraw, forget);
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, ownerDraw, forget);
      QObject::connect(model, &QAbstractItemModel::modelReset, ownerDraw, forget);
      QObject::connect(model, &QAbstractItemModel::dataChanged, ownerDraw, forget);
    }
    widget = combo;
  } else if (is(kListBoxClass)) {
    auto* list = new QListWidget(host);
    if (style & LBS_OWNERDRAWFIXED) MakeListOwnerDrawn(hwnd, list);
    if (style & LBS_EXTENDEDSEL) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    widget = list;
  } else if (is(TRACKBAR_CLASS)) {
    widget = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, host);
  } else if (is(kStaticClass)) {
    auto* label = new QLabel(caption, host);
    label->setAlignment(((style & 0x3) == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                        Qt::AlignVCenter);
    widget = label;
  } else {
    // The button type is a number in the low four bits, again compared whole. Types that are
    // neither check box nor radio button become push buttons.
    DWORD kind = style & 0xF;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
      widget = new QCheckBox(caption, host);
    } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
      widget = new QRadioButton(caption, host);
    } else {
      widget = new QPushButton(caption, host);
    }
  }
  auto* fill = new QVBoxLayout(host);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(widget);
  widget->show();
  // The window's focus is its control's: a host taking the focus from its
  // own control would hand it back and forth without end.
  host->setFocusProxy(widget);
  // The record has to be in the map before Connect and the filter go to work, since the signal
  // handlers and ControlProc find the widget through it.
  Control& c = Controls()[hwnd];
  c.widget = widget;
  c.kind = KindOf(widget);
  Connect(hwnd, c);
  widget->installEventFilter(new InputFilter(hwnd, widget));
  // The keys typed in an owner-drawn combo's dropped list reach its window
  // too: such a list follows what its owner makes of them.
  if (auto* popup = dynamic_cast<PopupComboBox*>(widget); popup && popup->ownerDraw)
    popup->view()->installEventFilter(new InputFilter(hwnd, popup->view(), true));
  if (WindowState* w = WindowLookup(hwnd)) w->text = TextOf(c).toStdString();
  return hwnd;
}

// Runs its body once, so it may be called as often as wanted. CreateControlWindow calls it itself;
// AdoptDialogControl does not, so the classes have to be registered before a template's widgets
// are adopted.
void RegisterDialogControlClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const char* name :
       {kButtonClass, kEditClass, kComboBoxClass, kListBoxClass, TRACKBAR_CLASS, kStaticClass}) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_PARENTDC;
    // One procedure serves all the classes: what a window is comes from its Control record, not
    // from its class name.
    wc.lpfnWndProc = ControlProc;
    // A class background is given as a system colour's number plus one, because 0 would mean that
    // there is no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
}

// Turns a widget of a template into a control window of the dialog, the widget living on inside
// it. Null when the widget has no parent or no window could be made; on success the widget's
// parent is the window's host.
HWND AdoptDialogControl(HWND dialog, QWidget* widget, int id) {
  QWidget* container = widget->parentWidget();
  if (!container) return nullptr;
  // A widget naming a window class of the program ("ctrlClass") only marks
  // the place of a window of that class, which paints itself.
  QString windowClass = widget->property("ctrlClass").toString();
  if (!windowClass.isEmpty()) {
    QRect r = widget->geometry();
    // Whether the place is visible has to be read before the marking widget is hidden below. The
    // window made here gets no Control record, so DialogControlWidget answers null for it.
    DWORD style = WS_CHILD | (widget->isHidden() ? 0 : WS_VISIBLE);
    HWND own = CreateWindowEx(
        0, windowClass.toUtf8().constData(), nullptr, style, r.x(), r.y(), r.width(), r.height(),
        dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    widget->hide();
    return own;
  }
  Kind kind = KindOf(widget);
  QRect g = widget->geometry();
  DWORD style = WS_CHILD;
  // isHidden tells whether the widget itself was hidden. isVisible would not do, because it is
  // false for all widgets of a dialog that is not on the screen yet.
  if (!widget->isHidden()) style |= WS_VISIBLE;
  // Asks only up to the container, so a container that is disabled at this moment does not leave
  // the control disabled for good.
  if (!widget->isEnabledTo(container)) style |= WS_DISABLED;
  if (widget->focusPolicy() & Qt::TabFocus) style |= WS_TABSTOP;
  HWND hwnd =
      CreateWindowEx(0, ClassOf(kind), nullptr, style, g.x(), g.y(), g.width(), g.height(), dialog,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  QWidget* host = hwnd ? WindowWidget(hwnd) : nullptr;
  if (!host) return nullptr;

  // The host window takes the widget's place: in the container, in its
  // layout and in the stacking order; the widget then fills the host.
  if (host->parentWidget() != container) host->setParent(container);
  host->setGeometry(g);
  // replaceWidget hands back the layout item of the widget it took out, which is then the caller's
  // to delete. It is null when the widget was not in the layout, as with fixed geometry, and
  // deleting null does nothing.
  if (QLayout* layout = container->layout()) delete layout->replaceWidget(widget, host);
  // Works only between widgets of one parent, so it has to come before the widget moves into the
  // host.
  host->stackUnder(widget);
  // The layout now deals with the host, which therefore takes over the size rules the template
  // gave the widget.
  host->setSizePolicy(widget->sizePolicy());
  host->setMinimumSize(widget->minimumSize());
  host->setMaximumSize(widget->maximumSize());
  widget->setParent(host);
  widget->setEnabled(true);  // the host window carries the enabled state
  widget->setAutoFillBackground(true);
  auto* fill = new QVBoxLayout(host);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(widget);
  // Changing a widget's parent hides it, so it is shown again. Inside the host it stays shown;
  // whether the control can be seen is the host's state alone, taken from the template.
  widget->show();
  if (style & WS_VISIBLE) host->show();
  // The window's focus is its widget's, both ways (see CreateControlWindow).
  host->setFocusProxy(widget);
  widget->installEventFilter(new FocusFilter(hwnd, widget));

  Control& c = Controls()[hwnd];
  c.widget = widget;
  c.kind = kind;
  Connect(hwnd, c);
  // Only a property that is present and false brings in the filter; a box without it keeps Enter
  // for its own line breaks.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget);
      memo && widget->property("wantReturn").isValid() && !widget->property("wantReturn").toBool())
    memo->installEventFilter(new MemoReturnFilter(host, memo));
  // A list the template marks "ownerDraw" has its owner draw its rows.
  if (auto* list = qobject_cast<QListWidget*>(widget);
      list && widget->property("ownerDraw").toBool())
    MakeListOwnerDrawn(hwnd, list);
  // The window's own text follows the widget's.
  if (WindowState* w = WindowLookup(hwnd)) w->text = TextOf(c).toStdString();
  return hwnd;
}

BOOL SetComboListHook(HWND combo, ComboListHook hook) {
  Control* c = Find(combo);
  auto* box = c ? qobject_cast<QComboBox*>(c->widget) : nullptr;
  if (!box) return FALSE;
  // Qt delivers a view's mouse events to its viewport, so a filter on the view itself would miss
  // them. A null hook for a list without a filter installs nothing and still answers TRUE.
  QWidget* list = box->view()->viewport();
  if (auto* filter = list->findChild<ListHookFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
    filter->SetHook(hook);
  } else if (hook) {
    list->installEventFilter(new ListHookFilter(combo, hook, list));
  }
  return TRUE;
}

BOOL SetComboListLength(HWND combo, int height) {
  Control* c = Find(combo);
  auto* popup = c ? dynamic_cast<PopupComboBox*>(c->widget.data()) : nullptr;
  // Only combo boxes made by CreateControlWindow keep a list length. A template's combo is a plain
  // QComboBox and is refused, as is a height that is not positive.
  if (!popup || height <= 0) return FALSE;
  popup->listLength = height;
  popup->ApplyListLength();
  return TRUE;
}

BOOL ShowComboList(HWND combo, BOOL show) {
  Control* c = Find(combo);
  auto* popup = c ? dynamic_cast<PopupComboBox*>(c->widget.data()) : nullptr;
  if (!popup || !popup->dropped) return FALSE;
  QWidget* list = popup->view()->window();
  // Guards against hiding the dialog: if the view's top-level window is the combo's own, there is
  // no separate list window to hide.
  if (!list || list == popup->window()) return FALSE;
  if (show && popup->listHidden) {
    popup->listHidden = false;
    list->show();
    popup->view()->setFocus(Qt::OtherFocusReason);
  } else if (!show && !popup->listHidden) {
    // dropped stays true, so the combo still answers as open, its current entry is still the
    // list's row, and no CBN_CLOSEUP is sent. Asking for the state it already has changes nothing
    // and answers TRUE.
    popup->listHidden = true;
    list->hide();
  }
  return TRUE;
}

QWidget* DialogControlWidget(HWND control) {
  Control* c = Find(control);
  return c ? c->widget.data() : nullptr;
}
