/*
 * Traces the selected bitmap into black vector shapes and places them beside it, as a replaceable
 * preview or as a kept result with undo. Trace is the centre: it reads the items, stores the
 * settings, traces when needed, removes the old preview and calls Insert. The shapes are cached in
 * traced_ with the graphic and settings they came from, so Done after an unchanged Preview inserts
 * them again without tracing. result_ and resultIsPreview_ record what was placed last, and only a
 * preview is deleted when it is replaced. Edits, buttons and selection changes all work on
 * source_, which Begin or SetObject sets.
 */
#include "ui/propbars/bitmap/QuickVectorizePropBar.h"

#include <cmath>

#include "bitmaps/Color6.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/BitmapColors.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "render/DrawFlags.h"
#include "services/settings/SettingsStore2.h"
#include "tools/raster/QuickVectorizeTool.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CQuickVectorizePropBar* g_quickVectorizeBar = nullptr;

constexpr const char* kTraceName = "Quick Vectorize";

const PROPBARITEM kItems[] = {
    {kQvSpecSize, 0, kQvSpecSize, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kQvBlur, 0, kQvBlur, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kQvCorners, 0, kQvCorners, PBI_FLOAT | PBI_LABEL, 45, 0, 0.1f, 0, 0},
    {kQvBlackLevel, 0, kQvBlackLevel, PBI_FLOAT | PBI_LABEL, 45, 0, 0.05f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A graphic with a bitmap to trace.
CLeadBitmap* BitmapOf(CGraphic* graphic) {
  // Validity is tested before the blender is touched, so a remembered graphic that has since been
  // deleted gives null instead of being dereferenced.
  return graphic && CGraphic::IsValidGraphic(graphic) && graphic->Blender
             ? graphic->Blender->GetLeadBitmap()
             : nullptr;
}

}  // namespace

CQuickVectorizePropBar* GetQuickVectorizePropBar() { return g_quickVectorizeBar; }

CQuickVectorizePropBar::CQuickVectorizePropBar() {
  SetBarCommand(kQuickVectorizePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_quickVectorizeBar) g_quickVectorizeBar = this;
}

CQuickVectorizePropBar::~CQuickVectorizePropBar() {
  // Raised for good, so UpdateBar and Apply do nothing during destruction.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_quickVectorizeBar == this) g_quickVectorizeBar = nullptr;
}

int CQuickVectorizePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                          bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, kTraceName, autoApply, deferItems);
}

void CQuickVectorizePropBar::ReadSettings() {
  // Filled in a local and assigned in one go. Without a settings store, the defaults of
  // QuickTraceSettings itself stand.
  QuickTraceSettings s;
  if (CurrentSettingsStore) {
    s.specSize = CurrentSettingsStore->GetIntDefault("QVecSpecSize", 2);
    s.blur = CurrentSettingsStore->GetIntDefault("QVecBlur", 1);
    CurrentSettingsStore->GetFloat(&s.corners, "QVecCorners", "1");
    CurrentSettingsStore->GetFloat(&s.blackLevel, "QVecBlackLevel", ".5");
  }
  settings_ = s;
}

void CQuickVectorizePropBar::StoreSettings() const {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("QVecSpecSize", settings_.specSize);
  CurrentSettingsStore->SetInt("QVecBlur", settings_.blur);
  CurrentSettingsStore->SetFloat("QVecCorners", settings_.corners);
  CurrentSettingsStore->SetFloat("QVecBlackLevel", settings_.blackLevel);
}

void CQuickVectorizePropBar::Begin(CGraphic* source) {
  // An earlier result is only forgotten here, not deleted: removing a preview from the layout is
  // the work of RemovePreview.
  result_ = nullptr;
  resultIsPreview_ = false;
  traced_.clear();
  tracedFrom_ = nullptr;
  // A graphic without a bitmap becomes null, which disables Preview and Done.
  source_ = BitmapOf(source) ? source : nullptr;
  ReadSettings();
  UpdateBar();
}

void CQuickVectorizePropBar::OnInitialUpdate() {
  if (CQuickVectorizeTool* tool = CQuickVectorizeTool::GetRunning())
    Begin(tool->GetSource());
  else
    ReadSettings();
  CPropBar::OnInitialUpdate();
  // Repeated after the base class, because the UpdateBar inside Begin returns early while the
  // items are not built.
  UpdateBar();
}

void CQuickVectorizePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kQvPreview, "Preview", 0, false);
  AddTextButton(kQvDone, "Done", 0, false);
  AddTextButton(kQvHelp, "?", 0, false);
}

