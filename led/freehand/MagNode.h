// The guide nodes of the freehand LED tool: `MagNode`, one node of a guide
// path inside the channel of the current letter (a plain record copied by
// value), and `CMagNodeArray`, an ordered list of nodes (the tool keeps a
// working list and the list that filtering and population read).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/frect.h"
#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CRealWnd;
class VECLIST;

// Bits of MagNode::flags: the element bits VT_START (first node of a path
// or row segment), VT_LINE (inside a path) and VT_END (last node) of
// geometry/vec.h, and these.
constexpr DWORD NF_CENTER = 0x80000;          // node of a centre guide path
constexpr DWORD NF_CENTER_START = 0x100000;   // first node of a centre guide path
constexpr DWORD NF_HYBRID_INLINE = 0x200000;  // clearance inline of the hybrid parallel mode
constexpr DWORD NF_KEEP = 0x400000;           // always kept by the final filtering
constexpr DWORD VT_STATIONARY = 0x800000;     // set by the placement
constexpr DWORD VT_COLLECTED = 0x1000000;
constexpr DWORD VT_MODULE_NODE = 0x2000000;
constexpr DWORD VT_TRACK = 0x4000000;
constexpr DWORD VT_NEW_INLINE = 0x8000000;
constexpr DWORD VT_NODE_USED = 0x10000000;  // a module stands on the node
constexpr DWORD NF_REMOVED = 0x40000000;    // dropped by the final filtering

struct MagNode {
  MagNode() = default;
  // The node at (x, y), every other field cleared.
  MagNode(float px, float py) : x(px), y(py) {}

  // True when x, y, n, dist or the flag word is not zero.
  bool IsSet() const { return x != 0 || y != 0 || n != 0 || dist != 0 || flags != 0; }
  // The direction the node faces: its normal turned a quarter turn to the
  // left (radians 0..2pi).
  double GetFacing() const;
  // The names of the set bits among VT_START, VT_LINE, VT_END,
  // VT_STATIONARY, VT_COLLECTED, VT_MODULE_NODE, VT_TRACK, VT_NEW_INLINE and
  // VT_NODE_USED, in that order, each followed by a space.
  std::string FlagText() const;
  // One line of the node dump: index, position, ordinals, the normal, path
  // direction and facing in degrees, and the flag names.
  std::string Dump() const;
  // Nodes are equal when they stand at the same point.
  bool operator==(const MagNode& other) const { return x == other.x && y == other.y; }
  // The sort order of node lists: by placeOrder when the left node has one,
  // else by index.
  bool operator<(const MagNode& other) const {
    if (placeOrder != 0) return placeOrder < other.placeOrder;
    return index < other.index;
  }

  float x = 0;  // position in layout units
  float y = 0;
  DWORD flags = 0;
  double n = 0;         // normal direction, radians 0..2pi
  double dist = 0;      // scratch: squared distance of the last node query
  double a = 0;         // path direction, radians
  double oppAngle = 0;  // scratch: bearing to the point of the last ray query
  float pt2[2] = {0, 0};
  std::uint8_t inlineOrd = 0;  // the path or segment the node belongs to
  std::int32_t loopOrd = 0;
  std::int32_t index = 0;  // position at the last final filtering
  std::int32_t strokeOrd = 0;
  std::int32_t placeTag = 0;
  std::uint32_t placeOrder = 0;
  std::int32_t placeRef = 0;
  double placeValue = 0;
};

class CMagNodeArray : public std::vector<MagNode> {
 public:
  // Moves every node by (dx, dy).
  void Offset(float dx, float dy) {
    for (MagNode& node : *this) {
      node.x += dx;
      node.y += dy;
    }
  }
  // Clears the bits on every node.
  void ClearFlags(DWORD mask) {
    for (MagNode& node : *this) node.flags &= ~mask;
  }
  // ORs the bits into every node's flags.
  void AddFlags(DWORD mask) {
    for (MagNode& node : *this) node.flags |= mask;
  }
  // Appends copies of every node of the other list, in order.
  void Append(const CMagNodeArray& other) { insert(end(), other.begin(), other.end()); }
  // The largest inlineOrd of the list; 0 for an empty list.
  std::uint8_t GetMaxInlineOrd() const;
  // Makes the list one path: the first node starts it (VT_START, no
  // VT_LINE), every later node is a VT_LINE node and the last one ends it
  // (VT_END). An empty list stays as it is.
  void MarkAsPath();
  // Writes one line per node ("[%3d] " and the node's dump line) to the
  // file; nothing when the file cannot be opened.
  void DumpToFile(const char* fileName) const;
  // Appends the node with its normal: after a node of the list, and unless
  // it starts a path or is a module node, the direction from the last node
  // to it turned a quarter turn to the right; a path's first node takes the
  // normal of the path's first segment.
  void PushWithNormal(MagNode node);
  // The guide nodes along the vector list: the line resolution is the
  // factor times the list's height (its width when the height is 0, and at
  // least 2.0); every segment longer than that is subdivided at whole steps.
  // Each node has its loop and inline ring (elements marked VT_NEW_INLINE
  // start a new ring) and its path direction. With clear the list is
  // emptied first. The bounds of the nodes go to the rectangle.
  void InitNodes(FRECT* bounds, VECLIST& list, float factor, bool clear);
  // The smallest rectangle holding every node's position; all zeros for
  // an empty list.
  void GetBounds(FRECT* bounds) const;
  // The nodes of the graphic's vector list, the list emptied first: the
  // step is the factor times the rectangle's height (its width when the
  // height is exactly 0), the height taken as 2.0 when not above it; each
  // loop start gives a VT_START node, every other element a VT_LINE node at
  // its end (with its VT_END), a straight piece longer than the step being
  // subdivided at whole steps first. Curves are not followed: flatten the
  // graphic first. Logs the size to "Radar.log" in the diagnostic mode.
  // Answers the nodes' bounds.
  FRECT InitNodes(CGraphic& graphic, FRECT scale, float factor);
  // Some node lies closer to (x, y) than r (a node at exactly r does not).
  bool IsNearNode(float x, float y, float r) const;
  // Appends the nodes to the list as paths, whatever their flags: a node
  // less than gap from the element before it continues the path with a
  // line, any other starts a new path (the one before ends there), the
  // last element ending the last path. Answers the list's element count.
  int ToVectorList(VECLIST& list, float gap) const;

  // ---- The population's queries (MagNode.cpp).
  // The position of the node nearest to the point whose inlineOrd is not
  // among the used ones, scanning every node but the last (the first of
  // equals; squared distances of 10,000,000 and more never win); -1 when
  // there is none.
  int FindNearestUnused(const FPOINT& point, const std::vector<std::uint8_t>& used) const;
  // The number of different inlineOrds of the list.
  int CountOrdinals() const;
  // The wall nodes along a ray from the point: every node gets its squared
  // distance (`dist`) and the list is ordered nearest first (at least its
  // first maxCount nodes). Of those nodes, one whose inlineOrd is
  // excludeOrd (when not 0) is passed over, and so, unless
  // allowDuplicates, is one at the position of the last hit; a node lying
  // along the ray and facing back to the point (both within the tolerance,
  // degrees) goes to hits with its bearing from the point (`a`) and to the
  // point (`oppAngle`), any other to others. Answers the hit count.
  int FindNodesAlongRay(CMagNodeArray& hits, CMagNodeArray& others, const FPOINT& point,
                        double direction, int maxCount, double toleranceDegrees,
                        bool allowDuplicates, int excludeOrd);

 private:
  // The nodes of the list appended at the line resolution (InitNodes).
  void AppendNodes(VECLIST& list, double resolution);
};
