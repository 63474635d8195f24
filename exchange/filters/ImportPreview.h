// The live preview of the Import dialog: the chosen file's page rasterized
// through the interpreter kit into the dialog's preview pane, with the
// page row (the page field with its 500 ms wait for typing, "<" and ">",
// the page count), the counts text "%d clipping paths, %d bitmaps" and the
// selection box dragged on the picture, which limits the import to the
// objects it encloses (an OK with a box that encloses none is refused).
//
// A preview runs inside a dialog notice while the kit lets the window
// messages run, so the dialog stays usable: a file chosen meanwhile stops
// the preview being made (its picture is dropped) and previews at once.
#pragma once

#include <string>

class FileDialogControl;
struct FileDialogNotice;

class CImportPreview {
 public:
  // The preview pane's state for a new dialog: page 1, no box.
  void Reset();
  // Previews the file (an empty path, or a file that does not exist,
  // clears the pane); from inside a running preview, stops it and
  // previews this file when it has ended.
  void Show(FileDialogControl& dialog, const std::string& path);
  // The file last shown (or being shown).
  const std::string& File() const { return file_; }
  // The notices of the page row, the box and the page timer; true when
  // the notice was one of them.
  bool OnNotice(FileDialogControl& dialog, const FileDialogNotice& notice);
  // The Ok notice: false (the message shown) when the box on the
  // preview encloses no object.
  bool AcceptChoice();
  // Whether a preview is being made.
  bool Rendering() const { return rendering_; }

  // The page timer's id and wait.
  static constexpr int kPageTimer = 1;
  static constexpr int kPageWaitMs = 500;

 private:
  void ShowPage(FileDialogControl& dialog);
  void ShowCounts(FileDialogControl& dialog);

  std::string file_;
  std::string pending_;
  bool rendering_ = false;
  bool restart_ = false;
};

// The OK of an import dialog with a box on its preview: false, with message
// 50145 shown, when the box encloses none of the objects the preview's
// counting pass found.
bool AcceptImportSelection();
