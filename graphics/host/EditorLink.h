// What the model asks of the current part editor, the editor whose graphic
// list holds the layout being edited: the walks over its graphics and
// groups, the current selection, moves, taking parts out and deleting, the
// links between graphics, and the notice that graphics changed. The part
// editor implements it and registers itself as the current one; the model
// calls through it and so builds, links and is tested without the editor.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CLayerList;
struct LINKID;
class LIST;

class CEditorLink {
 public:
  virtual ~CEditorLink() = default;

  // The current part editor; null while there is none.
  static CEditorLink* GetCurrent();
  static void SetCurrent(CEditorLink* editor);

  // The layout's graphic list.
  virtual LIST* GetGraphicList() const = 0;
  // Walks over the present items; a null cursor starts, null ends.
  virtual CGraphic* GetNextGraphic(void*& position) const = 0;
  virtual CGroup* GetNextGroup(void*& position) const = 0;
  // The current selection.
  virtual CBaseGraphic* GetCurrentObject() const = 0;
  // The layers of the layout.
  virtual CLayerList* GetLayerList() const = 0;

  // Reorders the graphic list.
  virtual void MoveGraphicBefore(CGraphic* graphic, CGraphic* other) = 0;
  virtual void MoveGraphicAfter(CGraphic* graphic, CGraphic* other) = 0;
  // Marks the part's item absent (kept for undo); false when the part is
  // not an item of the editor's graphic list.
  virtual bool UnlinkPart(CGraphic* part) = 0;
  // Deletes a part, or a group with everything below it, as one undo step
  // when undoable (see the part editor).
  virtual void DeleteGraphic(CBaseGraphic* graphic, bool erase, bool undoable, int changeFlags = 0,
                             bool ask = false, bool notify = true) = 0;
  // After graphics were added or removed (flags as the part editor reads
  // them).
  virtual void OnGraphicsChanged(int flags) = 0;

  // The first present graphic whose `LinkID` is the id (see the part
  // editor); the effect graphic of a source.
  virtual CGraphic* FindByLinkId(const LINKID& id, const CGraphic* excluded = nullptr,
                                 const CBaseGraphic* topGroup = nullptr) const = 0;
  virtual CGraphic* FindDependant(const LINKID& key, const char* name, const char* secondName,
                                  bool keepScanning, const CGraphic* excluded) = 0;

  // Asked by graphics, layers, effects, text and bitmaps.

  // Asked by led, document, render, raster and exchange.
};
