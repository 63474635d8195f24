// Fixed-size text buffers: texts inside records that are copied byte for
// byte or written whole into files (names, template texts, colour names,
// profile names, module link texts). A buffer of N bytes holds a
// zero-terminated 8-bit text of at most N - 1 characters.
//
// CopyStrN (buffer, text): a null text sets only the first byte to 0;
// otherwise at most N - 1 characters are copied, the bytes after them up to
// the end of the buffer become 0, and the last byte is always 0.
// InitStrN (text): a buffer made by CopyStrN; a null text gives an empty one.
#pragma once

#include <cstddef>

template <std::size_t N>
struct FixedText {
  char text[N];
};

void CopyStr3(char* buffer, const char* text);
void CopyStr5(char* buffer, const char* text);
void CopyStr20(char* buffer, const char* text);
void CopyStr30(char* buffer, const char* text);
void CopyStr50(char* buffer, const char* text);
void CopyStr100(char* buffer, const char* text);
void CopyStr200(char* buffer, const char* text);
void CopyStr256(char* buffer, const char* text);
void CopyStr260(char* buffer, const char* text);
void CopyStr300(char* buffer, const char* text);

FixedText<3> InitStr3(const char* text);
FixedText<5> InitStr5(const char* text);
FixedText<20> InitStr20(const char* text);
FixedText<30> InitStr30(const char* text);
FixedText<50> InitStr50(const char* text);
FixedText<100> InitStr100(const char* text);
FixedText<200> InitStr200(const char* text);
FixedText<256> InitStr256(const char* text);
FixedText<260> InitStr260(const char* text);
FixedText<300> InitStr300(const char* text);
