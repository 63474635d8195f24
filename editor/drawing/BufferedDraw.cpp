/*
 * Swaps an editor's device context for an off-screen copy of its window, then swaps it back. Both
 * functions share one static state, whose editor field marks an open bracket: a second begin
 * returns at once, and an end from an editor that did not open it changes nothing.
 */
#include "editor/drawing/BufferedDraw.h"

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "render/DIBRenderSurface.h"

namespace {

struct BufferedState {
  CDIBRenderSurface back;
  CGraphicsEditor* editor = nullptr;
  HDC windowDC = nullptr;
  int rop = 0;
};

BufferedState& State() {
  // Never destroyed: the surface outlives every editor.
  static BufferedState* state = new BufferedState;
  return *state;
}

}  // namespace

void BeginBufferedDraw(CGraphicsEditor* editor) {
  BufferedState& state = State();
  if (!editor || state.editor) return;
  TraceMsg("[@BDE] setup");
  HDC windowDC = editor->m_hDC;
  if (!windowDC) return;
  const RECT client = editor->GetClientRect();
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  // The surface stays between brackets and is made again only when the client width or height has
  // changed.
  if (state.back.GetWidth() != width || state.back.GetHeight() != height)
    state.back.CreateNamed(client, 0, "g_BufferedDraw");
  if (!state.back.GetMemDC()) return;
  BitBlt(state.back.GetMemDC(), 0, 0, width, height, windowDC, client.left, client.top, SRCCOPY);
  state.rop = GetROP2(windowDC);
  // Recorded only after the early returns, so a begin that gave up leaves the bracket closed and
  // its end does nothing.
  state.editor = editor;
  state.windowDC = windowDC;
  editor->m_hDC = state.back.BeginDraw(windowDC, false);
  if (editor->m_hDC) SetROP2(editor->m_hDC, state.rop);
}

void EndBufferedDraw(CGraphicsEditor* editor) {
  BufferedState& state = State();
  if (!editor || state.editor != editor) return;
  TraceMsg("[@BDE] teardown");
  state.back.EndDrawAndBlit();
  editor->m_hDC = state.windowDC;
  // GetROP2 gives 0 on failure, and then there is no mode to put back.
  if (state.windowDC && state.rop) SetROP2(state.windowDC, state.rop);
  state.editor = nullptr;
  state.windowDC = nullptr;
}
