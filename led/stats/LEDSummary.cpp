/*
 * Builds the LED summary of a layout in three passes that hand data on through members. The first
 * numbers the distinct power supplies and adds up their load, the second turns groups of runs into
 * rows and places a numbered label for each, and the third walks the rows once to produce the text
 * table, the XML, the letter infos and, when reporting, the workbook rows. The order matters,
 * because each later pass reads what the earlier ones stored. Results stay in one shared object
 * until the next build.
 */
#include "led/stats/LEDSummary.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "document/xml/XmlStream.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "led/excel/LEDExcelLink.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDRunLabels.h"
#include "led/stats/LEDSummaryExcel.h"
#include "led/stats/LEDSummaryFormat.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"

namespace {

// A supply's price: its record's own, else the power-supply database's
// price of its brand and name.
double PowerSupplyPrice(const CLEDPowerSupply& supply) {
  // A price of 0 counts as not set and leads to the lookup.
  return supply.GetPrice() != 0 ? supply.GetPrice() : GetLEDPowerSupplyDB().GetPrice(supply);
}

constexpr std::size_t kTextLimit = 299;
constexpr std::size_t kModuleTextLimit = 50;

// The limit counts bytes, not characters.
std::string Cut(const std::string& text, std::size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

// The n-th character of the name that is not a blank; empty when the name
// has fewer.
std::string NonBlankCharacter(const char* name, int n) {
  // Counts n down on non-blank characters only: for the name "A B", n = 1 passes over the space
  // and returns "B".
  for (const char* p = name; *p; ++p) {
    if (*p == ' ') continue;
    if (n-- == 0) return std::string(1, *p);
  }
  return std::string();
}

// The union of the outlines of the run's modules, scaled and moved as the
// graphic places them; empty rectangles add nothing.
void AddModuleBounds(FRECT& bounds, bool& haveBounds, const CLEDRun& run, const CGraphic& g) {
  for (int i = 0; i < run.GetModuleCount(); ++i) {
    const FRECT m = run.GetModule(i)->GetOutlineBounds();
    // Such a rectangle would stretch the union to a place where nothing is drawn.
    if (m.IsInverted() || m.Width() == 0 || m.Height() == 0) continue;
    FRECT placed;
    placed.left = m.left * g.scale + g.Org.x;
    placed.right = m.right * g.scale + g.Org.x;
    placed.bottom = m.bottom * g.scale + g.Org.y;
    placed.top = m.top * g.scale + g.Org.y;
    // The first rectangle replaces bounds instead of being joined to it, since a union with the
    // starting value could pull in an area that no module covers.
    if (!haveBounds) {
      bounds = placed;
      haveBounds = true;
    } else {
      bounds.Union(placed);
    }
  }
}

// Joins two rectangles that may each be absent. The flags carry that fact, so an absent r changes
// nothing and an absent target simply takes r over.
void UnionBounds(FRECT& into, bool& have, const FRECT& r, bool rHave) {
  if (!rHave) return;
  if (!have) {
    into = r;
    have = true;
  } else {
    into.Union(r);
  }
}

// Where a closed group's label goes: the first path point of the run, else
// its first module's position, in layout units.
bool LabelPoint(const CLEDRun& run, const CGraphic& g, FPOINT& point) {
  // Both candidates are in the graphic's own coordinates and go through GetLayoutPoint. False
  // means that the run has neither a path point nor a module, and then the caller makes no row.
  if (run.GetPointCount() > 0) {
    point = CBaseGraphic::GetLayoutPoint(&g, run.RunPts[0]);
    return true;
  }
  if (const CLEDModule* m = run.GetFirstModule()) {
    point = CBaseGraphic::GetLayoutPoint(&g, FPOINT(m->x, m->y));
    return true;
  }
  return false;
}

// A density attribute: the value, or "N/A" for an area never measured.
void Density(CXmlStream& xml, const char* name, bool valid, double value) {
  if (valid) {
    xml.Attribute(name, value);
  } else {
    xml.Attribute(name, "N/A");
  }
}

// The lines under the table's totals: the letters' lumens and module
// cost, then the power supplies of the runs (their number and price) and
// each one's name and load: the share of its rated watts that its runs
// draw, their modules and watts. Without supplies the line "No power
// supply" says so.
void AppendSupplyAndCostLines(std::vector<std::string>& table,
                              const std::vector<LEDSummarySupply>& supplies, double supplyPrice,
                              double lumens, double cost) {
  table.push_back(FormatTemp("Lumens %.0f   Module cost %s", lumens,
                             FormatPrice(static_cast<float>(cost), "").c_str()));
  table.emplace_back();
  if (supplies.empty()) {
    table.emplace_back("No power supply");
    return;
  }
  table.push_back(FormatTemp("Power supplies %d   Cost %s", static_cast<int>(supplies.size()),
                             FormatPrice(static_cast<float>(supplyPrice), "").c_str()));
  for (const LEDSummarySupply& supply : supplies) {
    // Names are cut to 30 characters to keep the table narrow; the number in front is the one
    // PowerSupplyPass gave the supply.
    table.push_back(FormatTemp("%3d  %.30s", supply.Instance, supply.Record.NameText().c_str()));
    table.push_back(FormatTemp("     Load %5.1f%%  %4d  %6.1f W",
                               static_cast<double>(supply.PercentLoad()), supply.ModuleCount,
                               static_cast<double>(supply.Watts)));
  }
}

}  // namespace

// Created at the first call and shared by all callers, so a new build replaces the results that
// others read.
CLEDSummary& GetLEDSummary() {
  static CLEDSummary summary;
  return summary;
}

// An index outside the table gives an empty string, so callers may ask past the end.
std::string CLEDSummary::GetLine(int index) const {
  if (index < 0 || index >= GetLineCount()) return std::string();
  return lines_[static_cast<std::size_t>(index)];
}

// Without a current editor the build still runs, with no current object.
void CLEDSummary::BuildLEDSummary(const CGraphics& list, bool toExcel) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  BuildLEDSummary(list, toExcel, editor ? editor->GetCurrentObject() : nullptr);
}

