/*
 * Every fixed-size copy and maker here passes its size to one bounded copy, so truncation, zero
 * fill and null handling are decided in a single place.
 */
#include "graphics/records/FixedText.h"

#include <cstring>

namespace {

// The size must be at least 1, since size - 1 would otherwise wrap around. A null buffer is
// ignored, and text must not overlap the buffer because memcpy does the copying.
void CopyBounded(char* buffer, std::size_t size, const char* text) {
  if (!buffer) return;
  if (!text) {
    buffer[0] = 0;
    return;
  }
  // Stopping at size - 1 leaves at least one byte for the memset below: with size 5, "abcdefg"
  // copies 4 characters and zeroes 1, while "ab" copies 2 and zeroes 3.
  std::size_t length = strnlen(text, size - 1);
  std::memcpy(buffer, text, length);
  std::memset(buffer + length, 0, size - length);
}

template <std::size_t N>
FixedText<N> MakeFixed(const char* text) {
  FixedText<N> fixed;
  // Needed for a null text, where CopyBounded sets just the first byte and the other N - 1 would
  // stay uninitialised.
  std::memset(fixed.text, 0, N);
  CopyBounded(fixed.text, N, text);
  return fixed;
}

}  // namespace

void CopyStr3(char* buffer, const char* text) { CopyBounded(buffer, 3, text); }
void CopyStr5(char* buffer, const char* text) { CopyBounded(buffer, 5, text); }
void CopyStr20(char* buffer, const char* text) { CopyBounded(buffer, 20, text); }
void CopyStr30(char* buffer, const char* text) { CopyBounded(buffer, 30, text); }
void CopyStr50(char* buffer, const char* text) { CopyBounded(buffer, 50, text); }
void CopyStr100(char* buffer, const char* text) { CopyBounded(buffer, 100, text); }
void CopyStr200(char* buffer, const char* text) { CopyBounded(buffer, 200, text); }
void CopyStr256(char* buffer, const char* text) { CopyBounded(buffer, 256, text); }
void CopyStr260(char* buffer, const char* text) { CopyBounded(buffer, 260, text); }
void CopyStr300(char* buffer, const char* text) { CopyBounded(buffer, 300, text); }

FixedText<3> InitStr3(const char* text) { return MakeFixed<3>(text); }
FixedText<5> InitStr5(const char* text) { return MakeFixed<5>(text); }
FixedText<20> InitStr20(const char* text) { return MakeFixed<20>(text); }
FixedText<30> InitStr30(const char* text) { return MakeFixed<30>(text); }
FixedText<50> InitStr50(const char* text) { return MakeFixed<50>(text); }
FixedText<100> InitStr100(const char* text) { return MakeFixed<100>(text); }
FixedText<200> InitStr200(const char* text) { return MakeFixed<200>(text); }
FixedText<256> InitStr256(const char* text) { return MakeFixed<256>(text); }
FixedText<260> InitStr260(const char* text) { return MakeFixed<260>(text); }
FixedText<300> InitStr300(const char* text) { return MakeFixed<300>(text); }
