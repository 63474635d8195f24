// Measured properties of the LED path a new user takes, on the default
// data set (its font, its module and its density guide): every capital and
// digit typed at 150 and 300 mm, made a channel letter by LED Channel, then
// filled again by the freehand LED tool (F2, Shift+Q). Each fill keeps its
// modules inside the channel, spaces neighbours along a run between half
// and one and a half times the density guide's spacing, and holds about as
// many modules as the guide's runs and spacing give along the stroke. The
// figures of every letter go in the failure message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/DataFolderSeed.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "effects/StrokeWidth.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/ledtools/LetterFaceWires.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFreehandBarId = 1191;
constexpr const char* kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The density guide's small module, for strokes too narrow for the default.
constexpr const char* kMiniModule = "2-LED White Mini - SL-2W";

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// What one fill of one letter measures: its modules, those outside the
// channel, the closest and farthest neighbours along a run as shares of the
// guide's spacing, and the count the guide gives for the stroke.
struct Figures {
  int modules = 0;
  int outside = 0;
  double closest = 0;
  double farthest = 0;
  double expected = 0;
  double fillable = 1;  // the share of the guide's count where a module's body stands

  bool Holds() const {
    return outside == 0 && (farthest == 0 || (closest >= 0.5 && farthest <= 1.5)) &&
           modules >= expected / 1.5 && modules <= expected * 1.5;
  }
  std::string Text(const char* what, char letter, int mm) const {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%s %c at %d mm: %d modules (guide %.1f, the share of its count where a "
        "body stands %.0f %%), %d outside, neighbours %.2f .. %.2f of the guide's spacing\n",
        what, letter, mm, modules, expected, 100 * fillable, outside, closest, farthest);
    return line;
  }
};

class LEDPathPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    savedGlobals_ = Globals;
    savedStore_ = CurrentSettingsStore;
    savedData_ = std::getenv("LUMAFORM_DATA");
    // A data folder seeded with the default data set, as a fresh install
    // has it.
    data_ = fs::path(savedData_) / "led-path-properties";
    fs::remove_all(data_);
    SeedDataFolder(DefaultDataFolder(), data_.string());
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    // The program's settings as a fresh install has them: loaded from the
    // seeded folder, which holds no settings file, not from the one the
    // tests before saved theirs in (their last used module among them).
    GetGlobals();
    Globals.FontsPath = (data_ / "Fonts").string();
    Globals.Metric = 1;
    // The default font from the data set's font folder, whatever fonts the
    // tests before loaded.
    fonts_ = std::make_unique<CFontManager>(data_.string(), (data_ / "Fonts").string());
    CTextEngine::Instance().SetFontManager(fonts_.get());
    // The default data set's modules, none of them used yet.
    modules_.Empty();
    GetLEDModules().Load();
    GetLEDDensityDB().LoadDensityGuide();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    InstallPartEditTool();
    InstallFreehandLEDTool();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, kFreehandBarId));
    Pump();
  }
  void TearDown() override {
    EndTool();
    frame_.reset();
    Pump();
    GetLEDDensityDB().clear();
    CTextEngine::Instance().SetFontManager(nullptr);
    MessageBoxScript::Clear();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    CurrentSettingsStore = savedStore_;
    // The settings the tests after find are those of their own folder.
    if (CurrentSettingsStore) CurrentSettingsStore->Load();
    Globals = savedGlobals_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  void Undo() {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, CRudevUvedTool::kCmdEditorUndo, 0);
    Pump();
  }
  void MouseAt(UINT message, const FPOINT& at, WPARAM keys = 0, int dy = 0) {
    const POINT p = Editor().RealToWindow(at);
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y + dy));
    Pump();
  }
  // F2 on the channel, as a click on it selects it: the freehand LED tool.
  CRudevUvedTool* FreehandOn(CGraphic* channel) {
    Editor().SelectGraphic(channel, true, true, 0, 0, 1, false, true);
    Command(kCmdFreehandLEDTool);
    return dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  }
  // The letter typed at mm, made a channel by LED Channel, F2 on its
  // channel and Shift+Q: the tool, or null; channel is the channel.
  CRudevUvedTool* RoundFilled(char letter, int mm, CGraphic*& channel) {
    channel = TypedChannel(letter, mm);
    CRudevUvedTool* tool = channel ? FreehandOn(channel) : nullptr;
    if (!tool || !tool->m_pLetter) return nullptr;
    Command(CRudevUvedTool::kCmdPopulateLetterRound);
    return tool;
  }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
      Pump();
    }
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  CGraphic* LEDLetterOf(CGraphic* channel) {
    for (CGraphic* g : Graphics())
      if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) return g;
    return nullptr;
  }

  // The letter typed on an empty page and made a channel by LED Channel;
  // its channel outline, or null.
  CGraphic* TypedChannel(char letter, int mm) {
    EndTool();
    Editor().BlankLayout(1);
    SetLastTextHeight(static_cast<float>(mm) / 25.4f);
    const char text[2] = {letter, 0};
    CGraphic* typed = nullptr;
    Editor().BuildTextLine(2, 30, text, 0, &typed);
    if (!typed) return nullptr;
    Editor().SelectGraphic(typed, true, true, 0, 0, 1, false, true);
    Command(IDM_LEDCHANNEL);
    for (CGraphic* g : Graphics())
      if (g->Flags4 & PF4_LED_CHANNEL) return g;
    return nullptr;
  }

  // The guide's spacing for the letter's stroke at the bar's can depth, and
  // its run count; the bar's spacing when the guide gives none.
  void GuideFor(const CLEDModule& module, float stroke, float& spacing, int& runs) {
    float clearance = 0;
    bool notApplicable = false;
    spacing = 0;
    runs = 0;
    GetLEDDensityDB().GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
        module, bar_->GetCanDepth(), stroke, &clearance, &runs, &spacing, &notApplicable);
    if (spacing <= 0) spacing = module.GetMaxCenterToCenter();
    if (runs <= 0) runs = 1;
  }

  // The guide's spacing for the tool's module on the bar's stroke, and its
  // run count.
  float GuideSpacingOf(const CRudevUvedTool& tool, int& runs) {
    float spacing = 0;
    GuideFor(tool.m_Module, bar_->GetStroke(), spacing, runs);
    return spacing;
  }

  // The length of the tool's guide paths (letter units, which are the
  // layout's for a letter LED Channel made).
  static double GuidePathLength(const CRudevUvedTool& tool) {
    double length = 0;
    const CMagNodeArray& nodes = tool.OrigClearanceInline;
    for (std::size_t i = 1; i < nodes.size(); ++i)
      if (!(nodes[i].flags & VT_START))
        length += std::hypot(nodes[i].x - nodes[i - 1].x, nodes[i].y - nodes[i - 1].y);
    return length;
  }

  // The share of the density guide's count that the tool's guide paths
  // hold where a straight body of its module stands inside the channel,
  // its sides set in by the clearance with which LED Channel lets a body
  // touch a wall (a tenth of its width). A body stands at a point of the
  // paths where, laid along the path there, turned by up to ten degrees or
  // moved across by up to half the stroke, it fits; where the stroke bends
  // tighter than a straight body can follow, none does. Along each path the
  // modules go, one a spacing at least, on the points a body stands on; a
  // ring a body stands on all round holds its length in spacings. The share
  // is their count over the paths' length in spacings, at most 1.
  static double FillableShare(CGraphic* channel, const CRudevUvedTool& tool, float stroke,
                              float spacing) {
    VECLIST walls("VEC");
    channel->CopyNormalizedVectors(walls, false);
    if (!walls.GetFirst() || !(spacing > 0)) return 1;
    // The walls as closed polylines, filled even-odd.
    std::vector<std::vector<FPOINT>> loops;
    VECLIST* lines = walls.ConvertToLines(0.017453292f, 64, nullptr, true, false);
    for (VEC* v = lines ? lines->GetFirst() : nullptr; v; v = lines->GetNext(v)) {
      if (v->IsNewPart()) continue;
      if ((v->flags & VT_START) || loops.empty()) loops.emplace_back();
      loops.back().push_back(v->end);
    }
    if (lines) VECLIST::Destroy(lines);
    const auto inside = [&](double x, double y) {
      bool in = false;
      for (const std::vector<FPOINT>& loop : loops)
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
          if ((loop[i].y > y) != (loop[j].y > y) &&
              x < loop[j].x + (loop[i].x - loop[j].x) * (y - loop[j].y) / (loop[i].y - loop[j].y))
            in = !in;
      return in;
    };
    // The segments pq and ab cross each other.
    const auto crosses = [](const FPOINT& p, const FPOINT& q, const FPOINT& a, const FPOINT& b) {
      const auto side = [](const FPOINT& from, const FPOINT& to, const FPOINT& at) {
        return (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
      };
      return side(p, q, a) * side(p, q, b) < 0 && side(a, b, p) * side(a, b, q) < 0;
    };
    const CLEDModule& m = tool.m_Module;
    const double touch = 0.1 * m.Width;
    const double halfLength = m.Length / 2 - touch, halfWidth = m.Width / 2 - touch;
    // The body inside: its centre inside, no wall crossing its sides and no
    // counter wholly within it.
    const auto fits = [&](double x, double y, double angle) {
      if (!inside(x, y)) return false;
      const double ux = std::cos(angle), uy = std::sin(angle);
      FPOINT corners[4];
      double left = 1e30, right = -1e30, low = 1e30, high = -1e30;
      for (int k = 0; k < 4; ++k) {
        const double s = (k == 0 || k == 3) ? -halfLength : halfLength;
        const double t = k < 2 ? -halfWidth : halfWidth;
        corners[k] = FPOINT(static_cast<float>(x + ux * s - uy * t),
                            static_cast<float>(y + uy * s + ux * t));
        left = std::min(left, static_cast<double>(corners[k].x));
        right = std::max(right, static_cast<double>(corners[k].x));
        low = std::min(low, static_cast<double>(corners[k].y));
        high = std::max(high, static_cast<double>(corners[k].y));
      }
      const auto within = [&](const FPOINT& p) {
        const double s = (p.x - x) * ux + (p.y - y) * uy, t = -(p.x - x) * uy + (p.y - y) * ux;
        return std::fabs(s) < halfLength && std::fabs(t) < halfWidth;
      };
      for (const std::vector<FPOINT>& loop : loops) {
        if (within(loop.front())) return false;
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
          const FPOINT& a = loop[j];
          const FPOINT& b = loop[i];
          if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right || std::max(a.y, b.y) < low ||
              std::min(a.y, b.y) > high)
            continue;
          for (int k = 0; k < 4; ++k)
            if (crosses(corners[k], corners[(k + 1) % 4], a, b)) return false;
        }
      }
      return true;
    };
    constexpr double kStep = 0.02;
    const auto stands = [&](const FPOINT& at, double heading) {
      for (int p = 0; p <= 16; ++p) {
        const double offset = (p + 1) / 2 * (p % 2 ? 1 : -1) * stroke / 32;
        for (int a = 0; a <= 4; ++a)
          if (fits(at.x - std::sin(heading) * offset, at.y + std::cos(heading) * offset,
                   heading + (a + 1) / 2 * (a % 2 ? 1 : -1) * 0.0872664626))
            return true;
      }
      return false;
    };
    const CMagNodeArray& nodes = tool.OrigClearanceInline;
    double length = 0, count = 0;
    for (std::size_t from = 0; from < nodes.size();) {
      std::size_t to = from + 1;
      while (to < nodes.size() && !(nodes[to].flags & VT_START)) ++to;
      // The path's points a step apart, whether a body stands on each.
      std::vector<bool> standing;
      double total = 0;
      for (std::size_t i = from + 1; i < to; ++i) {
        const FPOINT a(nodes[i - 1].x, nodes[i - 1].y), b(nodes[i].x, nodes[i].y);
        const double piece = a.DistanceTo(b);
        const double heading = std::atan2(b.y - a.y, b.x - a.x);
        for (double at = std::ceil(total / kStep) * kStep - total; at < piece; at += kStep) {
          const double t = at / piece;
          standing.push_back(stands(FPOINT(static_cast<float>(a.x + (b.x - a.x) * t),
                                           static_cast<float>(a.y + (b.y - a.y) * t)),
                                    heading));
        }
        total += piece;
      }
      const FPOINT first(nodes[from].x, nodes[from].y), last(nodes[to - 1].x, nodes[to - 1].y);
      const bool ring = to - from > 2 && first.DistanceTo(last) < spacing;
      length += total;
      from = to;
      const std::size_t n = standing.size();
      if (n == 0) continue;
      if (ring && std::find(standing.begin(), standing.end(), false) == standing.end()) {
        count += total / spacing;
        continue;
      }
      // A ring is walked from where a body first stands after a point none
      // does, and its last module keeps the spacing from its first.
      std::size_t start = 0;
      if (ring)
        for (std::size_t i = 0; i < n; ++i)
          if (standing[i] && !standing[(i + n - 1) % n]) {
            start = i;
            break;
          }
      const double gap = spacing / kStep;
      double previous = -1e9, firstAt = -1;
      for (std::size_t k = 0; k < n; ++k) {
        if (!standing[(start + k) % n] || static_cast<double>(k) - previous < gap) continue;
        if (ring && firstAt >= 0 && static_cast<double>(n) - static_cast<double>(k) + firstAt < gap)
          break;
        if (firstAt < 0) firstAt = static_cast<double>(k);
        previous = static_cast<double>(k);
        ++count;
      }
    }
    return length > 0 ? std::min(1.0, count * spacing / length) : 1;
  }

  // The figures of the letter's fill; the guide's count is one module a
  // spacing along the path given, or, without one, along the guide's runs
  // on the stroke's centre line (half the channel's outline).
  static Figures Measure(CGraphic* channel, CGraphic* letter, float spacing, int runs,
                         double pathLength = 0, double fillable = 1) {
    Figures f;
    VECLIST outline("VEC");
    channel->CopyNormalizedVectors(outline, false);
    f.fillable = fillable;
    f.expected = fillable *
                 (pathLength > 0 ? pathLength : runs * channel->MeasurePathLength() / 2) / spacing;
    CLEDRuns* all = letter ? letter->LEDParams.Runs : nullptr;
    if (!all) return f;
    f.closest = 1e9;
    for (int r = 0; r < all->GetCount(); ++r) {
      const CLEDRun* run = all->GetAt(r);
      const CLEDModule* previous = nullptr;
      for (int i = 0; i < run->GetModuleCount(); ++i) {
        const CLEDModule* m = run->GetModule(i);
        ++f.modules;
        // Inside within half a module width: the module's body less half
        // its width all round, its centre line, lies in the channel.
        FPOINT corners[4];
        const float along = m->Length > m->Width ? (m->Length - m->Width) / m->Length : 0.0f;
        bool inside = m->GetScaledCorners(along, 0.0f, corners);
        for (const FPOINT& c : corners) {
          const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, c);
          inside = inside && outline.IsPointInside(at.x, at.y);
        }
        if (!inside) ++f.outside;
        if (previous && !(m->flags & LED_MOD_START)) {
          const double d = CBaseGraphic::GetLayoutPoint(letter, m->GetCenter())
                               .DistanceTo(CBaseGraphic::GetLayoutPoint(letter, previous->GetCenter())) /
                           spacing;
          f.closest = std::min(f.closest, d);
          f.farthest = std::max(f.farthest, d);
        }
        previous = m;
      }
      // A run laid round a closed ring closes on its first module, unless
      // another run's module stands between the two (the 8's lower bowl
      // closes across the waist, where the upper bowl's string passes):
      // then that module is the neighbour of each.
      if (run->GetModuleCount() > 2 && run->RunPts.size() > 2 &&
          run->RunPts.front().DistanceTo(run->RunPts.back()) < spacing) {
        const FPOINT first = CBaseGraphic::GetLayoutPoint(letter, run->GetModule(0)->GetCenter());
        const FPOINT last = CBaseGraphic::GetLayoutPoint(letter, previous->GetCenter());
        const double d = first.DistanceTo(last) / spacing;
        const FPOINT middle((first.x + last.x) / 2, (first.y + last.y) / 2);
        bool between = false;
        for (int o = 0; o < all->GetCount() && !between; ++o) {
          if (o == r) continue;
          const CLEDRun* other = all->GetAt(o);
          for (int i = 0; i < other->GetModuleCount() && !between; ++i) {
            const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, other->GetModule(i)->GetCenter());
            between = at.DistanceTo(middle) < d * spacing / 2;
          }
        }
        if (!between) {
          f.closest = std::min(f.closest, d);
          f.farthest = std::max(f.farthest, d);
        }
      }
    }
    if (f.farthest == 0) f.closest = 0;
    return f;
  }

  // Every capital and digit at both sizes, through LED Channel and through
  // F2 and Shift+Q: the lines of the fills whose figures break the rule,
  // LED Channel's first, then the freehand tool's.
  template <typename Rule>
  std::pair<std::string, std::string> FillsBreaking(Rule rule, std::vector<int> sizes = {150, 300},
                                                    bool counted = true) {
    std::string channelFaults, freehandFaults;
    for (int mm : sizes) {
      for (const char* c = kCharacters; *c; ++c) {
        CGraphic* channel = TypedChannel(*c, mm);
        if (!channel) {
          channelFaults += std::string("no channel for ") + *c + "\n";
          continue;
        }
        // The LED letter LED Channel made, when its modules fitted.
        CGraphic* byChannelLetter = LEDLetterOf(channel);
        // F2 on the channel, as a click on it selects it, then Shift+Q.
        Editor().SelectGraphic(channel, true, true, 0, 0, 1, false, true);
        Command(kCmdFreehandLEDTool);
        auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
        CGraphic* letter = tool ? tool->m_pLetter : nullptr;
        if (!letter) {
          freehandFaults += std::string("no freehand letter for ") + *c + "\n";
          continue;
        }
        const float stroke = bar_->GetStroke();
        float spacing = 0;
        int runs = 0;
        GuideFor(tool->m_Module, stroke, spacing, runs);
        const double fillable = counted ? FillableShare(channel, *tool, stroke, spacing) : 1;
        const Figures byChannel = Measure(channel, byChannelLetter, spacing, runs, 0, fillable);
        if (!rule(byChannel)) channelFaults += byChannel.Text("LED Channel", *c, mm);
        Command(CRudevUvedTool::kCmdPopulateLetterRound);
        const Figures byTool =
            Measure(channel, letter, spacing, runs, GuidePathLength(*tool), fillable);
        if (!rule(byTool)) freehandFaults += byTool.Text("F2, Shift+Q", *c, mm);
      }
    }
    return {channelFaults, freehandFaults};
  }

  // Every capital and digit at the size: the fills asked for (LED
  // Channel's, the freehand tool's) spaced and counted as the density guide
  // gives.
  void ExpectEveryFillHolds(int mm, bool byChannel = true, bool byTool = true) {
    const auto [channelFaults, freehandFaults] =
        FillsBreaking([](const Figures& f) { return f.Holds(); }, {mm});
    if (byTool) EXPECT_EQ(freehandFaults, "");
    if (byChannel) EXPECT_EQ(channelFaults, "");
  }

  // The module of the brand and name chosen on the freehand LED bar, which
  // makes it the current module that LED Channel lays too.
  void ChooseBarModule(const char* brand, const char* name) {
    const CLEDModule* module = GetLEDModules().FindByBrandAndName(brand, name);
    ASSERT_NE(module, nullptr) << name;
    bar_->SupplierCombo().SelectBrand(module->Brand, false);
    bar_->ModuleCombo().SetBrand(module->Brand);
    bar_->ModuleCombo().SelectModule(*module);
    bar_->OnModuleComboChanged();
    ASSERT_STREQ(bar_->GetBarModule()->Module_Name, module->Module_Name);
  }

  ModuleDatabaseScope modules_;
  GlobalSettingsRecord savedGlobals_;
  CSettingsStore2* savedStore_ = nullptr;
  std::string savedData_;
  fs::path data_;
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CFreehandLEDPropBar* bar_ = nullptr;
};

