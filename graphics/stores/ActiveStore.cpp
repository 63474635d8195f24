/*
 * Keeps the edited layout on disk, around one process-wide state that holds the current store, its
 * folder, the suspension count and the write counters. SetCurrent hooks a store into the undo
 * code, which then calls SerializeLayout; that checks whether it may write, takes the folder and
 * its lock, and hands an archive to SerializeActiveStore. The same function also loads, so both
 * directions must keep one field order. Of the graphics the layout file holds just the link ids,
 * which name their separate files. Suspend and resume calls nest, and the last resume can write
 * the store.
 */
#include "graphics/stores/ActiveStore.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "core/undo/UndoHooks.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/stores/ActiveStoreEditor.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/files/Archive.h"
#include "platform/system/ProcessId.h"
#include "platform/windows/Window.h"
#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLinkIdSize = 8;
// One guide in the archive: a 4-byte type, two 4-byte floats and an 8-byte angle, 4 + 4 + 4 + 8 =
// 20. It must follow the fields written in SerializeActiveStore.
constexpr std::size_t kGuideSize = 20;
// A layer's archive record and a group's state record.
constexpr std::size_t kLayerSize = COLOR6_RECORD_SIZE + CLayer::kNameSize + 12;
constexpr std::size_t kGroupStateSize = 362 + 24;
// Progress is shown only for writes that take longer.
constexpr auto kProgressDelay = std::chrono::milliseconds(3);

// The folder is kept apart from the store pointer because SetCurrentFolder can change it alone;
// IsInUse looks at the folder, not at the pointer.
struct StoreState {
  CActiveStore* current = nullptr;
  std::string folder;
  int suspension = 0;
  int graphicWrites = 0;
  int layoutWrites = 0;
  int nextCounter = 1;
  HWND statusWindow = nullptr;
};

StoreState& State() {
  static StoreState state;
  return state;
}

void ShowStatus() {
  // The window belongs to someone else and may have been destroyed since it was set, hence the
  // IsWindow test.
  if (HWND window = State().statusWindow; window && IsWindow(window))
    SetWindowText(window, CActiveStore::GetStatusText().c_str());
}

bool StoreIsOn() { return Globals.UseRobustAS != 0; }

// The store writes after each outermost action group while it is current.
void InstallHooks(CActiveStore* store) {
  UndoHooks& hooks = GetUndoHooks();
  if (!store) {
    hooks.layoutGraphicCount = nullptr;
    hooks.storeLayoutToActiveStore = nullptr;
    return;
  }
  // Both hooks capture the bare store pointer, so they must be cleared before the store dies; the
  // destructor does that through SetCurrent(nullptr).
  hooks.layoutGraphicCount = [store] {
    return store->GetEditor().GetLayoutParts().GetGraphicCount();
  };
  hooks.storeLayoutToActiveStore = [store](bool force) { store->SerializeLayout(force); };
}

void SerializeText(CArchive& ar, std::string& text) {
  if (ar.IsStoring())
    ar << text;
  else
    ar >> text;
}

template <class T>
void SerializeValue(CArchive& ar, T& value) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}

// A count that the rest of the archive must hold at the given size each.
LONG ReadCount(CArchive& ar, std::size_t size, const char* what) {
  LONG count = 0;
  ar >> count;
  // The sign is tested first because a negative count would turn into a huge unsigned one.
  // Dividing the bytes left, instead of multiplying the count, cannot overflow: with 59 bytes left
  // and 20 per guide, 2 guides pass and 3 throw. Callers can therefore size their vectors by the
  // count without a damaged file asking for absurd amounts of memory.
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft() / size)
    throw CArchiveException(CArchiveException::endOfFile,
                            "the layout file announces " + std::to_string(count) + " " + what +
                                ", more than the rest of the file holds");
  return count;
}

// Collecting the graphics first lets the writer store their number ahead of the ids and take both
// from the same list.
std::vector<CGraphic*> Graphics(const CEditorLink& parts) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = parts.GetNextGraphic(position)) out.push_back(g);
  return out;
}

std::vector<CGroup*> Groups(const CEditorLink& parts) {
  std::vector<CGroup*> out;
  void* position = nullptr;
  while (CGroup* g = parts.GetNextGroup(position)) out.push_back(g);
  return out;
}

