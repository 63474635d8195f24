#include "core/undo/PropActionScope.h"

#include "core/undo/GraphicPropAction.h"

CPropActionScope::CPropActionScope(CGraphicPropAction* action) : m_action(action) {
  if (m_action) m_action->CaptureBefore();
}

CPropActionScope::~CPropActionScope() {
  if (m_action) m_action->Commit();
}
