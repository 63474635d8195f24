// The view's export as a border corner (command 23574) through the export
// front end: the save dialog it shows, the corner file written from the
// layout's outlines (read back by the border tool's reader), the exporter
// remembered, and the exports that write nothing. And the sized PDF mail
// (command 24855): the page it asks the document for is the one the title
// block page size dialog sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/document/KVDoc.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/Units.h"
#include "document/DocLayoutLink.h"
#include "editor/LayoutDisplay.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/Filters.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/SetupTitleBlockPageSizeDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/system/MailSender.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/HostedLayoutView.h"
#include "tools/CornerFile.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kCmdExportCorner = 23574;
constexpr int kCornerRow = 30;

// What the document asks of the layout when it mails it: each export
// request, answered with a small file.
class RecordingLayoutLink : public CDocLayoutLink {
 public:
  bool HasGraphics() const override { return true; }
  std::string GetTitle() const override { return "/layouts/sign.lm"; }
  void Save() override {}
  bool GetCurrentObjectSize(float&, float&) const override { return false; }
  void GetPageSize(float& w, float& h) const override { w = 20, h = 10; }
  HWND GetViewWindow() const override { return nullptr; }
  void DeleteAutoSaveFile() override {}
  bool CanExport() const override { return true; }
  bool ExportWithDriver(const std::string& path, const MailExportRequest& request) override {
    requests.push_back(request);
    std::ofstream(path) << "exported";
    return true;
  }
  bool ExportJPEGSnapshot(const std::string&, int, int) override { return false; }

  std::vector<MailExportRequest> requests;
};

class CountingSender : public MailSender {
 public:
  bool IsAvailable() override { return true; }
  int Send(const MailMessage&, HWND) override {
    ++sent;
    return kMailSuccess;
  }
  int sent = 0;
};

// Keeps a copy of every attachment, since the mail folder's files are
// the document's.
class KeepingSender : public MailSender {
 public:
  explicit KeepingSender(fs::path folder) : folder_(std::move(folder)) {}
  bool IsAvailable() override { return true; }
  int Send(const MailMessage& message, HWND) override {
    for (const MailAttachment& a : message.attachments) {
      const fs::path copy = folder_ / ("sent-" + std::to_string(kept.size()) + "-" + a.name);
      fs::copy_file(a.path, copy, fs::copy_options::overwrite_existing);
      kept.push_back(copy.string());
    }
    return kMailSuccess;
  }
  std::vector<std::string> kept;

 private:
  fs::path folder_;
};

class LayoutViewExportTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    g_FileFilter = CFileFilter();
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    CloseHost();
    g_FileFilter = CFileFilter();
  }
  void Command(UINT id) {
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CLayer* FirstLayer() { return Editor().GetLayerList().GetAt(0); }
  // A 2 x 1 rectangle with its lower left corner at (x, y).
  CGraphic* Rectangle(float x, float y) {
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &Editor(), false);
    g->SetName("Frame");
    g->AddRectLoop(0, 1, 2, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->LayerID = FirstLayer()->GetId();
    return g;
  }
  int Setting(const char* key) {
    std::int32_t value = -1;
    store_.GetInt(&value, key, "-1");
    return value;
  }
};

TEST_F(LayoutViewExportTest, TheCornerExportWritesTheLayoutsOutlineAsACornerFile) {
  FirstLayer()->Flags |= LF_EXPORT;
  Rectangle(3, 2);
  FileDialogScript::Push(FileDialogAnswer{(root_ / "frame").string(), 1});
  Command(kCmdExportCorner);

  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  const FileDialogRequest shown = FileDialogScript::Shown()[0];
  EXPECT_EQ(shown.title, "Export");
  EXPECT_EQ(shown.typeList, "Border Corner (*.cnr)|*.cnr|");
  EXPECT_TRUE(shown.save);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // The name without an extension gets the type's.
  const fs::path written = root_ / "frame.cnr";
  ASSERT_TRUE(fs::exists(written));
  WORD kind = 0;
  std::unique_ptr<VECLIST> corner(ReadCornerFile(written.c_str(), &kind));
  ASSERT_TRUE(corner);
  EXPECT_EQ(kind, kBorderCornerKind);
  ASSERT_GE(corner->GetCount(), 4);
  // The rectangle's outline, moved from (3, 2) to the origin, its last
  // element the corner.
  const FRECT bounds = corner->GetBounds();
  EXPECT_NEAR(bounds.left, 0, 1e-4);
  EXPECT_NEAR(bounds.bottom, 0, 1e-4);
  EXPECT_NEAR(bounds.right, 2, 1e-4);
  EXPECT_NEAR(bounds.top, 1, 1e-4);
  EXPECT_TRUE(corner->GetLast()->flags & VT_SHARP_TURN);

  EXPECT_EQ(Setting("nExporter"), kCornerRow);
  EXPECT_EQ(Setting("Globals.SelectedExportFilterID"), 7155);
  EXPECT_EQ(Editor().LastExportPath, written.string());
}

