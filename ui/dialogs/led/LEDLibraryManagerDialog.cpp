/*
 * Runs the modeless manager window for a list of LED specs, each a font, size, module density, can
 * depth range and series. The selected line of the list box is the working state: most actions
 * fetch its spec, derive a template or pop source path from it, then open, scale, stamp or save
 * the layout in the shared editor. ReadControls and WriteControls carry values between the boxes
 * and the members, so an action that uses edited values reads first and one that changes members
 * writes last. Work needing the freehand bar goes in two steps: a command is queued, the tool is
 * started, and the command returns to OnCommand once the bar is up. The automatic runs drive the
 * same methods through the commands forwarded to the current manager.
 */
#include "ui/dialogs/led/LEDLibraryManagerDialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PlainFileName.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/page/GrowLayoutToContents.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/library/AutoPopRun.h"
#include "led/library/LEDSpecList.h"
#include "led/library/LibraryManagerLink.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "text/FontLayout.h"
#include "text/fonts/FontManager.h"
#include "ui/dialogs/led/FreehandBarCommand.h"
#include "ui/dialogs/led/LEDLibraryTab.h"
#include "ui/propbars/FreehandLEDPropBar.h"
#include "ui/propbars/PropBar.h"
#include "ui/dialogs/led/LEDLibraryManagerDialogInternals.h"

namespace fs = std::filesystem;

namespace led_library_manager_internals {

// The manager that forwarded commands reach. The constructor sets it, and the destructor or
// WM_DESTROY clears it, but only while it still names that same object.
CLEDLibraryManagerDialog* g_current = nullptr;

}  // namespace led_library_manager_internals

using led_library_manager_internals::g_current;

namespace {


// Control ids, which arrive in OnCommand as the low word of WM_COMMAND. kPopulateOpen is also
// queued as a command for the freehand bar, and kUpload is passed on to the editor under the same
// number.
enum : int {
  kBrandCombo = 2028,
  kSpecList = 2055,
  kSpecFile = 2054,
  kLoad = 2056,
  kTemplateFolder = 2058,
  kBrowse = 30721,
  kSize = 2059,
  kSizeCheck = 2060,
  kMPF = 2065,
  kDepthStart = 2030,
  kDepthStop = 2032,
  kFont = 2063,
  kFontCheck = 2061,
  kDepthCheck = 2062,
  kPopFile = 2064,
  kEnsureReach = 2069,
  kLaunchTool = 2035,
  kCenterSerif = 2040,
  kCenterPath = 2033,
  kCenterPathNew = 2042,
  kSaveTemplate = 2037,
  kAddGuides = 26294,
  kCreateTemplate = 26295,
  kSingleStroke = 26297,
  kCreatePop = 26296,
  kOpenPop = 2066,
  kSavePop = 2041,
  kDeletePop = 2072,
  kPopulateOpen = 2036,
  kSetFontSize = 2039,
  kSaveLibrary = 2034,
  kAutoPop = 2067,
  kAutoPopNew = 2071,
  kAutoPopSrc = 2070,
  kCancelRun = 2038,
  kUpload = 26293,
};

// Commands handed to the editor, except kCmdFileNew, which goes to the main window, and
// kCmdSingleStrokeNext, which comes back to this dialog's own OnCommand.
constexpr UINT kCmdCenterPath = 26328;
constexpr UINT kCmdCenterPathSerif = 26343;
constexpr UINT kCmdCenterPathNew = 27010;
constexpr UINT kCmdStartTool = 6132;
constexpr UINT kCmdPopulateAll = 26327;
constexpr UINT kCmdSaveLibraryFont = 26291;
constexpr UINT kCmdFileNew = 101;
// The freehand bar's answer once it is up: the controls read and the
// centre path made with the newer method.
constexpr UINT kCmdSingleStrokeNext = 26629;

// The buffer starts zeroed, so a control that is absent gives an empty string. Text beyond 1023
// characters is cut.
std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Text that does not start with a number gives 0, and trailing text is ignored: "12in" reads as
// 12.
float ItemNumber(HWND dialog, int id) {
  return static_cast<float>(std::atof(ItemText(dialog, id).c_str()));
}

// The format must take one double. With "%g" six significant digits reach the box, so a value read
// back may be rounded: 1.2345678 returns as 1.23457.
void SetNumber(HWND dialog, int id, float value, const char* format) {
  SetDlgItemText(dialog, id, FormatTemp(format, static_cast<double>(value)));
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION); }

// The module and graphic records hold fixed-size character arrays. strnlen stops at the array's
// end, so a field filled to its last character without a terminator is still read within bounds.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The first module of the brand and series (case-sensitive) that has a
// brand, part number and name; null when none does.
const CLEDModule* FindSpecModule(const std::string& brand, const std::string& series) {
  for (const CLEDModule& module : GetLEDModules()) {
    if (FieldText(module.Brand, sizeof module.Brand) != brand ||
        FieldText(module.Series, sizeof module.Series) != series)
      continue;
    if (module.Brand[0] && module.Part_Number[0] && module.Module_Name[0]) return &module;
    return nullptr;
  }
  return nullptr;
}

