// Running an import through the filter table: CFileFilter::ImportFile2, the
// full-scale import without a dialog and the guards around both.
#include <filesystem>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/ExceptionFilters.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "debug/CutContourPaths.h"
#include "editor/LayoutEditor.h"
#include "exchange/ImportProgress.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/stores/ActiveStoreSuspension.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The activity-log kind of a command entry.
constexpr int kActivityCommand = 19;

// Frees a prepared graphic that the import did not hand out.
struct GraphicDeleter {
  // Runs on reset(), on an early return and when an exception unwinds the import. release() skips
  // it, and whoever receives the pointer then owns the graphic.
  void operator()(CGraphic* g) const {
    g->Delete();
    delete g;
  }
};
using PreparedGraphic = std::unique_ptr<CGraphic, GraphicDeleter>;

bool HasVectors(const CGraphic& g) { return g.Vecs && g.Vecs->GetCount() > 0; }

// The import flags' option bits in the front end's order.
std::uint64_t OptionFlags(const CFileFilter& f) {
  // reorderLoops is not among these bits; ImportFlags() adds it.
  std::uint64_t flags = 0;
  if (f.showFilterOptions) flags |= FLT_SHOWOPTIONS;
  if (f.skipBitmaps) flags |= FLT_SKIPBITMAPS;
  if (f.skipClipPaths) flags |= FLT_SKIPCLIPPATHS;
  if (f.skipGradients) flags |= FLT_SKIPGRADIENTS;
  return flags;
}

// Runs the import under the program's guard: an exception is logged and
// answers null.
template <typename Import>
auto Guarded(const char* where, Import import) -> decltype(import()) {
  // The return type is the callable's own, so the empty braces at the end give a null pointer for
  // the graphic imports and 0 for PreviewFile(). Scope objects inside the callable are already
  // unwound when a handler logs, but plain statements after the throw have not run.
  try {
    return import();
  } catch (const std::exception& error) {
    LogImportException(where, error.what());
  } catch (const std::string& text) {
    LogImportException(where, text.c_str());
  } catch (const char* text) {
    LogImportException(where, text);
  } catch (...) {
    LogImportException(where, "");
  }
  return {};
}

// The front end's work graphic of ImportFileDetectType, built on first use
// and kept for the run.
CGraphic& WorkGraphic() {
  // Each call returns the same object, so a graphic handed out by ImportFileDetectType() is
  // overwritten by the next import through it. Callers must not delete it.
  static CGraphic* work = new CGraphic();
  return *work;
}

// The graphic the import dialogs' previews are read into, built on first
// use and kept for the run; each preview makes it afresh.
CGraphic& PreviewWorkGraphic() {
  static CGraphic* preview = new CGraphic();
  return *preview;
}

// The drop import dialog's progress bar and its "Press Esc to cancel" label
// shown while a preview reads the file, the bar as the filters' progress.
class PreviewProgressScope {
 public:
  // A null dialog leaves both handles null, and the scope then shows nothing. The bar is set back
  // to 0 before it is shown, so the last preview's position does not flash up.
  explicit PreviewProgressScope(HWND dialog)
      : bar_(dialog ? GetDlgItem(dialog, filefilter::kPreviewProgressBar) : nullptr),
        label_(dialog ? GetDlgItem(dialog, filefilter::kPreviewEscLabel) : nullptr) {
    if (bar_) {
      SendMessage(bar_, PBM_SETPOS, 0, 0);
      ShowWindow(bar_, SW_SHOW);
    }
    if (label_) ShowWindow(label_, SW_SHOW);
    // The bar that was set before is kept for the destructor, which puts it back, so scopes can
    // nest.
    old_ = SetImportPreviewProgressBar(bar_);
  }
  ~PreviewProgressScope() {
    SetImportPreviewProgressBar(old_);
    if (bar_) ShowWindow(bar_, SW_HIDE);
    if (label_) ShowWindow(label_, SW_HIDE);
  }
  PreviewProgressScope(const PreviewProgressScope&) = delete;
  PreviewProgressScope& operator=(const PreviewProgressScope&) = delete;

 private:
  HWND bar_;
  HWND label_;
  HWND old_ = nullptr;
};

}  // namespace

void LogImportException(const char* where, const char* what) {
  AppExceptionInfo info;
  info.code = kExceptionCpp;
  info.what = what ? what : "";
  AppExceptionFilter(info);
  const std::string text = FormatTemp511("C> %s", where);
  CActivityLog::Global().AddEntry(kActivityCommand, nullptr, 0, text.c_str());
  TraceMsg("%s: %s", where, info.what.c_str());
}

// extraFlags can add bits but not clear an option: with skipBitmaps and reorderLoops set, passing
// FLT_NOPLACE yields those two bits plus FLT_NOPLACE.
std::uint64_t CFileFilter::ImportFlags(std::uint64_t extraFlags) const {
  std::uint64_t flags = OptionFlags(*this) | extraFlags;
  if (reorderLoops) flags |= FLT_REORDERLOOPS;
  return flags;
}

