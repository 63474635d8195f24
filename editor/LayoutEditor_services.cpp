// Smaller operations of the layout editor that commands and other parts of
// the program call: the layout tool command sent at once, queries over the
// graphics, the page size and margins, page-bound graphics, blends, the
// power-supply data boxes, changed imported files and template-text
// graphics, the palette bars through their hook, a bitmap file placed
// with the mouse and the picture of the selection written to a file.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "document/LayoutEditorHooks.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/Placer.h"
#include "editor/page/LayoutChangeAction.h"
#include "editor/tools/EditTool.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "services/ApplicationFolders.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextNote.h"

namespace {

constexpr unsigned kStrImportedFileChanged = 7181;
// The page-bound bit of the seventh flag word.
constexpr DWORD kPF7PageBound = 0x40;
// The hidden bit of a power-supply data box in the LED options.
constexpr DWORD kLEDDataBoxHidden = 0x10000;
// The text-note flag that has the note laid out again.
constexpr DWORD kNoteRegen = 8192;

}  // namespace

LRESULT CLayoutEditor::SendCommandNow(UINT command) {
  HWND target = GetMainFrameWindow() ? GetMainFrameWindow() : GetWorkWindow();
  if (!target) return 0;
  return ::SendMessage(target, WM_COMMAND, command & 0xFFFF, 0);
}

CBaseGraphic* CLayoutEditor::GetToolGraphic() const {
  return m_pTool ? m_pTool->GetCurPart() : nullptr;
}

void CLayoutEditor::RefreshBlends() {
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!g->Blender || !g->Blender->IsActive()) continue;
    g->Blender->SetOwner(g);
    g->Blender->DeleteCache(nullptr);
    g->Update(0, 0);
  }
}

bool CLayoutEditor::SetLayoutSize(float width, float height) {
  if (width == 0 || height == 0) {
    AppMessageBeep(MB_OK);
    return false;
  }
  auto* action = new CLayoutChangeAction(nullptr, 0, 0, this);
  m_PageWidth = width;
  m_PageHeight = height;
  m_RubberRect = RECT{0, 0, 0, 0};
  // Notes are laid out again on the new page: a pinned one keeps its corner.
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->TextNote) g->RegenNote();
  DBUpdate(0x10000u, nullptr);
  action->Commit();
  RecalcLayout(false, true);
  return true;
}

bool CLayoutEditor::GetPageBoundGraphics(FRECT& bounds, CGraphics& list) {
  bounds = FRECT();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!(g->Flags7 & kPF7PageBound)) continue;
    list.Add(g);
    bounds.Union(g->GetRotatedBounds());
  }
  return list.GetSize() > 0;
}

void CLayoutEditor::FitPageBoundGraphics() {
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!g->TextNote) continue;
    g->TextNote->Flags |= kNoteRegen;
    g->FlagRegen(0, 0, 0, 0);
  }
  FRECT bounds;
  CGraphics bound;
  if (!GetPageBoundGraphics(bounds, bound) || bound.GetSize() >= GetGraphicCount()) return;
  if (bounds.Width() <= 0 || bounds.Height() <= 0 || m_PageWidth <= 0 || m_PageHeight <= 0) return;
  const float pageAspect = m_PageHeight / m_PageWidth;
  const float scale = bounds.GetAspectRatio() < pageAspect ? m_PageWidth / bounds.Width()
                                                           : m_PageHeight / bounds.Height();
  CGroup* group = AddNewGroup(false);
  if (!group) return;
  group->ID = GetNextGroupID();
  for (int i = 0; i < bound.GetSize(); ++i) {
    CBaseGraphic* g = bound.GetAt(i);
    CBaseGraphic::SetOwnerLink(g, nullptr);
    CBaseGraphic::SetOwnerLink(g, group);
  }
  group->RebuildMemberList(false);
  group->RecalcBounds(true, false, true, false, false);
  group->MultiplyScaleFactor(0.98f * scale);
  group->RecalcBounds(false, false, true, false, false);
  RegenAllGraphics(true, false);
}

int CLayoutEditor::ReimportChangedFiles() {
  CSettingsStore2* store = CurrentSettingsStore;
  const std::int32_t on = store ? store->GetIntDefault("ReimportChangedFiles", 1) : 1;
  if (store) store->SetInt("ReimportChangedFiles", on);
  if (!on) return 1;
  bool reloaded = false;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!g->SourceFile[0] || (g->Flags3 & PF3_DONTREIMPORT)) continue;
    const auto now = static_cast<std::int64_t>(GetFileWriteTime(g->SourceFile));
    if (now == 0 || now == g->SourceFileTime) continue;
    const int answer =
        AppMessageBox(FormatTemp511(GetResString(kStrImportedFileChanged), g->SourceFile), nullptr,
                      MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
      // A picture's pixels are read again from the file; every graphic
      // takes the file as it is now, so it is not offered again.
      if (g->Blender && g->Blender->GetLeadBitmap()) {
        std::string error;
        if (LoadOVBitmap(*g->Blender, g->SourceFile, &error)) {
          g->RefreshImage();
          reloaded = true;
        } else {
          AppMessageBox(FormatTemp511(TranslateText("The file %s could not be read:\n\n%s"),
                                      g->SourceFile, error.c_str()),
                        nullptr, MB_OK | MB_ICONWARNING);
        }
      }
      g->SetSourceFile(g->SourceFile);
      if (g->Blender) g->Blender->DeleteCache(nullptr);
      g->RasterDirty = 1;
      g->FlagRegen(0, 0, 0, 0);
      g->Update(0, 0);
    } else {
      g->Flags3 |= PF3_DONTREIMPORT;
    }
  }
  if (reloaded) RedrawLayout(0);
  return 1;
}

CGraphic* CLayoutEditor::CreateTemplateTextGraphic(const char* text, float x, float y,
                                                   float fontSize, const char* templateText,
                                                   bool record) {
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  CGraphic* made = AddPart(part, record, false, 0);
  if (!made) return nullptr;
  made->Org = FPOINT(x, y);
  made->SetName(text ? text : "");
  delete made->TTDrawObj;
  made->TTDrawObj = new CTTDrawObj;
  made->TTDrawObj->SetDevMargin(0).SetFontSize(fontSize);
  made->TTDrawObj->SetText(text ? text : "");
  // Measured at scale 1; the outline becomes the measured box.
  made->scale = 1;
  made->TTDrawObj->FitGraphic(*made);
  if (templateText) made->TTDrawObj->SetTemplate(templateText);
  return made;
}

// ---- Palette bars, placed images and pictures of the selection.

std::string CLayoutEditor::ResolveDesignerPalette(const std::string& folder) {
  static std::string name = "Designer";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(folder) / name, error)) name = "Designer.pal";
  return (std::filesystem::path(folder) / name).string();
}

void CLayoutEditor::InitPaletteBars() {
  const std::string designer = ResolveDesignerPalette(ApplicationFolders::DataFolder());
  const LayoutEditorHooks& hooks = GetLayoutEditorHooks();
  if (hooks.initPaletteBars) hooks.initPaletteBars(*this, designer);
}

void CLayoutEditor::ReclaimMemory() {
  ProgramProgress().ShowStatus(TranslateText("Reclaiming Memory"));
  // Every cached rendering of a blend is rebuilt when it is drawn next.
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position))
    if (graphic->Blender) graphic->Blender->DeleteCache(nullptr);
  ProgramProgress().ShowStatus("");
}