// Collects the pointers before anything is done with them, so callers may change the layout in
// their loop, as AddGuidelines does when it breaks texts into letters, without disturbing the
// editor's enumeration.
std::vector<CGraphic*> Graphics(CLayoutEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) out.push_back(graphic);
  return out;
}

}  // namespace

// The object becomes current before it has a window, which is why Open and OnForwardedCommand test
// window_ as well as g_current.
CLEDLibraryManagerDialog::CLEDLibraryManagerDialog(CLayoutEditor& editor) : editor_(editor) {
  g_current = this;
  templateFolder_ = CurrentSettingsStore
                        ? CurrentSettingsStore->GetString("FontLayoutPath",
                                                          "~\\LED\\Library\\FontLayoutTemplates")
                        : std::string("~\\LED\\Library\\FontLayoutTemplates");
}

CLEDLibraryManagerDialog::~CLEDLibraryManagerDialog() {
  if (window_) DestroyWindow(window_);
  if (g_current == this) {
    g_current = nullptr;
    CLibraryManagerLink::SetWindow(nullptr);
  }
}

void CLEDLibraryManagerDialog::Open(CLayoutEditor& editor, HWND frame) {
  if (g_current && g_current->window_ && IsWindowVisible(g_current->window_)) return;
  // Closing hides the manager; a new one takes the place of a hidden one,
  // whose window (and with it its object) goes first.
  if (g_current && g_current->window_) DestroyWindow(g_current->window_);
  // A plain pointer, because the window deletes the object in WM_DESTROY. Only when no window came
  // about must it be deleted here, and that also clears g_current.
  auto* dialog = new CLEDLibraryManagerDialog(editor);
  if (!dialog->Create(frame)) {
    delete dialog;
    return;
  }
  ShowWindow(dialog->window_, SW_SHOW);
}

// Returns false when no manager window exists or the id is not one of the three run commands, so
// the caller can tell that nothing was done. A hidden window still counts: a run goes on after the
// manager has been closed.
bool CLEDLibraryManagerDialog::OnForwardedCommand(UINT id) {
  CLEDLibraryManagerDialog* dialog = g_current;
  if (!dialog || !dialog->window_ || !IsWindow(dialog->window_)) return false;
  switch (id) {
    case CAutoPopRun::kCmdNextStep:
      GetAutoPopRun().OnAutoPopStep(*dialog);
      return true;
    case CAutoPopRun::kCmdPopulationCancelled:
      GetAutoPopRun().OnPopulationCancelled();  // the run ends
      return true;
    case CAutoPopRun::kCmdPopulationFinished:
      GetAutoPopRun().OnAutoPopEnd(*dialog);
      return true;
    default:
      return false;
  }
}

// The object travels as the creation parameter, and WM_INITDIALOG stores the handle in window_
// before this call returns, so OnInitDialog can already use it. The link learns of the window only
// after the controls are filled.
bool CLEDLibraryManagerDialog::Create(HWND parent) {
  window_ = CreateDialogParam(nullptr, "LEDLIBRARYMANAGER", parent, &DialogProc,
                              reinterpret_cast<LPARAM>(this));
  if (window_) CLibraryManagerLink::SetWindow(window_);
  return window_ != nullptr;
}

INT_PTR CLEDLibraryManagerDialog::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG has stored the pointer and after WM_DESTROY
  // has cleared it, hence the tests of self below.
  auto* self = reinterpret_cast<CLEDLibraryManagerDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDLibraryManagerDialog*>(lParam);
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      // A command for the freehand bar waits until the tool's bar is up.
      if (self && self->barCommand_.WaitForBar(dialog, wParam, lParam, self->editor_)) return TRUE;
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_MOVE:
      // filling_ is set while OnInitDialog restores the window's place, so that move is not saved
      // as if the user had made it.
      if (self && !self->filling_) self->position_.Save(dialog);
      return FALSE;
    case WM_DESTROY:
      // A manager whose window went (its view with it) takes no more steps.
      if (self && g_current == self) {
        g_current = nullptr;
        CLibraryManagerLink::SetWindow(nullptr);
      }
      if (self) {
        // The tab goes first, while its parent window and the child controls still exist.
        self->libraryTab_.reset();
        // The window owns its dialog object from its creation on.
        SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
        // Set to null before the delete, so that the destructor does not destroy the window a
        // second time. After the delete nothing here may touch self.
        self->window_ = nullptr;
        delete self;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Fills the window in a fixed order: brand and settings first, then the library tab, the boxes,
// the spec list, and last the saved window place.
void CLEDLibraryManagerDialog::OnInitDialog() {
  filling_ = true;
  // GetBrand reads this combo box's text for every module lookup, so an entry must be selected
  // before LoadSpecs marks the lines.
  SendDlgItemMessage(window_, kBrandCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kBrand));
  SendDlgItemMessage(window_, kBrandCombo, CB_SETCURSEL, 0, 0);
  if (CurrentSettingsStore)
    ensureReach_ = CurrentSettingsStore->GetInt(nullptr, "EnsureModulesCanConnect", "1");
  // Greyed until a selected spec turns out to have a pop source file.
  EnableWindow(GetDlgItem(window_, kOpenPop), FALSE);
  // The library tab sits in the free place below the pop source fields.
  libraryTab_ = std::make_unique<CLEDLibraryTab>(editor_, window_, 585, 318);
  WriteControls();
  filling_ = false;
  LoadSpecs();
  filling_ = true;
  position_.Restore(window_, nullptr, true);
  filling_ = false;
}