void CQuickVectorizePropBar::UpdateBar() {
  if (!AreItemsBuilt() || m_nUpdating) return;
  ++m_nUpdating;
  // The cast is to an unsigned type, so a stored -1 would show as 4294967295; the clamp shows 0
  // instead.
  SetItemValue(kQvSpecSize, static_cast<DWORD>(std::max(settings_.specSize, 0)), 1);
  SetItemValue(kQvBlur, static_cast<DWORD>(std::max(settings_.blur, 0)), 1);
  ShowItemValue(kQvCorners, settings_.corners, 1, 0, 0, 0);
  ShowItemValue(kQvBlackLevel, settings_.blackLevel, 1, 0, 0, 0);
  --m_nUpdating;
}

void CQuickVectorizePropBar::ReadItems() {
  // Negative whole numbers become 0, so a typed -3 is traced as 0.
  settings_.specSize = std::max(GetItemInt(kQvSpecSize), 0);
  settings_.blur = std::max(GetItemInt(kQvBlur), 0);
  // Above 4/3 potrace makes no corners at all.
  settings_.corners = GetItemValue(kQvCorners, 0, 1.3334f);
  settings_.blackLevel = GetItemValue(kQvBlackLevel, 0, 1);
}

void CQuickVectorizePropBar::RemovePreview() {
  // The preview is an ordinary graphic in the layout and may already be gone, so it is checked
  // before it is deleted. A kept result fails the resultIsPreview_ test and stays, together with
  // its pointer.
  if (result_ && resultIsPreview_ && CBaseGraphic::IsValid(result_)) {
    CQuickVectorizeTool* tool = CQuickVectorizeTool::GetRunning();
    if (CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor())
      editor->DeleteGraphic(result_, true, false);
  }
  if (resultIsPreview_) result_ = nullptr;
  resultIsPreview_ = false;
}

// Places a copy of every cached shape in the layout and returns the single graphic or the group
// that holds them, or null if none could be added. withUndo tells a kept result from a preview and
// is passed to each insertion.
CBaseGraphic* CQuickVectorizePropBar::Insert(bool withUndo) {
  CQuickVectorizeTool* tool = CQuickVectorizeTool::GetRunning();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (!editor || !source_) return nullptr;
  // Beside the bitmap: its frame moved right by its width and 5 % more.
  const FRECT bounds = source_->GetRotatedBounds();
  // A bitmap 200 units wide moves its trace by 210, which leaves a gap of 10 between them.
  const float shift = std::fabs(bounds.Width()) * 1.05f;
  CColor6 black;
  black.InitFromCOLORREF(0);
  std::vector<CGraphic*> members;
  for (const std::unique_ptr<VECLIST>& shape : traced_) {
    CGraphic piece;
    piece.StartPiece(editor);
    piece.SetName(kTraceName);
    VECLIST::Destroy(piece.Vecs);
    // The shape is cloned before it is shifted, so traced_ stays unshifted. Shifting the cached
    // shape itself would push each later insertion further to the right.
    piece.Vecs = shape->Clone();
    piece.Vecs->Offset(shift, 0);
    piece.SetFillColor(black, 0);
    CGraphic* added = editor->AddPartOnLayer(piece, withUndo, true, 0);
    // The piece is only a template for AddPartOnLayer; the graphic that counts is the returned
    // one. A shape that could not be added is skipped and the rest go on.
    piece.Delete();
    if (!added) continue;
    CGraphic::RecalcBoundsKeepPlace(added);
    added->Regenerate(0, false, true);
    members.push_back(added);
  }
  if (members.empty()) return nullptr;
  // A single shape needs no group and already has its name. It is selected only when it is kept.
  if (members.size() == 1) {
    if (withUndo) editor->SelectGraphic(members.front());
    return members.front();
  }
  CGroup* group = nullptr;
  if (withUndo) {
    group = editor->GroupGraphics(members, true);
  } else {
    // The preview's group, as GroupGraphics makes it but without its step.
    group = editor->AddNewGroup(false);
    if (group) {
      for (CGraphic* member : members) {
        // Each member is released from its present owner before the group takes it in; the group
        // is normalized once, after the last member.
        CBaseGraphic::SetOwner(member, nullptr, true, false);
        group->AddGraphic(member, false, true, true);
      }
      group->NormalizeGroup(0);
    }
  }
  if (!group) return nullptr;
  group->SetName(kTraceName);
  group->Update(1024, 0);
  return group;
}

