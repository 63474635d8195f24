// The DXF writer: the entities of each polyline mode and of the layers, the
// header template's placeholders, and every written file opened by ezdxf
// (python3-ezdxf; its auditor must find no error) and read back by the
// program's own reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/filters/FileFilter.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.141592653589793;

// Opens the file with ezdxf, audits it and prints one line per fact:
// "errors N", "entity TYPE LAYER", "undeclared LAYER" for an entity's layer
// missing from the layer table, "layer COLOUR NAME" for every declared
// layer, and "sweep S" (radians) for every ARC and every bulged polyline
// segment.
constexpr const char* kPeerScript = R"(import math, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
declared = {layer.dxf.name for layer in doc.layers}
for layer in doc.layers:
    print("layer", layer.color, layer.dxf.name)
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in doc.modelspace():
    print("entity", e.dxftype(), e.dxf.layer)
    if e.dxf.layer not in declared:
        print("undeclared", e.dxf.layer)
    if e.dxftype() == "LINE":
        print("line", e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y, "|", e.dxf.layer)
    if e.dxftype() == "LWPOLYLINE":
        points = [p for p in e.get_points("xy")]
        print("line", *points[0], *points[-1], "|", e.dxf.layer)
    if e.dxftype() == "ARC":
        s = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
        print("sweep", math.radians(s))
    if e.dxftype() == "POLYLINE":
        for v in e.vertices:
            b = v.dxf.get("bulge", 0)
            if b:
                print("sweep", 4 * math.atan(b))
)";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct PeerView {
  int status = -1;
  int errors = -1;
  std::map<std::string, int> entities;  // "TYPE LAYER" -> count
  std::vector<double> sweeps;
  std::vector<std::string> undeclared;
  std::map<std::string, int> layerColors;  // declared layer -> colour index
  // The end points of each LINE and LWPOLYLINE with its layer.
  struct Line {
    FPOINT from, to;
    std::string layer;
  };
  std::vector<Line> lines;
  std::string output;
};

class DXFExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("dxfexport");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    fs::copy_file(fs::path(DefaultDataFolder()) / kDXFHeaderTemplate,
                  GetDataFilePath(kDXFHeaderTemplate), fs::copy_options::overwrite_existing);
    std::ofstream(folder / "peer.py") << kPeerScript;
    g_FileFilter.exportLayerNames = {"Channel", "LED Modules", "LED Wires"};
    SetSettings(1, 0, 0);
  }
  void TearDown() override {
    g_FileFilter.exportLayerNames.clear();
    MessageBoxScript::Clear();
  }
  void SetSettings(int mode, int units, int header) {
    CurrentSettingsStore->SetInt("dxf.fPolylines", mode);
    CurrentSettingsStore->SetInt("dxf.fDXFUnitsMM", units);
    CurrentSettingsStore->SetInt("dxf.fIncludeHeader", header);
    CurrentSettingsStore->SetInt("s_bCleanupVectors", 0);
    CurrentSettingsStore->SetFloat("dxf.nPolylineArcRes", 3.0);
  }
  std::string Export(VECLIST& vecs, const char* name, float l = 0, float t = 2, float r = 4,
                     float b = 0) {
    const std::string path = (folder / name).string();
    EXPECT_EQ(DXFExportFilter(nullptr, &vecs, l, t, r, b, path.c_str(), "test", 0, 0), 1);
    return path;
  }
  PeerView Peer(const std::string& path) {
    PeerView view;
    const std::string command =
        "/usr/bin/python3 '" + (folder / "peer.py").string() + "' '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return view;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      view.output += line;
      std::istringstream in(line);
      std::string word;
      in >> word;
      if (word == "errors") in >> view.errors;
      if (word == "entity") {
        std::string type, layer;
        in >> type;
        std::getline(in >> std::ws, layer);
        ++view.entities[type + " " + layer];
      }
      if (word == "undeclared" || word == "layer") {
        int color = 0;
        if (word == "layer") in >> color;
        std::string layer;
        std::getline(in >> std::ws, layer);
        if (!layer.empty() && layer.back() == '\n') layer.pop_back();
        if (word == "layer") view.layerColors[layer] = color;
        else view.undeclared.push_back(layer);
      }
      if (word == "line") {
        PeerView::Line line;
        std::string bar;
        in >> line.from.x >> line.from.y >> line.to.x >> line.to.y >> bar;
        std::getline(in >> std::ws, line.layer);
        if (!line.layer.empty() && line.layer.back() == '\n') line.layer.pop_back();
        view.lines.push_back(line);
      }
      if (word == "sweep") {
        double s;
        in >> s;
        view.sweeps.push_back(s);
      }
    }
    view.status = ::pclose(pipe);
    // Every file written declares each layer its entities are on.
    EXPECT_TRUE(view.undeclared.empty()) << view.output;
    return view;
  }

  fs::path folder;
};