// Takes what the boxes show, so unsaved edits of depth or size reach the members here.
// popSourceFile_ gets the shortened "[TP]" form and is no usable path; GetPopSourcePath builds the
// real one.
void CLEDLibraryManagerDialog::ReadControls() {
  if (!window_) return;
  specFile_ = ItemText(window_, kSpecFile);
  templateFolder_ = ItemText(window_, kTemplateFolder);
  size_ = ItemNumber(window_, kSize);
  mpf_ = ItemNumber(window_, kMPF);
  depthStart_ = ItemNumber(window_, kDepthStart);
  depthStop_ = ItemNumber(window_, kDepthStop);
  fontName_ = ItemText(window_, kFont);
  popSourceFile_ = ItemText(window_, kPopFile);
  ensureReach_ = IsDlgButtonChecked(window_, kEnsureReach) ? 1 : 0;
}

void CLEDLibraryManagerDialog::WriteControls() {
  if (!window_) return;
  // The earlier state is put back rather than false, because OnInitDialog calls this with filling_
  // already set and still needs it afterwards.
  const bool outer = filling_;
  // Setting the template folder's text sends EN_CHANGE at once. Without the flag OnCommand would
  // call ReadControls halfway through, and the old size and depths still in the boxes would
  // overwrite the new members.
  filling_ = true;
  SetDlgItemText(window_, kSpecFile, specFile_.c_str());
  SetDlgItemText(window_, kTemplateFolder, templateFolder_.c_str());
  SetNumber(window_, kSize, size_, "%g");
  SetNumber(window_, kMPF, mpf_, "%g");
  SetNumber(window_, kDepthStart, depthStart_, "%g");
  SetNumber(window_, kDepthStop, depthStop_, "%g");
  SetDlgItemText(window_, kFont, fontName_.c_str());
  SetDlgItemText(window_, kPopFile, popSourceFile_.c_str());
  CheckDlgButton(window_, kEnsureReach, ensureReach_ ? BST_CHECKED : BST_UNCHECKED);
  filling_ = outer;
}

// The box is refilled whatever the load gives, because a line's index in the box is used as the
// spec's index in the list.
void CLEDLibraryManagerDialog::LoadSpecs() {
  GetLEDSpecList().LoadSpreadsheet(specFile_);
  InitList();
}

std::string CLEDLibraryManagerDialog::GetBrand() {
  return window_ ? ItemText(window_, kBrandCombo) : std::string(kBrand);
}

