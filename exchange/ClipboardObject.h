// Clipboard object blocks: the program's own clipboard forms of graphics.
//
// Versions 6 and 7 (formats "Kestrova 6 Object", "Kestrova 7 Object"): the
// whole block is one class-library archive. Byte 0 is the version, byte 1
// the kind: 97 one part, 103 a group. A part is its archive record with
// header (CGraphic::Serialize7 or Serialize6, whose header is those two
// bytes), then one flag byte and, when it is not 0, a second, linked part
// (a paragraph text's frame). A group is laid out as graphics/groups/
// Group.h says. Version 5 ("Kestrova 5 Object"): an optional byte 5, then
// the record, whose 16-bit kind word lies 349 bytes into it; the internal
// block ("Internal Kestrova32 Format") has its kind word at 149. There, 1
// is one part and 2 a group.
//
// Clipboard data is outside input: every reader checks sizes against the
// block, and a block that fails throws with nothing kept.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CGroup;

constexpr int kClipboardPartKind = 97;
constexpr int kClipboardGroupKind = 103;
// The kind words of the version-5 and internal blocks.
constexpr int kClipboardOldPartKind = 1;
constexpr int kClipboardOldGroupKind = 2;

// The kind of a version-6 or -7 block: byte 1 when byte 0 is the version
// and the block is long enough for its header (5 bytes), else 0.
int ObjectBlockKind(const void* data, std::size_t size, int version);
// The kind word of a version-5 block (after its optional byte 5) and of an
// internal block; 0 when the block is too short to hold it.
int Version5BlockKind(const void* data, std::size_t size);
int InternalBlockKind(const void* data, std::size_t size);

// The version-7 block of one part (no linked part) or of a group with its
// members. Throws CFileFormatError for a graphic the record cannot carry.
std::vector<BYTE> WriteClipboardObject7(CGraphic& part);
std::vector<BYTE> WriteClipboardGroup7(CGroup& group);

// Reads a version-7 part block into the graphic (made with no editor),
// then its post-append fix-up; answers the linked part, or null. Throws
// CArchiveException or CFileFormatError for a block that does not hold a
// whole part; the graphic is then empty again.
std::unique_ptr<CGraphic> ReadClipboardObject(CGraphic& graphic, const void* data,
                                              std::size_t size);

// The bytes in a movable block of their own (the caller owns it); null for
// no bytes or no memory.
HGLOBAL GlobalBlockOf(const std::vector<BYTE>& bytes);