// A sign maker whose last used module, kept in the settings from an
// earlier session, is another module of the density guide: LED Channel
// lays it in a 300 mm "A", and F2 on the channel, the first time the
// freehand LED bar is shown, keeps it as the tool's and the bar's module
// rather than the first of its brand, so that Shift+Q fills the letter
// with it at its own spacing of the guide.
TEST_F(LEDPathPropertiesTest, TheFreehandToolKeepsTheLastUsedModuleLEDChannelLaid) {
  constexpr const char* kBlue = "1-LED Blue - SL-1B";
  CurrentSettingsStore->SetString("LEDLastUsedBrand", "SIGNLED");
  CurrentSettingsStore->SetString("LEDLastUsedModule", kBlue);
  GetLEDModules().Load();
  const CLEDModule* blue = GetLEDModules().FindByBrandAndName("SIGNLED", kBlue);
  ASSERT_NE(blue, nullptr);
  CGraphic* channel = TypedChannel('A', 300);
  ASSERT_NE(channel, nullptr);
  CGraphic* byChannel = LEDLetterOf(channel);
  ASSERT_NE(byChannel, nullptr);
  ASSERT_TRUE(byChannel->LEDParams.Module && byChannel->LEDParams.Module->IsSameModule(*blue));
  CRudevUvedTool* tool = FreehandOn(channel);
  ASSERT_NE(tool, nullptr);
  EXPECT_STREQ(tool->m_Module.Module_Name, blue->Module_Name);
  EXPECT_STREQ(bar_->GetBarModule()->Module_Name, blue->Module_Name);
  Command(CRudevUvedTool::kCmdPopulateLetterRound);
  CGraphic* letter = tool->m_pLetter;
  ASSERT_TRUE(letter->LEDParams.Module && letter->LEDParams.Module->IsSameModule(*blue));
  int runs = 0;
  const float spacing = GuideSpacingOf(*tool, runs);
  const Figures f = Measure(channel, letter, spacing, runs, GuidePathLength(*tool));
  EXPECT_TRUE(f.Holds()) << f.Text("F2, Shift+Q", 'A', 300);
}

