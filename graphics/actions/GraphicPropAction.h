// The undo action of one property set of a graphic. A derived class names
// the set through ApplyProps; the before and after copies hold only what
// ApplyProps copies.
#pragma once

#include "core/undo/Action.h"
#include "graphics/Graphic.h"

class CGraphicPropAction : public CAction {
 public:
  CGraphicPropAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr);
  ~CGraphicPropAction() override = default;

  // The graphic's properties into the before copy (CPropActionScope calls
  // it when it takes the action).
  void CaptureBefore();
  // The graphic's properties into the after copy, the graphic saved to the
  // active store, the action recorded.
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return m_graphic; }
  int Redo() override;
  int Undo() override;

  // Copies the property set of the class from source to destination.
  virtual void ApplyProps(CGraphic& destination, const CGraphic& source) = 0;

  const CGraphic& GetBefore() const { return m_before; }
  const CGraphic& GetAfter() const { return m_after; }

 private:
  int Restore(const CGraphic& state);

  CGraphic* m_graphic;
  CGraphic m_before;
  CGraphic m_after;
};
