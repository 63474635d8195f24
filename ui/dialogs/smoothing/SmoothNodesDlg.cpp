#include "ui/dialogs/smoothing/SmoothNodesDlg.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogValues.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "effects/smoothing/SmoothNodes.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kTemplate = "SMOOTHNODES";
constexpr const char* kHandlesKey = "Globals.AlwaysShowVecHandles";
constexpr UINT kCmdUndo = 23694;
// The smoothing previews always smooth at 2 % of the height.
constexpr float kPassesFraction = 0.02f;
constexpr int kMaxPasses = 50;
constexpr double kMaxPercent = 10;
// The line nodes thinned by the spacing preview: nearer than half the
// spacing to the node before and turning by less than 45 degrees.
constexpr double kThinTurnDegrees = 45;
// The scratch bit of the vector elements, cleared after thinning.
constexpr DWORD kScratchBit = 0x4000000;

std::unique_ptr<CSmoothNodes>& OpenDialog() {
  static std::unique_ptr<CSmoothNodes> dialog;
  return dialog;
}

UINT SpinnerMessage() {
  static const UINT message = RegisterWindowMessage("KV6_EDITBOX_SPINNER");
  return message;
}

void ShowPercent(HWND dialog, int id, double fraction) {
  SetDlgItemPercent(dialog, id, fraction * 100, 2);
}

// A percentage box as a fraction; false when it holds no number from 0 to
// the maximum.
bool ReadPercent(HWND dialog, int id, float& fraction) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, static_cast<int>(sizeof text));
  if (!IsNumberText(text)) return false;
  const double percent = ParseNumberText(text);
  if (!(percent >= 0 && percent <= kMaxPercent)) return false;
  fraction = static_cast<float>(percent / 100);
  return true;
}

}  // namespace

CSmoothNodes* GetSmoothNodesDialog() { return OpenDialog().get(); }

void OpenSmoothNodesDialog(CPartEditor* editor) {
  if (CSmoothNodes* open = GetSmoothNodesDialog(); open && open->GetSafeHwnd()) {
    SetActiveWindow(open->GetSafeHwnd());
    return;
  }
  auto dialog = std::make_unique<CSmoothNodes>(editor);
  if (!dialog->Create(editor ? editor->GetWorkWindow() : nullptr)) return;
  OpenDialog() = std::move(dialog);
}

CSmoothNodes::CSmoothNodes(CPartEditor* editor) : editor_(editor) {
  part_ = editor ? editor->GetCurPart() : nullptr;
}

