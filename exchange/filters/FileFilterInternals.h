// What the Import dialogs of CFileFilter share and nothing else needs: the
// dialogs' title string and the ids of their import option boxes; what the
// settings and the table steps of CFileFilter share; and what the layout
// filters share (Filters_layout.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CGraphic;
class CGroup;
class CLayoutEditor;
class CPartEditor;
class ImageBitmap;

namespace filefilter {

constexpr unsigned kIdImportTitle = 7669;

constexpr int kFullScale = 223;
constexpr int kOriginalPosition = 224;
constexpr int kShowFilterOptions = 1468;
constexpr int kReorderLoops = 1469;
constexpr int kSkipBitmaps = 1979;
constexpr int kSkipClipPaths = 1981;
constexpr int kSkipGradients = 1982;

// The preview row of the drop import dialog: the art preview, the page
// buttons, field and count, the progress bar with its Esc label and the
// counts text.
constexpr int kArtPreviewControl = 423;
constexpr int kPagePrevious = 1990;
constexpr int kPageNext = 1991;
constexpr int kPageNumber = 408;
constexpr int kPageCount = 1989;
constexpr int kPreviewProgressBar = 1173;
constexpr int kPreviewEscLabel = 1575;
constexpr int kPreviewCounts = 1980;
// The command that previews the selected file (the "&Show Preview" box of
// the Import command's dialog).
constexpr int kShowPreview = 406;

// The stored folder fields of 260 characters hold 259 and the end.
constexpr std::size_t kFolderLimit = 259;

// The pieces of the text between the separators, empty ones kept.
std::vector<std::string> SplitFilterText(const std::string& text, char separator);

}  // namespace filefilter

namespace filefilter {

// The layout editor a filter entry works on: the one it was handed, else
// the program's.
CLayoutEditor* LayoutEditorOf(CPartEditor* editor);

// The graphics and groups a layout held before an import, and the end of
// an import that read a layout into a group.

// "Import Layout", the undo step of a layout read into the layout.
constexpr unsigned kIdImportLayout = 40119;

struct LayoutContents {
  std::set<const CGraphic*> graphics;
  std::set<const CGroup*> groups;
  static LayoutContents Of(const CLayoutEditor& editor);
};

// Takes every graphic and group that is not in before out of the layout
// again, without undo: a failed read leaves nothing behind.
void DropImported(CLayoutEditor& editor, const LayoutContents& before);

// The end of a layout read into the group (the import's undo step open):
// what the read added is recorded in the step, the group becomes the
// pending import (pImportedGroup and the editor's imported group); with
// FLT_NOPLACE or into a layout that was empty the step closes and the
// graphics show where they lie, else the group placer takes the group and
// closes the step with the click. A group that holds nothing is taken out
// again and the step closed: false.
bool FinishLayoutImport(CLayoutEditor& editor, CGroup* group, const LayoutContents& before,
                        std::uint64_t flags, bool layoutWasEmpty);

// The picture as the target's bitmap, marked as a preview
// (PF3_NOTREALPREVIEW), the target sized at pixelsPerInch (whole inches
// when wholeInches). False for an empty picture.
bool PictureIntoGraphic(CGraphic& target, const ImageBitmap& picture, int pixelsPerInch,
                        bool wholeInches);

}  // namespace filefilter
