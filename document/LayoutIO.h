// The loading and saving front end of the layout editor: every layout that
// is saved, opened, auto-saved, snapshotted or imported as a group passes
// here. Saving picks the file class from the requested format and version,
// writes into a temporary file beside the target, keeps a backup of the
// old file, places the preview picture and only then renames the temporary
// file over the target in one step, so a save that fails leaves the old
// file as it was. Loading picks the reader from the extension and the
// version word of the header and runs the editor's repair steps.
//
// The layout editor's members of the same names forward here with the
// editor as first argument. Everything runs on the user-interface thread;
// mouse and key input is held back while a save or load runs (Escape still
// comes through). Messages go through AppMessageBox; nothing throws.
#pragma once

#include <cstdint>
#include <string>

#include "document/LayoutFileFactory.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CLayoutFile;
class CLayoutFileEditor;

// 1 from the start of a save to its end; other features consult it (the
// "Backup of " copy refuses to run meanwhile).
extern int g_SavingLayout;
// 1 while a layout loads.
extern int g_LoadingLayout;
// The version of the file being saved or last loaded.
extern float g_CurrentFileVersion;
// The part of the merged graphics' bounding box a merge keeps, as fractions
// 0 to 1 (left, top, right, bottom); all zero keeps everything. The import
// front end sets it; the merge resets it.
extern FRECT g_ImportRect;

// The class a save request gets, by the table of the formats: database,
// XML, then the version (7 and above, 6 to 6.5, 5 to below 6, below 5).
LayoutFileKind ChooseLayoutFileKind(float version, bool database, bool xml);

// Saves the layout: 1 saved, 0 not (the user was told why, or declined a
// question). A null or empty path saves to the layout's current file (the
// window's path). interactive 0 is a background save (auto-save): it
// writes a version-7 file holding version 6.5, asks nothing, makes no
// backup and places no snapshot. keepName 1 leaves the layout's file and
// saved state alone (save a copy, export). The comment is not used.
int SaveLayout(CLayoutFileEditor& editor, const char* path, float version, int interactive,
               int keepName, BYTE database, BYTE xml, BYTE withThumbnail, const char* comment);

// Writes the layout through the opened file object: the class's own
// writer when it has one (XML, database), else every graphic and group as
// a part, the trailer value (when not 0) behind the data, then Close.
// 1 written; 0 with the reason in errorText where one is known.
int SaveLayoutData(CLayoutFileEditor& editor, const std::string& finalPath, CLayoutFile& file,
                   std::string& errorText, DWORD trailerValue, const std::string& thumbnailPath);

// Loads the file into the editor (which the caller emptied). An empty path
// leaves a new, empty layout. With recover, a header that cannot be read
// may be recovered by scanning the file. 0 when the file did not load (the
// user was told why; the layout is then empty); 1 when it loaded, for the
// empty path, a ".lgo" or ".fnt" file, and for a file handed to the import.
int LoadLayout(CLayoutFileEditor& editor, const char* path, int redraw, int recover);

// Whether LoadLayout has a reader for the file. A binary layout (".lyt",
// ".asl") is asked for its version: a version whose file class this build
// lacks answers false, with the format's name in missing. Files that cannot
// be opened, and files of other kinds, answer true: the load itself reports
// on them. Nothing is shown and nothing changes.
bool HasLayoutReaderFor(const char* path, std::string* missing);
// Tells the user that the layout format of that name cannot be read.
void ShowLayoutFormatMissing(const char* name);

// The open command: asks whether the current layout may be closed, clears
// the editor and loads the path. 0 when the user kept the current layout
// or the file did not load: the layout open before is then put back as it
// was, unsaved changes and file name too (it is kept aside in a private
// temporary folder while the file loads).
int OpenFile(CLayoutFileEditor& editor, const char* path, int recover);

// Reads a binary layout file into the open layout as one new group (the
// merge group). flags: 0x8 leaves the group as the imported object instead
// of starting its placement, 0x20 keeps the merged layers' names without
// the file's name in front. flags2 bit 0x4 replaces the group by the
// graphic the layout commands make of it. 1 when a merge group was made.
int MergeLayoutFile(CLayoutFileEditor& editor, const char* path, DWORD flags, DWORD flags2);
// The same for layout databases (".kvq").
int MergeLayoutDatabase(CLayoutFileEditor& editor, const char* path, DWORD flags);

// Reads a ".lgo" logo file (a plain record file of graphics and guides)
// into the empty layout.
void LoadLogoFile(CLayoutFileEditor& editor, const char* path);

// Makes the target the bytes of the first file followed by those of the
// second, through a temporary file beside the target renamed over it at the
// end: a failure leaves the target as it was. 1 or 0 (the user was told).
int CombineFiles(const char* target, const char* first, const char* second);
