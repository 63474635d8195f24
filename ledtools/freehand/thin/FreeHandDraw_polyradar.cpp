// The freehand LED tool's poly radars: for every placed module of the
// letter, how far the free space reaches around it, cast against the
// letter's outline and the other modules' ellipses.
#include "graphics/Graphic.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

// Of the outline's nodes, every path start and five of each six others:
// enough for the walls, fewer segments to cross.
CMagNodeArray ThinnedOutline(const CMagNodeArray& source) {
  CMagNodeArray nodes;
  int countdown = 5;
  for (const MagNode& node : source) {
    if (node.flags & VT_START) {
      nodes.push_back(node);
      continue;
    }
    if (countdown != 0) {
      nodes.push_back(node);
      --countdown;
    } else {
      countdown = 5;
    }
  }
  return nodes;
}

}  // namespace

void CRudevUvedTool::UpdatePolyRadars(CLEDModule* module) {
  const std::vector<CLEDModule*> modules = BuildModuleListOfGraphic(m_pLetter);
  CMagNodeArray nodes = ThinnedOutline(m_Radar.m_SourceNodes);
  if (module) {
    CPolyRadar* remembered = nullptr;
    for (CPolyRadar& radar : m_PolyRadars) {
      if (radar.m_pModule == module) {
        radar.BuildEllipse();
        remembered = &radar;
      }
      radar.AppendEllipseNodes(nodes);
    }
    if (remembered)
      remembered->Project(nodes, m_LetterBounds,
                          CPolyRadar::MaxProjectionLength(remembered->m_pModule));
    return;
  }
  m_PolyRadars.clear();
  m_PolyRadars.reserve(modules.size());
  for (const CLEDModule* m : modules) {
    CPolyRadar radar(m);
    radar.BuildEllipse();
    radar.AppendEllipseNodes(nodes);
    m_PolyRadars.push_back(radar);
  }
  for (CPolyRadar& radar : m_PolyRadars)
    radar.Project(nodes, m_LetterBounds, CPolyRadar::MaxProjectionLength(radar.m_pModule));
}
