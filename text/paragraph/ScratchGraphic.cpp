// The program's scratch copy of a graphic and the graphic test that picks
// nothing.
#include "text/paragraph/ScratchGraphic.h"

#include <memory>

#include "graphics/Graphic.h"

namespace {

// Made with its first record, so that it is destroyed at exit before the
// registry of graphics that record's construction may have started.
std::unique_ptr<CGraphic>& Scratch() {
  static std::unique_ptr<CGraphic> scratch = std::make_unique<CGraphic>();
  return scratch;
}

}  // namespace

CGraphic* GetScratchGraphicCopy(const CGraphic* graphic, DWORD copyFlags) {
  std::unique_ptr<CGraphic>& scratch = Scratch();
  // The deep copy frees what the previous copy owned before it copies;
  // without a graphic the scratch record starts afresh.
  if (!graphic) scratch = std::make_unique<CGraphic>();
  if (graphic && !CGraphic::CloneInto(*graphic, *scratch, copyFlags)) {
    // A copy that stopped early is no graphic: it is not handed out.
    scratch = std::make_unique<CGraphic>();
    return nullptr;
  }
  scratch->Magic = BASEGRAPHIC_MAGIC;
  scratch->Magic2 = GRAPHIC_MAGIC2;
  return scratch.get();
}
