// The archive form of a graphic's LED data; see CLEDData::Serialize.
#include <string>

#include "exchange/FileFormatError.h"
#include "led/LEDData.h"
#include "led/LEDModule.h"
#include "led/LEDRuns.h"
#include "platform/files/Archive.h"

namespace {

constexpr BYTE kLEDDataVersion = 2;

[[noreturn]] void RefuseRuns(LONG count) {
  throw CFileFormatError("the LED data holds " + std::to_string(count) +
                         " LED runs, which archives cannot carry yet");
}

}  // namespace

void CLEDData::CheckArchivable() const {
  if (GetRunCount() > 0) RefuseRuns(GetRunCount());
}

void CLEDData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CheckArchivable();
    ar << kLEDDataVersion << Flags;
    CLEDModule fallback;
    (Module ? *Module : fallback).Serialize(ar);
    ar << ChannelEdgeLength << ChannelArea << RunGapUsed << MaxModulesPerRun << GroupTag << CanDepth
       << ChannelLetterID.Id1 << ChannelLetterID.Id2 << Clearance << RunGap << RunCount
       << SpacingPct;
    WritePowerSupply(ar, PowerSupply);
    ar << static_cast<LONG>(GetRunCount());
    return;
  }
  BYTE version = 0;
  ar >> version >> Flags;
  CLEDModule module;
  module.Serialize(ar);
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
  if (runs > 0) RefuseRuns(runs);
}