// A square loop of lines, then a loop of a line and a half circle.
void SquareAndHalfCircle(VECLIST& v) {
  v.AddVec(VEC(VT_START, 0, 0));
  v.AddVec(VEC(VT_LINE, 1, 0));
  v.AddVec(VEC(VT_LINE, 1, 1));
  v.AddVec(VEC(VT_LINE, 0, 1));
  v.AddVec(VEC(VT_LINE | VT_END, 0, 0));
  v.AddVec(VEC(VT_START, 2, 0));
  v.AddVec(VEC(VT_LINE, 4, 0));
  VEC arc;
  arc.SetArc(FPOINT(2, 0), FPOINT(3, 0), kPi, VT_ARC | VT_END);
  v.AddVec(arc);
}

TEST_F(DXFExportTest, ModesWriteTheirEntitiesAndEzdxfReadsThem) {
  struct Case {
    int mode;
    std::map<std::string, int> entities;
    int sweeps;
  };
  const std::vector<Case> cases = {
      // Exploded: lines and arcs, no polyline.
      {0, {{"LINE Channel", 5}, {"ARC Channel", 1}}, 1},
      // Polylines with bulges: the half circle as two quarter bulges.
      {1, {{"POLYLINE Channel", 2}}, 2},
      // Polylines of chords: no bulge at all.
      {2, {{"POLYLINE Channel", 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetSettings(c.mode, 0, 0);
    VECLIST vecs("VEC");
    SquareAndHalfCircle(vecs);
    const std::string path = Export(vecs, "modes.dxf");
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("SEQEND") != std::string::npos, c.mode != 0);
    const PeerView peer = Peer(path);
    ASSERT_EQ(peer.status, 0) << peer.output;
    EXPECT_EQ(peer.errors, 0) << peer.output;
    EXPECT_EQ(peer.entities, c.entities) << peer.output;
    ASSERT_EQ(static_cast<int>(peer.sweeps.size()), c.sweeps) << peer.output;
    for (double s : peer.sweeps) EXPECT_NEAR(std::fabs(s), c.mode == 0 ? kPi : kPi / 2, 1e-6);
    if (c.mode == 1) {
      // tan(22.5 degrees), not a clamped 0.9999.
      EXPECT_NE(text.find(" 42\r\n0.41421356"), std::string::npos);
      EXPECT_EQ(text.find("0.9999"), std::string::npos);
    }

    // Read back by the program's reader: the same outline within 1e-4.
    CDXFFilter reader;
    VECLIST back("VEC");
    reader.ReadDXFFile(text, back, false);
    std::vector<FPOINT> ends;
    for (VEC* v = back.GetFirst(); v; v = back.GetNext(v)) ends.push_back(v->end);
    if (c.mode != 2) {
      ASSERT_GE(ends.size(), 8u);
      EXPECT_NEAR(ends[2].x, 1, 1e-4);
      EXPECT_NEAR(ends[2].y, 1, 1e-4);
    }
    FRECT bounds = back.GetBounds();
    EXPECT_NEAR(bounds.bottom, 0, 1e-4);
    EXPECT_NEAR(bounds.top, 1, 1e-3);
    EXPECT_NEAR(bounds.right, 4, 1e-4);
  }
}

TEST_F(DXFExportTest, A270DegreeArcKeepsItsSweep) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    SetSettings(mode, 0, 0);
    VECLIST vecs("VEC");
    vecs.AddVec(VEC(VT_START, 1, 0));
    VEC arc;
    arc.SetArc(FPOINT(0, -1), FPOINT(0, 0), 1.5 * kPi, VT_ARC | VT_END);
    vecs.AddVec(arc);
    const PeerView peer = Peer(Export(vecs, "arc270.dxf"));
    ASSERT_EQ(peer.status, 0) << peer.output;
    EXPECT_EQ(peer.errors, 0) << peer.output;
    double total = 0;
    for (double s : peer.sweeps) total += s;
    EXPECT_NEAR(total, 1.5 * kPi, 1e-6) << peer.output;
  }
}

