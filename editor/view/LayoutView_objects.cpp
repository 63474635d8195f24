// The view's object commands: the lock, editable, select-on-edge and
// sign-blank toggles (each one undo step on the selection's core), the
// loop, arc and align commands, the radius-corner tool, Mirror, the
// property bars' Apply, the LED report to the linked workbook, and the
// bitmap commands with their bit-depth checks. Rows whose dialog or tool
// belongs to a subsystem not built yet (the lines-to-arcs tool, mounting
// holes, the LED library manager, scaling to new sizes, the item list)
// keep their entry, which only traces the command; their update family
// greys them (CViewUpdateRules::MissingSubsystems).
#include <string>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "editor/PartEditor.h"
#include "editor/actions/VGCoreChange.h"
#include "editor/bitmap/SaveBitmapGraphicAs.h"
#include "editor/view/LayoutView.h"
#include "editor/view/ViewUpdateRules.h"
#include "exchange/ClipboardPaste.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/excel/LEDExcelLink.h"
#include "led/stats/LEDSummary.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/CommandMap.h"
#include "platform/windows/FocusCapture.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/ImageInfo.h"
#include "ui/dialogs/neon/MountingHolesDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbox/HCIconsDlg.h"
#include "ui/toolbox/ToolboxEditing.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/led/LEDPropBar.h"

namespace {

constexpr UINT kCmdLock = 4800;
constexpr UINT kCmdAddSelectionIconToToolbox = 25329;
constexpr UINT kCmdHighColorIconEditor = 25319;
constexpr UINT kCmdEditable = 25221;
constexpr UINT kCmdSelectOnEdge = 26188;
constexpr DWORD kSelectOnEdgeBit = 0x40000000;
constexpr UINT kCmdSignBlank = 13476;
constexpr const char* kSignBlankLayer = "Sign Blanks";
constexpr UINT kCmdRadiusCorners = 24728;
constexpr int kRadiusCornersToolType = 74;
constexpr UINT kCmdReorderLoops = 162;
constexpr UINT kCmdConvertToArcs = 904;
constexpr UINT kCmdAlign = 13474;
constexpr UINT kCmdLayoutProperties = 23509;
constexpr int kLayoutPropBarId = 33019;
constexpr UINT kCmdApply = 23366;
constexpr UINT kCmdMirrorHorizontal = 258;
constexpr UINT kCmdMirrorVertical = 259;
constexpr UINT kCmdExcelUpdate = 24249;
// Export to PDF, and the LED commands whose update the LED property bar
// gives while it exists, shown or not.
constexpr UINT kCmdExportPDF = 24422;
constexpr UINT kLEDBarUpdateIds[] = {24264, 24265, 24245, 25690, 15116};
constexpr const char* kExcelQuestion =
    "LED Excel Integration is currently disabled. Do you want to enable it?";

// The bitmap commands the editor's image dispatcher carries out.
constexpr UINT kImageCommandIds[] = {23068, 23069, 23071, 23072, 23074, 23078, 23079,
                                     23080, 23081, 23082, 23182, 24177, 24169, 24170};
constexpr UINT kCmdCommitRotateSlant = 24029;
constexpr UINT kCmdImageInformation = 23264;
constexpr UINT kCmdSaveImageAs = 23277;
constexpr UINT kCmdAddToImageFills = 25452;
// The blend image's CMYK planes: split from the bitmap, merged back.
constexpr UINT kCmdSplitCMYKPlanes = 23717;
constexpr UINT kCmdMergeCMYKPlanes = 23718;
// The test-only bitmap commands: nothing beyond the bitmap test.
constexpr UINT kBitmapTestIds[] = {23843, 23844, 23846};

bool IsBitmapPart(CGraphic* part) { return part && part->NeedsTransparency(0); }

}  // namespace

