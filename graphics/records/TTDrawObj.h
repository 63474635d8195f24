// The template-text draw object of a graphic: a variable text drawn in a
// box, with its name, template and colours. The graphic archive record
// embeds its archive form.
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CArchive;

class CTTDrawObj {
 public:
  DWORD Kind = 0;  // the low byte is the record version
  DWORD FirstWord = 0;
  std::string Text;
  std::string Name;      // stored from version 3
  std::string Template;  // stored from version 3
  FRECT Rect;
  float Value2 = 0;  // stored from version 2
  FRECT Bounds;
  float Value = 0;
  DWORD Values[3] = {0, 0, 0};
  CColor6 Colors[3];
  BYTE Present = 0;
};

// Writes or reads the object in the archive's direction: version byte,
// first word, text, [name, template], rectangle, [value 2], bounds, value,
// three words, three colours, present byte. Rectangles are four floats
// (left, top, right, bottom). Writing takes the optional fields from the
// kind word (name and template when it is 3 or more; value 2 when its low
// byte or the word is 2 or more); reading takes them from the version byte
// read, which is not stored back into the object.
void SerializeTTDrawObj(CArchive& archive, CTTDrawObj& object);
