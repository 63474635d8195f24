#include "graphics/host/EditorLink.h"

namespace {
CEditorLink* g_currentEditor = nullptr;
}

CEditorLink* CEditorLink::GetCurrent() { return g_currentEditor; }
void CEditorLink::SetCurrent(CEditorLink* editor) { g_currentEditor = editor; }
