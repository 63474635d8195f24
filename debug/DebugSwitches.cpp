/*
 * Reads, writes and toggles integer switches by command id, driven by one constant table. A value
 * lives in one of three places: a global owned by another module, a field of the settings record,
 * or a map kept here for the run. RawValue and StoreRaw choose the place by the same tests, so a
 * read finds what the last write left, and the public calls go through them. A write can also
 * reach the settings store. As the program loads, ResetSettingsPassSwitches is registered as the
 * hook of the settings area.
 */
#include "debug/DebugSwitches.h"

#include <iterator>
#include <map>

#include "editor/modes/DirectEditOp.h"
#include "raster/blur/SoftShadowBitmaps.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

using After = DebugSwitchAfter;

// The named ids are those that code below singles out: three live in globals of other modules, one
// is a single bit of its field, and two are only needed by the reset.
constexpr UINT kCmdTransformOnTop = 24603;
constexpr UINT kCmdFullResShadowsFeathers = 24605;
constexpr UINT kCmdFullResShadows = 24370;
constexpr UINT kCmdSLNFlag = 26654;
// This number and the next are written out again in their table rows. The two places must agree,
// or SetDebugSwitch finds no row and the reset skips the switch without a sign.
constexpr UINT kCmdEnableSBS = 24628;
constexpr UINT kCmdSWBMode = 24654;

