// Files and data dropped on the layout view (and, through the frame, on the
// main window): fonts, layout files, artwork and every other file, routed by
// the first file's kind. One imported part follows the mouse until it is
// placed; files dropped together are placed as one row, by the group placer.
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutFile.h"
#include "document/LayoutIO.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/modes/Placer.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/FileFilter.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "ui/dialogs/ImportFontFileDlg.h"

namespace {

constexpr unsigned kIdImportFilesGroup = 40120;
// The gap between files dropped together, as a share of the first one's
// width.
constexpr float kDroppedFileGap = 0.05f;

}  // namespace

DWORD CLayoutView::OnDragEnter(DropDataObject* data, DWORD, POINT) {
  return data ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DWORD CLayoutView::OnDragOver(DropDataObject* data, DWORD, POINT) {
  return data ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DWORD CLayoutView::OnDropEx(DropDataObject* data, DWORD, DWORD, POINT point) {
  if (!data) return DROPEFFECT_NONE;
  DropDataFormat format;
  data->BeginEnumFormats();
  while (data->GetNextFormat(&format)) {
    if (format.format != CF_HDROP) continue;
    if (HDROP drop = data->GetGlobalData(format, point)) OnDropFiles(drop);
  }
  return DROPEFFECT_COPY;
}

LRESULT CLayoutView::OnDataDrop(DropRequest* request) {
  if (!request) return DROPEFFECT_NONE;
  switch (request->stage) {
    case DropStage::Enter:
      return OnDragEnter(request->data, 0, request->point);
    case DropStage::Over:
      return OnDragOver(request->data, 0, request->point);
    case DropStage::Drop:
      return OnDropEx(request->data, DROPEFFECT_COPY, DROPEFFECT_COPY, request->point);
  }
  return DROPEFFECT_NONE;
}

void CLayoutView::OnDropFiles(HDROP drop) {
  if (importDialogRunning_) {
    AppMessageBox(TranslateText("Error: Drop files started during Import dialog."), nullptr,
                  MB_OK | MB_ICONWARNING);
    DragFinish(drop);
    return;
  }
  LogHistoryText("Drop Files");
  std::vector<std::string> paths;
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char path[kPathBufferSize] = {};
    DragQueryFile(drop, i, path, sizeof path);
    paths.emplace_back(path);
  }
  // The handle is done with once the paths are read: an import may run a
  // message loop of its own (progress, questions).
  DragFinish(drop);
  switch (RouteDroppedFiles(paths)) {
    case DropRoute::Layout:
      editor_.OpenFile(paths.front().c_str(), 0);
      break;
    case DropRoute::ImportDialog:
      ImportThroughDialog(paths.front());
      break;
    case DropRoute::ImportOne:
      ImportAndPlace(paths.front());
      break;
    case DropRoute::ImportSeveral:
      ImportDroppedFiles(paths);
      break;
    case DropRoute::Fonts:
      ImportDroppedFonts(paths);
      break;
    case DropRoute::Nothing:
      break;
  }
  if (m_hWnd) ::SetFocus(m_hWnd);
}

void CLayoutView::ImportDroppedFonts(const std::vector<std::string>& paths) {
  CImportFontFileDlg dialog(nullptr, &editor_, true);
  editor_.ResetEditTool(false);
  if (::SendMessage(m_hWnd, kMsgQuerySave, 0, 0) == 0) return;
  HWND window = dialog.Create();
  if (!window) return;
  // A ".pfm" file opens the dialog but is not a font of its own.
  for (const std::string& path : paths) {
    const std::string extension = GetFileExtension(path.c_str(), true);
    if (extension == ".otf" || extension == ".ttf" || extension == ".pfb")
      dialog.AddDroppedFile(path);
  }
  ::ShowWindow(window, SW_SHOW);
  ::UpdateWindow(window);
  dialog.Import();
  ::DestroyWindow(window);
}

void CLayoutView::ImportAndPlace(const std::string& path) {
  g_FileFilter.targetEditor = &editor_;
  CBaseGraphic* imported = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE);
  g_FileFilter.targetEditor = nullptr;
  // A part follows the mouse until it is placed; a group stays where the
  // filter read it into the layout.
  if (imported && (imported->Type & EO_PART))
    editor_.PlaceImported(imported, 1, kPlacerKeepListPlace);
}

bool CLayoutView::RunDropImportDialog(const std::string& path) {
  SetImportDialogPath(path.c_str());
  PrepareImportDialog();
  // Drops are refused while the dialog runs, also when it throws.
  struct DialogRunning {
    CLayoutView& view;
    explicit DialogRunning(CLayoutView& v) : view(v) { view.SetImportDialogRunning(true); }
    ~DialogRunning() { view.SetImportDialogRunning(false); }
  } running(*this);
  const int answer =
      DoDialog(MAKEINTRESOURCE(kDropImportDialogId), m_hWnd, &CFileFilter::DropImportDlgProc);
  g_FileFilter.droppedFileMode = false;
  if (answer != IDOK) EndImportDialog();
  return answer == IDOK;
}

void CLayoutView::ImportThroughDialog(const std::string& path) {
  if (!RunDropImportDialog(path)) return;
  CGraphic* work = ImportFullScale(&editor_, path.c_str(), true, true, nullptr, FLT_NOPLACE);
  EndImportDialog();
  // The front end keeps its work graphic: the placing takes a copy. A group
  // stays where the filter read it into the layout.
  if (work && (work->Type & EO_PART))
    editor_.PlaceImported(new CGraphic(*work, 0), 1, kPlacerKeepListPlace);
  else
    editor_.DBUpdate(0, nullptr);
}

void CLayoutView::ImportDroppedFiles(const std::vector<std::string>& paths) {
  StartActionGroup(GetResString(kIdImportFilesGroup), 1173, "LayoutView");
  CGroup* group = editor_.AddNewGroup(false);
  if (!group) {
    StopActionGroup(__LINE__, "LayoutView");
    return;
  }
  float x = 0;
  float gap = 0;
  for (const std::string& path : paths) {
    CBaseGraphic* imported = editor_.ImportInPlace(path);
    if (!imported) continue;
    CBaseGraphic::SetOwner(imported, group, true, false);
    imported->MoveBoundsLLTo(x, 0);
    const float width = imported->GetWidth();
    if (gap == 0) gap = kDroppedFileGap * width;
    x += width + gap;
  }
  group->RecalcBounds(true, true, false, false, false);
  // The row of files follows the mouse until it is placed; the step stays
  // open until then. A drop that read nothing leaves no empty group.
  if (group->GetMemberCount() == 0) {
    DiscardActionGroup(__LINE__, "LayoutView");
    editor_.DBUpdate(0, nullptr);
    return;
  }
  if (!StartGroupPlacer(editor_, group)) StopActionGroup(__LINE__, "LayoutView");
  editor_.DBUpdate(0, nullptr);
}

DropRoute RouteDroppedFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return DropRoute::Nothing;
  const std::string extension = GetFileExtension(paths.front().c_str(), true);
  if (extension == ".otf" || extension == ".ttf" || extension == ".pfb" || extension == ".pfm")
    return DropRoute::Fonts;
  if (IsLytOrKvqFile(paths.front())) return DropRoute::Layout;
  if (paths.size() >= 2) return DropRoute::ImportSeveral;
  if (extension == ".ai" || extension == ".eps" || extension == ".pdf")
    return DropRoute::ImportDialog;
  return DropRoute::ImportOne;
}