void CLEDSummary::BuildLEDSummary(const CGraphics& list, bool toExcel,
                                  CBaseGraphic* currentObject) {
  // While output is being rendered the previous results stay untouched.
  if (IsRenderingForOutput()) return;
  CLEDExcelLink& link = GetLEDExcelLink();
  const bool excelAuto = link.IsEnabled() && link.IsAutoUpdate();
  // Only a pass that writes the report counts its rows: a refresh without
  // the report must not take the rows of the last report for stale ones.
  if (toExcel && excelAuto) link.ResetMaxRow();
  xml_.clear();
  link.SetTemplateIfEmpty();
  const std::vector<CGraphic*> graphics = GraphicsOf(list);
  // Has to run before RowPass: it writes PlacementIndex into the supply records of the runs, and
  // RowPass formats those same records into its rows.
  PowerSupplyPass(graphics);
  CLEDRunLabels& labels = GetLEDRunLabels();
  // Labels of the previous build go first, since RowPass only adds to the list and its row numbers
  // start again at 1.
  labels.Clear();
  labels.Reserve(1000);
  RowPass(graphics);
  // Cleared before the early return, so a layout without rows ends with no table lines, no letter
  // infos and empty XML. TablePass only appends to both lists and relies on this.
  lines_.clear();
  letterInfos_.clear();
  if (rows_.empty()) return;
  // The workbook is connected whenever there are rows, with or without the
  // report.
  if (excelAuto && !link.IsConnected()) link.Connect();
  CLEDSummaryExcel excel(link, currentObject);
  // Tested after the connection attempt above, so a failed connection still gives the table and
  // the XML, just without a workbook report.
  const bool report = toExcel && excelAuto && link.IsConnected();
  TablePass(report ? &excel : nullptr);
  // The module and watts totals are set by TablePass, so this cannot move ahead of it.
  if (report) excel.WriteTotals(totalModules_, totalWatts_, powerSupplyCount_, powerSupplyPrice_);
  // Comes after the rows and totals are written, when it is settled how far this report reaches.
  if (report) link.ClearStaleRows();
}

