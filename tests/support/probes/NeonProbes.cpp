// Functions of the neon code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <string>

#include "geometry/VecText.h"
#include "geometry/vec.h"
#include "neon/NeonHousingShapes.h"
#include "neon/router/SINLetter.h"

// The same words as the vector's housing text.
const char* HousingWordText(WORD word) { return VECHousingText(word); }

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
