// Exported layouts opened by their real peers: a layout of letters with a
// hole, an arc, a Bezier, a spot colour, a clip group and a linear
// gradient, and the sample layout exported through File | Export, are
// rendered by Ghostscript (and as PDF by qpdf and pdftoppm) into pictures
// that match QPainter's drawing of the same vectors; an LEDized layout
// exported the same way shows its modules as their drawings, which the PDF
// writes once per shape and places by name.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainterPath>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The stroke colour of the sample layout's centre lines, RGB(0, 128, 192).
constexpr const char* kCentreLineStroke = "0 0.502 0.753 setrgbcolor";

std::string Temp(const std::string& name) {
  return (ProcessTestFolder("exportpeer") / name).string();
}

QColor Cmyk(double c, double m, double y, double k) {
  const auto channel = [k](double v) {
    return static_cast<int>((1.0 - std::min(1.0, v + k)) * 255.0 + 0.5);
  };
  return QColor(channel(c), channel(m), channel(y));
}

QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

CColor6 Gold() {
  CColor6 color;
  color.SetProcess(0, 20, 100, 5, "Gold");
  color.ConvertToSpot();
  return color;
}

// A 4 x 2 inch layout: the letters along the bottom, the clip group and
// the gradient along the top.
class LayoutExportPeerTest : public ExportLayoutFixture {
 protected:
  static void Done(CGraphic* g) {
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(0, 0);
  }
};

