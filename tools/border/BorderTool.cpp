// The border tool: its start and end, the border built from a corner, the
// handles, the drags and the typed values.
#include "tools/border/BorderTool.h"

#include <cmath>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/BorderBuilder.h"
#include "tools/border/BorderCorner.h"
#include "tools/border/BorderDragger.h"
#include "ui/propbars/loops/BorderPropBar.h"

namespace {

// Keeps a rectangle and a border record and rebuilds the border graphic from them. Start takes
// over the editor's current part if it is a border, or else creates a new graphic. Drags and typed
// values change m_Rect or m_Border and go through Redraw and Process to ApplyBorder, which places
// a scaled clone of the corner piece, lets RecalcBorderFour complete the path and takes the
// resulting rectangle back. m_Updating marks the tool's own writes to the bar, so that OnCommand
// does not treat them as typing. The undo action of a drag is made at the press and committed at
// the release.
constexpr int kCursorDefault = 22;
constexpr int kCursorCorner = 404;
constexpr int kCursorTopBottom = 405;
constexpr int kCursorLeftRight = 406;
constexpr int kHintBorder = 7535;
constexpr int kHandlePixels = 6;
constexpr int kHitPixels = 5;

CBorderTool* g_borderTool = nullptr;

// The words are read as signed, because with the mouse captured the pointer can be left of or
// above the window: 0xFFFF must become -1, not 65535.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

CBorderTool* GetBorderTool() { return g_borderTool; }

bool IsBorderGraphic(const CGraphic* graphic) {
  // All the bits must be set; a graphic with only 0x280 of the 0x680 is no border.
  return graphic && (graphic->Type & kBorderTypeBits) == kBorderTypeBits;
}

CBorderTool::CBorderTool() {
  m_Rect.InitLBRT(0, 0, 0, 0);
  g_borderTool = this;
}

CBorderTool::~CBorderTool() {
  // A tool made later may already have taken the place, and then it must stay current.
  if (g_borderTool == this) g_borderTool = nullptr;
}

void CBorderTool::Start(CPartEditor* editor) {
  m_pEditor = editor;
  m_hCursor = LoadResCursor(kCursorDefault);
  m_HelpTopic = "c/IDH_BORDERPROPBAR";
  m_PropBarId = kBorderPropBarShowId;
  m_Aspect = 1.0f;
  m_pCorner = nullptr;
  CGraphic* current = editor->GetCurPart();
  if (IsBorderGraphic(current)) {
    m_pBorder = current;
    m_Rect = current->GetRotatedBounds();
    m_Border.width = m_Rect.Width();
    m_Border.height = m_Rect.Height();
    FPOINT size;
    FRECT piece;
    // If the size can't be calculated, the corner sizes keep the values they had.
    if (current->CalcBorderSize(size, piece)) {
      m_Border.cornerWidth = size.x;
      m_Border.cornerHeight = size.y;
    }
    SetGraphic(current);
  } else {
    CreateBorderGraphic(current);
  }
  // The bar is connected before the first build, because ApplyBorder takes the corner from the
  // bar's selection.
  if (CBorderPropBar* bar = GetBorderPropBar()) bar->SetTool(this, true);
  // Only a graphic still without the border bits is built here; a border that was taken over stays
  // as it is until something changes.
  if (m_pBorder && !IsBorderGraphic(m_pBorder)) ApplyBorder(false);
  RecalcHandles();
}

// The local graphic serves only as the pattern for AddPartOnLayer; the border the tool keeps is
// the one that call returns, which may be null.
CGraphic* CBorderTool::CreateBorderGraphic(CGraphic* around) {
  if (!m_pEditor) return nullptr;
  CGraphic work;
  work.Create(nullptr, nullptr, false);
  if (around) {
    m_Rect = around->GetRotatedBounds();
    const float w = m_Rect.Width();
    // Both corner sizes come from the part's width: a part 50 wide gets corners of 5 by 5,
    // whatever its height.
    m_Border.cornerWidth = m_Border.cornerHeight = 0.1f * w;
    m_Border.insetX = m_Border.insetY = 0.1f * w;
    m_Border.width = m_Rect.Width();
    m_Border.height = m_Rect.Height();
    work.Org = around->Org;
  } else {
    const float w = m_pEditor->GetPageWidth(), h = m_pEditor->GetPageHeight();
    // For a page of 100 by 60 the margin is 10, the rectangle runs from (10, 10) to (90, 50) and
    // Org is (89, 49), one corner size in from the top right.
    const float m = 0.1f * w;
    m_Rect.InitLBRT(m, m, w - m, h - m);
    m_Border.cornerWidth = m_Border.cornerHeight = 1;
    m_Border.insetX = m_Border.insetY = m;
    m_Border.width = w - 2 * m;
    m_Border.height = h - 2 * m;
    work.Org = FPOINT(w - 1 - m, h - 1 - m);
  }
  m_Border.thickness = 0;
  m_pBorder = m_pEditor->AddPartOnLayer(work, true, false, 0);
  if (m_pBorder) {
    m_pBorder->Type |= EO_PART;
    m_pEditor->SimpleSelectGraphic(m_pBorder);
    SetGraphic(m_pBorder);
  }
  return m_pBorder;
}

void CBorderTool::OnToolCreated() {
  CEditTool::OnToolCreated();
  if (m_pEditor) m_pEditor->ActivatePropBar(kBorderPropBarShowId, 1, false);
  m_pDragger.reset();
  if (m_pBorder) {
    m_Rect = m_pBorder->GetRotatedBounds();
    RecalcHandles();
  }
}

void CBorderTool::OnDestroy() {
  // The tool does not own the graphic, which may have been deleted meanwhile, so it is checked
  // before the closing rebuild and the end of the XOR drawing.
  if (m_pBorder && CGraphic::IsValidGraphic(m_pBorder)) {
    if (!m_Applied) ApplyBorder(true);
    m_pBorder->UpdateIfPending();
    m_pBorder->ClearForceXORDraw();
  }
  m_pBorder = nullptr;
  m_pDragger.reset();
  // Still set only when the tool ends in the middle of a drag; the action is then dropped without
  // a commit.
  delete m_pDragAction;
  m_pDragAction = nullptr;
  if (m_pEditor && GetCapture() == m_pEditor->GetWorkWindow()) ReleaseCapture();
  // The bar must not keep a pointer to a tool that is ending, but another tool's connection is
  // left alone.
  if (CBorderPropBar* bar = GetBorderPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_borderTool == this) g_borderTool = nullptr;
  CEditTool::OnDestroy();
}

// ---- Building.

int CBorderTool::ApplyBorder(bool undo, CBorderCorner* corner) {
  CGraphic* g = m_pBorder;
  if (!g || !CGraphic::IsValidGraphic(g)) return 1;
  g->Update(0, 0);
  CBorderPropBar* bar = GetBorderPropBar();
  // The corner is the one passed in, else the bar's selection, else the one used last. Without
  // any, the method returns before the graphic's type or vectors change.
  if (!corner && bar) corner = bar->GetSelectedCorner();
  if (!corner) corner = m_pCorner;
  if (!corner || !corner->GetPiece()) return 0;
  // Made before the first change to type or vectors, so that it can take the border as it was.
  COVDeepAction* action =
      undo ? new COVDeepAction("Change Border", g, false, 0, __LINE__, __FILE__) : nullptr;
  if (bar && CurrentSettingsStore)
    CurrentSettingsStore->SetInt("m_nSelCorner", bar->GetSelectedIndex());
  m_pCorner = corner;
  // The piece at an absolute height each time, so re-applying is stable.
  VECLIST* piece = corner->GetPiece()->Clone();
  ScaleCornerToHeight(*piece, m_Border.cornerHeight);
  g->Type = (g->Type & ~0x280u) | kBorderTypeBits;
  FPOINT oldSize(0, 0);
  FRECT measured;
  // Must be measured before ClearVectors, as it is the size of the border so far, which a drag
  // still needs below.
  g->CalcBorderSize(oldSize, measured);
  const FRECT pb = piece->GetBounds();
  // The trim can leave the lower left corner away from (0, 0). Scaling works about the origin, so
  // the piece is moved there first; the second scaling starts from the height already reached, and
  // its factor is about 1.
  piece->Offset(-pb.left, -pb.bottom);
  ScaleCornerToHeight(*piece, m_Border.cornerHeight);
  g->scale = 1;
  g->ClearVectors();
  g->SetVectors(piece, false, true, false);
  VECLIST::Destroy(piece);
  FPOINT newSize(0, 0);
  g->CalcBorderSize(newSize, measured);
  // During a drag the piece is placed by its size before this rebuild, otherwise by its new one.
  // With the rectangle's top right at (90, 50) and a size of 5 by 5, Org becomes (85, 45).
  const FPOINT size = (m_Dragging && oldSize.x > 0) ? oldSize : newSize;
  // The piece's box sits in the top right corner of the rectangle.
  g->Org = FPOINT(m_Rect.right - size.x, m_Rect.top - size.y);
  // The centre about which the other corners are mirrored: between 10 and 90 it is 50, so a piece
  // from 85 to 90 has its counterpart from 10 to 15.
  const FPOINT rc((m_Rect.left + m_Rect.right) / 2, (m_Rect.top + m_Rect.bottom) / 2);
  // The flag matters only for the RecalcBorderFour call: set for a build without undo, clear for
  // one with it, and taken off afterwards in both cases.
  if (undo)
    g->Flags2 &= ~PF2_NOWELD;
  else
    g->Flags2 |= PF2_NOWELD;
  m_Border.width = m_Rect.Width();
  m_Border.height = m_Rect.Height();
  const FRECT path = RecalcBorderFour(*g, rc.x, rc.y, m_Border.thickness);
  // A path without any extent leaves the rectangle alone, so a failed build does not collapse it.
  // Otherwise the handles and the record's sizes below follow the real path.
  if (path.Width() > 0 || path.Height() > 0) m_Rect = path;
  g->Flags2 &= ~PF2_NOWELD;
  g->Update(0, 0);
  RecalcHandles();
  m_Border.width = m_Rect.Width();
  m_Border.height = m_Rect.Height();
  g->SetName("Border");
  // Suppressed while OnCommand handles a typed value, so the box is not rewritten under the user's
  // typing.
  if (bar && !bar->IsRefreshSuppressed()) bar->UpdateBar();
  if (action) action->Commit();
  if (m_pEditor) m_pEditor->OnGraphicsChanged(0);
  return 1;
}

int CBorderTool::Process(UINT flags) { return ApplyBorder((flags & 1) != 0); }

// Undo can take the graphic away, in which case the pointer is dropped. Only the rectangle and its
// sizes are read back; the corner sizes and the thickness stay as they were.
void CBorderTool::TakeGraphicsRect() {
  if (!m_pBorder || !CGraphic::IsValidGraphic(m_pBorder)) {
    m_pBorder = nullptr;
    return;
  }
  m_Rect = m_pBorder->GetRotatedBounds();
  m_Border.width = m_Rect.Width();
  m_Border.height = m_Rect.Height();
  RecalcHandles();
  if (CBorderPropBar* bar = GetBorderPropBar()) bar->UpdateBar();
}

void CBorderTool::Redraw(bool undo) {
  if (!m_pBorder) return;
  // Called once with the old shape and once more at the end with the new one, so that both areas
  // are covered.
  m_pBorder->Refresh(0);
  Process(undo ? 1 : 0);
  if (m_Dragging) {
    m_pBorder->SetUpdatePending();
    m_pBorder->SetForceXORDraw();
  } else {
    // The drag's forced XOR drawing ends with it, so the border is drawn
    // (and, after an undo, drawn again) like any graphic.
    m_pBorder->ClearForceXORDraw();
    m_pBorder->UpdateIfPending();
  }
  m_pBorder->Refresh(0);
}

// Two handles per side, in the order left, top, right, bottom; CBorderCornerDragger relies on
// these numbers. For a rectangle from (10, 10) to (90, 50) and corners of 5 by 5, handle 0 is (10,
// 15) and handle 2 is (15, 50).
void CBorderTool::RecalcHandles() {
  const FRECT& r = m_Rect;
  const float w = m_Border.cornerWidth, h = m_Border.cornerHeight;
  m_Handles[0] = FPOINT(r.left, r.bottom + h);
  m_Handles[1] = FPOINT(r.left, r.top - h);
  m_Handles[2] = FPOINT(r.left + w, r.top);
  m_Handles[3] = FPOINT(r.right - w, r.top);
  m_Handles[4] = FPOINT(r.right, r.top - h);
  m_Handles[5] = FPOINT(r.right, r.bottom + h);
  m_Handles[6] = FPOINT(r.right - w, r.bottom);
  m_Handles[7] = FPOINT(r.left + w, r.bottom);
}

// ---- Handles and drags.

void CBorderTool::OnPaint() {
  if (!m_pEditor || !m_pBorder) return;
  // DSTINVERT inverts the pixels, so painting the same square a second time removes it.
  for (const FPOINT& p : m_Handles) m_pEditor->PatBltSquare(p, kHandlePixels, DSTINVERT, true);
}

std::unique_ptr<CBorderDragger> CBorderTool::HitTest(const FPOINT& p, WPARAM keys) {
  if (!m_pEditor) return nullptr;
  // The tolerance is fixed in pixels and converted, so it feels the same at every zoom.
  const float tol = m_pEditor->WindowToRealLength(kHitPixels);
  const float t = m_Border.thickness;
  const bool shift = (keys & MK_SHIFT) != 0;
  // The handles lie on the sides, so they are tested first; otherwise the side would take every
  // press on them.
  for (int i = 0; i < 8; ++i) {
    if (std::fabs(m_Handles[i].x - p.x) <= tol && std::fabs(m_Handles[i].y - p.y) <= tol) {
      m_HitHandle = i;
      return std::make_unique<CBorderCornerDragger>(this, i);
    }
  }
  const FRECT& r = m_Rect;
  // Only the distance across the side counts, so a side is hit anywhere along its line, and the
  // first match in the order left, right, top, bottom wins.
  if (std::fabs(r.left - p.x) <= tol) return std::make_unique<CBorderLeftDragger>(this, shift);
  // The thickness is stored negative, so this line lies inside: left 10 and thickness -5 put it at
  // 15. It always drags the thickness, even without Shift; at 0 it would coincide with the side.
  if (t != 0 && std::fabs(r.left - t - p.x) <= tol)
    return std::make_unique<CBorderLeftDragger>(this, true);
  if (std::fabs(r.right - p.x) <= tol) return std::make_unique<CBorderRightDragger>(this, shift);
  if (t != 0 && std::fabs(r.right + t - p.x) <= tol)
    return std::make_unique<CBorderRightDragger>(this, true);
  if (std::fabs(r.top - p.y) <= tol) return std::make_unique<CBorderTopDragger>(this, shift);
  if (t != 0 && std::fabs(r.top + t - p.y) <= tol)
    return std::make_unique<CBorderTopDragger>(this, true);
  if (std::fabs(r.bottom - p.y) <= tol) return std::make_unique<CBorderBottomDragger>(this, shift);
  if (t != 0 && std::fabs(r.bottom - t - p.y) <= tol)
    return std::make_unique<CBorderBottomDragger>(this, true);
  return nullptr;
}

LRESULT CBorderTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!m_pEditor) return 0;
  // Forgets the last position, so that the first move after the press is handled even at the same
  // point.
  m_LastMouse = -1;
  if (HWND work = m_pEditor->GetWorkWindow()) SetCapture(work);
  const POINT at = PointOf(lParam);
  m_pDragger = HitTest(m_pEditor->WindowToReal(at.x, at.y), keys);
  m_Dragging = m_pDragger != nullptr;
  // The drag's previews change the border in place: its undo step takes
  // the border as it was before the press.
  if (m_Dragging && m_pBorder && !m_pDragAction)
    m_pDragAction = new COVDeepAction("Change Border", m_pBorder, false, 0, __LINE__, __FILE__);
  return 0;
}

