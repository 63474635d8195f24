// The attribute pastes: the stroke, the fill, the font or the effects of a
// copied single part onto a graphic of the layout.
#include <exception>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "effects/EffectList.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"

namespace {

constexpr const char* kSourceFile = "ClipboardPaste_attributes.cpp";

// The clipboard opened for the time of one attribute paste (or left as
// the caller opened it).
class ClipboardOpen {
 public:
  ClipboardOpen() : opened_(OpenClipboard(nullptr) != FALSE) {}
  ~ClipboardOpen() {
    if (opened_) CloseClipboard();
  }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;

 private:
  bool opened_;
};

enum class Read { None, NotAPart, Part };

// Reads the copied single part of the version-7 or -6 block into the
// graphic.
Read ReadCopiedPart(CGraphic& copied, int version) {
  const UINT format = GetLibClipboardFormat(version == 7 ? kCfKestrova7Object : kCfKestrova6Object);
  if (!format || !IsClipboardFormatAvailable(format)) return Read::None;
  HGLOBAL block = GetClipboardData(format);
  if (!block) return Read::None;
  const void* data = GlobalLock(block);
  const std::size_t size = GlobalSize(block);
  Read result = Read::NotAPart;
  try {
    if (ObjectBlockKind(data, size, version) == kClipboardPartKind) {
      if (version == 7)
        ReadClipboardObject(copied, data, size);
      else
        copied.PasteFromGlobal6(data, size);
      result = Read::Part;
    }
  } catch (const std::exception& error) {
    copied.Create(nullptr, nullptr, false);
    AppMessageBox(FormatTemp("Pasting error: %s", error.what()), "Paste",
                  MB_OK | MB_ICONEXCLAMATION);
  }
  GlobalUnlock(block);
  return result;
}

// The first of the two versions that is on the clipboard.
Read ReadFirst(CGraphic& copied, int first, int second) {
  const Read read = ReadCopiedPart(copied, first);
  return read == Read::None ? ReadCopiedPart(copied, second) : read;
}

// Reads the copied part (version 6 first) and, when it is a part, applies
// what the paste takes of it to the target as one step of the name given.
// 0 when nothing of the program's is on the clipboard.
template <typename Apply>
int PasteFromCopiedPart(CGraphic* target, const char* step, Apply apply) {
  if (!target) return 0;
  ClipboardOpen open;
  CGraphic copied;
  const Read read = ReadFirst(copied, 6, 7);
  if (read == Read::None) return 0;
  if (read == Read::Part) {
    auto* action = new COVDeepAction(step, target, false, 0, __LINE__, kSourceFile);
    apply(copied);
    action->Commit();
  }
  return 1;
}

}  // namespace

int PasteStroke(CGraphic* target) {
  return PasteFromCopiedPart(target, "Paste Stroke", [target](const CGraphic& copied) {
    target->Stroke.Color = copied.Stroke.Color;
    target->Stroke.Width = copied.Stroke.Width;
    target->Stroke.EndCap = copied.Stroke.EndCap;
    target->Stroke.Join = copied.Stroke.Join;
    target->FlagRegen(0, 1, 0, 0);
  });
}

int PasteFill(CGraphic* target) {
  return PasteFromCopiedPart(target, "Paste Fill", [target](const CGraphic& copied) {
    target->FillColor = copied.FillColor;
    if (copied.Blender)
      target->SetBlenderFromData(*copied.Blender);
    else
      target->DeleteBlender();
    target->Flags2 |= copied.Flags2 & 0x4;
    target->FlagRegen(0, 1, 0, 0);
  });
}

int PasteFont(CGraphic* target) {
  return PasteFromCopiedPart(target, "Paste Font", [target](const CGraphic& copied) {
    target->SetFontName(copied.FontFileName, 0, 0);
  });
}

int PasteEffects(CGraphic* target) {
  if (!target) return 0;
  ClipboardOpen open;
  CGraphic copied;
  const Read read = ReadFirst(copied, 7, 6);
  if (read == Read::None) return 0;
  // The effect copy records its own step "Paste Effects"; a part without
  // effects changes nothing.
  // Every part holds the standard effects, disabled: only an enabled one
  // counts as an effect.
  if (read == Read::Part && copied.EffectList && copied.EffectList->CountEnabled() > 0)
    target->CopyEffectsFrom(&copied, false, true, true, false, 0, "Paste Effects");
  return 1;
}