bool Exists(const std::string& path) {
  // With an error code the test does not throw; a path that cannot be examined counts as missing.
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

CActiveStore::CActiveStore(CActiveStoreEditor& editor) : editor_(editor) {
  StoreState& state = State();
  const std::string prefix = RootFolder() + "/" + std::to_string(GetCurrentProcessId()) + "-";
  do {
    // The counter is shared by all stores of the process and moves on with every try. Two stores
    // therefore get different names even while neither folder has been created, such as
    // 1234-1.layout and 1234-2.layout in process 1234.
    folder_ = prefix + std::to_string(state.nextCounter++) + ".layout";
  } while (Exists(folder_));
}

CActiveStore::~CActiveStore() {
  if (State().current == this) SetCurrent(nullptr);
}

std::string CActiveStore::RootFolder() { return ApplicationFolders::DataFolder() + "/ActiveStore"; }

CActiveStore* CActiveStore::GetCurrent() { return State().current; }

const std::string& CActiveStore::CurrentFolder() { return State().folder; }

void CActiveStore::SetCurrent(CActiveStore* store) {
  State().current = store;
  State().folder = store ? store->folder_ : std::string();
  InstallHooks(store);
}

// The store pointer and the undo hooks stay as they are; SerializeActiveStore relies on this to
// blank the folder for a moment while it reads.
void CActiveStore::SetCurrentFolder(const std::string& folder) { State().folder = folder; }

bool CActiveStore::IsInUse() { return StoreIsOn() && !State().folder.empty(); }

std::string CActiveStore::GraphicFileName(const LINKID& id, const char* extension) {
  // Two 32-bit numbers take at most 11 characters each with their signs, which leaves ample room
  // for a short extension; a longer name would be cut off, not overrun the buffer.
  char name[64];
  std::snprintf(name, sizeof name, "%d-%d.%s", static_cast<int>(id.Id1), static_cast<int>(id.Id2),
                extension);
  return name;
}

void CActiveStore::CountGraphicWrite() {
  ++State().graphicWrites;
  ShowStatus();
}

void CActiveStore::SetStatusWindow(HWND window) {
  State().statusWindow = window;
  ShowStatus();
}

std::string CActiveStore::GetStatusText() {
  return FormatTemp("AS G %d L %d", State().graphicWrites, State().layoutWrites);
}

// Comes before every layout write. The folder has to exist first because the lock file lies inside
// it; once acquired, the lock is kept, so later calls pass straight through.
bool CActiveStore::EnsureFolder() {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    TraceMsg("Cannot create active store '%s': %s", folder_.c_str(), error.message().c_str());
    return false;
  }
  // The lock tells other instances that this store is in use.
  if (!lock_.IsHeld() && !lock_.Acquire(folder_ + "/layout.lock")) {
    TraceMsg("Cannot lock active store '%s'", folder_.c_str());
    return false;
  }
  return true;
}

bool CActiveStore::SerializeLayout(bool force) {
  if (!StoreIsOn()) return false;
  // Force passes this check alone: a store that is switched off or suspended refuses a forced
  // write too. The answer is true because an open batch merely puts the write off.
  if (!force && GetBatchNestingCount() > 0) return true;
  // A suspended store keeps its last state; writing an empty layout file
  // would lose it.
  if (IsActiveStoreSuspended()) return false;
  // Graphic files are named by link id, so the ids must be given before anything is written.
  editor_.GiveGraphicsIds();
  const std::string path = GetLayoutPath();
  TraceMsg("SerializeLayout(%s)", path.c_str());
  if (!EnsureFolder()) return false;
  CLogFile log("active-store.log", "at", false, true);
  try {
    CArchive ar(path, CArchive::store);
    SerializeActiveStore(ar, folder_, &log);
    // Closed inside the try, so that an exception from closing is logged and answered with false
    // like one from writing.
    ar.Close();
  } catch (const std::exception& e) {
    TraceMsg("Cannot open layout to store serialize layout '%s'", path.c_str());
    log.Write(FormatTemp("[Writing %s] failed: %s", folder_.c_str(), e.what()));
    return false;
  }
  // Uses the count that SerializeActiveStore has just taken, so it must follow a completed write.
  WriteRefusedCount();
  TraceMsg("Successfully store serialized layout '%s'", path.c_str());
  return true;
}

