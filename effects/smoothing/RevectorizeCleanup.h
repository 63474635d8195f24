// The revectorize clean-up: turns one outline loop made of many short
// straight pieces (a traced, digitised or finely subdivided outline), held
// as a node array in order, into a loop of few clean lines and arcs. Three
// steps are offered and callers combine them: FindCorners marks the nodes
// where the outline turns sharply (NODE_KEEP, the corner flag, so that the
// smoothing and the resampling keep them), BuildTurnRecords measures the
// turn at every inner node and marks where the turning rate changes, and
// Revectorize walks those marks and fits one arc (or a line) per run.
//
// The context lives for one loop and is used on one thread; its work
// buffers are its own, so clean-ups on several threads never share state.
// Lists it makes are new "VEC" lists owned by the caller.
#pragma once

#include <vector>

#include "geometry/dpoint.h"

class CNodeArray;
class VECLIST;
struct NODE;
struct VEC;

// The node flag that marks a corner.
constexpr unsigned kNodeCorner = 0x1000;

// The turn at one inner node of a node array; the pointers point into the
// array and hold while it is unchanged.
struct TURNREC {
  const NODE* prev = nullptr;
  const NODE* node = nullptr;
  const NODE* next = nullptr;
  double turn = 0;    // radians, -pi..pi, positive to the left
  double change = 0;  // degrees at 0.1 resolution against the record before; 0: none here
};
using TurnRecordList = std::vector<TURNREC>;

class CRevectorizeCleanup {
 public:
  // Tolerance, the diagnostic integer and the diagnostic double go to 0.
  void Clear();
  // Keeps the array (not owned) and the size factor; the tolerance becomes
  // the height of the array's bounds times the factor.
  void Init(CNodeArray* nodes, float sizeFactor);

  // The absolute turn at the node (an index into the array) measured from
  // span - 1 nodes before it to span - 1 nodes after it (span 2 to 19),
  // when it exceeds 40 degrees; else 0. Also 0 when the walk leaves the
  // array, or (without allowMarked) meets a corner-flagged neighbour.
  float CornerTurn(const CNodeArray& nodes, int index, int span, bool allowMarked);

  // A new list of lines and arcs fitted along the records of the context's
  // array (at least one record); null without an array or with fewer than
  // two nodes. A loop whose first and last nodes meet exactly is closed.
  VECLIST* Revectorize(const TurnRecordList& records);
  // A new list with a line element to every node (the first node too, so a
  // line of length 0 follows the start); null without an array or with
  // fewer than two nodes. A given array replaces the context's.
  VECLIST* NodesToVecList(CNodeArray* nodes = nullptr);
  // Appends a copy of the element and returns the appended one.
  static VEC* AddVec(VECLIST& list, const VEC& element, const VEC* previous);
  // With an array holding nodes and passes > 0: smooths the nodes
  // (turns below the angle, at most the distance from where they were) and
  // measures the tolerance again from the new bounds.
  void SmoothAndMeasure(double angle, int passes, float distance);

  CNodeArray* Nodes() const { return nodes_; }
  float Tolerance() const { return tolerance_; }
  float SizeFactor() const { return sizeFactor_; }

 private:
  CNodeArray* nodes_ = nullptr;
  float tolerance_ = 0;
  float sizeFactor_ = 0;
  int diagnosticCount_ = 0;
  double diagnosticValue_ = 0;
  // The two walks of CornerTurn: span - 1 nodes before and the node, the
  // node and span - 1 nodes after.
  DPOINT before_[20];
  DPOINT after_[20];
};

// Marks the corner nodes of the array (see CRevectorizeCleanup::CornerTurn):
// where the turn over four nodes each side exceeds 40 degrees, the sharpest
// plain turn among that node and the four after it gets the corner flag.
// A corner marked within four nodes keeps its neighbours from being marked.
// A look-ahead that runs off the end marks its best node and ends the scan.
void FindCorners(CRevectorizeCleanup& context, CNodeArray& nodes);

// One record per inner node, in order (none for fewer than three nodes).
TurnRecordList BuildTurnRecords(const CNodeArray& nodes);
