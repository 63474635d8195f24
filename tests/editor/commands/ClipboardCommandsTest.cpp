// Copy, Cut and Paste as commands of a hosted layout: Cut deletes in one
// undo step, Paste In Place brings the letter back, and the picture forms
// offered for delayed rendering are read back by their peers (the PNG by
// QImage, the SVG by rsvg-convert) and match a rendering of the letter.
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/startup/LibInit.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "led/LEDInfoNote.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/Metafile.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/system/Clipboard.h"
#include "platform/system/ClipboardImages.h"
#include "tests/exchange/PeerPicture.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"

namespace {

constexpr UINT kCmdCut = 175;
constexpr UINT kCmdCopy = 176;
constexpr UINT kCmdPasteInPlace = 24094;

std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    status = pclose(pipe);
  }
  return out;
}

int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

class ClipboardCommandsTest : public HostedLayoutViewTest {
 protected:
  // A filled "L", 1 x 1.5 inches, in dark red, selected.
  CGraphic* Letter() {
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName("L");
    const std::vector<FPOINT> points{{0, 0},       {1, 0},       {1, 0.5f},
                                     {0.5f, 0.5f}, {0.5f, 1.5f}, {0, 1.5f}};
    letter.AddVector(VEC(VT_START, points[0].x, points[0].y), false, false, true);
    for (std::size_t i = 1; i < points.size(); ++i)
      letter.AddVector(VEC(VT_LINE, points[i].x, points[i].y), false, false, true);
    letter.AddVector(VEC(VT_LINE | VT_END, points[0].x, points[0].y), false, false, true);
    letter.CalcBoundsFromVectors();
    letter.Org = FPOINT(1, 1);
    letter.FillColor.SetRGB(RGB(160, 20, 20));
    letter.Type |= EO_REGEN;
    CGraphic* added = Editor().AddPartOnLayer(letter, false, false, 0);
    Editor().SelectGraphic(added);
    return added;
  }
  LRESULT Command(UINT id) { return ::SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0); }
  int Count() { return Editor().GetGraphicCount(); }
  std::string Path(const char* name) const { return (root_ / name).string(); }
};

}  // namespace

TEST_F(ClipboardCommandsTest, CutDeletesInOneStepAndPasteInPlaceBringsItBack) {
  Letter();
  ASSERT_EQ(Count(), 1);
  Command(kCmdCut);
  Pump();
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(IsClipboardFormatAvailable(GetLibClipboardFormat(kCfKestrova7Object)));
  Editor().UndoUntil(0);
  Pump();
  EXPECT_EQ(Count(), 1);
  view_->OnCmdMsg(kCmdPasteInPlace, CN_COMMAND, nullptr, nullptr);
  Pump();
  EXPECT_EQ(Count(), 2);
  // One undo takes the paste away again.
  Editor().UndoUntil(0);
  Pump();
  EXPECT_EQ(Count(), 1);
}

