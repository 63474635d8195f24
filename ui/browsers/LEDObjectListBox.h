// CLEDObjectListBox: the owner-drawn list of the object library's items in
// the side bar's "Objects" tab, each line an item (its data) drawn with its
// name and thumbnail, or with the thumbnail alone when text labels are
// hidden. Text labels start from the setting "ObjLibShowTextLabels"
// (default "1"); toggling them is not stored. The user drags a line with
// the left button: dropped on another line it moves there (the library's
// order), dropped on the layout view it is read into the layout at that
// point on the layer "Objects". A double click reads the selected item
// into the layout as an import. The tooltip of an item whose file cannot
// be read says so. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/DragListBox.h"

class CObjectLibraryItem;
struct FPOINT;

constexpr int kObjectListBoxId = 2074;

class CLEDObjectListBox : public CDragListBox {
 public:
  // The line heights: with text labels, thumbnails only, and the least.
  static constexpr int kLabelledHeight = 35;
  static constexpr int kGraphicsOnlyHeight = 55;
  static constexpr int kLeastHeight = 20;

  CLEDObjectListBox();

  // The visible owner-drawn list as a child of parent, its lines as high as
  // the labels ask.
  bool Create(const RECT& rect, HWND parent, UINT id);

  bool GetShowTextLabels() const { return textLabels_ != 0; }
  // Inverts the text labels, sets the line height again and repaints.
  void ToggleTextLabels();
  // The line height for the labels and graphics shown (labels come back on
  // when neither would show).
  int ItemHeight();
  // The item of a line (its data), null for none.
  CObjectLibraryItem* ItemAt(int index) const;
  // The tooltip of the list over the client point.
  std::string TipAt(POINT point) const;

  // Reads the item's file into the layout: at the layout point on the
  // layer "Objects", or without a point as an import the user places.
  // False when nothing was read.
  static bool ImportItem(CObjectLibraryItem* item, const FPOINT* at);

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  void DrawInsert(int index) override;
  bool BeginDrag(POINT point) override;
  void CancelDrag(POINT point) override;
  UINT Dragging(POINT point) override;
  void Dropped(int sourceIndex, POINT point) override;
  void OnMouseMove(UINT keys, POINT point) override;
  void OnLButtonDblClk(UINT keys, POINT point) override;

 private:
  void DrawFrame(HDC dc, RECT r, int index, bool focused) const;
  // Marks the line under the point as the drag's target.
  void TrackTarget(POINT point);
  // The client point of the list as a point of the layout view's client
  // area; false when it lies outside the view.
  static bool PointInLayoutView(HWND list, POINT point, POINT& inView);

  int textLabels_ = 1;
  int graphics_ = 1;
  int dragTarget_ = -1;
  std::string shownTip_;
};
