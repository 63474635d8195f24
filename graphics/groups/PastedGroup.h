// A group read from a clipboard object block, before it is added to an
// editor: the stored group's fields, its member parts and its nested
// groups, each in stored order. The parts are detached graphics (made with
// no editor) that the paste adds to the layout.
#pragma once

#include <memory>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

struct PastedGroup {
  CGroup state;
  std::vector<std::unique_ptr<CGraphic>> parts;
  std::vector<std::unique_ptr<PastedGroup>> groups;

  // Every part of the group and of its nested groups, depth first.
  void CollectParts(std::vector<CGraphic*>& out) const {
    for (const auto& part : parts) out.push_back(part.get());
    for (const auto& group : groups) group->CollectParts(out);
  }
};
