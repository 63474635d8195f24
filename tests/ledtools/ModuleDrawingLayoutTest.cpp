// The sheet of a brand's module drawings: three modules give three grey
// labels 1.5 apart and three drawing groups that all start 1.0 right of the
// widest label on a page 4.5 high; a drawing whose figures are coloured A,
// A, B, A gives three graphics; the command with a refused supplier login says
// so and adds nothing, with the password sent only to the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "ledtools/commands/ModuleDrawingLayout.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/LoopbackTlsClient.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/NativeFontScope.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrand = "Sheet Brand";
constexpr const char* kPassword = "Sh33tPw!";

class ModuleDrawingLayoutTest : public BareLayoutEditorWithHistoryTest {
 protected:
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("drawing-sheet"); }
  static void TearDownTestSuite() { tls_.reset(); }
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    // The global store pointer is swapped for a store owned by the fixture, so it must be put back
    // in TearDown before store_ is destroyed.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    data_ = std::make_unique<OwnDataFolderScope>("drawing-sheet");
    modules_.Empty();
    // The longest name stands in the middle, so the column of drawings cannot be placed from the
    // first or the last label alone.
    for (const char* name : {"Short", "A much longer module name", "Mid"}) {
      CLEDModule m;
      CopyStr51(m.Brand, kBrand);
      CopyStr51(m.Module_Name, name);
      CopyStr51(m.Part_Number, "P");
      m.Length = 2;
      m.Width = 0.5f;
      m.LEDs = 2;
      GetLEDModules().Add(m);
    }
  }
  void TearDown() override {
    data_.reset();
    CurrentSettingsStore = saved_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  // A graphic with an owner group is part of a drawing; those without one are the labels.
  std::vector<CGraphic*> Labels() {
    std::vector<CGraphic*> found;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (!g->OwnerGroup) found.push_back(g);
    return found;
  }
  std::vector<CGroup*> Groups() {
    std::vector<CGroup*> found;
    void* position = nullptr;
    while (CGroup* g = editor.GetNextGroup(position)) found.push_back(g);
    return found;
  }
  static int Members(CGroup* group) { return static_cast<int>(group->GetMembers().size()); }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> data_;
  ModuleDatabaseScope modules_;
};

std::unique_ptr<LoopbackTlsIdentity> ModuleDrawingLayoutTest::tls_;

TEST_F(ModuleDrawingLayoutTest, EveryModuleGetsALabelAndItsDrawingInARow) {
  // The first module's drawing file: figures coloured A, A, B, A.
  const fs::path folder = data_->Path() / "LED" / "Drawings" / kBrand;
  fs::create_directories(folder);
  // Builds a closed figure through (x, 0), (x + 0.4, 0) and (x + 0.4, 0.4) back to (x, 0); figures
  // placed 0.5 apart leave a gap of 0.1.
  auto rect = [](const char* colour, float x) {
    const std::string l = std::to_string(x), r = std::to_string(x + 0.4f);
    return std::string("<graphic type=\"1\"><fill-color type=\"1\" ") + colour +
           "/><vectors><v t=\"1\" x=\"" + l + "\" y=\"0\"/><v t=\"2\" x=\"" + r +
           "\" y=\"0\"/><v t=\"2\" x=\"" + r + "\" y=\"0.4\"/><v t=\"18\" x=\"" + l +
           "\" y=\"0\"/></vectors></graphic>";
  };
  const char* a = "c1=\"255\" c2=\"0\" c3=\"0\"";
  const char* b = "c1=\"0\" c2=\"0\" c3=\"255\"";
  // The temporary stream closes the file at the end of this statement, before the sheet is built
  // from it. Only neighbours of one colour share a graphic: A, A, B, A gives three, where grouping
  // by colour would give two and one graphic per figure four.
  std::ofstream(folder / "Short - P.lmmd")
      << "<?xml version=\"1.0\"?><drawing><graphics>" << rect(a, 0) << rect(a, 0.5f)
      << rect(b, 1) << rect(a, 1.5f) << "</graphics></drawing>";

  NativeFontScope fonts(data_->Path());
  EXPECT_EQ(BuildModuleDrawingLayout(editor, kBrand), 3);
  EXPECT_FLOAT_EQ(editor.m_PageHeight, 4.5f);
  EXPECT_GE(editor.m_PageWidth, 70.f);
  const auto labels = Labels();
  ASSERT_EQ(labels.size(), 3u);
  float widest = 0;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const FRECT box = labels[k]->GetRotatedBounds();
    // Taking the smaller of the two edges makes the check independent of which way y runs; the
    // expected values are 0, 1.5 and 3.
    EXPECT_NEAR(std::min(box.bottom, box.top), 1.5f * static_cast<float>(k), 1e-3) << k;
    // Text 0.5 high; a descender reaches below the line.
    EXPECT_GT(std::fabs(box.top - box.bottom), 0.3f) << k;
    // A height below 1.0 in rows 1.5 apart leaves more than 0.5 clear between one label and the
    // next.
    EXPECT_LT(std::fabs(box.top - box.bottom), 1.0f) << k;
    widest = std::max(widest, box.right);
  }
  const auto groups = Groups();
  ASSERT_EQ(groups.size(), 3u);
  // The distance is taken from the widest label and not from each row's own, so the drawings form
  // one column.
  for (CGroup* group : groups)
    EXPECT_NEAR(group->GetRotatedBounds().left, widest + 1.0f, 1e-3);
  // The coloured file: A, A in one graphic, then B, then A again; the
  // default drawings: the body and the marks.
  EXPECT_EQ(Members(groups[0]), 3);
  EXPECT_EQ(Members(groups[1]), 2);
}

TEST_F(ModuleDrawingLayoutTest, ARefusedLoginSaysSoAndBuildsNoSheet) {
  LoopbackTlsClientScope client(*tls_);
  std::vector<std::string> authorizations;
  // The handler writes to authorizations by reference, so that vector is declared first and
  // outlives the server.
  LoopbackHttpServer server(
      [&](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Reply reply;
        // A request without credentials is challenged, and just the repeat with them is recorded.
        if (!request.headers.count("authorization")) {
          reply.status = 401;
          reply.reason = "Unauthorized";
          reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
          return reply;
        }
        authorizations.push_back(request.headers.at("authorization"));
        // The login is refused in the body of the reply, after the HTTP authentication itself has
        // gone through.
        reply.body = "FAILED\n";
        return reply;
      },
      tls_.get());
  store_.SetString(kLEDServerURLSetting, server.Url("https://", "/").c_str());
  store_.SetString("ModuleEditorUsername", "SHEETCODE");
  // The setting holds the encrypted password, while the header compared at the end is made from
  // the plain one, so the command has to decrypt it.
  store_.SetString("ModuleEditorPassword", EncryptLEDData(kPassword).c_str());
  CreateModuleDrawingLayoutCommand(editor);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "You must be logged in as a supplier using the DAD Adiduzuz Oruruve before using "
            "this command.");
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  // Without this check, the loop below would pass on an empty list.
  ASSERT_FALSE(server.Requests().empty());
  for (const auto& request : server.Requests()) EXPECT_EQ(request.target, "/login.php");
  // Comparing the whole vector also proves that the credentials were sent exactly once.
  EXPECT_EQ(authorizations, std::vector<std::string>{BasicAuthorization("SHEETCODE", kPassword)});
}

}  // namespace