// Numbers supplies in the order in which runs first mention them. Runs linked to supplies A, B, A
// get the indexes 1, 2, 1; A's price counts once, and its load is the sum of the first and third
// run.
void CLEDSummary::PowerSupplyPass(const std::vector<CGraphic*>& graphics) {
  CLogFile log("led-sum-ps.log", "at", true);
  // Each distinct supply keeps the number it got when first seen.
  std::vector<std::pair<LINKID, LONG>> seen;
  powerSupplyCount_ = 0;
  powerSupplyPrice_ = 0;
  supplies_.clear();
  for (CGraphic* g : graphics) {
    CLEDRuns* runs = g->LEDParams.Runs;
    if (!runs) continue;
    for (int i = 0; i < runs->GetCount(); ++i) {
      // A reference, because PlacementIndex is written back into the run's own record.
      CLEDPowerSupply& supply = runs->GetAt(i)->PowerSupply;
      log.Write(("PS: '" + supply.NameText() + "' id " + supply.Link.Format()).c_str());
      // Index 0 marks a run without a supply, so real supplies are numbered from 1.
      if (!supply.IsSet()) {
        supply.PlacementIndex = 0;
        continue;
      }
      // Supplies are the same when their links are equal; two supplies of one brand and name stay
      // separate.
      auto found = std::find_if(seen.begin(), seen.end(),
                                [&](const auto& entry) { return entry.first == supply.Link; });
      std::size_t at;
      if (found == seen.end()) {
        powerSupplyPrice_ += PowerSupplyPrice(supply);
        ++powerSupplyCount_;
        seen.emplace_back(supply.Link, powerSupplyCount_);
        log.Write("  Adding new instance!");
        supply.PlacementIndex = powerSupplyCount_;
        LEDSummarySupply entry;
        // Copied after PlacementIndex is set, so the copy carries the number too.
        entry.Record = supply;
        entry.Instance = powerSupplyCount_;
        supplies_.push_back(entry);
        at = supplies_.size() - 1;
      } else {
        supply.PlacementIndex = found->second;
        // The lists seen and supplies_ grow together, one entry each per new supply, so a position
        // in one is valid in the other.
        at = static_cast<std::size_t>(found - seen.begin());
      }
      // The load of the supply: every module of the runs it feeds.
      supplies_[at].ModuleCount += runs->GetAt(i)->GetModuleCount();
      supplies_[at].Watts += runs->GetAt(i)->GetTotalWatts();
    }
  }
}