void CLayoutView::BuildObjectCommandMap() {
  CCommandMap& map = GetCommandMap();

  // ---- The toggles with one undo step on the selection.
  map.AddCommand(kCmdLock, [this](UINT) { OnToggleLock(); });
  map.AddCommand(kCmdEditable, [this](UINT) { OnToggleEditable(); });
  map.AddCommand(kCmdSelectOnEdge, [this](UINT) { OnToggleSelectOnEdge(); });
  map.AddCommand(kCmdSignBlank, [this](UINT) { OnToggleSignBlank(); });

  // ---- Tools, loops, arcs and the dialogs on the selection.
  map.AddCommand(kCmdRadiusCorners, [this](UINT id) {
    // Started once: a second press leaves the running tool alone.
    if (!editor_.IsCurrentTool(kRadiusCornersToolType)) ForwardCommand(id);
  });
  // The dynamic contour and dynamic shadow tools: their commands are also
  // their bars' show commands, which the frame would only toggle. The
  // editor starts the tool, and the tool shows its bar.
  for (UINT id : {33085u, 33086u}) map.AddCommand(id, [this](UINT id) { ForwardCommand(id); });
  // Both end the current tool; the layout tool follows.
  map.AddCommand(kCmdReorderLoops, [this](UINT) {
    editor_.ReorderLoops();
    editor_.ResetEditTool(false);
  });
  // The neon command of the layout: Connect Text.
  map.AddCommand(22029, [this](UINT id) { editor_.OnNeonCommand(id); });
  // The mounting-hole presets, modeless on top of the view.
  map.AddCommand(23465, [this](UINT) { CMountingHolesDlg::Open(GetSafeHwnd()); });
  map.AddCommand(kCmdConvertToArcs, [this](UINT) {
    editor_.ConvertToArcs();
    editor_.ResetEditTool(false);
  });
  map.AddCommand(kCmdAlign, [this](UINT) {
    if (editor_.GetCurrentObject()) editor_.RunAlignDialog();
  });
  map.AddCommand(kCmdLayoutProperties,
                 [this](UINT) { editor_.ActivatePropBar(kLayoutPropBarId, 1, false); });
  map.AddCommand(kCmdApply, [this](UINT) { ApplyFocusedPropBar(); });
  map.AddCommand(kCmdMirrorHorizontal, [this](UINT) { editor_.MirrorSelection(true); });
  map.AddCommand(kCmdMirrorVertical, [this](UINT) { editor_.MirrorSelection(false); });
  map.AddCommand(kCmdExcelUpdate, [](UINT) { UpdateExcelWithLEDData(); });
  map.AddCommand(kCmdExportPDF, [](UINT) {
    if (CLEDPropBar* bar = GetLEDPropBar()) bar->ExportToPDF();
  });
  for (UINT id : kLEDBarUpdateIds)
    map.AddUpdate(id, [](CCmdUI* ui) {
      if (CLEDPropBar* bar = GetLEDPropBar()) bar->OnUpdateCommand(ui);
    });
  // Rows whose subsystem is not built yet: traced, greyed by their family.
  for (UINT id : CViewUpdateRules::GetMissingSubsystemIds())
    map.AddInertCommand(id, [](UINT command) { TraceNoHandler(command); });

  map.AddCommand(kCmdAddSelectionIconToToolbox, [this](UINT) { AddSelectionIconToToolbox(); });
  map.AddCommand(kCmdHighColorIconEditor, [this](UINT) { HCIconsDlg::Open(editor_); });

  // ---- The icon sets and the custom toolbar groups: the frame knows both
  // lists, and its menu rule enables and checks their items.
  map.AddCommandRange(kFirstIconSet, kLastIconSet, [this](UINT id) { OnIconSet(id); });
  map.AddCommandRange(kFirstToolbarGroup, kLastToolbarGroup,
                      [this](UINT id) { OnToolbarGroup(id); });
  for (UINT first : {kFirstIconSet, kFirstToolbarGroup})
    map.AddUpdateRange(first, first == kFirstIconSet ? kLastIconSet : kLastToolbarGroup,
                       [this](CCmdUI* ui) { editor_.UpdateCommandUI(ui); });

  // ---- The bitmap commands: nothing happens without a bitmap graphic.
  for (UINT id : kImageCommandIds)
    map.AddCommand(id, [this](UINT command) {
      editor_.OnImageCommands(editor_.GetWorkWindow(), command, 0);
    });
  map.AddCommand(kCmdCommitRotateSlant, [this](UINT) {
    CGraphic* part = editor_.GetCurPart();
    if (!IsBitmapPart(part)) return;
    part->Update(0, 0);
    part->CommitImageRotateSlant(true, true);
    part->Update(0, 0);
  });
  for (UINT id : {kCmdSplitCMYKPlanes, kCmdMergeCMYKPlanes})
    map.AddCommand(id, [this](UINT command) {
      CGraphic* part = editor_.GetCurPart();
      if (!IsBitmapPart(part)) return;
      part->Update(0, 0);
      if (command == kCmdSplitCMYKPlanes)
        part->Blender->SplitToCMYKPlanes();
      else
        part->Blender->MergeCMYKPlanes();
      // Selected again: the handles and bars follow the record's new kind.
      editor_.SelectGraphic(part);
      part->Update(0, 0);
    });
  for (UINT id : kBitmapTestIds) map.AddInertCommand(id);
  map.AddCommand(kCmdImageInformation, [this](UINT) {
    CGraphic* part = editor_.GetCurPart();
    if (IsBitmapPart(part)) CImageInfo(GetSafeHwnd(), part).DoModal();
  });
  map.AddCommand(kCmdSaveImageAs, [this](UINT) { SaveBitmapGraphicAs(&editor_, nullptr); });
  map.AddCommand(kCmdEditInImageEditor, [this](UINT) { OnEditInImageEditor(); });
  map.AddCommand(kCmdAddToImageFills,
                 [this](UINT) { SaveBitmapGraphicAs(&editor_, GetImageFillRoot().c_str()); });
}

