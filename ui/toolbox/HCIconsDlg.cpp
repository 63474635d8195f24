/*
 * Runs the modeless editor that ties artwork in an icon source layout to menu commands and renders
 * it into the current configuration's icon file. A single dialog object is kept and hidden on
 * close; DialogProc passes its window's messages to the handlers, which work on the layout editor,
 * the shared icon table and the configuration set. Control values pass through members:
 * ReadControls fills them before saving or rendering, and WriteControls shows them after a
 * refresh. Two flags, selecting_ and switching_, hold back handlers and list refills while the
 * dialog itself changes a selection or a configuration.
 */
#include "ui/toolbox/HCIconsDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/SystemError.h"
#include "core/WindowHelpers.h"
#include "core/undo/ActionGroupScope.h"
#include "core/files/DataFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/UnassignedHighlight.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/GetStringDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIconRender.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/IconConfigs.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxFamilies.h"
#include "ui/toolbox/HCIconsDlgInternals.h"

namespace fs = std::filesystem;

namespace hc_icons_internals {

// The one dialog, set by Open only after its window has been made.
HCIconsDlg* g_Editor = nullptr;

}  // namespace hc_icons_internals

using hc_icons_internals::g_Editor;

namespace {

constexpr int kHelpButton = 600;
constexpr float kLayoutVersion = 7.0f;
// The window placement keys "HCIcons-Left" ... "HCIcons-Bottom".
constexpr const char* kPlacementKey = "HCIcons";


// Two empty paths do not count as the same, so a layout without a path never matches a source.
// Weak canonicalisation also accepts paths whose last parts do not exist yet.
bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (a.empty() || b.empty()) return false;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// The icon source layouts are version 7 layouts (".lyt"), which the
// program otherwise writes only when "AllowLYTSaveLM7" is on.
bool SaveSourceLayout(CLayoutEditor& editor, const std::string& path) {
  // The global switch is forced on for this one save only, and the user's value is put back
  // whether or not the save succeeds.
  const int kept = Globals.AllowLYTSaveLM7;
  Globals.AllowLYTSaveLM7 = 1;
  const int saved = SaveLayout(editor, path.c_str(), kLayoutVersion, 0, 0, 0, 0, 0, nullptr);
  Globals.AllowLYTSaveLM7 = kept;
  return saved != 0;
}

// A layout without a path has no file to go to and is left unsaved.
void SaveOpenLayout(CLayoutEditor& editor) {
  const std::string open = editor.GetWindowPath();
  if (!open.empty()) SaveSourceLayout(editor, open);
}

// The default source layout's name, compared without case.
bool IsHCIconsLayout(std::string name) {
  // The character goes through unsigned char because tolower is undefined for negative values,
  // which a plain char above 127 can be.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "hcicons.lyt";
}

// Hears the property-bar notifier's selection notices for the dialog.
class CSelectionListener : public CWnd {
 public:
  explicit CSelectionListener(HCIconsDlg& dialog) : dialog_(dialog) {}
  ~CSelectionListener() override {
    // The notifier holds a plain pointer to this window, so it is taken off that list before the
    // window goes.
    GetPropbarNotifier().RemoveWindow(this);
    if (GetSafeHwnd()) DestroyWindow();
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kPropbarNotifyMessage) {
      // A wParam of 1 is passed on as no object, which OnObjectSelected ignores; otherwise lParam
      // carries the graphic's address.
      dialog_.OnObjectSelected(wParam == 1 ? nullptr : reinterpret_cast<CBaseGraphic*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }

 private:
  HCIconsDlg& dialog_;
};

void Say(const char* text, UINT style) { AppMessageBox(TranslateText(text), nullptr, style); }

// The screen paint's list of menu commands is the main menu's.
void RegisterMenuCommandCollector() {
  // The main frame is tested inside the collector, at each call, because the collector stays
  // registered beyond this function.
  CUnassignedHighlight::Get().SetCollector([](std::vector<unsigned>& ids) {
    if (!g_MainFrame) return;
    CMenuCommands all;
    CollectMenuCommands(g_MainFrame->GetMainMenu(), all);
    for (const MenuCommand& record : all.GetRecords()) ids.push_back(record.id);
  });
}

}  // namespace

// Brings the source layout into the editor first and shows the dialog second, so a null answer for
// a layout that cannot be made or opened leaves no new window behind. A dialog that already exists
// is shown again instead of being made twice.
HCIconsDlg* HCIconsDlg::Open(CLayoutEditor& editor) {
  const std::string source = CIconConfigs::Get().GetSourcePath();
  std::error_code ec;
  // The shipped layout stands in only for a missing source of the default name; a missing source
  // of another name starts empty below.
  if (!fs::exists(source, ec) &&
      IsHCIconsLayout(fs::path(source).filename().string())) {
    const std::string shipped = GetDataFilePath("HCIcons.lyt");
    if (fs::exists(shipped, ec)) fs::copy_file(shipped, source, fs::copy_options::skip_existing, ec);
  }
  if (!fs::exists(source, ec)) {
    // No source layout yet: a new, empty one under its name, in which the
    // icons are drawn.
    if (!editor.LoadLayout("", 1, 0) || !SaveSourceLayout(editor, source)) return nullptr;
  }
  // A source that is already open is not loaded again, which keeps its unsaved changes.
  if (!SamePath(editor.GetWindowPath(), source) && !editor.OpenFile(source.c_str(), 1))
    return nullptr;
  if (g_Editor && g_Editor->hwnd_) {
    // A hidden dialog may show outdated lists and is refreshed; a visible one is left as it is.
    if (!IsWindowVisible(g_Editor->hwnd_)) {
      ShowWindow(g_Editor->hwnd_, SW_SHOW);
      g_Editor->Refresh();
    }
    return g_Editor;
  }
  auto* dialog = new HCIconsDlg(editor);
  HWND made = CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kHCIconsTemplateId)), nullptr,
                                  &DialogProc, reinterpret_cast<LPARAM>(dialog));
  // Without a window nothing else refers to the object yet, so it is deleted here.
  if (!made) {
    delete dialog;
    return nullptr;
  }
  g_Editor = dialog;
  ShowWindow(made, SW_SHOW);
  return dialog;
}

