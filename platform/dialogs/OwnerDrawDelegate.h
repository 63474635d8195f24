// The item delegate of owner-drawn combo boxes (CBS_OWNERDRAWFIXED) and list
// boxes (LBS_OWNERDRAWFIXED): each row of the Qt list is drawn by the
// control's owner through WM_DRAWITEM into a picture of the row, which the
// delegate then paints. The row height comes from WM_MEASUREITEM, asked
// once, or from CB_SETITEMHEIGHT / LB_SETITEMHEIGHT.
// Internal to the platform layer: it exposes Qt types.
#pragma once

#include <QAbstractItemDelegate>
#include <QImage>
#include <map>

#include "platform/windows/WinTypes.h"

class OwnerDrawDelegate : public QAbstractItemDelegate {
 public:
  // listBox: the control is a list box (ODT_LISTBOX, LB_GETITEMDATA).
  OwnerDrawDelegate(HWND control, QObject* parent, bool listBox = false);
  // Each row asks the owner for its own height (CBS_OWNERDRAWVARIABLE).
  void SetVariableHeight(bool on) { variable_ = on; }
  bool IsVariableHeight() const { return variable_; }
  // The row's height: a variable-height row's own (asked once), else
  // ItemHeight.
  int RowHeight(int row) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The rows' height; the owner is asked for it on first use.
  int ItemHeight() const;
  void SetItemHeight(int height);
  // Forgets what the rows drew last, so that each is drawn whole again.
  void Forget() const {
    drawn_.clear();
    rowHeights_.clear();
  }

  // Sends WM_DRAWITEM for the entry (-1: none) with the picture as the DC.
  static void DrawInto(HWND control, QImage& picture, int item, UINT action, UINT state,
                       bool listBox = false);

 private:
  struct Drawn {
    UINT state = 0;
    QImage picture;
  };

  HWND control_;
  bool listBox_;
  bool variable_ = false;
  mutable std::map<int, int> rowHeights_;
  mutable int itemHeight_ = 0;
  mutable std::map<int, Drawn> drawn_;
};