// Constant: the command chain's list is built from it as the program loads.
constexpr DebugSwitch kSwitches[] = {
    {24205, "ID_DEBUG_AGGBLUR", "Globals.AGGBlur", 1, false, After::RegenLayout},
    {24206, "ID_DEBUG_AGGSCALEDBLUR", "Globals.AGGScaledBlur", 0, false, After::RegenLayout},
    {24211, "ID_DEBUG_GPCWELD", "Globals.GPCWeld", 0, false, After::Nothing},
    {24215, nullptr, "Globals.OutlineDebrisCleanup", 0, false, After::Nothing},
    {24216, "ID_DEBUG_ALTOUTLINE", "Globals.AltOutline", 0, true, After::Nothing},
    {24232, "IDM_DRAWOPTION1", nullptr, 0, false, After::RegenAll},
    // Starts at a value other than 1, so that the first toggle turns it off.
    {24303, "ID_DEBUG_FASTSIMPLEFILL", nullptr, 2, false, After::RegenAll},
    {24341, "IDM_HIGHQUALITYSMALLBITMAPMODE", "Globals.HighQualitySmallBitmaps", 1, false,
     After::Redraw},
    {24346, "ID_RENDERPROFILING", "Globals.RenderProfiling", 0, true, After::Nothing},
    {24354, "ID_DEBUG_VECTORDUMPS", "Globals.VectorDumps", 0, true, After::Nothing},
    {24355, "ID_DEBUG_BILINEARZOOMEDBITMAPS", "Globals.BiLinearZoomedBitmaps", 0, false,
     After::Redraw},
    {24364, "ID_DEBUG_FASTAGG2SOFTSHADOW", nullptr, 1, false, After::Redraw},
    {24365, "ID_DEBUG_CACHEDBLURREDMASKS", nullptr, 0, false, After::Redraw},
    {kCmdFullResShadows, "IDM_FULLRESSHADOWS", nullptr, 0, false, After::Redraw},
    {24463, "IDM_HISTORYOUTPUT", "Globals.HistoryOutput", 0, false, After::HistoryMessage},
    {24475, nullptr, "Globals.ShowGDICount", 0, false, After::Redraw},
    {24484, "IDM_OPENMP", "Globals.OpenMP", 0, false, After::Redraw},
    {24487, "IDM_JITRENDERING", "Globals.JITRendering", 0, false, After::Redraw},
    {24530, "IDM_DEBUG_PRECALC", "Globals.PreCalcMode", 1, true, After::RegenAll},
    {24535, "IDM_DRAWSTRIPLINES", "Globals.DrawStripLines", 0, false, After::Nothing},
    {24551, "IDM_MT_RENDER", nullptr, 0, false, After::RegenAll},
    {24574, "IDM_LIVEPOINTINPOLYGONMODE", nullptr, 0, false, After::Nothing},
    {24597, "ID_TEST_EXTRAHISTORYLOGGING", "Globals.ExtraHistoryLogging", 1, true, After::Nothing},
    {24601, "IDM_DRAW_UPDATE_RECT", "Globals.DrawUpdateRect", 0, false, After::Redraw},
    {kCmdTransformOnTop, "ID_DEBUG_TRANSFORMONTOP", nullptr, 0, false, After::Redraw},
    {kCmdFullResShadowsFeathers, "IDM_FULLRES_SHADOWS_FEATHERS", nullptr, 1, false, After::Redraw},
    {24620, "IDM_ENABLE_SSE", "Globals.EnableSSE", 0, false, After::Redraw},
    {24628, "IDM_ENABLE_SBS", nullptr, 0, false, After::Nothing},
    {24645, "IDM_MAPPED_DIB_MODE", "Globals.MappedDIBMode", 0, false, After::Nothing},
    {24654, "IDM_SWBMODE", nullptr, 0, false, After::Redraw},
    {24734, "IDM_CREATERMODS", "Globals.CreateRMods", 0, true, After::Nothing},
    {24739, "IDM_FILTERSPURS", "Globals.FilterLEDSpurs", 1, true, After::Nothing},
    {24824, "ID_TEST_ALPHALED", "Globals.AlphaLED", 0, true, After::Nothing},
    {25048, "ID_TEST_MULTITHREADEDBRUSHTOOL", "Globals.MTBrush", 1, false, After::Nothing},
    {25050, "ID_TEST_SSE_BRUSHCLONE", "Globals.SSEBrush", 0, false, After::Nothing},
    {25286, "ID_TEST_OUTLINEMT", "Globals.OutlineMT", 0, false, After::Nothing},
    {25352, "ID_TEST_OPTIMAL_NODES", "Globals.OptimalNodes", 0, true, After::Nothing},
    {25354, "ID_TEST_GPATH", "Globals.GPath", 0, true, After::Redraw},
    {25376, "ID_SWITCHES_SWITCH1", "Globals.Switch1", 0, true, After::RegenLayout},
    {25377, "ID_SWITCHES_SWITCH2", "Globals.Switch2", 0, true, After::RegenLayout},
    {25378, "ID_SWITCHES_SWITCH3", "Globals.Switch3", 0, true, After::RegenLayout},
    {25379, "ID_SWITCHES_SWITCH4", "Globals.Switch4", 0, true, After::RegenLayout},
    {25380, "ID_SWITCHES_SWITCH5", "Globals.Switch5", 0, true, After::RegenLayout},
    {25447, "ID_TEST_MTDYNS", "Globals.MTDyns", 1, true, After::Nothing},
    {25448, "ID_TEST_MTDYNSTOP", "Globals.MTDynsTop", 0, true, After::Nothing},
    {25449, "ID_TEST_STLSETWELD", "Globals.STLSetWeld", 0, true, After::Nothing},
    {25451, "ID_TEST_DYNOL_WELD_AS_SINGLE", "Globals.DynOLSSWeld", 0, true, After::Nothing},
    {25453, "ID_TEST_MTWELD", "Globals.MTWeld", 0, true, After::Nothing},
    {25465, "ID_TEST_DYNOL_NOWELD", "Globals.DynOLNoWeld", 0, true, After::Nothing},
    {25475, "ID_TEST_GROUPLAYERLISTMODE", "Globals.ShowGroupsInLayerList", 1, true, After::Nothing},
    {25497, "ID_DRAWING_FLUSHAFTEREACHGRAPHIC", "Globals.FlushAfterEachGraphic", 0, false,
     After::Redraw},
    {25508, "ID_TEST_PARALLELBLURS", "Globals.ParallelBlurs", 1, true, After::Nothing},
    {25513, "ID_TEST_USENEWHCICONSFORTOOLBARS", "Globals.HCToolbars", 0, true, After::Nothing},
    {25523, "IDM_DYNOUTLINE_DIAGNOSTICS_MODE", "Globals.DynOLDiag", 0, true, After::Nothing},
    {25536, "ID_WELD_LINEOPTIMIZEDOUTLINE", "Globals.OptimizedOutliner", 0, true, After::Nothing},
    {25538, "ID_TEST_PARATEXTNOTES", "Globals.ParaTextNotes", 1, true, After::Nothing},
    {25707, nullptr, "Globals.GPMode", 0, true, After::Redraw},
    {kCmdSLNFlag, nullptr, "Globals.SLNFlags", 0, true, After::Nothing},
};

// The switches that are not fields of the settings record, with their
// value this run.
std::map<UINT, std::int32_t>& Kept() {
  // Built on first use, so it is ready even when a switch is touched while the program is still
  // loading.
  static std::map<UINT, std::int32_t> kept = [] {
    std::map<UINT, std::int32_t> values;
    // A row lands here when it has no key or when its key names no field of the record. For a row
    // with a field, such a start value is never applied: the field's own content counts.
    for (const DebugSwitch& row : kSwitches)
      if (!row.key || !FindGlobalInt(row.key)) values[row.id] = row.start;
    return values;
  }();
  return kept;
}

