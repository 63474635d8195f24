/*
 * Clears a letter's outline and caches, sets its font file name and numbers letters from 1.
 */
#include "text/NewLetter.h"

#include <cstring>

#include "text/fonts/GlyphPath.h"

void CNewLetter::ClearPoints() {
  Points = VECARRAY();
  SharedPoints.reset();
  SharedPath.reset();
  Nodes.Free();
}

void CNewLetter::SetFontFileName(const char* name) {
  // Zeroing first guarantees a terminator, which strncpy does not add after a full 126 characters.
  std::memset(FontFileName, 0, sizeof FontFileName);
  if (name) std::strncpy(FontFileName, name, 126);
}

DWORD CNewLetter::NewSerial() {
  static DWORD next = 0;
  return ++next;
}
