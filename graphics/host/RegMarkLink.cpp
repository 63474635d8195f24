/*
 * Passes a source id to the installed deleter, provided the id is set and a deleter exists.
 */
#include "graphics/host/RegMarkLink.h"

#include "graphics/base/LINKID.h"

namespace {

void (*g_deleter)(const LINKID& sourceId) = nullptr;

}  // namespace

void SetRegMarkDeleter(void (*deleter)(const LINKID& sourceId)) { g_deleter = deleter; }

void DeleteRegMarksOfSource(const LINKID& sourceId) {
  if (g_deleter && sourceId.IsSet()) g_deleter(sourceId);
}