HCIconsDlg::HCIconsDlg(CLayoutEditor& editor) : editor_(editor) {}

HCIconsDlg::~HCIconsDlg() = default;

void HCIconsDlg::OnInitDialog(HWND dialog) {
  // The handle comes first because the helpers called below reach their controls through it.
  hwnd_ = dialog;
  RegisterMenuCommandCollector();
  // The rows show each command's icon beside its name.
  auto list = std::make_unique<CToolBarButtonListBox>();
  // The wrapper is kept only when it has taken over the list control; otherwise it is dropped and
  // the dialog goes on without it.
  if (HWND rows = GetDlgItem(dialog, kHciCommands); rows && list->SubclassWindow(rows)) {
    list->SetIconSetMode(true);
    list->SetMenuCommandItems(true);
    list_ = std::move(list);
  }
  auto listener = std::make_unique<CSelectionListener>(*this);
  // A tiny child window that is never shown gives the notifier something to send its messages to.
  // It is registered only once that window exists.
  if (listener->CreateEx(0, nullptr, "", WS_CHILD, RECT{0, 0, 1, 1}, dialog, 0)) {
    GetPropbarNotifier().AddWindow(listener.get());
    listener_ = std::move(listener);
  }
  if (CurrentSettingsStore) {
    iconSize_ = CurrentSettingsStore->GetIntDefault("IconSize", 30);
    // The setting is a fraction, 0.3 here, while the dialog's field shows it as the percentage 30.
    float margin = 0.3f;
    CurrentSettingsStore->GetFloat(&margin, "IconMarginPct", ".3");
    margin_ = margin;
    grayscale_ = CurrentSettingsStore->GetIntDefault("IconGrayScale", 0);
  }
  Refresh();
  PlaceWindow();
}

void HCIconsDlg::PlaceWindow() {
  RECT own{};
  GetWindowRect(hwnd_, &own);
  // Only the top of the saved rectangle is used; the left edge is worked out anew from the main
  // window, and the size stays that of the dialog.
  const RECT saved = LoadWindowRect(kPlacementKey);
  const bool valid = saved.left != kWindowRectNotStored && saved.top != kWindowRectNotStored &&
                     saved.bottom > saved.top && saved.right > saved.left;
  // The editor stands at the main window's right edge, at the top it had.
  HWND main = g_MainFrame ? g_MainFrame->GetSafeHwnd() : nullptr;
  if (!main && editor_.GetWorkWindow()) main = GetAncestor(editor_.GetWorkWindow(), GA_ROOT);
  // With no main window the frame is the dialog's own rectangle, so frame.right - width gives back
  // its present left edge. With a frame ending at 1900 and a width of 400, the dialog starts at
  // 1500.
  RECT frame = own;
  if (main) GetWindowRect(main, &frame);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  const int top = valid ? saved.top : own.top;
  MoveWindow(hwnd_, frame.right - width, top, width, height, TRUE);
  // Set only after the move: the WM_MOVE and WM_SIZE messages of creation and of MoveWindow must
  // not overwrite the stored placement before it has been read.
  placementKnown_ = true;
  SaveWindowRect(hwnd_, kPlacementKey);
}

