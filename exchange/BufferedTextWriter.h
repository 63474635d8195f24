// A buffered text writer for plotter and other text exports: texts are
// gathered in one program-wide 1024-byte buffer and written to the file in
// blocks. A writer flushes it (a call with a null text) when its file is
// done, before another file uses it. User-interface thread only.
#pragma once

#include <cstddef>

class CBinFile;

// Appends the text to the buffer; when it would fill the buffer, the
// buffered bytes are written first and the buffer then holds the text
// alone. A text of 1024 bytes or more is written straight behind them. A
// null text writes what is buffered (when there is a file) and empties the
// buffer. Returns the bytes written to the file by this call.
std::size_t BufferedWrite(CBinFile* file, const char* text);
// A line feed is buffered as a carriage return and a line feed.
std::size_t BufferedWriteChar(CBinFile* file, char c);
// The decimal text of the value, then the end character (none for 0).
std::size_t BufferedWriteLong(CBinFile* file, long value, char end);
// The value with the given number of decimals in the plotter form: no
// leading zero before the point (0.5 with 4 decimals is ".5000", -0.5 with 2
// is "-.50"), "0" for 0 without decimals, and for a value below 0.1 "0."
// with a zero per leading place, then decimals - 1 digits (0.05 with 4 is
// "0.0500"); then the end character (none for 0). A value that is not a
// finite number is written as 0.
std::size_t BufferedWriteFloat(CBinFile* file, double value, char end, int decimals);