// The "O" of a 300 mm sign letter, LED Channel, F2 on its channel and
// Shift+Q: the round fill goes all round the ring at the guide's spacing,
// and the tool draws nothing away from the letter.
TEST_F(LEDPathPropertiesTest, TheRoundFillGoesAllRoundTheO) {
  CGraphic* channel = TypedChannel('O', 300);
  ASSERT_NE(channel, nullptr);
  ResetInfoBarHoldForTest();
  SetInfoBarText("", 0, 0);
  CRudevUvedTool* tool = FreehandOn(channel);
  ASSERT_NE(tool, nullptr);
  CGraphic* letter = tool->m_pLetter;
  ASSERT_EQ(letter, LEDLetterOf(channel)) << "the tool takes the LED letter LED Channel made";
  const FRECT bounds = letter->GetRotatedBounds();
  // The outline the tool draws lies on the letter, and no preview module
  // stands anywhere before the pointer comes over the letter.
  const FRECT drawn = tool->m_OutlineElements.GetBounds();
  EXPECT_NEAR(drawn.left, bounds.left, 0.1);
  EXPECT_NEAR(drawn.bottom, std::min(bounds.bottom, bounds.top), 0.1);
  EXPECT_FALSE(tool->HasPreviewPosition());
  // The density guide's settings, although the letter holds modules.
  EXPECT_GE(bar_->GetRuns(), 1);

  Command(CRudevUvedTool::kCmdPopulateLetterRound);
  // Shift+Q removed LED Channel's modules in a step of its own first, and
  // says so.
  const CInfoBarCtrl& info = CInfoBarCtrl::Get();
  const std::string said = info.GetAreaText(info.GetCurrentArea());
  EXPECT_NE(said.find("Delete All Modules"), std::string::npos) << said;
  const float stroke = bar_->GetStroke();
  float spacing = 0;
  int runs = 0;
  GuideFor(tool->m_Module, stroke, spacing, runs);
  const Figures f = Measure(channel, letter, spacing, runs, GuidePathLength(*tool));
  EXPECT_TRUE(f.Holds()) << f.Text("F2, Shift+Q", 'O', 300);
  // Modules in every quarter of the ring.
  const FPOINT centre((bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2);
  int quarters[4] = {};
  for (const CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) {
    const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, m->GetCenter());
    ++quarters[(at.x >= centre.x ? 1 : 0) + (at.y >= centre.y ? 2 : 0)];
  }
  for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 0) << "quarter " << q;
}

// The digit "0" of 300 mm, whose centre path stops short of itself by more
// than a spacing on its right, along the stroke: F2 and Shift+Q lay it as
// one ring closing on its first module at the guide's spacing, no part of
// it dark.
TEST_F(LEDPathPropertiesTest, TheZerosCentrePathClosesAsARing) {
  CGraphic* channel = nullptr;
  CRudevUvedTool* tool = RoundFilled('0', 300, channel);
  ASSERT_NE(tool, nullptr);
  CGraphic* letter = tool->m_pLetter;
  int runs = 0;
  const float spacing = GuideSpacingOf(*tool, runs);
  const Figures f = Measure(channel, letter, spacing, runs, GuidePathLength(*tool));
  EXPECT_TRUE(f.Holds()) << f.Text("F2, Shift+Q", '0', 300);
  ASSERT_EQ(letter->LEDParams.Runs->GetCount(), 1) << "the ring is one run";
  const CLEDRun* ring = letter->LEDParams.Runs->GetAt(0);
  ASSERT_GT(ring->GetModuleCount(), 2);
  const double closing =
      CBaseGraphic::GetLayoutPoint(letter, ring->GetModule(0)->GetCenter())
          .DistanceTo(CBaseGraphic::GetLayoutPoint(letter, ring->GetLastModule()->GetCenter()));
  EXPECT_LE(closing, 1.5 * spacing) << "the last module closes on the first";
}

