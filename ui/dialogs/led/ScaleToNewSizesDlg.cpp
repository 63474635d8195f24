#include "ui/dialogs/led/ScaleToNewSizesDlg.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/files/PlainFileName.h"
#include "core/logs/Trace.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/led/ScaleToNewSizesDlgInternals.h"

namespace fs = std::filesystem;

namespace scale_to_new_sizes_internals {

CScaleToNewSizesDlg* g_current = nullptr;

}  // namespace scale_to_new_sizes_internals

using scale_to_new_sizes_internals::g_current;

namespace {

enum : int {
  kPath = 1023,
  kBrowse = 2102,
  kFilenameBase = 2101,
  kCurrentSize = 2104,
  kAddSize = 2103,
  kAdd = 2098,
  kRemove = 2099,
  kSizeList = 2097,
  kProgress = 1173,
  kCreateObjects = 2105,
  kCreateFiles = 2100,
};

constexpr const char* kTemplateName = "_ledscale_tmp.lm";
constexpr const char* kPathKey = "ScaleSizeBasePath";
constexpr const char* kBaseKey = "ScaleSizeBaseFilename";
// One tab stop at 40 dialog units between the size and its file name.
constexpr int kListTabStop = 40;
// The next size stands this far above the one before.
constexpr float kStackGap = 1.0f;
constexpr float kZoomMargin = 0.03f;

// The run, kept between its posted steps: one run at a time.
int g_sizeIndex = 0;
std::string g_baseName;
std::string g_templatePath;

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void Warn(const char* text) { AppMessageBox(TranslateText(text), nullptr, MB_ICONEXCLAMATION); }

std::string Setting(const char* key) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, "") : std::string();
}

void StoreSetting(const char* key, const std::string& value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, value.c_str());
}

}  // namespace

HWND CScaleToNewSizesDlg::currentWindow_ = nullptr;

CScaleToNewSizesDlg::CScaleToNewSizesDlg(CLayoutEditor& editor) : editor_(editor) {
  g_current = this;
}

CScaleToNewSizesDlg::~CScaleToNewSizesDlg() {
  if (g_current == this) {
    g_current = nullptr;
    currentWindow_ = nullptr;
  }
}

void CScaleToNewSizesDlg::Open(CLayoutEditor& editor, HWND parent) {
  if (!IsDeveloperMode()) return;
  // The window owns its dialog: destroying it deletes the old one.
  if (g_current && g_current->window_) DestroyWindow(g_current->window_);
  auto* dialog = new CScaleToNewSizesDlg(editor);
  const HWND made = CreateDialogParam(nullptr, "SCALETONEWSIZES", parent, &DialogProc,
                                      reinterpret_cast<LPARAM>(dialog));
  if (!made) {
    delete dialog;
    return;
  }
  ShowWindow(made, SW_SHOW);
  UpdateWindow(made);
}

bool CScaleToNewSizesDlg::OnForwardedCommand(UINT id) {
  CScaleToNewSizesDlg* dialog = g_current;
  if (id != kCmdNextStep || !dialog || !dialog->window_ || !IsWindow(dialog->window_)) return false;
  dialog->NextStep();
  return true;
}

