#include "effects/EffectsLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "effects/Effect.h"
#include "effects/EffectList.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiBitmaps.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/ViewFlags.h"
#include "render/RenderSurface.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"

namespace {

constexpr const char* kFileName = "EFFECTS.DAT";
constexpr const char* kBackupSuffix = ".BAK";
constexpr const char* kDefaultName = "NEFFECTS.DAT";
constexpr const char* kOutdatedText =
    "The existing effects library is an older and \nincompatible version and cannot be loaded.";
constexpr const char* kPreviewFont = "HELVM.FNT";
constexpr const char* kPreviewText = "a";
// The text engine's flag for a text made for drawing alone.
constexpr int kPreviewTextFlags = 64;
// The regeneration flag of a preview's partial regeneration.
constexpr DWORD kPreviewRegenFlags = 512;
// The effect list applied to the letter for good, without undo.
constexpr DWORD kPreviewApplyFlags = 0x1;
constexpr const char* kInstalledText = "An updated default effects library has been installed.";

EffectsPreviewEditorMaker g_previewEditorMaker = nullptr;

// The category text of a graphic, up to its terminator or its end.
std::string CategoryOf(const CGraphic& graphic) {
  return std::string(graphic.EffectsCategory,
                     strnlen(graphic.EffectsCategory, sizeof graphic.EffectsCategory));
}

void SetCategory(CGraphic& graphic, const char* text) {
  std::memset(graphic.EffectsCategory, 0, sizeof graphic.EffectsCategory);
  if (text)
    std::memcpy(graphic.EffectsCategory, text,
                std::min(std::strlen(text), sizeof graphic.EffectsCategory - 1));
}

// The private host of a preview: its window maps the letter onto the
// preview surface; nothing else of an editor is there.
class PreviewHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  CRealWnd window;
};

// The bounds made square on their height and grown by 3 per cent of their
// size on every side.
FRECT PreviewBounds(FRECT bounds) {
  bounds.right = bounds.left + bounds.Height();
  const float grow = 0.03f * bounds.Height();
  bounds.Inflate(grow, grow);
  return bounds;
}

// Puts the current render surface and the precalculation mode back on
// every way out.
class PreviewRenderScope {
 public:
  explicit PreviewRenderScope(CRenderSurface* surface)
      : surface_(GetCurrentRenderSurface()), preCalc_(Globals.PreCalcMode) {
    SetCurrentRenderSurface(surface);
    Globals.PreCalcMode = 0;
  }
  ~PreviewRenderScope() {
    SetCurrentRenderSurface(surface_);
    Globals.PreCalcMode = preCalc_;
  }
  PreviewRenderScope(const PreviewRenderScope&) = delete;
  PreviewRenderScope& operator=(const PreviewRenderScope&) = delete;

 private:
  CRenderSurface* surface_;
  int preCalc_;
};

// The settings while a preview's effects are applied: applying an effect
// keeps its values as the user's next defaults, which a preview must not
// change. Reads see the program's settings; writes stay here and go with
// the preview.
class PreviewSettingsScope : public CSettingsStore2 {
 public:
  PreviewSettingsScope() : CSettingsStore2(false, 4), under_(CurrentSettingsStore) {
    CurrentSettingsStore = this;
  }
  ~PreviewSettingsScope() override { CurrentSettingsStore = under_; }
  PreviewSettingsScope(const PreviewSettingsScope&) = delete;
  PreviewSettingsScope& operator=(const PreviewSettingsScope&) = delete;
  void SetString(const char* key, const char* text) override { written_[key] = text ? text : ""; }

 protected:
  bool Find(const char* key, std::string& text) override {
    if (const auto found = written_.find(key); found != written_.end()) {
      text = found->second;
      return true;
    }
    if (!under_ || !under_->Contains(key)) return false;
    text = under_->GetString(key, "");
    return true;
  }

 private:
  CSettingsStore2* under_;
  std::map<std::string, std::string> written_;
};

// The preview's private editor, current while it lives; on every way out it
// is freed and the editor that was current before is current again.
class PreviewEditorScope {
 public:
  PreviewEditorScope()
      : previous_(CEditorLink::GetCurrent()),
        editor_(g_previewEditorMaker ? g_previewEditorMaker() : PreviewEditorPtr(nullptr, nullptr)) {
    if (editor_) editor_->MakeCurrent(true);
  }
  ~PreviewEditorScope() {
    if (!editor_) return;
    editor_.reset();
    if (previous_) previous_->MakeCurrent(true);
    CEditorLink::SetCurrent(previous_);
  }
  PreviewEditorScope(const PreviewEditorScope&) = delete;
  PreviewEditorScope& operator=(const PreviewEditorScope&) = delete;
  CEditorLink* Get() const { return editor_.get(); }

