// The part editor's import through the filter table: the file is read into
// a new graphic of this editor, or into a group whose members are named
// after the file; imported and pasted objects are added, and graphics
// duplicated, with their paragraph-text frames.
#include <cstring>
#include <memory>
#include <optional>

#include "services/AppSwitches.h"
#include "services/resources/ResourceStrings.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "debug/CutContourPaths.h"
#include "editor/PartEditor.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/tools/EditTool.h"
#include "exchange/filters/FileFilter.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/groups/Group.h"
#include "graphics/stores/ActiveStoreSuspension.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "text/ParaText.h"
#include "ui/BusyCursor.h"

namespace {

// Runs a file through the import entry of a filter row and hands the caller either one graphic or
// the group the filter built. Until it is handed over, the new graphic belongs to a smart pointer
// whose deleter calls Delete before freeing it, so each early exit cleans up. Adding and
// duplicating parts share one concern: a text part and its frame point at each other, so both
// links are set anew before the text is laid out. Fixed-size pages keep their view, while other
// layouts may zoom out to show what was added.
struct GraphicDeleter {
  void operator()(CGraphic* g) const {
    g->Delete();
    delete g;
  }
};

void KeepSourcePath(CBaseGraphic& g, const char* path) {
  // strncpy writes no terminator when the path fills the field, so the last byte is set by hand
  // and a longer path is cut.
  std::strncpy(g.SourceFile, path, sizeof g.SourceFile - 1);
  g.SourceFile[sizeof g.SourceFile - 1] = '\0';
}

}  // namespace

CBaseGraphic* CPartEditor::Import(const char* path, int index, DWORD mode,
                                  std::uint64_t extraFlags) {
  return ImportWithFilter(path, index, mode, extraFlags);
}

// On success without group mode the caller owns the returned graphic. In group mode the result is
// null unless FLT_NOPLACE was passed, and the group is then found in ImportedGroup. Null also
// stands for a row that cannot import and for a file that gave no vectors.
CBaseGraphic* CPartEditor::ImportWithFilter(const char* path, int index, DWORD mode,
                                            std::uint64_t extraFlags) {
  CFileFilter& f = g_FileFilter;
  // A mode of 0 leaves the mode word of the shared filter object as it was.
  if (mode != 0) f.modeWord = mode;
  const int rowIndex = f.ResolveImporter(index, path);
  // Cleared before the row is checked, so that a refused import does not leave the group of an
  // earlier one here.
  ImportedGroup = nullptr;
  const FILTERSPEC* row = GetFilterSpec(rowIndex);
  if (!row || row->IsEnd() || !row->IsOffered() || !row->HasImporter()) return nullptr;

  // The graphics the file brings are written to the store once, at the
  // import's end.
  ActiveStoreSuspension suspended;
  std::unique_ptr<CGraphic, GraphicDeleter> g(new CGraphic());
  CBusyCursorScope busy;
  f.groupMode = row->flags & FS_GROUP;
  g->Create(nullptr, dynamic_cast<CGraphicHost*>(this), false);
  g->SetOrigin(0, 0);
  g->SetName(GetFileBaseName(path));

  // The filter object's settings can add bits to the caller's flags but not remove any.
  std::uint64_t flags = extraFlags;
  if (f.skipBitmaps) flags |= FLT_SKIPBITMAPS;
  if (f.showFilterOptions) flags |= FLT_SHOWOPTIONS;
  if (f.skipGradients) flags |= FLT_SKIPGRADIENTS;
  if (f.skipClipPaths) flags |= FLT_SKIPCLIPPATHS;
  TraceMsg("Importing with filter %d (%s)", rowIndex, row->Name().c_str());
  const int result = row->importEntry(this, g.get(), path, flags);
  if (result == kImportIntoTarget) KeepSourcePath(*g, path);
  if (result == kImportGroup) {
    if (auto* group = dynamic_cast<CGroup*>(pImportedGroup)) {
      const char* fileName = GetFileNameFromPath(path);
      // Members take the file's name unless the row asks to keep their own, but the source path is
      // recorded on each of them either way.
      for (CBaseGraphic* member : group->GetMembers()) {
        if (!(row->extraFlags & FSX_KEEPMEMBERNAMES)) member->SetName(fileName);
        KeepSourcePath(*member, path);
      }
    }
  }
  ProcessCutContourPaths(pImportedGroup, true);
  if (!f.originalPosition) g->SetOrigin(0, 0);
  if (g->HasColorVecs()) g->PaletteIndex = 0;
  f.ClearPreview();
  RefreshWorkingPalette(1, 0);
  ImportedGroup = pImportedGroup;

  if (f.groupMode) {
    TraceMsg("Import GROUP mode");
    // The graphic made above is not handed out in this mode and is freed on return.
    if (!(extraFlags & FLT_NOPLACE)) return nullptr;
    TraceMsg("FLT_NOPLACE: pImportedGroup = %p", static_cast<void*>(pImportedGroup));
    return pImportedGroup;
  }
  if (result != kImportNothing && g->Vecs && g->Vecs->GetCount() > 0) {
    g->SetSourceFile(path);
    g->CalcAllLoopDirections();
    // release() ends the smart pointer's ownership; returning get() instead would hand out a
    // graphic that is deleted on exit.
    return g.release();
  }
  // The unused graphic is freed before the message box opens, since the box handles messages while
  // it waits. The warning is left out when the filter itself reported kImportNothing.
  g.reset();
  if (result != kImportNothing)
    AppMessageBox(FormatResString(14104, path), nullptr, MB_OK | MB_ICONWARNING);
  return nullptr;
}

