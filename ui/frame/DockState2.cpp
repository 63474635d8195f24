/*
 * Moves the bar arrangement between the in-memory records and the application's profile. A summary
 * section gives the number of records and the screen size, and LoadState then reads that many
 * numbered sections, checking ids and counts before use. SaveState writes the same entries back,
 * so the two must agree on entry names and on which entries depend on "Docking". A load either
 * fills the whole list or leaves it empty.
 */
#include "ui/frame/DockState2.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "services/settings/AppProfile.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "platform/framework/FrameWnd.h"

namespace {

// More records or ids than any frame has bars.
constexpr int kMostRecords = 4096;

// For the name "Toolbars" and index 2 this gives "Toolbars-Bar2".
std::string Section(const char* name, int index) {
  char text[300];
  std::snprintf(text, sizeof text, "%s-Bar%d", name, index);
  return text;
}

std::string Summary(const char* name) { return std::string(name) + "-Summary"; }

int Get(const std::string& section, const char* entry, int fallback) {
  return AppGetProfileInt(section.c_str(), entry, fallback);
}
void Put(const std::string& section, const char* entry, int value) {
  AppWriteProfileInt(section.c_str(), entry, value);
}

// Does not return, so code after a check can rely on the checked value. The index is the record's
// number, except in the check of the record count, where it is the count itself.
[[noreturn]] void Damaged(const char* what, int index) {
  throw CDockStateError(FormatTemp("bar record %d: %s", index, what));
}

}  // namespace

int CDockState2::LoadState(const char* name, const CFrameWnd* frame) {
  // The old records go even when the name is null or nothing is stored, so the result never mixes
  // two arrangements.
  Clear();
  if (!name) return 0;
  const std::string summary = Summary(name);
  const int count = Get(summary, "Bars", 0);
  // Zero covers a missing summary; a negative count is passed back as it was stored.
  if (count <= 0) return count;
  if (count > kMostRecords) Damaged("more records than bars", count);
  // Set before the records are read, because their positions go through ScalePoint and
  // ScaleRectPos below. A missing entry falls back to the size already held.
  SetScreenSize(SIZE{Get(summary, "ScreenCX", GetScreenSize().cx),
                     Get(summary, "ScreenCY", GetScreenSize().cy)});
  try {
    for (int i = 0; i < count; ++i) {
      const std::string section = Section(name, i);
      CControlBarInfo info;
      // The fallback 0 fails the check, so a section missing from within the count is reported
      // instead of read as a bar of defaults.
      const int id = Get(section, "BarID", 0);
      if (id <= 0 || static_cast<UINT>(id) > kMaxControlBarId) Damaged("no bar id", i);
      info.m_nBarID = static_cast<UINT>(id);
      info.m_bVisible = Get(section, "Visible", 1) != 0;
      info.m_bHorz = Get(section, "Horz", 1) != 0;
      info.m_bFloating = Get(section, "Floating", 0) != 0;
      info.m_pointPos = POINT{Get(section, "XPos", -1), Get(section, "YPos", -1)};
      // The pair -1,-1 is the fallback for no stored position and must stay exact, so it is not
      // scaled. A pair such as -1,40 is.
      if (info.m_pointPos.x != -1 || info.m_pointPos.y != -1) ScalePoint(info.m_pointPos);
      info.m_nMRUWidth = Get(section, "MRUWidth", 32767);
      info.m_bDocking = Get(section, "Docking", 0) != 0;
      // These entries are written only for a docking bar; for the others the fields keep their
      // initial values.
      if (info.m_bDocking) {
        info.m_uMRUDockID = static_cast<UINT>(Get(section, "MRUDockID", 0));
        info.m_rectMRUDockPos =
            RECT{Get(section, "MRUDockLeftPos", 0), Get(section, "MRUDockTopPos", 0),
                 Get(section, "MRUDockRightPos", 0), Get(section, "MRUDockBottomPos", 0)};
        ScaleRectPos(info.m_rectMRUDockPos);
        info.m_dwMRUFloatStyle = static_cast<DWORD>(Get(section, "MRUFloatStyle", 0));
        info.m_ptMRUFloatPos =
            POINT{Get(section, "MRUFloatXPos", -1), Get(section, "MRUFloatYPos", -1)};
        ScalePoint(info.m_ptMRUFloatPos);
      }
      const int bars = Get(section, "Bars", 0);
      if (bars < 0 || bars > kMostRecords) Damaged("bar count", i);
      for (int k = 0; k < bars; ++k) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "Bar#%d", k);
        // A missing entry reads as -1 and is refused. Zero is allowed in this list, although a
        // record's own id must be above zero.
        const int bar = Get(section, entry, -1);
        if (bar < 0 || static_cast<UINT>(bar) > kMaxControlBarId) Damaged("bar list", i);
        info.m_arrBarID.push_back(static_cast<UINT>(bar));
      }
      // Not stored but worked out: a record that lists bars is a dock bar, and the five ids from
      // 0xE81B to 0xE81F are dock bars even with an empty list.
      info.m_bDockBar =
          !info.m_arrBarID.empty() || (info.m_nBarID >= 0xE81B && info.m_nBarID <= 0xE81F);
      AppendToLog(
          "restoretoolbars.log",
          FormatTemp("Toolbar ID %u has location of %d,%d, docked %d, floating %d, visible %d, "
                     "mrudock %d,%d",
                     info.m_nBarID, info.m_pointPos.x, info.m_pointPos.y, info.m_bDocking ? 1 : 0,
                     info.m_bFloating ? 1 : 0, info.m_bVisible ? 1 : 0, info.m_ptMRUFloatPos.x,
                     info.m_ptMRUFloatPos.y));
      // Looked up before the record is appended, or it would find itself. The result is only
      // traced: a repeated id is still added, as is one the frame has no bar for.
      const bool exists =
          std::any_of(m_arrBarInfo.begin(), m_arrBarInfo.end(),
                      [&](const CControlBarInfo& r) { return r.m_nBarID == info.m_nBarID; });
      const bool get = frame && frame->GetControlBar(info.m_nBarID) != nullptr;
      TraceMsg("[@TB] Toolbar id %d: exists %d  get %d", static_cast<int>(info.m_nBarID),
               exists ? 1 : 0, get ? 1 : 0);
      m_arrBarInfo.push_back(std::move(info));
    }
  } catch (...) {
    // Drops the records read so far, whatever was thrown, and lets the caller see the original
    // exception.
    Clear();
    throw;
  }
  return count;
}