LRESULT CBorderTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!m_pEditor) return 0;
  m_pEditor->ShowHint(kHintBorder);
  // Windows can send a mouse move without any movement; skipping it saves a full rebuild during a
  // drag.
  if (lParam == m_LastMouse) return 0;
  m_LastMouse = lParam;
  const POINT at = PointOf(lParam);
  const FPOINT p = m_pEditor->WindowToReal(at.x, at.y);
  if (m_pDragger) {
    m_pDragger->Move(p.x, p.y);
    return 0;
  }
  int cursor = kCursorDefault;
  // The dragger is made only to learn what lies under the pointer and is destroyed again at the
  // end of this block.
  if (std::unique_ptr<CBorderDragger> hit = HitTest(p, keys)) {
    if (dynamic_cast<CBorderCornerDragger*>(hit.get()))
      cursor = kCursorCorner;
    else if (dynamic_cast<CBorderLeftDragger*>(hit.get()) ||
             dynamic_cast<CBorderRightDragger*>(hit.get()))
      cursor = kCursorLeftRight;
    else
      cursor = kCursorTopBottom;
  }
  if (HCURSOR c = LoadResCursor(cursor)) SetCursor(c);
  return 0;
}

LRESULT CBorderTool::OnLButtonUp(WPARAM, LPARAM) {
  // Noted before the dragger is deleted, as the closing redraw below depends on it.
  const bool dragged = m_pDragger != nullptr;
  m_pDragger.reset();
  // Cleared before Redraw, so that the final build measures the new size and ends the XOR drawing.
  m_Dragging = false;
  if (m_pBorder) m_pBorder->Update(0, 0);
  if (m_pEditor && GetCapture() == m_pEditor->GetWorkWindow()) ReleaseCapture();
  if (dragged) {
    COVDeepAction* action = m_pDragAction;
    m_pDragAction = nullptr;
    // With the action from the press, the redraw makes none of its own; without it, Redraw creates
    // one. Either way the drag gives one undo step.
    Redraw(action == nullptr);
    if (action) action->Commit();
  }
  return 0;
}

