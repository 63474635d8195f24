// The export drawing: what it leaves out (layers not for export, text notes,
// graphics outside the selected group), the group contour it keeps, and
// the cancel by Esc after the current graphic.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/logs/LogFile.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "render/ExportDrawing.h"
#include "render/ExportHost.h"
#include "render/OutputRendering.h"
#include "render/UserCancel.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "text/TextNote.h"

namespace {

// The part editor as the export's host, with the export flags a test sets.
class TestExportHost : public CExportHost {
 public:
  // The host keeps a reference only, so the editor must outlive it; the tests make the host as a
  // local and pass the fixture's editor.
  explicit TestExportHost(CPartEditor& editor) : editor_(editor) {}
  CEditorLink& GetLink() override { return editor_; }
  HDC GetDC() override { return editor_.GetDeviceContext(); }
  WORD GetExportFlags() const override { return exportFlags; }
  int GetGuideCount() const override { return editor_.GetGuideCount(); }
  void SetPaintRect(const RECT& rect) override { editor_.SetPaintRect(rect); }
  void SetLinkedGraphicsDrawn(bool on) override { editor_.SetLinkedGraphicsDrawn(on); }
  void SetHasClipGroups(bool on) override { editor_.SetHasClipGroups(on); }
  void StepProgress(int steps) override { progress += steps; }
  // With this fixed at false, a cancel in these tests can come from the message queue alone, which
  // is how the Esc test stops the export.
  bool IsCancelRequested() override { return false; }
  void ClearCancelRequest() override {}
  void ShowCancelling() override { ++cancelShown; }
  void DrawTubeNumberLabels(int, float) override {}
  void DrawLEDRunLabels(int, float) override {}

  // Zero leaves the selection out of account; a selection test sets kExportSelectionOnly here
  // before it calls DrawForExport.
  WORD exportFlags = 0;
  int progress = 0;
  int cancelShown = 0;

 private:
  CPartEditor& editor_;
};

// Posts Esc to the thread's queue while it draws the graphic named.
class EscapingEngine : public CRecordingDrawingEngine {
 public:
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override {
    // The key is posted before the base call records the graphic, so that graphic still lands in
    // the drawn list and Esc waits in the queue until it is done. A thread message needs no
    // window.
    if (graphic == escapeAt) PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    return CRecordingDrawingEngine::DrawGraphic(graphic, dc, request, flags);
  }
  CGraphic* escapeAt = nullptr;
};

class ExportDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    editor.SetLayerList(&layers);
    layer = layers.GetAt(0);
    // Without LF_EXPORT the graphics of this layer would be left out, as those of the layer
    // Private are in the first test.
    layer->Flags |= LF_EXPORT | LF_VIEW | LF_PRINT;
    ASSERT_TRUE(surface.Create(100, 100, 0, "export"));
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    // Ten world units map to 100 pixels, so one unit is 10 pixels, and a unit square made by
    // Square lies inside the surface for x from 0 to 9.
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 100, 100};
    editor.Setup(setup);
  }
  void TearDown() override {
    // The global pointer is cleared first, so nothing can reach the editor through it once Close
    // has run.
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  CGraphic* Square(const char* name, float x, CLayer* on = nullptr) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, 1, 1, 0);
    g->CalcBoundsFromVectors();
    // The outline stays at 0 to 1 in the graphic's own coordinates and Org places it, so squares
    // made with different x values differ in place but not in shape.
    g->Org = FPOINT(x, 1);
    g->LayerID = (on ? on : layer)->GetId();
    return g;
  }
  CGroup* Group(const char* name, std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    group->SetName(name);
    group->Type = EO_GROUP;
    for (CGraphic* g : members) CBaseGraphic::SetOwnerLink(g, group);
    return group;
  }
  DRAWREQUEST Request() const {
    DRAWREQUEST request;
    request.rect = RECT{0, 0, 100, 100};
    request.stepProgress = true;
    return request;
  }
  // The lines the last export appended to its log.
  std::string LogSince(std::size_t start) {
    // Read as binary so that the byte offset taken by LogSize fits this text; in text mode line
    // ends could be translated and shift it.
    std::ifstream in(LogPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // A start at or past the end gives an empty string; substr would throw for a start past it.
    return start < all.size() ? all.substr(start) : std::string();
  }
  std::size_t LogSize() {
    // Opened at the end, the stream's position is the file's size. A log that does not exist yet
    // counts as 0, so the whole of it is then read as new.
    std::ifstream in(LogPath(), std::ios::binary | std::ios::ate);
    return in ? static_cast<std::size_t>(in.tellg()) : 0;
  }
  std::string LogPath() {
    CLogFile probe("draw-for-export.log");
    return probe.GetPath();
  }

  // As when the layout renders into a bitmap: every graphic is a
  // candidate, whatever the rectangle.
  COffscreenRenderScope offscreen;
  // Declared before the editor, which is given a pointer to it, so the list is destroyed after the
  // editor.
  CLayerList layers;
  CLayer* layer = nullptr;
  CPartEditor editor;
  CDIBRenderSurface surface;
};

