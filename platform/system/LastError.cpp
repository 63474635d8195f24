/*
 * Reads errno as it stands, so ask before another library call overwrites it.
 */
#include "platform/system/LastError.h"

#include <cerrno>

int GetLastError() { return errno; }
