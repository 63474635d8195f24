// The draw request handed by value to the screen and export drawing and to
// every per-graphic draw: the device rectangle being drawn, the DE_ flags
// and the device context that progress is copied to (null for none); the
// export drawing steps the editor's progress bar instead when asked.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

struct DRAWREQUEST {
  RECT rect{0, 0, 0, 0};
  DWORD flags = 0;
  HDC progress = nullptr;
  bool stepProgress = false;
};