// Line i of the box must be spec i of the list, since GetSelectedSpec uses the selected index
// directly; the list box must therefore not sort. A "*" marks a spec whose library file is present
// and a "$" one whose pop source is.
void CLEDLibraryManagerDialog::InitList() {
  HWND list = GetDlgItem(window_, kSpecList);
  if (!list) return;
  // Taken before the reset, which drops the selection.
  const int selected = GetSelectedLine();
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  const std::string brand = GetBrand();
  // Four stops for the four tabs in each line, in dialog units; they work only if the box has the
  // LBS_USETABSTOPS style. A font "Block" of size 12, density 3 and depths 3 to 5 with both marks
  // gives the columns Block *$, 12", 3.0, 3.0" - 5.0" and the series.
  const int stops[] = {90, 115, 140, 150};
  SendMessage(list, LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(stops));
  const std::string pops = (fs::path(GetFontLayoutFolder()) / "Pops").string();
  const CLEDSpecList& specs = GetLEDSpecList();
  for (int i = 0; i < specs.Count(); ++i) {
    CLEDSpec spec;
    specs.GetSpec(i, spec);
    const char* mark1 = spec.IsLibraryFilePresent(brand, nullptr, i) ? "*" : "";
    const char* mark2 = spec.IsPopSourcePresent(pops) ? "$" : "";
    const char* line =
        FormatTemp511("%s %s%s\t%.0f\"\t%.1f\t%.1f\" - %.1f\"\t%s", spec.font.c_str(), mark1, mark2,
                      static_cast<double>(spec.size), static_cast<double>(spec.mpf),
                      static_cast<double>(spec.depthStart), static_cast<double>(spec.depthStop),
                      spec.series.c_str());
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  // An index of -1 leaves nothing selected, as does one past the end of a list that has become
  // shorter. LB_SETCURSEL sends no LBN_SELCHANGE, so the fields stay as they are.
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int CLEDLibraryManagerDialog::GetLineCount() {
  return static_cast<int>(SendDlgItemMessage(window_, kSpecList, LB_GETCOUNT, 0, 0));
}

// LB_ERR is -1, so a missing window and a missing selection give the same answer.
int CLEDLibraryManagerDialog::GetSelectedLine() {
  if (!window_) return -1;
  return static_cast<int>(SendDlgItemMessage(window_, kSpecList, LB_GETCURSEL, 0, 0));
}

// Selecting by message raises no LBN_SELCHANGE, so OnSelectionChange does not run: the module
// lookup, the last-used settings and the pop source path are left alone, and only the fields below
// are copied.
void CLEDLibraryManagerDialog::SelectLine(int index) {
  SendDlgItemMessage(window_, kSpecList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  InvalidateRect(GetDlgItem(window_, kSpecList), nullptr, TRUE);
  // The fields follow the line chosen by code too: the automatic runs file
  // each spec's letters under that spec's own can-depth range.
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  size_ = spec.size;
  mpf_ = spec.mpf;
  fontName_ = spec.font;
  depthStart_ = spec.depthStart;
  depthStop_ = spec.depthStop;
  WriteControls();
}

bool CLEDLibraryManagerDialog::GetSelectedSpec(CLEDSpec& out) {
  const int index = GetSelectedLine();
  return index >= 0 && GetLEDSpecList().GetSpec(index, out);
}

// The member keeps the folder as typed or stored, including a leading "~". It is expanded at each
// use, so the box and the settings keep the short form.
std::string CLEDLibraryManagerDialog::GetFontLayoutFolder() const {
  return ExpandProgramFolderPath(templateFolder_);
}

// Joins the font name as it is. Callers test it with IsPlainFileNamePart first, because a name
// holding a separator or a root would lead out of the folder.
std::string CLEDLibraryManagerDialog::GetTemplatePath(const std::string& font) const {
  return (fs::path(GetFontLayoutFolder()) / (font + ".lm")).string();
}

// Gives one of three results: the template folder itself when no line is selected, an empty string
// when font or series is no plain file name, or else the pop source path. FileExists answers false
// for the first two, so its callers need no extra test. The folders are created on the way.
std::string CLEDLibraryManagerDialog::GetPopSourcePath() {
  const fs::path folder = GetFontLayoutFolder();
  // With an error code, a folder that cannot be made throws nothing; a later save into it fails
  // instead.
  std::error_code error;
  fs::create_directories(folder, error);
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return folder.string();
  // The name is made of the sheet's font and series: both must stay file
  // names, so that nothing is written outside the pop source folder.
  if (!IsPlainFileNamePart(spec.font) || !IsPlainFileNamePart(spec.series)) return std::string();
  fs::create_directories(folder / "Pops", error);
  return (folder / "Pops" / spec.GetPopSourceName()).string();
}

// A folder does not count as a file, and an unreachable path gives false instead of an exception.
bool CLEDLibraryManagerDialog::FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

// The user's choice of a line: copies the spec into the fields, then needs an installed module of
// that series. Without one the fields are still shown, but the settings, the pop source path and
// the button states stay as they were.
void CLEDLibraryManagerDialog::OnSelectionChange() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  size_ = spec.size;
  mpf_ = spec.mpf;
  fontName_ = spec.font;
  depthStart_ = spec.depthStart;
  depthStop_ = spec.depthStop;
  const CLEDModule* module = FindSpecModule(GetBrand(), spec.series);
  if (!module) {
    WriteControls();
    Warn(FormatTemp511(TranslateText("Error: there is no installed module with a Series of '%s'"),
                       spec.series.c_str()));
    return;
  }
  if (CurrentSettingsStore) {
    // Stored as name and part number joined: "Alpha" and "A1" become "Alpha - A1".
    const std::string name = FieldText(module->Module_Name, sizeof module->Module_Name) + " - " +
                             FieldText(module->Part_Number, sizeof module->Part_Number);
    CurrentSettingsStore->SetString("LEDLastUsedBrand",
                                    FieldText(module->Brand, sizeof module->Brand).c_str());
    CurrentSettingsStore->SetString("LEDLastUsedModule", name.c_str());
  }
  const std::string path = GetPopSourcePath();
  ShowPopSourcePath(path);
  EnableWindow(GetDlgItem(window_, kOpenPop), FileExists(path));
  UpdateSaveToLibrary();
  // Comes last because ShowPopSourcePath only sets the member; this puts it into the box.
  WriteControls();
}

void CLEDLibraryManagerDialog::ShowPopSourcePath(const std::string& path) {
  // The template folder is shown as "[TP]".
  std::string shown = path;
  const std::string folder = GetFontLayoutFolder();
  // With the folder C:\T, the path C:\T\Pops\a is shown as [TP]\Pops\a. A path that does not begin
  // with the folder is shown whole.
  if (shown.compare(0, folder.size(), folder) == 0) shown = "[TP]" + shown.substr(folder.size());
  popSourceFile_ = shown;
}

// Saving to the library is allowed only when the layout agrees on one font, one cap height and one
// can depth start. Graphics without a value are passed over, but at least one must have it:
// heights 12, 0, 12 pass, while 12, 10 or only zeros do not. An empty layout fails all three
// tests.
void CLEDLibraryManagerDialog::UpdateSaveToLibrary() {
  std::string font;
  float size = 0;
  float depth = -1;
  bool fontOne = true, sizeOne = true, depthOne = true;
  bool anyFont = false, anySize = false, anyDepth = false;
  for (CGraphic* graphic : Graphics(editor_)) {
    const std::string name = FieldText(graphic->FontFileName, sizeof graphic->FontFileName);
    if (!name.empty()) {
      // Comparing with the value seen last is enough: if the values are not all equal, some
      // neighbouring pair differs and clears the flag, which is not set again.
      if (anyFont && name != font) fontOne = false;
      font = name;
      anyFont = true;
    }
    // Compared exactly. SetFontSizeCanDepth writes the same float to every graphic, so heights set
    // there match.
    const float height = graphic->LEDParams.FontCapHeight;
    if (height != 0) {
      if (anySize && height != size) sizeOne = false;
      size = height;
      anySize = true;
    }
    const float start = graphic->LEDParams.CanDepthRangeStart;
    // -1 means that no depth is set, and such a graphic does not count.
    if (start != -1) {
      if (anyDepth && start != depth) depthOne = false;
      depth = start;
      anyDepth = true;
    }
  }
  const bool fontOk = anyFont && fontOne;
  const bool sizeOk = anySize && sizeOne;
  const bool depthOk = anyDepth && depthOne;
  CheckDlgButton(window_, kFontCheck, fontOk ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, kSizeCheck, sizeOk ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, kDepthCheck, depthOk ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(window_, kSaveLibrary), fontOk && sizeOk && depthOk);
}

void CLEDLibraryManagerDialog::ApplyCanDepthRange() {
  // The range must be positive and in order: 3 to 5 or 3 to 3 is applied, 5 to 3 changes nothing.
  // Written as a negated test, it also turns away values that are not numbers.
  if (!(depthStart_ > 0 && depthStop_ > 0 && depthStart_ <= depthStop_)) return;
  for (CGraphic* graphic : Graphics(editor_)) {
    graphic->LEDParams.CanDepthRangeStart = depthStart_;
    graphic->LEDParams.CanDepthRangeStop = depthStop_;
  }
}

// Stamps the layout with what UpdateSaveToLibrary looks for. The font and cap height come from the
// spec, but the depth range comes from the boxes, so the user's edits count.
void CLEDLibraryManagerDialog::SetFontSizeCanDepth() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  ReadControls();
  const FONTDESC* font = CFontManager::Instance().FindByDisplayName(spec.font.c_str());
  if (!font) {
    Warn(FormatTemp511(TranslateText("The font '%s' is not installed."), spec.font.c_str()));
    return;
  }
  for (CGraphic* graphic : Graphics(editor_)) {
    // Graphics keep the font's file name while the spec and the box use its display name, so the
    // font must be found among the installed ones first.
    graphic->SetFontFileName(font->FileName);
    graphic->LEDParams.FontCapHeight = spec.size;
  }
  fontName_ = font->DisplayName;
  ApplyCanDepthRange();
  UpdateSaveToLibrary();
  WriteControls();
  CLibraryManagerLink::ShowCapHeight(editor_);
}

bool CLEDLibraryManagerDialog::SaveLayoutTo(const std::string& path) {
  // Saving here also moves the open document to this path, and it is set before the file is
  // written.
  editor_.SetDocumentPath(path);
  return SaveLayout(editor_, path.c_str(), 7.0f, 1, 0, 0, 1, 0, "") != 0;
}

// Follows each opening of a pop source: groups and fits the layout, then brings the checks and the
// shown cap height up to date with it.
void CLEDLibraryManagerDialog::OpenLayoutForWork() {
  editor_.SendCommandNow(CAutoPopRun::kCmdGroupAll);
  editor_.FitLayoutToContents(nullptr);
  editor_.DBUpdate(kRedrawAll, nullptr);
  editor_.NoSelection();
  // Cleared after the grouping and fitting, so undo cannot take those back or reach what was open
  // before.
  if (CActionHistory* history = CActionHistory::GetCurrent()) history->Clear();
  UpdateSaveToLibrary();
  CLibraryManagerLink::ShowCapHeight(editor_);
}

// Makes the pop source of the selected spec from the font's template: opens it, scales it until
// the letter X has the spec's size, stamps font, height and depth, and saves it under the pop
// source name. It replaces the layout in the editor, and a false result may leave it there partly
// changed.
bool CLEDLibraryManagerDialog::CreatePopSource(std::string* templatePath) {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return false;
  if (!IsPlainFileNamePart(spec.font)) {
    Warn(FormatTemp511(TranslateText("'%s' is no plain file name: no template or pop source can be "
                                     "made for it."),
                       spec.font.c_str()));
    return false;
  }
  const std::string path = GetTemplatePath(spec.font);
  // Filled before the opening, so the caller has the path even when the template cannot be opened.
  if (templatePath) *templatePath = path;
  if (!editor_.OpenFile(path.c_str(), 0)) return false;
  CGraphic* x = nullptr;
  for (CGraphic* graphic : Graphics(editor_))
    if (GraphicNameIs(*graphic, "X")) {
      x = graphic;
      break;
    }
  if (!x) {
    Warn(TranslateText("'X' letter not found."));
    return false;
  }
  // Must be positive, because the scale divides by it.
  const float height = x->GetRotatedBounds().top - x->GetRotatedBounds().bottom;
  if (height <= 0) return false;
  // An X 2 inches high and a spec size of 12 give a scale of 6.
  const float scale = spec.size / height;
  // Everything is made one group, so a single scaling keeps the letters' places relative to each
  // other.
  editor_.SendCommandNow(CAutoPopRun::kCmdGroupAll);
  CBaseGraphic* group = editor_.GetCurGroup();
  if (!group) {
    UpdateSaveToLibrary();
    return false;
  }
  // Read before the scaling, because the guides are moved relative to the old lower left corner.
  const FRECT box = group->GetRotatedBounds();
  group->MultiplyScaleFactor(scale);
  group->RegenAndUpdate(0);
  void* position = nullptr;
  while (Guideline* guide = editor_.GetNextGuide(position)) {
    // Guides are not part of the group and are scaled by hand about that corner: with left 1 and
    // scale 6, a guide at 3 goes to 1 + 2 * 6 = 13.
    guide->x = box.left + (guide->x - box.left) * scale;
    guide->y = box.bottom + (guide->y - box.bottom) * scale;
  }
  for (CGraphic* graphic : Graphics(editor_)) {
    const CLEDRuns* runs = graphic->LEDParams.Runs;
    if (!runs || runs->GetCount() == 0) graphic->Flags3 |= PF3_LED;
  }
  editor_.FitLayoutToContents(nullptr);
  editor_.UngroupAll(false);
  // Must come before the save, so that the file holds the font, height and depth range. The depths
  // are read from the boxes, which SelectLine fills for runs over several lines.
  SetFontSizeCanDepth();
  const std::string pop = GetPopSourcePath();
  // The font name was tested above, but the path is still empty when the series is no plain file
  // name.
  if (pop.empty() || !SaveLayoutTo(pop)) return false;
  editor_.DBUpdate(kRedrawAll, nullptr);
  UpdateSaveToLibrary();
  // Rebuilds the lines so that the new file gets its "$"; the selection is kept.
  InitList();
  ShowPopSourcePath(pop);
  WriteControls();
  EnableWindow(GetDlgItem(window_, kOpenPop), TRUE);
  return true;
}

void CLEDLibraryManagerDialog::OpenPopSource() {
  const std::string path = GetPopSourcePath();
  if (!FileExists(path)) {
    Warn(FormatTemp511(TranslateText("Pop source file '%s' does not yet exist."), path.c_str()));
    return;
  }
  if (editor_.OpenFile(path.c_str(), 0)) OpenLayoutForWork();
}

// Shows no message of its own; the run learns of a failed opening from the result.
bool CLEDLibraryManagerDialog::OpenPopSourceForRun(const std::string& path) {
  editor_.NoSelection();
  if (!editor_.OpenFile(path.c_str(), 0)) return false;
  OpenLayoutForWork();
  return true;
}

void CLEDLibraryManagerDialog::SavePopSource() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  const std::string path = GetPopSourcePath();
  ShowPopSourcePath(path);
  WriteControls();
  if (!path.empty()) SaveLayoutTo(path);
  InitList();
  ReadControls();
}