// The value as it is held, before any bit is picked out. The ids held in other modules are tested
// first; the map also has entries for them, but those are never read.
std::int32_t RawValue(const DebugSwitch& row) {
  switch (row.id) {
    case kCmdTransformOnTop:
      return IsTransformOnTop() ? 1 : 0;
    case kCmdFullResShadowsFeathers:
      return g_bFullResShadowsFeathers ? 1 : 0;
    case kCmdFullResShadows:
      return g_bFullResShadows ? 1 : 0;
    default:
      break;
  }
  if (std::int32_t* field = row.key ? FindGlobalInt(row.key) : nullptr) return *field;
  return Kept()[row.id];
}

// Must mirror RawValue case by case: a new special id added to only one of them would be written
// in one place and read from another. The three globals keep only on or off, so storing 5 reads
// back as 1.
void StoreRaw(const DebugSwitch& row, std::int32_t value) {
  switch (row.id) {
    case kCmdTransformOnTop:
      SetTransformOnTop(value != 0);
      return;
    case kCmdFullResShadowsFeathers:
      g_bFullResShadowsFeathers = value != 0;
      return;
    case kCmdFullResShadows:
      g_bFullResShadows = value != 0;
      return;
    default:
      break;
  }
  if (std::int32_t* field = row.key ? FindGlobalInt(row.key) : nullptr)
    *field = value;
  else
    Kept()[row.id] = value;
}

// Every load and save of the global settings puts the per-run switches
// back; the settings area runs this through its hook.
const bool kResetAtEachSettingsPass = (SetSerializeGlobalsHook(&ResetSettingsPassSwitches), true);

}  // namespace

// These values equal the start values in the table. None of the four rows has a key or is marked
// as stored, so the reset changes memory only and writes nothing to the settings store during a
// load or save. The switch kCmdFullResShadows is not included and keeps its value.
void ResetSettingsPassSwitches() {
  SetDebugSwitch(kCmdTransformOnTop, 0);
  SetDebugSwitch(kCmdEnableSBS, 0);
  SetDebugSwitch(kCmdSWBMode, 0);
  SetDebugSwitch(kCmdFullResShadowsFeathers, 1);
}

// The table is copied once, on the first call; later calls return the same vector.
const std::vector<DebugSwitch>& DebugSwitches() {
  static const std::vector<DebugSwitch> rows(std::begin(kSwitches), std::end(kSwitches));
  return rows;
}

// The result points into the constant table, not into the vector of DebugSwitches, and stays valid
// for the whole run. Null means the id is no switch.
const DebugSwitch* FindDebugSwitch(UINT id) {
  for (const DebugSwitch& row : kSwitches)
    if (row.id == id) return &row;
  return nullptr;
}

// An id without a row reads as 0, the same as a switch that is off.
std::int32_t DebugSwitchValue(UINT id) {
  const DebugSwitch* row = FindDebugSwitch(id);
  if (!row) return 0;
  const std::int32_t raw = RawValue(*row);
  // Only the lowest bit counts for this id: a field of 6 reads as 0, a field of 7 as 1.
  return id == kCmdSLNFlag ? (raw & 0x1) : raw;
}

void SetDebugSwitch(UINT id, std::int32_t value) {
  const DebugSwitch* row = FindDebugSwitch(id);
  if (!row) return;
  // For the bit switch, a field of 6 set to 1 becomes 7, and set to 0 again becomes 6. Only the
  // lowest bit of the value is used, so 2 turns it off.
  std::int32_t stored = value;
  // The bit switch keeps the other bits of its field.
  if (id == kCmdSLNFlag) stored = (RawValue(*row) & ~0x1) | (value & 0x1);
  // Memory is updated first and regardless of the store, so the switch works for this run even
  // while no settings store exists. The store receives the whole field, 7 in the example above,
  // not just the bit.
  StoreRaw(*row, stored);
  if (row->stored && row->key && CurrentSettingsStore)
    CurrentSettingsStore->SetInt(row->key, stored);
}

// Any value other than 0 counts as on: a switch at 2 goes to 0 and from then on alternates between
// 1 and 0. The answer is the value asked for, not one read back, so the id should be one that has
// a row.
std::int32_t ToggleDebugSwitch(UINT id) {
  const std::int32_t value = DebugSwitchValue(id) == 0 ? 1 : 0;
  SetDebugSwitch(id, value);
  return value;
}
