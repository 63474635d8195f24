// Functions of the editor code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/BasePartEditor_winprocInternals.h"
#include "editor/CommandStates.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutDisplay.h"
#include "editor/PartEditor.h"
#include "editor/drawing/NumberLabelList.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/modes/DirectEditOpInternals.h"
#include "editor/print/PrinterInfo.h"
#include "editor/print/PrinterInfoInternals.h"
#include "editor/titleblock/TitleBlockSetup.h"
#include "editor/tools/DimensionSnapper.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/EditToolInternals.h"
#include "editor/view/AutoSave.h"
#include "editor/view/AutoSaveInternals.h"
#include "editor/view/InternalErrorReport.h"
#include "editor/view/InternalErrorReportInternals.h"
#include "graphics/Graphic.h"
#include "neon/Housings.h"
#include "neon/NeonCommands.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileLock.h"
#include "services/resources/ResourceDialogs.h"

void CGraphicsEditor::ZoomInByPct(float fraction) {
  const float w = m_World.Width();
  const float h = m_World.Height();
  FRECT r = m_World;
  r.left += w * fraction;
  r.right -= w * fraction;
  r.top -= h * fraction;
  r.bottom += h * fraction;
  TraceMsg("ZoomInByPct: %g %g %g %g", r.left, r.top, r.right, r.bottom);
  SetView(r);
}

void CPrinterInfo::Reset(HDC dc) {
  DeleteDC();
  const std::string output = OutputFile;
  *this = CPrinterInfo();
  OutputFile = output;
  if (dc) {
    TraceMsg("Creating printer DC...");
    DC = dc;
    ReadCaps();
  }
}

bool CCommandStates::IsChecked(UINT id) const {
  const State* s = Find(id);
  return s && s->checked.value_or(false);
}

void CPartEditor::SetSignBlankSettings(const CGraphic* graphic, const SignBlankSettings& settings) {
  if (graphic) signBlankSettings_[graphic] = settings;
}

CGraphicsEditor* GetLastEditorSeen() { return base_part_editor_winproc_internals::g_lastEditor; }

DIREDITOP* GetCurrentDirectEditOp() { return direct_edit_op_internals::g_current; }

int GetDirectEditOpCount() { return direct_edit_op_internals::g_running; }

CEditTool* CEditTool::GetTimedTool() { return edit_tool_internals::g_timedTool; }

void SetCancelVeto(CCancelVeto* veto) { edit_tool_internals::g_cancelVeto = veto; }

void SetAutoSaveInstanceNumber(int number) {
  auto_save_internals::g_instanceNumber = number;
  // Another instance number is another run: the lock of the one before
  // ends with it.
  auto_save_internals::InstanceLock().Release();
}

int GetInternalErrorReportCount() { return internal_error_report_internals::g_reports; }

void CNumberLabelList::Add(float x, float y, int number, CBaseGraphic* graphic) {
  labels_.push_back(NUMBERLABEL{x, y, number, graphic});
}

void CDimensionSnapper::AddGuide(const Guideline& guide) {
  DIMSNAPTARGET t;
  t.line = guide;
  Add(t);
}

HWND CTitleBlockSetup::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kTitleBlockSetupDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void ClearPrinterRecords() { printer_info_internals::Cache().clear(); }

int GetDisplayBufferCreations() { return g_DisplayBufferCreations; }

void ResetLayoutCommandHandlers() { LayoutCommandHandlerTable() = DefaultLayoutCommandHandlers(); }

void ClearLayoutToolFactories() { LayoutToolFactoryTable().clear(); }

// The housings library edited as graphics and written back.
namespace {
constexpr int kHintHousingsSaved = 43242;
// The margin factor of the page fitted round the housings.
constexpr float kHousingsPageMargin = 0.01f;
}  // namespace

void CPartEditor::EditHousingsLibrary() {
  SelectGraphic(nullptr);
  // The save question: Cancel keeps the layout and edits nothing.
  if (!BlankAndReset()) return;
  LoadHousingsFile();
  CHousingList& library = CHousingList::Get();
  for (int i = 0; i < library.GetCount(); ++i) {
    const CHousing* housing = library.GetAt(i);
    if (!housing) continue;
    CGraphic shape;
    shape.Create(nullptr, nullptr, false);
    housing->ToGraphic(shape);
    CGraphic* part = AddPartOnLayer(shape, true, true, 0);
    if (!part) continue;
    // A copied graphic starts without a housing id; the shown housing keeps
    // its own, so that saving gives it back and placed custom housings
    // still find their shape.
    part->HousingID = housing->GetId();
    CGraphic::RecalcBoundsKeepPlace(part);
    part->FlagRegen(0, 0, 0, 0);
  }
  RefreshHousingsCombo();
  editingHousings_ = true;
  ArrangeGraphicsInGrid();
  RecalcLayout(true, true);
}

void CPartEditor::SaveHousingsLibrary() {
  if (editingHousings_) {
    std::vector<CGraphic*> graphics;
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) graphics.push_back(g);
    UpdateHousingsFromGraphics(CHousingList::Get(), graphics);
    if (SaveHousingsFile())
      ShowHint(kHintHousingsSaved);
    else
      AppMessageBox(FormatTemp("The housings library could not be saved to %s; the library "
                               "there is as it was.",
                               HousingsFilePath().c_str()),
                    nullptr, MB_OK | MB_ICONWARNING);
  }
  RefreshHousingsCombo();
}

FPOINT CPartEditor::GetMaxGraphicSize() const {
  FPOINT most(0, 0);
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    const FRECT b = g->GetRotatedBounds();
    most.x = std::max(most.x, b.Width());
    most.y = std::max(most.y, b.Height());
  }
  return most;
}

void CPartEditor::ArrangeGraphicsInGrid() {
  std::vector<CGraphic*> graphics;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) graphics.push_back(g);
  if (graphics.empty()) return;
  const FPOINT most = GetMaxGraphicSize();
  const float h = most.y / 2;
  const float cw = most.x + h;
  const float ch = most.y + h;
  const int m = static_cast<int>(std::sqrt(static_cast<double>(graphics.size())));
  FPOINT p(0, 0);
  int row = 0;
  int column = 0;
  for (CGraphic* g : graphics) {
    g->Org = p;
    g->FlagRegen(0, 0, 0, 0);
    const FRECT b = g->GetRotatedBounds();
    if (++column > m) {
      ++row;
      column = 0;
      p.x = 0;
      p.y = h + row * ch + ch / 2 - b.Height() / 2;
    } else {
      p.x = h + column * cw + cw / 2 - b.Width() / 2;
    }
  }
  const FRECT extent = GetGraphicsExtent(false, kHousingsPageMargin);
  SetPageSize(extent.Width(), extent.Height(), true);
}
