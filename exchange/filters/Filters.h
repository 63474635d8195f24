// The small file filters: border corner files, the record files of logos
// and cutting templates, older binary and database layouts, text files and
// XML layouts imported into the open layout or written from it.
//
// Border corner file ("CNR%d.CNR" in the graphics folder, and what the
// "Border Corner" export writes), little-endian, no padding:
//   version     u32  1
//   kind        u16  the flag word the border tool gives the corner's
//                    preview (1664, 0x680, for a border corner)
//   count N     i32  the elements up to and including the corner marker
//   N elements  26 bytes each: the low 16 bits of the flag word, the end
//               point (two floats), the second point (two floats: the arc
//               centre or a Bezier control point) and the element's last
//               8 bytes (the arc sweep as a double, or the other control
//               point), in that order.
// The corner marker is the first element flagged VT_SHARP_TURN; without
// one the last element becomes it. The elements are stored with the lower
// left corner of their bounds at (0, 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;
class CXmlNodeWrapper;

constexpr DWORD kCornerFileVersion = 1;
// The kind word of a border corner.
constexpr WORD kBorderCornerKind = 1664;
// Bytes of one stored element.
constexpr int kCornerElementSize = 26;
// The export flag under which the corner export writes nothing.
constexpr DWORD kCornerExportSkipFlag = 0x800000;

// Writes the elements (left as they are; a moved copy is stored) as a
// corner file of the kind. 1 when written; 0 after message 7660 when the
// file cannot be created or written, and after message 7911 when fewer than
// two elements would be stored (a file the border tool refuses).
int WriteCornerFile(const char* path, VECLIST* elements, WORD kind);

// The export entry of the "Border Corner" row: 0 with kCornerExportSkipFlag
// in the flags; else WriteCornerFile of the gathered vectors as a border
// corner.
int CornerExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags,
                       DWORD depthMask);

// The first "CNR%d.CNR" (0 to 9999) that does not exist in the graphics
// folder ("Globals.GraphicsPath"), as a full path into the buffer; false
// after "Unable to create border filename!" when all of them exist or the
// buffer cannot hold the path.
bool MakeCornerFileName(char* buffer, std::size_t size);
// Saves the graphic's outline as a new border corner file of the graphics
// folder (MakeCornerFileName, the vectors cleaned up, WriteCornerFile),
// has the border tool read its corners again and says so (message 6038).
// False when nothing was written.
bool SaveGraphicAsCorner(CGraphic* graphic);

// ---- Record files (".lgo" logos, ".tem" cutting templates).
// The first part of the record file into the target: a plain graphic
// without colour elements gets the solid fill of colour 0; its bounds are
// recomputed where it stands. kImportIntoTarget; kImportNothing after a
// message naming the file when it does not open, its header is refused or
// its first part cannot be read.
int RecordFileImportFilter(CPartEditor* editor, CGraphic* target, const char* path,
                           std::uint64_t flags);
// Writes the vectors as the one part of a new record file: a graphic named
// after the export name, its origin (0, 0), its size the given extents. 1
// written; 0 with the skip flag (0x800000) or when the file cannot be
// made (message 7660).
int RecordFileExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top,
                           float right, float bottom, const char* path, const char* name,
                           DWORD flags, DWORD depthMask);

// ---- Older layouts read into the open layout as one group.
// With FLT_PREVIEW the layout's snapshot picture goes into the target
// (PF3_NOTREALPREVIEW set): kImportGroup, kImportNothing when the file has
// none. Otherwise the binary layout (".lyt") or layout database (".kvq")
// is merged into the layout editor as one new group, which pImportedGroup
// names: left where it lies with FLT_NOPLACE or in a layout that was
// empty, else placed with the mouse. kImportNothing when nothing was read
// (the reader has said why; no empty group stays behind).
int LYTImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);
int KVQImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// ---- Module drawing files (".lmmd"), Filters_moduledrawing.cpp.
// The graphics under the file's "graphics" elements (any element name)
// become one new group of the layout editor, each graphic's module links
// kept with their brands in plain spelling; unless flag 0x40 a label of
// the file's base name, 30 % of the drawing's height high, stands 5 % of
// that height above the drawing's top left. With FLT_NOPLACE the group
// stays where the file puts it, else the group placer takes it: then
// kImportGroup with the group in pImportedGroup. With FLT_PREVIEW the
// outlines go into the target (kImportIntoTarget) and the layout keeps
// nothing. kImportNothing for a file that cannot be read or parsed (or
// holds nothing), nothing left behind.
int ImportModuleDrawing(CPartEditor* editor, CGraphic* target, const char* path,
                        std::uint64_t flags);
// The import flag that leaves the label out.
constexpr std::uint64_t kModuleDrawingNoLabel = 0x40;
// One graphic of a module drawing file, a new part of the editor, its
// bounds and origin worked out; owner id 0.
CGraphic* ReadModuleDrawingGraphic(CPartEditor& editor, const CXmlNodeWrapper& element);

// ---- Text files.
// Each line of the text file becomes a text line of one new group, which
// the text placer puts where the user clicks (CPartEditor::ImportTextFile):
// kImportGroup; kImportNothing after a message when the file cannot be
// read.
int TextImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// ---- XML layouts (".lm", ".lmobj"), Filters_layout.cpp.
// The high word (upper 32 bits) of the import flags of a layout import:
// the reader keeps the layout's guides and layers, the layers come under
// the title-block prefix, every graphic goes to the specified layer.
constexpr std::uint64_t kLayoutKeepGuidesAndLayers = 0x200ull << 32;
constexpr std::uint64_t kLayoutTitleBlockNames = 0x1000ull << 32;
constexpr std::uint64_t kLayoutToSpecifiedLayer = 0x2000ull << 32;
// The layer a layout import with kLayoutToSpecifiedLayer puts everything
// on, set by the caller before the import (made when missing).
std::string& SpecifiedImportLayer();
// With FLT_PREVIEW the file's thumbnail into the target, sized at 75
// pixels an inch (whole inches): kImportGroup, kImportNothing without one.
// Otherwise the layout's graphics and groups come into the layout editor
// under one new group on the file's layers (or the specified one), within
// one undo step "Import Layout": left in place and closed with FLT_NOPLACE
// or when the layout was empty, else hidden and placed with the mouse (the
// group placer closes the step). kImportGroup with the group in
// pImportedGroup; kImportNothing after the reader's message, nothing
// left behind.
int LayoutImportFilter(CPartEditor* editor, CGraphic* target, const char* path,
                       std::uint64_t flags);
// Writes the layout editor's graphics and groups as an XML layout at the
// path (header, graphics, groups): 1 written; 0 when the file cannot be
// made (message 7660). Only the editor and the path are used.
int LayoutExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags,
                       DWORD depthMask);
