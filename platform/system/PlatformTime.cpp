/*
 * Converts through localtime_r, which fills the caller's record instead of a shared one; a null
 * out answers false.
 */
#include "platform/system/PlatformTime.h"

#include <time.h>

bool PlatformLocalTime(std::time_t t, std::tm* out) {
  return out && localtime_r(&t, out) != nullptr;
}
