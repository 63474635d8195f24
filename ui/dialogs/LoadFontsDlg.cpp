/*
 * Lets the user sort fonts into categories, exclude them and copy new font files into the font
 * folder. Commands change memberships and exclusions at once, then refill the lists they affect.
 * The current category is kept outside the dialog and read back wherever it is needed, while
 * categoryIndex_ holds its combo row, with row 0 standing for all fonts. MarkChanged notes that
 * something was altered, and closing then saves the category names and reloads the fonts; a copy
 * that brought in files asks for that reload too.
 */
#include "ui/dialogs/LoadFontsDlg.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/dialogs/ProcessDialog.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "core/help/ShowHelpTopic.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/TextEncoding.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/FontPreviewWindow.h"
#include "ui/controls/AutoFontCatComboBox.h"
#include "ui/controls/FontCatComboBox.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kStrClose = 56201;
constexpr unsigned kStrDeleteCategory = 56202;
constexpr unsigned kStrCopyingFonts = 56203;
constexpr unsigned kStrBadCategoryName = 56204;
constexpr unsigned kStrChooseFontFolder = 56205;

// The check box's state is kept for the next use in this run.
bool g_trueTypeOnly = false;
// The folder fonts were last copied from in this run.
std::string g_copyFolder;

std::string ListText(HWND dialog, int listId, int row) {
  // The length comes without the terminator, but LB_GETTEXT writes one, so the buffer is one byte
  // longer and is cut afterwards: a 5-byte name uses 6 bytes and ends as 5. An invalid row gives a
  // negative length and an empty text.
  const LRESULT n = SendDlgItemMessage(dialog, listId, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (n < 0) return {};
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

bool IsFontFile(const fs::path& path) {
  std::string ext = path.extension().string();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 can be. Folding the case lets "a.fnt" and "A.FNT" both pass.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".FNT" || ext == ".FNS";
}

std::vector<fs::path> FontFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error code forms keep a missing or unreadable folder from throwing; it simply yields no
  // files. The order of a directory walk is unspecified, hence the sort afterwards.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsFontFile(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The subfolder "Fonts" of the folder, in any letter case; empty when none.
fs::path FontsSubfolder(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "fonts" && it->is_directory(ec)) return it->path();
  }
  return {};
}

