/*
 * Captures on entry and commits on leaving, so the change belongs between construction and
 * destruction.
 */
#include "graphics/actions/PropActionScope.h"

#include "graphics/actions/GraphicPropAction.h"

CPropActionScope::CPropActionScope(CGraphicPropAction* action) : m_action(action) {
  if (m_action) m_action->CaptureBefore();
}

CPropActionScope::~CPropActionScope() {
  if (m_action) m_action->Commit();
}