TEST_F(DXFExportTest, SinglePointLoopsWriteNothing) {
  SetSettings(1, 0, 0);
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 5, 5));
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  vecs.AddVec(VEC(VT_START, 7, 7));
  const PeerView peer = Peer(Export(vecs, "points.dxf"));
  EXPECT_EQ(peer.errors, 0) << peer.output;
  EXPECT_EQ(peer.entities, (std::map<std::string, int>{{"POLYLINE Channel", 1}}));
}

TEST_F(DXFExportTest, GroupsGoOnTheirLayers) {
  // The wires' group follows an empty modules group: its marker is the
  // first, so the wires land on "LED Modules".
  SetSettings(0, 0, 0);
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE, 1, 0));
  vecs.AddVec(VEC(VT_START | 0x80000000, 0, 1));
  vecs.AddVec(VEC(VT_LINE, 1, 1));
  vecs.AddVec(VEC(VT_START | 0x80000000, 0, 2));
  vecs.AddVec(VEC(VT_LINE, 1, 2));
  const PeerView peer = Peer(Export(vecs, "layers.dxf"));
  EXPECT_EQ(peer.errors, 0) << peer.output;
  EXPECT_EQ(peer.entities, (std::map<std::string, int>{
                               {"LINE Channel", 1}, {"LINE LED Modules", 1}, {"LINE LED Wires", 1}}));
  // Layers the drawing has no layer of are drawn in colour 7 ("Defpoints"
  // is ezdxf's own).
  std::map<std::string, int> colors = peer.layerColors;
  colors.erase("Defpoints");
  EXPECT_EQ(colors, (std::map<std::string, int>{
                                  {"0", 7}, {"Channel", 7}, {"LED Modules", 7}, {"LED Wires", 7}}));
}

