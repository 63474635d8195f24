// XML layouts through the filter table: a ".lm" layout read into the open
// layout as one new group, on the file's layers or on one chosen layer, and
// the layout written as an XML layout; and what the layout filters share
// to end an import of a layout into a group.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "document/dbfile.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/Filters.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotCreateFile = 7660;
constexpr const char* kLayersLog = "layers.log";
// The thumbnail of an XML layout is shown at 75 pixels an inch.
constexpr int kThumbnailPixelsPerInch = 75;

// The state-saving pause of the active store for the length of a layout
// import: the graphics the read makes do not each save their state.
struct StateSavePause {
  // The constructor and destructor make the pairing: the pause ends on every return of the import
  // and also when an exception leaves it. Copying is deleted because a copy would end the same
  // pause a second time.
  StateSavePause() { BeginStateSavePause(); }
  ~StateSavePause() { EndStateSavePause(); }
  StateSavePause(const StateSavePause&) = delete;
  StateSavePause& operator=(const StateSavePause&) = delete;
};

// The layout editor's importing state (the layout format's merging flag,
// under which the layout header reader keeps the layer list) for the
// length of the read.
struct ImportingLayout {
  // The flag is held by reference, so the editor's own setting changes, and the earlier value
  // comes back even when the read throws. A nested import therefore leaves it true for the outer
  // one. The field flag must stay declared before kept: members are initialised in declaration
  // order and kept is read through flag.
  explicit ImportingLayout(CLayoutEditor& editor)
      : flag(editor.GetLayoutFormat().Merging), kept(flag) {
    flag = true;
  }
  ~ImportingLayout() { flag = kept; }
  bool& flag;
  bool kept;
};

// The message names the path the user chose, not the temporary file. A very long path is cut at
// 1199 characters rather than overrunning the buffer.
void CannotCreate(const std::string& path) {
  char text[1200];
  std::snprintf(text, sizeof text, GetResString(kIdCannotCreateFile), path.c_str());
  AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

namespace filefilter {

// A null editor, or a part editor that is no layout editor, fails the cast and falls back to the
// global layout editor. That one can be null as well, so callers test the result before using it.
CLayoutEditor* LayoutEditorOf(CPartEditor* editor) {
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) return layout;
  return g_LayoutEditor;
}

// Remembers the layout's graphics and groups by pointer. Whatever is later found in the layout but
// not in these sets counts as imported, so the snapshot has to be taken before the import's own
// group is made; otherwise a failed import would leave that group behind.
LayoutContents LayoutContents::Of(const CLayoutEditor& editor) {
  LayoutContents contents;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) contents.graphics.insert(g);
  position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position)) contents.groups.insert(g);
  return contents;
}

namespace {

// Collects into a separate list instead of acting during the walk, so callers can delete or relink
// graphics without disturbing the GetNextGraphic position.
std::vector<CGraphic*> AddedGraphics(const CLayoutEditor& editor, const LayoutContents& before) {
  std::vector<CGraphic*> added;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (!before.graphics.count(g)) added.push_back(g);
  return added;
}

std::vector<CGroup*> AddedGroups(const CLayoutEditor& editor, const LayoutContents& before) {
  std::vector<CGroup*> added;
  void* position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position))
    if (!before.groups.count(g)) added.push_back(g);
  return added;
}

}  // namespace

// Takes a failed or preview import back out of the layout. Graphics go first, and the groups are
// listed only after that, so the list holds groups that are still in the layout.
void DropImported(CLayoutEditor& editor, const LayoutContents& before) {
  for (CGraphic* g : AddedGraphics(editor, before)) editor.DeleteGraphic(g, false, false);
  std::vector<CGroup*> groups = AddedGroups(editor, before);
  // Inner groups, made after their owner, go first.
  std::reverse(groups.begin(), groups.end());
  for (CGroup* g : groups) editor.DeleteGroup(g, false, false);
  // ImportedGroup would point at a group deleted just above unless it was there before the import.
  // Only the pointer value is compared; the group itself is not touched.
  if (editor.ImportedGroup && !before.groups.count(static_cast<CGroup*>(editor.ImportedGroup)))
    editor.ImportedGroup = nullptr;
}

