/*
 * Connects the fields and buttons of the bar with the LED extract tool, in both directions. A new
 * bar publishes itself as the link through which the shape count and lengths come in and the typed
 * lengths are read back; bar commands go the other way, as notifications and scale calls on the
 * tool. Width and height exclude each other: showing one zeroes and empties the other. Field
 * writes here run with m_nUpdating raised, and until the items are built the lengths live only in
 * the members.
 */
#include "ui/propbars/led/LEDExtractPropBar.h"

#include <string>

#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CLEDExtractPropBar* g_bar = nullptr;

const PROPBARITEM kItems[] = {
    {kExtractCountItem, 0, kExtractCountItem, PBI_INTEGER | PBI_READONLY | PBI_LABEL, 40, 0, 0, 0,
     0},
    {kExtractNewWidth, 0, kExtractNewWidth, PBI_MEASURE | PBI_LABEL, 60, 0, 0.1f, 0, 0},
    {kExtractNewHeight, 0, kExtractNewHeight, PBI_MEASURE | PBI_LABEL, 60, 0, 0.1f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CLEDExtractPropBar::CLEDExtractPropBar() {
  SetBarCommand(kLEDExtractBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_bar) g_bar = this;
  SetLEDExtractBarLink(this);
}

// The counter is raised and not lowered again, so the bar counts as updating while it is torn
// down. The link is cleared only if it still points here, because a bar constructed later replaces
// it.
CLEDExtractPropBar::~CLEDExtractPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (GetLEDExtractBarLink() == this) SetLEDExtractBarLink(nullptr);
  if (g_bar == this) g_bar = nullptr;
}

int CLEDExtractPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                      bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "LED Extract", autoApply, deferItems);
}

void CLEDExtractPropBar::OnInitialUpdate() {
  // Cleared before the base class runs, so a refresh made during its start shows 0 and not the
  // count of the last session.
  ExtractedCount = 0;
  CPropBar::OnInitialUpdate();
}

void CLEDExtractPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kExtractApplyButton, "Extract", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kPropBarHelpCommand, 0, -1, false);
}

CLEDExtractTool* CLEDExtractPropBar::Tool() const {
  return dynamic_cast<CLEDExtractTool*>(m_pTool);
}

void CLEDExtractPropBar::UpdateBar() {
  CPropBar::UpdateBar();
  if (!AreItemsBuilt()) return;
  ++m_nUpdating;
  SetItemWindowText(kExtractCountItem, std::to_string(ExtractedCount).c_str());
  --m_nUpdating;
}

void CLEDExtractPropBar::SetExtractedCount(int count) {
  ExtractedCount = count;
  UpdateBar();
}

// Without built items there is no field to read, so the held length comes back unchanged. The two
// getters store the result, which keeps the members in step with the last reading.
float CLEDExtractPropBar::ReadLength(int id, float held) {
  if (!AreItemsBuilt()) return held;
  return GetItemValue(id, 0, 1e6f);
}

float CLEDExtractPropBar::GetNewWidth() { return newWidth_ = ReadLength(kExtractNewWidth, newWidth_); }

float CLEDExtractPropBar::GetNewHeight() {
  return newHeight_ = ReadLength(kExtractNewHeight, newHeight_);
}

void CLEDExtractPropBar::ShowLength(int id, float inches, int emptied) {
  if (!AreItemsBuilt()) return;
  ++m_nUpdating;
  ShowItemValue(id, inches, 1, 0, 1e6f, 0);
  SetItemWindowText(emptied, "");
  --m_nUpdating;
}

void CLEDExtractPropBar::ShowNewWidth(float inches) {
  newWidth_ = inches;
  newHeight_ = 0;
  ShowLength(kExtractNewWidth, inches, kExtractNewHeight);
}

void CLEDExtractPropBar::ShowNewHeight(float inches) {
  newHeight_ = inches;
  newWidth_ = 0;
  ShowLength(kExtractNewHeight, inches, kExtractNewWidth);
}

void CLEDExtractPropBar::Apply(CWnd*, int) {
  CLEDExtractTool* tool = Tool();
  if (!tool) return;
  // Notification 1 must come first: it extracts the group that ApplyScale then resizes.
  tool->NotifyTool(1);
  tool->ApplyScale();
}

bool CLEDExtractPropBar::OnBarCommand(UINT id) {
  CLEDExtractTool* tool = Tool();
  // The mark and scale commands count as handled even with no extract tool attached, so they do
  // not fall through to the base class. Scale alone skips the extraction that Apply does.
  switch (id) {
    case kExtractApplyButton:
      Apply(nullptr, 0);
      return true;
    case kCmdMarkLeft:
      if (tool) tool->NotifyTool(10);
      return true;
    case kCmdMarkRight:
      if (tool) tool->NotifyTool(11);
      return true;
    case kCmdMarkTop:
      if (tool) tool->NotifyTool(12);
      return true;
    case kCmdMarkBottom:
      if (tool) tool->NotifyTool(13);
      return true;
    case kCmdExtractScale:
      if (tool) tool->ApplyScale();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CLEDExtractPropBar::OnSelChange(WPARAM, LPARAM) { return 0; }
