// Layouts of LED letters for the statistics and summary tests: letters are
// unit outlines placed where the test says, filled with runs of a fixture
// module; power supplies are graphics carrying a power-supply record.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/modules/ModuleTexts.h"
#include "led/stats/LEDLetterQueries.h"

namespace ledtest {

struct ModuleFields {
  const char* partNumber = "P-1";
  float watts = 1;
  const char* name = "Cell";
  const char* brand = "Maker";
  float lumens = 0;
  float cost = 0;
};

inline CLEDModule MakeModule(const ModuleFields& fields) {
  CLEDModule m;
  m.Length = 1;
  m.Width = 0.5f;
  CopyStr51(m.Brand, fields.brand);
  CopyStr51(m.Part_Number, fields.partNumber);
  CopyStr51(m.Module_Name, fields.name);
  m.Watts = fields.watts;
  m.Output_Lumens = fields.lumens;
  m.Cost = fields.cost;
  return m;
}

// Makes the graphic a letter named name whose outline is the rectangle at
// (x, y) of the size (y up), with one run per entry of runs holding that
// many modules of the module; no module record when module is null.
inline void FillLetter(CGraphic& g, const char* name, float x, float y,
                       const std::vector<int>& runs, const ModuleFields* module, float w = 1,
                       float h = 1) {
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  g.AddRectLoop(0, h, w, 0);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(x, y);
  g.Flags3 |= PF3_LED;
  CLEDRuns ledRuns;
  CLEDModule record = module ? MakeModule(*module) : CLEDModule();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    CLEDRun& run = ledRuns.AddRun(nullptr);
    run.AddPoint(FPOINT(0, 0), 0);
    for (int i = 0; i < runs[r]; ++i) {
      CLEDModule placed = record;
      placed.x = 0.1f * static_cast<float>(i);
      placed.y = 0.1f * static_cast<float>(r);
      run.AddModule(placed);
    }
  }
  g.SetLEDRuns(&ledRuns);
  if (module) g.AssignLEDModule(&record);
}

class Layout {
 public:
  // A letter made by FillLetter.
  CGraphic& AddLetter(const char* name, float x, float y, const std::vector<int>& runs,
                      const ModuleFields* module, float w = 1, float h = 1) {
    auto g = std::make_unique<CGraphic>();
    FillLetter(*g, name, x, y, runs, module, w, h);
    CGraphic& added = *g;
    graphics_.push_back(std::move(g));
    list_.Add(&added);
    return added;
  }

  // A power-supply graphic with the record's part number, rated watts and
  // what it feeds.
  CGraphic& AddPowerSupply(const char* partNumber, float watts, float attachedWatts,
                           int attachedModules, const char* name = "PS") {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, 1, 1, 0);
    g->CalcBoundsFromVectors();
    g->Flags2 |= kPowerSupplyGraphicFlag;
    CLEDPowerSupply& ps = g->LEDParams.PowerSupply;
    std::strncpy(ps.Part_Number, partNumber, sizeof ps.Part_Number - 1);
    std::strncpy(ps.Name, name, sizeof ps.Name - 1);
    ps.Watts = watts;
    ps.Load = attachedWatts;
    ps.ModuleCount = attachedModules;
    CGraphic& added = *g;
    graphics_.push_back(std::move(g));
    list_.Add(&added);
    return added;
  }

  const CGraphics& List() const { return list_; }

 private:
  std::vector<std::unique_ptr<CGraphic>> graphics_;
  CGraphics list_;
};

}  // namespace ledtest