// False means that placement did not start, as happens without a group or a work window.
bool CPartEditor::StartGroupPlacement(CGroup* group) {
  if (!group || !GetWorkWindow()) return false;
  return StartGroupPlacer(*this, group);
}

namespace {

constexpr UINT kMsgGraphicChanged = 2083;
constexpr unsigned kStrAddGraphic = 50085;  // "Add Graphic '%s'"
constexpr UINT kCmdCenterOfLayout = 249;
constexpr DWORD kFrameLinksFlag = 0x10000000;

void LogLine(const char* text) { CActivityLog::Global().AddText(text); }

// Lays the paragraph text out again when the text engine is installed.
void RegenParaText(CGraphic& part) {
  if (!part.ParaText) return;
  if (auto layout = GetParaTextHooks().Layout) layout(part);
}

// Links a paragraph-text frame and the part that flows into it both ways;
// the frame names the part as its source.
void LinkFrame(CGraphic& part, CGraphic& frame) {
  part.ParaTextFrame = &frame;
  frame.ParaTextFrame = &part;
  frame.SetSourceLinkId(part.LinkID.Id1, part.LinkID.Id2);
}

}  // namespace

// Returns the added part, or null if it could not be added. Colour artwork may be split
// afterwards, so redrawing, notification and selection use the result of the split instead of the
// part.
CGraphic* CPartEditor::AddImportedObject(CGraphic& graphic, bool keepListPlace, bool centre,
                                         bool notify, CGraphic* paraTextFrame) {
  LogLine("AddImportedObject");
  // Colour artwork lands as several parts; the placement stays one undo
  // step.
  std::optional<CActionGroupScope> scope;
  if (graphic.HasColorVecs())
    scope.emplace(FormatTemp511(GetResString(kStrAddGraphic), graphic.Name), __LINE__, __FILE__);
  CGraphic* part = AddPartOnLayer(graphic, true, true, 0);
  if (!part) return nullptr;
  // A frame link carried over from the source would tie this part to a frame that points back at
  // another one. A link is made below only for the frame passed in.
  part->ParaTextFrame = nullptr;
  if (paraTextFrame) {
    LinkFrame(*part, *paraTextFrame);
    if (part->ParaText) {
      // The flag is set and the frame linked before the text is laid out, so that the layout works
      // with both.
      part->ParaText->Flags |= PT_FORCE_VECTOR_COPY;
      RegenParaText(*part);
      part->MoveParaTextFrame(0, 0, 1);
    }
  }
  if (part->IsNeon() || part->IsLED()) part->RegenNeonTube(0, 1);
  LogLine("AddImportedObject.1");
  // Colour artwork lands as one part per colour; the caller still gets the
  // part it handed in.
  CBaseGraphic* result = part;
  if (part->HasColorVecs()) {
    part->Update(0, 0);
    result = CGraphic::SplitByColor(part);
    // If the split gives nothing, the unsplit part takes its place, so result is not null from
    // here on.
    if (!result) result = part;
  } else {
    part->ReorderLoops(0, 0);
    if (!keepListPlace && graphics_) graphics_->MoveToHead(part);
  }
  LogLine("AddImportedObject.2");
  CGraphic* shown = CBaseGraphic::GetAsPartSafe(result);
  if (shown && shown->ParaText) {
    if (shown->ParaText->Flags & kFrameLinksFlag)
      shown->ParaText->Flags |= PT_DUPLICATED_A | PT_DUPLICATED_B;
    RegenParaText(*shown);
    shown->Update(0, 0);
  }
  result->UpdateEffects(0, 0);
  result->Update(1024, 0);
  // SendMessage returns after the window has handled the message, so the receiver sees the new
  // object before it is selected.
  if (notify && m_hWnd)
    SendMessage(m_hWnd, kMsgGraphicChanged, 0, reinterpret_cast<LPARAM>(result));
  SelectAndZoomIfOutside(result);
  LogLine("AddImportedObject.3");
  RefreshWorkingPalette(1, 0);
  LogLine("AddImportedObject.4");
  if (centre) PostCommand(kCmdCenterOfLayout, 0);
  return part;
}