TEST_F(LayoutViewExportTest, ACancelledOrEmptyCornerExportWritesNothing) {
  FirstLayer()->Flags |= LF_EXPORT;
  Rectangle(0, 0);
  // Cancelled: nothing written, but the exporter is remembered at once.
  Command(kCmdExportCorner);
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_TRUE(fs::is_empty(root_));
  EXPECT_EQ(Setting("nExporter"), kCornerRow);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // The only graphic lies on a layer that is not exported: the user is
  // told that there is nothing to export.
  FirstLayer()->Flags &= ~LF_EXPORT;
  FileDialogScript::Push(FileDialogAnswer{(root_ / "frame.cnr").string(), 1});
  Command(kCmdExportCorner);
  EXPECT_FALSE(fs::exists(root_ / "frame.cnr"));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Objects to Export must be more than 0"),
            std::string::npos);
}

TEST_F(LayoutViewExportTest, TheSizedPdfMailUsesTheTitleBlockPageSetInItsDialog) {
  RecordingLayoutLink link;
  CountingSender sender;
  CKVDoc doc;
  SetDocLayoutLink(&link);
  SetMailSender(&sender);
  Editor().SetDocumentPath((root_ / "sign.lm").string());
  const int savedUnits = GetDisplayUnits();
  SetDisplayUnits(0);  // inches
  auto mailSized = [&] {
    link.requests.clear();
    Command(24855);
    EXPECT_EQ(link.requests.size(), 1u);
    return link.requests.empty() ? MailExportRequest{} : link.requests.back();
  };

  // Until the dialog was opened: 11 by 8.5 inches.
  MailExportRequest request = mailSized();
  EXPECT_EQ(request.driver, MailExportDriver::PDF);
  EXPECT_TRUE(request.hasPageSize);
  EXPECT_FLOAT_EQ(request.pageWidth, 11.0f);
  EXPECT_FLOAT_EQ(request.pageHeight, 8.5f);
  EXPECT_EQ(sender.sent, 1);
  // The plain PDF mail has no page size.
  link.requests.clear();
  Command(24317);
  ASSERT_EQ(link.requests.size(), 1u);
  EXPECT_FALSE(link.requests[0].hasPageSize);

  // The dialog shows the size in the display unit; OK keeps what was typed,
  // a bare number in display units, here an A4 page's 297 mm.
  {
    CSetupTitleBlockPageSizeDlg dialog;
    HWND window = dialog.Create(nullptr);
    ASSERT_NE(window, nullptr);
    char text[40] = {};
    GetDlgItemText(window, kTBPageWidthEdit, text, sizeof text);
    EXPECT_EQ(ParseDisplayLength(text), 11.0);
    SetDlgItemText(window, kTBPageWidthEdit, "297mm");
    SetDlgItemText(window, kTBPageHeightEdit, "8");
    SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    DestroyWindow(window);
  }
  float stored = 0;
  store_.GetFloat(&stored, "Globals.TitleBlockPageWidth", "0");
  EXPECT_NEAR(stored, 11.6929f, 1e-4);
  request = mailSized();
  EXPECT_NEAR(request.pageWidth, 297 / 25.4, 1e-4);
  EXPECT_FLOAT_EQ(request.pageHeight, 8.0f);

  // Text that is no length, and a size of 0 or less, are refused with a
  // message; the dialog stays open and nothing is stored.
  for (const char* typed : {"wide", "0", "-3"}) {
    SCOPED_TRACE(typed);
    MessageBoxScript::Clear();
    CSetupTitleBlockPageSizeDlg dialog;
    HWND window = dialog.Create(nullptr);
    ASSERT_NE(window, nullptr);
    SetDlgItemText(window, kTBPageHeightEdit, typed);
    SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(window)) << "the dialog stays open";
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Enter a length greater than 0.");
    DestroyWindow(window);
    store_.GetFloat(&stored, "Globals.TitleBlockPageHeight", "0");
    EXPECT_FLOAT_EQ(stored, 8.0f);
    EXPECT_FLOAT_EQ(g_TitleBlockPageHeight, 8.0f);
  }

  // Cancel keeps what the store held when the dialog was made.
  {
    CSetupTitleBlockPageSizeDlg dialog;
    HWND window = dialog.Create(nullptr);
    ASSERT_NE(window, nullptr);
    SetDlgItemText(window, kTBPageWidthEdit, "5");
    SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DestroyWindow(window);
  }
  EXPECT_NEAR(mailSized().pageWidth, 297 / 25.4, 1e-4);

  SetDisplayUnits(savedUnits);
  g_TitleBlockPageWidth = 11.0f;
  g_TitleBlockPageHeight = 8.5f;
  SetMailSender(nullptr);
  SetDocLayoutLink(nullptr);
}

