// "Export and Upload..." of the module drawing export dialog against a
// loopback HTTPS service: the drawing is written as OK writes it, then the
// upload dialog of module drawings comes up on the brand's folder with just
// the file written selected (an older drawing of the brand listed but left
// out), sends it with the remembered login, and the export dialog closes
// after it with the link recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/moduleeditor/ExportModuleDrawingDlg.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleDrawingExport.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/DialogActor.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/OwnDataFolder.h"
#include "ui/dialogs/led/UploadLibraryFilesDlg.h"

namespace {

using Request = LoopbackHttpServer::Request;
using Upload = CUploadLibraryFilesDlg;

// Returns the rows' texts in list order, so the tests can compare them with a literal vector. With
// selectedOnly each row is asked for its own state, as several rows can be selected at once.
std::vector<std::string> Rows(HWND dialog, int id, bool selectedOnly) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETSEL answers above 0 for a selected row, 0 for an unselected one and LB_ERR (-1) on
    // failure; the last two are both skipped.
    if (selectedOnly && SendDlgItemMessage(dialog, id, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
      continue;
    char text[512] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

// Puts a database of two modules, a loopback service and a remembered login in place of the run's
// own. The settings store, the dialog table and the login are shared by the whole process, so
// whatever SetUp replaces there TearDown must put back or clear.
class ExportAndUploadTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    data_ = std::make_unique<OwnDataFolderScope>("export-upload");
    modules_.Empty();
    // The order matters: GetLEDModules()[0] is "Strip", the module the first test exports, and [1]
    // is "Other", the one given an older drawing.
    for (const char* name : {"Strip", "Other"}) {
      CLEDModule m;
      CopyStr51(m.Brand, "ExportCo");
      CopyStr51(m.Module_Name, name);
      CopyStr51(m.Part_Number, "E-1");
      m.Length = 2;
      m.Width = 0.5f;
      GetLEDModules().Add(m);
    }
    // The client scope and the server both use this identity, so it is made before them and
    // released after them.
    tls_ = MakeLoopbackTlsIdentity("export-upload");
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
    // "/mapuser.php" maps the account to the brand; the upload page
    // accepts what it is sent.
    server_ = std::make_unique<LoopbackHttpServer>(
        [](const Request& request) {
          LoopbackHttpServer::Reply reply;
          // The login is checked before the target, so a request without it gets 401 whatever page
          // it asks for. The pair must match the remembered login set at the end of SetUp.
          const auto auth = request.headers.find("authorization");
          if (auth == request.headers.end() ||
              auth->second != BasicAuthorization("exportco", "pw-9")) {
            reply.status = 401;
            reply.reason = "Unauthorized";
            reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
          } else if (request.target == "/mapuser.php") {
            reply.body = "ExportCo\n";
          } else if (request.target == "/drawings/uploadfiles.php") {
            // This reply turns up as a line of the upload dialog's log, which the first test
            // compares in full.
            reply.body = "OK: sent\n";
          } else {
            reply.status = 404;
          }
          return reply;
        },
        tls_.get());
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // The address is known only once the server exists, so the setting is written after it is
    // built.
    store_.SetString(kLEDServerURLSetting, server_->Url("https://", "").c_str());
    savedDialogs_ = GetModuleEditorDialogs();
    // Starts from a copy of the current table, so only the upload entry changes and the other
    // dialogs stay as they were.
    ModuleEditorDialogs dialogs = savedDialogs_;
    dialogs.uploadExportedDrawings = &RunUploadExportedDrawingsDlg;
    SetModuleEditorDialogs(dialogs);
    RememberedUploadLogin() = "exportco";
    RememberedUploadPassword() = "pw-9";
  }
  void TearDown() override {
    RememberedUploadLogin().clear();
    RememberedUploadPassword().clear();
    SetModuleEditorDialogs(savedDialogs_);
    // store_ is a member of the fixture; the global pointer must leave it before the fixture is
    // destroyed.
    CurrentSettingsStore = savedStore_;
    // The server was given a bare pointer to the identity, so it has to go before tls_ does.
    server_.reset();
    client_.reset();
    tls_.reset();
    data_.reset();
    BareLayoutEditorWithHistoryTest::TearDown();
  }

  std::unique_ptr<OwnDataFolderScope> data_;
  ModuleDatabaseScope modules_;
  std::unique_ptr<LoopbackTlsIdentity> tls_;
  std::unique_ptr<LoopbackTlsClientScope> client_;
  std::unique_ptr<LoopbackHttpServer> server_;
  CSimpleSettingsStore store_;
  CSettingsStore2* savedStore_ = nullptr;
  ModuleEditorDialogs savedDialogs_;
};

}  // namespace

