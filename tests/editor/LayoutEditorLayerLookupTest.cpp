// The layout editor's layer look-up that makes a missing layer.
#include <gtest/gtest.h>

#include "editor/LayoutEditor.h"
#include "layers/LayerList.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

using LayoutEditorLayerLookup = BareLayoutEditorTest;

TEST_F(LayoutEditorLayerLookup, FindOrCreateLayerMakesAMissingLayerOnce) {
  CLayerList& layers = editor.GetLayerList();
  // The name must be absent at the start, or the next call could pass by merely finding a layer.
  ASSERT_EQ(layers.GetLayer("LED Guides"), nullptr);
  CLayer* made = editor.FindOrCreateLayer("LED Guides");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(layers.GetLayer("LED Guides"), made);
  // Comparing pointers catches a second layer of the same name, which would have another address.
  EXPECT_EQ(editor.FindOrCreateLayer("LED Guides"), made);
}

}  // namespace
