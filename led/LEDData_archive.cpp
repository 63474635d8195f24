// The archive form of a graphic's LED data; see CLEDData::Serialize.
#include <memory>
#include <string>

#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"

namespace {

constexpr BYTE kLEDDataVersion = 2;

}  // namespace

// Both directions must list the fields in the same order, as nothing in the stream names them.
void CLEDData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kLEDDataVersion << Flags;
    // A default module fills the slot when there is none, so the reader can always expect one;
    // such a block comes back with a default module.
    CLEDModule fallback;
    (Module ? *Module : fallback).Serialize(ar);
    ar << ChannelEdgeLength << ChannelArea << RunGapUsed << MaxModulesPerRun << GroupTag << CanDepth
       << ChannelLetterID.Id1 << ChannelLetterID.Id2 << Clearance << RunGap << RunCount
       << SpacingPct;
    WritePowerSupply(ar, PowerSupply);
    const LONG runs = GetRunCount();
    ar << runs;
    if (runs > 0) Runs->Serialize(ar);
    return;
  }
  BYTE version = 0;
  ar >> version >> Flags;
  CLEDModule module;
  module.Serialize(ar);
  // A version 1 stream goes straight from the module to the run count, leaving these fields at
  // their present values.
  if (version > 1) {
    ar >> ChannelEdgeLength >> ChannelArea >> RunGapUsed >> MaxModulesPerRun >> GroupTag >>
        CanDepth >> ChannelLetterID.Id1 >> ChannelLetterID.Id2 >> Clearance >> RunGap >> RunCount >>
        SpacingPct;
    ReadPowerSupply(ar, PowerSupply);
  }
  AssignModule(&module);
  LONG runs = 0;
  ar >> runs;
  if (runs < 0)
    throw CArchiveException(CArchiveException::badIndex,
                            "LED data with a run count of " + std::to_string(runs));
  if (runs > 0) {
    // Read into a separate collection first: if Serialize throws, the unique_ptr frees the partial
    // one and the old runs remain.
    auto read = std::make_unique<CLEDRuns>();
    read->Serialize(ar);
    delete Runs;
    Runs = read.release();
  }
}