 private:
  CEditorLink* previous_;
  PreviewEditorPtr editor_;
};

}  // namespace

CEffectsLibrary::CEffectsLibrary(std::string path) : path_(std::move(path)) {}

CEffectsLibrary::~CEffectsLibrary() { Clear(); }

std::string CEffectsLibrary::GetPath() const {
  return path_.empty() ? std::string(GetDataFilePath(kFileName)) : path_;
}

std::string CEffectsLibrary::GetBackupPath() const { return GetPath() + kBackupSuffix; }

std::string CEffectsLibrary::GetDefaultPath() const {
  return (std::filesystem::path(GetPath()).parent_path() / kDefaultName).string();
}

CGraphic* CEffectsLibrary::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return entries_[static_cast<std::size_t>(index)];
}

std::vector<std::string> CEffectsLibrary::GetCategories() const {
  std::vector<std::string> categories;
  for (const CGraphic* entry : entries_) {
    std::string category = CategoryOf(*entry);
    if (std::find(categories.begin(), categories.end(), category) == categories.end())
      categories.push_back(std::move(category));
  }
  return categories;
}

void CEffectsLibrary::FreeEntry(CGraphic* entry) {
  if (!entry) return;
  previews_.erase(entry);
  entry->Delete();
  delete entry;
}

void CEffectsLibrary::Clear() {
  for (CGraphic* entry : entries_) FreeEntry(entry);
  entries_.clear();
}

bool CEffectsLibrary::ReadEntries(const std::string& path, int& loaded) {
  CArchive ar(path, CArchive::load);
  DWORD version = 0;
  ar >> version;
  if (version <= kEffectsLibraryLastOutdatedVersion) return false;
  DWORD count = 0;
  ar >> count;
  // Each record takes more than one byte: a count above what is left
  // cannot be whole, and the entries that are whole are kept.
  if (count > ar.BytesLeft())
    TraceMsg("%s: %u entries announced, the file holds at most %zu", path.c_str(),
             static_cast<unsigned>(count), ar.BytesLeft());
  for (DWORD i = 0; i < count; ++i) {
    auto* entry = new CGraphic;
    try {
      entry->Serialize7(ar, true);
    } catch (...) {
      FreeEntry(entry);
      throw;
    }
    TraceMsg("Effect '%s' loaded", entry->Name);
    entries_.push_back(entry);
    ++loaded;
  }
  return true;
}

int CEffectsLibrary::Load() {
  Clear();
  const std::string path = GetPath();
  bool installed = false;
  int loaded = 0;
  for (;;) {
    if (!FileExists(path.c_str())) return loaded;
    try {
      if (ReadEntries(path, loaded)) return loaded;
    } catch (const CArchiveException& e) {
      // A file that cannot be opened answers 0 like a missing one; a damaged
      // one keeps the entries read before the damage, and stays as it is.
      if (e.m_cause != CArchiveException::genericException || loaded > 0)
        TraceMsg("%s is damaged; %d entries read before it: %s", path.c_str(), loaded, e.what());
      return loaded;
    } catch (const CFileFormatError& e) {
      TraceMsg("%s is damaged; %d entries read before it: %s", path.c_str(), loaded, e.what());
      return loaded;
    }
    AppMessageBox(kOutdatedText, nullptr, MB_OK | MB_ICONINFORMATION);
    // An installed default that is outdated itself stays where it is: the
    // backup keeps the user's own file.
    if (installed) return loaded;
    // The outdated file becomes the backup in one step: when that fails,
    // the library file stays as it was and no default is installed.
    if (!MoveFileTo(path.c_str(), GetBackupPath().c_str(), true)) {
      TraceMsg("%s could not be kept as %s", path.c_str(), GetBackupPath().c_str());
      return loaded;
    }
    const std::string fallback = GetDefaultPath();
    if (installed || !FileExists(fallback.c_str())) return loaded;
    if (!MoveFileTo(fallback.c_str(), path.c_str(), false)) return loaded;
    installed = true;
    AppMessageBox(kInstalledText, nullptr, MB_OK | MB_ICONINFORMATION);
  }
}

