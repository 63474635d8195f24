/*
 * Writes a node to the trace log, with its flag bits spelled out as text. Bits without a name
 * here, such as NODE_KEEP, leave no mark.
 */
#include "graphics/devicedata/NODE.h"

#include "core/logs/Trace.h"
#include "geometry/vec.h"

std::string NODE::FlagText(DWORD flags) {
  std::string text;
  if (flags & NODE_START) text += "VT_START ";
  if (flags & NODE_LINE) text += " VT_LINE";
  if (flags & VT_BEZIER) text += " VT_BEZIER";
  if (flags & NODE_END) text += " VT_END";
  if (flags & NODE_OPENLOOP) text += " VT_OPENLOOP";
  if (flags & NODE_CW) text += " VT_CW";
  if (flags & NODE_CCW) text += " VT_CCW";
  return text;
}

void NODE::Dump(int index) const {
  std::string text = FlagText(flags);
  // A negative index gives the short form, without address and index.
  if (index < 0) {
    TraceMsg("x %8.3f  y %8.3f   %s", x, y, text.c_str());
  } else {
    TraceMsg("0x%p [%d] x %8.3f  y %8.3f   %s", static_cast<const void*>(this), index, x, y,
             text.c_str());
  }
}
