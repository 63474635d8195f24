// Colour-vector artwork taken apart: a graphic whose vectors carry colour
// elements split into one part per colour run (SplitByColor), the colour
// elements of one part turned into its plain fill (StripColorVecs), and
// the common start of every piece cut from a graphic (StartPiece).
#include <vector>

#include "bitmaps/ColorDef.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/NormalizePass.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"

namespace {

// Run mode: each colour element opens a run of that colour; otherwise
// (marker mode) a colour element closes a piece and names the colour of
// the next.
constexpr DWORD kPF5ColorRuns = 0x800;
// A colour element whose first control point is (1234, 1234) resets the
// colour: the next piece has none.
constexpr float kResetMark = 1234.0f;
// The bits a piece never takes from its source.
constexpr DWORD kPF2PieceCleared = PF2_REGENDEPS | PF2_ROUNDEDRECT | PF2_POLYGON;
// Update of a graphic whose bounds changed.
constexpr int kUpdateBounds = 1024;

bool IsResetMarker(const VEC& v) {
  const FPOINT cp1 = v.GetCP1();
  return cp1.x == kResetMark && cp1.y == kResetMark;
}

void ApplyPieceColor(CGraphic& piece, COLORREF color, bool clearWithout) {
  if (color != NO_COLORREF) {
    CColor6 fill;
    fill.InitFromCOLORREF(color);
    piece.SetFillColor(fill, 0);
  } else if (clearWithout) {
    piece.FillColor.Clear();
    piece.Style.FillColor.Clear();
  }
}

}  // namespace

void CGraphic::StartPiece(CGraphicHost* host) {
  Create(nullptr, host, false);
  OwnerGroup = nullptr;
  dwOwnerID = 0;
  scale = 1;
  // No inner box yet: the bounds come from the piece's own elements.
  Actual.InitLBRT(10000000, 10000000, 0, 0);
  Flags2 &= ~kPF2PieceCleared;
}

int CGraphic::StripColorVecs(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return 0;
  int found = 0;
  COLORREF first = NO_COLORREF;
  VECLIST& list = *graphic->Vecs;
  for (VEC* v = list.GetFirst(); v;) {
    VEC* next = list.GetNext(v);
    if (v->HasNewColor()) {
      if (found == 0) first = v->GetColor();
      v->flags &= ~VT_NEWCOLOR;
      ++found;
    } else if (v->IsEmpty()) {
      // Kept in the list for undo, out of every walk.
      list.MarkDeleted(v);
    }
    v = next;
  }
  if (found > 0) ApplyPieceColor(*graphic, first, false);
  return found;
}

bool CGraphic::MakeSingleColored() {
  if (!HasColorVecs()) return false;
  if (StripColorVecs(this) == 0) return false;
  FlagRegen(0, 0, 0, 0);
  return true;
}

CBaseGraphic* CGraphic::SplitByColor(CGraphic* graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!graphic || !graphic->Vecs || !editor) return graphic;
  TraceMsg("SplitByColor(%s): %d vecs", graphic->Name, graphic->Vecs->GetCount());
  CGraphicHost* host = dynamic_cast<CGraphicHost*>(editor);
  const bool runMode = (graphic->Flags5 & kPF5ColorRuns) != 0;
  const bool full = graphic->NeedsFullNormalize();

  std::vector<CGraphic*> pieces;
  CGraphic piece;
  COLORREF pieceColor = NO_COLORREF;
  COLORREF nextColor = NO_COLORREF;  // marker mode: the colour noted last
  const auto begin = [&] {
    piece.StartPiece(host);
    piece.SetName(graphic->Name);
    piece.Type = graphic->Type;
    piece.Flags3 = graphic->Flags3 & ~PF3_COLORVEC;
    pieceColor = runMode ? NO_COLORREF : nextColor;
  };
  const auto finish = [&] {
    if (piece.Vecs && piece.Vecs->GetCount() > 0) {
      if (CGraphic* added = editor->AddPartOnLayer(piece, true, false, 0)) {
        RecalcBoundsKeepPlace(added);
        ApplyPieceColor(*added, pieceColor, runMode);
        pieces.push_back(added);
      }
    }
    piece.Delete();
    begin();
  };

  CNormalizePass pass;
  begin();
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
    if (v->IsEmpty()) {
      if (!runMode) {
        finish();
        nextColor = IsResetMarker(*v) ? NO_COLORREF : v->GetColor();
        pieceColor = nextColor;
        continue;
      }
      const COLORREF color = v->end.x == 0 ? NO_COLORREF : v->GetColor();
      if (color != pieceColor && piece.Vecs && piece.Vecs->GetCount() > 0) finish();
      pieceColor = color;
    } else if (v->IsNewPart()) {
      continue;
    }
    if (!piece.Vecs) piece.Vecs = new VECLIST("VEC");
    if (full)
      graphic->NormalizeVec(*v, *piece.Vecs, pass, false, false);
    else
      graphic->NormalizeVecPlain(*v, *piece.Vecs, pass, false, false);
  }
  finish();
  piece.Delete();

  // Nothing to split into: the graphic stays as it is.
  if (pieces.empty()) return graphic;
  // The source leaves with an undo step, so that undoing and redoing the
  // split never shows it beside its pieces.
  editor->DeleteGraphic(graphic, false, true);
  if (pieces.size() == 1) return pieces.front();

  CGroup* group = editor->AddNewGroup(false);
  if (!group) return pieces.front();
  for (CGraphic* p : pieces) group->AddGraphic(p, true, true, true);
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  group->Update(kUpdateBounds, 0);
  editor->GiveToolGraphic(group);
  group->RecalcBounds(true, true, false, false, false);
  return group;
}
