// The LED data of a graphic ("led-data"): its LED information, mode and
// channel values, the power supply of its runs, and the links to its LED
// module record and its LED runs.
//
// The record itself is a plain value that graphic copies take whole. The
// module record and the runs it links to belong to the graphic that holds
// the record: the graphic frees them, and its copies give themselves their
// own (AssignModule, SetRuns), never the source's.
#pragma once

#include "graphics/LINKID.h"
#include "led/LEDInfo.h"
#include "led/PowerSupply.h"
#include "platform/windows/WinTypes.h"

class CLEDModule;
class CLEDRuns;

// The low three bits of the flag word: the LED mode.
constexpr DWORD LED_DATA_MODE_MASK = 0x7;

struct CLEDData {
  // Three texts with a value and a level kept within 0 to 1.
  struct TextRecord {
    char Texts[3][100];
    LONG Value;
    float Level;

    void SetLevel(float level) { Level = level < 0 ? 0 : (level > 1 ? 1 : level); }
  };

  CLEDData() { Reset(); }

  // Empties the record: every value 0, a fresh LED information and power
  // supply, no module record and no runs. What the links held is not
  // freed: the holder frees its objects before it resets.
  void Reset();
  // Takes the values of the other record; the module record and the runs
  // are not taken (the holder copies them into objects of its own).
  void CopyValues(const CLEDData& other);
  // Replaces the module record by a heap copy of the given one (nothing
  // when it is the same record or null) and frees the one held before.
  void AssignModule(const CLEDModule* module);
  // Replaces the runs by a copy of the given ones (none for null) and
  // frees the ones held before.
  void SetRuns(const CLEDRuns* runs);
  // Frees the module record and the runs.
  void Release();
  int GetRunCount() const;

  LEDINFO Info;
  DWORD Flags;
  LONG Face;
  float ChannelArea;
  float EdgeLength;
  float RunGap;
  float CanDepth;
  LONG GroupTag;
  float Luminance[2];
  LONG TubeLook;
  TextRecord TextRecords[2];
  CPowerSupply PowerSupply;
  DWORD Words[12];
  FPOINT Anchor;
  LINKID Linked;
  CLEDModule* Module;  // owned by the holder
  CLEDRuns* Runs;      // owned by the holder
};
