#include "ui/dialogs/GlobalSwitchTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/DeveloperMode.h"

namespace {

std::string Lower(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// When the table offers a switch: always, in languages with help, in the
// developer mode (with help, or with the full menu: "Globals.ReleaseMenu"
// 0).
enum SwitchOffer { kAlways, kWithHelp, kDeveloper, kDeveloperWithHelp, kDeveloperMenu };

// A switch: its value in the global settings record, its name (the key is
// "Globals.<name>"), when it is offered and its label, or for an empty
// label the string of the id.
struct SwitchRow {
  std::int32_t GlobalSettingsRecord::*value;
  const char* name;
  SwitchOffer offer;
  const char* label;
  unsigned stringId;
};

#define SWITCH(name, offer, label, stringId) \
  { &GlobalSettingsRecord::name, #name, offer, label, stringId }

// The switches in the order they are added; the table sorts them by label
// keeping that order among equal labels. One layout for every row.
// clang-format off
const SwitchRow kSwitchRows[] = {
    SWITCH(CheckForLongArcs, kAlways,
           "Check for long arcs before exporting (Tools | Convert | Limit Arc Length)", 0),
    SWITCH(AllowLYTSaveLM7, kAlways,
           "Allow LYT Save", 0),
    SWITCH(SingleLevelGrouping, kWithHelp,
           "Single level grouping", 0),
    SWITCH(AutoGrouping, kWithHelp,
           "Auto grouping", 0),
    SWITCH(EnableLogTab, kWithHelp,
           "Enable Log Tab", 0),
    SWITCH(ShowDottedSelect, kWithHelp,
           "Show dotted line when selecting an object", 0),
    SWITCH(ClipSelDotted, kWithHelp,
           "Draw clip groups with dotted lines", 0),
    SWITCH(SelectByTouching, kWithHelp,
           "Make selection/group by intersecting with object (otherwise by enclosing)", 0),
    SWITCH(SelectByBBox, kWithHelp,
           "Select by clicking within bounding box", 0),
    SWITCH(AllowLayoutSizeDrag, kWithHelp,
           "Layout size drag", 0),
    SWITCH(RestoreToolbars, kWithHelp,
           "Restore toolbars", 0),
    SWITCH(EdgeMoverNeedsCtrl, kWithHelp,
           "Edge mover requires Ctrl key", 0),
    SWITCH(CheckSelfIntLoops, kWithHelp,
           "Check for self-intersecting loops before welding", 0),
    SWITCH(BezierToArcForWeld, kWithHelp,
           "Always convert beziers to arcs before weld", 0),
    SWITCH(ShowGroupsInLayerList, kWithHelp,
           "Show Groups in Layer List", 0),
    SWITCH(AutoArrangeToolbars, kWithHelp,
           "Auto Arrange Toolbars on Top and Bottom of Workspace", 0),
    SWITCH(OverrideTrueTypeLineSpacing, kWithHelp,
           "Text: Override TrueType/OpenType Line Spacing", 0),
    SWITCH(StripNumbersFromTrueTypeFontNames, kWithHelp,
           "Text: Strip Leading Numbers and @ From TrueType Font Names", 0),
    SWITCH(ForceTrueTypeLoopDirection, kWithHelp,
           "Text: Force Correct Loop Direction in TrueType Fonts", 0),
    SWITCH(IncludeTTInAllFonts, kWithHelp,
           "Text: Include TrueType Fonts in (All Fonts) Category", 0),
    SWITCH(PDFClipboardSupport, kWithHelp,
           "PDF: Use PDF format in clipboard copy/paste", 0),
    SWITCH(SpellIgnoreCapitalized, kWithHelp,
           "Text: Spell Check: Ignore Capitalized words", 0),
    SWITCH(SpellIgnoreAllCaps, kWithHelp,
           "Text: Spell Check: Ignore ALL CAP words", 0),
    SWITCH(SpellIgnoreMixedCaps, kWithHelp,
           "Text: Spell Check: Ignore MixedCase words", 0),
    SWITCH(IncludeSoftShadowBoundsWhenRasterizing, kWithHelp,
           "Rasterize/Export: Include soft shadow in total bounds", 0),
    SWITCH(ExcelLEDAreaUnitsCM, kWithHelp,
           "LED Excel: Use centimeters in area cells when in metric mode", 0),
    SWITCH(WarnCombineLEDCenterlineObjects, kWithHelp,
           "LED: Warn about combining LED centerlines", 0),
    SWITCH(Hide12VoltPS, kAlways,
           "", 50257),
    SWITCH(Hide24VoltPS, kAlways,
           "", 50258),
    SWITCH(AutoCropExcelRender, kAlways,
           "LED: Auto Crop Excel Render (when nothing is selected)", 0),
    SWITCH(AutoFixDoubleBackBeziersWhenOutliningAndWelding, kWithHelp,
           "Auto Fix \"Doubleback\" Beziers When Outlining or Welding", 0),
    SWITCH(EnableLL, kAlways,
           "Enable Logic Logger", 0),
    SWITCH(DumpPrintStrips, kAlways,
           "Print: Dump Strips (diagostics)", 0),
    SWITCH(AlwaysIncludeGenericPowerSupplies, kAlways,
           "", 50068),
    SWITCH(SnapshotOnNewChannel, kAlways,
           "", 50069),
    SWITCH(LEDStatsConcertScale, kAlways,
           "", 50070),
    SWITCH(IncludeWiresInMetaFiles, kAlways,
           "", 50071),
    SWITCH(PFOpt_EnableGuidePathFiltering, kAlways,
           "", 50072),
    SWITCH(LockSidebar, kAlways,
           "Lock Sidebars", 0),
    SWITCH(PFOpt_FastGuidePathFiltering, kDeveloperMenu,
           " LED PF: Fast Guide Path Filtering", 0),
    SWITCH(PFOpt_FastTrimming, kDeveloperMenu,
           " LED PF: Fast Trimming", 0),
    SWITCH(PFOpt_CenterLineSpurHandling, kDeveloperMenu,
           " LED PF: Enable Centerline Spur Processing", 0),
    SWITCH(PFOpt_CenterLineExtending, kDeveloperMenu,
           " LED PF: Enable Centerline Extending", 0),
    SWITCH(PFOpt_RightAngleGuidePathFiltering, kDeveloperMenu,
           " LED PF: Enable Right Angle Guide Path Filtering", 0),
    SWITCH(PFOpt_FastFilterByModules, kDeveloperMenu,
           " LED PF: Fast Filter By Modules", 0),
    SWITCH(PFOpt_FastThinStrokesProcessing, kDeveloperMenu,
           " LED PF: Fast Thin Strokes Processing", 0),
    SWITCH(PFOpt_SmallRunRespacing, kDeveloperMenu,
           " LED PF: Small Run Respacing (1-3 module runs)", 0),
    SWITCH(ShowLinearDensity, kDeveloperMenu,
           " LED: Show Linear Density in Letter Stats Display", 0),
    SWITCH(AutoUniformSpaceStats, kAlways,
           "", 50251),
    SWITCH(GroupStatsForEachLineOfText, kAlways,
           "", 50197),
    SWITCH(EnforceValidCanDepths, kAlways,
           "", 50212),
    SWITCH(PFOpt_BreakUnreachables, kAlways,
           "", 50148),
    SWITCH(AutoRecreateWithBeziers, kWithHelp,
           "", 50149),
    SWITCH(PFAutoFixDupLoops, kWithHelp,
           "", 50150),
    SWITCH(PFAutoFixDoubleBackBeziers, kWithHelp,
           "", 50151),
    SWITCH(LogPFMemoryUsage, kAlways,
           "", 50152),
    SWITCH(ExportBoxAroundPSInfo, kAlways,
           "", 50153),
    SWITCH(ThickerPSWires, kAlways,
           " LED: Thicker Power Supply Wires", 0),
    SWITCH(UseLEDCaching, kDeveloperMenu,
           " LED: Use LED Caching", 0),
    SWITCH(StraightPSWires, kAlways,
           "", 50154),
    SWITCH(LEDWirePixelWidthHalf, kAlways,
           "", 50155),
    SWITCH(EnableBezierRadius, kAlways,
           "", 50156),
    SWITCH(UseNewBezierCleanupToolForLED, kAlways,
           "", 50157),
    SWITCH(PDFSkipTinyBitmaps, kAlways,
           "", 50158),
    SWITCH(ImportPSText, kAlways,
           "", 50159),
    SWITCH(KeepOutlineWaste, kDeveloperWithHelp,
           "Keep Outline Waste", 0),
    SWITCH(UseVistaOpenDialog, kDeveloperWithHelp,
           "Use new Vista/Windows 7 Open/Save dialog", 0),
    SWITCH(GPMode, kDeveloperWithHelp,
           "Experimental: GP Mode", 0),
    SWITCH(ReleaseMenu, kDeveloperWithHelp,
           "Release Menu", 0),
    SWITCH(ParallelLiveLEDSetup, kDeveloperWithHelp,
           "Parallel Live LED Setup", 0),
    SWITCH(HighQualitySmallBitmaps, kWithHelp,
           "Bitmaps: Higher Quality Zoomed Out Bitmaps (Ultra mode only)", 0),
    SWITCH(BiLinearZoomedBitmaps, kWithHelp,
           "Bitmaps: Higher Quality Zoomed In Bitmaps (Ultra mode only)", 0),
    SWITCH(ReleaseMenu, kDeveloper,
           "Release Menu", 0),
    SWITCH(UseDepMap, kDeveloper,
           "BETA: Use DepMaps to speed large groups", 0),
    SWITCH(MultithreadedNodeUpdates, kDeveloper,
           "BETA: Speed up node updates with parallel processing", 0),
};
// clang-format on

#undef SWITCH

}  // namespace

CGlobalSwitchTable& CGlobalSwitchTable::Get() {
  static CGlobalSwitchTable table;
  return table;
}

void CGlobalSwitchTable::Add(std::int32_t& value, const char* name, const char* label) {
  if (count_ >= kSlotCount) return;
  // A switch is listed once: two boxes for one value would store each
  // other's old state over the user's change.
  for (const GlobalSwitchEntry& entry : entries_) {
    if (entry.value == &value) return;
  }
  char* key = keys_[count_];
  char* text = labels_[count_];
  std::snprintf(key, kTextSize, "Globals.%s", name);
  std::snprintf(text, kTextSize, "%s", label ? label : "");
  ++count_;
  entries_.push_back({&value, key, text});
}

void CGlobalSwitchTable::AddString(std::int32_t& value, const char* name, unsigned stringId) {
  Add(value, name, GetResString(stringId));
}

void CGlobalSwitchTable::Build() {
  if (built_) return;
  built_ = true;
  // Some switches are offered only in languages with help, and never while
  // the "non-english-test" marker file sits in the current folder.
  const bool help = TheLanguageResources().IsHelpAvailable() && !FileExists("non-english-test");
  const bool developer = IsDeveloperMode();
  GlobalSettingsRecord& g = Globals;
  for (const SwitchRow& row : kSwitchRows) {
    const bool offered = row.offer == kAlways || (row.offer == kWithHelp && help) ||
                         (row.offer == kDeveloper && developer) ||
                         (row.offer == kDeveloperWithHelp && developer && help) ||
                         (row.offer == kDeveloperMenu && developer && g.ReleaseMenu == 0);
    if (!offered) continue;
    if (*row.label)
      Add(g.*row.value, row.name, row.label);
    else
      AddString(g.*row.value, row.name, row.stringId);
  }

  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const GlobalSwitchEntry& a, const GlobalSwitchEntry& b) {
                     return std::strcmp(a.label, b.label) < 0;
                   });
}

void CGlobalSwitchTable::Filter(const std::string& filter) {
  shown_.clear();
  std::string wanted = Lower(filter.c_str());
  for (const GlobalSwitchEntry& entry : entries_) {
    if (wanted.empty() || Lower(entry.label).find(wanted) != std::string::npos)
      shown_.push_back(entry);
  }
}

void CGlobalSwitchTable::Store(std::size_t row, bool checked) {
  if (row >= shown_.size()) return;
  const GlobalSwitchEntry& entry = shown_[row];
  *entry.value = checked ? 1 : 0;
  TraceMsg("Saving switches: '%s' = %d", entry.key, *entry.value);
  CurrentSettingsStore->SetInt(entry.key, *entry.value);
}

void CGlobalSwitchTable::Reset() {
  entries_.clear();
  shown_.clear();
  count_ = 0;
  built_ = false;
}