int CLayoutView::AddSelectionIconToToolbox() {
  CBaseGraphic* object = editor_.GetCurrentObject();
  if (!object) return 0;
  // Every part must carry the same icon command.
  bool first = true;
  bool same = true;
  DWORD command = 0;
  object->ForEachPart([&](CBaseGraphic* graphic) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
    const DWORD id = part ? part->CommandID : 0;
    if (first)
      command = id;
    else if (id != command)
      same = false;
    first = false;
  });
  if (!same || command == 0) {
    AppMessageBox(TranslateText("The selection is not a valid icon.\n\nAdd the selection to the "
                                "toolbox as an icon first\nby selecting the corresponding menu "
                                "command in the \nHigh Color Icon Editor."),
                  nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  AddCommandToToolbox(static_cast<unsigned>(command));
  return 1;
}

bool CLayoutView::OnIconSet(UINT id) {
  CMainFrame* frame = MainFrame();
  const std::size_t index = id - kFirstIconSet;
  if (!frame || index >= frame->GetIconSets().size()) return false;
  return frame->SelectIconSet(index);
}

bool CLayoutView::OnToolbarGroup(UINT id) {
  if (id == kCmdAttachToToolbox) {
    AttachCurrentGroupToolbar();
    return false;
  }
  if (id == kCmdFloatToolbar) {
    FloatCurrentGroupToolbar();
    return false;
  }
  if (id >= kCmdFirstGroupToolbar && id < kCmdAttachToToolbox)
    return ToggleGroupBar(static_cast<int>(id - kCmdFirstGroupToolbar));
  TraceNoHandler(id);
  return false;
}

void CLayoutView::OnPasteArtwork() {
  PasteRequest request;
  request.format = GetLibClipboardFormat(kCfLumaformAix);
  if (!request.format) return;
  Paste(editor_, request);
  editor_.SaveActiveStore(true);
}

// The toggles reset the tool, so no tool works on with flags it read before.
void CLayoutView::OnToggleLock() {
  CBaseGraphic* selection = editor_.GetCurrentObject();
  if (!selection) return;
  const bool locked = CBaseGraphic::IsLocked(selection);
  auto* action = new CVGCoreChange(locked ? "Unlock" : "Lock", selection, true, __LINE__, __FILE__);
  if (locked)
    selection->Type2 &= ~EO2_LOCKED;
  else
    selection->Type2 |= EO2_LOCKED;
  action->Commit();
}

void CLayoutView::OnToggleEditable() {
  CBaseGraphic* selection = editor_.GetCurrentObject();
  if (!selection) return;
  const bool editable = CBaseGraphic::HasEditableOption(selection);
  auto* action = new CVGCoreChange(editable ? "Not Editable" : "Make Editable", selection, true,
                                   __LINE__, __FILE__);
  selection->SetEditable(!editable);
  action->Commit();
}

void CLayoutView::OnToggleSelectOnEdge() {
  CBaseGraphic* selection = editor_.GetCurrentObject();
  if (!selection) return;
  auto* action = new CVGCoreChange("Select Only On Edge", selection, true, __LINE__, __FILE__);
  selection->Type2 ^= kSelectOnEdgeBit;
  action->Commit();
}

void CLayoutView::OnToggleSignBlank() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return;
  part->TogglePF3Flag(PF3_SIGNBLANK);
  if (!CBaseGraphic::IsSignBlank(part)) return;
  // A sign blank lies on the "Sign Blanks" layer, the list's last.
  CLayerList& layers = editor_.GetLayerList();
  CLayer* layer = layers.FindLayer(kSignBlankLayer, true);
  if (!layer) return;
  layers.MoveToPosition(layer, layers.GetCount() - 1);
  part->SetLayer(layer, 0, 0);
}

void CLayoutView::ApplyFocusedPropBar() {
  CMainFrame* frame = MainFrame();
  if (!frame) return;
  // The focus is on the bar or on one of its controls.
  for (HWND window = ::GetFocus(); window; window = ::GetParent(window)) {
    auto* bar = dynamic_cast<CToolBar2*>(CWnd::FromHandlePermanent(window));
    if (!bar) continue;
    if (CPropBar* propBar = frame->FindPropBar(bar)) propBar->OnApply();
    return;
  }
}

void CLayoutView::UpdateExcelWithLEDData() {
  CLEDExcelLink& link = GetLEDExcelLink();
  if (!link.IsEnabled()) {
    if (AppMessageBox(TranslateText(kExcelQuestion), nullptr, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    Globals.LEDExcelEnabled = 1;
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.LEDExcelEnabled", 1);
  }
  // A connection that fails has said why (the workbook or a worksheet it
  // could not reach).
  if (!link.IsConnected() && !link.Connect()) return;
  // The report rows are written whatever the auto-update setting says;
  // then the layout's picture, and the workbook is written and shown.
  const std::uint8_t autoUpdate = link.Config().AutoUpdate;
  link.Config().AutoUpdate = 1;
  GetLEDSummary().BuildLEDSummary(true);
  link.Config().AutoUpdate = autoUpdate;
  link.ExportBitmap();
}