CSmoothNodes::~CSmoothNodes() {
  if (window_) {
    SetWindowLongPtr(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  if (CurrentDialogWindow == window_) CurrentDialogWindow = nullptr;
}

HWND CSmoothNodes::Create(HWND owner) {
  window_ = CreateDialogParam(nullptr, kTemplate, owner, &Proc, reinterpret_cast<LPARAM>(this));
  return window_;
}

void CSmoothNodes::OnInitDialog(HWND dialog) {
  window_ = dialog;
  if (CurrentSettingsStore) {
    passes = CurrentSettingsStore->GetInt(nullptr, "SmoothNodesPasses", "10");
    // The spacing is stored as the fraction the preview wrote; the key's
    // default, 10, and any stored value the box cannot show (above 10 %)
    // give the new dialog's 2 %.
    const float stored = CurrentSettingsStore->GetFloat(nullptr, "SmoothNodesUniGap", "10");
    if (stored >= 0 && stored <= kMaxPercent / 100) spacing = stored;
    if (passes < 0 || passes > kMaxPasses) passes = 10;
    savedHandles_ = CurrentSettingsStore->GetInt(nullptr, kHandlesKey, "0");
    CurrentSettingsStore->SetInt(kHandlesKey, 1);
  }
  savedGlobalHandles_ = Globals.AlwaysShowVecHandles;
  Globals.AlwaysShowVecHandles = 1;
  char text[16];
  std::snprintf(text, sizeof text, "%d", passes);
  SetDlgItemText(dialog, kSmoothNodesPasses, text);
  ShowPercent(dialog, kSmoothNodesSpacing, spacing);
  ShowPercent(dialog, kSmoothNodesTolerance, tolerance);
  CurrentDialogWindow = dialog;
  Redraw();
}

bool CSmoothNodes::ReadControls() {
  char text[32] = {};
  GetDlgItemText(window_, kSmoothNodesPasses, text, static_cast<int>(sizeof text));
  const double n = IsNumberText(text) ? ParseNumberText(text) : -1;
  if (!(n >= 0 && n <= kMaxPasses) || n != std::floor(n)) {
    AppMessageBox(TranslateText("Enter a number of passes from 0 to 50."), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  float s = spacing;
  float t = tolerance;
  if (!ReadPercent(window_, kSmoothNodesSpacing, s) ||
      !ReadPercent(window_, kSmoothNodesTolerance, t)) {
    AppMessageBox(TranslateText("Enter a percentage from 0 to 10."), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  passes = static_cast<int>(n);
  spacing = s;
  tolerance = t;
  return true;
}

void CSmoothNodes::UndoPreview() {
  if (!previewActive_) return;
  // The view hosting the editor routes Undo to the layout's history.
  HWND host = GetEditorHwnd();
  if (!host && editor_) host = editor_->GetWorkWindow();
  if (host) SendMessage(host, WM_COMMAND, kCmdUndo, 0);
  previewActive_ = 0;
}

void CSmoothNodes::Redraw() {
  if (editor_) editor_->DBUpdate(kRedrawAll, nullptr);
}

void CSmoothNodes::FocusBox(int id) {
  if (window_) SetFocus(GetDlgItem(window_, id));
}

void CSmoothNodes::PassesPreview() {
  if (!part_ || !ReadControls()) return;
  UndoPreview();
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("SmoothNodesPasses", passes);
  SmoothNodes(part_, kPassesFraction, passes, true);
  previewActive_ = 1;
  Redraw();
  FocusBox(kSmoothNodesPasses);
}

void CSmoothNodes::SpacingPreview() {
  if (!part_ || !ReadControls()) return;
  UndoPreview();
  {
    CActionGroupScope group("Smooth", __LINE__, __FILE__);
    PassesPreview();
    if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("SmoothNodesUniGap", spacing);
    if (spacing != 0 && part_->Vecs) {
      auto* action = new COVDeepAction("Revec", part_, false, 0, __LINE__, __FILE__);
      const double t = part_->Vecs->GetBounds().Height() * spacing;
      part_->Vecs->ThinLineNodes(t / 2, kThinTurnDegrees);
      part_->Vecs->ClearFlags(kScratchBit);
      part_->RecalcBoundsAndOrigin(0, 0, nullptr);
      part_->RegenAndUpdate(0);
      action->Commit();
    }
  }
  previewActive_ = 1;
  Redraw();
  FocusBox(kSmoothNodesSpacing);
}

void CSmoothNodes::TolerancePreview() {
  if (!part_ || !ReadControls()) return;
  UndoPreview();
  {
    CActionGroupScope group("Smooth", __LINE__, __FILE__);
    PassesPreview();
    if (CurrentSettingsStore)
      CurrentSettingsStore->SetFloat("SmoothNodesArcLineTolerance", tolerance);
    if (tolerance != 0 && !RevectorizeNodes(part_, tolerance, true))
      TraceMsg("SmoothNodes: no loop could be re-fitted; the outline is kept");
  }
  previewActive_ = 1;
  Redraw();
  FocusBox(kSmoothNodesTolerance);
}

void CSmoothNodes::OnSpin(HWND box) {
  if (!window_ || !box) return;
  if (box == GetDlgItem(window_, kSmoothNodesPasses))
    PassesPreview();
  else if (box == GetDlgItem(window_, kSmoothNodesSpacing))
    SpacingPreview();
  else if (box == GetDlgItem(window_, kSmoothNodesTolerance))
    TolerancePreview();
}

void CSmoothNodes::Close() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kHandlesKey, savedHandles_);
  Globals.AlwaysShowVecHandles = savedGlobalHandles_;
  Redraw();
  if (CurrentDialogWindow == window_) CurrentDialogWindow = nullptr;
  // Last: the window's destruction frees the open dialog's object.
  if (window_) DestroyWindow(window_);
}

INT_PTR CSmoothNodes::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSmoothNodes*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CSmoothNodes*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  if (!self) return FALSE;
  if (msg == WM_DESTROY) {
    SetWindowLongPtr(dialog, DWLP_USER, 0);
    self->window_ = nullptr;
    if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
    if (OpenDialog().get() == self) OpenDialog().reset();
    return FALSE;
  }
  if (msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == UDN_DELTAPOS) self->OnSpin(header->hwndFrom);
    return FALSE;
  }
  if (msg == SpinnerMessage()) {
    self->OnSpin(reinterpret_cast<HWND>(wParam));
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kSmoothNodesPassesPreview:
      self->PassesPreview();
      return TRUE;
    case kSmoothNodesSpacingPreview:
      self->SpacingPreview();
      return TRUE;
    case kSmoothNodesTolerancePreview:
      self->TolerancePreview();
      return TRUE;
    case IDOK:
      self->ReadControls();
      self->Close();
      return TRUE;
    case IDCANCEL:
      self->Close();
      return TRUE;
    default:
      return FALSE;
  }
}
