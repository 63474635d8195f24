// The program's open and save file dialogs over Qt's own (non-native)
// file dialog, so that every run, also under a plain X server, shows the
// same widgets and a script or a test can type into them.
//
// The type list is the program's form: pairs of a display text and its
// patterns, each piece ended by "|" ("Layout Files (*.lyt;*.lm)|*.lyt;*.lm||").
// Type indexes count from 1, as the stored settings and the callers do.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/windows/WinTypes.h"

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
