/*
 * Gives system error codes as text in a static buffer that the next call overwrites;
 * GetApiErrorText copies that text into its own string, so its answer lasts.
 */
#include "core/SystemError.h"

#include <cstdio>
#include <cstring>

#include "platform/system/LastError.h"

const char* GetSystemErrorText(int errorCode) {
  static char text[1000];
  if (errorCode == 0) errorCode = GetLastError();
  std::snprintf(text, sizeof text, "%s", std::strerror(errorCode));
  return text;
}

std::string GetApiErrorText(const char* context) {
  std::string text = "API Error: Context: ";
  text += context ? context : "";
  text += "   Windows Error Message: ";
  text += GetSystemErrorText(0);
  return text;
}