// One letter with a supply: the run's straight lead is two LINEs on
// "Power Supply Wires", across from the module's lead and then up or down
// to the supply's, as ezdxf reads them back.
TEST_F(DXFExportTest, PowerSupplyWiresRunFromTheModuleToTheSupply) {
  SetSettings(0, 0, 0);
  ScopedGlobal straight(Globals.StraightPSWires, 1);
  GetGlobalLayerList(true);
  CLayoutEditor editor;
  editor.CreateLists();
  editor.SetLayerList(GetGlobalLayerList(false));
  GetGlobalLayerList(false)->FindLayer("Power Supply Wires", true)->Flags = LF_VIEW | LF_EXPORT;
  CPartEditor::SetCurrent(&editor);
  CGraphicHost::SetCurrent(&editor);
  g_LayoutEditor = &editor;
  editor.m_PageWidth = 24;
  editor.m_PageHeight = 12;
  struct Current {
    CLayoutEditor& editor;
    ~Current() {
      g_LayoutEditor = nullptr;
      CGraphicHost::SetCurrent(nullptr);
      CPartEditor::SetCurrent(nullptr);
      editor.Close();
      GetGlobalLayerList(true);
    }
  } current{editor};
  const auto part = [&](const char* name) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName(name);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  };
  CGraphic* letter = part("L");
  MakeLEDLetter(*letter, 5);
  ASSERT_TRUE(HasLEDModules(letter));
  CGraphic* supply = part("PS");
  supply->AddRectLoop(0, 1, 1, 0);
  supply->CalcBoundsFromVectors();
  supply->Org = FPOINT(12, 2);
  MakePowerSupply(*supply);
  // The first run with modules is fed by the supply, the others by none.
  CLEDRuns& runs = *letter->LEDParams.Runs;
  CLEDRun* fed = nullptr;
  for (int i = 0; i < runs.GetCount(); ++i) {
    CLEDRun* run = runs.GetAt(i);
    run->PowerSupply = CLEDPowerSupply();
    if (!fed && run->GetModuleCount() > 0) {
      fed = run;
      run->PowerSupply.Watts = 60;
      run->PowerSupply.Link = supply->LinkID;
    }
  }
  ASSERT_NE(fed, nullptr);

  VECLIST vecs("VEC");
  vecs.CopyFrom(letter->Vecs);
  const PeerView peer = Peer(Export(vecs, "wires.dxf", 0, 12, 24, 0));
  ASSERT_EQ(peer.status, 0) << peer.output;
  EXPECT_EQ(peer.errors, 0) << peer.output;
  std::vector<PeerView::Line> wires;
  for (const PeerView::Line& line : peer.lines)
    if (line.layer == "Power Supply Wires") wires.push_back(line);
  ASSERT_EQ(wires.size(), 2u) << peer.output;

  // The module's lead: the entry of the first module or the exit of the
  // last, whichever is nearer the supply; the supply's: its anchor box's
  // centre.
  const FRECT box = GetPowerSupplyAnchorBox(*supply);
  const FPOINT target((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  const FPOINT entry = CBaseGraphic::GetLayoutPoint(letter, fed->GetFirstModule()->GetWireEntryPoint(true));
  const FPOINT exit = CBaseGraphic::GetLayoutPoint(letter, fed->GetLastModule()->GetWireExitPoint(true));
  const FPOINT lead = entry.DistanceTo(target) <= exit.DistanceTo(target) ? entry : exit;
  const auto near = [](const FPOINT& a, const FPOINT& b) {
    return std::fabs(a.x - b.x) < 0.001 && std::fabs(a.y - b.y) < 0.001;
  };
  EXPECT_TRUE(near(wires[0].from, lead))
      << wires[0].from.x << "," << wires[0].from.y << " vs " << lead.x << "," << lead.y;
  EXPECT_TRUE(near(wires[0].to, FPOINT(lead.x, target.y)));
  EXPECT_TRUE(near(wires[1].from, FPOINT(lead.x, target.y)));
  EXPECT_TRUE(near(wires[1].to, target))
      << wires[1].to.x << "," << wires[1].to.y << " vs " << target.x << "," << target.y;
}

TEST_F(DXFExportTest, TheHeaderTakesTheExtentsAndTheMeasurement) {
  SetSettings(1, kUnitsMillimetres, 1);
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  const std::string path = Export(vecs, "header.dxf", 0, 2, 4, 0);
  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("$MEASUREMENT\r\n 70\r\n1            \r\n"), std::string::npos);
  EXPECT_NE(text.find(" 10\r\n101.6     \r\n"), std::string::npos);  // right x 25.4
  EXPECT_NE(text.find(" 10\r\n25.4\r\n"), std::string::npos);          // the line's end
  EXPECT_EQ(text.find('{'), std::string::npos);
  const PeerView peer = Peer(path);
  EXPECT_EQ(peer.errors, 0) << peer.output;
  EXPECT_EQ(peer.entities, (std::map<std::string, int>{{"POLYLINE Channel", 1}}));

  // A value too long for its field is cut to ten characters.
  CDXFFilter filter;
  filter.exportUnits = kUnitsInches;
  EXPECT_EQ(filter.FillHeaderPlaceholders("A{extmin-x}B", -12345.6789f, 0, 0, 0),
            "A-12345.678B");
  EXPECT_EQ(filter.FormatCoord(0.5), "0.5");
  EXPECT_EQ(filter.FormatCoord(-2), "-2");
}

TEST_F(DXFExportTest, AMissingTemplateWritesNothing) {
  fs::remove(GetDataFilePath(kDXFHeaderTemplate));
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  const std::string path = (folder / "none.dxf").string();
  EXPECT_EQ(DXFExportFilter(nullptr, &vecs, 0, 1, 1, 0, path.c_str(), "test", 0, 0), 0);
  EXPECT_FALSE(fs::exists(path));
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("KVDXF.DAT"), std::string::npos);
}

}  // namespace