void CActiveStore::WriteRefusedCount() {
  const std::string path = folder_ + "/layout.refused";
  std::error_code error;
  if (refused_ == 0) {
    // Removing the file at zero keeps an earlier count from outliving the graphics it spoke of.
    fs::remove(path, error);
    return;
  }
  try {
    CArchive ar(path, CArchive::store);
    ar << static_cast<LONG>(refused_);
    ar.Close();
  } catch (const std::exception& e) {
    TraceMsg("Cannot write '%s': %s", path.c_str(), e.what());
  }
}

void CActiveStore::SaveActiveStore(bool force) {
  if (!StoreIsOn() || (IsActiveStoreSuspended() && !force)) return;
  SerializeLayout(force);
  // Each graphic's own save would write the layout file again; inside the
  // batch it is written once, at the batch's end.
  BeginBatchUpdate();
  for (CGraphic* g : Graphics(editor_.GetLayoutParts())) g->v_SaveStateToAS();
  EndBatchUpdate();
}

void CActiveStore::RemoveActiveStore() {
  // The lock file is in the folder about to be deleted, so the lock is given up first.
  lock_.Release();
  std::error_code error;
  fs::remove_all(folder_, error);
  if (error)
    TraceMsg("Cannot remove active store '%s': %s", folder_.c_str(), error.message().c_str());
}

