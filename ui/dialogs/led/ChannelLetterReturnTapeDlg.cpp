// The return tape dialog: offset, strips, lanes and the undo step.
#include "ui/dialogs/led/ChannelLetterReturnTapeDlg.h"

#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/MeasurementFields.h"
#include "core/help/ShowHelpTopic.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/BaseGraphicAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/base/GraphicFlags.h"
#include "led/tape/ReturnTapeLanes.h"
#include "led/tape/ReturnTapeLoop.h"
#include "led/tape/ReturnTapeOffset.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"
#include "tools/loops/ChangeSEPTool.h"

namespace {

constexpr const char* kSource = "ChannelLetterReturnTapeDlg.cpp";
constexpr const char* kTemplate = "CHANNELLETTERRETURN";
constexpr unsigned kStrGroupName = 40018;  // "CLR"
constexpr const char* kHelpTopic = "ChannelLetterReturn";
constexpr const char* kNarrowMaterial = "The material is narrower than the tape and its gap";
constexpr int kToolDiameterField = 1234;
constexpr UINT kEditChange = 0x300;
constexpr DWORD kPartCopy = 0x400000;
// The letter goes this far above the material's width.
constexpr float kAboveMaterial = 1.05f;

// The one dialog of the running tool, while it lives.
CChannelLetterReturnTapeDlg* g_current = nullptr;

// A missing or empty resource string still gives the undo step a name.
std::string GroupName() {
  std::string name = GetResString(kStrGroupName);
  return name.empty() ? std::string("CLR") : name;
}

}  // namespace

CChannelLetterReturnTapeDlg::CChannelLetterReturnTapeDlg(CPartEditor& editor) : editor_(editor) {
  values_.Load();
  g_current = this;
}

CChannelLetterReturnTapeDlg::~CChannelLetterReturnTapeDlg() {
  End();
  // Cleared only by the dialog it points to, so an older dialog that dies late does not unregister
  // a newer one.
  if (g_current == this) g_current = nullptr;
}

bool CChannelLetterReturnTapeDlg::Create(HWND owner) {
  // WM_INITDIALOG runs inside this call, so window_ is set, the undo step open and the fields
  // filled before it returns.
  const HWND made =
      CreateDialogParam(nullptr, kTemplate, owner, &DialogProc, reinterpret_cast<LPARAM>(this));
  if (!made) return false;
  ShowWindow(made, SW_SHOW);
  return true;
}

INT_PTR CChannelLetterReturnTapeDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                                LPARAM lParam) {
  // Null until WM_INITDIALOG stores the pointer, and again after WM_DESTROY; messages outside that
  // span must not use it.
  auto* self =
      reinterpret_cast<CChannelLetterReturnTapeDlg*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CChannelLetterReturnTapeDlg*>(lParam);
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      if (self) {
        // Both links are cut here, so later messages find no object and End or Exchange no longer
        // touch the destroyed window.
        SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
        self->window_ = nullptr;
      }
      if (ModelessWindow == dialog) ModelessWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void CChannelLetterReturnTapeDlg::OnInitDialog() {
  // The step stays open across all button presses until Apply, Cancel or End closes it; groupOpen_
  // makes sure that only one of them does.
  StartActionGroup(GroupName().c_str(), __LINE__, kSource);
  groupOpen_ = true;
  // Dialog keys reach the modeless dialog through the application's
  // pre-translation.
  ModelessWindow = window_;
  // OK stays disabled until CreateOffset has run.
  EnableWindow(GetDlgItem(window_, IDOK), FALSE);
  Exchange(false);
}

void CChannelLetterReturnTapeDlg::Exchange(bool save) {
  if (!window_) return;
  // Filling an edit sends a change notice at once. Without this flag the tool diameter's notice
  // would read all six fields back while the later ones are still unfilled, and overwrite their
  // values. Without a window nothing is exchanged and values_ stands as it is.
  filling_ = !save;
  CDataExchange dx(window_, save);
  DDX_Measurement(&dx, 1543, values_.offset);
  DDX_Measurement(&dx, kToolDiameterField, values_.toolDiameter);
  DDX_Measurement(&dx, 1545, values_.tapeWidth);
  DDX_Measurement(&dx, 1546, values_.materialWidth);
  DDX_Measurement(&dx, 1233, values_.gap);
  DDX_Measurement(&dx, 1397, values_.overlap);
  filling_ = false;
}

bool CChannelLetterReturnTapeDlg::OnCommand(UINT id, UINT code) {
  switch (id) {
    case kCreateOffset:
      CreateOffset();
      return true;
    case kToolDiameterField:
      // Typing in this field reads all six at once; changes in the other fields wait for this or
      // for a button.
      if (code == kEditChange && !filling_) Exchange(true);
      return true;
    case IDOK:
      Apply();
      return true;
    case IDCANCEL:
      Cancel();
      return true;
    case kHelp:
      ShowHelpTopic(kHelpTopic);
      return true;
    default:
      return false;
  }
}

void CChannelLetterReturnTapeDlg::CreateOffset() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return;
  Exchange(true);
  // The action is made before the outline changes and committed after it, so that it spans the
  // whole change.
  auto* action = new COVDeepAction("CLR Offset", part, false, 0, __LINE__, kSource);
  CreateReturnTapeOffset(*part, values_);
  m_bOffsetCreated = true;
  action->Commit();
  // Set after the commit; the tool clears the flag when it ends.
  part->Flags |= PF_NOCOLOR;
  part->Update(0, 0);
  if (window_) EnableWindow(GetDlgItem(window_, IDOK), TRUE);
  editor_.RedrawLayout(kRedrawAll);
}

