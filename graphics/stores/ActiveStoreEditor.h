// What the active store reads and writes of the layout editor it keeps: the
// page settings (job, export and colour settings among them), title, size
// and grid of the layout files, and the steps around a restore. The layout
// editor implements it.
#pragma once

#include "document/LayoutFileEditor.h"

class CEditorLink;

class CActiveStoreEditor : public CLayoutFileEditor {
 public:
  // The part editor that holds the layout's graphics and groups.
  virtual CEditorLink& GetLayoutParts() = 0;
  // Before a restore, with the selection cleared: asks whether the current
  // layout may be discarded; when it may, clears it, starts a new blank
  // layout and answers true. False keeps the layout, and the stored
  // graphics are appended to it.
  virtual bool DiscardLayoutForRestore() = 0;
  // After a restore: views, scroll bars, dimensions, palette, panels and
  // the layout tool are brought up to date.
  virtual void RefreshAfterRestore() {}
  // Before the layout file is written: every graphic of the layout without
  // an own id gets one, so that each has a file of its own in the store.
  virtual void GiveGraphicsIds() {}
};