// The "3" of 300 mm, whose centre line the tracer gives in two pieces, one
// a bowl each: F2 and Shift+Q lay every piece, neither bowl is left
// without modules.
TEST_F(LEDPathPropertiesTest, EveryGuidePathOfALetterGetsModules) {
  CGraphic* channel = nullptr;
  CRudevUvedTool* tool = RoundFilled('3', 300, channel);
  ASSERT_NE(tool, nullptr);
  int runs = 0;
  const float spacing = GuideSpacingOf(*tool, runs);
  const CMagNodeArray& nodes = tool->OrigClearanceInline;
  ASSERT_FALSE(nodes.empty());
  std::string report;
  for (std::size_t from = 0; from < nodes.size();) {
    std::size_t to = from + 1;
    while (to < nodes.size() && !(nodes[to].flags & VT_START)) ++to;
    bool lit = false;
    for (const CLEDModule* m : tool->m_pLetter->LEDParams.Runs->GetModuleList())
      for (std::size_t i = from; i < to && !lit; ++i)
        lit = FPOINT(nodes[i].x, nodes[i].y).DistanceTo(m->GetCenter()) < spacing;
    if (!lit)
      report += "the guide path from " + std::to_string(nodes[from].x) + "," +
                std::to_string(nodes[from].y) + " holds no module\n";
    from = to;
  }
  EXPECT_EQ(report, "");
}

// Letters of 300 mm whose centre path the freehand fill cuts at corners,
// F2 on the channel and Shift+Q: the "B", whose outer path is cut at the
// corners of its stem, fills the stem where the middle bar joins it; the
// "Q", whose path starts with its tail, lays the ring cut from the tail as
// a ring that closes on its own first module; the "D" and "P" keep theirs.
// Each is spaced and counted as the density guide gives.
TEST_F(LEDPathPropertiesTest, ARingCutAtCornersIsFilledAllAlong) {
  std::string report;
  for (const char c : std::string("BQDP")) {
    CGraphic* channel = nullptr;
    CRudevUvedTool* tool = RoundFilled(c, 300, channel);
    ASSERT_NE(tool, nullptr) << c;
    int runs = 0;
    const float spacing = GuideSpacingOf(*tool, runs);
    const Figures f = Measure(channel, tool->m_pLetter, spacing, runs, GuidePathLength(*tool));
    if (!f.Holds()) report += f.Text("F2, Shift+Q", c, 300);
  }
  EXPECT_EQ(report, "");
}

// Letters of 150 mm, LED Channel, F2 on the channel and Shift+Q, with the
// default module and again with the density guide's smaller module chosen
// on the bar, whose LED Channel letter stands set in from the walls to a
// sliver: the smaller module, laid closer, puts at least as many modules
// in each letter as the larger one.
TEST_F(LEDPathPropertiesTest, ASmallerModuleFillsALetterAtLeastAsWellAsALargerOne) {
  const std::string letters = "ILOS";
  const auto counts = [&] {
    std::vector<int> all;
    for (const char c : letters) {
      CGraphic* channel = nullptr;
      CRudevUvedTool* tool = RoundFilled(c, 150, channel);
      const CLEDRuns* runs = tool ? tool->m_pLetter->LEDParams.Runs : nullptr;
      all.push_back(runs ? runs->GetModuleCount() : -1);
    }
    return all;
  };
  const std::vector<int> larger = counts();
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  const std::vector<int> smaller = counts();
  std::string report;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (larger[i] < 1 || smaller[i] < larger[i])
      report += std::string(1, letters[i]) + ": " + std::to_string(smaller[i]) +
                " small modules, " + std::to_string(larger[i]) + " default ones\n";
  EXPECT_EQ(report, "");
}

// The "B" of 150 mm with the density guide's small module, F2 on its
// channel and Shift+Q: its guide path is cut at the stem's corners into a
// part from the middle bar round the lower bowl, the stem, and a part from
// the top round the upper bowl, each laid at spacings too close to the
// module's length to be evened out. Each part keeps the modules it was
// filled with up to its end, the lower bowl's bottom stroke among them, and
// the letter is spaced and counted as the density guide gives on the share
// of its guide path where a module's body stands inside the channel (its
// bowls bend tighter than a straight body follows).
TEST_F(LEDPathPropertiesTest, TheSmallModuleLightsTheBAllAlongAt150mm) {
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  CGraphic* channel = nullptr;
  CRudevUvedTool* tool = RoundFilled('B', 150, channel);
  ASSERT_NE(tool, nullptr);
  int runs = 0;
  const float spacing = GuideSpacingOf(*tool, runs);
  const double fillable = FillableShare(channel, *tool, bar_->GetStroke(), spacing);
  const Figures f =
      Measure(channel, tool->m_pLetter, spacing, runs, GuidePathLength(*tool), fillable);
  EXPECT_TRUE(f.Holds()) << f.Text("F2, Shift+Q", 'B', 150);
}

// The O's ring filled by F2 and Shift+Q is one wired run, so that D on one
// of its modules leaves the module before it current, I puts a module back
// where the pointer stands, and two undo steps give back the ring as it was.
TEST_F(LEDPathPropertiesTest, TheORingIsOneRunThatDeleteInsertAndUndoKeep) {
  constexpr UINT kDelete = 25783;  // D
  constexpr UINT kInsert = 25784;  // I
  CGraphic* channel = TypedChannel('O', 300);
  ASSERT_NE(channel, nullptr);
  CRudevUvedTool* tool = FreehandOn(channel);
  ASSERT_NE(tool, nullptr);
  CGraphic* letter = tool->m_pLetter;
  Command(CRudevUvedTool::kCmdPopulateLetterRound);
  CLEDRuns* runs = letter->LEDParams.Runs;
  ASSERT_NE(runs, nullptr);
  const auto places = [&] {
    std::vector<std::pair<float, float>> all;
    for (const CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) all.emplace_back(m->x, m->y);
    return all;
  };
  const auto before = places();
  ASSERT_GE(before.size(), 4u);
  EXPECT_EQ(runs->GetCount(), 1) << "the ring's modules are strung on one run";
  const CLEDRun* ring = runs->GetAt(0);
  for (int i = 1; i < ring->GetModuleCount(); ++i)
    EXPECT_TRUE(tool->CanWireModulesFlipped(ring->GetModule(i - 1), ring->GetModule(i), 1.0f,
                                            false, 3, nullptr, nullptr, true))
        << "modules " << i - 1 << " and " << i;

  // A click on a module in the middle of the run makes it current; D.
  CLEDModule* picked = ring->GetModule(ring->GetModuleCount() / 2);
  CLEDModule* previous = ring->GetModule(ring->GetModuleCount() / 2 - 1);
  const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, picked->GetCenter());
  MouseAt(WM_MOUSEMOVE, at);
  MouseAt(WM_LBUTTONDOWN, at, MK_LBUTTON);
  MouseAt(WM_LBUTTONUP, at);
  ASSERT_EQ(tool->m_pCurModule, picked);
  Command(kDelete);
  EXPECT_EQ(places().size(), before.size() - 1);
  EXPECT_EQ(tool->m_pCurModule, previous);
  // The pointer where the module stood, I: a module goes in there.
  MouseAt(WM_MOUSEMOVE, at);
  MouseAt(WM_MOUSEMOVE, at, 0, 1);
  Command(kInsert);
  EXPECT_EQ(places().size(), before.size());
  Undo();
  Undo();
  EXPECT_EQ(places(), before);
}

