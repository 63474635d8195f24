// The fixture of the vector edit tool's command tests: one graphic made
// from a list in the shape notation, the tool active on it in an editor
// with an undo history, and the check that a command records exactly one
// step whose undo gives back the list and the pick.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

class VecEditListTest : public ::testing::Test {
 protected:
  // The vector list of the edited graphic in the shape notation.
  virtual const char* Shape() const = 0;

  void SetUp() override {
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "vecnodes"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    parts().Setup(setup);
    parts().SetPageSize(60, 30);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("letter");
    VECLIST list;
    AddShape(list, Shape());
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    graphic_ = parts().AddPart(g, false, false, 0);
    graphic_->Type |= EO_PART;
    parts().SimpleSelectGraphic(graphic_);
    tool_ = ActivateVecEditTool(&parts(), graphic_);
    ASSERT_NE(tool_, nullptr);
  }
  void TearDown() override {
    if (CEditTool* tool = parts().GetTool()) {
      parts().SetEditTool(nullptr);
      DestroyEditTool(tool, &parts());
    }
    history_->Clear();
  }

  CPartEditor& parts() { return editor_.parts; }
  VEC* At(int position) { return static_cast<VEC*>(graphic_->Vecs->GetAt(position)); }
  int Count() {
    int n = 0;
    for (VEC* v = graphic_->Vecs->GetFirst(); v; v = graphic_->Vecs->GetNext(v)) ++n;
    return n;
  }
  void Pick(int position, int type, const FPOINT* point = nullptr) {
    tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    tool_->m_pPick = CreateSELVEC(&parts(), graphic_, type, At(position), point, true, false);
    ASSERT_NE(tool_->m_pPick, nullptr);
  }

  // Runs the command on the pick and checks the one step it records and
  // its undo; the list after the command is checked by the caller.
  void ExpectOneStep(const char* name, const std::function<void()>& command,
                     const std::function<void()>& after) {
    SCOPED_TRACE(name);
    const int pickPosition = PresentIndexOf(graphic_->Vecs, tool_->m_pPick->element);
    const int pickType = tool_->m_pPick->type;
    VECLIST* before = graphic_->Vecs->Clone();
    const int steps = history_->GetPosition();
    command();
    ASSERT_EQ(history_->GetPosition(), steps + 1);
    ASSERT_EQ(history_->GetSize(), steps + 1);
    EXPECT_STREQ(history_->GetAt(steps)->GetName(), name);
    after();
    ASSERT_TRUE(history_->Undo());
    auto* back = dynamic_cast<CVecEditTool*>(parts().GetTool());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
    ASSERT_NE(back->m_pPick, nullptr);
    EXPECT_EQ(PresentIndexOf(graphic_->Vecs, back->m_pPick->element), pickPosition);
    EXPECT_EQ(back->m_pPick->type, pickType);
    tool_ = back;
    VECLIST::Destroy(before);
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CGraphic* graphic_ = nullptr;
  CVecEditTool* tool_ = nullptr;
};