// Makes one row for each stretch of consecutive runs with the same source loop. A row is written
// only when the next stretch begins, so the variables above the inner loop always describe the
// stretch still open.
void CLEDSummary::RowPass(const std::vector<CGraphic*>& graphics) {
  rows_.clear();
  CLEDRunLabels& labels = GetLEDRunLabels();
  int letterNumber = 0;
  for (CGraphic* g : graphics) {
    // Skipped graphics use up no letter number.
    if (!HasLEDModules(g) || !g->LEDParams.Runs) continue;
    const CLEDRuns& runs = *g->LEDParams.Runs;
    ++letterNumber;
    std::string letterName;
    // Starts at -1 so that the first run flagged as a new letter selects character 0 of the name.
    int letterCounter = -1;
    const bool letterFound = (g->Flags4 & PF4_LETTERFOUND) != 0;
    bool hadNewLetter = false;
    int modules = 0;
    float watts = 0;
    FRECT bounds;
    bool haveBounds = false;
    LONG currentLoop = 1;
    const CLEDRun* moduleRun = nullptr;
    const CLEDRun* previous = nullptr;
    // Worked out once for the whole graphic and repeated on each of its rows.
    const double lumens = GetLetterLumens(g->LEDParams);
    const double cost = GetLetterModuleCost(g->LEDParams);

    // Goes one step past the last run: there run is null and loop is -1, which closes the last
    // stretch. Runs with the loops 1, 1, 2 thus give two rows, written at the third and at the
    // extra step.
    for (int i = 0; i <= runs.GetCount(); ++i) {
      const CLEDRun* run = i < runs.GetCount() ? runs.GetAt(i) : nullptr;
      // Skipped before the loop numbers are compared, so an empty run neither closes a stretch nor
      // supplies a label position.
      if (run && run->GetModuleCount() == 0) continue;
      const LONG loop = run ? run->SourceLoopNum : -1;
      // Both pointers are null until a run with modules has been taken in, so a graphic whose
      // first loop is not 1 does not begin with an empty row.
      if (loop != currentLoop && moduleRun && previous) {
        FPOINT at;
        // The label position comes from the last run of the stretch, while names, supply and tube
        // length come from moduleRun, the latest run with a named module.
        if (LabelPoint(*previous, *g, at)) {
          LEDSummaryRow row;
          row.Graphic = g;
          row.LetterName = Cut(letterName, kTextLimit);
          row.ModuleName = Cut(moduleRun->GetModuleName(), kTextLimit);
          row.PartNumber = Cut(moduleRun->GetModulePartNumber(), kTextLimit);
          row.Brand = Cut(moduleRun->GetModuleBrand(), kTextLimit);
          row.ModuleCount = modules;
          row.Watts = watts;
          // Still the number of the stretch being closed: the current run's new-letter flag is
          // handled further down.
          row.LetterNumber = letterNumber;
          row.ChannelArea = g->LEDParams.ChannelArea;
          row.ChannelEdgeLength = g->LEDParams.ChannelEdgeLength;
          row.Luminance = g->LEDParams.Luminance[0];
          row.TubeLength = moduleRun->GetLength();
          row.Lumens = lumens;
          row.ModuleCost = cost;
          row.PowerSupplyText = FormatPowerSupplyInstance(moduleRun->PowerSupply);
          row.PowerSupplyPrice = PowerSupplyPrice(moduleRun->PowerSupply);
          row.Bounds = haveBounds ? bounds : FRECT();
          rows_.push_back(row);
          LEDRunLabel label;
          label.x = at.x;
          label.y = at.y;
          FPOINT local;
          g->LayoutToLocalInto(at, local);
          label.localX = local.x;
          label.localY = local.y;
          // Taken after the push, so it is 1 for the first row and equals the run number that
          // TablePass prints.
          label.RowNumber = static_cast<int>(rows_.size());
          label.Graphic = g;
          labels.Add(label);
        }
        // Reset even when no label point was found, so the figures of one stretch never run into
        // the next.
        modules = 0;
        watts = 0;
        haveBounds = false;
        bounds = FRECT();
      }
      if (!run) {
        moduleRun = nullptr;
        break;
      }
      currentLoop = loop;
      AddModuleBounds(bounds, haveBounds, *run, *g);
      // Must follow the closing of the previous row, which would otherwise be given the next
      // letter's number and be split from its own letter in TablePass.
      if (run->TestFlag(LR_NEW_LETTER)) {
        ++letterNumber;
        hadNewLetter = true;
        ++letterCounter;
      }
      modules += run->GetModuleCount();
      watts += run->GetTotalWatts();

      // Three sources for the name: a graphic flagged as a found letter uses its first non-blank
      // character; one divided by new-letter runs uses the character of the current letter, so "A
      // B" gives "A" and then "B"; otherwise up to 8 bytes of the name are used.
      if (letterFound) {
        letterName = NonBlankCharacter(g->Name, 0);
      } else if (hadNewLetter) {
        letterName = NonBlankCharacter(g->Name, letterCounter);
      } else {
        letterName = std::string(g->Name, strnlen(g->Name, 8));
      }
      // A letter stored on the run itself wins over the name derived from the graphic.
      if (run->TestFlag(LR_HASLETTER) && run->Letter[0]) {
        letterName = std::string(run->Letter, strnlen(run->Letter, 8));
      }
      // A run whose first module has no name leaves moduleRun as it was, so the row can still show
      // a module name.
      if (run->GetFirstModule()->Module_Name[0]) moduleRun = run;
      previous = run;
    }
  }
}