TEST_F(ExportAndUploadTest, TheFileJustWrittenIsUploadedThenTheDialogCloses) {
  // A drawing of the brand written before: listed, but not selected.
  {
    CLEDModuleDrawing old;
    old.Module.Assign(GetLEDModules()[1]);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // dialog lists the folder.
    std::ofstream(old.GetFilePath(true)) << "\n<graphics/>";
  }
  CGraphic* body = Square("Body", 0, 0, 2);
  CExportModuleDrawingDlg dlg(nullptr, {body}, {body});
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  // CB_SELECTSTRING with -1 searches from the first entry. A selection made by message sends no
  // CBN_SELCHANGE, so the next line sends it for the dialog to take up the brand.
  SendDlgItemMessage(dialog, kExportBrandCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>("ExportCo"));
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kExportBrandCombo, CBN_SELCHANGE), 0);
  SendDlgItemMessage(dialog, kExportModuleList, LB_SETSEL, TRUE, 0);

  std::vector<std::string> supplier, files, selected;
  std::string log;
  DialogActor actor;
  // Registered before the click, because the upload dialog comes up and is answered while that
  // SendMessage is still running. The lambda fills the locals above by reference.
  actor.OnNext("Upload Module Drawings", [&](HWND upload) {
    // The lists are read before Upload is pressed, so they show what the dialog chose by itself on
    // opening.
    supplier = Rows(upload, Upload::kSupplierList, true);
    files = Rows(upload, Upload::kFileList, false);
    selected = Rows(upload, Upload::kFileList, true);
    SendMessage(upload, WM_COMMAND, Upload::kUpload, 0);
    char text[4096] = {};
    GetDlgItemText(upload, Upload::kLog, text, sizeof text);
    log = text;
    // Closes the upload dialog, which lets the export dialog's click handler go on.
    SendMessage(upload, WM_COMMAND, IDCANCEL, 0);
  });
  {
    CActionGroupScope scope("Export a module drawing", __LINE__, __FILE__);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kExportAndUpload, BN_CLICKED), 0);
  }
  // Taken before DestroyWindow, after which the answer would be false in any case.
  const bool stayed = IsWindow(dialog) && IsWindowVisible(dialog);
  if (IsWindow(dialog)) DestroyWindow(dialog);

  // Checked first: had no upload dialog come up, the vectors and the log would be empty and the
  // comparisons below would say little.
  ASSERT_TRUE(actor.Acted());
  EXPECT_FALSE(stayed);
  ASSERT_EQ(dlg.Written().size(), 1u);
  EXPECT_EQ(supplier, (std::vector<std::string>{"ExportCo"}));
  // "Other" comes before "Strip" although it was added to the database second.
  EXPECT_EQ(files, (std::vector<std::string>{"Other - E-1", "Strip - E-1"}));
  EXPECT_EQ(selected, (std::vector<std::string>{"Strip - E-1"}));
  EXPECT_EQ(log, "Uploading 1 files for ExportCo\r\nOK: sent\r\nDone: 1 uploaded\r\n");
  const std::vector<Request> requests = server_->Requests();
  // Picks the upload out of the requests, since the service also answers "/mapuser.php". The
  // pointer stays valid because requests is a local copy.
  const Request* sent = nullptr;
  for (const Request& r : requests)
    if (r.target == "/drawings/uploadfiles.php") sent = &r;
  ASSERT_NE(sent, nullptr);
  // rfind with position 0 can match only at the start, so a result of 0 means the body begins with
  // this text: the brand, the file name, then the drawing without its leading newline.
  EXPECT_EQ(sent->body.rfind("---- FILE BEGIN: ExportCo/Strip - E-1.lmmd\r\n<graphics", 0), 0u)
      << sent->body.substr(0, 80);
  EXPECT_TRUE(HasExportedModuleLink(*body, MakeExportedModuleLink(GetLEDModules()[0])));
}

TEST_F(ExportAndUploadTest, AnExportThatWroteNothingLeavesEveryOlderDrawingUnselected) {
  {
    CLEDModuleDrawing old;
    old.Module.Assign(GetLEDModules()[1]);
    std::ofstream(old.GetFilePath(true)) << "\n<graphics/>";
  }
  std::vector<std::string> files, selected;
  DialogActor actor;
  actor.OnNext("Upload Module Drawings", [&](HWND upload) {
    files = Rows(upload, Upload::kFileList, false);
    selected = Rows(upload, Upload::kFileList, true);
    SendMessage(upload, WM_COMMAND, IDCANCEL, 0);
  });
  // Called directly with an empty list of written files, so no export dialog is needed; it returns
  // once the actor has cancelled.
  RunUploadExportedDrawingsDlg(nullptr, "ExportCo", {});
  ASSERT_TRUE(actor.Acted());
  EXPECT_EQ(files, (std::vector<std::string>{"Other - E-1"}));
  EXPECT_TRUE(selected.empty());
}

TEST_F(ExportAndUploadTest, WithoutABrandNothingIsUploadedAndTheDialogStays) {
  CGraphic* body = Square("Body", 0, 0, 2);
  CExportModuleDrawingDlg dlg(nullptr, {body}, {body});
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  // An index of -1 clears the combo's selection, which leaves the export without a brand.
  SendDlgItemMessage(dialog, kExportBrandCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kExportBrandCombo, CBN_SELCHANGE), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kExportAndUpload, BN_CLICKED), 0);
  EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
  if (IsWindow(dialog)) DestroyWindow(dialog);
  EXPECT_TRUE(dlg.Written().empty());
  // Not even the account's brand was asked for: the click stopped before any request.
  EXPECT_TRUE(server_->Requests().empty());
}
