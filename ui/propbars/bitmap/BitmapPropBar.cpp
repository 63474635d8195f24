// CBitmapPropBar: its items and buttons, the graphic it shows, showing the
// values and the reactions to typed values.
#include "ui/propbars/bitmap/BitmapPropBar.h"

#include <cmath>
#include <memory>

#include "bitmaps/ImageAdjustments.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/BaseGraphicAction.h"
#include "graphics/actions/PropActionScope.h"
#include "render/DIBRenderSurface.h"
#include "ui/controls/AnchorCtrl.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

CBitmapPropBar* g_bitmapBar = nullptr;

// A COLORREF keeps red in its lowest byte, so this is pure red.
constexpr COLORREF kMessageColour = 255;

const PROPBARITEM kValueItems[] = {
    {kBmpPixelHeight, 0, kBmpPixelHeight, PBI_INTEGER | PBI_LABEL, 50, 0, 0, 0, 0},
    {kBmpPixelWidth, 0, kBmpPixelWidth, PBI_INTEGER | PBI_LABEL, 50, 0, 0, 0, 0},
    {kBmpHeight, 0, kBmpHeight, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kBmpWidth, 0, kBmpWidth, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kBmpX, 0, kBmpX, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kBmpY, 0, kBmpY, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kBmpDpi, 0, kBmpDpi, PBI_FLOAT1 | PBI_LABEL, 40, 0, 0, 0, 0},
    {kBmpTransparency, 0, kBmpTransparency, PBI_PERCENT | PBI_LABEL, 35, 10, 5, 0, 0},
    {kBmpName, 0, kBmpName, PBI_TEXT | PBI_LABEL, 120, 299, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#define BMP_BUTTON(id, flags) \
  { id, 0, id, PBI_BUTTON | PBI_LABEL | (flags), 0, 0, 0, 0, 0 }

// The buttons up to the anchor picker; the quick vectorize row is left
// out outside developer mode.
PROPBARITEM kFirstButtons[] = {
    BMP_BUTTON(kBmpResample, PBI_SEPARATOR),
    BMP_BUTTON(kBmpRotateTool, 0),
    BMP_BUTTON(kBmpMeasure, 0),
    BMP_BUTTON(kBmpCropTool, 0),
    BMP_BUTTON(kBmpLock, PBI_SEPARATOR),
    BMP_BUTTON(kBmpVectorize, 0),
    BMP_BUTTON(kBmpQuickVectorize, 0),
    BMP_BUTTON(kBmpFontDivinor, 0),
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The buttons are in two tables because the anchor picker, which is a control and not a table row,
// is added between them.
const PROPBARITEM kLastButtons[] = {
    BMP_BUTTON(kBmpLossless, PBI_SEPARATOR),  BMP_BUTTON(kBmpTransparentMode, 0),
    BMP_BUTTON(kBmpSaveImage, PBI_SEPARATOR), BMP_BUTTON(kBmpFlipVertical, PBI_SEPARATOR),
    BMP_BUTTON(kBmpFlipHorizontal, 0),        BMP_BUTTON(kBmpRotateLeft, 0),
    BMP_BUTTON(kBmpRotateRight, 0),           BMP_BUTTON(kBmpTrimTransparent, 0),
    BMP_BUTTON(kBmpAutoApply, PBI_SEPARATOR), {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#undef BMP_BUTTON

// Quick vectorizing traces in process: only developer mode is asked for.
bool QuickVectorizeAvailable() { return IsDeveloperMode(); }

}  // namespace

CBitmapPropBar* GetBitmapPropBar() { return g_bitmapBar; }

CBitmapPropBar::CBitmapPropBar() {
  SetBarCommand(kBitmapPropBarShowId);
  m_nBreakCommand = kBmpLock;
  GetPropbarNotifier().AddWindow(this);
  if (!g_bitmapBar) g_bitmapBar = this;
}

// Auto-apply goes off and the update count goes up first, so Setting and SettingFor ignore late
// messages from the controls. The bar owns the anchor picker and deletes it last.
CBitmapPropBar::~CBitmapPropBar() {
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_bitmapBar == this) g_bitmapBar = nullptr;
  delete m_pAnchorCtrl;
}

int CBitmapPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  const int made = CPropBar::CreatePropBar(frame, barId, "Bitmap", false, deferItems);
  // The auto-apply choice is loaded after creation, which is passed false whatever the caller
  // asked for.
  LoadAutoApply(kBitmapAutoApplyKey, 0);
  return made;
}

void CBitmapPropBar::OnInitialUpdate() {
  // A bar shown after the selection was made picks it up here.
  if (!m_pGraphic) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

void CBitmapPropBar::CreateItems() {
  InitValues(kValueItems, 0, 0, nullptr);
  m_bQuickVectorize = QuickVectorizeAvailable();
  // The table is not const because this row's skip mark is set on each build, before InitValues
  // reads it.
  for (PROPBARITEM& row : kFirstButtons)
    if (row.id == kBmpQuickVectorize) row.skip = m_bQuickVectorize ? 0 : 1;
  InitValues(kFirstButtons, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  // The picker is kept if the items are built again. Its callback holds this bar's pointer, which
  // is sound because the picker does not outlive the bar.
  if (!m_pAnchorCtrl) m_pAnchorCtrl = new CAnchorCtrl();
  m_pAnchorCtrl->SetOwnerCallback([this](int cell) { return OnAnchorPicked(cell); });
  m_pAnchorCtrl->CreateCtrl(RECT{0, 0, CAnchorCtrl::kSide, CAnchorCtrl::kSide}, m_hWnd, kBmpAnchor);
  AddControl(m_pAnchorCtrl, kBmpAnchor, 4, 4, CAnchorCtrl::kSide);
  InitValues(kLastButtons, 0, 0, nullptr);
  AddDoneButton(false, kPropBarApplyCommand, 50010);
  SetFirstFocusItem(GetItem(kBmpPixelWidth));
  LayoutButtonRows();
}

// Forgets a graphic that no longer exists. Methods that use the graphic's members fetch it here
// rather than read m_pGraphic directly.
CGraphic* CBitmapPropBar::ValidGraphic() {
  if (m_pGraphic && !CGraphic::IsValidGraphic(m_pGraphic)) m_pGraphic = nullptr;
  return m_pGraphic;
}

// Answers 1 only when the shown graphic was replaced or cleared. An invalid graphic is refused
// with 0 and the previous one stays.
int CBitmapPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  ValidGraphic();
  if (graphic && graphic == m_pGraphic) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (graphic && !CBaseGraphic::IsValid(graphic)) return 0;
  m_pGraphic = graphic ? graphic->GetAsPart() : nullptr;
  if (refresh) UpdateBar();
  return 1;
}

int CBitmapPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // With the pointer cleared, SetObject handles even the same graphic as a new one.
  if (kind == 1) m_pGraphic = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CBitmapPropBar::SetInt(int id, int value) { SetItemValue(id, static_cast<DWORD>(value), 1); }

void CBitmapPropBar::SetFloat(int id, float value) { ShowItemValue(id, value, 1, 0, 0, 0); }

// Filling the boxes can trigger their change messages, and SettingFor ignores those while
// m_nUpdating is raised. Without a graphic that has a bitmap the boxes are reset, and that early
// exit has to lower the count too.
void CBitmapPropBar::UpdateBar() {
  if (!m_hWnd || !AreItemsBuilt()) return;
  CGraphic* g = ValidGraphic();
  ++m_nUpdating;
  if (!g || !g->Blender || !g->Blender->HasBitmap()) {
    ResetItemTexts(0);
    SetItemWindowText(kBmpName, "");
    --m_nUpdating;
    return;
  }
  ResetItemTexts(1);
  SetItemWindowText(kBmpName, g->Name);
  const FRECT bounds = g->GetRotatedBounds();
  const float width = bounds.right - bounds.left;
  SetFloat(kBmpHeight, bounds.top - bounds.bottom);
  SetFloat(kBmpWidth, width);
  SetFloat(kBmpTransparency, g->Blender->GetTransparency());
  // Showing the values also writes to the blender here: when the feather and its offset are both
  // 0, the offset becomes 0.38.
  if (g->Blender->Feather == 0 && g->Blender->m_fFeatherOffset == 0)
    g->Blender->m_fFeatherOffset = 0.38f;
  CImageProcessor* processor = GetImageProcessor();
  const int pixelWidth = processor->GetImageWidth(g);
  SetInt(kBmpPixelWidth, pixelWidth);
  SetInt(kBmpPixelHeight, processor->GetImageHeight(g));
  // Resolution is pixels divided by the width of the rotated bounds: 600 pixels across a width of
  // 2 give 300. A zero width shows 0 instead of dividing.
  SetFloat(kBmpDpi, width != 0 ? static_cast<float>(pixelWidth) / width : 0);
  if (m_pAnchorCtrl) {
    const int anchor = g->GetAnchorIndex();
    // A negative index, meaning no usable cell, is shown as cell 0.
    m_pAnchorCtrl->SetAnchor(anchor < 0 ? 0 : anchor);
    m_pAnchorCtrl->Invalidate();
  }
  // X and Y are the position of the chosen anchor point, so they change with the anchor even when
  // the graphic stays put.
  const FPOINT at = g->GetAnchorPoint();
  SetFloat(kBmpX, at.x);
  SetFloat(kBmpY, at.y);
  --m_nUpdating;
}

// The sizes are long long so the product cannot wrap: 70000 by 70000 is 4.9 billion, beyond a
// 32-bit int. A refused size is reported in the info bar and not clamped, so callers must leave it
// unused.
bool CBitmapPropBar::IsPixelSizeAllowed(long long width, long long height) {
  if (width >= 1 && height >= 1 && width * height <= CDIBRenderSurface::kMaxPixels) return true;
  SetInfoBarText(PixelSizeMessage().c_str(), kMessageColour, 0);
  return false;
}

std::string CBitmapPropBar::PixelSizeMessage() {
  return FormatTemp(
      "A bitmap's pixel width and height must be at least 1, and together at most "
      "%lld pixels.",
      static_cast<long long>(CDIBRenderSurface::kMaxPixels));
}

// Answers 0 when no item has the focus, which matches none of the cases in OnApplyCommand.
int CBitmapPropBar::FocusedId() const {
  CWnd* focus = FocusedItem();
  return focus ? focus->GetDlgCtrlID() : 0;
}

void CBitmapPropBar::Setting(CWnd* control) {
  // Only the focused box counts as typed in. The boxes this bar fills in response would otherwise
  // each start a calculation of their own.
  if (m_nUpdating || !control || control != FocusedItem()) return;
  SettingFor(control->GetDlgCtrlID());
}

// Reacts while the user types. Pixel and resolution entries only recalculate the related boxes,
// whereas height, width and transparency change the graphic at once. The raised count blocks
// re-entry, so each case must leave by break: a return would skip the decrement at the end and
// silence the bar.
void CBitmapPropBar::SettingFor(int id) {
  CGraphic* g = ValidGraphic();
  if (!g || m_nUpdating) return;
  ++m_nUpdating;
  const float aspect = GetImageAspect(g);
  const float graphicWidth = g->GetWidth();
  const float graphicHeight = g->GetHeight();
  // The mode bits tell the tool which number is being typed. They are up only until the handles
  // have been drawn the second time, after the new value is stored.
  auto typedPixels = [&](int item, int bits, int& typed) {
    // The crop tool sizes its box from the typed value.
    CEditTool* tool = m_pEditor ? m_pEditor->GetTool() : nullptr;
    if (!tool && Editor()) tool = Editor()->GetTool();
    if (tool) tool->DrawHandles();
    SetToolMode(bits | BMPBAR_PXSIZE, true);
    typed = GetItemInt(item);
    if (tool) tool->DrawHandles();
    SetToolMode(bits | BMPBAR_PXSIZE, false);
  };
  switch (id) {
    case kBmpPixelWidth: {
      if (TestToolMode(BMPBAR_CROP)) {
        typedPixels(kBmpPixelWidth, BMPBAR_PXWIDTH, m_nTypedPixelWidth);
        break;
      }
      const int v = GetItemInt(kBmpPixelWidth);
      if (v == 0) break;
      // The aspect is height over width, and the result is cut to whole pixels: 801 wide at 0.75
      // gives 600.75, hence 600.
      const int h = static_cast<int>(static_cast<float>(v) * aspect);
      if (!IsPixelSizeAllowed(v, h)) break;
      SetInt(kBmpPixelHeight, h);
      if (graphicWidth != 0) SetFloat(kBmpDpi, static_cast<float>(v) / graphicWidth);
      break;
    }
    case kBmpPixelHeight: {
      if (TestToolMode(BMPBAR_CROP)) {
        typedPixels(kBmpPixelHeight, BMPBAR_PXHEIGHT, m_nTypedPixelHeight);
        break;
      }
      const int v = GetItemInt(kBmpPixelHeight);
      // An empty or zero box is left alone while the user is still typing, and a zero aspect would
      // divide by zero.
      if (v == 0 || aspect == 0) break;
      const int w = static_cast<int>(static_cast<float>(v) / aspect);
      if (!IsPixelSizeAllowed(w, v)) break;
      SetInt(kBmpPixelWidth, w);
      if (graphicWidth != 0) SetFloat(kBmpDpi, static_cast<float>(w) / graphicWidth);
      break;
    }
    case kBmpDpi: {
      const float dpi = GetItemValue(kBmpDpi, 0, 0);
      // The products stay long long until the size check has passed, so a huge resolution is
      // refused before anything is narrowed to int. A 4 by 3 graphic at 150 gives 600 by 450.
      const auto w = static_cast<long long>(graphicWidth * dpi);
      const auto h = static_cast<long long>(graphicHeight * dpi);
      if (!IsPixelSizeAllowed(w, h)) break;
      SetInt(kBmpPixelWidth, static_cast<int>(w));
      SetInt(kBmpPixelHeight, static_cast<int>(h));
      break;
    }
    case kBmpHeight: {
      const float h = GetItemValue(kBmpHeight, 0, 0);
      const float ratio = g->GetAspect();
      if (h == 0 || ratio == 0) break;
      // The other side follows from the aspect, and the resolution from the unchanged pixel width:
      // height 3 at 0.75 makes width 4, and 600 pixels then give 150.
      const float w = h / ratio;
      if (w == 0) break;
      SetFloat(kBmpWidth, w);
      SetFloat(kBmpDpi, static_cast<float>(GetItemInt(kBmpPixelWidth)) / w);
      g->Update(0, 0);
      g->ScaleToWidth(w);
      g->Update(0, 0);
      break;
    }
    case kBmpWidth: {
      const float w = GetItemValue(kBmpWidth, 0, 0);
      if (w == 0) break;
      const float h = w * g->GetAspect();
      if (h == 0) break;
      SetFloat(kBmpHeight, h);
      SetFloat(kBmpDpi, static_cast<float>(GetItemInt(kBmpPixelWidth)) / w);
      g->Update(0, 0);
      // The graphic is scaled by the derived side here, just as the height case scales by the
      // derived width; the aspect makes the two equivalent.
      g->ScaleToHeight(h);
      g->Update(0, 0);
      break;
    }
    case kBmpTransparency: {
      if (!g->Blender) break;
      // The action is created before the blender is touched and committed after the last change,
      // so the change lies between the two.
      auto* action = new CBlenderChangeAction(g, "Transparency", __LINE__, __FILE__);
      if (g->Blender->Type == 0) g->Blender->Type = 1;
      g->Blender->SetTransparency(GetItemValue(kBmpTransparency, 0, 0));
      g->Blender->Invalidate();
      g->Blender->InvalidateAndUpdate();
      action->Commit();
      break;
    }
    default:
      break;
  }
  --m_nUpdating;
}

// Writes the name, size and position boxes into the graphic as one group of actions. The stored
// size is taken before any scaling, because the factors below are ratios to it.
void CBitmapPropBar::ControlsToValues() {
  CGraphic* g = ValidGraphic();
  if (!g || !m_hWnd || !AreItemsBuilt()) return;
  const int focus = FocusedId();
  g->Update(0, 0);
  CActionGroupScope group("Change Bitmap", __LINE__, __FILE__);
  const float storedWidth = g->Size.cx;
  const float storedHeight = g->Size.cy;
  const float aspect = storedWidth != 0 ? storedHeight / storedWidth : 0;
  if (CWnd* name = FindItemControl(kBmpName)) {
    const std::string text = name->GetWindowText();
    g->SetNameInline(text.c_str());
  }
  ++m_nUpdating;
  const float h = GetItemValue(kBmpHeight, 0, 0);
  const float w = GetItemValue(kBmpWidth, 0, 0);
  // Only the side being edited sets the scale, and the other box is recalculated to match. With a
  // stored size of 4 by 3, typing width 6 gives factor 1.5 and height 4.5.
  if (focus == kBmpHeight && h != 0 && storedHeight != 0) {
    CPropActionScope scope(new CBaseGraphicAction("Height", g, __LINE__, __FILE__));
    g->SetScaleFactor(h / storedHeight);
    if (aspect != 0) SetFloat(kBmpWidth, h / aspect);
  } else if (focus == kBmpWidth && w != 0 && storedWidth != 0) {
    CPropActionScope scope(new CBaseGraphicAction("Width", g, __LINE__, __FILE__));
    g->SetScaleFactor(w / storedWidth);
    SetFloat(kBmpHeight, w * aspect);
  }
  g->RecalcBoundsAndOrigin(0, 0, nullptr);
  const float x = GetItemValue(kBmpX, 0, 0);
  const float y = GetItemValue(kBmpY, 0, 0);
  const int cell = m_pAnchorCtrl ? m_pAnchorCtrl->GetAnchor() : 0;
  {
    CPropActionScope scope(new CBaseGraphicAction("Bitmap Pos", g, __LINE__, __FILE__));
    // The anchor cell goes in before the position, because the X and Y boxes give the place of
    // that anchor point and not of a fixed corner.
    g->SetAnchor(cell);
    g->SetPosition(x, y);
  }
  const float shownHeight = GetItemValue(kBmpHeight, 0, 0);
  // Scales again only if the height box and the graphic's bounds still disagree. Differences up to
  // 0.001 are ignored to avoid a needless action, and an empty height box cannot shrink the
  // graphic to nothing.
  if (storedHeight != 0 && shownHeight != 0 &&
      std::fabs(shownHeight - g->GetBoundsHeight()) > 0.001f) {
    CPropActionScope scope(new CBaseGraphicAction("Height", g, __LINE__, __FILE__));
    g->SetScaleFactor(shownHeight / storedHeight);
  }
  --m_nUpdating;
  group.Stop(__LINE__, __FILE__);
  g->Update(0, 0);
}

void CBitmapPropBar::Apply(CWnd*, int) { OnApplyCommand(); }

void CBitmapPropBar::OnApplyCommand() {
  CGraphic* g = ValidGraphic();
  if (!g) return;
  CEditTool* tool = Editor() ? Editor()->GetTool() : nullptr;
  // In the crop and rotate modes the tool finishes the work, and none of the boxes are applied
  // here.
  if (TestToolMode(BMPBAR_CROP | BMPBAR_ROTATE)) {
    if (tool) tool->Process(1);
    return;
  }
  // The focused box decides what is applied. Name, size, position and resolution finish inside the
  // switch; an allowed pixel size, the transparency box or no focus goes on to the image
  // adjustment below.
  switch (FocusedId()) {
    case kBmpName:
    case kBmpWidth:
    case kBmpHeight:
    case kBmpX:
    case kBmpY:
      ControlsToValues();
      UpdateBar();
      return;
    case kBmpDpi: {
      // The typed resolution: the pixels stay, the size follows.
      const float dpi = GetItemValue(kBmpDpi, 0, 0);
      const int pixels = GetImageProcessor()->GetImageWidth(g);
      const float width = g->GetWidth();
      if (dpi > 0 && pixels > 0 && width > 0) {
        CPropActionScope scope(new CBaseGraphicAction("Resolution", g, __LINE__, __FILE__));
        g->Update(0, 0);
        // Width is pixels over resolution: 600 pixels at 200 make the graphic 3 wide.
        g->ScaleToWidth(static_cast<float>(pixels) / dpi);
        g->Update(0, 0);
      }
      UpdateBar();
      return;
    }
    case kBmpPixelWidth:
    case kBmpPixelHeight: {
      if (!IsPixelSizeAllowed(GetItemInt(kBmpPixelWidth), GetItemInt(kBmpPixelHeight))) {
        UpdateBar();
        return;
      }
      break;
    }
    default:
      break;
  }
  // Adjust Image.
  if (g->Blender) {
    const float typed = GetItemValue(kBmpTransparency, 0, 0);
    // The comparison keeps an unchanged transparency from creating an action.
    if (typed != g->Blender->GetTransparency()) {
      auto* action = new CBlenderChangeAction(g, "Adjust Image", __LINE__, __FILE__);
      g->Blender->SetTransparency(typed);
      g->Blender->InvalidateAndUpdate();
      action->Commit();
    }
    // While the raster engine draws, the drawn surface shows the live
    // colour adjustments.
    if (IsSurfaceMode()) ApplyBitmapAdjustments(g->Blender, false);
  }
}

// Changes only the given bits, so a typed-size bit can come and go while the crop bit stays on.
void CBitmapPropBar::SetToolMode(int bits, bool on) {
  if (on)
    m_nToolMode |= bits;
  else
    m_nToolMode &= ~bits;
}

// A pick takes effect at once, without Apply. UpdateBar then reloads X and Y, which now refer to
// the new anchor point.
int CBitmapPropBar::OnAnchorPicked(int cell) {
  CGraphic* g = ValidGraphic();
  if (!g) return 0;
  g->SetAnchor(cell);
  g->Update(0, 0);
  UpdateBar();
  return 0;
}
