// The undo step of an image command that undoes itself or by its opposite:
// mirror, invert and flip apply again, a rotation turns back by its angle.
// The graphic is not owned; the action is recorded after it is made and
// before the change, and stays pending until then.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/undo/Action.h"

class CGraphic;

class CSimpleImageChangeAction : public CAction {
 public:
  // The kinds; their names are the action's name.
  enum Kind : std::int32_t { kNone = 0, kReverse = 1, kInvert = 2, kFlip = 3, kRotate = 4 };
  static const char* KindName(std::int32_t kind);

  // The value is the rotation in hundredths of a degree (kind 4).
  CSimpleImageChangeAction(CGraphic* graphic, std::int32_t kind, float value, int line,
                           const char* file);
  ~CSimpleImageChangeAction() override;
  std::size_t GetSize() const override { return sizeof(CSimpleImageChangeAction); }
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

  std::int32_t GetKind() const { return m_kind; }
  float GetValue() const { return m_value; }

 private:
  CGraphic* m_graphic;
  std::int32_t m_kind;
  float m_value;
  float m_value2 = 0;
};