// The depth range goes into the graphics before the library command, so that the letters are filed
// with it, and the pop source saved afterwards holds the same range.
void CLEDLibraryManagerDialog::SaveToLibrary() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  ReadControls();
  ApplyCanDepthRange();
  editor_.SendCommandNow(kCmdSaveLibraryFont);
  SavePopSource();
}

void CLEDLibraryManagerDialog::DeletePopSource() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  const std::string path = GetPopSourcePath();
  std::error_code error;
  // Deleted without asking. A failed removal is not reported, but the rebuilt list then still
  // shows the "$".
  if (FileExists(path)) fs::remove(path, error);
  InitList();
}

// Can run twice for one click. With a current object but no bar, it queues kPopulateOpen and
// starts the tool; the command comes back through OnCommand once the bar is up, and the second
// pass does the work.
void CLEDLibraryManagerDialog::PopulateOpenPaths() {
  if (!CPropBar::GetCurrentPropBar()) {
    Warn(TranslateText("Internal error: no propbar"));
    return;
  }
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) {
    Warn(TranslateText("Select a pop first."));
    return;
  }
  if (!IsFreehandBarActive()) {
    if (EditorHasCurrentObject())
      QueueOnFreehandBar(kPopulateOpen);
    else
      SendToEditor(CAutoPopRun::kCmdGroupAll);
    SendToEditor(CAutoPopRun::kCmdFreehandTool);
    return;
  }
  // The bar gets the module and spacing before the populate command is posted, and the run is told
  // beforehand to expect its end.
  ApplySpecToFreehandBar(spec);
  GetAutoPopRun().ExpectPopulationEnd();
  PostToEditor(kCmdPopulateAll);
}

