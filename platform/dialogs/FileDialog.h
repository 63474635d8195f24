// The program's open and save file dialogs: a dialog of the program's own
// over Qt's file-system model, so that every run, also under a plain X
// server, shows the same widgets, a script or a test can type into them,
// and the caller can follow the dialog through a hook (type and selection
// changes, its moves, its extra buttons and check boxes) and fill its
// preview pane, its date and size fields.
//
// The type list is the program's form: pairs of a display text and its
// patterns, each piece ended by "|" ("Layout Files (*.lyt;*.lm)|*.lyt;*.lm||").
// Type indexes count from 1, as the stored settings and the callers do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/WinTypes.h"

// The ids of the preview pane's picture and fields.
constexpr int kFileDialogPreview = 423;
constexpr int kFileDialogDateField = 1540;
constexpr int kFileDialogSizeField = 1541;
// The ids of the page row under the preview (FileDialogRequest::pages).
constexpr int kFileDialogPageField = 408;
constexpr int kFileDialogPageCount = 1989;
constexpr int kFileDialogPagePrevious = 1990;
constexpr int kFileDialogPageNext = 1991;
constexpr int kFileDialogCountsText = 1980;

// A check box or a push button the caller adds beside the file list.
struct FileDialogCheck {
  int id = 0;
  std::string text;
  bool checked = false;
};
struct FileDialogButton {
  int id = 0;
  std::string text;
};

// What the dialog tells its hook.
enum class FileDialogNote {
  Init,          // shown, before any input
  TypeChange,    // typeIndex: the new type, from 1
  SelChange,     // path: the file selected (empty for none)
  FolderChange,  // path: the folder now listed
  Move,          // the window moved or changed size (WindowRect)
  Check,         // id and checked: a check box changed
  Button,        // id: a button was pressed
  Help,          // the Help button or F1
  Ok,            // the choice is about to be taken (RefuseChoice keeps it open)
  Edit,          // id and text: the text of an edit field changed
  Box,           // box: the box dragged on the preview picture
  Timer,         // id: a timer of StartTimer ran out
};
struct FileDialogNotice {
  FileDialogNote note = FileDialogNote::Init;
  int typeIndex = 0;
  std::string path;
  int id = 0;
  bool checked = false;
  std::string text;
  // Fractions of the preview picture: left, top, right, bottom from its
  // top left corner; all zero when the box was cleared.
  float box[4] = {0, 0, 0, 0};
};

// The dialog as its hook may work it while it is shown.
class FileDialogControl {
 public:
  virtual ~FileDialogControl() = default;
  // The folder listed.
  virtual std::string Folder() const = 0;
  // Lists another folder (nothing when it does not exist) and empties the
  // file name.
  virtual void GoToFolder(const std::string& folder) = 0;
  // The type chosen, from 1.
  virtual int TypeIndex() const = 0;
  virtual void SetFieldText(int id, const std::string& text) = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  // The preview picture from a packed DIB (a bitmap information header,
  // its colour table, the pixel rows); null or a block that is no bitmap
  // clears it.
  virtual void SetPreviewDib(const void* packedDib, std::size_t size) = 0;
  // The file list as thumbnails (true) or as a detailed list.
  virtual void SetThumbnailView(bool on) = 0;
  virtual bool ThumbnailView() const = 0;
  virtual RECT WindowRect() const = 0;
  // Selects the part of the file name before its last ".", so that typing
  // replaces the name and keeps the extension.
  virtual void SelectNameStem() = 0;
  // Removes the box dragged on the preview picture.
  virtual void ClearPreviewBox() = 0;
  // Called from the Ok notice: the dialog stays open instead.
  virtual void RefuseChoice() = 0;
  // (Re)starts the timer: one Timer notice with the id after the time.
  virtual void StartTimer(int id, int milliseconds) = 0;
  virtual void StopTimer(int id) = 0;
};

using FileDialogHook = std::function<void(FileDialogControl&, const FileDialogNotice&)>;

struct FileDialogRequest {
  HWND owner = nullptr;
  std::string title;
  std::string typeList;
  // In: the start path (a folder, a file or a pattern such as
  // "/home/a/Layouts/*.lm"); out: the chosen file.
  std::string path;
  // The folder the dialog starts in; empty: the folder of the path.
  std::string initialFolder;
  // In and out: the type chosen, from 1.
  int typeIndex = 1;
  // A save dialog (asks before a file is replaced) rather than an open
  // dialog (the file must exist).
  bool save = false;
  // A Help button (the hook hears FileDialogNote::Help).
  bool help = false;
  // A preview pane with a picture and the date and size fields, under this
  // title (empty: none).
  std::string previewTitle;
  // Under the preview: the page row ("<", the page field, ">" and the page
  // count), the counts text and this hint; the picture takes a dragged box.
  bool pages = false;
  std::string previewBoxHint;
  std::vector<FileDialogCheck> checks;
  std::vector<FileDialogButton> buttons;
  // The text before the buttons ("Switch to:").
  std::string buttonsLabel;
  // The file list starts as thumbnails.
  bool thumbnails = false;
  FileDialogHook hook;
  // An extension pane beside the file list: a dialog of this template
  // (empty: none) run by the procedure with the parameter, made when the
  // dialog opens and destroyed when it closes.
  std::string paneTemplate;
  INT_PTR (*paneProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  LPARAM paneParam = 0;
};

// The pairs of a type list; a pair cut off at the end is dropped.
std::vector<std::pair<std::string, std::string>> SplitFileTypeList(const std::string& typeList);

// Shows the dialog: 1 when a file was chosen (path and typeIndex hold the
// choice), 2 when it was cancelled (the request is left as it was). While
// the file dialog script is on, or where nobody could answer a window
// (the offscreen and minimal platforms), the script answers instead.
int RunFileDialog(FileDialogRequest& request);
// The dialog window itself, on any platform, without the script.
int ShowFileDialogWindow(FileDialogRequest& request);
// Test seam: a runner that RunFileDialog hands every request to instead
// (a test that works the dialog window itself); null removes it. Answers
// the one it replaces.
using FileDialogRunner = std::function<int(FileDialogRequest&)>;
// Only the tests call it; defined in tests/support/probes.
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

// The date of a time (seconds since 1970) in the user's long date form.
std::string FormatLongFileDate(std::int64_t secondsSince1970);
