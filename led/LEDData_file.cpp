// The file hooks of a graphic's LED data: its runs in binary layouts, the
// text dump, and copies of a whole block.
#include <memory>

#include "core/files/BinFile.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"

bool CLEDData::WriteRuns(CBinFile& out) const {
  if (Runs) return Runs->Write(out);
  return CLEDRuns().Write(out);
}

bool CLEDData::WriteRunsV2(CBinFile& out) const { return CLEDRuns::WriteV2(Runs, out); }

void CLEDData::ReadRuns(CBinFile& in) {
  ResetRuns();
  Runs->Read(in);
}

void CLEDData::ReadRunsV2(CBinFile& in) {
  ResetRuns();
  Runs->ReadV2(in);
}

void CLEDData::ResetRuns() {
  delete Runs;
  Runs = new CLEDRuns;
}