// Traces source_ and places the result, as a kept one if keep is true and otherwise as a preview.
// It returns true when a result is in the layout, and false when there is no bitmap, no editor, no
// usable size or nothing to insert.
bool CQuickVectorizePropBar::Trace(bool keep) {
  if (AreItemsBuilt()) ReadItems();
  // An empty trace never counts as the same, so a run that found nothing is traced again.
  const bool sameAsTraced = !traced_.empty() && tracedFrom_ == source_ && settings_ == tracedWith_;
  // A second Preview with unchanged settings leaves the present one in place. Done does not stop
  // here: it swaps the preview for a kept copy made from the cached shapes.
  if (!keep && result_ && resultIsPreview_ && sameAsTraced) return true;
  CLeadBitmap* bitmap = BitmapOf(source_);
  if (!bitmap) {
    AppMessageBox(TranslateText("No graphic selected."), nullptr, MB_OK);
    return false;
  }
  CQuickVectorizeTool* tool = CQuickVectorizeTool::GetRunning();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (!editor) return false;
  // Done before PixelImageOf reads the bitmap's pixels below.
  if (IsSurfaceMode()) bitmap->FlushSurface(false);
  const FRECT bounds = source_->GetRotatedBounds();
  const double width = std::fabs(static_cast<double>(bounds.Width()));
  // A width of 0 would be the divisor in the next statement.
  if (width <= 0 || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return false;
  // Pixels per layout unit: a bitmap 600 pixels wide shown 300 units wide gives 2.
  resolution_ = bitmap->GetWidth() / width;
  StoreSettings();

  if (!sameAsTraced) {
    editor->BeginProgress(0, kTraceName, 5);
    editor->SetProgressPos(0);
    if (settings_.blur > 0) editor->ShowProgressText("Blurring and tracing pixels");
    else editor->ShowProgressText("Tracing pixels");
    traced_ = QuickTraceImage(PixelImageOf(*bitmap), source_->Blender->GetBitmapRect(), settings_);
    tracedWith_ = settings_;
    tracedFrom_ = source_;
    editor->SetProgressPos(4);
    editor->ShowProgressText("Building outlines");
    editor->EndProgress();
    TraceMsg("Quick Vectorize: %d shape(s) at %.2f pixels per unit",
             static_cast<int>(traced_.size()), resolution_);
  }
  // The old preview goes before the new result is inserted, so the two never stand side by side.
  // It also goes when the new trace is empty, since it no longer matches the settings.
  RemovePreview();
  if (traced_.empty()) {
    AppMessageBox(TranslateText("No pixel of the bitmap is darker than the black level: nothing "
                                "was traced. Raise the Black Level to trace lighter pixels."),
                  nullptr, MB_OK | MB_ICONINFORMATION);
    editor->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return false;
  }
  result_ = Insert(keep);
  // A failed insertion gives null and so is not marked as a preview.
  resultIsPreview_ = !keep && result_;
  editor->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return result_ != nullptr;
}

void CQuickVectorizePropBar::OnApply() {
  CQuickVectorizeTool* tool = CQuickVectorizeTool::GetRunning();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (editor && source_) {
    // The scope surrounds the whole trace, so adding the shapes and grouping them undo together.
    CActionGroupScope group(kTraceName, __LINE__, __FILE__);
    // Nothing traced leaves no step.
    group.DropIfEmpty();
    Trace(true);
  }
  // The kept trace is no preview: leaving the tool leaves it.
  resultIsPreview_ = false;
  // Keyboard focus moves to the work window only if it was inside this bar, and before the tool
  // changes.
  if (editor && ContainsWindow(::GetFocus()))
    if (HWND work = editor->GetWorkWindow()) ::SetFocus(work);
  ToLayoutTool();
}

void CQuickVectorizePropBar::Apply(CWnd* control, int) {
  if (m_nUpdating) return;
  // No control means Apply for the whole bar, which finishes like Done. A change in any one item
  // only renews the preview.
  if (!control) {
    OnApply();
    return;
  }
  OnPreview();
}

int CQuickVectorizePropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  if (part == source_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // The trace's own parts and other graphics are not the bitmap.
  if (!BitmapOf(part)) return 0;
  source_ = part;
  if (refresh) UpdateBar();
  return 1;
}

int CQuickVectorizePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

bool CQuickVectorizePropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kQvPreview)) {
    OnPreview();
    return true;
  }
  if (id == static_cast<UINT>(kQvDone)) {
    OnApply();
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

void CQuickVectorizePropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  // Only these two buttons depend on a source; the state of other commands is left untouched.
  if (cmdUI->m_nID == static_cast<UINT>(kQvPreview) || cmdUI->m_nID == static_cast<UINT>(kQvDone))
    cmdUI->Enable(source_ != nullptr);
}