// Sections from an earlier, longer save are not removed; they are harmless to LoadState because it
// stops at the count in the summary. The same holds for surplus "Bar#" entries within a record.
void CDockState2::SaveState(const char* name) {
  if (!name) return;
  int saved = 0;
  for (const CControlBarInfo& info : m_arrBarInfo) {
    const std::string section = Section(name, saved);
    Put(section, "BarID", static_cast<int>(info.m_nBarID));
    Put(section, "Visible", info.m_bVisible ? 1 : 0);
    Put(section, "Horz", info.m_bHorz ? 1 : 0);
    Put(section, "Floating", info.m_bFloating ? 1 : 0);
    Put(section, "XPos", info.m_pointPos.x);
    Put(section, "YPos", info.m_pointPos.y);
    Put(section, "MRUWidth", info.m_nMRUWidth);
    Put(section, "Docking", info.m_bDocking ? 1 : 0);
    // The same condition as in LoadState, so entries skipped here are not looked for there.
    if (info.m_bDocking) {
      Put(section, "MRUDockID", static_cast<int>(info.m_uMRUDockID));
      Put(section, "MRUDockLeftPos", info.m_rectMRUDockPos.left);
      Put(section, "MRUDockTopPos", info.m_rectMRUDockPos.top);
      Put(section, "MRUDockRightPos", info.m_rectMRUDockPos.right);
      Put(section, "MRUDockBottomPos", info.m_rectMRUDockPos.bottom);
      Put(section, "MRUFloatStyle", static_cast<int>(info.m_dwMRUFloatStyle));
      Put(section, "MRUFloatXPos", info.m_ptMRUFloatPos.x);
      Put(section, "MRUFloatYPos", info.m_ptMRUFloatPos.y);
    }
    Put(section, "Bars", static_cast<int>(info.m_arrBarID.size()));
    for (std::size_t k = 0; k < info.m_arrBarID.size(); ++k) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "Bar#%zu", k);
      Put(section, entry, static_cast<int>(info.m_arrBarID[k]));
    }
    ++saved;
  }
  const std::string summary = Summary(name);
  // Written after the loop, when the number of sections filled is known.
  Put(summary, "Bars", saved);
  Put(summary, "ScreenCX", GetScreenSize().cx);
  Put(summary, "ScreenCY", GetScreenSize().cy);
}
