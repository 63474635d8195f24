// A graphic put on the clipboard as a picture, and a block handed to the
// clipboard in one call.
#include <cstdint>
#include <vector>

#include "editor/PartEditor.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/GraphicsMetafile.h"
#include "graphics/Graphic.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/system/Clipboard.h"

namespace {

constexpr int kBitmapResolution = 200;
constexpr int kMetafileResolution = 100;

}  // namespace

int SetClipboardHandle(HWND window, HGLOBAL block, UINT format) {
  if (!OpenClipboard(window)) {
    if (block) GlobalFree(block);
    return 0;
  }
  EmptyClipboard();
  if (block && !SetClipboardData(format, block)) GlobalFree(block);
  CloseClipboard();
  return 1;
}

bool CopyGraphicAsBitmap(CPartEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  // Through the metafile route at 200 pixels per inch, on white.
  HGLOBAL dib = part->RenderToDIBViaMetafile(kBitmapResolution, 0, nullptr, nullptr, 1);
  if (!dib) return false;
  return SetClipboardHandle(editor.GetWorkWindow(), dib, CF_DIB) != 0;
}

bool CopyGraphicAsMetafile(CPartEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  RECT device{0, 0, 0, 0};
  HENHMETAFILE metafile =
      RenderGraphicsToEMF(nullptr, part, nullptr, &device, kMetafileResolution, 0, 1);
  if (!metafile) return false;
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  HGLOBAL block = bytes ? GlobalBlockOf(std::vector<BYTE>(bytes->begin(), bytes->end())) : nullptr;
  DeleteEnhMetaFile(metafile);
  if (!block) return false;
  return SetClipboardHandle(editor.GetWorkWindow(), block, CF_ENHMETAFILE) != 0;
}
