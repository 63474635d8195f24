// CBitmapPropBar: the bar's own commands and their update handlers.
#include "ui/propbars/bitmap/BitmapPropBar.h"

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/blends/Blender.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/actions/SelectAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"

// Resamples the graphic to the typed pixel width and height as one undo group. The typed sizes are
// read before anything changes. A size that IsPixelSizeAllowed refuses, such as a width of 0,
// changes nothing, and UpdateBar puts the graphic's own values back into the items.
void CBitmapPropBar::OnResample() {
  CGraphic* g = ValidGraphic();
  if (!g || !g->GetLeadBitmap()) return;
  const int pw = GetItemInt(kBmpPixelWidth);
  const int ph = GetItemInt(kBmpPixelHeight);
  if (!IsPixelSizeAllowed(pw, ph)) {
    UpdateBar();
    return;
  }
  CActionGroupScope group("Resample", __LINE__, __FILE__);
  CActionRecorder::Global().Add(new CSelectAction(g, g));
  CBusyScope busy;
  // The step is opened before the first change to the image and committed after the last, so it
  // spans both the rotation or slant commit and the resample. Moving either call outside this pair
  // would leave it out of the undo.
  auto* action = new COVDeepAction("Resample", g, false, 1, __LINE__, __FILE__);
  // A turned or slanted graphic has that applied to its image first, so the typed size is that of
  // the final image.
  if (g->Rotation != 0 || g->Italic != 0) g->CommitImageRotateSlant(true, false);
  GetImageProcessor()->Resample(g, pw, ph, 0, false);
  g->Update(0, 0);
  g->OnRasterChange(1, 1);
  action->Commit();
  group.Stop(__LINE__, __FILE__);
  UpdateBar();
}

void CBitmapPropBar::OnLosslessBitmap() {
  CGraphic* g = ValidGraphic();
  if (!g) return;
  // The scope is made before the flag flips and lasts to the end of the function, so the change
  // falls inside the undo step. The XOR makes the same command switch the mode on and off.
  CPropActionScope scope(new CFlagChangeAction("Lossless Bitmap", g, __LINE__, __FILE__));
  g->Flags4 ^= PF4_LOSSLESSBITMAP;
}

void CBitmapPropBar::OnTransparentBitmap() {
  CGraphic* g = ValidGraphic();
  if (!g) return;
  CPropActionScope scope(new CFlagChangeAction("Transparent Bitmap", g, __LINE__, __FILE__));
  g->Flags4 ^= PF4_TRANSBITMAP;
  // The cached inverted alpha belongs to the earlier mode, so it is dropped before the graphic is
  // regenerated.
  if (g->Blender) ClearInvertedAlphaCache(g->Blender->m_InvAlpha);
  g->MarkRasterChanged(1);
  g->RegenAndUpdate(0);
}

void CBitmapPropBar::OnTrimTransparent() {
  CGraphic* g = ValidGraphic();
  if (!g) return;
  // The handles are taken off before the graphic shrinks and drawn again
  // around what is left, and the info bar shows its new size.
  CLayoutEditor* editor = Editor();
  if (editor) DrawSelectionHandles(g, editor, 0, true);
  // The trim runs with or without an editor; only the handles and the info bar depend on one. The
  // two handle calls are identical and must stay paired around the trim.
  g->TrimTransparentMargins();
  if (editor) {
    DrawSelectionHandles(g, editor, 0, true);
    DrawSelInfo(*editor, g, g, false, false, 1);
  }
  UpdateBar();
}

void CBitmapPropBar::OnAutoApply() {
  // The new state is saved at once under the bar's own key, with no graphic needed.
  m_bAutoApply = m_bAutoApply ? 0 : 1;
  SaveAutoApply(kBitmapAutoApplyKey);
}

bool CBitmapPropBar::OnBarCommand(UINT id) {
  switch (static_cast<int>(id)) {
    case kPropBarApplyCommand:
      OnApplyCommand();
      return true;
    case kBmpAutoApply:
      OnAutoApply();
      return true;
    case kBmpResample:
      OnResample();
      return true;
    case kBmpLossless:
      OnLosslessBitmap();
      return true;
    case kBmpTransparentMode:
      OnTransparentBitmap();
      return true;
    case kBmpTrimTransparent:
      OnTrimTransparent();
      return true;
    default:
      // The tools, flips, turns, saving and vectorizing are the layout's.
      return false;
  }
}

void CBitmapPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CGraphic* g = ValidGraphic();
  const int id = static_cast<int>(cmdUI->m_nID);
  switch (id) {
    // These commands share one rule: they are enabled while the bar has a valid graphic.
    case kBmpAnchor:
    case 25040:
    case 25042:
    case 24746:
    case 24343:
    case 24747:
    case 24080:
      cmdUI->Enable(g != nullptr);
      TraceMsg("OnUpdateHaveBitmap(id %d) = %d", id, g != nullptr ? 1 : 0);
      break;
    case kBmpAutoApply:
      cmdUI->Enable(true);
      cmdUI->SetCheck(m_bAutoApply ? 1 : 0);
      break;
    case kBmpResample: {
      if (!g) {
        cmdUI->Enable(false);
        TraceMsg("Resample: disable! (no part)");
        break;
      }
      const int typed = GetItemInt(kBmpPixelWidth);
      const int width = GetImageProcessor()->GetImageWidth(g);
      // Resample is offered only when the typed pixel width differs from the image's: for an image
      // 800 pixels wide, 800 disables it and 400 enables it.
      cmdUI->Enable(typed != width);
      TraceMsg("Resample: %d = %d (enable %d)", typed, width, typed != width ? 1 : 0);
      break;
    }
    case kBmpTransparentMode:
      // Checked only for an image drawn with its alpha: the storage depth is
      // 24 for a 32-bit image whose transparency is off.
      cmdUI->Enable(g != nullptr);
      // The conditional operator binds more loosely than &&, so a null graphic stops the test
      // early and gives 0.
      cmdUI->SetCheck(g && GetImageStorageDepth(g) == 32 && (g->Flags4 & PF4_TRANSBITMAP) ? 1 : 0);
      break;
    case kBmpLossless:
      cmdUI->Enable(g != nullptr);
      cmdUI->SetCheck(g && (g->Flags4 & PF4_LOSSLESSBITMAP) ? 1 : 0);
      break;
    case kBmpRotateTool: {
      // The null test comes first, so the image processor is asked only about a valid graphic.
      const bool enable = g && GetImageProcessor()->CanRotateImage(g);
      cmdUI->Enable(enable);
      TraceMsg("OnUpdateRotateBitmap(enable %d)", enable ? 1 : 0);
      break;
    }
    default:
      break;
  }
}