// Common end of the layout, module drawing and older-format imports. The caller must have opened
// the undo group and hidden the new graphics. On false everything added is gone and the undo group
// is closed; on true the group stays, either in the hands of the placement or shown where it lies.
bool FinishLayoutImport(CLayoutEditor& editor, CGroup* group, const LayoutContents& before,
                        std::uint64_t flags, bool layoutWasEmpty) {
  const std::vector<CGraphic*> added = AddedGraphics(editor, before);
  // A file that loads without error but brings no graphic counts as a failure, so no empty group
  // is left in the layout or in the undo list.
  if (!group || added.empty()) {
    DropImported(editor, before);
    StopActionGroup(__LINE__, __FILE__);
    return false;
  }
  // Whatever the file brought without an owner of its own joins the group.
  for (CGraphic* g : added)
    if (!g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
  for (CGroup* g : AddedGroups(editor, before))
    if (g != group && !g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
  // Everything the file added is recorded: the graphics first, then the
  // groups, inner before outer, so that undo takes the groups apart before
  // the graphics go.
  for (CGraphic* g : added) editor.RecordInsertion(g);
  // The reversal relies on owners being listed before their inner groups. With A owning B, the
  // list A, B becomes B, A: B is rebuilt and recorded before A, and undo, running backwards, takes
  // A apart first.
  std::vector<CGroup*> groups = AddedGroups(editor, before);
  std::reverse(groups.begin(), groups.end());
  for (CGroup* g : groups) {
    g->Rebuild(true);
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(g));
  }
  group->RecalcBounds(true, true, false, true, false);
  pImportedGroup = group;
  editor.ImportedGroup = group;

  // Placement is skipped on the caller's request or when the layout held no graphic before the
  // import. If it starts, this returns with the undo group still open and the graphics still
  // hidden; if it does not start, control falls through to showing the group in place.
  const bool place = !(flags & FLT_NOPLACE) && !layoutWasEmpty;
  if (place && static_cast<CPartEditor&>(editor).StartGroupPlacement(group)) return true;
  // Left where it lies: shown, the step closed.
  for (CGraphic* g : added) g->ClearNoDraw(1);
  group->ClearNoDraw(1);
  StopActionGroup(__LINE__, __FILE__);
  editor.OnGraphicsChanged(0);
  return true;
}

// Gives the target a copy of the picture as its bitmap and sizes it in inches. The checks and the
// pixel copy come before the old bitmap is freed, so a failed allocation leaves the target's
// former picture in place.
bool PictureIntoGraphic(CGraphic& target, const ImageBitmap& picture, int pixelsPerInch,
                        bool wholeInches) {
  const int width = picture.Width();
  const int height = picture.Height();
  if (width <= 0 || height <= 0 || pixelsPerInch <= 0) return false;
  if (!target.Blender) target.SetBlendType(false, BLEND_KIND_BITMAP);
  if (!target.Blender) return false;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  if (!bitmap) return false;
  if (bitmap->Create(width, height, 24) != LEAD_SUCCESS) {
    // The pool handed this bitmap out, so it goes back to the pool; the blender has not been given
    // it yet.
    CBitmapPool::Get().Release(bitmap);
    return false;
  }
  // The top byte of each pixel is forced to 255, whatever the source picture holds there.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, picture.GetPixel(x, y) | 0xFF000000u);
  bitmap->SetResolution(pixelsPerInch, pixelsPerInch);
  target.Blender->FreeBitmap();
  target.Blender->SetBitmap(bitmap);
  target.SetBlendKind(BLEND_KIND_BITMAP);
  target.Flags3 |= PF3_NOTREALPREVIEW;
  float w = static_cast<float>(width) / pixelsPerInch;
  float h = static_cast<float>(height) / pixelsPerInch;
  if (wholeInches) {
    // Integer division drops the part of an inch. At 75 pixels an inch, a picture of 200 by 50
    // gives a width of 2 inches, and a height of 0, which the lines below replace with 50 / 75,
    // about 0.67.
    w = static_cast<float>(width / pixelsPerInch);
    h = static_cast<float>(height / pixelsPerInch);
    // A picture smaller than an inch keeps its own size.
    if (w <= 0) w = static_cast<float>(width) / pixelsPerInch;
    if (h <= 0) h = static_cast<float>(height) / pixelsPerInch;
  }
  target.SetBitmapDimensions(w, h, false, false);
  CImageProcessor2::UpdateSurface(&target, false, true);
  target.RecalcBoundsAndOrigin(0, 0, nullptr);
  return true;
}

}  // namespace filefilter

// Returns a reference to one string kept for the whole run, so a caller can assign the layer name
// for later imports. Until then it is "Objects".
std::string& SpecifiedImportLayer() {
  static std::string layer = "Objects";
  return layer;
}

