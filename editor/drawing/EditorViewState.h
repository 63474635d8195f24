// CEditorViewState: a snapshot of an editor's mapping, taken before the
// editor draws through a temporary mapping (into a bitmap, a printer) and
// written back afterwards.
#pragma once

#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphicsEditor;

// A snapshot of an editor's mapping, taken before it draws into another
// device context and written back by Restore (without UpdateMapping); with
// a save value the device context's state is saved too and restored.
class CEditorViewState {
 public:
  CEditorViewState(CGraphicsEditor* editor, int saveValue);
  void Restore();

  FRECT world;
  FRECT view;
  WORD viewFlags = 0;
  HDC dc = nullptr;
  LONG devLeft = 0;
  LONG devTop = 0;
  DWORD devWidth = 0;
  DWORD devHeight = 0;
  RECT devRect{0, 0, 0, 0};
  // The scales go back too, so that the conversions after Restore match
  // the restored fields.
  float xScale = 0;
  float yScale = 0;
  CGraphicsEditor* editor = nullptr;
  int savedLevel = 0;
  int saveValue = 0;
};