TEST_F(LayoutExportPeerTest, GhostscriptDrawsTheExportAsQPainterDrawsItsVectors) {
  // An "O": a square with a square hole, red with a black outline.
  CGraphic* o = Part("O");
  o->AddRectLoop(0.25f, 1.25f, 1.25f, 0.25f);
  o->AddVector(VEC(VT_START, 0.5f, 0.5f), true, true, true);
  o->AddVector(VEC(VT_LINE, 1.0f, 0.5f), true, true, true);
  o->AddVector(VEC(VT_LINE, 1.0f, 1.0f), true, true, true);
  o->AddVector(VEC(VT_LINE, 0.5f, 1.0f), true, true, true);
  o->AddVector(VEC(VT_LINE | VT_END, 0.5f, 0.5f), true, true, true);
  o->FillColor = Rgb(0x0000FF);
  o->Stroke.Color = Rgb(0x000000);
  o->Stroke.Width = 0.02f;
  Done(o);
  // A half disc: a line and an arc back over the top.
  CGraphic* arc = Part("arc");
  arc->AddVector(VEC(VT_START, 1.5f, 0.25f), true, true, true);
  arc->AddVector(VEC(VT_LINE, 2.5f, 0.25f), true, true, true);
  VEC bow;
  bow.SetArcFrom3Points(FPOINT(2.5f, 0.25f), FPOINT(2.0f, 0.75f), FPOINT(1.5f, 0.25f),
                        VT_ARC | VT_END);
  arc->AddVector(bow, true, true, true);
  arc->FillColor = Rgb(0xFF0000);
  Done(arc);
  // A "D" of a line and a Bezier, in a spot colour.
  CGraphic* d = Part("D");
  d->AddVector(VEC(VT_START, 2.75f, 0.25f), true, true, true);
  d->AddVector(VEC(VT_LINE, 3.75f, 0.25f), true, true, true);
  VEC curve;
  curve.SetBezier(FPOINT(3.75f, 1.0f), FPOINT(3.0f, 1.25f), FPOINT(2.75f, 0.25f));
  curve.flags |= VT_END;
  d->AddVector(curve, true, true, true);
  d->FillColor = Gold();
  Done(d);
  // A green band clipped by a circle of its group.
  CGraphic* band = Part("band");
  band->AddRectLoop(0.25f, 1.9f, 1.75f, 1.4f);
  band->FillColor = Rgb(0x00FF00);
  Done(band);
  CGraphic* circle = Part("circle");
  circle->AddCircleLoop(1.0f, 1.65f, 0.4f);
  Done(circle);
  circle->SetClipPath(true);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(band, group, false, false);
  CBaseGraphic::SetOwner(circle, group, false, false);
  group->Rebuild(true);
  // A rectangle with a linear gradient from red to blue.
  CGraphic* ramp = Part("ramp");
  ramp->AddRectLoop(2.25f, 1.9f, 3.75f, 1.35f);
  ramp->FillColor = Rgb(0x0000FF);
  Done(ramp);
  ramp->Blender->Kind = BLEND_KIND_LINEAR;
  ramp->Blender->Colors[0] = Rgb(0x0000FF);
  ramp->Blender->Colors[1] = Rgb(0xFF0000);
  ramp->Blender->ControlPoints[0][0] = FPOINT(2.25f, 1.6f);
  ramp->Blender->ControlPoints[0][1] = FPOINT(3.75f, 1.6f);

  peer::Expected e(288, 144);
  QPainter& p = e.painter;
  const QPainterPath letterO = peer::OutlineInPoints(*o);
  p.fillPath(letterO, QColor(255, 0, 0));
  p.strokePath(letterO, QPen(Qt::black, 1.44, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(peer::OutlineInPoints(*arc), QColor(0, 0, 255));
  p.fillPath(peer::OutlineInPoints(*d), Cmyk(0, 0.2, 1, 0.05));
  p.save();
  p.setClipPath(peer::OutlineInPoints(*circle));
  p.fillPath(peer::OutlineInPoints(*band), QColor(0, 255, 0));
  p.restore();
  QLinearGradient linear(QPointF(162, 0), QPointF(270, 0));
  linear.setColorAt(0, QColor(255, 0, 0));
  linear.setColorAt(1, QColor(0, 0, 255));
  p.fillRect(QRectF(162, 97.2, 108, 39.6), linear);
  const QImage expected = e.Finish();

  const std::string eps = Temp("letters.eps");
  CPartEditor::ExportRequest request;
  ASSERT_EQ(editor.ExportWithDriver(eps.c_str(), request), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  const QImage picture = peer::RenderEps(eps, Temp("letters.png"));
  picture.save(QString::fromStdString(Temp("letters-gs.png")));
  expected.save(QString::fromStdString(Temp("letters-qt.png")));
  peer::ExpectSamePicture(picture, expected, 40, 3, 0.04);
  peer::ExpectSamePicture(peer::RenderPdf(eps, Temp("letters")), expected, 40, 3, 0.04);
}

// The sample layout opened in the program and exported from the File menu,
// which offers every exporter: the test picks "Lumaform EPS".
class ExportCommandTest : public HostedLayoutViewTest {
 protected:
  static int EpsOrdinal() { return g_FileFilter.OrdinalFromFilter(kEpsRow, false); }
  static int PdfOrdinal() { return g_FileFilter.OrdinalFromFilter(kPdfRow, false); }
  static constexpr int kEpsRow = 16;
  static constexpr int kPdfRow = 3;
  static constexpr int kDxfRow = 17;

  // The letters of "LUMAFORM" with their SL-1B modules (one LED in
  // RGB(0, 80, 255) each, drawn as the default drawing), opened through
  // the view; answers false when the file did not open.
  bool OpenLEDLayout() {
    std::vector<CLEDModule> rows;
    std::string error;
    if (!ReadModuleDocumentFile(FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows,
                                error))
      return false;
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0 && !GetLEDModules().FindModule(m))
        GetLEDModules().Add(m);
    const std::string layout = FixturesFolder() + "/led/lumaform.lm";
    return SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                       reinterpret_cast<LPARAM>(layout.c_str())) == 1;
  }
  void Command(UINT id) {
    SendMessage(view_->GetEditor().GetWorkWindow(), WM_COMMAND, id, 0);
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
};

TEST_F(ExportCommandTest, TheSampleExportedFromTheFileMenuShowsItsLettersInGhostscript) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(sample.c_str())),
            1);
  CLayoutEditor& editor = view_->GetEditor();
  editor.NoSelection();
  ASSERT_EQ(editor.GetGraphicCount(), 6);

  const std::string eps = Temp("sample");  // the command adds the extension
  FileDialogScript::Push(FileDialogAnswer{eps, EpsOrdinal()});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_TRUE(FileDialogScript::Shown()[0].save);
  ASSERT_TRUE(fs::exists(eps + ".eps")) << "no file written";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // The header names the file written (not the temporary file the export
  // wrote first) and the language level in the conventions' spelling.
  std::ifstream in(eps + ".eps", std::ios::binary);
  std::string header(400, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  EXPECT_NE(header.find("\r\n%%Title: sample\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("\r\n%%LanguageLevel: 2\r\n"), std::string::npos) << header;

  // Each letter in its fill colour where the layout has it, on the page.
  const double w = editor.GetPageWidth() * 72.0, h = editor.GetPageHeight() * 72.0;
  peer::Expected e(w, h);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const QPainterPath outline = peer::OutlineInPoints(*g);
    if (g->IsFilled()) e.painter.fillPath(outline, ToQColor(g->GetFillColor().ToCOLORREF()));
    if (g->ShowsStrokes())
      e.painter.strokePath(
          outline, QPen(ToQColor(g->GetStrokeColor().ToCOLORREF()), g->GetStrokeWidth() * 72.0,
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  const QImage expected = e.Finish();
  const QImage picture = peer::RenderEps(eps + ".eps", Temp("sample.png"));
  picture.save(QString::fromStdString(Temp("sample-gs.png")));
  peer::ExpectSamePicture(picture, expected, 40, 3, 0.04);
}

// A name whose ending no exporter writes (".svg") keeps it and gets the
// chosen type's ending: the file is what its name says, never an EPS called
// ".svg".
TEST_F(ExportCommandTest, ANameOfAnEndingNoExporterWritesGetsTheChosenTypesEnding) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(sample.c_str())),
            1);
  view_->GetEditor().NoSelection();
  const std::string typed = Temp("sign.svg");
  FileDialogScript::Push(FileDialogAnswer{typed, EpsOrdinal()});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_FALSE(fs::exists(typed));
  ASSERT_TRUE(fs::exists(typed + ".eps"));
  std::ifstream in(typed + ".eps", std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  // PostScript, or the binary header of an EPS with a preview.
  EXPECT_TRUE(head == "%!PS" || head == "\xC5\xD0\xD3\xC6") << head;
}

TEST_F(ExportCommandTest, TheSampleLayoutsLEDCentreLinesKeepTheirLayersColour) {
  // The centre lines inside the letters of the shipped layout are LED paths
  // with neither fill nor stroke on the layer "LED centre lines", which
  // shows them in RGB(0, 128, 192).
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(sample.c_str())),
            1);
  CLayoutEditor& editor = view_->GetEditor();
  editor.NoSelection();
  const std::string eps = Temp("centre-lines");
  FileDialogScript::Push(FileDialogAnswer{eps, EpsOrdinal()});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_TRUE(fs::exists(eps + ".eps")) << "no file written";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // In the file: each centre line is stroked in that colour; the letters
  // around them are not.
  const std::string text = peer::ReadText(eps + ".eps");
  for (const char* name : {"L centre line", "U centre line", "S centre line", "A centre line"}) {
    SCOPED_TRACE(name);
    const std::size_t begin = text.find(std::string("Begin Object: '") + name + "'");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = text.find(std::string("End Object: '") + name + "'", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string object = text.substr(begin, end - begin);
    EXPECT_NE(object.find(kCentreLineStroke), std::string::npos) << object.substr(0, 600);
  }
  EXPECT_EQ(text.find(kCentreLineStroke, text.find("Begin Object: 'L'")),
            text.find(kCentreLineStroke, text.find("Begin Object: 'L centre line'")));

  // In Ghostscript's picture: along the bottom bar of the L's centre line
  // (layout y 5.5 from x 5.5 to 12.5, in inches) the line is that colour.
  const QImage picture = peer::RenderEps(eps + ".eps", Temp("centre-lines.png"));
  ASSERT_FALSE(picture.isNull());
  const double pageHeight = editor.GetPageHeight();
  const QRgb blue = qRgb(0, 128, 192);
  int hits = 0, samples = 0;
  for (double x = 6.0; x <= 12.0; x += 0.5) {
    ++samples;
    const int px = static_cast<int>(x * peer::kDpi);
    const int py = static_cast<int>((pageHeight - 5.5) * peer::kDpi);
    bool found = false;
    for (int dy = -3; dy <= 3 && !found; ++dy)
      found = picture.valid(px, py + dy) &&
              peer::ChannelDistance(picture.pixel(px, py + dy), blue) <= 40;
    hits += found;
  }
  EXPECT_EQ(hits, samples);
}

TEST_F(ExportCommandTest, AnLEDizedLayoutShowsItsModuleDrawingsInGhostscript) {
  // The letters of "LUMAFORM" carry SL-1B, a 1.1 x 0.45 module with one LED
  // in RGB(0, 80, 255), which has no drawing file: each module is drawn as
  // its default drawing, the body outlined in grey and the LED mark in the
  // module's colour at its centre.
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(
      FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
      << error;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, "SL-1B") == 0 && !GetLEDModules().FindModule(m))
      GetLEDModules().Add(m);
  ScopedGlobal onDemand(Globals.DrawLEDModulesOnDemand, 1);
  const std::string layout = FixturesFolder() + "/led/lumaform.lm";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(layout.c_str())),
            1);
  CLayoutEditor& editor = view_->GetEditor();
  const auto command = [&](UINT id) {
    SendMessage(editor.GetWorkWindow(), WM_COMMAND, id, 0);
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  };
  command(23754);  // Select All
  command(IDM_LEDIZE);
  editor.NoSelection();
  // The user makes the module layers exportable.
  for (const char* name : {"LED Modules", "LED Module Drawings"})
    GetGlobalLayerList(false)->FindLayer(name, true)->Flags = LF_VIEW | LF_EXPORT;

  const std::string eps = Temp("lumaform");
  FileDialogScript::Push(FileDialogAnswer{eps, EpsOrdinal()});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_TRUE(fs::exists(eps + ".eps")) << "no file written";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  const QImage picture = peer::RenderEps(eps + ".eps", Temp("lumaform.png"));
  ASSERT_FALSE(picture.isNull());
  picture.save(QString::fromStdString(Temp("lumaform-gs.png")));

  const QRgb blue = qRgb(0, 80, 255), grey = qRgb(80, 80, 80);
  const double pageHeight = editor.GetPageHeight();
  const auto pixel = [&](const FPOINT& p) {
    const int x = static_cast<int>(p.x * peer::kDpi);
    const int y = static_cast<int>((pageHeight - p.y) * peer::kDpi);
    return picture.valid(x, y) ? picture.pixel(x, y) : qRgb(255, 255, 255);
  };
  // A point of the module's drawing in layout units.
  const auto at = [](CGraphic* g, const CLEDModule& m, double along, double across) {
    const FPOINT c = CBaseGraphic::GetLayoutPoint(g, m.GetCenter());
    const double a = m.GetAngle();
    return FPOINT(static_cast<float>(c.x + along * std::cos(a) - across * std::sin(a)),
                  static_cast<float>(c.y + along * std::sin(a) + across * std::cos(a)));
  };
  int letters = 0, modules = 0, marks = 0, bare = 0, outlined = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->LEDParams.Runs) continue;
    ++letters;
    for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) {
      ++modules;
      // The mark at the centre is in the module's colour...
      marks += peer::ChannelDistance(pixel(at(g, *m, 0, 0)), blue) <= 40;
      // ...but the body beside it is not filled with it...
      bare += peer::ChannelDistance(pixel(at(g, *m, 0.3, 0)), blue) > 100;
      // ...and its long side is outlined in grey.
      const FPOINT side = at(g, *m, 0, m->Width / 2);
      const double x = side.x * 72.0, y = side.y * 72.0;
      outlined += peer::HasColorIn(picture, {x - 1.5, y - 1.5, x + 1.5, y + 1.5}, grey, 30);
    }
  }
  EXPECT_EQ(letters, 8);
  ASSERT_GT(modules, 8);
  EXPECT_EQ(marks, modules);
  // A module may lie over a neighbour's mark or outline at a sharp corner.
  EXPECT_GE(bare * 10, modules * 9) << bare << " of " << modules;
  EXPECT_GE(outlined * 10, modules * 9) << outlined << " of " << modules;
}

