// Conversion between UTF-8 and the single-byte encodings that stored texts
// use: Windows-1252 and ISO-8859-1.
#pragma once

#include <string>

enum class SingleByteEncoding { Windows1252, Latin1 };

// Every byte as its character in UTF-8. Windows-1252 bytes that the code
// page leaves undefined read as the C1 control of the same value.
std::string SingleByteToUtf8(const std::string& bytes, SingleByteEncoding encoding);

// Every character as its byte. A character the encoding cannot hold becomes
// the XML character reference "&#<code>;" when asked, else "?". Bytes that
// are not valid UTF-8 are kept as they are.
std::string Utf8ToSingleByte(const std::string& text, SingleByteEncoding encoding,
                             bool characterReferences);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string& text);