// Letters of 300 mm with rings, curves and corners, LED Channel, F2 on the
// channel and Shift+Q: the round fill lays its modules closer than their
// largest spacing, and every wire the view draws between them fits and
// stays on the letter's face but for half a module's width. The failure
// names each letter with a wire outside or failed, with its figures.
TEST_F(LEDPathPropertiesTest, TheRoundFillsWiresStayOnTheLetterFaces) {
  std::string report;
  int wires = 0;
  float tolerance = 0;
  for (const char c : std::string("OCDS8")) {
    CGraphic* channel = nullptr;
    CRudevUvedTool* tool = RoundFilled(c, 300, channel);
    ASSERT_NE(tool, nullptr) << c;
    CGraphic* letter = tool->m_pLetter;
    tolerance = tool->m_Module.Width / 2;
    ledtest::Face face(*channel);
    const ledtest::WireFigures f = ledtest::MeasureWires(*letter, face, tolerance);
    wires += f.wires;
    const char name[2] = {c, 0};
    if (f.outside > 0 || f.failed > 0) report += ledtest::FiguresLine(name, f);
    // An export lays the wires the view draws.
    VECLIST exported("VEC");
    EXPECT_EQ(letter->AppendWireVectors(exported), f.wires) << c;
    double worst = 0;
    for (VEC* v = exported.GetFirst(); v; v = exported.GetNext(v))
      worst = std::max(worst, face.Outside(v->end));
    if (worst > tolerance) report += std::string(name) + ": exported wires leave it by " + std::to_string(worst) + " in\n";
  }
  EXPECT_TRUE(report.empty()) << "tolerance " << tolerance << " in\n" << report;
  EXPECT_GT(wires, 20) << "the letters are wired";
}

// Every capital and digit at both sizes: neither LED Channel nor F2 and
// Shift+Q lays a module whose centre line, less half its width at each
// end, leaves the channel, at corners of the guide paths, on tight curves
// and on strokes shorter than a module alike.
TEST_F(LEDPathPropertiesTest, EveryLetterKeepsItsModulesInsideTheChannel) {
  const auto [channelFaults, freehandFaults] =
      FillsBreaking([](const Figures& f) { return f.outside == 0; }, {150, 300}, false);
  EXPECT_EQ(freehandFaults, "");
  EXPECT_EQ(channelFaults, "");
}

// Letters of 300 mm of straight strokes that hold LED Channel's rows: the
// rows are laid at the density guide's spacing for the stroke (never
// closer than the module fits), not at the module's largest spacing,
// which leaves most of each stroke dark.
TEST_F(LEDPathPropertiesTest, LEDChannelLaysItsRowsAtTheGuidesSpacing) {
  std::string report;
  for (const char c : std::string("ILT")) {
    CGraphic* channel = TypedChannel(c, 300);
    ASSERT_NE(channel, nullptr) << c;
    CGraphic* letter = LEDLetterOf(channel);
    ASSERT_NE(letter, nullptr) << c;
    float spacing = 0;
    int runs = 0;
    // The guide's record for the stroke the fill measured.
    const float stroke = FindStrokeWidth3(channel, false, nullptr) * channel->scale;
    GuideFor(*letter->LEDParams.Module, stroke, spacing, runs);
    const Figures f = Measure(channel, letter, spacing, runs);
    if (f.modules < 2 || f.outside > 0 || f.closest < 0.5 || f.farthest > 1.5)
      report += std::string(letter->LEDParams.Module->Module_Name) + ": " + f.Text("LED Channel", c, 300);
  }
  EXPECT_EQ(report, "");
}

// Letters of 300 mm whose strokes the density guide gives one run (the
// default module at the bar's can depth), LED Channel: one run on each
// stroke's centre line, at the guide's spacing and count, rings closed and
// the touching rings of the "8" lit too.
TEST_F(LEDPathPropertiesTest, LEDChannelLaysOneRunOnEachStrokesCentreLine) {
  std::string report;
  for (const char c : std::string("COUS8")) {
    CGraphic* channel = TypedChannel(c, 300);
    ASSERT_NE(channel, nullptr) << c;
    CGraphic* letter = LEDLetterOf(channel);
    ASSERT_NE(letter, nullptr) << c;
    const float stroke = FindStrokeWidth3(channel, false, nullptr) * channel->scale;
    float spacing = 0;
    int runs = 0;
    GuideFor(*letter->LEDParams.Module, stroke, spacing, runs);
    EXPECT_EQ(runs, 1) << c;
    const Figures f = Measure(channel, letter, spacing, runs);
    // The 8's rings meet at its waist, where one string ends on the
    // other's module: its count, not its spacing, is asked of it.
    const bool holds = c == '8' ? f.outside == 0 && f.modules >= f.expected / 1.5 : f.Holds();
    if (!holds) report += f.Text("LED Channel", c, 300);
  }
  EXPECT_EQ(report, "");
}

