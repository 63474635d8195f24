/*
 * Makes one node for each loop start the list yields and sets its area before adding it.
 */
#include "geometry/LoopSet.h"

#include "geometry/LinesList.h"
#include "geometry/LoopNode.h"

CLoopSet::CLoopSet(CLinesList* lines, CLinesList* aside) : setAside(aside) {
  if (!lines) return;
  for (int s = lines->NextLoopStart(-1); s >= 0; s = lines->NextLoopStart(s)) {
    owned_.push_back(std::make_unique<CLoopNode>(s, *lines));
    CLoopNode* node = owned_.back().get();
    node->area = node->ComputeArea();
    Add(node);
  }
}

// Defined where CLoopNode is complete, as unique_ptr needs for deleting.
CLoopSet::~CLoopSet() = default;
