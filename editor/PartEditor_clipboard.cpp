// The part editor's side of the clipboard: the copy of the current object
// and the delayed rendering of its pictures.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "platform/dialogs/MessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "editor/PartEditor.h"
#include "exchange/ClipboardObject.h"
#include "exchange/GraphicsMetafile.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/system/Clipboard.h"

namespace {

// The resolution of the metafile put on the clipboard.
constexpr int kMetafileResolution = 100;

}  // namespace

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
    AppMessageBox(FormatTemp("Copying error: %s", error.what()), "Copy", MB_OK | MB_ICONEXCLAMATION);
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
  clipboardPart_.reset();
  if (part) {
    // The pictures are rendered when a reader asks, from the part as it is
    // now (a cut deletes it from the layout right after).
    auto copy = std::make_unique<CGraphic>();
    if (part->CloneTo(*copy, 0)) {
      clipboardPart_ = std::move(copy);
      SetClipboardData(CF_DIB, nullptr);
      SetClipboardData(CF_ENHMETAFILE, nullptr);
    }
  }
  CloseClipboard();
  return true;
}

HGLOBAL CPartEditor::CopyCurrentAsBitmap(CGraphic* graphic) {
  if (!graphic) graphic = GetCurPart();
  if (!graphic) return nullptr;
  return graphic->RenderToDIB(100, 0, 0, nullptr, nullptr, false, 0, 1);
}

LRESULT CPartEditor::RenderClipboardFormat(UINT format) {
  CGraphic* part = clipboardPart_.get();
  if (!part) return 1;
  HGLOBAL block = nullptr;
  if (format == CF_DIB) {
    block = CopyCurrentAsBitmap(part);
  } else if (format == CF_ENHMETAFILE) {
    RECT device{0, 0, 0, 0};
    HENHMETAFILE metafile =
        RenderGraphicsToEMF(nullptr, part, nullptr, &device, kMetafileResolution, 0, 1);
    const std::vector<std::uint8_t>* bytes = metafile ? GetEnhMetaFileBytes(metafile) : nullptr;
    if (bytes) block = GlobalBlockOf(std::vector<BYTE>(bytes->begin(), bytes->end()));
    if (metafile) DeleteEnhMetaFile(metafile);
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

void CPartEditor::ReleaseClipboardData() { clipboardPart_.reset(); }