TEST_F(LayoutViewExportTest, ThePdfMailsAttachRealFilesOfTheirPageSizes) {
  KeepingSender sender(root_);
  CKVDoc doc;
  SetMailSender(&sender);
  // The view's own link answers the document.
  ASSERT_NE(GetDocLayoutLink(), nullptr);
  Editor().SetDocumentPath((root_ / "sign.lm").string());
  Editor().m_PageWidth = 20;
  Editor().m_PageHeight = 10;
  FirstLayer()->Flags |= LF_EXPORT | LF_PRINT;
  CGraphic* g = Rectangle(3, 2);
  g->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  EXPECT_TRUE(doc.IsCommandEnabled(ID_SEND_EPS));
  EXPECT_TRUE(doc.IsCommandEnabled(ID_SEND_PDF));
  EXPECT_TRUE(doc.IsCommandEnabled(ID_SEND_AI));
  // No snapshot writer yet.
  EXPECT_FALSE(doc.IsCommandEnabled(ID_SEND_JPEG));

  // The sized mail: the title blocks' page, 11 x 8.5 inches.
  Command(24855);
  ASSERT_EQ(sender.kept.size(), 1u);
  EXPECT_EQ(fs::path(sender.kept[0]).filename(), "sent-0-sign.pdf");
  EXPECT_EQ(pdf_tools::QpdfCheck(sender.kept[0]), "");
  EXPECT_EQ(pdf_tools::PageSize(sender.kept[0]), "792 x 612");

  // The plain mail: the layout's own page, with the filled rectangle where
  // the layout has it (3 to 5 inches across, 2 to 3 up).
  Command(24317);
  ASSERT_EQ(sender.kept.size(), 2u);
  EXPECT_EQ(pdf_tools::QpdfCheck(sender.kept[1]), "");
  EXPECT_EQ(pdf_tools::PageSize(sender.kept[1]), "1440 x 720");
  const QImage page = pdf_tools::Render(sender.kept[1], root_, 10);
  ASSERT_EQ(page.size(), QSize(200, 100));
  EXPECT_EQ(page.pixelColor(40, 75), QColor(255, 0, 0));
  EXPECT_EQ(page.pixelColor(80, 75), QColor(255, 255, 255));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  SetMailSender(nullptr);
}

TEST_F(LayoutViewExportTest, ThePdfMailWritesAPlacedBitmapWithItsMaskAtTheMailHeight) {
  KeepingSender sender(root_);
  CKVDoc doc;
  SetMailSender(&sender);
  Editor().SetDocumentPath((root_ / "sign.lm").string());
  Editor().m_PageWidth = 20;
  Editor().m_PageHeight = 10;
  FirstLayer()->Flags |= LF_EXPORT | LF_PRINT;
  // A picture of 40 x 1000 pixels over the rectangle 3 to 5 inches across,
  // 2 to 3 up: its left half transparent, its right half opaque blue.
  CGraphic* g = Rectangle(3, 2);
  CBlender& blend = *g->Blender;
  ASSERT_TRUE(blend.NewBitmap(40, 1000, 32));
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 40; ++x)
      blend.GetLeadBitmap()->SetPixel(x, y, x < 20 ? 0x00FF0000u : 0xFF0000FFu);
  blend.Kind = BLEND_KIND_BITMAP;
  blend.SetOwner(g);
  blend.Invalidate();

  Command(24317);
  ASSERT_EQ(sender.kept.size(), 1u);
  const std::string& file = sender.kept[0];
  EXPECT_EQ(pdf_tools::QpdfCheck(file), "");
  int status = 0;
  const std::string list = pdf_tools::Run("pdfimages -list " + pdf_tools::Quoted(file), status);
  // The mail's limit: 500 pixels high, 40 x 500 / 1000 wide.
  EXPECT_TRUE(std::regex_search(list, std::regex(R"(\bimage +20 +500 +rgb\b)"))) << list;
  EXPECT_TRUE(std::regex_search(list, std::regex(R"(\bsmask +20 +500 +gray\b)"))) << list;
  const QImage page = pdf_tools::Render(file, root_, 10);
  ASSERT_EQ(page.size(), QSize(200, 100));
  EXPECT_EQ(page.pixelColor(35, 75), QColor(255, 255, 255));
  const QColor right = page.pixelColor(45, 75);
  EXPECT_GT(right.blue(), 230);
  EXPECT_LT(right.red(), 30);
  SetMailSender(nullptr);
}

}  // namespace
