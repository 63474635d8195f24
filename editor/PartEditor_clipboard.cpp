// The part editor's side of the clipboard: the copy of the current object
// and the delayed rendering of its pictures.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "editor/PartEditor.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/GraphicsMetafile.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/system/Clipboard.h"

bool CPartEditor::CopySelectionToClipboard() {
  CBaseGraphic* current = current_;
  if (!current) return false;
  CGraphic* part = current->GetAsPart();
  CGroup* group = part ? nullptr : CBaseGraphic::GetAsGroupSafe(current);
  if (!part && !group) return false;
  std::vector<BYTE> bytes;
  try {
    bytes = part ? WriteClipboardObject7(*part) : WriteClipboardGroup7(*group);
  } catch (const std::exception& error) {
    AppMessageBox(FormatTemp("Copying error: %s", error.what()), "Copy",
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  HGLOBAL block = GlobalBlockOf(bytes);
  if (!block) return false;
  if (!OpenClipboard(GetWorkWindow())) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  if (!SetClipboardData(GetLibClipboardFormat(kCfKestrova7Object), block)) GlobalFree(block);
  clipboardPart_ = part;
  clipboardLink_ = part ? part->LinkID : LINKID();
  if (part) {
    // The pictures are rendered from the part in the layout when a reader
    // asks (a cut renders them before it deletes the part).
    SetClipboardData(CF_DIB, nullptr);
    SetClipboardData(CF_ENHMETAFILE, nullptr);
  } else if (HGLOBAL picture = ClipboardMetafileBlock(group)) {
    // A group's picture is drawn now, its members between group comments.
    if (!SetClipboardData(CF_ENHMETAFILE, picture)) GlobalFree(picture);
  }
  CloseClipboard();
  return true;
}

CGraphic* CPartEditor::GetClipboardPart() const {
  if (!clipboardPart_) return nullptr;
  // The part copied, as long as it is still in the layout.
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g == clipboardPart_ && g->LinkID == clipboardLink_) return g;
  return nullptr;
}

HGLOBAL CPartEditor::CopyCurrentAsBitmap(CGraphic* graphic) {
  if (!graphic) graphic = GetCurPart();
  if (!graphic) return nullptr;
  // A placed bitmap goes out as its own pixels, at its own resolution.
  if (HoldsBitmapPicture(*graphic)) return BitmapGraphicToDIB(*graphic);
  return graphic->RenderToDIB(100, 0, 0, nullptr, nullptr, false, 0, 1);
}

LRESULT CPartEditor::RenderClipboardFormat(UINT format) {
  CGraphic* part = GetClipboardPart();
  if (!part) return 1;
  HGLOBAL block = nullptr;
  if (format == CF_DIB) {
    block = CopyCurrentAsBitmap(part);
  } else if (format == CF_ENHMETAFILE) {
    block = ClipboardMetafileBlock(part);
  }
  if (!block) {
    TraceMsg("RenderClipboardFormat: %u not rendered", format);
    return 1;
  }
  if (!SetClipboardData(format, block)) {
    GlobalFree(block);
    return 1;
  }
  return 0;
}

void CPartEditor::ReleaseClipboardData() { clipboardPart_ = nullptr; }