bool IsReadOnly(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Only the owner's write permission is looked at. A file whose status cannot be read does not
  // count as read-only.
  return !ec && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void MakeWritable(const fs::path& path) {
  std::error_code ec;
  // A failure is not reported, so a caller that depends on the result has to ask IsReadOnly again.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

// The name of the "NEWFONTCAT" dialog, in and out (UTF-8).
INT_PTR NewCategoryProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* name = reinterpret_cast<std::string*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      // The limit fits the buffer used on OK: 199 characters of at most 4 bytes in UTF-8 are 796
      // bytes, which with the terminator stays within 800.
      SendDlgItemMessage(dialog, kNewFontCatEdit, EM_LIMITTEXT, 199, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && name) {
        char text[800] = {};
        GetDlgItemText(dialog, kNewFontCatEdit, text, sizeof text);
        *name = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

CLoadFontsDlg::CLoadFontsDlg(HWND parent, const FontListSources& sources, std::string categoryFile)
    : parent_(parent), sources_(sources), categoryFile_(std::move(categoryFile)) {}

// Defined here, where CAutoFontCatComboBox is a complete type, as the deletion of the owned combo
// requires.
CLoadFontsDlg::~CLoadFontsDlg() = default;

INT_PTR CLoadFontsDlg::DoModal() {
  // The window class of the preview has to be registered before the dialog is created, because a
  // template with a control of an unknown class cannot be opened.
  CFontPreviewWindow::Register();
  return DoPWDialogParam("LOADFONTS1", parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

CFontManager& CLoadFontsDlg::Fonts() const {
  // A font manager given with the sources takes precedence over the program-wide one, so all code
  // of the dialog should go through this method.
  return sources_.Fonts ? *sources_.Fonts : CFontManager::Instance();
}

INT_PTR CLoadFontsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLoadFontsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // The keyword combo draws its own rows.
  if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM || msg == WM_DELETEITEM) {
    LRESULT result = 0;
    if (CWnd::ReflectToChild(dialog, msg, wParam, lParam, &result)) {
      // A dialog procedure only returns whether it handled the message; the actual result has to
      // be left in DWLP_MSGRESULT.
      SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
    return FALSE;
  }
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLoadFontsDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

void CLoadFontsDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  // The combo comes first because it settles the current category, which FillCategory reads.
  PrepareCategoryCombo();
  CheckDlgButton(dialog, kLoadFontsTrueType, g_trueTypeOnly ? BST_CHECKED : BST_UNCHECKED);
  FillAll();
  FillCategory();
  lastClicked_.clear();
}

void CLoadFontsDlg::PrepareCategoryCombo() {
  // Runs at opening and again after a category is added or deleted. The control is exchanged only
  // the first time; later calls just refill the existing combo.
  if (Globals.UseNewAutoFontCatsCombo71 && !keywordCombo_) {
    // The keyword combo takes the template combo's place and id.
    HWND plain = GetDlgItem(dialog_, kLoadFontsCombo);
    RECT r{};
    if (plain) {
      GetWindowRect(plain, &r);
      // GetWindowRect answers in screen coordinates, while a child window is placed in client
      // coordinates of its parent, so both corners are converted.
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      for (POINT& p : corners) ScreenToClient(dialog_, &p);
      r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
      DestroyWindow(plain);
    }
    keywordCombo_ = std::make_unique<CAutoFontCatComboBox>(sources_.Keywords);
    if (!keywordCombo_->CreateCombo(0, r, dialog_, kLoadFontsCombo)) keywordCombo_.reset();
  }
  if (keywordCombo_) {
    // The category list stays the file's, for new and deleted categories.
    LoadFontCategories(categories_, categoryFile_);
    keywordCombo_->Refill(true);
    const std::string current = GetCurrentFontCategory();
    SetCurrentFontCategory(current);
    // The current category is looked up by its full path. When no row has that path, row 0 is
    // selected.
    int index = 0;
    std::string path;
    for (int i = 0; i < keywordCombo_->GetCount(); ++i)
      if (keywordCombo_->GetTree().GetCategoryPath(i, path, nullptr) && path == current) {
        index = i;
        break;
      }
    keywordCombo_->SetCurSel(index);
    categoryIndex_ = index;
    return;
  }
  const int index =
      PrepareFontCategoryCombo(GetDlgItem(dialog_, kLoadFontsCombo), &categories_, categoryFile_);
  // A negative index, meaning no selection, is stored as 0, the row that SetMembership treats as
  // having no members.
  categoryIndex_ = std::max(index, 0);
}

void CLoadFontsDlg::FillAll() {
  const int tt = g_trueTypeOnly ? kFontListTrueTypeOnly : 0;
  // This list covers the fonts regardless of category: it passes kFontListNoExclude and no
  // category name, where FillCategory passes the current category without that flag.
  FillFontList(dialog_, kLoadFontsAll, kFontListListBox | kFontListNoExclude | tt, "", nullptr,
               sources_);
}

void CLoadFontsDlg::FillCategory() {
  const int tt = g_trueTypeOnly ? kFontListTrueTypeOnly : 0;
  const std::string category = GetCurrentFontCategory();
  FillFontList(dialog_, kLoadFontsCategory, kFontListListBox | tt, "", category.c_str(), sources_);
}

void CLoadFontsDlg::MarkChanged() {
  // Changes are written as they are made and Cancel does not take them back, so the button is
  // relabelled with the first one.
  if (!changed_) SetDlgItemText(dialog_, IDCANCEL, GetResString(kStrClose));
  changed_ = true;
}

bool CLoadFontsDlg::CurrentIsAllFonts() const {
  return GetCurrentFontCategory() == kAllFontsCategory;
}

std::vector<std::string> CLoadFontsDlg::SelectedFonts(int listId) const {
  std::vector<std::string> files;
  // The count is also negative for a list box without multiple selection, and the result is then
  // empty.
  const LRESULT count = SendDlgItemMessage(dialog_, listId, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return files;
  std::vector<int> rows(static_cast<std::size_t>(count));
  const LRESULT n = SendDlgItemMessage(dialog_, listId, LB_GETSELITEMS, rows.size(),
                                       reinterpret_cast<LPARAM>(rows.data()));
  for (LRESULT i = 0; i < n; ++i) {
    // The list shows names while the settings are keyed by file, so each line is looked up again;
    // a line without an entry is left out.
    if (const FONTDESC* entry = FindListedFont(Fonts(), ListText(dialog_, listId, rows[i])))
      files.emplace_back(entry->FileName);
  }
  return files;
}

void CLoadFontsDlg::TakeLastClicked(int listId) {
  // In a multiple-selection list LB_GETCURSEL answers the row with the focus, whether it is
  // selected or not. The old name is cleared first, so that no earlier click survives when there
  // is no such row.
  const LRESULT row = SendDlgItemMessage(dialog_, listId, LB_GETCURSEL, 0, 0);
  lastClicked_.clear();
  if (row < 0) return;
  if (const FONTDESC* entry =
          FindListedFont(Fonts(), ListText(dialog_, listId, static_cast<int>(row))))
    lastClicked_ = entry->FileName;
  // The clicked font shows in the preview control.
  std::string file;
  GetPickedFontPreviewed(dialog_, file, true, listId, sources_);
}

void CLoadFontsDlg::SetMembership(const std::string& fileName, int value) {
  // "(All Fonts)" has no members to write.
  if (categoryIndex_ == 0 || fileName.empty()) return;
  const std::string category = GetCurrentFontCategory();
  SetFontCategory(category.c_str(), fileName.c_str(), value, categoryFile_);
}

void CLoadFontsDlg::OnCommand(int id, int code) {
  switch (id) {
    case kLoadFontsAll:
    case kLoadFontsCategory: {
      const int other = id == kLoadFontsAll ? kLoadFontsCategory : kLoadFontsAll;
      if (code == LBN_SELCHANGE) {
        // Row -1 stands for every row, so a selection exists in one list at a time. LB_SETSEL
        // sends no LBN_SELCHANGE, so this does not call back into the handler.
        SendDlgItemMessage(dialog_, other, LB_SETSEL, FALSE, -1);
        TakeLastClicked(id);
      } else if (code == LBN_DBLCLK) {
        if (id == kLoadFontsAll) {
          Add();
        } else {
          Remove();
        }
      }
      return;
    }
    case kLoadFontsAdd:
      Add();
      return;
    case kLoadFontsRemove:
      Remove();
      return;
    case kLoadFontsRescan:
      Rescan();
      return;
    case kLoadFontsExcludeAll:
      SetEveryExcluded(false);
      return;
    case kLoadFontsClearExcluded:
      SetEveryExcluded(true);
      return;
    case kLoadFontsTrueType:
      g_trueTypeOnly = IsDlgButtonChecked(dialog_, kLoadFontsTrueType) == BST_CHECKED;
      FillAll();
      FillCategory();
      MarkChanged();
      return;
    case kLoadFontsCombo:
      if (code == CBN_SELCHANGE) {
        HWND combo = GetDlgItem(dialog_, kLoadFontsCombo);
        if (keywordCombo_) {
          const std::string path = keywordCombo_->GetSelectedCategory();
          // An empty path means that the combo has no category to offer, and the current one is
          // kept.
          if (!path.empty()) SetCurrentFontCategory(path);
        } else {
          ReadFontCategoryCombo(combo);
        }
        categoryIndex_ = std::max(static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0)), 0);
        FillCategory();
        MarkChanged();
      }
      return;
    case kLoadFontsNewCategory:
      NewCategory();
      return;
    case kLoadFontsDeleteCategory:
      DeleteCategory();
      return;
    case kLoadFontsCopyFonts:
      CopyFonts();
      return;
    case kLoadFontsHelp:
      ShowHelpTopic("c/IDH_RELOADFONTS");
      return;
    case IDOK:
    case IDCANCEL:
      // OK and Cancel take the same path, differing only in the result they pass on. The names are
      // saved only after a change.
      if (changed_) {
        SetCurrentFontCategory(GetCurrentFontCategory());
        SaveFontCategories(categories_, categoryFile_);
      }
      // EndDialog only marks the dialog for closing, so the lines after it still run. The reload
      // also happens when the only reason for it is a completed copy.
      EndDialog(dialog_, id);
      if (parent_) InvalidateRect(parent_, nullptr, TRUE);
      if (changed_ || rescanPending_) Fonts().Reload(0);
      return;
    default:
      return;
  }
}

void CLoadFontsDlg::Add() {
  MarkChanged();
  // The last clicked font joins the category even if it was clicked in the category list. The
  // selected fonts of the full list also have their exclusion value set to 1. With all fonts
  // current, SetMembership does nothing and only that value changes.
  SetMembership(lastClicked_, 1);
  for (const std::string& file : SelectedFonts(kLoadFontsAll)) {
    SetFontExcluded(file.c_str(), 1);
    SetMembership(file, 1);
  }
  FillCategory();
}

void CLoadFontsDlg::Remove() {
  MarkChanged();
  SetMembership(lastClicked_, 0);
  // The selections are read before the lists are refilled, since refilling loses them. Fonts
  // selected in the full list get the exclusion value 0; those selected in the category list lose
  // their membership, and get the 0 as well when the category is all fonts.
  for (const std::string& file : SelectedFonts(kLoadFontsAll)) SetFontExcluded(file.c_str(), 0);
  const bool allFonts = CurrentIsAllFonts();
  for (const std::string& file : SelectedFonts(kLoadFontsCategory)) {
    SetMembership(file, 0);
    if (allFonts) SetFontExcluded(file.c_str(), 0);
  }
  FillAll();
  FillCategory();
  // The refilled list may have no focused row, so the remembered font is taken anew and can end up
  // empty.
  TakeLastClicked(kLoadFontsCategory);
}

void CLoadFontsDlg::Rescan() {
  // The lists are filled from the manager's entries, so the manager has to reload first.
  Fonts().Reload(0);
  FillAll();
  FillCategory();
}

void CLoadFontsDlg::SetEveryExcluded(bool clear) {
  Fonts().EnsureListLoaded();
  for (const FONTDESC& entry : Fonts().GetEntries()) {
    // The settings store cannot remove an entry: a cleared one holds the
    // value a missing entry stands for (1 for a native font, 0 for a
    // TrueType font), which every reader takes alike.
    const bool trueType = entry.FileName[0] == '_';
    // Clearing writes 1 for a native font and 0 for one whose file name starts with "_"; excluding
    // writes 0 for both.
    SetFontExcluded(entry.FileName, clear && !trueType ? 1 : 0);
  }
  FillCategory();
}

void CLoadFontsDlg::NewCategory() {
  std::string utf8;
  if (DoPWDialogParam("NEWFONTCAT", dialog_, &NewCategoryProc, reinterpret_cast<LPARAM>(&utf8)) !=
      IDOK)
    return;
  // The conversion drops characters that code page 1252 lacks, so a name that was typed can still
  // come out empty. That is why the test for an empty name follows it. The length is cut in bytes
  // of the converted name.
  std::string name = Utf8ToCp1252Dropping(utf8);
  if (name.size() > 199) name.resize(199);
  if (name.empty()) return;
  // "|" ends a name in the category file: such a name would come back as two.
  if (name.find('|') != std::string::npos) {
    MessageBox(dialog_, GetResString(kStrBadCategoryName), "Lumaform", MB_OK | MB_ICONSTOP);
    return;
  }
  // A name already listed is made current rather than listed twice.
  if (FindFontCategory(categories_, name) < 0) categories_.push_back(name);
  // The new category is made current before the combo is prepared again, because that step selects
  // the row of the current category.
  SetCurrentFontCategory(name);
  SaveFontCategories(categories_, categoryFile_);
  PrepareCategoryCombo();
  FillCategory();
  MarkChanged();
}

void CLoadFontsDlg::DeleteCategory() {
  if (MessageBox(dialog_, GetResString(kStrDeleteCategory), "Lumaform",
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::string current = GetCurrentFontCategory();
  // Only a category that was really removed hands over to all fonts; otherwise the current one
  // stays.
  if (DeleteFontCategory(categories_, current)) SetCurrentFontCategory(kAllFontsCategory);
  SaveFontCategories(categories_, categoryFile_);
  PrepareCategoryCombo();
  FillCategory();
  MarkChanged();
}

void CLoadFontsDlg::CopyFonts() {
  std::string path =
      g_copyFolder.empty() ? std::string("*.FNT") : (fs::path(g_copyFolder) / "*.FNT").string();
  if (DoOpenFileDialog(dialog_, path, GetResString(kStrChooseFontFolder),
                       "Font Files (*.FNT;*.FNS)|*.FNT;*.FNS|All Files (*.*)|*.*||", nullptr,
                       nullptr, nullptr, true) != 1)
    return;
  // The user picks a file, but only its folder counts: the font files found there are all copied,
  // not just the chosen one. The folder is also the starting point of the next call.
  g_copyFolder = fs::path(path).parent_path().string();
  const FontCopyResult result =
      CopyFontFiles(dialog_, g_copyFolder, Fonts().GetFontFolder(), false);
  // The lists are not refilled here; the copied fonts are picked up by a rescan or by the reload
  // on closing.
  if (result.copied > 0) {
    MarkChanged();
    rescanPending_ = true;
  }
}

FontCopyResult CLoadFontsDlg::CopyFontFiles(HWND parent, const std::string& folder,
                                            const std::string& fontFolder, bool overwriteReadOnly) {
  FontCopyResult result;
  std::vector<fs::path> files = FontFilesIn(folder);
  if (files.empty()) {
    // The subfolder is searched only when the folder itself has no font files, so the two are
    // never mixed.
    const fs::path sub = FontsSubfolder(folder);
    if (!sub.empty()) files = FontFilesIn(sub);
  }
  if (files.empty()) return result;
  CProcessDialog progress(parent, GetResString(kStrCopyingFonts), "",
                          static_cast<int>(files.size()));
  for (const fs::path& source : files) {
    // Messages are handled between files, so a cancel takes effect before the next file. Files
    // already copied stay, and the result still counts them.
    if (progress.IsOpen() && ProcessDialogPump(progress.GetWindow())) {
      result.cancelled = true;
      break;
    }
    const fs::path target = fs::path(fontFolder) / source.filename();
    progress.SetStage(source.filename().string().c_str());
    std::error_code ec;
    // A read-only target is left alone unless the caller allows overwriting. The bar advances for
    // skipped files too, as its length is the number of files found.
    if (fs::exists(target, ec) && IsReadOnly(target)) {
      if (!overwriteReadOnly) {
        progress.Advance();
        continue;
      }
      MakeWritable(target);
      // MakeWritable reports no failure, so the state is checked again; a file that is still
      // read-only is skipped.
      if (IsReadOnly(target)) {
        progress.Advance();
        continue;
      }
    }
    bool stop = false;
    for (;;) {
      ec.clear();
      fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
      if (!ec) {
        // A copy can take over the read-only state of its source. Removing it keeps a later copy
        // from skipping this file as read-only.
        MakeWritable(target);
        ++result.copied;
        break;
      }
      // Retry repeats the same file, Ignore goes on to the next one, and Abort ends the whole run
      // without setting cancelled. A file given up in this way is not counted.
      const int answer = MessageBox(parent, ec.message().c_str(), GetResString(kStrCopyingFonts),
                                    MB_ABORTRETRYIGNORE | MB_ICONSTOP);
      if (answer == IDRETRY) continue;
      stop = answer == IDABORT;
      break;
    }
    if (stop) break;
    if (progress.Advance()) {
      result.cancelled = true;
      break;
    }
  }
  return result;
}

INT_PTR ShowLoadFontsDialog(HWND parent) { return CLoadFontsDlg(parent).DoModal(); }