// A null result is not proof of failure: it stands for a refused file, a logged exception or an
// empty import, but also for a group read without FLT_NOPLACE.
CBaseGraphic* CFileFilter::ImportFile2(const char* path, int index, DWORD mode,
                                       std::uint64_t extraFlags) {
  return Guarded("Exception handled in CFileFilter::ImportFile2()",
                 [&] { return ImportFile2Unguarded(path, index, mode, extraFlags); });
}

CBaseGraphic* CFileFilter::ImportFile2Unguarded(const char* path, int index, DWORD mode,
                                                std::uint64_t extraFlags) {
  // A mode of 0 keeps the modeWord already set.
  if (mode != 0) modeWord = mode;
  const int rowIndex = ResolveImporter(index, path);
  // Cleared before the row is checked, so a refused file does not leave the group of an earlier
  // import here.
  if (g_LayoutEditor) g_LayoutEditor->ImportedGroup = nullptr;
  const FILTERSPEC* row = GetFilterSpec(rowIndex);
  if (!row || row->IsEnd() || !row->IsOffered() || !row->HasImporter()) return nullptr;

  // The graphics the file brings are written to the store once, at the
  // import's end.
  ActiveStoreSuspension suspended;
  // Declared after the suspension and so destroyed before it: an unused graphic is freed while the
  // store is still suspended.
  PreparedGraphic g(new CGraphic());
  CBusyScope busy;
  groupMode = row->flags & FS_GROUP;
  g->Create(nullptr, nullptr, false);
  g->SetOrigin(0, 0);
  g->SetName(GetFileBaseName(path));

  const int result = row->importEntry(targetEditor, g.get(), path, ImportFlags(extraFlags));
  // Clearing groupMode sends even an FS_GROUP row down the single-graphic path below, where the
  // prepared graphic is returned if it has vectors.
  if (result == kImportIntoTarget) {
    std::strncpy(g->SourceFile, path, sizeof g->SourceFile - 1);
    groupMode = 0;
  }
  // A group the entry read is the layout editor's imported group.
  if (result == kImportGroup && g_LayoutEditor && !g_LayoutEditor->ImportedGroup)
    g_LayoutEditor->ImportedGroup = pImportedGroup;
  ProcessCutContourPaths(pImportedGroup, true);
  if (!originalPosition) g->SetOrigin(0, 0);
  if (g->HasColorVecs()) g->PaletteIndex = 0;
  ClearPreview();

  if (groupMode) {
    // The prepared graphic stays unused by a group import.
    CBaseGraphic* group = g_LayoutEditor ? g_LayoutEditor->ImportedGroup : nullptr;
    if (!group) return nullptr;
    SafeSaveStateToAS(group);
    // With FLT_NOPLACE the caller gets the group to place itself. Otherwise the answer is null
    // although the import succeeded, and the group is found in the editor's ImportedGroup.
    return (extraFlags & FLT_NOPLACE) ? group : nullptr;
  }
  if (result != kImportNothing && HasVectors(*g)) {
    SafeSaveStateToAS(g.get());
    g->SetSourceFile(path);
    g->CalcAllLoopDirections();
    return g.release();
  }
  // The graphic is freed before the message box opens. The message appears only when the entry
  // reported a result but left no vectors; kImportNothing ends without one.
  g.reset();
  if (result != kImportNothing && targetEditor)
    AppMessageBox(FormatResString(14104, path), nullptr, MB_OK | MB_ICONWARNING);
  return nullptr;
}

// The error_code overloads report a missing or unreadable file as false instead of throwing. The
// limit itself is excluded: with maxPreviewMB at 10, a file of 10,485,759 bytes passes and one of
// 10,485,760 does not. A limit of 0 refuses even an empty file.
bool CFileFilter::IsPreviewable(const char* path) const {
  std::error_code error;
  if (!path || !*path || !std::filesystem::is_regular_file(path, error)) return false;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return false;
  return static_cast<double>(size) < static_cast<double>(maxPreviewMB) * 1024.0 * 1024.0;
}

int CFileFilter::PreviewFile(HWND dialog, HWND previewWindow, const char* path) {
  return Guarded("Exception handled in CFileFilter::PreviewFile()",
                 [&] { return PreviewFileUnguarded(dialog, previewWindow, path); });
}

