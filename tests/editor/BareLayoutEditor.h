// A layout editor without a window for the tests of its layout-wide
// operations: it is the current part editor, graphics host and layout
// editor, on a fresh program layer list, with message boxes scripted; a
// folder of its own takes the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/undo/ActionHistory.h"
#include "document/database/LayoutFileSQL.h"
#include "document/dbfile.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/binary/LayoutFile7.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "render/ViewFlags.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/TestFolder.h"

class BareLayoutEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetDeveloperModeForTest(false);
    GetGlobalLayerList(true);
    editor.CreateLists();
    editor.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&editor);
    CGraphicHost::SetCurrent(&editor);
    g_LayoutEditor = &editor;
    editor.m_PageWidth = 20;
    editor.m_PageHeight = 10;
    folder = FreshTestFolder("repair");
  }
  void TearDown() override {
    g_LayoutEditor = nullptr;
    CGraphicHost::SetCurrent(nullptr);
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    GetGlobalLayerList(true);
    MessageBoxScript::Clear();
    IsDeveloperMode(true);
    std::filesystem::remove_all(folder);
  }

  CLayer* Layer(const char* name) { return GetGlobalLayerList(false)->FindLayer(name, true); }
  // The program's layers' names, topmost first.
  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    CLayerList* layers = GetGlobalLayerList(false);
    for (int i = 0; i < layers->GetCount(); ++i) names.push_back(layers->GetAt(i)->GetName());
    return names;
  }
  // A square outline of the side at (x, y) on the layer (the first layer
  // when none is given).
  CGraphic* Square(const char* name, float x = 0, float y = 0, float side = 1,
                   CLayer* on = nullptr) {
    return AddSquare(editor, name, x, y, side, on);
  }
  CGraphic* Find(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g->Name);
    return out;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) out.push_back(box.text);
    return out;
  }
  std::string Path(const char* name) const { return (folder / name).string(); }

  enum class Format { Xml, Database, Binary };
  // Saves the layout as "<stem>.lm" (the XML layout), "<stem>.kvq" (the
  // layout database) or "<stem>.lyt" (the binary layout of version 7, every
  // graphic appended) in the test folder and opens it again through the
  // matching reader.
  void SaveAndReload(Format format, const char* stem) {
    static const char* const kExtensions[] = {".lm", ".kvq", ".lyt"};
    const std::string path =
        Path((std::string(stem) + kExtensions[static_cast<int>(format)]).c_str());
    const auto make = [&]() -> std::unique_ptr<CLayoutFile> {
      if (format == Format::Xml) return std::make_unique<CLayoutFile7XML>(&editor);
      if (format == Format::Binary) return std::make_unique<CLayoutFile7>();
      return std::make_unique<CLayoutFileSQL>(&editor);
    };
    {
      std::unique_ptr<CLayoutFile> file = make();
      file->Open(path, DBFILE::create, &editor);
      ASSERT_TRUE(file->IsOpen());
      if (format == Format::Binary) {
        file->InitNew();
        void* position = nullptr;
        while (CGraphic* g = editor.GetNextGraphic(position))
          ASSERT_EQ(file->Append(g), 1) << g->Name;
        ASSERT_EQ(file->Close(), 1);
      } else {
        std::string error;
        ASSERT_EQ(file->AltSaveLayoutData(path, "", error), 1) << error;
        file->Close();
      }
    }
    editor.DeleteAllData();
    std::unique_ptr<CLayoutFile> file = make();
    file->Open(path, DBFILE::readExisting, &editor);
    ASSERT_TRUE(file->IsOpen());
    ASSERT_EQ(file->DBF_ReadHeader(), 1);
    ASSERT_EQ(file->Load(&editor, path), 1);
    if (format == Format::Binary)
      file->CloseNoWrite();
    else
      file->Close();
  }

  CLayoutEditor editor;
  std::filesystem::path folder;
};

// The bare editor with an undo history of its own and strokes shown, as the
// command tests use it.
class BareLayoutEditorWithHistoryTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    editor.m_ViewFlags |= kViewShowStrokes;
  }
  void TearDown() override {
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }

  CActionHistory history;
};