// ---- Typed values.

void CBorderTool::ShowValue(int id, float value) {
  CBorderPropBar* bar = GetBorderPropBar();
  if (!bar || !bar->AreItemsBuilt()) return;
  m_Updating = true;
  bar->ShowItemValue(id, value, 1, 0, 0, 0);
  m_Updating = false;
}

void CBorderTool::SetCornerWidth(float value) {
  // Zero, negative and NaN values are refused, and the border stays as it was.
  if (!(value > 0)) return;
  m_Border.cornerWidth = value;
  // m_Aspect acts as height over width: at 0.5 a width of 4 gives a height of 2.
  m_Border.cornerHeight = value * m_Aspect;
  ShowValue(kBorderCornerHeight, m_Border.cornerHeight);
  Redraw(false);
}

void CBorderTool::SetCornerHeight(float value) {
  if (!(value > 0)) return;
  m_Border.cornerHeight = value;
  // An aspect of 0 would divide by zero, so the width is then left alone.
  if (m_Aspect != 0) m_Border.cornerWidth = value / m_Aspect;
  ShowValue(kBorderCornerWidth, m_Border.cornerWidth);
  Redraw(false);
}

void CBorderTool::SetThicknessValue(float value) {
  // Typing -3 shows 3 in the box and stores -3, the same as typing 3.
  if (value < 0) {
    ShowValue(kBorderThickness, -value);
    value = -value;
  }
  m_Border.thickness = -value;
  Redraw(false);
}

