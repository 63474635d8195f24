// Undo of detaching a generated graphic from its source: the graphic keeps
// its vectors but loses its source, its registration-mark family, its
// dependant bits and, with text handling, its mapping onto a circle, and is
// renamed after the kind it was ("Contour Cut Path", "Outline", "Shadow").
// Undo gives back every one of them.
#pragma once

#include <string>

#include "core/undo/Action.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// The dependant bits a detached graphic loses.
constexpr DWORD kDetachPF5Mask = 0x33000000;
constexpr DWORD kDetachPF6Mask = 0x5;

class CDetachAction : public CAction {
 public:
  // Detaches at once (see Apply); the caller records the action.
  CDetachAction(CGraphic* graphic, bool makeEditable, bool textHandling);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

  // The new name of a detached graphic by the dependant bits of its
  // `Flags5`, a later match replacing an earlier one; null for none.
  static const char* DetachedName(DWORD flags5);

 private:
  void Apply();

  CGraphic* graphic_;
  LINKID source_;
  LINKID groupLink_;
  LINKID circleLink_;
  DWORD flags5_ = 0;
  DWORD flags6_ = 0;
  std::string name_;
  bool makeEditable_;
  bool textHandling_;
  // The lock bit of `Type2` before the graphic was made editable.
  bool wasLocked_ = false;
};