// Walks the rows once and feeds all outputs from the same running sums. A null excel means no
// workbook report; everything else is produced just the same.
void CLEDSummary::TablePass(CLEDSummaryExcel* excel) {
  std::vector<std::string> table;
  table.emplace_back("Run  Mods  Ltr   M/L   Watts    W/L");
  table.emplace_back();

  std::ostringstream out;
  int totalModules = 0;
  float totalWatts = 0;
  double totalArea = 0;
  double totalTube = 0;
  double totalLumens = 0;
  double totalCost = 0;
  {
    CXmlStream xml(out);
    xml.SetAttributesOnSeparateLines(true);
    xml.Put(XmlStartTag("led-summary")).Put(XmlStartTag("runs"));

    // The module last printed as a heading. A new heading appears when part number or name
    // changes, with a blank line before it unless the previous part number was empty, as it is at
    // the first row.
    std::string heldPart;
    std::string heldName;
    int letterModules = 0;
    float letterWatts = 0;
    FRECT letterBounds;
    bool haveLetterBounds = false;
    int firstRun = 1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const LEDSummaryRow& row = rows_[i];
      const int r = static_cast<int>(i) + 1;
      const std::string part = Cut(row.PartNumber, kModuleTextLimit);
      const std::string name = Cut(row.ModuleName, kModuleTextLimit);
      if (part != heldPart || name != heldName) {
        if (!heldPart.empty()) table.emplace_back();
        table.push_back(row.ModuleName);
        heldPart = part;
        heldName = name;
      }
      // Rows of one letter are adjacent, so a look at the next row is enough. Rows with the letter
      // numbers 1, 1, 2 end a letter at the second and the third row.
      const bool lastOfLetter =
          i + 1 == rows_.size() || rows_[i + 1].LetterNumber != row.LetterNumber;
      letterModules += row.ModuleCount;
      letterWatts += row.Watts;
      totalModules += row.ModuleCount;
      totalWatts += row.Watts;
      // A row without module bounds must not widen the letter's rectangle.
      const bool rowHasBounds = row.Bounds.Width() != 0 || row.Bounds.Height() != 0;
      UnionBounds(letterBounds, haveLetterBounds, row.Bounds, rowHasBounds);

      // The letter's name and sums appear only on its last row, once all its rows are added;
      // earlier rows leave those columns blank.
      if (lastOfLetter) {
        table.push_back(FormatTemp(
            "%3d   %3d  %3s  %4d  %6.1f %6.1f", r, row.ModuleCount, row.LetterName.c_str(),
            letterModules, static_cast<double>(row.Watts), static_cast<double>(letterWatts)));
      } else {
        table.push_back(FormatTemp("%3d   %3d             %6.1f", r, row.ModuleCount,
                                   static_cast<double>(row.Watts)));
      }

      if (excel) {
        // True on the last row and wherever the next row shows a different supply text, which
        // marks the end of a block of rows on one supply.
        const bool psChanges =
            i + 1 == rows_.size() || rows_[i + 1].PowerSupplyText != row.PowerSupplyText;
        // Called after this row has been added to the sums, so on a letter's last row they are
        // complete.
        excel->AddRow(row, r, lastOfLetter, letterModules, letterWatts, psChanges);
      }

      xml.Put(XmlStartTag("run"));
      xml.Attribute("run-number", r);
      xml.Attribute("brand", row.Brand);
      xml.Attribute("part-number", row.PartNumber);
      xml.Attribute("module-name", row.ModuleName);
      xml.Attribute("watts", row.Watts);
      xml.Attribute("module-count", row.ModuleCount);
      xml.Attribute("tube-length", row.TubeLength);
      // Figures of the whole letter are written once, on its last run element.
      if (lastOfLetter) {
        const float areaIn = ConvertSummaryArea(static_cast<float>(row.ChannelArea), 1.0f);
        const float areaFt = ConvertSummaryArea(static_cast<float>(row.ChannelArea), 1.0f / 144.0f);
        // All three must be positive, because the areas are divisors below.
        const bool measured = row.ChannelArea > 0 && areaIn > 0 && areaFt > 0;
        xml.Attribute("letter-name", row.LetterName);
        xml.Attribute("total-module-count", letterModules);
        xml.Attribute("watts-per-letter", letterWatts);
        xml.Attribute("channel-area-sq-in", areaIn);
        xml.Attribute("channel-area-sq-ft", areaFt);
        // Needs modules as well as an area, since here the module count is the divisor: 288 square
        // inches and 4 modules give 72.
        Density(xml, "density-sq-in-per-module", measured && letterModules > 0,
                letterModules > 0 ? areaIn / letterModules : 0.0);
        Density(xml, "density-modules-per-sq-in", measured,
                measured ? letterModules / static_cast<double>(areaIn) : 0.0);
        Density(xml, "density-modules-per-sq-ft", measured,
                measured ? letterModules / static_cast<double>(areaFt) : 0.0);
        totalArea += row.ChannelArea;
      }
      xml.Put(XmlEndTag());
      totalTube += row.TubeLength;

      // The rows of a letter repeat its lumens and cost, so only the last one adds them to the
      // totals.
      if (lastOfLetter) {
        totalLumens += row.Lumens;
        totalCost += row.ModuleCost;
        LEDLetterInfo info;
        info.FirstRunNum = firstRun;
        info.LastRunNum = r;
        std::strncpy(info.Char, row.LetterName.c_str(), sizeof info.Char - 1);
        info.Modules = letterModules;
        info.Watts = letterWatts;
        info.Bounds = haveLetterBounds ? letterBounds : FRECT();
        info.LinkedGraphic = row.Graphic;
        // Also copied into the graphic, so the letter's figures can be read there without
        // searching the list.
        if (row.Graphic) info.CopyInto(row.Graphic->LEDInfo);
        letterInfos_.push_back(info);
        // The next letter starts with the following row and with empty sums: if this one covers
        // runs 1 to 3, the next FirstRunNum is 4.
        firstRun = r + 1;
        letterModules = 0;
        letterWatts = 0;
        haveLetterBounds = false;
        letterBounds = FRECT();
      }
    }
    // Stored for the workbook totals, which BuildLEDSummary writes after this pass.
    totalModules_ = totalModules;
    totalWatts_ = totalWatts;
    table.emplace_back("-----------------------------------");
    table.push_back(
        FormatTemp("    %5d            %7.1f", totalModules, static_cast<double>(totalWatts)));
    AppendSupplyAndCostLines(table, supplies_, powerSupplyPrice_, totalLumens, totalCost);

    xml.Put(XmlEndTag("runs"));
    const float area = static_cast<float>(totalArea);
    const float areaIn = ConvertSummaryArea(area, 1.0f);
    const float areaFt = ConvertSummaryArea(area, 1.0f / 144.0f);
    // The same test as for a single letter, here on the summed channel area; without a measured
    // area the densities read "N/A".
    const bool measured = totalArea > 0 && areaIn > 0 && areaFt > 0;
    xml.Put(XmlStartTag("totals"));
    xml.Attribute("total-module-count", totalModules);
    xml.Attribute("total-watts", totalWatts);
    xml.Attribute("total-area", FormatSummaryArea(area, 1.0f));
    // Inches in imperial units, metres in metric units, as the summary's
    // other metric lengths.
    xml.Attribute("total-tube-length", Globals.Metric != 0 ? FormatTemp("%.2f", totalTube * 0.0254)
                                                           : FormatTemp("%.2f", totalTube));
    xml.Attribute("total-channel-area-sq-in", areaIn);
    xml.Attribute("total-channel-area-sq-ft", areaFt);
    // The argument is evaluated even when the density is not valid, hence the second check of the
    // module count.
    Density(xml, "total-density-sq-in-per-module", measured && totalModules > 0,
            totalModules > 0 ? areaIn / totalModules : 0.0);
    Density(xml, "total-density-modules-per-sq-in", measured,
            measured ? totalModules / static_cast<double>(areaIn) : 0.0);
    Density(xml, "total-density-modules-per-sq-ft", measured,
            measured ? totalModules / static_cast<double>(areaFt) : 0.0);
    xml.Put(XmlEndTag("totals"));
    xml.Put(XmlEndTag("led-summary"));
  }
  // Read only after the inner scope has ended the XML writer.
  xml_ = out.str();

  for (const std::string& line : table) {
    // Blank table lines become 44 spaces, and each line gets two more at its end, so no stored
    // line is empty and an empty GetLine result means the index was out of range.
    lines_.push_back((line.empty() ? std::string(44, ' ') : line) + "  ");
  }
}
