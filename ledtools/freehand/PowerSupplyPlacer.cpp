#include "ledtools/freehand/PowerSupplyPlacer.h"

#include "core/startup/AppGlobals.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kPlacerCursor = 32;
constexpr int kToolNotifySupplyPlaced = 22;
// "The power supply feeds nothing yet: ..." (how to connect runs to it).
constexpr int kStrConnectSupplyHint = 50402;
// The hint stays this long before a tool's own hints may replace it.
constexpr DWORD kConnectHintMs = 5000;

void LetGo(CGraphicsEditor* editor) {
  if (editor && GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
}

}  // namespace

void CPowerSupplyPlacer::DrawFrame() {
  if (graphic && editor) graphic->DrawXorFrame(*editor, GetAppGlobals().redPen);
}

void CPowerSupplyPlacer::Start() {
  graphic->MoveCenterTo(editor->GetCursorRealPos());
  graphic->SetNoDraw(0);
  if (HWND work = editor->GetWorkWindow()) SetCapture(work);
  HCURSOR cursor = LoadResCursor(kPlacerCursor);
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_CROSS));
  drawn = false;
  editor->DBUpdate(kRedrawAll, nullptr);
}

void CPowerSupplyPlacer::MouseMove(const FPOINT& point) {
  BeginBufferedDraw(editor);
  if (drawn) DrawFrame();
  graphic->MoveCenterTo(point);
  DrawFrame();
  drawn = true;
  EndBufferedDraw(editor);
}

std::intptr_t CPowerSupplyPlacer::LeftButtonDown() {
  if (drawn) DrawFrame();
  drawn = false;
  LetGo(editor);
  graphic->ClearNoDraw(0);
  UpdateAllPowerSupplies(*editor, true);
  SelectPowerSupplyGraphic(*editor, graphic);
  editor->DBUpdate(kRedrawAll, nullptr);
  // A tool with a run waiting for a supply connects it now.
  if (CEditTool* tool = editor->GetTool()) tool->NotifyTool(kToolNotifySupplyPlaced);
  // Placing connects nothing by itself: a supply that feeds no module
  // tells on the info bar how its runs are connected.
  if (graphic->LEDParams.PowerSupply.ModuleCount == 0 &&
      !graphic->LEDParams.PowerSupply.HasFlags(PSF_FIXED_LOAD)) {
    // Negated: shown again for a second supply, after the same hint.
    editor->ShowHint(-kStrConnectSupplyHint);
    editor->HoldHint(kConnectHintMs);
  }
  return 1;
}

std::intptr_t PowerSupplyPlacerProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<CPowerSupplyPlacer*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>(kPowerSupplyPlacerName);
    case kModeCreate: {
      auto* supply = reinterpret_cast<CGraphic*>(lParam);
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      if (!supply || !parts) return 0;
      auto* made = new CPowerSupplyPlacer;
      made->editor = parts;
      made->graphic = supply;
      made->Start();
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer && placer->drawn) placer->DrawFrame();
      // A placer ended before the click leaves the supply drawn where it is.
      if (placer && placer->graphic) placer->graphic->ClearNoDraw(0);
      LetGo(editor);
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (!placer) return 1;
      placer->MouseMove(editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      if (!placer) return 1;
      placer->MouseMove(editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return placer->LeftButtonDown();
    case WM_DESTROY:
      LetGo(editor);
      return 1;
    default:
      return 0;
  }
}

bool StartPowerSupplyPlacer(CPartEditor& editor, CGraphic* supply) {
  editor.SetMode(DeleteMode(editor.GetMode(), &editor));
  editor.SetMode(
      CreateMode(&PowerSupplyPlacerProc, &editor, 0, reinterpret_cast<LPARAM>(supply)));
  return editor.GetMode() != nullptr;
}

void InstallPowerSupplyEditorHooks() {
  PowerSupplyEditorHooks& hooks = GetPowerSupplyEditorHooks();
  hooks.redraw = [] {
    if (auto* editor = dynamic_cast<CPartEditor*>(CEditorLink::GetCurrent()))
      editor->DBUpdate(kRedrawAll, nullptr);
  };
  hooks.startPlacer = [](CGraphic* supply) {
    auto* editor = dynamic_cast<CPartEditor*>(CEditorLink::GetCurrent());
    return editor && StartPowerSupplyPlacer(*editor, supply);
  };
}
