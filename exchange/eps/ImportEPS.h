// The program's own reader of EPS and Adobe Illustrator files. It does not
// interpret PostScript: it reads the text one line at a time and knows the
// fixed line shapes that drawing programs write for paths, colours (RGB,
// Process, Spot), groups, layers and inline images; the flavour chosen by
// the file's "%%Creator" comment classifies each line (EPSImporter.h).
// Every path becomes a part; the parts of a file are collected in one new
// group of the layout, added as one undo step "Import EPS/AI".
//
// Reached as the import entry of the "Adobe Illustrator (All Versions)" row
// and as the fallback of the interpreter-kit import (exchange/pdfi), which
// passes EPS_KIT_TRIED; a PDF file met here goes the other way, to the kit,
// once. User-interface thread only, one import at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CBinFile;
class CGraphic;
class CPartEditor;

// Import flags read here besides the front end's FLT_PREVIEW (0x1) and
// FLT_NOPLACE (0x8).
constexpr std::uint64_t EPS_INTO_TARGET = 0x2;
constexpr std::uint64_t EPS_KIT_TRIED = 0x4;
constexpr std::uint64_t EPS_NO_PROGRESS = 0x10;

// The longest line the reader takes at once; longer lines come in pieces.
constexpr int kPSLineLimit = 200;

// 0 (failed, cancelled, nothing found, or a PDF the kit already tried), 1
// (read into the caller's graphic: EPS_INTO_TARGET or FLT_PREVIEW), 10 (a
// group, also in pImportedGroup), or the kit's answer for a PDF file.
int ImportEPS(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// Copies the next line of text from position (moved on) into destination
// (limit + 1 bytes): up to a NUL, carriage return or line feed, at most
// limit characters, then past the line ends that follow. The characters
// copied; 0 at the end of the text.
int ReadPSLine(const char* text, std::size_t& position, char* destination, int limit);
// Rewrites a line ending in the word "moveto", "lineto" or "curveto" (after
// its last blank) with "m", "l" or "c".
void SubstitutePSOperator(char* line, int capacity);
// Whether the file's first 7 bytes are "%PDF-1."; the position is kept.
bool IsPDFFile(CBinFile& file);
// Positions the file at the start of its PostScript text (past a binary
// header) and answers the offset at which the text ends; -1, with the
// reason in error, when the header places its sections outside the file.
std::int64_t FindEPSPostScript(CBinFile& file, std::string* error);