int CEffectsLibrary::Save() {
  const std::string path = GetPath();
  const CGraphic* current = nullptr;
  try {
    CBusyScope busy;
    CArchive ar(path, CArchive::store);
    ar << static_cast<DWORD>(kEffectsLibraryVersion) << static_cast<DWORD>(entries_.size());
    for (CGraphic* entry : entries_) {
      current = entry;
      entry->Serialize7(ar, true);
      TraceMsg("[%p] Effect '%s' written", static_cast<const void*>(entry), entry->Name);
    }
    current = nullptr;
    ar.Close();
  } catch (const CFileFormatError& e) {
    // The archive was not closed: its temporary file goes, the old library
    // file stays.
    const std::string text =
        FormatTemp("The effect '%s' cannot be saved in the effects library: %s",
                   current ? current->Name : "", e.what());
    TraceMsg("%s", text.c_str());
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  } catch (const CArchiveException& e) {
    TraceMsg("%s could not be written: %s", path.c_str(), e.what());
    ShowFileWriteError(path.c_str(), 0, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return GetCount();
}

CGraphic* CEffectsLibrary::CopyEntry(const CGraphic& graphic) {
  auto* copy = new CGraphic;
  if (!CGraphic::CloneInto(graphic, *copy, 0)) {
    copy->Delete();
    delete copy;
    return nullptr;
  }
  copy->RegenerateSoftShadow();
  return copy;
}

void CEffectsLibrary::Add(const CGraphic& graphic) { Insert(graphic, -1); }

void CEffectsLibrary::Insert(const CGraphic& graphic, int index) {
  CGraphic* copy = CopyEntry(graphic);
  if (!copy) return;
  // After the entry at the index: a negative index is the front.
  const std::size_t at =
      index < 0 ? 0 : std::min(entries_.size(), static_cast<std::size_t>(index) + 1);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), copy);
}

void CEffectsLibrary::Replace(int index, const CGraphic& graphic) {
  CGraphic* old = GetAt(index);
  if (!old) return;
  CGraphic* copy = CopyEntry(graphic);
  if (!copy) return;
  const std::string name = CBaseGraphic::GetNameString(old);
  const std::string category = CategoryOf(*old);
  FreeEntry(old);
  copy->SetName(name.c_str());
  SetCategory(*copy, category.c_str());
  entries_[static_cast<std::size_t>(index)] = copy;
}

int CEffectsLibrary::RenameCategory(const char* oldCategory, const char* newCategory) {
  const std::string old = oldCategory ? oldCategory : "";
  for (CGraphic* entry : entries_)
    if (CategoryOf(*entry) == old) SetCategory(*entry, newCategory);
  return GetCount();
}

void CEffectsLibrary::SortByCategory(const std::vector<std::string>& categories) {
  const auto position = [&](const CGraphic* entry) {
    const std::string category = CategoryOf(*entry);
    const auto found = std::find(categories.begin(), categories.end(), category);
    return found == categories.end() ? -1 : static_cast<int>(found - categories.begin());
  };
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const CGraphic* a, const CGraphic* b) { return position(a) < position(b); });
}

void CEffectsLibrary::DrawEffect2(HDC dc, const RECT& rect, int index) {
  CGraphic* entry = GetAt(index);
  if (!entry) return;
  const RECT area{rect.left + 5, rect.top + 5, rect.right - 5, rect.bottom - 15};
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  std::unique_ptr<CDIBRenderSurface>& preview = previews_[entry];
  if (preview && preview->GetWidth() == width && preview->GetHeight() == height) {
    TraceMsg("[%s] CEffectsLibrary::DrawEffect2(eff cat %s) - using cache %p", entry->Name,
             entry->EffectsCategory, static_cast<void*>(preview.get()));
  } else {
    TraceMsg("[%s] CEffectsLibrary::DrawEffect2(eff cat %s)", entry->Name, entry->EffectsCategory);
    if (!preview) preview = std::make_unique<CDIBRenderSurface>();
    entry->EffectsPreview = preview.get();
    if (!DrawGraphicToBitmap(*entry, *preview, RECT{0, 0, width, height})) {
      // Nothing drawn is nothing kept: the next draw tries again.
      entry->EffectsPreview = nullptr;
      previews_.erase(entry);
      return;
    }
  }
  if (dc && preview->GetMemDC())
    BitBlt(dc, area.left, area.top, width, height, preview->GetMemDC(), 0, 0, SRCCOPY);
}

