// The library's links of the layout command chain: Digitize without a
// tablet tells the user, Show Vector Handles switches the node markers, the
// line filter merges collinear lines and passes the command on, and
// commands of other steps pass.
#include <gtest/gtest.h>

#include <vector>

#include "editor/library/LibraryCommands.h"
#include "editor/selection/SelectionHooks.h"
#include "geometry/veclist.h"
#include "render/ViewFlags.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ShapePart.h"

namespace {

using LibraryCommandsTest = BareLayoutEditorTest;

TEST_F(LibraryCommandsTest, DigitizeWithoutATabletTellsTheUser) {
  EXPECT_EQ(HandleDigitizerCommands(&editor, 226, nullptr), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "You must have a digitizer selected in the Digitize menu.");
  EXPECT_EQ(HandleDigitizerCommands(&editor, 2000, nullptr), 0);  // no tablet entries
  EXPECT_EQ(HandleDigitizerCommands(&editor, 154, nullptr), 0);
  EXPECT_EQ(UpdateDigitizerMenu(nullptr), 0);
}

TEST_F(LibraryCommandsTest, VectorHandlesAndTheLineFilterOnTheCurrentPart) {
  // A square with a node halfway along its bottom edge.
  CGraphic* g = AddShapePart(editor, "sq", "S 0,0 L 1,0 L 2,0 L 2,2 L 0,2 L 0,0 E");
  editor.SelectGraphic(g);
  const int before = g->Vecs->GetCount();
  // The info bar shows the filtered part's figures at once.
  std::vector<const CBaseGraphic*> infos;
  const auto kept = GetSelectionHooks().drawSelInfo;
  GetSelectionHooks().drawSelInfo = [&](CPartEditor&, CBaseGraphic* shown, CBaseGraphic*, bool,
                                        bool, int) { infos.push_back(shown); };
  EXPECT_EQ(HandleVectorizeCommands(&editor, 316, g), 0);  // passed on after acting
  GetSelectionHooks().drawSelInfo = kept;
  EXPECT_EQ(g->Vecs->GetCount(), before - 1);
  EXPECT_EQ(infos, (std::vector<const CBaseGraphic*>{g}));

  const bool shown = (static_cast<CPartEditor&>(editor).GetViewFlags() & kViewShowNodeMarkers) != 0;
  EXPECT_EQ(HandleVectorizeCommands(&editor, 1274, g), 1);
  EXPECT_EQ((static_cast<CPartEditor&>(editor).GetViewFlags() & kViewShowNodeMarkers) != 0, !shown);
  EXPECT_EQ(HandleVectorizeCommands(&editor, 1274, g), 1);
  EXPECT_EQ((static_cast<CPartEditor&>(editor).GetViewFlags() & kViewShowNodeMarkers) != 0, shown);
  EXPECT_EQ(HandleVectorizeCommands(&editor, 224, g), 0);  // the vectorize dialog's step
}

}  // namespace