void HCIconsDlg::OnMoveOrSize() {
  if (placementKnown_ && hwnd_) SaveWindowRect(hwnd_, kPlacementKey);
}

std::string HCIconsDlg::ComboText(int id) const {
  // Answers the selected entry's text, or an empty string when nothing is selected; callers use
  // that emptiness as their test for a missing selection.
  const auto at = static_cast<int>(SendDlgItemMessage(hwnd_, id, CB_GETCURSEL, 0, 0));
  if (at < 0) return {};
  char text[300] = {};
  SendDlgItemMessage(hwnd_, id, CB_GETLBTEXT, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(text));
  return text;
}

// Refills the lists and controls from the files in the icons folder and the current configuration.
// A non-empty select names the configuration to show in place of the current one.
void HCIconsDlg::Refresh(const std::string& select) {
  CIconConfigs& configs = CIconConfigs::Get();
  const ToolboxConfig& current = CurrentToolboxConfig();
  // The source layouts of the Icons folder.
  SendDlgItemMessage(hwnd_, kHciSource, CB_RESETCONTENT, 0, 0);
  std::vector<std::string> sources;
  std::error_code ec;
  for (fs::directory_iterator it(configs.GetFolder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".lyt") sources.push_back(it->path().filename().string());
  std::sort(sources.begin(), sources.end());
  for (const std::string& name : sources)
    SendDlgItemMessage(hwnd_, kHciSource, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // A start index of -1 makes the search cover the whole list from its first entry.
  LRESULT at = SendDlgItemMessage(hwnd_, kHciSource, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(current.sourceFile.c_str()));
  if (at == CB_ERR) {
    TraceMsg("Selecting '%s' didn't work! default to first in list", current.sourceFile.c_str());
    at = 0;
  }
  SendDlgItemMessage(hwnd_, kHciSource, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  // While a configuration switch is under way the configuration list is left alone, so the entry
  // the user has just picked stays selected.
  if (!switching_) {
    // Read before the list is emptied, as the last choice when neither the requested nor the
    // current name is found. If this fails too, the index stays at -1 and nothing is selected.
    const std::string was = ComboText(kHciConfig);
    configs.LoadConfigurations();
    SendDlgItemMessage(hwnd_, kHciConfig, CB_RESETCONTENT, 0, 0);
    for (const std::string& file : configs.GetFiles()) {
      const std::string name = ConfigurationBaseName(file);
      SendDlgItemMessage(hwnd_, kHciConfig, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    const std::string wanted = !select.empty() ? select : current.name;
    LRESULT found = SendDlgItemMessage(hwnd_, kHciConfig, CB_FINDSTRINGEXACT,
                                       static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(wanted.c_str()));
    if (found == CB_ERR)
      found = SendDlgItemMessage(hwnd_, kHciConfig, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(was.c_str()));
    SendDlgItemMessage(hwnd_, kHciConfig, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  FillCommands();
  // Taken over before WriteControls, which shows the member rather than the configuration's own
  // value.
  defaultToolbars_ = current.defaultToolbars;
  WriteControls();
}

void HCIconsDlg::FillCommands() {
  // The selection is remembered by command, not by row, because the menu may give a different
  // order or number of rows after the refill. The scroll position is remembered by row.
  const unsigned kept = SelectedCommand();
  const auto top = SendDlgItemMessage(hwnd_, kHciCommands, LB_GETTOPINDEX, 0, 0);
  // The rows are removed before commands_ is cleared, since each row's item data points at a
  // record in it.
  SendDlgItemMessage(hwnd_, kHciCommands, LB_RESETCONTENT, 0, 0);
  commands_.Clear();
  if (g_MainFrame) CollectMenuCommands(g_MainFrame->GetMainMenu(), commands_);
  // These extra rows let artwork be assigned to the two backgrounds and to the mark for unassigned
  // commands, which have no menu entry of their own.
  for (const auto& [id, name] : {std::pair<unsigned, const char*>{1, "(pressed)"},
                                 {2, "(hover)"},
                                 {kNotAssignedCommand, "(not assigned)"}}) {
    MenuCommand record;
    record.id = id;
    record.name = name;
    commands_.Add(record);
  }
  CUnassignedHighlight::Get().Rebuild();
  // Rows as high as the icons are wide.
  const int height = TheHCIcons().GetIconWidth();
  SendDlgItemMessage(hwnd_, kHciCommands, LB_SETITEMHEIGHT, 0,
                     height > 0 ? height : CToolBarButtonListBox::kRowHeight);
  int select = -1;
  // The rows are made only after the last record has been added: adding more could move the
  // records and leave the stored addresses dangling.
  for (const MenuCommand& record : commands_.GetRecords()) {
    const auto row = static_cast<int>(SendDlgItemMessage(hwnd_, kHciCommands, LB_ADDSTRING, 0,
                                                         reinterpret_cast<LPARAM>(record.name.c_str())));
    SendDlgItemMessage(hwnd_, kHciCommands, LB_SETITEMDATA, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&record));
    // When a command occurs more than once in the list, its first row is selected. If it is gone,
    // select stays -1 and clears the selection.
    if (record.id == kept && select < 0) select = row;
  }
  // While this flag is set, OnCommandSelected and OnAssign return at once, so placing the row does
  // not select or change any graphics.
  selecting_ = true;
  SendDlgItemMessage(hwnd_, kHciCommands, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
  SendDlgItemMessage(hwnd_, kHciCommands, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  selecting_ = false;
}

// Answers 0 when there is no window or no valid row, and callers take 0 as no command. The row
// number indexes the records directly, so the list has to keep the order in which they were added.
unsigned HCIconsDlg::SelectedCommand() const {
  if (!hwnd_) return 0;
  const auto row = static_cast<int>(SendDlgItemMessage(hwnd_, kHciCommands, LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= commands_.GetCount()) return 0;
  return commands_.GetRecords()[static_cast<std::size_t>(row)].id;
}

void HCIconsDlg::ReadControls() {
  BOOL ok = FALSE;
  iconSize_ = static_cast<int>(GetDlgItemInt(hwnd_, kHciSize, &ok, TRUE));
  // Text that is not a number becomes size 0, which OnRenderAll refuses.
  if (!ok) iconSize_ = 0;
  char text[100] = {};
  GetDlgItemText(hwnd_, kHciMargin, text, sizeof text);
  // A field reading "30" gives 0.3; text that does not begin with a number gives 0.
  margin_ = static_cast<float>(std::atof(text) / 100.0);
  grayscale_ = IsDlgButtonChecked(hwnd_, kHciGrayscale) ? 1 : 0;
  char toolbars[200] = {};
  GetDlgItemText(hwnd_, kHciToolbars, toolbars, sizeof toolbars);
  defaultToolbars_ = StrippedText(toolbars);
}

void HCIconsDlg::WriteControls() {
  SetDlgItemInt(hwnd_, kHciSize, static_cast<UINT>(iconSize_), TRUE);
  char text[40];
  // The inverse of the reading in ReadControls. A stored 0.3f is slightly more than 0.3, but %g
  // keeps six significant digits and prints "30".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(margin_) * 100.0);
  SetDlgItemText(hwnd_, kHciMargin, text);
  CheckDlgButton(hwnd_, kHciGrayscale, grayscale_ ? 1 : 0);
  // The highlight state belongs to the shared highlight object, so it is asked there and not kept
  // in the dialog.
  CheckDlgButton(hwnd_, kHciHighlight, CUnassignedHighlight::Get().IsOn() ? 1 : 0);
  SetDlgItemText(hwnd_, kHciToolbars, defaultToolbars_.c_str());
}

void HCIconsDlg::SaveValues() {
  if (ComboText(kHciConfig).empty() || ComboText(kHciSource).empty()) return;
  ReadControls();
  switching_ = true;
  // The values go to the current configuration, not to the one named in the list. When the user
  // has just picked another entry, the list already shows the new name while the values still
  // belong to the old one.
  const ToolboxConfig& current = CurrentToolboxConfig();
  CIconConfigs::Get().UpdateConfiguration(current.name, current.sourceFile,
                                          TheToolboxFamilies().GetDefinition(), iconSize_, margin_,
                                          grayscale_, defaultToolbars_);
  // The flag is cleared here whatever it was before, so a caller that needs it set must set it
  // again after this call.
  switching_ = false;
}

void HCIconsDlg::OnObjectSelected(CBaseGraphic* graphic) {
  // The address arrived in a window message, so the graphic is checked for still being valid
  // before it is used.
  if (!hwnd_ || !graphic || !CBaseGraphic::IsValid(graphic)) return;
  TraceMsg("HCIconsDlg: object selected");
  unsigned command = 0;
  bool same = true;
  graphic->ForEachPart([&](CBaseGraphic* each) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(each);
    const unsigned id = part ? part->CommandID : 0;
    TraceMsg("Selected object's menu command ID: %d", static_cast<int>(id));
    // Parts without a command do not count against the match: ids 5, 0, 5 select the row of
    // command 5, while 5 and 7 select none.
    if (id == 0) return;
    if (command != 0 && id != command) same = false;
    command = id;
  });
  int row = -1;
  if (same && command != 0) {
    const auto& rows = commands_.GetRecords();
    for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
      if (rows[i].id == command) row = static_cast<int>(i);
  }
  // Without the flag, following the editor's selection could start a new selection in the editor.
  // A row of -1 clears the list's selection.
  selecting_ = true;
  SendDlgItemMessage(hwnd_, kHciCommands, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  selecting_ = false;
}

// Takes the command off the parts that carry it anywhere in the layout, together with its text and
// name. A null position starts the walk at the first graphic.
void HCIconsDlg::ClearCommand(unsigned command) {
  void* position = nullptr;
  while (CGraphic* part = editor_.GetNextGraphic(position)) {
    if (part->CommandID != command) continue;
    part->CommandID = 0;
    part->CommandText[0] = 0;
    part->SetName("Untitled");
  }
}

void HCIconsDlg::OnHighlightUnassigned() {
  CUnassignedHighlight& highlight = CUnassignedHighlight::Get();
  // The list of unassigned commands is rebuilt before the repaint, so that the view is drawn with
  // the new state.
  highlight.SetOn(IsDlgButtonChecked(hwnd_, kHciHighlight) != 0);
  highlight.Rebuild();
  editor_.RepaintViewAtOnce();
}

// Shows the artwork of the chosen command in the editor or, with Alt held, takes the command away
// from its artwork and renders again.
void HCIconsDlg::OnCommandSelected(bool alt) {
  if (selecting_) return;
  ReadControls();
  const unsigned command = SelectedCommand();
  if (command == 0) return;
  if (alt) {
    ClearCommand(command);
    // The command is handed on as cleared so that its old picture is not carried over into the new
    // table.
    OnRenderAll(command);
    return;
  }
  const std::vector<CBaseGraphic*> graphics = FindIconGraphics(editor_, command);
  if (graphics.empty()) return;
  if (graphics.size() == 1) {
    editor_.SelectGraphic(graphics.front());
    return;
  }
  // Several: the top-level group all of them lie in, else a new group of
  // them, so that the icon's artwork moves as one.
  CBaseGraphic* top = CBaseGraphic::GetTopGroup(graphics.front());
  bool shared = top != nullptr;
  for (CBaseGraphic* graphic : graphics)
    shared = shared && CBaseGraphic::GetTopGroup(graphic) == top;
  if (shared) {
    editor_.SelectGraphic(top);
    return;
  }
  // The old selection is dropped before grouping, and the scope brackets the grouping as one
  // action named "Group".
  editor_.DeselectObj(true);
  CActionGroupScope scope("Group", __LINE__, __FILE__);
  editor_.GroupObjects(graphics, false);
  scope.Stop(__LINE__, __FILE__);
}

// Gives the selected command to each part of the editor's current object, then renders the icons
// again.
void HCIconsDlg::OnAssign() {
  if (selecting_) return;
  const unsigned command = SelectedCommand();
  CBaseGraphic* object = editor_.GetCurrentObject();
  if (command == 0 || !object) return;
  const MenuCommand* record = commands_.Find(command);
  const std::string name = record ? record->name : std::string();
  // The former carriers lose the command first, so it ends up on this object alone. In the
  // opposite order the walk would also wipe the assignment just made.
  ClearCommand(command);
  object->ForEachPart([&](CBaseGraphic* graphic) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
    if (!part) return;
    TraceMsg("Setting command ID of '%s' to %d (%s)", part->Name, static_cast<int>(command),
             name.c_str());
    part->CommandID = command;
    // A name longer than the field is cut to fit and still ends in a null character.
    std::snprintf(part->CommandText, sizeof part->CommandText, "%s", name.c_str());
    part->SetName(name.c_str());
  });
  OnRenderAll();
}

// Renders the artwork of the open layout, merges in older pictures that have no artwork here,
// writes the icon file and rebuilds what shows the icons. The cleared command is the one whose
// older picture must not be merged in. The early exits come before the icon table is touched.
bool HCIconsDlg::OnRenderAll(unsigned cleared) {
  ReadControls();
  if (iconSize_ <= 0) {
    AppMessageBox(TranslateText("Icon size must be greater than 0"), nullptr, MB_OK);
    return false;
  }
  if (iconSize_ >= 100) {
    AppMessageBox(TranslateText("Icon size must be less than 100"), nullptr, MB_OK);
    return false;
  }
  void* position = nullptr;
  // A layout with no graphics at all ends the run without a message and before any setting is
  // stored.
  if (!editor_.GetNextGraphic(position)) return false;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetInt("IconSize", iconSize_);
    CurrentSettingsStore->SetFloat("IconMarginPct", margin_);
    CurrentSettingsStore->SetInt("Globals.HCIconMode", 1);
    CurrentSettingsStore->SetInt("IconGrayScale", grayscale_);
  }
  SaveValues();
  std::vector<unsigned> ids;
  // Commands without artwork are left out here, and their existing pictures are picked up below.
  for (const MenuCommand& record : commands_.GetRecords())
    if (!FindIconGraphics(editor_, record.id).empty()) ids.push_back(record.id);
  if (ids.empty()) {
    Say("This layout contains no graphics assigned to commands.", MB_OK | MB_ICONWARNING);
    return false;
  }
  SaveOpenLayout(editor_);
  CHCIcons& table = TheHCIcons();
  // A source layout holding the artwork of some icons only would otherwise
  // leave the icon file with those alone, and the toolbox, which drops
  // every command without a picture from its configuration, all but empty.
  std::vector<HCIcon> kept;
  for (int i = 0; i < table.GetCount(); ++i) {
    const HCIcon& icon = table[i];
    // The pictures are copied because Clear destroys the entries. With icons 1, 2, 10 and 11 in
    // the table and artwork for 10 only, the copies are 1, 2 and 11; if 11 was cleared, only 1 and
    // 2.
    if (icon.HasBitmap() && icon.id != cleared &&
        std::find(ids.begin(), ids.end(), icon.id) == ids.end())
      kept.push_back(icon);
  }
  table.Clear();
  RenderIcons(editor_, ids, iconSize_, margin_, grayscale_ != 0, table);
  // The icon file holds icons of one size: a kept picture of another size
  // is resampled to the rendered one.
  const int side = table.GetCount() > 0 ? table[0].width : iconSize_;
  for (HCIcon& icon : kept) {
    std::vector<std::uint8_t> pixels = std::move(icon.pixels);
    if (icon.width != side || icon.height != side) {
      std::vector<std::uint8_t> scaled(static_cast<std::size_t>(side) * side * 4);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          // Nearest-pixel sampling, multiplying before dividing. Going from 30 to 40 pixels,
          // column 39 reads 39 * 30 / 40 = 29, the last source column, so the index stays inside
          // the picture.
          const std::size_t from =
              (static_cast<std::size_t>(y * icon.height / side) * icon.width + x * icon.width / side) * 4;
          std::copy_n(&pixels[from], 4, &scaled[(static_cast<std::size_t>(y) * side + x) * 4]);
        }
      pixels = std::move(scaled);
    }
    table.AddIcon(icon.id, side, side, std::move(pixels));
  }
  if (IsDeveloperMode()) {
    std::string error;
    // Fewer copies than icons means that the writing stopped early, and the reason is shown. This
    // does not stop the run.
    if (SaveRenderedIconCopies(table, commands_, GetDataFilePath("RenderedIcons"), &error) <
        table.GetCount())
      AppMessageBox(error.c_str(), nullptr, MB_OK | MB_ICONWARNING);
  }
  CUnassignedHighlight::Get().Rebuild();
  if (table.GetCount() == 0) {
    Say("No icons to save!", MB_OK);
    return false;
  }
  const std::string path = CurrentToolboxConfig().GetHciPath();
  if (SaveHighColorIcons(path, table)) {
    MessageBeep(MB_OK);
  } else {
    char text[900];
    std::snprintf(text, sizeof text, "%s\n\n%s", FormatTemp(TranslateText("Saving %s"), path.c_str()),
                  GetSystemErrorText(errno));
    AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
  }
  // The icons are loaded before the toolbox and the toolbars are set up again, because those draw
  // from the icon table.
  LoadHighColorIcons();
  if (g_MainFrame) {
    g_MainFrame->ConfigureToolbox();
    LoadToolboxSettings();
    g_MainFrame->RecalcLayout();
  }
  // The row height follows the icon width, so the command list is refilled once the icons have
  // changed.
  FillCommands();
  RebuildAllGroupToolbars();
  editor_.RepaintViewAtOnce();
  return true;
}

void HCIconsDlg::OpenSourceLayout() {
  const std::string source = CIconConfigs::Get().GetSourcePath();
  if (SamePath(editor_.GetWindowPath(), source)) return;
  // Opening another layout replaces the one in the editor, so the present one is written to its
  // file first.
  SaveOpenLayout(editor_);
  std::error_code ec;
  // If the new source does not exist, the old layout simply stays open.
  if (fs::exists(source, ec)) editor_.OpenFile(source.c_str(), 0);
}

// Saves the values of the configuration being left, switches to the chosen one with its layout and
// icons, and then shows its values. The order matters, because SaveValues writes to whichever
// configuration is current.
void HCIconsDlg::OnConfigurationChanged() {
  const std::string chosen = ComboText(kHciConfig);
  if (chosen.empty() || ComboText(kHciSource).empty()) return;
  switching_ = true;
  SaveValues();
  // SaveValues has just cleared the flag, and it is needed again for the selection and the opening
  // of the layout.
  switching_ = true;
  CIconConfigs::Get().SelectConfiguration(chosen, true);
  OpenSourceLayout();
  switching_ = false;
  LoadHighColorIcons();
  if (g_MainFrame) {
    g_MainFrame->ConfigureToolbox();
    LoadToolboxSettings();
    g_MainFrame->RecalcLayout();
  }
  const ToolboxConfig& current = CurrentToolboxConfig();
  // Refresh takes over only the default toolbars from the configuration, so these three are copied
  // before it writes the controls.
  iconSize_ = current.iconSize;
  margin_ = current.margin;
  grayscale_ = current.grayscale;
  switching_ = true;
  Refresh();
  switching_ = false;
  RebuildAllGroupToolbars();
}

void HCIconsDlg::OnSourceChanged() {
  const std::string source = ComboText(kHciSource);
  if (source.empty() || ComboText(kHciConfig).empty()) return;
  // The new source is recorded before the layout is opened, since OpenSourceLayout asks the
  // configuration set for the path.
  CIconConfigs::Get().SetSourceFile(CurrentToolboxConfig().name, source);
  OpenSourceLayout();
}

// Makes a new configuration by copying the files of the selected one under the new name.
void HCIconsDlg::OnNew(const std::string& name) {
  const std::string old = ComboText(kHciConfig);
  if (old.empty()) {
    Say("You must first select a configuration to copy from.", MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string fresh = ConfigurationBaseName(name);
  if (fresh.empty()) return;
  const std::string folder = CIconConfigs::Get().GetFolder();
  std::error_code ec;
  // A file that cannot be copied, such as a missing ".grp", is passed over without a message.
  // Files already present under the new name are overwritten.
  for (const char* extension : {".hci", ".tbx", ".grp"})
    fs::copy_file(folder + old + extension, folder + fresh + extension,
                  fs::copy_options::overwrite_existing, ec);
  CIconConfigs::Get().AddConfiguration(fresh);
  if (g_MainFrame) g_MainFrame->LoadIconSets();
  Refresh(fresh);
}

void HCIconsDlg::OnRename(const std::string& name) {
  if (ComboText(kHciConfig).empty()) return;
  const std::string fresh = ConfigurationBaseName(name);
  if (fresh.empty()) return;
  CIconConfigs& configs = CIconConfigs::Get();
  // The set is read again after the renaming, and only then can the configuration be selected
  // under its new name.
  configs.RenameConfiguration(fresh);
  configs.LoadConfigurations();
  configs.SelectConfiguration(fresh, false);
  Refresh(fresh);
  if (g_MainFrame) g_MainFrame->LoadIconSets();
}

void HCIconsDlg::OnRemove() {
  const std::string name = ComboText(kHciConfig);
  if (name.empty()) return;
  if (AppMessageBox(FormatTemp(TranslateText("Delete icon set '%s'.\n\nAre you sure?"), name.c_str()),
                    nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CIconConfigs& configs = CIconConfigs::Get();
  for (const char* extension : {".hci", ".tbx"}) {
    const std::string path = configs.GetFolder() + name + extension;
    std::error_code ec;
    // Removing a file that does not exist returns false without an error code, so only real
    // failures are reported. The loop then goes on to the next file.
    if (!fs::remove(path, ec) && ec) {
      char text[900];
      std::snprintf(text, sizeof text, "%s\n\n%s", FormatTemp(TranslateText("Deleting '%s'"), path.c_str()),
                    ec.message().c_str());
      AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    }
  }
  // The first configuration that is left becomes the current one.
  configs.LoadConfigurations();
  std::string next;
  for (const ToolboxConfig& config : configs.GetConfigurations())
    if (config.name != name) {
      next = config.name;
      break;
    }
  // With no configuration left nothing is selected, and Refresh receives an empty name.
  if (!next.empty()) configs.SelectConfiguration(next, false);
  Refresh(next);
  if (g_MainFrame) g_MainFrame->LoadIconSets();
}

// The window is hidden and not destroyed, so Open can show the same dialog again.
void HCIconsDlg::OnClose() {
  SaveValues();
  RebuildAllGroupToolbars();
  ShowWindow(hwnd_, SW_HIDE);
}

INT_PTR HCIconsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, which is why the branches for earlier
  // messages test it.
  auto* self = reinterpret_cast<HCIconsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // The command list draws its own rows.
  LRESULT reflected = 0;
  if (self && (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) &&
      CWnd::ReflectToChild(dialog, msg, wParam, lParam, &reflected)) {
    // A dialog procedure hands back a message's result through this slot; its own return value
    // only says that the message was handled.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, reflected);
    return TRUE;
  }
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<HCIconsDlg*>(lParam);
      // Stored before the initialisation runs, because messages sent during it, such as the
      // WM_MOVE caused by PlaceWindow, already need the object.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case kHciCommands:
          // The high bit tells whether Alt was down when the message being handled was queued.
          if (code == LBN_SELCHANGE)
            self->OnCommandSelected((GetKeyState(VK_MENU) & 0x8000) != 0);
          else if (code == LBN_DBLCLK)
            self->OnAssign();
          return TRUE;
        case kHciConfig:
          if (code == CBN_SELCHANGE) self->OnConfigurationChanged();
          return TRUE;
        case kHciSource:
          if (code == CBN_SELCHANGE) self->OnSourceChanged();
          return TRUE;
        case kHciRender:
          self->OnRenderAll();
          return TRUE;
        case kHciNew: {
          CGetStringDlg ask(dialog, TranslateText("New Configuration"),
                            TranslateText("Enter the name of the new configuration"));
          // With no configuration selected there is nothing to copy, so no name is asked for;
          // OnNew gets an empty one and shows its warning.
          if (self->ComboText(kHciConfig).empty()) {
            self->OnNew("");
          } else if (ask.DoModal() == IDOK) {
            self->OnNew(ask.value);
          }
          return TRUE;
        }
        case kHciRename: {
          const std::string old = self->ComboText(kHciConfig);
          if (old.empty()) return TRUE;
          CGetStringDlg ask(dialog, TranslateText("Rename Icon Configuration"),
                            FormatTemp(TranslateText("Rename %s to:"), old.c_str()));
          if (ask.DoModal() == IDOK) self->OnRename(ask.value);
          return TRUE;
        }
        case kHciRemove:
          self->OnRemove();
          return TRUE;
        case kHelpButton:
          ShowHelpTopic("HighColorIconEditor");
          return TRUE;
        case kHciHighlight:
          self->OnHighlightUnassigned();
          return TRUE;
        // Accepted without action, so pressing Enter in a field does not close the editor.
        case IDOK:
          return TRUE;
        case IDCANCEL:
          self->OnClose();
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_MOVE:
    case WM_SIZE:
      if (self) self->OnMoveOrSize();
      // The placement is only noted; answering FALSE lets the default handling go on.
      return FALSE;
    case WM_HELP:
      ShowHelpTopic("High_Color_Icon_Editor.htm");
      return TRUE;
    default:
      return FALSE;
  }
}