int CFileFilter::PreviewFileUnguarded(HWND dialog, HWND previewWindow, const char* path) {
  const FILTERSPEC* row = GetFilterSpec(ResolveImporter(importerIndex, path));
  // A null row makes this false, and the test below then stops before it dereferences the row.
  const bool importable = row && !row->IsEnd() && row->CanImport();
  if (!IsPreviewable(path) || !importable || !row->IsOffered() || !row->HasImporter()) {
    ClearPreview();
    if (previewWindow) SendMessage(previewWindow, kArtPreviewShowGraphic, 0, 0);
    return 0;
  }
  // previewGraphic may still point at the shared work graphic from the last preview, so it is
  // cleared before that graphic is rebuilt.
  ClearPreview();
  CGraphic& g = PreviewWorkGraphic();
  g.Create(nullptr, dynamic_cast<CGraphicHost*>(targetEditor), false);
  g.SetOrigin(0, 0);
  g.SetName(GetFileBaseName(path));
  int result = kImportNothing;
  {
    CBusyScope busy;
    PreviewProgressScope progress(dialog);
    // FLT_PREVIEW is passed alone, so the dialog's skip and reorder options do not reach the entry
    // through the flags.
    result = row->importEntry(targetEditor, &g, path, FLT_PREVIEW);
  }
  // Set only once the entry has returned: if it throws, previewGraphic stays as ClearPreview()
  // left it.
  previewGraphic = &g;
  if (result != kImportNothing && HasVectors(g)) {
    if (previewWindow) {
      // A graphic without EO_PART is sent as null, the same message as for an empty preview, yet
      // the function still answers 1.
      SendMessage(previewWindow, kArtPreviewShowGraphic, 0,
                  reinterpret_cast<LPARAM>((g.Type & EO_PART) ? &g : nullptr));
      InvalidateRect(previewWindow, nullptr, TRUE);
    }
    g.CalcAllLoopDirections();
    return 1;
  }
  ClearPreview();
  if (previewWindow) SendMessage(previewWindow, kArtPreviewShowGraphic, 0, 0);
  return 0;
}

CGraphic* ImportFileDetectType(CPartEditor* editor, const char* path, bool useDialogOptions,
                               bool applySkipOptions, const FPOINT* dropPoint,
                               std::uint64_t extraFlags) {
  CFileFilter& f = g_FileFilter;
  f.modeWord = kImportMode;
  const int rowIndex = f.ResolveImporter(0, path);
  const FILTERSPEC& row = *GetFilterSpec(rowIndex);
  CGraphic& work = WorkGraphic();
  work.Create(nullptr, dynamic_cast<CGraphicHost*>(editor), false);
  work.SetOrigin(0, 0);
  work.SetName(GetFileBaseName(path));
  f.groupMode = row.flags & FS_GROUP;
  if (!row.HasImporter()) return nullptr;

  ActiveStoreSuspension suspended;
  // The row's FS_GROUP bit travels in the same word as the FLT_ bits. ImportFile2() does not pass
  // it on this way.
  std::uint64_t flags = extraFlags | (row.flags & FS_GROUP);
  // With useDialogOptions false the filter's options are requested whatever the check box says;
  // with true, showFilterOptions decides.
  if (!useDialogOptions || f.showFilterOptions) flags |= FLT_SHOWOPTIONS;
  // A drop point turns off the entry's own placing. An imported group is centred on the point
  // below, while a single graphic is returned at origin 0,0 for the caller to move.
  if (dropPoint) flags |= FLT_NOPLACE;
  if (applySkipOptions) {
    if (f.skipGradients) flags |= FLT_SKIPGRADIENTS;
    if (f.skipClipPaths) flags |= FLT_SKIPCLIPPATHS;
    if (f.skipBitmaps) flags |= FLT_SKIPBITMAPS;
  }
  CBusyScope busy;
  const int result = row.importEntry(editor, &work, path, flags);
  if (result == kImportGroup && dropPoint && pImportedGroup)
    pImportedGroup->MoveCenterTo(*dropPoint);
  // A group row that left the work graphic empty answers null even when it read a group; the
  // result is then in pImportedGroup.
  if (f.groupMode && !HasVectors(work)) return nullptr;
  if (result == kImportNothing) {
    // Empties the shared graphic without deleting the object, which the next import uses again.
    work.Delete();
    return nullptr;
  }
  work.SetOrigin(0, 0);
  work.PaletteIndex = 0;
  return &work;
}

CGraphic* ImportFullScale(CPartEditor* editor, const char* path, bool useDialogOptions,
                          bool applySkipOptions, const FPOINT* dropPoint,
                          std::uint64_t extraFlags) {
  return Guarded("Exception handled in ImportFullScale()", [&] {
    return ImportFileDetectType(editor, path, useDialogOptions, applySkipOptions, dropPoint,
                                extraFlags);
  });
}

CGraphic* ImportFileDefault(CPartEditor* editor, const char* path) {
  // Both option switches are off, so the entry gets FLT_SHOWOPTIONS plus the row's group bit, and
  // the skip boxes have no effect.
  return ImportFullScale(editor, path, false, false, nullptr, 0);
}