// The copy is built in a local clone first, so a failed or invalid clone returns null with nothing
// added to the layout. The frame of a paragraph text is duplicated with the same offset, which
// keeps its position relative to the text.
CGraphic* CPartEditor::DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD copyFlags,
                                        bool insertAfter, bool regenText) {
  if (!graphic) return nullptr;
  CGraphic clone;
  if (!graphic->CloneTo(clone, copyFlags) || !CGraphic::IsValidGraphic(&clone)) return nullptr;
  clone.TranslateXY(dx, dy);
  CGraphic* copy =
      insertAfter ? InsertPartAfter(graphic, clone, true, 0, true) : AddPart(clone, true, true, 0);
  if (!copy) return nullptr;
  // The clone may still name the original's frame. If the frame cannot be duplicated, the copy is
  // left without one rather than sharing it.
  copy->ParaTextFrame = nullptr;
  // The ParaText test also ends the recursion: a frame points back at its part, so a frame with
  // text of its own would lead to the part being copied again.
  if (CGraphic* frame = graphic->ParaTextFrame; frame && graphic->ParaText) {
    if (CGraphic* frameCopy = DuplicateGraphic(frame, dx, dy, copyFlags, insertAfter, false)) {
      frameCopy->SetName("ParaText Frame");
      LinkFrame(*copy, *frameCopy);
    }
  }
  // Runs after the linking so that the text flows into the new frame. The nested call for the
  // frame passes false and leaves this step to the outer one.
  if (regenText) RegenParaText(*copy);
  return copy;
}

void CPartEditor::GiveToolGraphic(CBaseGraphic* graphic) {
  if (m_pTool) m_pTool->SetGraphic(graphic);
}

// Tests the extent of all graphics, not just of the one passed in.
void CPartEditor::SelectAndZoomIfOutside(CBaseGraphic*) {
  if (IsQDMode() || (layoutFlags_ & kLayoutFixedPageSize)) return;
  FRECT view;
  if (GetWorld(&view)) return;
  const FRECT extent = GetGraphicsExtent(false, 0);
  // The comparison is strict, so graphics that touch the edge of the view count as outside.
  if (view.StrictlyContains(extent.left, extent.top, extent.right, extent.bottom)) return;
  TraceMsg("FreeSizeCheck zoom");
  FRECT grown = extent;
  grown.InflateByWidth(0.03f);
  // The union keeps everything visible that was visible before, so the view can grow but not
  // shrink.
  view.Union(grown);
  m_View = view;
  RecalcLayout(true, true);
}

CBaseGraphic* CPartEditor::ImportDialog(int* placement, DWORD mode, std::string* pathOut,
                                        bool toClipart, std::uint64_t extraFlags,
                                        bool reimportLast) {
  CBaseGraphic* imported =
      g_FileFilter.ImportInteractive(placement, mode, pathOut, toClipart, extraFlags, reimportLast);
  // The filter object is shared and outlives this call, so it must not keep a pointer to an editor
  // that may be closed later.
  g_FileFilter.targetEditor = nullptr;
  return imported;
}
