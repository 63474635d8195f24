// CToolboxProxy: the small interface through which the toolbar image
// library and the fly-outs read a list of toolbox items: the number of
// items, a copy of item i, and one value handed back (the toolbox takes it
// as the index of its fly-out marker image). TBITEM is the item record of
// the toolboxes and fly-outs.
#pragma once

#include "ui/toolbars/ToolBarImages.h"

struct TBITEM {
  int id = 0;
  // 0 in a fly-out; the button's running number elsewhere.
  int number = 0;
  char text[100] = {};
};

class CToolboxProxy : public CCommandImageList {
 public:
  virtual int GetItemCount() const { return 0; }
  virtual TBITEM GetItem(int index) const {
    (void)index;
    return TBITEM{};
  }
  virtual void SetItemValue(int value) { (void)value; }

  // The image library's view of the same list: the items' commands, and
  // the image count it made, whose last image (the list's end marker) is
  // handed back as the value.
  int GetCommandCount() const final { return GetItemCount(); }
  int GetCommand(int index) const final { return GetItem(index).id; }
  void SetImageCount(int count) final { SetItemValue(count - 1); }
};
