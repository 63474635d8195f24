// The application object's own operations: its profile operations over the
// settings store, the main window's title, the profile name, Init2 in and
// out of QD mode, the first idle step, and the start-up list of globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/KV_MFC_App.h"
#include "app/startup/StartupGlobals.h"
#include "core/ProductQueries.h"
#include "core/files/DataFiles.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "platform/system/ProcessMemory.h"
#include "platform/windows/WinStyles.h"
#include "services/AppFlags.h"
#include "services/AppSwitches.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "ui/frame/AccelArray.h"

namespace {

TEST(KVMfcAppTest, ProfileOperationsGoToTheSettingsStore) {
  UserFoldersForTest folders;
  // The simple store current and empty, whatever earlier tests wrote.
  std::filesystem::remove(GetDataFilePath("Options.dat"));
  UseSimpleSettings();
  CKV_MFC_App app;
  EXPECT_EQ(TheApp(), &app);

  struct Case {
    const char* name;
    const char* section;
    const char* entry;
    bool stored;
  } cases[] = {
      {"ordinary entry", "Recent Files", "nCount", true},
      {"null section", nullptr, "nCount", false},
      {"null entry", "Recent Files", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = TheSimpleSettingsStore().Values().size();
    EXPECT_TRUE(app.WriteProfileInt(c.section, c.entry, 7));
    EXPECT_TRUE(app.WriteProfileString(c.section, c.entry, "text"));
    EXPECT_EQ(TheSimpleSettingsStore().Values().size() > before, c.stored);
  }
  EXPECT_EQ(CurrentSettingsStore->GetString("Recent Files - nCount", ""), "text");
  EXPECT_EQ(app.GetProfileString("Recent Files", "nCount", "none"), "text");
  app.WriteProfileInt("Recent Files", "nCount", 4);
  EXPECT_EQ(app.GetProfileInt("Recent Files", "nCount", 0), 4);
  EXPECT_EQ(app.GetProfileInt("Recent Files", "missing", 9), 9);
  // The family's path goes to the registry, never into "Options.dat".
  app.WriteProfileString("Settings", "Globals.KestrovaPath", "/opt/lumaform");
  EXPECT_EQ(CurrentSettingsStore->GetString("Settings - Globals.KestrovaPath", "absent"), "absent");
}

TEST(KVMfcAppTest, TitleAndProfileName) {
  EXPECT_EQ(GetMainWindowTitle(), "Lumaform 7.1");
  EXPECT_EQ(MakeProfileName(""), "Lumaform 7ZUMAL ");
  EXPECT_EQ(MakeProfileName("de"), "Lumaform 7ZUMAL de");
  EXPECT_STREQ(PickProductText("neon", "sign", "led", "other"), "led");
}

TEST(KVMfcAppTest, QDModeHasNoEditableTablesAndIsNeverMaximised) {
  struct Case {
    bool qd;
    bool tables;
    int show;
  } cases[] = {{false, true, SW_SHOWMAXIMIZED}, {true, false, SW_SHOWNORMAL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qd ? "QD mode" : "normal");
    CKV_MFC_App app;
    QDMode = c.qd;
    CurrentSettingsStore->SetInt("Globals.Maximized", 1);
    EXPECT_TRUE(app.Init2());
    EXPECT_EQ(app.GetCustomAccelerators() != nullptr, c.tables);
    EXPECT_EQ(app.GetCustomAlphaAccelerators() != nullptr, c.tables);
    if (c.tables) {
      EXPECT_EQ(app.GetCustomAccelerators()->GetName(), "Custom Accelerators");
    }
    EXPECT_EQ(app.m_nCmdShow, c.show);
    // The first idle step runs once, and never in QD mode.
    app.OnIdle(0);
    app.OnIdle(0);
    EXPECT_EQ(app.FirstIdleDone(), !c.qd);
    QDMode = false;
  }
}

int g_factoryCalls = 0;
LRESULT CountingFactory(CEditTool*, CGraphicsEditor*, UINT, WPARAM, LPARAM) {
  ++g_factoryCalls;
  return 0;
}

// Once the application shuts down, no edit tool is made any more, and one
// that is left is not torn down through windows that are gone.
TEST(KVMfcAppTest, ExitInstanceStopsEditToolsBeingMadeOrDestroyed) {
  UserFoldersForTest folders;
  UseSimpleSettings();
  SetShuttingDown(false);
  {
    CKV_MFC_App app;
    app.ExitInstance();
  }
  EXPECT_TRUE(IsShuttingDown());
  g_factoryCalls = 0;
  EXPECT_EQ(CreateEditTool(&CountingFactory, nullptr, 0, 0), nullptr);
  EXPECT_EQ(g_factoryCalls, 0);
  CEditTool tool;
  tool.m_pMsgProc = &CountingFactory;
  EXPECT_EQ(DestroyEditTool(&tool, nullptr), nullptr);
  EXPECT_EQ(g_factoryCalls, 0);
  EXPECT_EQ(tool.m_Destroyed, 0);
  SetShuttingDown(false);
}

// The shut-down deletes every live light; a letter that is still there
// keeps its light list, emptied of them, so that freeing the letter later
// touches no deleted light.
TEST(KVMfcAppTest, ExitInstanceDeletesTheLiveLightsAndEmptiesTheLettersLists) {
  UserFoldersForTest folders;
  UseSimpleSettings();
  SetShuttingDown(false);
  LightCache::Clear();
  {
    CGraphic letter;
    CLEDModule module;
    letter.LEDParams.LiveLights = new LEDLightArray();
    letter.LEDParams.LiveLights->Add(
        LightCache::CreateLight(0, 0, 0.1f, &module, &letter, nullptr));
    LightCache::CreateLight(1, 0, 0.1f, &module, &letter, nullptr);  // in no list
    ASSERT_EQ(LightCache::GetCount(), 2);
    {
      CKV_MFC_App app;
      app.ExitInstance();
    }
    EXPECT_EQ(LightCache::GetCount(), 0);
    EXPECT_TRUE(letter.LEDParams.LiveLights->empty());
  }
  SetShuttingDown(false);
}

TEST(StartupGlobalsTest, ConstructsInOrderAndDestroysInReverse) {
  std::vector<std::string> events;
  CStartupGlobals list;
  for (const char* name : {"a", "b", "c"}) {
    std::string n = name;
    list.Add(
        "File.cpp", name, [&events, n] { events.push_back("+" + n); },
        [&events, n] { events.push_back("-" + n); });
  }
  list.ConstructAll();
  list.ConstructAll();  // once only
  list.DestroyAll();
  EXPECT_EQ(events, (std::vector<std::string>{"+a", "+b", "+c", "-c", "-b", "-a"}));
}

TEST(StartupGlobalsTest, ProgramListGivesStartingStates) {
  std::strcpy(Globals.ColorTabPalette, "Other.pal");
  CStartupGlobals list;
  AddProgramGlobals(list);
  std::vector<std::string> names = list.Names();
  // Files in alphabetical order; the application object is one of them.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  auto app = std::find(names.begin(), names.end(), "KV_MFC_App.cpp: application object");
  ASSERT_NE(app, names.end());

  list.ConstructAll();
  ASSERT_NE(TheApp(), nullptr);
  // A palette never stored reads the starting value.
  EXPECT_STREQ(Globals.ColorTabPalette, "Designer.pal");
  EXPECT_EQ(Globals.ContourCutName, "CutContour");
  EXPECT_FLOAT_EQ(Globals.DefFileSize.w, 30.0f);
  EXPECT_FLOAT_EQ(Globals.DefFileSize.h, 20.0f);
  EXPECT_EQ(PanState, 0);
  list.DestroyAll();
  EXPECT_EQ(TheApp(), nullptr);
}

TEST(StartupGlobalsTest, AppObjectGoesAfterTheGlobalsMadeAfterIt) {
  std::vector<std::string> events;
  CStartupGlobals list;
  list.Add("A.cpp", "before", {}, [&events] { events.push_back("before"); });
  list.Add(
      "KV_MFC_App.cpp", "application object", [] { new CKV_MFC_App(); },
      [&events] {
        events.push_back(TheApp() ? "app" : "no app");
        delete TheApp();
      });
  list.Add("Z.cpp", "after", {}, [&events] { events.push_back(TheApp() ? "after" : "late"); });
  list.ConstructAll();
  list.DestroyAll();
  EXPECT_EQ(events, (std::vector<std::string>{"after", "app", "before"}));
}

// The settings stores exist before the application selects one, and no
// one has loaded anything into them: checked in a process of its own.
TEST(StartupGlobalsDeathTest, SettingsStoresStartEmpty) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool empty = TheSimpleSettingsStore().Values().empty() && CurrentSettingsStore != nullptr;
        std::exit(empty ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The memory a replaced or closed layout freed stays for a next load until
// the program is idle; the idle pass then gives it back, once.
TEST(KVMfcAppTest, TheIdlePassGivesBackWhatALayoutsTakeDownFreed) {
  UserFoldersForTest folders;
  UseSimpleSettings();
  CKV_MFC_App app;
  CMemoryLayoutEditor layout;
  (void)ReturnFreedHeapMemory();
  // A take-down notes what it freed...
  layout.parts.DeleteAllData();
  EXPECT_TRUE(ReturnFreedHeapMemory()) << "the take-down noted nothing";
  // ...and the next idle pass gives it back, once.
  layout.parts.DeleteAllData();
  app.OnIdle(0);
  EXPECT_FALSE(ReturnFreedHeapMemory()) << "the idle pass left the take-down's memory kept";
}
