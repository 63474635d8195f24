// Handing a bitmap part to the user's outside image editor: the picture is
// written to a numbered file ("KVIMG<n>.png" and the like) in a folder of
// the current user's own under the scratch folder, which becomes the
// part's source file, so that the changed-file check on reactivation can
// bring the edited picture back. The files outlive the run: the part keeps
// naming its file. User-interface thread only.
#pragma once

#include <string>

class CGraphic;

// The folder the pictures go to: "<scratch>/imageedit-<user id>", mode
// 0700, where the scratch folder is "Globals.ScratchPath" (relative to the
// data folder when relative; the system's temporary folder when it is
// empty or missing). Empty when the folder cannot be made or is not the
// user's own.
std::string ImageEditorFolder();

// Writes the part's bitmap as a new file of the format code and extension
// ("KVIMG<n><extension>", the first n from 0 not taken in the folder); a
// 16-bit image always goes as a Windows bitmap (".BMP"). Without
// outputPath the file becomes the part's source file, its write time
// recorded; with one the path is stored there instead. 1 on success; 0
// after a warning, nothing recorded, when the picture cannot be written.
int WriteImageForEditor(CGraphic* graphic, int format, const char* extension,
                        std::string* outputPath);

// The warning for a failed start of the editor (PlatformStartProgramChecked's
// answer), translated; the editor's path, or its folder, fills it in.
std::string ImageEditorStartError(int result, const std::string& editor);
