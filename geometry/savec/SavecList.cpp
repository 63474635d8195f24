#include "geometry/savec/SavecList.h"

#include "core/logs/Trace.h"

void CSavecList::Dump() {
  TraceMsg("[@CSavecList] ");
  int i = 0;
  for (SAVEC* s = GetFirst(); s; s = GetNext(s))
    TraceMsg("[@CSavecList] [%d] %s ", i++, s->Describe());
}
