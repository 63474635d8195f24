// The undo step "Make Contour Static" of one graphic of a contour: made
// with the graphic before the change, it keeps the graphic's contour
// record, its PF5 word, its source link id, its contour group and its
// name. Redo makes the contour static (MakeDynContourStatic), with no
// source and editable; undo puts the record and the contour group back
// and, when the graphic was a dynamic contour, its source, its PF5 word
// and its name, and makes it not editable again.
#pragma once

#include <string>

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"
#include "graphics/base/LINKID.h"

class CGraphic;

class CMakeContourStaticAction : public CAction {
 public:
  explicit CMakeContourStaticAction(CGraphic* graphic);
  int Redo() override;
  int Undo() override;
  CBaseGraphic* GetGraphic() override;

 private:
  CGraphic* graphic_;
  DynEffectSettings record_;
  DWORD flags5_ = 0;
  LINKID source_;
  DWORD contourGroupId_ = 0;
  CBaseGraphic* contourGroup_ = nullptr;
  std::string name_;
};
