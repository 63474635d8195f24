// Local calendar time, safe on any thread.
#pragma once

#include <ctime>

// The local broken-down time of t (the system's localtime_r); false when the
// time cannot be represented.
bool PlatformLocalTime(std::time_t t, std::tm* out);
