// A property row of the layers panel: one property of one graphic (its
// clipping path, stroke or curved baseline) that the row names, shows with
// a swatch, edits, deletes and switches off and on. Switching off adds the
// property's PF6 mask to the graphic's flags; the base knows no property
// (mask 0) and names itself "GrProp".
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CGroup;
class CLayer;

class GrProp {
 public:
  // The graphic's owner group is taken now.
  explicit GrProp(CGraphic* graphic);
  virtual ~GrProp() = default;

  virtual std::string GetName() const { return "GrProp"; }
  // The swatch: the graphic's fill.
  virtual bool HasSwatch() const;
  virtual COLORREF GetSwatchColor() const;
  virtual void Edit() {}
  // Removes the property from the graphic; nothing in the base.
  virtual void Delete() {}
  virtual void SwitchOff();
  virtual bool HasSwitch() const { return true; }
  virtual void SwitchOn();
  // The graphic exists and none of the mask's bits is set.
  virtual bool IsOn() const;
  virtual int GetSwatchStyle() const { return 0; }

  CGraphic* GetGraphic() const { return graphic_; }
  DWORD GetMask() const { return mask_; }

 protected:
  CGraphic* graphic_;
  CGroup* group_;
  LONG value_ = 1;
  DWORD mask_ = 0;
};
