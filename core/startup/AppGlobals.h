// The application globals record: the product caption, the help file name,
// the shared pens and fonts, the screen device context and the text
// measures of the program's windows. One program-wide instance, filled by
// InitAppGlobals at start-up and emptied by FreeAppGlobals at exit.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

struct APPGLOBALS {
  HINSTANCE instance = nullptr;
  char caption[100] = {};       // string-table text 6114, at most 99 characters
  char helpFileName[200] = {};  // filled by the application
  std::string text;
  // Pens, one pixel wide; the dotted ones use the dot style with width 0.
  HPEN dottedRedPen = nullptr;
  HPEN dottedRedPen2 = nullptr;
  HPEN dottedGreyPen = nullptr;  // RGB 128,128,128
  HPEN whitePen = nullptr;
  HPEN bluePen = nullptr;
  HPEN redPen = nullptr;
  HPEN blackPen = nullptr;
  HPEN dottedBluePen = nullptr;
  HPEN lightGreyPen = nullptr;  // RGB 180,180,180
  HBITMAP bitmap = nullptr;     // bitmap resource 253, when the resources carry it
  HDC screenDC = nullptr;       // the desktop's device context
  std::int32_t flag = 0;
  HFONT lightFont = nullptr;
  HFONT smallFont = nullptr;
  std::int32_t value = 0;                 // given to InitAppGlobals
  const std::int32_t* vecProx = nullptr;  // the value of "Globals.VecProx"
};

APPGLOBALS& GetAppGlobals();

// Fills the record: instance (also the resource instance), value, caption
// (which also becomes the caption of the program's message boxes), the two
// fonts, the nine pens and the screen device context.
void InitAppGlobals(HINSTANCE instance, std::int32_t value);

// Deletes the pens, fonts and bitmap and gives the device context back.
void FreeAppGlobals();

// The help file name of the record.
const char* GetHelpFileName();