// Letters of 150 mm, with the density guide's smaller module chosen on the
// freehand LED bar, LED Channel: each is laid at the guide's spacing and
// count, inside the channel. The corners of F, J, L and 4, where a module
// on each side once kept clear of the corner and both stretches lost one;
// the fork of the Y and the crossing of the X, whose sharp turns a right
// angle's clearance does not clear; the rings and bends of C, O and S on
// a stroke hardly wider than the module, whose modules fit only moved
// across the line.
TEST_F(LEDPathPropertiesTest, LEDChannelFillsTheCornersJunctionsAndBowlsOfSmallLetters) {
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  std::string report;
  for (const char c : std::string("FJL4XYCOS")) {
    CGraphic* channel = TypedChannel(c, 150);
    ASSERT_NE(channel, nullptr) << c;
    CGraphic* letter = LEDLetterOf(channel);
    ASSERT_NE(letter, nullptr) << c;
    ASSERT_STREQ(letter->LEDParams.Module->Module_Name, "2-LED White Mini") << c;
    const float stroke = FindStrokeWidth3(channel, false, nullptr) * channel->scale;
    float spacing = 0;
    int runs = 0;
    GuideFor(*letter->LEDParams.Module, stroke, spacing, runs);
    const Figures f = Measure(channel, letter, spacing, runs);
    if (!f.Holds()) report += f.Text("LED Channel", c, 150);
  }
  EXPECT_EQ(report, "");
}

// The sample a fresh install opens, whose letters stand away from the
// page's origin: Select All and LED Channel lay the J's modules on its
// stem, inside its channel, where its centre line is, not a letter's
// offset away from it.
TEST_F(LEDPathPropertiesTest, LEDChannelLaysTheSamplesJOnItsOwnCentreLine) {
  constexpr UINT kSelectAll = 23754;
  ASSERT_TRUE(Editor().LoadLayout((DefaultDataFolder() + "/samples/sample.lyt").c_str(), 0, 0));
  Command(kSelectAll);
  Command(IDM_LEDCHANNEL);
  CGraphic* channel = nullptr;
  for (CGraphic* g : Graphics())
    if ((g->Flags4 & PF4_LED_CHANNEL) && std::strcmp(g->Name, "J") == 0) channel = g;
  ASSERT_NE(channel, nullptr);
  CGraphic* letter = LEDLetterOf(channel);
  ASSERT_NE(letter, nullptr);
  const Figures f = Measure(channel, letter, letter->LEDParams.Module->GetMaxCenterToCenter(), 1);
  EXPECT_GE(f.modules, 1) << f.Text("LED Channel", 'J', 150);
  EXPECT_EQ(f.outside, 0) << f.Text("LED Channel", 'J', 150);
}

// Every capital and digit at 300 mm, through LED Channel and through F2
// and Shift+Q, spaced and counted as the density guide gives.
TEST_F(LEDPathPropertiesTest, EveryLetterFollowsTheDensityGuideInsideTheChannelAt300mm) {
  ExpectEveryFillHolds(300);
}

// The same at 150 mm, with the density guide's smaller module chosen on the
// freehand LED bar, which makes it the module LED Channel lays too: the
// default module, 2.8 inches long and 0.7 wide, stands out of the curves of
// a stroke hardly 0.8 inches wide, and a sign maker following the guide
// chooses the "2-LED White Mini" of 1.8 by 0.55 inches for so narrow a
// stroke at the bar's can depth. The bowls of 3, 6, 8 and 9 narrow to 0.62
// to 0.65 inches on centre radii of 1.0 to 1.5, where a straight body of
// that size stands only here and there; LED Channel walks its modules along
// such a bend to each place one fits, and holds the guide's count of the
// places a body stands on.
TEST_F(LEDPathPropertiesTest, LEDChannelFollowsTheDensityGuideInsideTheChannelAt150mm) {
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  ExpectEveryFillHolds(150, true, false);
}

// F2 and Shift+Q at 150 mm with the same module, held to the same share of
// the guide's count where a body stands: the round fill keeps a module
// where its body lies in the channel (a side touching a wall by a tenth of
// its width at most), and walks the stretch where one did not to the places
// a body fits, so that the 8, where a body stands on half of the guide's
// count (4.0), gets no module through a wall.
TEST_F(LEDPathPropertiesTest, TheFreehandFillFollowsTheDensityGuideInsideTheChannelAt150mm) {
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  ExpectEveryFillHolds(150, false, true);
}

}  // namespace

// The letters with counters, "O", "D", "B" and "8", typed at 150 and 300 mm
// and filled by F2 on the typed letter itself (no LED Channel) and
// Shift+Q with the density guide's small module, as a sign maker picks it
// for such strokes: every guide path of the letter holds modules, and no
// module stands in a counter or off the letter.
TEST_F(LEDPathPropertiesTest, TheRoundFillOfATypedLetterLightsEveryPathAndLeavesItsCountersEmpty) {
  ASSERT_NO_FATAL_FAILURE(ChooseBarModule("SIGNLED", kMiniModule));
  std::string report;
  for (int mm : {150, 300}) {
    for (const char c : std::string("ODB8")) {
      EndTool();
      Editor().BlankLayout(1);
      SetLastTextHeight(static_cast<float>(mm) / 25.4f);
      const char text[2] = {c, 0};
      CGraphic* typed = nullptr;
      Editor().BuildTextLine(2, 30, text, 0, &typed);
      ASSERT_NE(typed, nullptr) << c;
      VECLIST outline("VEC");
      typed->CopyNormalizedVectors(outline, false);
      CRudevUvedTool* tool = FreehandOn(typed);
      ASSERT_NE(tool, nullptr) << c;
      ASSERT_NE(tool->m_pLetter, nullptr) << c;
      Command(CRudevUvedTool::kCmdPopulateLetterRound);
      const std::string name = std::string(1, c) + " at " + std::to_string(mm) + " mm: ";
      const CLEDRuns* runs = tool->m_pLetter->LEDParams.Runs;
      if (!runs || runs->GetModuleCount() == 0) {
        report += name + "no modules\n";
        continue;
      }
      int guideRuns = 0;
      const float spacing = GuideSpacingOf(*tool, guideRuns);
      const std::vector<CLEDModule*> modules = runs->GetModuleList();
      for (const CLEDModule* m : modules) {
        const FPOINT at = CBaseGraphic::GetLayoutPoint(tool->m_pLetter, m->GetCenter());
        if (!outline.IsPointInside(at.x, at.y))
          report += name + "a module at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                    " stands off the letter's face\n";
      }
      const CMagNodeArray& nodes = tool->OrigClearanceInline;
      for (std::size_t from = 0; from < nodes.size();) {
        std::size_t to = from + 1;
        while (to < nodes.size() && !(nodes[to].flags & VT_START)) ++to;
        bool lit = false;
        for (const CLEDModule* m : modules)
          for (std::size_t i = from; i < to && !lit; ++i)
            lit = FPOINT(nodes[i].x, nodes[i].y).DistanceTo(m->GetCenter()) < spacing;
        if (!lit)
          report += name + "the guide path from " + std::to_string(nodes[from].x) + "," +
                    std::to_string(nodes[from].y) + " holds no module\n";
        from = to;
      }
    }
  }
  EXPECT_EQ(report, "");
}

