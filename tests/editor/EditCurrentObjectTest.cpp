// Editing the current object from the layout editor: with nothing selected
// (and so a double-click of the layout tool on nothing) the Layout bar is
// asked for; a locked object is left alone.
#include <gtest/gtest.h>

#include <vector>

#include "editor/selection/SelectionHooks.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class EditCurrentObjectTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    saved = GetSelectionHooks().findPropBar;
    GetSelectionHooks().findPropBar = [this](int id) {
      asked.push_back(id);
      return static_cast<HWND>(nullptr);
    };
  }
  void TearDown() override {
    GetSelectionHooks().findPropBar = saved;
    BareLayoutEditorTest::TearDown();
  }

  std::function<HWND(int)> saved;
  std::vector<int> asked;
};

TEST_F(EditCurrentObjectTest, WithNothingSelectedTheLayoutBarIsShown) {
  editor.SelectGraphic(nullptr);
  EXPECT_EQ(editor.EditCurrentObject(), 0);
  EXPECT_EQ(asked, std::vector<int>{33019});
  // The layout tool's double-click on nothing goes the same way.
  asked.clear();
  EXPECT_EQ(editor.OnDoubleClickTool(nullptr), 0);
  EXPECT_EQ(asked, std::vector<int>{33019});
}

TEST_F(EditCurrentObjectTest, ALockedObjectIsLeftAlone) {
  CGraphic* locked = Square("locked");
  locked->Type2 |= EO2_LOCKED;
  editor.SelectGraphic(locked);
  ASSERT_TRUE(CBaseGraphic::IsLocked(locked));
  asked.clear();
  EXPECT_EQ(editor.EditCurrentObject(), 0);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
