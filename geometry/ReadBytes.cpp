/*
 * Copies bytes unchecked; the caller guarantees n bytes at both ends.
 */
#include "geometry/ReadBytes.h"

#include <cstring>

const BYTE* ReadBytesAt(const BYTE* position, std::size_t n, void* destination) {
  if (n) std::memcpy(destination, position, n);
  return position + n;
}