// F2 on letters of one font typed at 150 mm: the freehand LED bar's Stroke
// shows about the one stroke width of the font for each, whether the
// letter's insets vanish after many passes (the "O") or after two (the "B",
// whose bars and bowls fill much of its box) or three (the "8").
TEST_F(LEDPathPropertiesTest, TheBarShowsTheStrokeOfEveryLetterOfAFont) {
  std::string report;
  float o = 0;
  for (const char c : std::string("OBD8E")) {
    EndTool();
    Editor().BlankLayout(1);
    SetLastTextHeight(150 / 25.4f);
    const char text[2] = {c, 0};
    CGraphic* typed = nullptr;
    Editor().BuildTextLine(2, 30, text, 0, &typed);
    ASSERT_NE(typed, nullptr) << c;
    ASSERT_NE(FreehandOn(typed), nullptr) << c;
    const float stroke = bar_->GetStroke();
    if (c == 'O') o = stroke;
    report += std::string(1, c) + " " + std::to_string(stroke) + "\n";
    EXPECT_GT(stroke, 0.7f * o) << report;
    EXPECT_LT(stroke, 1.3f * o) << report;
  }
}

// F2 on a typed "8" of 150 mm and Shift+Q with the default module, which is
// longer than the 8's bowls can hold inside their strokes: the letter stays
// mostly dark, and the info bar says how few modules fit where its guide
// paths hold room for more and that a smaller module may fit, rather than
// saying nothing. An "O" of 300 mm, whose ring holds the module, says
// nothing of it.
TEST_F(LEDPathPropertiesTest, ARoundFillLeftMostlyDarkSaysWhy) {
  const auto said = [&](char c, int mm, int& modules) {
    EndTool();
    Editor().BlankLayout(1);
    SetLastTextHeight(static_cast<float>(mm) / 25.4f);
    const char text[2] = {c, 0};
    CGraphic* typed = nullptr;
    Editor().BuildTextLine(2, 30, text, 0, &typed);
    CRudevUvedTool* tool = typed ? FreehandOn(typed) : nullptr;
    if (!tool || !tool->m_pLetter) return std::string("no tool");
    ResetInfoBarHoldForTest();
    SetInfoBarText("", 0, 0);
    Command(CRudevUvedTool::kCmdPopulateLetterRound);
    const CLEDRuns* runs = tool->m_pLetter->LEDParams.Runs;
    modules = runs ? runs->GetModuleCount() : 0;
    const CInfoBarCtrl& info = CInfoBarCtrl::Get();
    return info.GetAreaText(info.GetCurrentArea());
  };
  int modules = 0;
  const std::string eight = said('8', 150, modules);
  EXPECT_LT(modules, 2);
  EXPECT_NE(eight.find("modules fit where the letter's guide paths hold room for about"),
            std::string::npos)
      << eight;
  EXPECT_NE(eight.find("(a smaller module may fit its strokes)"),
            std::string::npos)
      << eight;
  const std::string o = said('O', 300, modules);
  EXPECT_GT(modules, 5);
  EXPECT_EQ(o.find("hold room for"), std::string::npos) << o;
}

// F2 on a typed "8" and Shift+Q with the default module (2.8 by 0.7
// inches). At six inches a module across the waist, where the two bowls
// meet, or along a bowl has both ends of its centre line on the ink while
// its body crosses the letter's edge: the bowls' strokes, 0.78 inches wide
// on a centre radius of about 1.2, hold no straight body of 2.8 inches, so
// the fill keeps none. At twelve inches the bowls hold bodies, and every one
// kept lies on the letter as a module in a channel does, its sides touching
// the edge by a tenth of its width at most: points across each body less
// that tenth lie inside the typed outline.
TEST_F(LEDPathPropertiesTest, TheRoundFillOfATypedEightKeepsNoModuleAcrossItsEdge) {
  struct Case {
    float inches;
    int fewest, most;
  };
  for (const Case& c : {Case{6, 0, 0}, Case{12, 6, 1000}}) {
    EndTool();
    Editor().BlankLayout(1);
    SetLastTextHeight(c.inches);
    CGraphic* typed = nullptr;
    Editor().BuildTextLine(2, 30, "8", 0, &typed);
    ASSERT_NE(typed, nullptr);
    VECLIST outline("VEC");
    typed->CopyNormalizedVectors(outline, false);
    CRudevUvedTool* tool = FreehandOn(typed);
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->m_pLetter, nullptr);
    Command(CRudevUvedTool::kCmdPopulateLetterRound);
    const CLEDRuns* runs = tool->m_pLetter->LEDParams.Runs;
    const std::vector<CLEDModule*> modules =
        runs ? runs->GetModuleList() : std::vector<CLEDModule*>();
    std::string report = std::to_string(c.inches) + " inches:\n";
    int off = 0;
    for (const CLEDModule* m : modules) {
      FPOINT corners[4];
      const float touch = 0.2f * m->Width;
      ASSERT_TRUE(m->GetScaledCorners((m->Length - touch) / m->Length * 0.99f,
                                      (m->Width - touch) / m->Width * 0.99f, corners));
      const auto lerp = [](FPOINT p, FPOINT q, float f) {
        return FPOINT(p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f);
      };
      int points = 0;
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 2; ++j) {
          const FPOINT body = lerp(lerp(corners[0], corners[3], i / 8.0f),
                                   lerp(corners[1], corners[2], i / 8.0f), j / 2.0f);
          const FPOINT at = CBaseGraphic::GetLayoutPoint(tool->m_pLetter, body);
          if (!outline.IsPointInside(at.x, at.y)) ++points;
        }
      const FPOINT at = CBaseGraphic::GetLayoutPoint(tool->m_pLetter, m->GetCenter());
      report += "module at " + std::to_string(at.x) + "," + std::to_string(at.y) + ": " +
                std::to_string(points) + " of 27 body points off the letter\n";
      off += points > 0;
    }
    EXPECT_EQ(off, 0) << report;
    EXPECT_GE(static_cast<int>(modules.size()), c.fewest) << report;
    EXPECT_LE(static_cast<int>(modules.size()), c.most) << report;
  }
}
