/*
 * Copies an editor's mapping fields into a snapshot and writes them back through the kept pointer.
 * No destructor restores them, so the caller must call Restore, while the editor still exists.
 */
#include "editor/drawing/EditorViewState.h"

#include "editor/BasePartEditor.h"
#include "platform/gdi/Gdi.h"

CEditorViewState::CEditorViewState(CGraphicsEditor* e, int save) : editor(e), saveValue(save) {
  if (!editor) return;
  world = editor->m_World;
  view = editor->m_View;
  viewFlags = editor->m_ViewFlags;
  dc = editor->m_hDC;
  devLeft = editor->m_DevLeft;
  devTop = editor->m_DevTop;
  devWidth = editor->m_DevWidth;
  devHeight = editor->m_DevHeight;
  devRect = editor->m_DevRect;
  xScale = editor->m_xScale;
  yScale = editor->m_yScale;
  // The level stays 0 when no save was asked for, the context is null or SaveDC fails; Restore
  // then leaves the context's state alone.
  if (saveValue && dc) savedLevel = SaveDC(dc);
}

void CEditorViewState::Restore() {
  if (!editor) return;
  // The fields go back as they were, without UpdateMapping (the drawing
  // engine keeps whatever mapping was handed to it last).
  editor->m_World = world;
  editor->m_View = view;
  editor->m_ViewFlags = viewFlags;
  editor->m_hDC = dc;
  editor->m_DevLeft = devLeft;
  editor->m_DevTop = devTop;
  editor->m_DevWidth = devWidth;
  editor->m_DevHeight = devHeight;
  editor->m_DevRect = devRect;
  editor->m_xScale = xScale;
  editor->m_yScale = yScale;
  // Acts on the context captured at construction, not on one the editor was given since.
  if (saveValue && dc && savedLevel) RestoreDC(dc, savedLevel);
}
