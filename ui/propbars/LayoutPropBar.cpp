// CLayoutPropBar: its items, the page values it shows and writes back, and
// the default layout size.
#include "ui/propbars/LayoutPropBar.h"

#include <optional>
#include <vector>

#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutEditor.h"
#include "editor/page/LayoutChangeAction.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbars/Notifier.h"

namespace {

CLayoutPropBar* g_layoutBar = nullptr;

// The value rules of the edit boxes (the box refuses zero, negative values).
constexpr DWORD kRefusesZero = 0x00800000;
constexpr DWORD kRefusesNegative = 0x01000000;

const PROPBARITEM kItems[] = {
    {kLayoutBarHeight, 0, 31012, kRefusesZero | kRefusesNegative | PBI_MEASURE, 55, 0, 0, 0, 0},
    {kLayoutBarWidth, 0, 31011, kRefusesZero | kRefusesNegative | PBI_MEASURE, 55, 0, 0, 0, 0},
    {kLayoutBarGridX, 0, 31035, kRefusesNegative | PBI_MEASURE, 40, 0, 0, 0, 0},
    {kLayoutBarGridY, 0, 31036, kRefusesNegative | PBI_MEASURE, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The buttons after the items, image by command: the default size, then
// the grid, snap, guide and size-lock commands of the view and editor, and
// the colour-management switch, checked while colours are managed.
constexpr int kButtons[] = {kLayoutBarDefaultSize, 143, 148, 285, 23221, 24403,
                            kLayoutBarColorManaged};

constexpr int kApplyTextId = 50010;
constexpr unsigned kChangeLayoutName = 50080;
// The page-bound mark of a graphic (bit 0x40 of its seventh flag word).
constexpr DWORD kPageBound = 0x40;

std::vector<CGraphic*> PageBoundGraphics(CLayoutEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->Flags7 & kPageBound) out.push_back(g);
  return out;
}

}  // namespace

CLayoutPropBar::CLayoutPropBar() {
  SetBarCommand(kLayoutPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_layoutBar) g_layoutBar = this;
}

CLayoutPropBar::~CLayoutPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_layoutBar == this) g_layoutBar = nullptr;
}

int CLayoutPropBar::Create(CWnd* frame, UINT creationId) {
  // Docked and hidden, the items left for the first showing.
  if (CPropBar::CreatePropBar(frame, creationId, "Layout", true, true) == -1) return -1;
  // The base's lazy building at the first showing must not run: the items
  // come from OnInitialUpdate.
  m_bLazyItems = true;
  m_bItemsBuilt = true;
  return 1;
}

int CLayoutPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool) {
  return Create(frame, barId);
}

void CLayoutPropBar::OnInitialUpdate() {
  PreInitialUpdate();
  if (!itemsAdded_) CreateItems();
  UpdateBar();
}

void CLayoutPropBar::CreateItems() {
  itemsAdded_ = true;
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  for (int command : kButtons) AddButton(command, 0, -1, false);
  AddDoneButton(true, kLayoutBarApply, kApplyTextId);
  SetButtonPicturesFrom(kBuiltInPictures);
}

bool CLayoutPropBar::OnUpdateColor(TOOLCOLORRECORD, DWORD) { return true; }

void CLayoutPropBar::UpdateBar() {
  if (!itemsAdded_) return;
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  const CGrid& grid = editor->GetGrid();
  ShowItemValue(kLayoutBarWidth, editor->GetPageWidth(), 0, 0, 0, 0);
  ShowItemValue(kLayoutBarHeight, editor->GetPageHeight(), 0, 0, 0, 0);
  ShowItemValue(kLayoutBarGridX, grid.xSpacing, 0, 0, 0, 0);
  ShowItemValue(kLayoutBarGridY, grid.ySpacing, 0, 0, 0, 0);
}

void CLayoutPropBar::FitPageBoundGraphics() {
  if (g_LayoutEditor) g_LayoutEditor->FitPageBoundGraphics();
}