// The preview branch reads just the thumbnail and needs no open layout. A real import runs in a
// fixed order: open the file, snapshot the layout, open the undo group, make the receiving group,
// load, then link and hide what came in before FinishLayoutImport records it.
int LayoutImportFilter(CPartEditor* editor, CGraphic* target, const char* path,
                       std::uint64_t flags) {
  StateSavePause pause;
  if (!path) return kImportNothing;
  if (flags & FLT_PREVIEW) {
    if (!target) return kImportNothing;
    CLayoutFile7XML reader;
    ImageBitmap picture;
    if (!reader.ReadThumbnail(path, picture)) return kImportNothing;
    return filefilter::PictureIntoGraphic(*target, picture, kThumbnailPixelsPerInch, true)
               ? kImportGroup
               : kImportNothing;
  }
  CLayoutEditor* layout = filefilter::LayoutEditorOf(editor);
  if (!layout) return kImportNothing;
  CBusyScope busy;

  CLayoutFile7XML file(layout);
  file.Open(path, DBFILE::readExisting, layout);
  // Must be read before the load, because afterwards the count includes the imported graphics and
  // the test for placement would always see a filled layout.
  const bool layoutWasEmpty = layout->GetGraphicCount() == 0;
  AppendToLog(kLayersLog, FormatTemp511("Importing layout from '%s'", path));
  if (!file.IsOpen()) {
    char text[1200];
    std::snprintf(text, sizeof text, GetResString(61954), path, TranslateText("it does not open"));
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
    return kImportNothing;
  }
  // The 64 flag bits travel to the reader as two 32-bit halves. Flags of 0x100000004 give 4 in
  // ImportFlags and 1 in ImportFlags2.
  const DWORD high = static_cast<DWORD>(flags >> 32);
  if (flags & kLayoutKeepGuidesAndLayers)
    file.LoadFlags |= CLayoutFile7XML::kSkipGuides | CLayoutFile7XML::kSkipLayers;

  const filefilter::LayoutContents before = filefilter::LayoutContents::Of(*layout);
  // From here on each return must either close this undo group or pass it to FinishLayoutImport,
  // or later edits would fall into the same step.
  StartActionGroup(GetResString(filefilter::kIdImportLayout), __LINE__, __FILE__);
  CGroup* group = layout->AddNewGroup(false);
  if (!group) {
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  file.MergeGroup = group;
  file.GroupIdShift = layout->GetNextGroupID();
  if (flags & kLayoutToSpecifiedLayer) {
    AppendToLog(kLayersLog, "import: EX_IMPORT_TO_SPECIFIED_LAYER");
    file.TargetLayer = layout->GetLayerList().FindLayer(SpecifiedImportLayer().c_str(), true);
  } else {
    AppendToLog(kLayersLog, "import: regular layer mode");
  }
  file.ImportFlags = static_cast<DWORD>(flags);
  file.ImportFlags2 = high;
  if (flags & kLayoutTitleBlockNames) file.LayerPrefix = "Title-block-";

  int loaded = 0;
  {
    // The inner scope ends the importing state right after the read, so the dropping, linking and
    // rebuilding below run with the editor's normal flag.
    ImportingLayout importing(*layout);
    try {
      loaded = file.Load(layout, path);
    } catch (const std::exception& error) {
      TraceMsg("LayoutImportFilter %s: %s", path, error.what());
      AppMessageBox(FormatTemp511("%s\n\n%s", path, error.what()), nullptr, MB_OK | MB_ICONWARNING);
      loaded = 0;
    }
  }
  file.Close();
  // Only 1 counts as loaded. A read that stopped halfway may already have added graphics and
  // groups, so the snapshot is used to take them out before the undo group closes.
  if (loaded != 1) {
    filefilter::DropImported(*layout, before);
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  file.ReadTitleBlockPaddings();
  layout->RegenSoftShadows();
  layout->RecalcLayout(false, false);
  for (CGraphic* g : file.LoadedGraphics)
    if (!g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
  for (CGroup* g : file.LoadedGroups)
    if (g != group && !g->OwnerGroup) CBaseGraphic::SetOwnerLink(g, group);
  group->Rebuild(true);
  // Hidden until placed or shown in place.
  for (CGraphic* g : file.LoadedGraphics) g->SetNoDraw(1);
  return filefilter::FinishLayoutImport(*layout, group, before, flags, layoutWasEmpty)
             ? kImportGroup
             : kImportNothing;
}

// Returns 1 on success and 0 on failure. The target is not touched until the new file is complete,
// so a failed save leaves an existing layout as it was.
int LayoutExportFilter(CPartEditor* editor, VECLIST*, float, float, float, float, const char* path,
                       const char*, DWORD, DWORD) {
  CLayoutEditor* layout = filefilter::LayoutEditorOf(editor);
  if (!layout || !path || !*path) return 0;
  // Written beside the target and renamed over it once complete.
  const std::string target = path;
  const std::string temp = target + ".new";
  CLayoutFile7XML file(layout);
  file.Open(temp, DBFILE::create, layout);
  if (!file.IsOpen()) {
    CannotCreate(target);
    return 0;
  }
  std::string error;
  file.AltSaveLayoutData(temp, std::string(), error);
  file.Close();
  bool told = false;
  // A write error short-circuits the test, so an incomplete file never replaces the target. The
  // temporary file is then removed, and one message is shown unless told says that ReplaceTarget
  // has already given one.
  if (!error.empty() || !file.ReplaceTarget(temp, target, told)) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    if (!error.empty())
      AppMessageBox(FormatTemp511("%s\n\n%s", target.c_str(), error.c_str()), nullptr,
                    MB_OK | MB_ICONWARNING);
    else if (!told)
      CannotCreate(target);
    return 0;
  }
  return 1;
}
