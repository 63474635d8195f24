// The number tokens of HPGL plot files and of the other plotter-style text
// files (the housings library): white space skipped, then the longest run
// of digits and "-" (integers) or digits, "-" and "." (numbers), the first
// other character pushed back onto the stream, and the run converted as a
// decimal number ("." is always the separator). An empty run reads as 0.
//
// A token holds at most kHPGLTokenLimit characters: a longer run is a
// damaged file, reported by CFileFormatError naming the file offset.
#pragma once

#include <cstdio>

constexpr int kHPGLTokenLimit = 31;

int ReadHPGLInt(std::FILE* file);
float ReadHPGLFloat(std::FILE* file);
// ReadHPGLFloat for a number whose first character, first, was already read
// from the stream.
float ContinueHPGLNumber(std::FILE* file, int first);
