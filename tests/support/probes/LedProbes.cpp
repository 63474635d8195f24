// Functions of the led code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <algorithm>

#include "led/LEDData.h"
#include "led/excel/LEDExcelLink.h"
#include "led/live/view3d/3DPolygonList.h"
#include "led/live/view3d/3DView.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/gl/GLOffscreen.h"

std::unique_ptr<CLEDRuns> CLEDData::DetachRuns() {
  std::unique_ptr<CLEDRuns> runs(Runs);
  Runs = nullptr;
  return runs;
}

void CLEDExcelLink::SetBackend(std::unique_ptr<CExcelBackend> backend) {
  Disconnect();
  backend_ = std::move(backend);
  pictures_.clear();
}

std::string CLEDExcelLink::LastPictureFile(const std::string& workbook) const {
  auto it = pictures_.find(workbook);
  return it == pictures_.end() ? std::string() : it->second;
}

CLEDModuleOwners CLEDRun::ClearKeepingModules() {
  CLEDModuleOwners modules = std::move(Modules);
  Modules.clear();
  RunPts.clear();
  return modules;
}

int C3DPolygonList::CountPolygons() const {
  return static_cast<int>(std::count_if(vertices.begin(), vertices.end(),
                                        [](const DPOINT3& v) { return (v.flags & 1) != 0; }));
}

const char* C3DView::GetContextKind() const { return gl_->GetKind(); }
