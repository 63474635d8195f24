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
  auto helpOnly = [&](std::int32_t& value, const char* name, const char* label) {
    if (help) Add(value, name, label);
  };

  Add(g.CheckForLongArcs, "CheckForLongArcs",
      "Check for long arcs before exporting (Tools | Convert | Limit Arc Length)");
  Add(g.AllowLYTSaveLM7, "AllowLYTSaveLM7", "Allow LYT Save");
  helpOnly(g.SingleLevelGrouping, "SingleLevelGrouping", "Single level grouping");
  helpOnly(g.AutoGrouping, "AutoGrouping", "Auto grouping");
  helpOnly(g.EnableLogTab, "EnableLogTab", "Enable Log Tab");
  helpOnly(g.ShowDottedSelect, "ShowDottedSelect", "Show dotted line when selecting an object");
  helpOnly(g.ClipSelDotted, "ClipSelDotted", "Draw clip groups with dotted lines");
  helpOnly(g.SelectByTouching, "SelectByTouching",
           "Make selection/group by intersecting with object (otherwise by enclosing)");
  helpOnly(g.SelectByBBox, "SelectByBBox", "Select by clicking within bounding box");
  helpOnly(g.AllowLayoutSizeDrag, "AllowLayoutSizeDrag", "Layout size drag");
  helpOnly(g.RestoreToolbars, "RestoreToolbars", "Restore toolbars");
  helpOnly(g.EdgeMoverNeedsCtrl, "EdgeMoverNeedsCtrl", "Edge mover requires Ctrl key");
  helpOnly(g.CheckSelfIntLoops, "CheckSelfIntLoops",
           "Check for self-intersecting loops before welding");
  helpOnly(g.BezierToArcForWeld, "BezierToArcForWeld",
           "Always convert beziers to arcs before weld");
  helpOnly(g.ShowGroupsInLayerList, "ShowGroupsInLayerList", "Show Groups in Layer List");
  helpOnly(g.AutoArrangeToolbars, "AutoArrangeToolbars",
           "Auto Arrange Toolbars on Top and Bottom of Workspace");
  helpOnly(g.OverrideTrueTypeLineSpacing, "OverrideTrueTypeLineSpacing",
           "Text: Override TrueType/OpenType Line Spacing");
  helpOnly(g.StripNumbersFromTrueTypeFontNames, "StripNumbersFromTrueTypeFontNames",
           "Text: Strip Leading Numbers and @ From TrueType Font Names");
  helpOnly(g.ForceTrueTypeLoopDirection, "ForceTrueTypeLoopDirection",
           "Text: Force Correct Loop Direction in TrueType Fonts");
  helpOnly(g.IncludeTTInAllFonts, "IncludeTTInAllFonts",
           "Text: Include TrueType Fonts in (All Fonts) Category");
  helpOnly(g.PDFClipboardSupport, "PDFClipboardSupport",
           "PDF: Use PDF format in clipboard copy/paste");
  helpOnly(g.SpellIgnoreCapitalized, "SpellIgnoreCapitalized",
           "Text: Spell Check: Ignore Capitalized words");
  helpOnly(g.SpellIgnoreAllCaps, "SpellIgnoreAllCaps", "Text: Spell Check: Ignore ALL CAP words");
  helpOnly(g.SpellIgnoreMixedCaps, "SpellIgnoreMixedCaps",
           "Text: Spell Check: Ignore MixedCase words");
  helpOnly(g.IncludeSoftShadowBoundsWhenRasterizing, "IncludeSoftShadowBoundsWhenRasterizing",
           "Rasterize/Export: Include soft shadow in total bounds");
  helpOnly(g.ExcelLEDAreaUnitsCM, "ExcelLEDAreaUnitsCM",
           "LED Excel: Use centimeters in area cells when in metric mode");
  helpOnly(g.WarnCombineLEDCenterlineObjects, "WarnCombineLEDCenterlineObjects",
           "LED: Warn about combining LED centerlines");
  AddString(g.Hide12VoltPS, "Hide12VoltPS", 50257);
  AddString(g.Hide24VoltPS, "Hide24VoltPS", 50258);
  Add(g.AutoCropExcelRender, "AutoCropExcelRender",
      "LED: Auto Crop Excel Render (when nothing is selected)");
  helpOnly(g.AutoFixDoubleBackBeziersWhenOutliningAndWelding,
           "AutoFixDoubleBackBeziersWhenOutliningAndWelding",
           "Auto Fix \"Doubleback\" Beziers When Outlining or Welding");
  Add(g.EnableLL, "EnableLL", "Enable Logic Logger");
  Add(g.DumpPrintStrips, "DumpPrintStrips", "Print: Dump Strips (diagostics)");
  AddString(g.AlwaysIncludeGenericPowerSupplies, "AlwaysIncludeGenericPowerSupplies", 50068);
  AddString(g.SnapshotOnNewChannel, "SnapshotOnNewChannel", 50069);
  AddString(g.LEDStatsConcertScale, "LEDStatsConcertScale", 50070);
  AddString(g.IncludeWiresInMetaFiles, "IncludeWiresInMetaFiles", 50071);
  AddString(g.PFOpt_EnableGuidePathFiltering, "PFOpt_EnableGuidePathFiltering", 50072);
  Add(g.LockSidebar, "LockSidebar", "Lock Sidebars");
  if (developer && g.ReleaseMenu == 0) {
    Add(g.PFOpt_FastGuidePathFiltering, "PFOpt_FastGuidePathFiltering",
        " LED PF: Fast Guide Path Filtering");
    Add(g.PFOpt_FastTrimming, "PFOpt_FastTrimming", " LED PF: Fast Trimming");
    Add(g.PFOpt_CenterLineSpurHandling, "PFOpt_CenterLineSpurHandling",
        " LED PF: Enable Centerline Spur Processing");
    Add(g.PFOpt_CenterLineExtending, "PFOpt_CenterLineExtending",
        " LED PF: Enable Centerline Extending");
    Add(g.PFOpt_RightAngleGuidePathFiltering, "PFOpt_RightAngleGuidePathFiltering",
        " LED PF: Enable Right Angle Guide Path Filtering");
    Add(g.PFOpt_FastFilterByModules, "PFOpt_FastFilterByModules",
        " LED PF: Fast Filter By Modules");
    Add(g.PFOpt_FastThinStrokesProcessing, "PFOpt_FastThinStrokesProcessing",
        " LED PF: Fast Thin Strokes Processing");
    Add(g.PFOpt_SmallRunRespacing, "PFOpt_SmallRunRespacing",
        " LED PF: Small Run Respacing (1-3 module runs)");
    Add(g.ShowLinearDensity, "ShowLinearDensity",
        " LED: Show Linear Density in Letter Stats Display");
  }
  AddString(g.AutoUniformSpaceStats, "AutoUniformSpaceStats", 50251);
  AddString(g.GroupStatsForEachLineOfText, "GroupStatsForEachLineOfText", 50197);
  AddString(g.EnforceValidCanDepths, "EnforceValidCanDepths", 50212);
  AddString(g.PFOpt_BreakUnreachables, "PFOpt_BreakUnreachables", 50148);
  if (help) {
    AddString(g.AutoRecreateWithBeziers, "AutoRecreateWithBeziers", 50149);
    AddString(g.PFAutoFixDupLoops, "PFAutoFixDupLoops", 50150);
    AddString(g.PFAutoFixDoubleBackBeziers, "PFAutoFixDoubleBackBeziers", 50151);
  }
  AddString(g.LogPFMemoryUsage, "LogPFMemoryUsage", 50152);
  AddString(g.ExportBoxAroundPSInfo, "ExportBoxAroundPSInfo", 50153);
  Add(g.ThickerPSWires, "ThickerPSWires", " LED: Thicker Power Supply Wires");
  if (developer && g.ReleaseMenu == 0)
    Add(g.UseLEDCaching, "UseLEDCaching", " LED: Use LED Caching");
  AddString(g.StraightPSWires, "StraightPSWires", 50154);
  AddString(g.LEDWirePixelWidthHalf, "LEDWirePixelWidthHalf", 50155);
  AddString(g.EnableBezierRadius, "EnableBezierRadius", 50156);
  AddString(g.UseNewBezierCleanupToolForLED, "UseNewBezierCleanupToolForLED", 50157);
  AddString(g.PDFSkipTinyBitmaps, "PDFSkipTinyBitmaps", 50158);
  AddString(g.ImportPSText, "ImportPSText", 50159);
  if (developer && help) {
    Add(g.KeepOutlineWaste, "KeepOutlineWaste", "Keep Outline Waste");
    Add(g.UseVistaOpenDialog, "UseVistaOpenDialog", "Use new Vista/Windows 7 Open/Save dialog");
    Add(g.GPMode, "GPMode", "Experimental: GP Mode");
    Add(g.ReleaseMenu, "ReleaseMenu", "Release Menu");
    Add(g.ParallelLiveLEDSetup, "ParallelLiveLEDSetup", "Parallel Live LED Setup");
  }
  helpOnly(g.HighQualitySmallBitmaps, "HighQualitySmallBitmaps",
           "Bitmaps: Higher Quality Zoomed Out Bitmaps (Ultra mode only)");
  helpOnly(g.BiLinearZoomedBitmaps, "BiLinearZoomedBitmaps",
           "Bitmaps: Higher Quality Zoomed In Bitmaps (Ultra mode only)");
  if (developer) {
    Add(g.ReleaseMenu, "ReleaseMenu", "Release Menu");
    Add(g.UseDepMap, "UseDepMap", "BETA: Use DepMaps to speed large groups");
    Add(g.MultithreadedNodeUpdates, "MultithreadedNodeUpdates",
        "BETA: Speed up node updates with parallel processing");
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

const GlobalSwitchEntry* CGlobalSwitchTable::Find(const char* key) const {
  for (const GlobalSwitchEntry& entry : entries_) {
    if (key && std::strcmp(entry.key, key) == 0) return &entry;
  }
  return nullptr;
}

void CGlobalSwitchTable::Reset() {
  entries_.clear();
  shown_.clear();
  count_ = 0;
  built_ = false;
}
