#include "led/modules/ModuleTexts.h"

#include <cstring>

#include "core/files/PathHelpers.h"

void CopyStr51(char* buffer, const char* text) {
  if (!buffer) return;
  if (!text) {
    buffer[0] = 0;
    return;
  }
  std::memset(buffer, 0, 51);
  SafeStrCopy(buffer, text, 51);
}

bool EqualStr51(const char* buffer, const char* text) {
  if (!buffer) return false;
  return std::strncmp(buffer, text ? text : "", 51) == 0;
}
