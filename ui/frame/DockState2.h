// CDockState2: the program's record of the bar arrangement, in the class
// library's dock-state layout and archive form (platform/framework/
// ControlBarInfo.h), kept in the application's profile under a state name
// ("Toolbars"): section "<name>-Summary" holds "Bars" (the number of
// records), "ScreenCX" and "ScreenCY" (the screen size when saved); record
// i lives in section "<name>-Bar<i>" under "BarID", "Visible", "Horz",
// "Floating", "XPos", "YPos", "MRUWidth", "Docking", "MRUDockID",
// "MRUDockLeftPos", "MRUDockTopPos", "MRUDockRightPos",
// "MRUDockBottomPos", "MRUFloatStyle", "MRUFloatXPos", "MRUFloatYPos",
// "Bars" and "Bar#<k>". Every record read is written to the log
// "restoretoolbars.log". User-interface thread only.
#pragma once

#include <stdexcept>

#include "platform/framework/ControlBarInfo.h"

class CFrameWnd;

// A stored arrangement that cannot be read as one: a record missing, an id
// that no bar can have, a count past what is stored.
class CDockStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CDockState2 : public CDockState {
 public:
  // Reads the state of the name; the frame, when given, is asked which
  // record ids it has bars for (the trace line). Answers the number of
  // records, 0 or less when none is stored. Throws CDockStateError for a
  // state that is stored but cannot be read (the records read are then
  // dropped).
  int LoadState(const char* name, const CFrameWnd* frame = nullptr);
  // Writes every record, "Bars" (their number) and the current screen
  // size.
  void SaveState(const char* name);
};
