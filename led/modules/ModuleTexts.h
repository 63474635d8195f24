// The 51-byte text buffers of LED module records (brand, part number, name,
// series): at most 50 characters and always zero-terminated.
#pragma once

// A null text sets the first byte to 0; otherwise at most 50 characters are
// copied, the rest of the buffer is zero-filled and the 51st byte is 0.
void CopyStr51(char* buffer, const char* text);
// True when the buffer's text equals the text exactly (byte by byte, case
// counts); a null text equals only an empty buffer.
bool EqualStr51(const char* buffer, const char* text);
