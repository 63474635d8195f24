// A layout editor of a 4 x 2 inch page with one viewable, editable,
// printable and exportable layer, the program's current editor while the
// test runs: the set-up of the tests that export a layout. Part makes a
// graphic on that layer.
#pragma once

#include <gtest/gtest.h>

#include "core/dialogs/ProcessDialog.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"

class ExportLayoutFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ProcessDialogSetCancelled(false);
    GetGlobalLayerList(true);
    editor.CreateLists();
    editor.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&editor);
    CGraphicHost::SetCurrent(&editor);
    g_LayoutEditor = &editor;
    editor.m_PageWidth = 4;
    editor.m_PageHeight = 2;
    GetGlobalLayerList(false)->GetAt(0)->Flags = LF_VIEW | LF_EDIT | LF_PRINT | LF_EXPORT;
  }
  void TearDown() override {
    g_LayoutEditor = nullptr;
    CGraphicHost::SetCurrent(nullptr);
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    GetGlobalLayerList(true);
    MessageBoxScript::Clear();
    ProcessDialogSetCancelled(false);
  }
  CGraphic* Part(const char* name) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName(name);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }

  CLayoutEditor editor;
};