TEST_F(ExportDrawingTest, LeavesOutLayersNotForExportAndTextNotes) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  CLayer* hidden = layers.Add(new CLayer("Private", false));
  hidden->Flags = LF_VIEW | LF_PRINT;  // no LF_EXPORT
  CGraphic* shown = Square("Shown", 1);
  CGraphic* off = Square("Off", 3, hidden);
  CGraphic* note = Square("Note", 5);
  note->TextNote = new CTextNote();
  note->TextNote->Flags |= TN_NEW;
  // A note read from a file without TN_NEW rides on its graphic, which is
  // drawn as on the screen.
  CGraphic* carrier = Square("Carrier", 7);
  carrier->TextNote = new CTextNote();
  carrier->TextNote->Flags &= ~TN_NEW;
  TestExportHost host(editor);
  const int frames = Globals.ShowParaTextFrames;
  const std::size_t start = LogSize();

  EXPECT_EQ(DrawForExport(host, Request()), 1);

  // The pre-render pass saw only what belongs in the output; the note is
  // collected with its layer but never drawn.
  EXPECT_EQ(engine.regenerated, (std::vector<CGraphic*>{shown, note, carrier}));
  EXPECT_EQ(engine.drawn, (std::vector<CGraphic*>{shown, carrier}));
  (void)off;
  const std::string log = LogSince(start);
  EXPECT_NE(log.find("Not drawing text note 'Note'"), std::string::npos) << log;
  EXPECT_NE(log.find("Drawing 'Shown'"), std::string::npos) << log;
  EXPECT_EQ(Globals.ShowParaTextFrames, frames);
  // One step per listed graphic, and the graphics outside each layer.
  EXPECT_GT(host.progress, 0);
}

TEST_F(ExportDrawingTest, SelectionExportKeepsTheSelectedGroupAndItsContour) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  CGraphic* a = Square("A", 0);
  CGraphic* b = Square("B", 2);
  CGraphic* c = Square("C", 4);
  CGraphic* contour = Square("Contour", 6);
  CGroup* word = Group("Word", {a, b});
  Group("Other", {c});
  // Contour is no member of Word: this link alone ties it to the group and keeps it in the output,
  // while C is logged as left out.
  contour->ContourGroup = word;
  // The swap makes the group the current object, and with kExportSelectionOnly its members a and b
  // are drawn.
  editor.SwapCurrentObject(word);
  TestExportHost host(editor);
  host.exportFlags = kExportSelectionOnly;
  const std::size_t start = LogSize();

  DrawForExport(host, Request());

  EXPECT_EQ(engine.drawn, (std::vector<CGraphic*>{a, b, contour}));
  const std::string log = LogSince(start);
  EXPECT_NE(log.find("Not drawing 'C' - not in selected group"), std::string::npos) << log;
  editor.SwapCurrentObject(nullptr);
}

TEST_F(ExportDrawingTest, SelectionExportOfAPartSkipsOtherGraphics) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  CGraphic* a = Square("A", 0);
  Square("B", 2);
  editor.SwapCurrentObject(a);
  TestExportHost host(editor);
  host.exportFlags = kExportSelectionOnly;
  DrawForExport(host, Request());
  EXPECT_EQ(engine.drawn, (std::vector<CGraphic*>{a}));
  editor.SwapCurrentObject(nullptr);
}

TEST_F(ExportDrawingTest, EscStopsAfterTheCurrentGraphicWithUserCancel) {
  EscapingEngine engine;
  ScopedRasterEngine current(&engine);
  CGraphic* first = Square("First", 0);
  Square("Second", 2);
  Square("Third", 4);
  engine.escapeAt = first;
  TestExportHost host(editor);
  const int frames = Globals.ShowParaTextFrames;
  const std::size_t start = LogSize();

  EXPECT_THROW(DrawForExport(host, Request()), UserCancel);

  // The throw comes after First is recorded and before Second is drawn, so the list holds one
  // graphic and not three.
  EXPECT_EQ(engine.drawn, (std::vector<CGraphic*>{first}));
  EXPECT_EQ(host.cancelShown, 1);
  // The global must have its old value on the way out of the throw as well, not just after a
  // normal return.
  EXPECT_EQ(Globals.ShowParaTextFrames, frames);
  EXPECT_NE(LogSince(start).find("User cancel"), std::string::npos);
}

}  // namespace
