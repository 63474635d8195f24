// Reading packed element data from a byte buffer field by field.
#pragma once

#include <cstddef>

#include "platform/windows/WinTypes.h"

// Copies n bytes from the read position to the destination and returns the
// position advanced by n.
const BYTE* ReadBytesAt(const BYTE* position, std::size_t n, void* destination);