INT_PTR CScaleToNewSizesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CScaleToNewSizesDlg*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CScaleToNewSizesDlg*>(lParam);
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      // The tool's "populate all" waits until the tool's bar is up.
      if (self->barCommand_.WaitForBar(dialog, wParam, lParam, self->editor_)) return TRUE;
      return self->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      if (self) {
        SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        delete self;
      }
      if (currentWindow_ == dialog) currentWindow_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void CScaleToNewSizesDlg::OnInitDialog() {
  currentWindow_ = window_;
  const fs::path layout(editor_.GetWindowPath());
  path_ = layout.has_parent_path() ? layout.parent_path().string() : std::string();
  filenameBase_ = layout.stem().string();
  const CBaseGraphic* current = editor_.GetCurrentObject();
  float height = 0;
  if (current) {
    const FRECT bounds = current->GetRotatedBounds();
    height = bounds.top - bounds.bottom;
  }
  currentSize_ = FormatLengthWithUnit(height, -1, true);
  if (path_.empty()) path_ = Setting(kPathKey);
  if (filenameBase_.empty()) filenameBase_ = Setting(kBaseKey);
  SetDlgItemText(window_, kPath, path_.c_str());
  SetDlgItemText(window_, kFilenameBase, filenameBase_.c_str());
  SetDlgItemText(window_, kCurrentSize, currentSize_.c_str());
  SetDlgItemText(window_, kAddSize, "");
  int stop = kListTabStop;
  SendDlgItemMessage(window_, kSizeList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

void CScaleToNewSizesDlg::ReadControls() {
  addSize_ = ItemText(window_, kAddSize);
  currentSize_ = ItemText(window_, kCurrentSize);
  path_ = ItemText(window_, kPath);
  filenameBase_ = ItemText(window_, kFilenameBase);
}

void CScaleToNewSizesDlg::FillList() {
  SendDlgItemMessage(window_, kSizeList, LB_RESETCONTENT, 0, 0);
  for (const SizeItem& item : sizes_) {
    const std::string line = FormatTemp511("%.2f%s%s", static_cast<double>(item.size), "\t",
                                           item.fileName.c_str());
    SendDlgItemMessage(window_, kSizeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

void CScaleToNewSizesDlg::OnAdd() {
  ReadControls();
  // The base names a file in the chosen folder: a folder or a way out of it
  // in the name would write the size files somewhere else.
  if (!IsPlainFileNamePart(filenameBase_)) {
    AppMessageBox(FormatTemp511(TranslateText("'%s' is no plain file name: choose a filename base "
                                              "without a folder."),
                                filenameBase_.c_str()),
                  nullptr, MB_ICONEXCLAMATION);
    return;
  }
  SizeItem item;
  item.size = static_cast<float>(ParseLength(addSize_.c_str(), nullptr, true));
  item.fileName = std::string(JoinPath(path_.c_str(), filenameBase_.c_str())) +
                  FormatTemp(" - %.3f.lm", static_cast<double>(item.size));
  sizes_.push_back(item);
  StoreSetting(kPathKey, path_);
  StoreSetting(kBaseKey, filenameBase_);
  FillList();
}

void CScaleToNewSizesDlg::OnRemove() {
  const auto at = static_cast<int>(SendDlgItemMessage(window_, kSizeList, LB_GETCURSEL, 0, 0));
  if (at < 0 || static_cast<std::size_t>(at) >= sizes_.size()) return;
  sizes_.erase(sizes_.begin() + at);
  FillList();
}

bool CScaleToNewSizesDlg::OnCommand(UINT id) {
  switch (id) {
    case kAdd:
      OnAdd();
      return true;
    case kRemove:
      OnRemove();
      return true;
    case kCreateFiles:
      StartRun(true);
      return true;
    case kCreateObjects:
      StartRun(false);
      return true;
    case kCmdNextStep:
      NextStep();
      return true;
    case kCmdPopulateAll:
      editor_.PostCommand(CRudevUvedTool::kCmdOpenPathPopSizes);
      return true;
    case kBrowse:
    case kPath:
      return true;
    case IDCANCEL:
      DestroyWindow(window_);
      return true;
    default:
      return false;
  }
}

void CScaleToNewSizesDlg::StartRun(bool fileMode) {
  fileMode_ = fileMode;
  sourceGroup_ = nullptr;
  if (!fileMode) {
    sourceGroup_ = editor_.GetCurGroup();
    if (sourceGroup_) {
      const FRECT bounds = sourceGroup_->GetRotatedBounds();
      referenceBottom_ = bounds.bottom;
      referenceTop_ = bounds.top;
    }
  }
  FirstStep();
}

void CScaleToNewSizesDlg::FirstStep() {
  g_baseName = GetPathWithoutExtension(editor_.GetWindowPath().c_str());
  g_templatePath = GetDataFilePath(kTemplateName);
  // The template keeps the layout as it was, to start each size file from;
  // the layout's own file and name stay as they are.
  if (!SaveLayout(editor_, g_templatePath.c_str(), 7.0f, 1, 1, 0, 1, 0, "")) {
    TraceMsg("Scale to sizes: the template %s was not saved", g_templatePath.c_str());
    return;
  }
  g_sizeIndex = 0;
  SizeLoop();
}

void CScaleToNewSizesDlg::NextStep() {
  ++g_sizeIndex;
  if (fileMode_ && g_sizeIndex >= 1 && static_cast<std::size_t>(g_sizeIndex) <= sizes_.size())
    SaveSizeFile(sizes_[static_cast<std::size_t>(g_sizeIndex - 1)]);
  ShowProgress();
  if (static_cast<std::size_t>(g_sizeIndex) >= sizes_.size()) {
    Warn("All sizes created.");
    return;
  }
  if (fileMode_) {
    // The tool lets go of the letters of the layout that goes.
    editor_.ResetEditTool(false);
    editor_.NoSelection();
    if (!editor_.OpenFile(g_templatePath.c_str(), 0) || editor_.GetGraphicCount() == 0) {
      Warn("Internal error: Unable to load template file back in.");
      return;
    }
  }
  SizeLoop();
}

bool CScaleToNewSizesDlg::SaveSizeFile(const SizeItem& item) {
  // Each size goes to the file the list showed for it; a file that is
  // there already is replaced only when the user says so.
  std::error_code error;
  if (fs::exists(item.fileName, error) &&
      AppMessageBox(FormatTemp511(TranslateText("%s already exists.\nDo you want to replace it?"),
                                  item.fileName.c_str()),
                    nullptr, MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  editor_.SetDocumentPath(item.fileName);
  return SaveLayout(editor_, item.fileName.c_str(), 7.0f, 1, 0, 0, 1, 0, "") != 0;
}

void CScaleToNewSizesDlg::ShowProgress() {
  if (!window_) return;
  const int count = static_cast<int>(sizes_.size());
  SendDlgItemMessage(window_, kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, count > 0 ? count : 1));
  SendDlgItemMessage(window_, kProgress, PBM_SETPOS, static_cast<WPARAM>(g_sizeIndex), 0);
}

void CScaleToNewSizesDlg::SizeLoop() {
  if (fileMode_) {
    editor_.GroupAll(true, true, false);
    editor_.UpdateNow();
  }
  ShowProgress();
  CBaseGraphic* group = nullptr;
  float distance = 0;
  while (static_cast<std::size_t>(g_sizeIndex) < sizes_.size()) {
    void* position = nullptr;
    const Guideline* first = editor_.GetNextGuide(position);
    const Guideline* second = first ? editor_.GetNextGuide(position) : nullptr;
    if (!second) {
      Warn("Two horizontal guidelines are not present.");
    } else if (!first->IsHorizontal() || !second->IsHorizontal()) {
      Warn("Both guidelines must be horizontal.");
    } else {
      group = sourceGroup_ ? sourceGroup_ : editor_.GroupAll(true, true, false);
      if (group && g_sizeIndex == 0 && !sourceGroup_) {
        const FRECT bounds = group->GetRotatedBounds();
        referenceBottom_ = bounds.bottom;
        referenceTop_ = bounds.top;
      }
      distance = std::fabs(first->y - second->y);
      if (!group || !group->IsGroup()) {
        Warn("Not a group");
      } else if (distance <= 0) {
        Warn("Two horizontal guidelines are not present.");
      } else {
        break;
      }
    }
    // This size cannot be made: the next one is tried.
    ++g_sizeIndex;
    group = nullptr;
  }
  if (!group) {
    ShowProgress();
    return;
  }
  ScaleCopyForSize(group, sizes_[static_cast<std::size_t>(g_sizeIndex)].size, distance);
}

bool CScaleToNewSizesDlg::ScaleCopyForSize(CBaseGraphic* group, float target, float distance) {
  const FRECT bounds = group->GetRotatedBounds();
  const float height = bounds.top - bounds.bottom;
  // The copy is scaled so that the distance between the guidelines, the
  // sign's reference height, becomes the target size.
  const float factor = target / distance;
  CBaseGraphic* copy = group->Copy(0, height * factor * 1.2f, 0, 0, 0);
  if (!copy) {
    TraceMsg("Scale to sizes: no copy of '%s'", group->Name);
    return false;
  }
  copy->MultiplyScaleFactor(factor);
  copy->SetBottom(referenceTop_ + kStackGap, false);
  if (CGroup* copyGroup = copy->GetAsGroup()) copyGroup->NormalizeGroup(0);
  copy->RegenAndUpdate(0);
  editor_.ZoomToGraphics(false, kZoomMargin, false);
  editor_.UpdateNow();
  referenceTop_ = copy->GetRotatedBounds().top;
  editor_.SelectGraphic(copy);
  editor_.ResetEditTool(false);
  // The tool starts on the copy; once its bar is up, the dialog asks it
  // to populate every letter, and its end comes back as 19045.
  editor_.PostCommand(kCmdFreehandLEDTool);
  barCommand_.Queue(kCmdPopulateAll);
  barCommand_.PostTo(window_);
  return true;
}
