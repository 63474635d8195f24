// Functions of the neon code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <string>

#include "geometry/vec.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonOutlinePen.h"
#include "neon/NeonOutlinePenInternals.h"
#include "neon/router/SINLetter.h"

const char* HousingWordText(WORD word) {
  static const struct {
    WORD bit;
    const char* name;
  } kNames[] = {
      {NH_GCUP, "NH_GCUP"},         {NH_QUAD, "NH_QUAD"},       {NH_PK, "NH_PK"},
      {NHA_PREV, "NHA_PREV"},       {NHA_NEXT, "NHA_NEXT"},     {NT_PK, "NT_PK"},
      {NT_STRAIGHT, "NT_STRAIGHT"}, {NH_BOOT_ST, "NH_BOOT_ST"}, {NH_BOOT_DB, "NH_BOOT_DB"},
      {NH_100, "NH_100"},           {NH_200, "NH_200"},         {NH_300, "NH_300"},
      {NH_CUSTOM, "NH_CUSTOM"}};
  thread_local std::string text;
  text.clear();
  for (const auto& n : kNames)
    if (word & n.bit) text += std::string(n.name) + " ";
  return text.c_str();
}

void SetNeonOutlinePenWidth(int width) {
  neon_outline_pen_internals::g_neonOutlinePenWidth = width;
}

void CSINLetter::SetGroup(const POINT* nodes, int nodeCount, const POINT* outline, int outlineCount,
                          BYTE* outlineFlags, int spacing, int groupStart) {
  m_nodes = nodes;
  m_nodeCount = nodes ? nodeCount : 0;
  m_outline = outline;
  m_outlineCount = outline && outlineFlags ? outlineCount : 0;
  m_outlineFlags = outlineFlags;
  m_spacing = spacing;
  m_groupStart = groupStart;
  m_ringStart = GroupRingStart();
  m_ringCount = GroupRingCount();
  m_insideCount = CountInsideNodes();
  CopyInsideNodes();
  m_used.assign(static_cast<std::size_t>(m_nodeCount > 0 ? m_nodeCount : 0), 0);
}