// Lays out the strips from a copy of the letter, then moves the letter itself. Each early return
// comes before the layout is changed and leaves the dialog and its undo step open, so the user can
// correct the values and press OK again.
bool CChannelLetterReturnTapeDlg::Apply() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return false;
  Exchange(true);
  ReturnTapeLanes lanes(values_.materialWidth, values_.tapeWidth, values_.gap);
  if (lanes.Count() == 0) {
    AppMessageBox(TranslateText(kNarrowMaterial), nullptr, MB_ICONEXCLAMATION);
    return false;
  }
  CGraphic copy;
  // Normalising and moving the loop starts below work on this copy, so the letter in the layout
  // keeps its own geometry.
  CGraphic::CloneInto(*part, copy, kPartCopy);
  copy.NormalizePart(NZ_ORIGINZERO, false);
  if (!copy.Vecs) return false;
  // Starts the user has chosen are kept; only otherwise are they moved to corners.
  if (!g_bStartPointsChosen) MoveLoopStartsToCorners(*copy.Vecs);
  const FRECT bounds = copy.Vecs->GetBounds();
  const float letterHeight = bounds.top - bounds.bottom;

  std::vector<std::unique_ptr<ReturnTapeLoop>> loops;
  for (VEC* v = copy.Vecs->GetFirst(); v; v = copy.Vecs->GetNext(v)) {
    if (!v->IsStart()) continue;
    // The number counts the loops kept so far, from 1. A loop without lengths is dropped and uses
    // up no number: if the second of three is empty, the third becomes 2.
    auto loop = std::make_unique<ReturnTapeLoop>(values_.tapeWidth, values_.offset * 4,
                                                 letterHeight, static_cast<int>(loops.size()) + 1);
    loop->BuildLengths(*copy.Vecs, v, copy.scale);
    if (!loop->lengths.empty()) loops.push_back(std::move(loop));
  }

  // The strips are made and placed first, so that each is added where it
  // stays and its insertion step holds its place.
  std::vector<std::unique_ptr<CGraphic>> made;
  // Runs parallel to made, and the places come back in the same order, so index i means the same
  // strip in all three.
  std::vector<float> widths;
  for (auto& loop : loops) {
    auto strip = std::make_unique<CGraphic>();
    strip->Create(nullptr, nullptr, false);
    loop->MakeStrip(*strip, values_.overlap);
    widths.push_back(strip->Actual.right - strip->Actual.left);
    made.push_back(std::move(strip));
  }
  // Placing needs the widths of all strips together, which is why none is added to the layout
  // before this.
  const std::vector<FPOINT> places = lanes.Place(widths);
  strips_.clear();
  for (std::size_t i = 0; i < made.size(); ++i) {
    made[i]->Org = places[i];
    // strips_ takes the pointers the editor returns, as the objects in made die with this call. A
    // strip for which it returns null is left out, so strips_ can be shorter than made.
    if (CGraphic* added = editor_.AddPartOnLayer(*made[i], true, false, 0)) strips_.push_back(added);
  }
  {
    // The scope covers just the move of the letter and ends before the part is updated.
    CPropActionScope scope(new CBaseGraphicAction("Move Original", part, __LINE__, kSource));
    // A material 24 wide puts the letter's origin at 25.2.
    part->Org = FPOINT(0, values_.materialWidth * kAboveMaterial);
  }
  part->Update(0, 0);
  values_.Store(m_bSEPAnywhere);
  // Closed before EndTool: a step still open when the tool goes would be closed by End instead,
  // with other arguments.
  CloseGroup();
  editor_.RedrawLayout(kRedrawAll);
  EndTool();
  return true;
}

void CChannelLetterReturnTapeDlg::Cancel() {
  // Only the dialog's own changes go back; a step that recorded nothing
  // leaves the history as it was.
  if (groupOpen_) {
    DiscardActionGroup(__LINE__, kSource);
    // Keeps the later End from closing a step that is already gone.
    groupOpen_ = false;
  }
  editor_.RedrawLayout(kRedrawAll);
  EndTool();
}

void CChannelLetterReturnTapeDlg::CloseGroup() {
  if (!groupOpen_) return;
  groupOpen_ = false;
  StopActionGroup(__LINE__, kSource, true);
}

// The layout tool is requested by a posted command, so the change of tools does not have to happen
// inside the button handler that is still running here. DestroyWindow sends WM_DESTROY before it
// returns, which sets window_ to null.
void CChannelLetterReturnTapeDlg::EndTool() {
  editor_.PostCommand(kCmdLayoutTool);
  if (window_) DestroyWindow(window_);
}

// Called by the tool and again by the destructor. The second call does nothing, since the first
// has cleared groupOpen_ and window_; after Apply or Cancel there is likewise nothing left to do.
void CChannelLetterReturnTapeDlg::End() {
  // Ended by another tool: what was done stays one step, an empty one is
  // dropped.
  if (groupOpen_) {
    groupOpen_ = false;
    StopActionGroup(__LINE__, kSource, false);
  }
  if (window_) DestroyWindow(window_);
}