void CBorderTool::SetBorderWidth(float value) {
  if (!(value > 0)) return;
  // The change is split between both sides, so the centre stays: from 10 to 90, a width of 100
  // gives a grow of 10 and sides at 0 and 100. A smaller width gives a negative grow.
  const float grow = (value - m_Rect.Width()) / 2;
  m_Rect.left -= grow;
  m_Rect.right += grow;
  Redraw(false);
}

void CBorderTool::SetBorderHeight(float value) {
  if (!(value > 0)) return;
  const float grow = (value - m_Rect.Height()) / 2;
  m_Rect.bottom -= grow;
  m_Rect.top += grow;
  Redraw(false);
}

namespace {
// The commands the tool's command slot takes, beside its switch: the
// property bar's boxes.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CBorderTool::OnCommand",
     {kBorderCornerWidth, kBorderCornerHeight, kBorderThickness, kBorderWidth, kBorderHeight},
     &RunToolCommandHook<CBorderTool>});
}  // namespace

LRESULT CBorderTool::OnCommand(WPARAM id, LPARAM lParam) {
  const int item = LOWORD(id);
  switch (item) {
    case kBorderCornerWidth:
    case kBorderCornerHeight:
    case kBorderThickness:
    case kBorderWidth:
    case kBorderHeight: {
      if (HIWORD(id) != EN_CHANGE || m_Updating) return 0;
      CBorderPropBar* bar = GetBorderPropBar();
      if (!bar) return 0;
      const float value = bar->GetItemValue(item, -1e9f, 1e9f);
      // Keeps ApplyBorder from updating the bar during the setters; no path may leave before it is
      // reset below.
      bar->SetRefreshSuppressed(true);
      if (item == kBorderCornerWidth) SetCornerWidth(value);
      if (item == kBorderCornerHeight) SetCornerHeight(value);
      if (item == kBorderThickness) SetThicknessValue(value);
      if (item == kBorderWidth) SetBorderWidth(value);
      if (item == kBorderHeight) SetBorderHeight(value);
      bar->SetRefreshSuppressed(false);
      return 0;
    }
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

void CBorderTool::UpdatePropBar() {
  if (m_pEditor) m_pEditor->ShowHint(kHintBorder);
  if (!m_pBorder) return;
  // Raised for the bar's update, so its changes do not come back as typed values; the early return
  // has to lower it too.
  m_Updating = true;
  FPOINT size(0, 0);
  FRECT piece;
  if (!m_pBorder->CalcBorderSize(size, piece)) {
    m_Updating = false;
    return;
  }
  FRECT box;
  box.InitLBRT(0, 0, size.x, size.y);
  m_Aspect = box.GetAspectRatio();
  if (CBorderPropBar* bar = GetBorderPropBar()) bar->UpdateBar();
  m_Rect = m_pBorder->GetRotatedBounds();
  RecalcHandles();
  m_Updating = false;
}

// ---- The factory.

LRESULT BorderToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  if (message == kToolMsgCreate) {
    // The border tool works only in a part editor; for any other editor the answer is 0 and no
    // tool is made.
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CBorderTool();
    made->Init(editor);
    made->Start(parts);
    // The new tool's address is the message's result, and later messages bring it back as the tool
    // argument.
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CBorderTool>(tool, message, wParam, lParam);
}

void InstallBorderTool() { SetLayoutToolFactory(kCmdLayoutBorder, &BorderToolProc); }