TEST_F(ClipboardCommandsTest, PeersReadTheLetterAsPngAndSvg) {
  CGraphic* letter = Letter();
  Command(kCmdCopy);
  Pump();
  HGLOBAL rendering = Editor().CopyCurrentAsBitmap(letter);
  ASSERT_NE(rendering, nullptr);
  const QImage expected = ImageOfPackedDib(rendering).convertToFormat(QImage::Format_RGB32);
  GlobalFree(rendering);
  ASSERT_FALSE(expected.isNull());

  const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(desktop, nullptr);
  ASSERT_TRUE(desktop->hasFormat("image/png"));
  ASSERT_TRUE(desktop->hasFormat("image/svg+xml"));
  const QImage png =
      QImage::fromData(desktop->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), expected.size());
  EXPECT_EQ(png, expected);

  int status = -1;
  if (RunCommand("command -v rsvg-convert", status).empty())
    GTEST_SKIP() << "rsvg-convert missing (scripts/install-deps.sh)";
  const QByteArray svg = desktop->data("image/svg+xml");
  ASSERT_FALSE(svg.isEmpty());
  {
    std::ofstream out(Path("letter.svg"), std::ios::binary);
    out.write(svg.constData(), svg.size());
  }
  const std::string converted = RunCommand(
      "rsvg-convert -b white -o '" + Path("letter.png") + "' '" + Path("letter.svg") + "'", status);
  ASSERT_EQ(status, 0) << converted;
  const QImage peer =
      QImage(QString::fromStdString(Path("letter.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(peer.isNull());
  // Both are drawn at 100 pixels per inch: the same picture, edges apart.
  EXPECT_NEAR(peer.width(), expected.width(), 2);
  EXPECT_NEAR(peer.height(), expected.height(), 2);
  int differing = 0;
  int inked = 0;
  const int width = std::min(peer.width(), expected.width());
  const int height = std::min(peer.height(), expected.height());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (ChannelDifference(peer.pixel(x, y), expected.pixel(x, y)) > 64) ++differing;
      if (qGreen(expected.pixel(x, y)) < 128) ++inked;
    }
  EXPECT_GT(inked, width * height / 3);
  EXPECT_LE(differing, width * height / 50);
}

// A copied group goes out as the picture of its members, framed to the
// group's bounds in hundredths of a millimetre; emf2svg-conv and
// rsvg-convert draw its two squares.
TEST_F(ClipboardCommandsTest, ACopiedGroupIsAMetafileFramedToItsBounds) {
  const auto square = [&](float left, COLORREF colour) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(left, 2, left + 1, 1);
    g.CalcBoundsFromVectors();
    g.FillColor.SetRGB(colour);
    g.Type |= EO_REGEN;
    return Editor().AddPartOnLayer(g, false, false, 0);
  };
  CGraphic* red = square(1, RGB(255, 0, 0));
  CGraphic* blue = square(3, RGB(0, 0, 255));
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(red, group, false, false);
  CBaseGraphic::SetOwner(blue, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  Command(kCmdCopy);
  Pump();

  const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(desktop, nullptr);
  ASSERT_TRUE(desktop->hasFormat("image/x-emf")) << desktop->formats().join(" ").toStdString();
  const QByteArray bytes = desktop->data("image/x-emf");
  HENHMETAFILE metafile =
      SetEnhMetaFileBits(static_cast<std::size_t>(bytes.size()),
                         reinterpret_cast<const std::uint8_t*>(bytes.constData()));
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
  DeleteEnhMetaFile(metafile);
  // The group's bounds: 3 x 1 inches at 100 units an inch.
  EXPECT_EQ(header.rclFrame.left, 0);
  EXPECT_EQ(header.rclFrame.top, 0);
  EXPECT_EQ(header.rclFrame.right, 3 * 2540);
  EXPECT_EQ(header.rclFrame.bottom, 2540);

  const std::string path = Path("group.emf");
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
  const QImage picture = peer::RenderMetafile(path, 300, 100);
  QImage kept(300, 100, QImage::Format_RGB32);
  kept.fill(Qt::white);
  QPainter painter(&kept);
  painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
  painter.fillRect(QRect(200, 0, 100, 100), Qt::blue);
  painter.end();
  peer::ExpectSamePicture(picture, kept, 128, 2, 0.03);
}

// The clipboard's form of a graphic holds no LED record: a pasted LED note
// showed "Letter", "Modules 0" and "Power 0.00 w", and a note copied alone
// was refused for having no vectors. Copied alone or in a group with its
// letter, and pasted into the layout copied from or into a new one, it
// shows the figures the copy showed.
TEST_F(ClipboardCommandsTest, APastedLEDNoteShowsTheFiguresOfTheCopy) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  const auto notes = [&] {
    int count = 0;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) count += g->TextNote != nullptr;
    return count;
  };
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "group" : "note");
    ASSERT_TRUE(Editor().LoadLayout("", 1, 0));
    Pump();
    CGraphic* letter = AddRectLEDLetter(Editor(), "E", 12, 0.75f);
    CGraphic* note = CreateLEDInfoNote(Editor(), *letter);
    ASSERT_NE(note, nullptr);
    const std::string shown = LastNoteShown(Editor());
    ASSERT_NE(shown.find("Modules 12"), std::string::npos) << shown;
    ASSERT_NE(shown.find("9.00 w"), std::string::npos) << shown;
    if (grouped) {
      CGroup* group = Editor().AddNewGroup(false);
      CBaseGraphic::SetOwner(letter, group, false, false);
      CBaseGraphic::SetOwner(note, group, false, false);
      group->Rebuild(true);
      Editor().SelectGraphic(group);
    } else {
      Editor().SelectGraphic(note);
    }
    Command(kCmdCopy);
    Pump();
    MessageBoxScript::Clear();
    view_->OnCmdMsg(kCmdPasteInPlace, CN_COMMAND, nullptr, nullptr);
    Pump();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    ASSERT_EQ(notes(), 2) << "pasted into the layout copied from";
    EXPECT_EQ(LastNoteShown(Editor()), shown) << "pasted into the layout copied from";
    ASSERT_TRUE(Editor().LoadLayout("", 1, 0));
    Pump();
    view_->OnCmdMsg(kCmdPasteInPlace, CN_COMMAND, nullptr, nullptr);
    Pump();
    ASSERT_EQ(notes(), 1) << "pasted into a new layout";
    EXPECT_EQ(LastNoteShown(Editor()), shown) << "pasted into a new layout";
  }
}