void CLEDLibraryManagerDialog::CreateFontTemplateLayout() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  const FONTDESC* font = CFontManager::Instance().FindByDisplayName(spec.font.c_str());
  if (!font) {
    Warn(FormatTemp511(TranslateText("Cannot find font: %s"), spec.font.c_str()));
    return;
  }
  // The view's File | New: a refused one leaves the layout as it is.
  SendMessage(MainAppWindow, WM_COMMAND, kCmdFileNew, 0);
  // Graphics still present mean that the new layout was refused, so nothing is laid out over the
  // user's work.
  if (editor_.GetGraphicCount() != 0) return;
  // The capitals include the X that CreatePopSource measures. The layout is not saved here; that
  // is left to the save template button.
  const std::string sample =
      "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\nabcdefghijklm\nnopqrstuvwxyz\n0123456789\n(!@#$%&,.?/)\n";
  if (!LayOutFont(editor_, font->FileName, 0, 0, sample, spec.size, 1.5f * spec.size)) return;
  GrowLayoutToContents(editor_);
  editor_.UngroupAll(false);
  UpdateSaveToLibrary();
}

void CLEDLibraryManagerDialog::AddGuidelines() {
  const std::vector<CGraphic*> graphics = Graphics(editor_);
  // All graphics are tested before the first change, so a refusal leaves the layout untouched.
  for (CGraphic* graphic : graphics)
    if (!CBaseGraphic::IsTextPart(graphic, false)) {
      Warn(
          TranslateText("This layout must only have text objects so that guidelnies can be "
                        "created properly."));
      return;
    }
  // The guides and the broken texts form one action group, to be undone together.
  StartActionGroup("Add Guides", __LINE__, "LEDLibraryManagerDialog");
  for (CGraphic* graphic : graphics) {
    // The top edge is read while the text is still whole, before it is broken into letters.
    editor_.AddHorizontalGuide(graphic->GetRotatedBounds().top, 1);
    CGraphic::BreakTextIntoLetters(graphic, true, nullptr);
  }
  StopActionGroup(__LINE__, "LEDLibraryManagerDialog", false);
  editor_.DBUpdate(kRedrawAll, nullptr);
  UpdateSaveToLibrary();
}