bool CActiveStore::SerializeActiveStore(CArchive& ar, const std::string& folder, CLogFile* log) {
  auto note = [log](const std::string& text) {
    if (log) log->Write(text.c_str());
  };
  CActiveStoreEditor& editor = editor_;
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CEditorLink& parts = editor.GetLayoutParts();
  const auto start = std::chrono::steady_clock::now();
  // The editor's own guides and grid switches are written through the
  // page; the page keeps what it held, which its next load or save uses.
  struct KeptGuides {
    LAYOUTPAGE& page;
    std::vector<LAYOUTGUIDE> guides;
    WORD gridFlags;
    // Set for storing alone. When loading it stays false, since the page must then keep the guides
    // and grid flags read from the file.
    bool kept = false;
    // Being a destructor, this also puts the page back when a write to the archive throws.
    ~KeptGuides() {
      if (!kept) return;
      page.Guides.swap(guides);
      page.GridFlags = gridFlags;
    }
  } kept{page, page.Guides, page.GridFlags};

  if (ar.IsStoring()) {
    note(FormatTemp("Writing: %s", folder.c_str()));
    ++State().layoutWrites;
    ShowStatus();
    float width = 0, height = 0, gridX = 0, gridY = 0;
    editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
    kept.kept = true;
    editor.PutGuidesInPage();
    ar << ACTIVESTORE_SIGNATURE << ACTIVESTORE_VERSION << static_cast<DWORD>(page.DisplayOptions)
       << page.DisplayOptions2 << width << height;
  } else {
    // The layout file is read whole before the layout changes.
    DWORD signature = 0;
    LONG version = 0;
    ar >> signature;
    note(FormatTemp("Reading: %s", folder.c_str()));
    // Tested before the layout is discarded, so a file with another signature leaves the layout in
    // the editor untouched.
    if (signature != ACTIVESTORE_SIGNATURE) return false;
    ar >> version;
    note(FormatTemp("[Reading %s] Layout Sig: %u, ver %d", folder.c_str(), signature,
                    static_cast<int>(version)));
    parts.NoSelection();
    editor.DiscardLayoutForRestore();
    DWORD options = 0;
    float width = 0, height = 0, gridX = 0, gridY = 0;
    // The editor sets size and grid together. The present grid is fetched so that it can be handed
    // back unchanged with the new size; further down the grid is read and the size is handed back
    // the same way.
    editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
    ar >> options >> page.DisplayOptions2 >> width >> height;
    page.DisplayOptions = static_cast<WORD>(options);
    editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  }
  // From here to the colour setting one sequence of calls serves both directions, so a field added
  // here is written and read at the same place. Values held in another type go through a local and
  // are copied back when loading.
  for (std::string* text : {&page.JobNumber, &page.JobCustomer, &page.JobDesigner,
                            &page.JobDescription, &page.ExportPath})
    SerializeText(ar, *text);
  {
    // Stored as 32-bit fields: the resolution a float, format and depth
    // signed words.
    float dpi = static_cast<float>(page.ExportDpi);
    LONG format = page.ExportFormat, bpp = page.ExportBpp;
    SerializeValue(ar, dpi);
    SerializeValue(ar, format);
    SerializeValue(ar, bpp);
    if (ar.IsLoading()) {
      page.ExportDpi = static_cast<int>(std::lround(dpi));
      page.ExportFormat = static_cast<int>(format);
      page.ExportBpp = static_cast<int>(bpp);
    }
  }
  {
    float width = 0, height = 0, gridX = 0, gridY = 0;
    editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
    SerializeValue(ar, gridX);
    SerializeValue(ar, gridY);
    if (ar.IsLoading()) editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  }
  SerializeValue(ar, page.GridFlags);
  {
    BYTE statsMode = page.TrueTypeStatsMode ? 1 : 0;
    LONG colorValue = static_cast<LONG>(page.ColorSetting2);
    SerializeValue(ar, statsMode);
    SerializeText(ar, page.ColorProfile);
    SerializeValue(ar, page.RenderingIntent);
    SerializeValue(ar, colorValue);
    if (ar.IsLoading()) {
      page.TrueTypeStatsMode = statsMode != 0;
      page.ColorSetting2 = static_cast<DWORD>(colorValue);
    }
  }

  CLayerList* layers = GetGlobalLayerList(false);
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(page.Guides.size());
    for (const LAYOUTGUIDE& g : page.Guides)
      ar << static_cast<DWORD>(g.Flags) << g.x << g.y << g.Angle;
    page.Background.WriteArchive(ar);
    ar << static_cast<LONG>(page.ColorTable.size());
    for (const CColor6& c : page.ColorTable) c.WriteArchive(ar);
    // A missing layer list is stored as zero layers.
    const LONG layerCount = layers ? layers->GetCount() : 0;
    ar << layerCount;
    for (LONG i = 0; i < layerCount; ++i) layers->GetAt(i)->Serialize(ar);
  } else {
    const LONG guides = ReadCount(ar, kGuideSize, "guides");
    page.Guides.assign(static_cast<std::size_t>(guides), LAYOUTGUIDE());
    for (LAYOUTGUIDE& g : page.Guides) {
      DWORD type = 0;
      ar >> type >> g.x >> g.y >> g.Angle;
      g.Flags = static_cast<WORD>(type);
    }
    page.Background.ReadArchive(ar);
    const LONG colors = ReadCount(ar, COLOR6_RECORD_SIZE, "colours");
    page.ColorTable.assign(static_cast<std::size_t>(colors), CColor6());
    for (CColor6& c : page.ColorTable) c.ReadArchive(ar);
    // The counterpart of PutGuidesInPage: it needs the guides and the grid flags to be in the page
    // already.
    editor.TakeGuidesFromPage();
    const LONG layerCount = ReadCount(ar, kLayerSize, "layers");
    if (!layers) layers = GetGlobalLayerList(true);
    layers->RemoveAll();
    for (LONG i = 0; i < layerCount; ++i) {
      // The pointer owns the layer until its record has been read, so a read that throws does not
      // leak it; only a complete layer goes to the list.
      auto layer = std::make_unique<CLayer>("Default", false);
      layer->Serialize(ar);
      layers->Add(layer.release());
    }
  }

  if (ar.IsStoring()) {
    const std::vector<CGraphic*> graphics = Graphics(parts);
    ar << static_cast<LONG>(graphics.size());
    note(FormatTemp("[Writing %s] %d graphics", folder.c_str(), static_cast<int>(graphics.size())));
    std::unique_ptr<CBottomProgress> progress;
    int handled = 0;
    // Counted afresh in each write, so the number speaks of this layout file alone.
    refused_ = 0;
    for (CGraphic* g : graphics) {
      const std::string path = folder + "/" + GraphicFileName(g->LinkID, "as");
      TraceMsg("Saving object %s to %s\\layout.as", g->Name, folder.c_str());
      if (!g->LinkID.IsSet()) {
        // Without an id every such graphic would share one file.
        ++refused_;
      } else if (Exists(path) && !g->NeedsASBitmapFile()) {
        note(FormatTemp("[Writing %s] Not writing existing graphic '%s'", folder.c_str(), g->Name));
      } else {
        note(FormatTemp("[Writing %s] Writing graphic: %s", folder.c_str(), path.c_str()));
        // A graphic whose record cannot be written keeps no file; the
        // store says how many such graphics the layout has.
        if (!g->SerializeToAS(path) && !Exists(path)) ++refused_;
      }
      ++handled;
      // The time runs from the start of the whole body. The progress bar is created at the first
      // graphic past the delay and starts at the number already handled, skipped ones included.
      if (std::chrono::steady_clock::now() - start > kProgressDelay) {
        if (!progress)
          progress =
              std::make_unique<CBottomProgress>("Auto Saving", static_cast<int>(graphics.size()));
        progress->SetPos(handled);
      }
      // The id is written even for a graphic without a file, because the loader reads exactly as
      // many ids as the count announced.
      ArchiveWriteLinkId(ar, g->LinkID);
    }
    const std::vector<CGroup*> groups = Groups(parts);
    ar << static_cast<LONG>(groups.size());
    note(FormatTemp("[Writing %s] %d groups", folder.c_str(), static_cast<int>(groups.size())));
    for (CGroup* group : groups) group->SerializeState(ar);
    return true;
  }

  const LONG count = ReadCount(ar, kLinkIdSize, "graphics");
  note(FormatTemp("[Reading %s] %d graphics", folder.c_str(), static_cast<int>(count)));
  for (LONG i = 0; i < count; ++i) {
    const LINKID id = ArchiveReadLinkId(ar);
    const std::string path = folder + "/" + GraphicFileName(id, "as");
    note(FormatTemp("[Reading %s] Reading graphic from '%s'", folder.c_str(), path.c_str()));
    // Each record is read into a temporary graphic and copied into the layout from there, so a
    // file that fails to load adds nothing.
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    graphic.LinkID = id;
    // A graphic without a file is one the store could not keep.
    struct Release {
      CGraphic& g;
      ~Release() {
        // The store being read is not the current one: nothing of it goes.
        const std::string current = CActiveStore::CurrentFolder();
        CActiveStore::SetCurrentFolder("");
        g.Delete();
        CActiveStore::SetCurrentFolder(current);
      }
    } release{graphic};
    if (!graphic.SerializeFromFile(path, log)) continue;
    CGraphic* added = parts.AppendGraphic(graphic);
    // The generic copy leaves the template-text object behind; it moves.
    if (added && graphic.TTDrawObj && !added->TTDrawObj) {
      added->TTDrawObj = graphic.TTDrawObj;
      // Cleared so that the added graphic is the sole holder when the guard deletes the temporary
      // one.
      graphic.TTDrawObj = nullptr;
    }
  }
  const LONG groups = ReadCount(ar, kGroupStateSize, "groups");
  for (LONG i = 0; i < groups; ++i) {
    CGroup* group = parts.AddNewGroup(false);
    // The group records are the last part of the file, so stopping here leaves no later field to
    // be read from the wrong place.
    if (!group) break;
    group->SerializeState(ar);
  }
  // Member lists link groups with graphics, so they are rebuilt only once both are in the layout.
  CGroup::RebuildMemberLists(parts, Groups(parts));
  editor.RefreshAfterRestore();
  return true;
}

std::string GetActiveStoreLayoutFolder() {
  const std::string& folder = CActiveStore::CurrentFolder();
  if (folder.empty()) return folder;
  std::error_code error;
  fs::create_directories(folder, error);
  return folder;
}

std::string MakeLinkIdFileName(const LINKID& id, const char* extension) {
  const std::string folder = GetActiveStoreLayoutFolder();
  // An empty result tells the caller that there is no current folder and so no file.
  if (folder.empty()) return folder;
  return folder + "/" + CActiveStore::GraphicFileName(id, extension);
}

void SuspendActiveStore() { ++State().suspension; }

void ResumeActiveStore() {
  StoreState& state = State();
  // A resume without a matching suspend is ignored, so the count cannot fall below zero. After two
  // suspends the first resume lowers it from 2 to 1 and writes nothing; the second reaches 0 and
  // goes on.
  if (state.suspension == 0) return;
  if (--state.suspension > 0) return;
  CActiveStore* store = state.current;
  // Not forced, so inside an open batch this writes nothing yet.
  if (store && store->GetEditor().GetLayoutParts().GetGraphicCount() < kMaxGraphicsForActiveStore)
    store->SerializeLayout(false);
}

bool IsActiveStoreSuspended() { return State().suspension > 0; }
