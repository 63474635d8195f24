/*
 * Resets every note value, so a used record can be initialised again.
 */
#include "graphics/records/NoteValues.h"

#include <cstring>

void NOTEVALUES::Init() {
  static const float kDefaults[6] = {10.0f, 0.0f, 0.25f, 0.5f, 0.0f, 0.0f};
  std::memcpy(Values, kDefaults, sizeof Values);
  std::memset(Name, 0, sizeof Name);
  Value = 0;
}
