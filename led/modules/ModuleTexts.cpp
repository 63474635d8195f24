/*
 * Fills and compares 51-byte module texts and spells out a module's flag bits as names.
 */
#include "led/modules/ModuleTexts.h"

#include <cstring>

#include "core/files/PathHelpers.h"
#include "led/modules/LEDModule.h"

void CopyStr51(char* buffer, const char* text) {
  if (!buffer) return;
  if (!text) {
    buffer[0] = 0;
    return;
  }
  // The buffer must hold 51 bytes, and text must not point into it, as it is cleared before the
  // copy.
  std::memset(buffer, 0, 51);
  SafeStrCopy(buffer, text, 51);
}

bool EqualStr51(const char* buffer, const char* text) {
  if (!buffer) return false;
  // A 60-character text never equals a terminated buffer: at the latest its 51st character meets
  // the closing 0.
  return std::strncmp(buffer, text ? text : "", 51) == 0;
}

std::string CLEDModule::FormatFlags() const {
  static constexpr struct {
    DWORD bit;
    const char* name;
  } kNames[] = {
      {LED_MOD_START, "LED_MOD_START "},       {LED_MOD_CIR, "LED_MOD_CIR "},
      {LED_MOD_RECT, "LED_MOD_RECT "},         {LED_GAP_VARIABLE, "LED_GAP_VARIABLE "},
      {LED_FITMODE, "LED_FITMODE "},           {LED_END_OF_MAX, "LED_END_OF_MAX "},
      {LED_MOD_SELECTED, "LED_MOD_SELECTED "}, {LED_MOD_CENTERED, "LED_MOD_CENTERED "},
      {LED_MOD_FLIPPED, "LED_MOD_FLIPPED "},   {LED_MOD_THIN, "LED_MOD_THIN "},
      {LED_MOD_DONT_FILTER, "LED_MOD_DONT_FILTER "}, {LED_MOD_DONT_JOIN, "LED_MOD_DONT_JOIN "},
      {LED_MOD_SERIF, "LED_MOD_SERIF "},
  };
  std::string text;
  // Names come in table order, each with a trailing space; no known bit gives an empty text.
  for (const auto& n : kNames)
    if (flags & n.bit) text += n.name;
  return text;
}
