/*
 * Bridges Qt's item painting to owner-draw messages sent to the control's parent window. sizeHint
 * gets a height through RowHeight, which falls back to ItemHeight; paint has DrawInto send the
 * draw message over a QImage and then puts that image on the painter. Heights and last pictures
 * sit in mutable members, because Qt calls these methods as const. The maps are keyed by row
 * number, so when rows move or change their content, the old entries stay in use until Forget
 * drops them.
 */
#include "platform/dialogs/OwnerDrawDelegate.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/ImageDcTarget.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

// COLORREF keeps red in its lowest byte, unlike Qt's packed colours, so the channels are taken out
// one by one.
QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

OwnerDrawDelegate::OwnerDrawDelegate(HWND control, QObject* parent, bool listBox)
    : QAbstractItemDelegate(parent), control_(control), listBox_(listBox) {}

// The font height plus 2 goes out as a proposal that the owner may overwrite in the struct. The
// result is at least 1, so 0 in itemHeight_ can only mean that nobody has been asked yet.
int OwnerDrawDelegate::ItemHeight() const {
  if (itemHeight_ > 0) return itemHeight_;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = listBox_ ? ODT_LISTBOX : ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
  mis.itemID = 0;
  RECT r{};
  GetClientRect(control_, &r);
  mis.itemWidth = static_cast<UINT>(r.right - r.left);
  mis.itemHeight = static_cast<UINT>(QFontMetrics(QFont()).height() + 2);
  if (HWND owner = GetParent(control_))
    SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  itemHeight_ = std::max(1, static_cast<int>(mis.itemHeight));
  return itemHeight_;
}

void OwnerDrawDelegate::SetItemHeight(int height) {
  if (height <= 0 || height == itemHeight_) return;
  itemHeight_ = height;
  drawn_.clear();
  emit sizeHintChanged(QModelIndex());
}

int OwnerDrawDelegate::RowHeight(int row) const {
  if (!variable_ || row < 0) return ItemHeight();
  auto found = rowHeights_.find(row);
  if (found != rowHeights_.end()) return found->second;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = listBox_ ? ODT_LISTBOX : ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
  mis.itemID = static_cast<UINT>(row);
  RECT r{};
  GetClientRect(control_, &r);
  mis.itemWidth = static_cast<UINT>(r.right - r.left);
  // The common height is the proposal, so an owner that leaves the field alone gets an ordinary
  // row. An owner that writes 0 gets a row of height 1.
  mis.itemHeight = static_cast<UINT>(ItemHeight());
  mis.itemData = static_cast<ULONG_PTR>(SendMessage(
      control_, listBox_ ? LB_GETITEMDATA : CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  if (HWND owner = GetParent(control_))
    SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  const int height = std::max(1, static_cast<int>(mis.itemHeight));
  rowHeights_[row] = height;
  return height;
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  return QSize(option.rect.width(), RowHeight(index.row()));
}

void OwnerDrawDelegate::DrawInto(HWND control, QImage& picture, int item, UINT action, UINT state,
                                 bool listBox) {
  HWND owner = GetParent(control);
  if (!owner || picture.isNull()) return;
  HDC dc = ImageDcTarget::CreateDC(&picture, true);
  if (!dc) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = listBox ? ODT_LISTBOX : ODT_COMBOBOX;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  dis.itemID = static_cast<UINT>(item);
  dis.itemAction = action;
  dis.itemState = state;
  dis.hwndItem = control;
  dis.hDC = dc;
  // The rectangle starts at 0,0 because the DC covers this row's picture, not the whole list.
  dis.rcItem = RECT{0, 0, picture.width(), picture.height()};
  if (item >= 0)
    dis.itemData = static_cast<ULONG_PTR>(SendMessage(
        control, listBox ? LB_GETITEMDATA : CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
  SendMessage(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  DeleteDC(dc);
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QSize size = option.rect.size();
  // Qt may still paint the list after the control's handle is gone; no message can be sent for it
  // then.
  if (size.isEmpty() || !IsWindow(control_)) return;
  UINT state = 0;
  if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
  if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
  const int row = index.row();
  Drawn& last = drawn_[row];
  // A row drawn before in another state gets only the change, over what it
  // drew last, as the owner expects of a list that keeps its pixels.
  if (!last.picture.isNull() && last.picture.size() == size && last.state != state) {
    QImage picture = last.picture;
    // The exclusive-or leaves the bits that changed. Going from selected to selected with focus
    // leaves ODS_FOCUS, so one ODA_FOCUS message goes out; if both changed, the owner gets two
    // messages, each with the full new state.
    if ((last.state ^ state) & ODS_SELECTED)
      DrawInto(control_, picture, row, ODA_SELECT, state, listBox_);
    if ((last.state ^ state) & ODS_FOCUS)
      DrawInto(control_, picture, row, ODA_FOCUS, state, listBox_);
    last.picture = picture;
  } else {
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled first in case the owner does not cover
    // the whole row.
    picture.fill(QColorOf(GetSysColor(COLOR_WINDOW)));
    DrawInto(control_, picture, row, ODA_DRAWENTIRE, state, listBox_);
    last.picture = picture;
  }
  last.state = state;
  painter->drawImage(option.rect.topLeft(), last.picture);
}