// An LED layout holds no layers for its modules, wires and supply leads
// unless the freehand LED tool made them: neither LEDize nor LED Channel
// nor a file saved without them brings them. A print draws what no layer
// switches off; the export to PDF wrote nothing of them. After LEDize,
// after LED Channel and with the layers gone again (as a file of LED
// letters that holds none), the PDF that File | Export writes shows the
// LED mark of every module in pdftoppm's picture, and the layers pane has
// the layers that switch them.
TEST_F(ExportCommandTest, AnLEDLayoutExportedToPDFShowsTheModulesItsPrintDraws) {
  ScopedGlobal onDemand(Globals.DrawLEDModulesOnDemand, 1);
  const struct {
    const char* name;
    UINT command;  // run on the whole layout before the export
    bool dropLayers;  // the LED layers are taken out before the export
  } cases[] = {{"ledized", IDM_LEDIZE, false},
               {"channel", IDM_LEDCHANNEL, false},
               {"nolayers", IDM_LEDIZE, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenLEDLayout());
    CLayoutEditor& editor = view_->GetEditor();
    Command(23754);  // Select All
    Command(c.command);
    editor.NoSelection();
    CLayerList& layers = *GetGlobalLayerList(false);
    if (c.dropLayers)
      for (const char* name :
           {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"})
        if (const int i = layers.IndexOfName(name); i >= 0) delete layers.RemoveAt(i);
    MessageBoxScript::Clear();
    int modules = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->LEDParams.Runs) modules += static_cast<int>(g->LEDParams.Runs->GetModuleList().size());
    ASSERT_GT(modules, 8);

    const std::string base = Temp(std::string("led-") + c.name);
    FileDialogScript::Push(FileDialogAnswer{base, PdfOrdinal()});
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
    const std::string pdf = base + ".pdf";
    ASSERT_TRUE(fs::exists(pdf)) << "no file written";
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    const peer::Run check = peer::Command("qpdf --check " + pdf, pdf + ".qpdf.err");
    EXPECT_EQ(check.status, 0) << check.err;
    peer::ExpectClean(peer::Command("pdftoppm -r " + std::to_string(peer::kDpi) +
                                        " -aa no -aaVector no -png -singlefile " + pdf + " " +
                                        base,
                                    pdf + ".ppm.err"),
                      "pdftoppm " + pdf);
    const QImage picture =
        QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        marked += peer::ChannelDistance(picture.pixel(x, y), qRgb(0, 80, 255)) <= 40;
    // Every module's mark is a few pixels at least.
    EXPECT_GE(marked, modules) << marked << " module-coloured pixels for " << modules << " modules";
    for (const char* name : {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"})
      EXPECT_NE(layers.FindLayer(name, false), nullptr) << name;
  }
}

// The other vector exports of LED letters whose layout holds no LED layers
// write the modules as the PDF does: Ghostscript's picture of the EPS shows
// every module's mark, and ezdxf finds the module outlines and the wires of
// the DXF on their layers.
TEST_F(ExportCommandTest, EPSAndDXFOfLEDLettersWithoutTheirLayersHoldTheModules) {
  ScopedGlobal onDemand(Globals.DrawLEDModulesOnDemand, 1);
  ASSERT_TRUE(OpenLEDLayout());
  CLayoutEditor& editor = view_->GetEditor();
  Command(23754);  // Select All
  Command(IDM_LEDIZE);
  editor.NoSelection();
  CLayerList& layers = *GetGlobalLayerList(false);
  for (const char* name : {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"})
    if (const int i = layers.IndexOfName(name); i >= 0) delete layers.RemoveAt(i);
  MessageBoxScript::Clear();
  int modules = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->LEDParams.Runs) modules += static_cast<int>(g->LEDParams.Runs->GetModuleList().size());
  ASSERT_GT(modules, 8);

  const std::string eps = Temp("led-eps");
  FileDialogScript::Push(FileDialogAnswer{eps, EpsOrdinal()});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_TRUE(fs::exists(eps + ".eps"));
  const QImage picture = peer::RenderEps(eps + ".eps", Temp("led-eps.png"));
  ASSERT_FALSE(picture.isNull());
  int marked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      marked += peer::ChannelDistance(picture.pixel(x, y), qRgb(0, 80, 255)) <= 40;
  EXPECT_GE(marked, modules);

  // The DXF writer starts from the header template of the data folder.
  fs::copy_file(fs::path(DefaultDataFolder()) / kDXFHeaderTemplate,
                GetDataFilePath(kDXFHeaderTemplate), fs::copy_options::overwrite_existing);
  const std::string dxf = Temp("led-dxf");
  FileDialogScript::Push(FileDialogAnswer{dxf, g_FileFilter.OrdinalFromFilter(kDxfRow, false)});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  ASSERT_TRUE(fs::exists(dxf + ".dxf"));
  const std::string script = Temp("layers.py");
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "with open(sys.argv[2], 'w') as out:\n"
                           "    for e in doc.modelspace(): print(e.dxf.layer, file=out)\n";
  const peer::Run run =
      peer::Command("/usr/bin/python3 " + script + " " + dxf + ".dxf " + dxf + ".out", dxf + ".err");
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, int> perLayer;
  std::istringstream lines(peer::ReadText(dxf + ".out"));
  for (std::string line; std::getline(lines, line);) ++perLayer[line];
  EXPECT_GE(perLayer["LED Modules"], modules);
  EXPECT_GT(perLayer["LED Wires"], 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// The PDF writes each module shape once, as a form object, and places it
// by name at every module: the letters' modules in two colours (with the
// drawings, and as outline rectangles) give two forms and one "Do" per
// module of their colour. qpdf finds the file sound, and pdftoppm's
// picture of it is the picture of the EPS export, which draws every module
// in place as the PDF did before its forms.
TEST_F(ExportCommandTest, APDFDrawsEachModuleShapeOnceAndPlacesItAtEveryModule) {
  ScopedGlobal onDemand(Globals.DrawLEDModulesOnDemand, 1);
  for (const bool drawings : {true, false}) {
    SCOPED_TRACE(drawings ? "drawings" : "outlines");
    ASSERT_TRUE(OpenLEDLayout());
    CLayoutEditor& editor = view_->GetEditor();
    Command(23754);  // Select All
    Command(IDM_LEDIZE);
    editor.NoSelection();
    GetGlobalLayerList(false)->FindLayer("LED Modules", true)->Flags = LF_VIEW | LF_EXPORT;
    GetGlobalLayerList(false)->FindLayer("LED Module Drawings", true)->Flags =
        drawings ? LF_VIEW | LF_EXPORT : LF_VIEW;
    MessageBoxScript::Clear();
    // The first letter's modules turn red.
    int red = 0, blue = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (!g->LEDParams.Runs) continue;
      const bool first = red == 0;
      for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) {
        if (first) m->Color = RGB(255, 0, 0);
        ++(first ? red : blue);
      }
    }
    ASSERT_GT(red, 0);
    ASSERT_GT(blue, 8);

    const std::string base = Temp(drawings ? "forms-drawings" : "forms-outlines");
    // Both of the whole page.
    const std::string pdf = base + ".pdf";
    CPartEditor::ExportRequest request;
    request.driver = new CPDFOut;
    ASSERT_EQ(editor.ExportWithDriver(pdf.c_str(), request), 1);
    request.driver = new CKestrovaEPSOut;
    ASSERT_EQ(editor.ExportWithDriver((base + ".eps").c_str(), request), 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    const std::string text = peer::ReadText(pdf);
    int formObjects = 0;
    for (std::size_t at = 0; (at = text.find("/Subtype /Form", at)) != std::string::npos; ++at)
      ++formObjects;
    EXPECT_EQ(formObjects, 2);
    // The page's resources name the forms.
    const std::size_t resources = text.find("/XObject << ");
    ASSERT_NE(resources, std::string::npos);
    std::istringstream entries(
        text.substr(resources + 12, text.find(">>", resources) - resources - 12));
    std::vector<std::string> forms;
    for (std::string name, number, zero, r; entries >> name >> number >> zero >> r;)
      forms.push_back(name);
    ASSERT_EQ(forms.size(), 2u);
    std::multiset<int> placed;
    for (const std::string& name : forms) {
      int count = 0;
      for (std::size_t at = 0; (at = text.find("\r\n" + name + " Do\r\n", at)) != std::string::npos;
           ++at)
        ++count;
      placed.insert(count);
    }
    EXPECT_EQ(placed, (std::multiset<int>{red, blue}));

    const peer::Run check = peer::Command("qpdf --check " + pdf, pdf + ".qpdf.err");
    EXPECT_EQ(check.status, 0) << check.err;
    peer::ExpectClean(
        peer::Command("pdftoppm -r " + std::to_string(peer::kDpi) +
                          " -aa no -aaVector no -png -singlefile " + pdf + " " + base + "-forms",
                      pdf + ".ppm.err"),
        "pdftoppm " + pdf);
    const QImage picture =
        QImage(QString::fromStdString(base + "-forms.png")).convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        marked += peer::ChannelDistance(picture.pixel(x, y), qRgb(255, 0, 0)) <= 40;
    EXPECT_GE(marked, red);
    // The EPS draws every module in place, each in its colour.
    peer::ExpectSamePicture(picture, peer::RenderPdf(base + ".eps", base + "-eps"), 40, 2, 0.01);
    if (drawings) continue;
    // Each outline rectangle is the module's size in points (SL-1B: 1.1 by
    // 0.45 inches) about the form's origin.
    const double halfLength = 1.1 / 2 * 72, halfWidth = 0.45 / 2 * 72;
    int rectangles = 0;
    for (std::size_t at = 0; (at = text.find("/Subtype /Form", at)) != std::string::npos;) {
      at = text.find("\r\nstream\r\n", at) + 10;
      const std::size_t end = text.find("endstream", at);
      std::istringstream lines(text.substr(at, end - at));
      int corners = 0;
      for (std::string line; std::getline(lines, line);) {
        double x = 0, y = 0;
        char op = 0;
        if (std::sscanf(line.c_str(), "%lf %lf %c", &x, &y, &op) != 3 || (op != 'm' && op != 'l'))
          continue;
        ++corners;
        EXPECT_NEAR(std::fabs(x), halfLength, 0.01) << line;
        EXPECT_NEAR(std::fabs(y), halfWidth, 0.01) << line;
      }
      EXPECT_EQ(corners, 4);
      ++rectangles;
    }
    EXPECT_EQ(rectangles, 2);
  }
}

}  // namespace
