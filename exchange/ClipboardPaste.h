// Pasting from the clipboard into a part editor, the four attribute pastes,
// and putting a graphic on the clipboard as a picture.
//
// The paste tries the formats in a fixed order: "Kestrova 7 Object",
// "Lumaform 7 AIX", "Kestrova 6 Object", "Kestrova 5 Object", "Internal
// Kestrova32 Format", "Portable Document Format", text, CF_DIB and "HTML
// Format"; the first one there (or only the one the request names) decides.
// Each paste is one undo step "Paste": a single part that the user places
// goes to the placer (editor/modes/Placer.h), whose click closes the step;
// every other exit closes it here. A block that fails to read pastes
// nothing and says "Pasting error: ..."; what the paste added before the
// failure stays in the same step, so one undo takes all of it away.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;
struct PastedGroup;

// What the paste commands ask for.
struct PasteRequest {
  // Bit 0x1 single parts, bit 0x2 groups; the commands pass 3.
  int acceptedKinds = 3;
  // 0: the first format there, in the paste's order; else only this one.
  UINT format = 0;
  // Data already taken from the clipboard (Paste Special), or null.
  HGLOBAL data = nullptr;
  // Paste In Place: added where it was; else the user places it.
  bool inPlace = false;
};

// The strings the paste shows.
constexpr unsigned kStrPasteNoVectors = 6056;
constexpr unsigned kStrPasteLinesTooLong = 7448;
// The longest text line a text paste takes.
constexpr std::size_t kMaxPastedLine = 299;

// The paste handler; its errors are shown in message boxes. The clipboard
// may be open already (the caller's); it is closed when the paste ends.
void Paste(CPartEditor& editor, const PasteRequest& request);

// The program-wide paste buffer: the single part read last, kept while the
// placer moves it.
CGraphic& GetPasteBuffer();

// Adds a pasted group where it was stored: its parts (in the order of
// their order numbers, equal numbers kept in stored order) after the
// editor's graphics, the group and its nested groups linked to them,
// recorded as one CAddGroupOrSelectionAction and selected; with close the
// open undo group is closed. Answers the new group, or null.
CBaseGraphic* AddPastedGroup(CPartEditor& editor, PastedGroup& pasted, bool close);

// The attribute pastes: from a copied single part onto the target, each
// one undo step ("Paste Stroke", "Paste Fill", "Paste Font", "Paste
// Effects"). 1 when a clipboard block was found and read (whatever its
// kind), else 0; a block of a group changes nothing.
int PasteStroke(CGraphic* target);
int PasteFill(CGraphic* target);
int PasteFont(CGraphic* target);
int PasteEffects(CGraphic* target);

// Reads a layout exchange file ("//layout/graphics/*", each with its
// "vectors/*") into new parts of the editor, appended to the list;
// answers the list's count. A file that does not load adds nothing.
int ReadAIXLayout(std::vector<CGraphic*>& list, const char* path, CPartEditor& editor);
// The "Lumaform 7 AIX" paste: the path on the clipboard (or in the data
// given) read with ReadAIXLayout, the page grown to the contents.
void PasteAIX(CPartEditor& editor, HGLOBAL data);

// Whether the graphic holds a picture of its own (a placed bitmap with
// pixels), which a copy as a bitmap hands out as it is rather than redrawn.
bool HoldsBitmapPicture(CGraphic& graphic);
// The graphic's bitmap as a packed DIB at its own depth and size (in
// surface mode from a copy with the surface flushed into it; a 32-bit one
// with transparent pixels at 24 bits, laid over white); null without a
// bitmap or memory. The caller owns the block.
HGLOBAL BitmapGraphicToDIB(CGraphic& graphic);

// The graphic (a part, or a group as its members) drawn into an enhanced
// metafile at 100 device units an inch for the clipboard, its frame set
// and not fitted: the picture's size in hundredths of a millimetre is the
// graphic's bounds. The block of its bytes (the caller owns it), null
// when nothing could be drawn.
HGLOBAL ClipboardMetafileBlock(CBaseGraphic* graphic);