bool CEffectsLibrary::DrawGraphicToBitmap(const CGraphic& entry, CDIBRenderSurface& surface,
                                          const RECT& rect) {
  TraceMsg("[%s] DrawGraphicToBitmap()", entry.Name);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0 || !surface.Create(width, height, 0, "EffectsPreview"))
    return false;
  surface.FillPixels(0xFFFFFFFF);

  // The letter is a copy of the entry with the entry's look; the entry
  // keeps its own vectors, effects and caches. Its effects are off while
  // the text is made, so that they are applied once, to the whole letter.
  PreviewHost host;
  CGraphic letter;
  if (!CGraphic::CloneInto(entry, letter, 0)) {
    letter.Delete();
    return false;
  }
  letter.Editor = &host;
  letter.EnsureEffectList()->DisableAll();
  float textHeight = entry.GetVectorBounds().Height();
  if (!(textHeight > 0)) textHeight = 1;
  CTextEngine& text = CTextEngine::Instance();
  TEXTDEF def;
  def.InitFromGraphic(letter);
  std::snprintf(def.FontName, sizeof def.FontName, "%s", kPreviewFont);
  std::snprintf(def.Text, sizeof def.Text, "%s", kPreviewText);
  def.Height = textHeight;
  def.Origin = FPOINT(0, 0);
  def.Rotation = 0;
  if (!text.CreateText(&letter, def, &host, kPreviewTextFlags) || !letter.Vecs) {
    letter.Delete();
    return false;
  }
  letter.CalcBoundsFromVectors();

  // In the private editor, current while the effects run, the letter gets
  // the entry's effects as a graphic of the layout gets them; what they
  // make lands in that editor's list and is drawn with the letter.
  PreviewEditorScope editor;
  std::vector<CGraphic*> drawn;
  if (editor.Get()) {
    CGraphic* part = editor.Get()->AddPartCopy(letter, false, false);
    if (part) {
      PreviewSettingsScope settings;
      part->Editor = &host;
      // The letter's own list went with its text; the entry's effects, as
      // the entry has them switched, are applied to it.
      if (entry.EffectList) {
        delete part->EffectList;
        part->EffectList = new CEffectList(*entry.EffectList);
        if (part->EffectList->ApplyAll(part, kPreviewApplyFlags) > 0)
          part->RecalcBoundsAndOrigin(0, 0, nullptr);
      }
      part->OnVectorPathChanged(1);
      void* position = nullptr;
      while (CGraphic* g = editor.Get()->GetNextGraphic(position)) {
        g->Editor = &host;
        drawn.push_back(g);
      }
    }
  } else {
    drawn.push_back(&letter);
  }
  FRECT extent;
  for (CGraphic* g : drawn) extent.Union(g->ComputeTrueBounds(true, true, true));
  const FRECT bounds = PreviewBounds(extent);
  if (drawn.empty() || !(bounds.Height() > 0)) {
    letter.Delete();
    return false;
  }
  host.window.m_World.InitLBRT(bounds.left, bounds.bottom, bounds.right, bounds.top);
  host.window.m_DevWidth = static_cast<DWORD>(width);
  host.window.m_DevHeight = static_cast<DWORD>(height);
  host.window.m_DevRect = RECT{0, 0, width, height};
  host.window.UpdateMapping();

  {
    const float world[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    const int device[4] = {0, 0, width, height};
    CAGGEngine2 engine(&surface);
    engine.PushClip(world, device, device, 0);
    engine.target = &surface;
    PreviewRenderScope scope(&surface);
    for (CGraphic* g : drawn) {
      g->Flags6 |= PF6_NO_BOUNDS_CACHING;
      if (CGraphic* shadow = g->SoftShadow.Shadow; shadow && shadow != g)
        shadow->Flags6 |= PF6_NO_BOUNDS_CACHING;
      if (g->Nodes) g->Nodes->Reset(false);
      engine.PartialRegen(g, kPreviewRegenFlags);
      if (CNodeArray* nodes = ScreenDrawNodes(*g)) nodes->DrawToClipScratch(0);
      engine.DrawGraphic(g, 0);
    }
    engine.PopClip();
  }
  letter.Delete();
  return true;
}

EffectsPreviewEditorMaker SetEffectsPreviewEditorMaker(EffectsPreviewEditorMaker maker) {
  return std::exchange(g_previewEditorMaker, maker);
}

CEffectsLibrary& GetEffectsLibrary() {
  static CEffectsLibrary library;
  static const bool loaded = (library.Load(), true);
  (void)loaded;
  return library;
}
