// The import of PDF, PostScript, EPS and Illustrator artwork through the
// interpreter kit: PostScript-based files become PDF through Ghostscript
// (with the program's Illustrator prologue for Illustrator files), and
// the PDF's page is interpreted twice: a counting pass that measures, and a
// building pass whose driver adds the graphics in one "Import PDF" undo
// step. In preview mode the page is rasterized into the caller's graphic.
//
// The import entry of the filter rows "Interpreted Postscript / PDF" and
// "EPS" (exchange/filters/FilterTable.cpp). User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/filters/FilterTable.h"

class CGraphic;
class CPartEditor;

// Import flags this import reads besides the front end's.
constexpr std::uint64_t PDFI_REPLACE_TARGET = 0x2;
constexpr std::uint64_t PDFI_SECOND_ATTEMPT = 0x4;
constexpr std::uint64_t PDFI_NO_OPTIONS = 0x20000;
constexpr std::uint64_t PDFI_RASTERIZE = 0x1000000;

// Answers 0 (failed, cancelled or nothing), 2 (the preview raster is in the
// caller's graphic), 10 (a group was imported; also in pImportedGroup) or
// what the fallback import answered.
int ImportPDFI(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// The kit's progress callback: moves the progress meter to value + 2.
int PDFIProgress(int value);

// Writes the output file as the program's Illustrator prologue followed by
// the file (the file's header comments stay ahead of the prologue); false
// when either cannot be read or written.
bool PrependAIPrologue(const std::string& file, const std::string& output);

// The import a file that draws nothing is handed to (with
// PDFI_SECOND_ATTEMPT added): the program's own EPS reader
// (exchange/eps/ImportEPS.h), or another for tests (null puts the reader
// back). Answers the entry it replaces.
// Only the tests call it; defined in tests/support/probes.
ImportEntry SetPDFIFallback(ImportEntry entry);

// The message when a PostScript file is met and Ghostscript is missing.
constexpr const char* kNeedsGhostscript = "PostScript import needs Ghostscript";
// Test seam: the Ghostscript program used ("gs" on the search path when
// empty). Answers the one it replaces.
// Only the tests call it; defined in tests/support/probes.
std::string SetGhostscriptProgram(const std::string& program);

// The Import dialog's preview of a PDF, EPS, PostScript or Illustrator
// file: its page (g_PDFIImportInfo.page) rasterized through the kit into a
// packed DIB. False, with the DIB empty, for files the kit does not read
// or that give no picture.
bool RenderKitPreview(const std::string& path, std::vector<std::uint8_t>& packedDib);

// Asks the preview being made to stop at its next drawing call or piece
// of the page raster (the Import dialog's file changed meanwhile); the
// preview then answers false. Each RenderKitPreview starts afresh.
void CancelKitPreview();
bool KitPreviewCancelled();

// The PDF password given last, kept in memory for the session only.
// Only the tests call it; defined in tests/support/probes.
void ForgetPDFPassword();
