// The graphic's own files in the active store: its archive record with
// header in "<low>-<high>.as", its bitmap in "<low>-<high>.tif".
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/stores/ActiveStoreEditor.h"
#include "platform/files/Archive.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

bool StoreIsOn() { return Globals.UseRobustAS != 0; }

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool SaveStateToAS(CGraphic& g, bool quick) {
  CActiveStore* store = CActiveStore::GetCurrent();
  if (!StoreIsOn() || !store || IsActiveStoreSuspended() || !g.LinkID.IsSet()) return false;
  std::unique_ptr<CLogFile> log;
  if (quick) log = std::make_unique<CLogFile>("active-store.log", "at", false, true);
  const std::string path = MakeLinkIdFileName(g.LinkID, "as");
  const bool written = g.SerializeToAS(path, log.get());
  if (GetBatchNestingCount() == 0 &&
      store->GetEditor().GetLayoutParts().GetGraphicCount() < kMaxGraphicsForQuickLayoutWrite)
    store->SerializeLayout(false);
  return written;
}

}  // namespace

bool CGraphic::SerializeToAS(const std::string& path, CLogFile* log) {
  if (!StoreIsOn() || IsActiveStoreSuspended()) return false;
  if (log) log->Write(FormatTemp("Serializing graphic to '%s'", path.c_str()));
  TraceMsg("CGraphic::SerializeToAS(%s)", path.c_str());
  CActiveStore::CountGraphicWrite();
  SavingToActiveStore = 1;
  const fs::path file(path);
  const std::string bitmap =
      (file.parent_path() / CActiveStore::GraphicFileName(LinkID, "tif")).string();
  bool written = false;
  try {
    CArchive ar(path, CArchive::store);
    if (Blender) {
      Blender->m_bInStateStore = 1;
      std::snprintf(Blender->m_szStateFile, sizeof Blender->m_szStateFile, "%s", bitmap.c_str());
      Blender->SetOwner(this);
      TraceMsg("SerializeToAS: bitmap file path: %s", bitmap.c_str());
    }
    Serialize7(ar, true, false, log);
    // The store guards against a crash of the program; a layout of
    // thousands of graphics writes thousands of these files at a load.
    ar.SkipDiskFlushOnClose();
    ar.Close();
    written = true;
  } catch (const std::exception& e) {
    // A record that cannot be written leaves no stale file behind either:
    // a restore would bring back a state the graphic no longer has.
    TraceMsg("Cannot store serialize graphic '%s' to '%s': %s", Name, path.c_str(), e.what());
    if (log) log->Write(FormatTemp("Not serialized: %s", e.what()));
    std::error_code error;
    fs::remove(path, error);
  }
  if (Blender) Blender->m_bInStateStore = 0;
  SavingToActiveStore = 0;
  if (written) TraceMsg("Successfully store serialized graphic '%s' to '%s'", Name, path.c_str());
  return written;
}

bool CGraphic::SerializeFromFile(const std::string& path, CLogFile* log) {
  if (!StoreIsOn() || IsActiveStoreSuspended()) return false;
  TraceMsg("[@Serialize] CGraphic::SerializeFromFile(%s)", path.c_str());
  if (!Exists(path)) {
    TraceMsg("Cannot open '%s' to load serialize graphic '%s'", path.c_str(), Name);
    return false;
  }
  CArchive ar(path, CArchive::load);
  if (Blender) {
    const std::string bitmap =
        (fs::path(path).parent_path() / CActiveStore::GraphicFileName(LinkID, "tif")).string();
    std::snprintf(Blender->m_szStateFile, sizeof Blender->m_szStateFile, "%s", bitmap.c_str());
  }
  Serialize7(ar, true, true, log);
  TraceMsg("Successfully load serialized graphic '%s' from '%s'", Name, path.c_str());
  return true;
}

bool CGraphic::NeedsASBitmapFile() {
  if (!NeedsTransparency(0)) return false;
  return !Exists(MakeLinkIdFileName(LinkID, "tif"));
}

bool CGraphic::v_SaveStateToAS() {
  // Saving is held back while a long operation pauses it.
  if (GetStateSavePauseCount() > 0) return false;
  return SaveStateToAS(*this, false);
}

bool CGraphic::v_SaveStateToAS_Quick() { return SaveStateToAS(*this, true); }