void CLayoutPropBar::Apply(CWnd*, int) {
  if (!m_bItemsBuilt || !itemsAdded_) return;
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  float width = editor->GetPageWidth();
  float height = editor->GetPageHeight();
  // An empty box, or one holding 0, keeps that side.
  if (const float w = GetItemValue(kLayoutBarWidth, 0, 0); w != 0) width = w;
  if (const float h = GetItemValue(kLayoutBarHeight, 0, 0); h != 0) height = h;
  const bool resized = width != editor->GetPageWidth() || height != editor->GetPageHeight();
  // Fitting the page-bound graphics groups and scales them: with some, the
  // step is an undo group that also holds their copies and the new group,
  // so that undo puts the graphics back with the page.
  const std::vector<CGraphic*> bound =
      resized ? PageBoundGraphics(*editor) : std::vector<CGraphic*>();
  std::optional<CActionGroupScope> scope;
  if (!bound.empty()) scope.emplace(GetResString(kChangeLayoutName), __LINE__, __FILE__);

  // The action takes the page and grid as they are now; Commit takes them
  // again after the change.
  auto* action = new CLayoutChangeAction(nullptr, 0, 0, editor);
  if (resized) {
    std::vector<COVDeepAction*> copies;
    for (CGraphic* g : bound)
      copies.push_back(
          new COVDeepAction(GetResString(kChangeLayoutName), g, false, 0, __LINE__, __FILE__));
    editor->m_PageWidth = width;
    editor->m_PageHeight = height;
    FitPageBoundGraphics();
    for (COVDeepAction* copy : copies) copy->Commit();
    CGroup* made =
        bound.empty() ? nullptr : CBaseGraphic::GetAsGroupSafe(bound.front()->OwnerGroup);
    if (made) CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(made));
  }

  // The grid takes both spacings, 0 included.
  const float gridX = GetItemValue(kLayoutBarGridX, 0, 0);
  const float gridY = GetItemValue(kLayoutBarGridY, 0, 0);
  CGrid& grid = editor->GetGrid();
  if (gridX != grid.xSpacing || gridY != grid.ySpacing) {
    grid.xSpacing = gridX;
    grid.ySpacing = gridY;
  }

  // One step per apply, also when nothing changed.
  action->Commit();
  if (scope) scope->Stop(__LINE__, __FILE__);

  // The whole page is shown from now on.
  editor->m_World.InitLBRT(0, 0, editor->GetPageWidth(), editor->GetPageHeight());
  editor->m_View = FRECT();
  editor->DBUpdate(kRedrawAll, nullptr);
  editor->RecalcLayout(true, true);
  // The status line describes the page while nothing is selected.
  if (!editor->GetCurrentObject()) editor->ShowLayoutStatus();
}

void CLayoutPropBar::ApplyFocused() { Apply(FocusedItem(), 0); }

int CLayoutPropBar::SetObject(CBaseGraphic*, bool) {
  UpdateBar();
  return 1;
}

int CLayoutPropBar::OnSelChange(WPARAM, LPARAM object) {
  SetObject(reinterpret_cast<CBaseGraphic*>(object), true);
  return 0;
}

bool CLayoutPropBar::OnBarCommand(UINT id) {
  switch (static_cast<int>(id)) {
    case kLayoutBarDefaultSize:
      OnDefaultLayoutSize();
      return true;
    case kLayoutBarApply:
      ApplyFocused();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CLayoutPropBar::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  const int command = static_cast<int>(id);
  if (code == CN_COMMAND && (command == kLayoutBarDefaultSize || command == kLayoutBarApply))
    return OnBarCommand(id);
  if (code == CN_UPDATE_COMMAND_UI && command == kLayoutBarDefaultSize) {
    OnUpdateDefaultLayoutSize(static_cast<CCmdUI*>(extra));
    return true;
  }
  return CPropBar::OnCmdMsg(id, code, extra, handlerInfo);
}

void CLayoutPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (cmdUI && cmdUI->m_nID == static_cast<UINT>(kLayoutBarDefaultSize))
    OnUpdateDefaultLayoutSize(cmdUI);
}

void CLayoutPropBar::OnDefaultLayoutSize() {
  if (const float w = GetItemValue(kLayoutBarWidth, 0, 0); w != 0) Globals.DefFileSize.w = w;
  if (const float h = GetItemValue(kLayoutBarHeight, 0, 0); h != 0) Globals.DefFileSize.h = h;
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("Globals.DefRasterEffectDPI", Globals.DefRasterEffectDPI);
  CurrentSettingsStore->SetFloat("Globals.DefFileSize.w", Globals.DefFileSize.w);
  CurrentSettingsStore->SetFloat("Globals.DefFileSize.h", Globals.DefFileSize.h);
}

void CLayoutPropBar::OnUpdateDefaultLayoutSize(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  cmdUI->Enable(true);
  const bool isDefault = GetItemValue(kLayoutBarWidth, 0, 0) == Globals.DefFileSize.w &&
                         GetItemValue(kLayoutBarHeight, 0, 0) == Globals.DefFileSize.h;
  cmdUI->SetCheck(isDefault ? 1 : 0);
}
