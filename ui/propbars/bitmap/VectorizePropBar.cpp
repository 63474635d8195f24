// CVectorizePropBar: the items, rules and run of the vectorize bar.
#include "ui/propbars/bitmap/VectorizePropBar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/ImageStyles.h"
#include "core/DeveloperMode.h"
#include "core/ExceptionFilters.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/VectorizePickTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "services/resources/ResourceStrings.h"
#include "ui/dialogs/bitmap/ImageStylesDlg.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Set by the first bar constructed and cleared when that same bar is destroyed.
CVectorizePropBar* g_vectorizeBar = nullptr;

// CBS_DROPDOWNLIST allows choosing but not typing, so the text read back from a list is one of its
// own entries.
constexpr DWORD kListStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr int kListDropHeight = 500;
constexpr UINT kUndoCommand = 23694;
// The label of the Settings button (224).
constexpr unsigned kSettingsLabel = 50008;

const PROPBARITEM kItems[] = {
    {kVzSmooth, 0, kVzSmooth, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kVzIncludeBorder, 0, kVzIncludeBorder, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kVzLineArt, 0, kVzLineArt, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kVzCPE, 0, kVzCPE, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kVzTransparency, 0, kVzTransparency, PBI_PERCENT | PBI_LABEL | PBI_SEPARATOR, 40, 0, 5, 0, 0},
    {kVzCorners, 0, kVzCorners, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kVzLinesOnly, 0, kVzLinesOnly, PBI_CHECK | PBI_LABEL | PBI_DIAGNOSTIC, 0, 0, 0, 0, 0},
    {kVzBezier, 0, kVzBezier, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const PROPBARITEM kHelpItem[] = {
    {kPropBarHelpCommand, 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Kept as text because the strings are the list entries themselves; atof turns them into numbers
// when they are matched or read.
constexpr const char* kTolerances[] = {".001",  ".002", ".003", ".0035", ".004", ".0045", ".005",
                                       ".0055", ".006", ".007", ".008",  ".009", ".010"};

std::string FirstLine(unsigned id) {
  std::string text = GetResString(id);
  // Without a line break find returns npos, and substr then gives the whole text.
  return text.substr(0, text.find('\n'));
}

}  // namespace

CVectorizePropBar* GetVectorizePropBar() { return g_vectorizeBar; }

CVectorizePropBar::CVectorizePropBar() {
  SetBarCommand(kVectorizePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_vectorizeBar) g_vectorizeBar = this;
}

CVectorizePropBar::~CVectorizePropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  // The pick tool holds a pointer to strip_, which dies with this bar. It is cleared only if it
  // still points here, so a strip set by someone else is kept.
  if (CVectorizePickTool* tool = GetVectorizePickTool();
      tool && tool->GetColorPickCtrl() == &strip_)
    tool->SetColorPickCtrl(nullptr);
  if (g_vectorizeBar == this) g_vectorizeBar = nullptr;
}

int CVectorizePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  // The bar applies only on its button or Enter: a run is long.
  return CPropBar::CreatePropBar(frame, barId, "Vectorize", false, deferItems);
}

void CVectorizePropBar::CreateItems() {
  const bool developer = IsDeveloperMode();
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddComboBox(&tolerance_, kListStyle, kVzTolerance, 60, kListDropHeight, 0, 0, nullptr);
  // The entries are added only if the box got its window; the other methods make the same test
  // before they use the list.
  if (tolerance_.m_hWnd)
    for (const char* entry : kTolerances) tolerance_.AddString(entry);
  AddSeparator(kPropItemSpacer, 0, 0);
  if (strip_.CreateStrip(RECT{0, 0, 100, 15}, m_hWnd, kVzColorPicker, "Color Picker"))
    AddControl(&strip_, kVzColorPicker, 6, 6, 100);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddComboBox(&styles_, kListStyle, kVzStyles, 85, kListDropHeight, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kVzSettings, FirstLine(kSettingsLabel).c_str(), 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  if (developer) AddTextButton(kVzPreview, FirstLine(kVzPreview).c_str(), 0, false);
  // The button's label depends on the mode, since in developer mode it stands beside a Preview
  // button.
  AddDoneButton(false, kPropBarApplyCommand, developer ? 50009 : 50007);
  InitValues(kHelpItem, 0, 0, nullptr);
  SetButtonPicturesFrom(kBuiltInPictures);
}

void CVectorizePropBar::OnInitialUpdate() {
  TraceMsg("CVectorizePropBar::OnInitialUpdate");
  previewMade_ = false;
  CLayoutEditor* editor = Editor();
  // Remembered so that a later preview can go back to the graphic that was current before the
  // first run.
  previewGraphic_ = editor ? editor->GetCurrentObject() : nullptr;
  CPropBar::OnInitialUpdate();
  const CImageStyle current = InitImageStyle(theImageStyles, m_hWnd, kVzStyles, false);
  // An empty name means no style was found, and the stored current name is then left alone.
  if (current.m_szName[0]) SetCurrentStyleName(current.m_szName);
  // Loaded before the tool's bitmap is looked at, so that the two-colour case below overrides the
  // saved values.
  settings_.Load();
  strip_.RemoveAll();
  if (CVectorizePickTool* tool = GetVectorizePickTool()) {
    tool->SetColorPickCtrl(&strip_);
    // A negative value stands for no uniform border. A real one is added to the strip as the first
    // picked colour.
    if (tool->GetUniformBorderColor() >= 0)
      strip_.AddColor(static_cast<COLORREF>(tool->GetUniformBorderColor()), false);
    if (tool->GetDistinctColors() == 2) {
      // A two-colour bitmap is line art: both colours picked.
      settings_.m_bLineArt = 1;
      settings_.m_bIncludeBorder = 1;
      g_bCPE = 0;
      for (std::uint32_t c : tool->GetFirstColors()) strip_.AddColor(c, false);
    }
  }
  UpdateBar();
}

void CVectorizePropBar::SetCheck(int id, bool on) { SetItemCheck(id, on); }

void CVectorizePropBar::EnableItem(int id, bool on) {
  if (CWnd* control = FindItemControl(id)) control->EnableWindow(on);
}

// Writes settings_ and the shared globals into the items. The counter is raised throughout, so
// that OnWndMsg does not take the resulting WM_COMMAND messages for clicks.
void CVectorizePropBar::ValuesToControls() {
  if (!AreItemsBuilt()) return;
  ++m_nUpdating;
  CVectorizeSettings& s = settings_;
  // Line Art and common point editing exclude each other. If both are set on entry, Line Art wins
  // here; a click on the other box is settled in OnCheck.
  if (s.m_bLineArt) g_bCPE = 0;
  SetCheck(kVzSmooth, s.m_bSmooth != 0);
  SetCheck(kVzIncludeBorder, s.m_bIncludeBorder != 0);
  SetCheck(kVzCPE, g_bCPE != 0);
  SetCheck(kVzLineArt, s.m_bLineArt != 0 && !g_bCPE);
  SetCheck(kVzCorners, s.m_bCorners != 0);
  SetCheck(kVzLinesOnly, s.m_bLinesOnly != 0);
  SetCheck(kVzBezier, s.m_bBezier != 0);
  // The global holds a percentage from 0 to 100 while the item holds a fraction: 25 is shown from
  // 0.25, and Vectorize multiplies by 100 on the way back.
  ShowItemValue(kVzTransparency, g_fVectorizeTrans / 100.0f, 0, -1e9f, 1e9f, 0);
  // Line Art takes shared edges and common point editing away and locks
  // Include Border as the bitmap suggested it.
  if (s.m_bLineArt) {
    g_bSharedEdges = 0;
    SetCheck(kVzCPE, false);
  }
  EnableItem(kVzIncludeBorder, s.m_bLineArt == 0);
  EnableItem(kVzLineArt, g_bCPE == 0);
  if (tolerance_.m_hWnd) {
    // The setting is a float and atof gives a double, so .002 would not compare equal; 1e-6
    // bridges that and is far below the smallest step of .0005. If no entry matches, -1 leaves the
    // list without a selection, and Vectorize then keeps the stored tolerance.
    int chosen = -1;
    for (int i = 0; i < tolerance_.GetCount(); ++i)
      if (std::fabs(std::atof(tolerance_.GetLBText(i).c_str()) - s.m_fBezierTolerance) < 1e-6)
        chosen = i;
    tolerance_.SetCurSel(chosen);
  }
  InitImageStyle(theImageStyles, m_hWnd, kVzStyles, false);
  --m_nUpdating;
}

// Carries out what a click on Line Art implies. Turning it on clears and locks Include Border;
// turning it off unlocks the box but does not bring back its earlier check.
void CVectorizePropBar::ApplyLineArtRule(bool lineArt) {
  if (lineArt) {
    g_bCPE = 0;
    g_bSharedEdges = 0;
    settings_.m_bIncludeBorder = 0;
    SetCheck(kVzCPE, false);
    SetCheck(kVzIncludeBorder, false);
    EnableItem(kVzIncludeBorder, false);
  } else {
    EnableItem(kVzIncludeBorder, true);
    g_bSharedEdges = 1;
  }
}

void CVectorizePropBar::OnCheck(int id) {
  const bool on = IsItemChecked(id) != 0;
  CVectorizeSettings& s = settings_;
  switch (id) {
    case kVzCPE:
      g_bCPE = on ? 1 : 0;
      // Common point editing pushes Line Art out. SetCheck only changes the box, so the rule is
      // called directly to unlock Include Border and turn shared edges on again.
      if (on) {
        s.m_bLineArt = 0;
        SetCheck(kVzLineArt, false);
        ApplyLineArtRule(false);
      }
      // Line Art stays locked while common point editing is on, which keeps the pair exclusive.
      EnableItem(kVzLineArt, !on);
      break;
    case kVzLineArt:
      s.m_bLineArt = on ? 1 : 0;
      ApplyLineArtRule(on);
      break;
    case kVzLinesOnly:
      s.m_bLinesOnly = on ? 1 : 0;
      break;
    case kVzBezier:
      s.m_bBezier = on ? 1 : 0;
      break;
    case kVzSmooth:
      s.m_bSmooth = on ? 1 : 0;
      break;
    case kVzIncludeBorder:
      s.m_bIncludeBorder = on ? 1 : 0;
      break;
    case kVzCorners:
      s.m_bCorners = on ? 1 : 0;
      break;
    default:
      break;
  }
}

void CVectorizePropBar::OnStyleChanged() {
  if (!styles_.m_hWnd) return;
  const int at = styles_.GetCurSel();
  // No selection leaves the current style name as it was.
  if (at < 0) return;
  std::string name = styles_.GetLBText(at);
  // A longer entry is cut to the length allowed for the current name before it is stored.
  if (name.size() > static_cast<std::size_t>(CImageStyles::kMaxCurName))
    name.resize(CImageStyles::kMaxCurName);
  SetCurrentStyleName(name.c_str());
}

// Reads the items, runs the trace as one undo step and saves the settings. It returns null only
// when there is no pick tool or the tool has no editor; a run that makes nothing still returns the
// editor.
CLayoutEditor* CVectorizePropBar::Vectorize() {
  CVectorizePickTool* tool = GetVectorizePickTool();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : nullptr;
  if (!editor) return nullptr;
  CVectorizeSettings& s = settings_;
  // The boxes are read again here, so the run goes by what the bar shows, including values that
  // OnCheck does not handle, such as the transparency and the tolerance.
  s.m_bSmooth = IsItemChecked(kVzSmooth);
  s.m_bIncludeBorder = IsItemChecked(kVzIncludeBorder);
  g_bCPE = IsItemChecked(kVzCPE);
  float transparency = GetItemValue(kVzTransparency, 0, 0) * 100.0f;
  // Written as a negated test so that a NaN also becomes 0. A box value of 1.5 gives 150 and is
  // cut to 100.
  if (!(transparency >= 0)) transparency = 0;
  if (transparency > 100) transparency = 100;
  g_fVectorizeTrans = transparency;
  s.m_bLineArt = IsItemChecked(kVzLineArt);
  if (tolerance_.m_hWnd && tolerance_.GetCurSel() >= 0) {
    const float typed =
        static_cast<float>(std::atof(tolerance_.GetLBText(tolerance_.GetCurSel()).c_str()));
    // An entry that parses to zero or less falls back to .002, so the tolerance handed on is
    // positive.
    s.m_fBezierTolerance = typed > 0 ? typed : 0.002f;
  }
  s.m_bCorners = IsItemChecked(kVzCorners);
  s.m_bLinesOnly = 0;
  s.m_bBezier = IsItemChecked(kVzBezier);
  OnStyleChanged();
  // Common point editing and grouping are opposites: with it on, the result is not grouped.
  g_bGroupResult = g_bCPE ? 0 : 1;

  CGraphic* source = tool->GetBitmapGraphic();
  // The editor is lent the source, the picked colours and the frame colour for this run only;
  // ClearVectorizeSource at the end takes them back, so no early return may come between the two.
  editor->SetVectorizeSource(source, strip_.GetColors(), tool->GetFrameColor());
  CBaseGraphic* made = nullptr;
  {
    // One undo step; a run that adds nothing (cancelled, refused) leaves
    // none.
    CActionGroupScope group("Vectorize", __LINE__, __FILE__);
    group.DropIfEmpty();
    // The second argument is the reverse of the setting: it is true when the border is to be left
    // out.
    made = editor->ColorVectorizeBitmap(s.m_bSmooth != 0, s.m_bIncludeBorder == 0,
                                        s.m_bLineArt != 0, false, false, s.m_bLinesOnly != 0,
                                        s.m_bBezier != 0, s.m_fBezierTolerance, s.m_bCorners != 0);
    group.Stop(__LINE__, __FILE__, false);
  }
  // Saved whether or not the run made anything.
  s.Save();
  if (CGraphic* current = CBaseGraphic::GetAsPartSafe(editor->GetCurrentObject()))
    current->Flags3 &= ~PF3_CVEDITMODE;
  if (made) made->Update(0, 0);
  // The run can change the layout, so the source is checked again before its bitmap is touched.
  if (source && CGraphic::IsValidGraphic(source) && source->Blender && IsSurfaceMode())
    if (CLeadBitmap* bitmap = source->Blender->GetLeadBitmap()) bitmap->LoadSurface(false);
  editor->ClearVectorizeSource();
  return editor;
}

void CVectorizePropBar::OnPreview() {
  CLayoutEditor* editor = Editor();
  if (!editor) return;
  if (previewMade_) {
    // SendMessage returns only after the undo has been handled, so the earlier preview is undone
    // before the new run starts.
    if (HWND work = editor->GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kUndoCommand, 0);
    if (auto* part = dynamic_cast<CGraphic*>(previewGraphic_);
        part && CGraphic::IsValidGraphic(part))
      editor->SelectGraphic(part);
  }
  // Taken before the run, because the run can change the current object and the next preview has
  // to return to this one.
  previewGraphic_ = editor->GetCurrentObject();
  if (!RunGuardedCommand("Vectorize", [this] { Vectorize(); }))
    CActivityLog::Global().LogCommand("Exception handled");
  previewMade_ = true;
}

// Done or Enter. The run is skipped without a bitmap, when bit 4 is set in the reason, or in
// developer mode when a preview exists, which is then kept as the result. The edit tool is reset
// in each of these cases.
void CVectorizePropBar::Apply(CWnd*, int reason) {
  if (m_nUpdating) return;
  CVectorizePickTool* tool = GetVectorizePickTool();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : Editor();
  if (styles_.m_hWnd && tool && tool->GetBitmapGraphic() && !(reason & 4) &&
      (!IsDeveloperMode() || !previewMade_)) {
    if (!RunGuardedCommand("Vectorize", [this] { Vectorize(); }))
      CActivityLog::Global().LogCommand("Exception handled");
  }
  if (editor) editor->ResetEditTool(false);
}

// The kind is ignored, and a bar that is neither shown nor current does not follow the selection.
int CVectorizePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CVectorizePropBar::OnStyleSettings() {
  CLayoutEditor* editor = Editor();
  // The dialog belongs to the layout's window, or to the bar when there is none.
  HWND over = editor && editor->GetWorkWindow() ? editor->GetWorkWindow() : m_hWnd;
  CImageStylesDlg dialog(over);
  dialog.DoModal();
  // The list shows what the dialog left, with its current style.
  const CImageStyle current = InitImageStyle(theImageStyles, m_hWnd, kVzStyles, false);
  if (current.m_szName[0]) SetCurrentStyleName(current.m_szName);
}

bool CVectorizePropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kVzSettings)) {
    OnStyleSettings();
    return true;
  }
  if (id == static_cast<UINT>(kVzPreview)) {
    OnPreview();
    return true;
  }
  // With no picked colours the command is swallowed, since Enter could reach it although
  // OnUpdateCommand has greyed the button.
  if (id == static_cast<UINT>(kPropBarApplyCommand) && strip_.GetCount() == 0) return true;
  return CPropBar::OnBarCommand(id);
}

bool CVectorizePropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The caller may pass no result pointer; the message counts as handled either way.
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // While the bar fills its own items this block is skipped and the message goes to the base
  // class.
  if (msg == WM_COMMAND && !m_nUpdating) {
    const int id = LOWORD(wParam);
    switch (id) {
      case kVzSmooth:
      case kVzIncludeBorder:
      case kVzLineArt:
      case kVzCPE:
      case kVzCorners:
      case kVzLinesOnly:
      case kVzBezier:
        OnCheck(id);
        return answer(0);
      case kVzStyles:
        // Only a new selection matters; the list's other notifications, such as opening and
        // closing, are answered without action.
        if (HIWORD(wParam) == CBN_SELCHANGE) OnStyleChanged();
        return answer(0);
      // Nothing is stored on a change, as Vectorize reads the selected tolerance when it runs.
      case kVzTolerance:
        return answer(0);
      default:
        break;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

void CVectorizePropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (cmdUI && cmdUI->m_nID == static_cast<UINT>(kPropBarApplyCommand))
    cmdUI->Enable(strip_.GetCount() > 0);
}