void CLEDLibraryManagerDialog::CreateSingleStrokePop() {
  CLEDSpec spec;
  if (!GetSelectedSpec(spec)) return;
  // The run has the spec before any layout is opened or the tool started.
  GetAutoPopRun().SetCurrentSpec(spec);
  const std::string path = GetPopSourcePath();
  if (FileExists(path)) {
    if (!editor_.OpenFile(path.c_str(), 0)) return;
  } else if (!CreatePopSource(nullptr)) {
    return;
  }
  OpenLayoutForWork();
  if (!IsFreehandBarActive()) {
    if (!EditorHasCurrentObject()) SendToEditor(CAutoPopRun::kCmdGroupAll);
    // Queued before the tool is started, because PostToEditor posts the waiting command directly
    // after the tool's own. OnCommand then reads the controls and asks for the centre path.
    QueueOnFreehandBar(kCmdSingleStrokeNext);
    PostToEditor(CAutoPopRun::kCmdFreehandTool);
  }
}

// Makes the pop sources that are still lacking; files already there are kept. Each line is really
// selected, because the helpers work from the selection, and InitList inside CreatePopSource keeps
// it.
void CLEDLibraryManagerDialog::AutoPopSources() {
  const CLEDSpecList& specs = GetLEDSpecList();
  for (int i = 0; i < specs.Count(); ++i) {
    SelectLine(i);
    CLEDSpec spec;
    if (!GetSelectedSpec(spec)) continue;
    GetAutoPopRun().SetCurrentSpec(spec);
    if (!FileExists(GetPopSourcePath())) CreatePopSource(nullptr);
  }
}

void CLEDLibraryManagerDialog::ResetEditTool() { editor_.ResetEditTool(false); }

// Start the freehand tool only through here or SendToEditor: both send a queued bar command after
// it, and a direct call to the editor would leave that command waiting.
void CLEDLibraryManagerDialog::PostToEditor(UINT id) {
  editor_.PostCommand(id);
  if (id == CAutoPopRun::kCmdFreehandTool) PostDeferredBarCommand();
}

void CLEDLibraryManagerDialog::SendToEditor(UINT id) {
  editor_.SendCommandNow(id);
  if (id == CAutoPopRun::kCmdFreehandTool) PostDeferredBarCommand();
}

void CLEDLibraryManagerDialog::PostDeferredBarCommand() {
  // Posted after the tool's command, so that it comes once the tool and
  // its bar are up.
  barCommand_.PostTo(window_);
}
bool CLEDLibraryManagerDialog::EditorHasCurrentObject() {
  return editor_.GetCurrentObject() != nullptr;
}

bool CLEDLibraryManagerDialog::IsFreehandBarActive() {
  return CFreehandBarCommand::IsBarActive(editor_);
}

void CLEDLibraryManagerDialog::QueueOnFreehandBar(UINT id) { barCommand_.Queue(id); }

void CLEDLibraryManagerDialog::ApplySpecToFreehandBar(const CLEDSpec& spec) {
  CFreehandLEDPropBar* bar = GetFreehandLEDPropBar();
  const CLEDModule* module = FindSpecModule(GetBrand(), spec.series);
  if (bar && module) {
    bar->OnModuleChanged(*module);
    // mpf counts the modules in 12 inches. With length 2 and mpf 4 the gap is (12 - 4 * 2) / 4 = 1
    // and the spacing 2 + 1 = 3, which is 12 / 4. An mpf of 0 leaves the bar's spacing alone and
    // avoids the division.
    if (spec.mpf > 0)
      bar->SetSpacing(module->Length + (12.0f - spec.mpf * module->Length) / spec.mpf);
  }
  ReadControls();
  // Set after ReadControls, which would otherwise put the box's older number back.
  mpf_ = spec.mpf;
  CLibraryManagerLink::SetMPF(spec.mpf);
}

