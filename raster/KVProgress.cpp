/*
 * Forwards progress calls to an editor's bar, opening it on construction and closing it on
 * destruction.
 */
#include "raster/KVProgress.h"

#include "graphics/host/EditorLink.h"

KVProgress::KVProgress() : KVProgress(CEditorLink::GetCurrent()) {}

KVProgress::KVProgress(CEditorLink* editor) : m_Editor(editor) {
  if (m_Editor) m_Editor->BeginProgress(0, "", 0);
}

KVProgress::~KVProgress() {
  if (m_Editor) m_Editor->EndProgress();
}

int KVProgress::SetRange(int max) {
  if (m_Editor) m_Editor->SetProgressRange(max);
  // Reports 1 even when there is no editor to show anything.
  return 1;
}

int KVProgress::SetPosition(int position) {
  if (m_Editor) m_Editor->SetProgress(position);
  return 1;
}