void CLEDLibraryManagerDialog::ShowMessage(const std::string& text, UINT icon) {
  AppMessageBox(text.c_str(), nullptr, icon);
}

// Handles the buttons, the list box notifications and the commands posted back to the dialog.
// False leaves the message to Windows.
bool CLEDLibraryManagerDialog::OnCommand(UINT id, UINT code) {
  switch (id) {
    case kUpload:
      // "Upload to Server" is the LED commands' (through the view).
      editor_.SendCommandNow(kUpload);
      return true;
    case kLoad:
      ReadControls();
      LoadSpecs();
      return true;
    case kSpecList:
      // The first click of a double click already sends LBN_SELCHANGE, so the fields match the
      // line by the time the pop source is opened.
      if (code == LBN_SELCHANGE) OnSelectionChange();
      if (code == LBN_DBLCLK) OpenPopSource();
      return true;
    case kTemplateFolder:
      // Stores the folder at every change the user types, but not when WriteControls fills the
      // box.
      if (code == EN_CHANGE && !filling_) {
        ReadControls();
        if (CurrentSettingsStore)
          CurrentSettingsStore->SetString("FontLayoutPath", templateFolder_.c_str());
      }
      return true;
    case kEnsureReach:
      ReadControls();
      if (CurrentSettingsStore)
        CurrentSettingsStore->SetInt("EnsureModulesCanConnect", ensureReach_);
      return true;
    case kLaunchTool:
      // With nothing current, the first graphic is selected so that the tool has something to work
      // on.
      if (!editor_.GetCurrentObject())
        if (CGraphic* first = editor_.GetNextGraphic(static_cast<const CBaseGraphic*>(nullptr)))
          editor_.SelectGraphic(first);
      PostToEditor(kCmdStartTool);
      return true;
    case kCenterPath:
      PostToEditor(kCmdCenterPath);
      return true;
    case kCenterSerif:
      PostToEditor(kCmdCenterPathSerif);
      return true;
    case kCenterPathNew:
      ReadControls();
      PostToEditor(kCmdCenterPathNew);
      return true;
    case kSaveTemplate: {
      CLEDSpec spec;
      if (GetSelectedSpec(spec) && IsPlainFileNamePart(spec.font))
        SaveLayoutTo(GetTemplatePath(spec.font));
      return true;
    }
    case kCreateTemplate:
      CreateFontTemplateLayout();
      return true;
    case kAddGuides:
      AddGuidelines();
      return true;
    case kSingleStroke:
      CreateSingleStrokePop();
      return true;
    case kCmdSingleStrokeNext:
      ReadControls();
      PostToEditor(kCmdCenterPathNew);
      return true;
    case kBrowse:
      PlatformShellOpen(GetFontLayoutFolder());
      return true;
    case kCreatePop:
      CreatePopSource(nullptr);
      return true;
    case kOpenPop:
      OpenPopSource();
      return true;
    case kSavePop: {
      CLEDSpec spec;
      if (editor_.GetGraphicCount() == 0)
        AppMessageBox(TranslateText("Create a pop source first."), nullptr, MB_ICONINFORMATION);
      else if (!GetSelectedSpec(spec))
        Warn(TranslateText("Select a pop line first."));
      else {
        SavePopSource();
        // The button follows the file itself rather than the save's result.
        EnableWindow(GetDlgItem(window_, kOpenPop), FileExists(GetPopSourcePath()));
      }
      return true;
    }
    case kDeletePop:
      DeletePopSource();
      return true;
    case kPopulateOpen:
      PopulateOpenPaths();
      return true;
    case kSetFontSize:
      SetFontSizeCanDepth();
      return true;
    case kSaveLibrary:
      SaveToLibrary();
      return true;
    case kAutoPop:
      GetAutoPopRun().Start(*this, CAutoPopRun::kCmdAutoPopFont);
      return true;
    case kAutoPopNew:
      GetAutoPopRun().Start(*this, CAutoPopRun::kCmdAutoPopFontNew);
      return true;
    case kAutoPopSrc:
      AutoPopSources();
      return true;
    case kCancelRun:
      // Only raises the flag; nothing in this case ends the run itself.
      CLibraryManagerLink::CancelFlag() = 1;
      AppMessageBox(TranslateText("User canceled"), nullptr, MB_ICONINFORMATION);
      return true;
    case CAutoPopRun::kCmdNextStep:
    case CAutoPopRun::kCmdPopulationCancelled:
    case CAutoPopRun::kCmdPopulationFinished:
      return OnForwardedCommand(id);
    // Also reached by the window's close box. The window is hidden, not destroyed, so the object
    // stays current and run commands still reach it until Open replaces it.
    case IDCANCEL:
      ReadControls();
      if (CurrentSettingsStore)
        CurrentSettingsStore->SetString("FontLayoutPath", templateFolder_.c_str());
      ShowWindow(window_, SW_HIDE);
      return true;
    default:
      return false;
  }
}
