// Font files imported into the layout editor: the dialog lists a folder's
// font files with their family and style names, an import writes a native
// font whose letters load back with the same outlines, a dropped font file
// goes through the dialog, and Save Font refuses letters without a cap
// height and writes a font that reads back as the editor holds it.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/dialogs/ProcessDialog.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/FontEditing.h"
#include "editor/LayoutDisplay.h"
#include "editor/guides/Guideline.h"
#include "editor/view/LayoutView.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPaint.h"
#include "render/ViewFlags.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontCharacterAdd.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/SpacingTableGenerator.h"
#include "ui/dialogs/AddCharDlg.h"
#include "ui/dialogs/GenSpacingTableDlg.h"
#include "ui/dialogs/ImportFontFileDlg.h"
#include "ui/dialogs/ShiftScaleDlg.h"
#include "ui/dialogs/SquareUpDlg.h"

namespace {

namespace fs = std::filesystem;

const char kSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kSerif[] = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr UINT kCmdSaveFont = 26564;
constexpr UINT kCmdSetFontCapHeight = 26285;

// The area the outline encloses (loops of one direction add, the others
// take away), Beziers flattened finely.
double OutlineArea(const VECLIST* list) {
  if (!list) return 0;
  auto* vecs = const_cast<VECLIST*>(list);
  double area = 0;
  FPOINT last;
  FPOINT start;
  for (VEC* v = vecs->GetFirst(); v; v = vecs->GetNext(v)) {
    auto edge = [&area](const FPOINT& a, const FPOINT& b) {
      area += (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y) / 2;
    };
    if (v->flags & VT_START) {
      start = v->end;
    } else if (v->flags & VT_BEZIER) {
      FPOINT points[65];
      BEZ::FromVec(last, *v).Flatten(64, points);
      for (int i = 0; i < 64; ++i) edge(points[i], points[i + 1]);
    } else if (v->flags & VT_LINE) {
      edge(last, v->end);
    }
    last = v->end;
    if (v->flags & VT_END) edge(last, start);
  }
  return std::fabs(area);
}

class FontImportTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kSans) || !fs::exists(kSerif))
      GTEST_SKIP() << "fonts-dejavu-core and fonts-liberation2";
    PrepareHost();
    fs::create_directories(root_ / "in" / "x.ttf");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(kSans, root_ / "in" / "Sans.TTF");
    fs::copy_file(kSerif, root_ / "in" / "serif.ttf");
    std::ofstream(root_ / "in" / "notes.txt") << "not a font";
    std::ofstream(root_ / "in" / "c.pfb.bak") << "not a font either";
    savedFonts_ = Globals.FontsPath;
    Globals.FontsPath = (root_ / "Fonts").string();
    store_.SetString("FontImportPath", (root_ / "in").string().c_str());
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    if (!frame_) return;
    CPartEditor::SetFontEditingEditor(nullptr);
    CloseHost();
    Globals.FontsPath = savedFonts_;
  }
  fs::path Input(const char* name) { return root_ / "in" / name; }
  fs::path SansFont() { return root_ / "Fonts" / "DejaVu-Sans-Book.fnt"; }
  int Import(const fs::path& path) {
    FontImportRequest request;
    request.path = path.string();
    return Editor().ImportFontFile(request);
  }

  std::string savedFonts_;
};

TEST_F(FontImportTest, TheDialogListsTheFolderFontFilesWithFamilyAndStyle) {
  CImportFontFileDlg dialog(nullptr, &Editor(), false);
  HWND window = dialog.Create();
  ASSERT_NE(window, nullptr);
  // The sub-folder named like a font and the other files are not listed;
  // "c.pfb.bak" contains ".pfb" and is listed with its FreeType error.
  const std::vector<std::string> lines = dialog.GetListLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Sans.TTF\tDejaVu Sans Book");
  EXPECT_EQ(lines[1].substr(0, 10), "c.pfb.bak\t");
  EXPECT_NE(lines[1].find("FreeType error"), std::string::npos);
  EXPECT_EQ(lines[2], "serif.ttf\tLiberation Serif Regular");
  EXPECT_TRUE(dialog.GetSelectedRows().empty());
  DestroyWindow(window);

  // Opened for dropped files, it scans nothing: only the added file is
  // listed, selected, and its folder becomes the dialog's.
  CImportFontFileDlg dropped(nullptr, &Editor(), true);
  window = dropped.Create();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(dropped.GetListLines().empty());
  dropped.AddDroppedFile(Input("serif.ttf").string());
  EXPECT_EQ(dropped.GetListLines(),
            std::vector<std::string>{"serif.ttf\tLiberation Serif Regular"});
  EXPECT_EQ(dropped.GetSelectedRows(), std::vector<int>{0});
  EXPECT_EQ(dropped.GetFolder(), Input("").parent_path().string());
  DestroyWindow(window);
}

TEST_F(FontImportTest, AnImportedFontLoadsBackWithTheSameOutlines) {
  ASSERT_EQ(Import(Input("Sans.TTF")), 1);
  ASSERT_TRUE(fs::exists(SansFont()));
  EXPECT_EQ(CPartEditor::GetFontEditingEditor(), &Editor());
  EXPECT_EQ(Editor().GetFontState().fontName, "DejaVu Sans Book");
  EXPECT_EQ(Editor().GetWindowPath(), SansFont().string());
  EXPECT_LE(Editor().GetGraphicCount(), kMaxImportedFontChars);
  // Sized so that the top of "X" lies at 10, arranged from "A" on.
  CGraphic* x = Editor().FindChar('X');
  ASSERT_NE(x, nullptr);
  EXPECT_NEAR(x->Vecs->GetBounds().top, 10, 1e-3);
  void* position = nullptr;
  EXPECT_EQ(Editor().GetNextGraphic(position)->Name[0], 'A');
  // The space has no outline and is left out.
  EXPECT_EQ(Editor().FindChar(' '), nullptr);

  auto* font = dynamic_cast<CKestrovaFont*>(
      CFontManager::Instance().GetFont(SansFont().string().c_str(), true));
  ASSERT_NE(font, nullptr);
  for (int code : {'A', 'o'}) {
    SCOPED_TRACE(static_cast<char>(code));
    CGraphic* edited = Editor().FindChar(code);
    ASSERT_NE(edited, nullptr);
    CGraphic loaded;
    font->LoadCharGraphic(code, loaded, 1);
    ASSERT_GT(font->LoadGraphicOutline(loaded, false), 0);
    const double area = OutlineArea(edited->Vecs);
    EXPECT_GT(area, 1);
    EXPECT_NEAR(OutlineArea(loaded.Vecs), area, 1e-3);
    loaded.Delete();
  }
  // Spacing was generated: the pair "AV" is tighter than neutral, stored
  // in the table of "V" at the position of "A".
  CGraphic* v = Editor().FindChar('V');
  ASSERT_NE(v, nullptr);
  const int column = Editor().GetFontState().charMap['A'] - 1;
  ASSERT_GE(column, 0);
  EXPECT_LT(v->CharTable[column], 150);
}

TEST_F(FontImportTest, OutlineStepsBecomeLoopsOfLinesAndCubics) {
  using Step = FontFileFace::Step;
  auto step = [](Step::Kind kind, std::vector<float> xy) {
    Step s;
    s.kind = kind;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
      s.x[i / 2] = xy[i];
      s.y[i / 2] = xy[i + 1];
    }
    return s;
  };
  CGraphic letter;
  AppendFontOutline(
      letter, {step(Step::Move, {0, 0}), step(Step::Conic, {3, 3, 6, 0}), step(Step::Line, {0, 0}),
               step(Step::Move, {10, 0}), step(Step::Cubic, {11, 1, 12, 1, 13, 0})});
  ASSERT_NE(letter.Vecs, nullptr);
  std::vector<VEC> vecs;
  for (VEC* v = letter.Vecs->GetFirst(); v; v = letter.Vecs->GetNext(v)) vecs.push_back(*v);
  ASSERT_EQ(vecs.size(), 5u);
  EXPECT_TRUE(vecs[0].IsStart());
  ASSERT_TRUE(vecs[1].IsBezier());
  const BEZ quadratic = BEZ::FromVec(vecs[0].end, vecs[1]);
  EXPECT_NEAR(quadratic.p1.x, 2, 1e-6);
  EXPECT_NEAR(quadratic.p1.y, 2, 1e-6);
  EXPECT_NEAR(quadratic.p2.x, 4, 1e-6);
  EXPECT_NEAR(quadratic.p2.y, 2, 1e-6);
  EXPECT_NEAR(quadratic.p3.x, 6, 1e-6);
  // A move ends the loop before it; the last element ends its own.
  EXPECT_TRUE(vecs[2].IsLine() && vecs[2].IsEnd());
  EXPECT_TRUE(vecs[3].IsStart());
  EXPECT_TRUE(vecs[4].IsBezier() && vecs[4].IsEnd());
  letter.Delete();
}

TEST_F(FontImportTest, AnUpperCaseTtfDroppedOnTheViewIsImportedThroughTheDialog) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Input("Sans.TTF").string().c_str()),
                QUrl::fromLocalFile(Input("notes.txt").string().c_str())});
  QObject* widget = WindowWidget(Editor().GetWorkWindow());
  ASSERT_NE(widget, nullptr);
  QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  widget->event(&drop);
  Pump();
  EXPECT_TRUE(fs::exists(SansFont()));
  // Only the font of the drop was listed and imported; the dialog blanked
  // the workspace after it.
  EXPECT_FALSE(fs::exists(root_ / "Fonts" / "Liberation-Serif-Regular.fnt"));
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_EQ(store_.GetString("FontImportPath", ""), Input("").parent_path().string());
}

TEST_F(FontImportTest, SaveFontNeedsEveryCapHeightAndWritesWhatTheEditorHolds) {
  FontImportRequest request;
  request.path = Input("serif.ttf").string();
  request.save = false;
  ASSERT_EQ(Editor().ImportFontFile(request), 1);
  const fs::path target = root_ / "Fonts" / "Serif.fnt";
  Editor().SetDocumentPath(target.string());

  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdSaveFont, 0);
  Pump();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.substr(0, 44),
            "The A character needs the Cap Height set.\n\nS");
  EXPECT_FALSE(fs::exists(target));

  // The cap height taken from the selected "X" goes to every letter.
  std::vector<CGraphic*> letters = Editor().GetCharacters();
  Editor().SelectGraphic(Editor().FindChar('X'));
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdSetFontCapHeight, 0);
  Pump();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[1].text,
            std::to_string(letters.size()) + " letters' X height set to 10.0");
  for (CGraphic* letter : letters) EXPECT_NEAR(letter->LEDParams.FontCapHeight, 10, 1e-3);
  // A character without advance is dropped from the file.
  CGraphic* dropped = Editor().FindChar('~');
  ASSERT_NE(dropped, nullptr);
  dropped->Size.cx = 0;
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdSaveFont, 0);
  Pump();
  ASSERT_TRUE(fs::exists(target));
  EXPECT_TRUE(fs::exists(root_ / "Fonts" / "Serif.fgd"));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(Editor().GetWindowPath(), target.string());

  CKestrovaFont font;
  ASSERT_TRUE(font.OpenReadOnly(target.string()));
  font.ReadHeaderAndRecord();
  ASSERT_EQ(font.LoadMasterSpacingTable(true), 1);
  EXPECT_STREQ(font.Title, "Liberation Serif Regular");
  EXPECT_FALSE(font.HasChar('~'));
  for (CGraphic* letter : letters) {
    const int code = static_cast<unsigned char>(letter->Name[0]);
    if (code == '~') continue;
    SCOPED_TRACE(code);
    const FONTCHARREC* record = font.GetCharRecord(code);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->IsEmpty());
    EXPECT_FLOAT_EQ(record->Width, letter->Size.cx);
    EXPECT_FLOAT_EQ(record->Bounds.right, letter->Actual.right);
    EXPECT_EQ(font.GetCharMapEntry(code), Editor().GetFontState().charMap[code]);
    EXPECT_EQ(std::memcmp(record->Table, letter->CharTable, kLargeTableBytes), 0);
    // The outline is parsed when first asked for.
    ASSERT_TRUE(font.HasCharOutline(code));
    ASSERT_NE(record->Outline, nullptr);
    EXPECT_NEAR(OutlineArea(record->Outline.get()), OutlineArea(letter->Vecs), 1e-4);
  }
}

}  // namespace

// ---- Opening a native font in the editor.

class FontEditorLoadTest : public FontImportTest {
 protected:
  // The imported sans font keeping only the characters of the text,
  // saved at the path.
  void SaveOnly(const std::string& keep, const fs::path& path) {
    ASSERT_EQ(Import(Input("Sans.TTF")), 1);
    for (CGraphic* part : Editor().GetCharacters())
      if (keep.find(part->Name[0]) == std::string::npos) Editor().DeleteGraphic(part, false, false);
    Editor().RenumberCharacterMap();
    ASSERT_EQ(Editor().SaveFont(path.string().c_str(), nullptr), 1);
  }
  int Open(const fs::path& path) { return LoadLayout(Editor(), path.string().c_str(), 0, 0); }
  std::vector<Guideline> Guides() {
    std::vector<Guideline> all;
    void* position = nullptr;
    while (const Guideline* g = Editor().GetNextGuide(position)) all.push_back(*g);
    return all;
  }
};

TEST_F(FontEditorLoadTest, AFontOpensAsItsCharactersAndSavesBackAsItWas) {
  ASSERT_EQ(Import(Input("Sans.TTF")), 1);
  // What the import left in the editor, by code.
  struct Kept {
    int code;
    double area;
    float width;
    BYTE map;
    std::vector<int> table;
  };
  std::vector<Kept> before;
  const FontEditState imported = Editor().GetFontState();
  for (CGraphic* part : Editor().GetCharacters()) {
    const int code = static_cast<unsigned char>(part->Name[0]);
    before.push_back({code, OutlineArea(part->Vecs), part->Size.cx, imported.charMap[code],
                      std::vector<int>(part->CharTable, part->CharTable + 30)});
  }
  Guideline user;
  user.Set(0, 5.5f, kGuideHorizontal);
  Editor().AddGuide(user, false);
  ASSERT_EQ(Editor().SaveFont(SansFont().string().c_str(), nullptr), 1);
  MessageBoxScript::Clear();

  ASSERT_EQ(Open(SansFont()), 1);
  EXPECT_TRUE(Editor().IsFontMode());
  EXPECT_EQ(CPartEditor::GetFontEditingEditor(), &Editor());
  EXPECT_EQ(Editor().GetWindowPath(), SansFont().string());
  EXPECT_EQ(Editor().GetFontState().fontName, "DejaVu Sans Book");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  ASSERT_EQ(Editor().GetCharacters().size(), before.size());
  for (const Kept& kept : before) {
    SCOPED_TRACE(kept.code);
    CGraphic* part = Editor().FindChar(kept.code);
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(OutlineArea(part->Vecs), kept.area, 1e-3);
    EXPECT_NEAR(part->Size.cx, kept.width, 1e-3);
    EXPECT_EQ(Editor().GetFontState().charMap[kept.code], kept.map);
    EXPECT_EQ(std::vector<int>(part->CharTable, part->CharTable + 30), kept.table);
  }
  // The user's guide came back after the rows' own.
  const std::vector<Guideline> guides = Guides();
  ASSERT_FALSE(guides.empty());
  EXPECT_EQ(guides.back().flags, kGuideHorizontal);
  EXPECT_FLOAT_EQ(guides.back().y, 5.5f);
  EXPECT_EQ(std::count_if(guides.begin(), guides.end(),
                          [](const Guideline& g) { return !(g.flags & kGuideFixed); }),
            1);
}

TEST_F(FontEditorLoadTest, CapitalsAloneMakeTwoRowsAndAnOldGuideFileGivesItsGuide) {
  const fs::path path = root_ / "Fonts" / "Caps.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZa", path));
  // A guide file of the older form: one horizontal record at 5.0.
  {
    std::ofstream fgd(root_ / "Fonts" / "Caps.fgd", std::ios::binary);
    const unsigned char record[] = {0x11, 0x27, 1, 0, 1, 0, 0x00, 0x00, 0xA0, 0x40};
    fgd.write(reinterpret_cast<const char*>(record), sizeof record);
  }
  ASSERT_EQ(Open(path), 1);
  for (char c = 'A'; c <= 'Z'; ++c) {
    CGraphic* part = Editor().FindChar(c);
    ASSERT_NE(part, nullptr) << c;
    // "N" starts the second row, 16 below the first.
    EXPECT_FLOAT_EQ(part->Org.y, c < 'N' ? 64 : 48) << c;
  }
  EXPECT_FLOAT_EQ(Editor().FindChar('A')->Org.x, 0);
  EXPECT_FLOAT_EQ(Editor().FindChar('N')->Org.x, 0);
  const std::vector<Guideline> guides = Guides();
  // "a" but no "x": the third row's x-height line lies on its baseline.
  std::vector<float> xLines;
  for (const Guideline& g : guides)
    if (g.flags == 2056) xLines.push_back(g.y);
  EXPECT_EQ(xLines, std::vector<float>{32});
  ASSERT_FALSE(guides.empty());
  EXPECT_EQ(guides.back().flags, kGuideHorizontal);
  EXPECT_FLOAT_EQ(guides.back().y, 5.0f);
}

TEST_F(FontEditorLoadTest, TheEditorsSettingsBecomeTheViewsWhenAFontOpens) {
  const fs::path path = root_ / "Fonts" / "Two.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("AB", path));
  store_.SetString("fShowGuides", "0");
  store_.SetString("fAutoSquare", "0");
  store_.SetString("fShowLoopDir", "1");
  store_.SetString("fShowRulers", "0");
  Editor().SetViewFlags(kViewShowColors | kViewShowStrokes | kViewShowGuides, true);
  ASSERT_EQ(Open(path), 1);
  const WORD flags = Editor().CPartEditor::GetViewFlags();
  EXPECT_EQ(flags & (kViewShowGuides | kViewAutoSquare | kViewShowColors | kViewShowStrokes), 0);
  EXPECT_EQ(flags & (kViewShowLoopDir | kViewShowNodeMarkers),
            kViewShowLoopDir | kViewShowNodeMarkers);
  EXPECT_FALSE(Editor().HasRulers());
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  EXPECT_FLOAT_EQ(gridX, 10);
  EXPECT_FLOAT_EQ(gridY, 10);
  // Applied again with the same arrangement in other letter case, the
  // characters go back to their rows; a new arrangement leaves them.
  CGraphic* b = Editor().FindChar('B');
  ASSERT_NE(b, nullptr);
  const FPOINT row = b->Org;
  b->Org = FPOINT(row.x + 40, row.y - 40);
  store_.SetString("szFontArrangement", "!");
  Editor().ApplyFontEditorSettings(false);
  EXPECT_FLOAT_EQ(b->Org.x, row.x);
  EXPECT_FLOAT_EQ(b->Org.y, row.y);
  b->Org = FPOINT(row.x + 40, row.y - 40);
  store_.SetString("szFontArrangement", "BA");
  Editor().ApplyFontEditorSettings(false);
  EXPECT_FLOAT_EQ(b->Org.x, row.x + 40);
}

TEST_F(FontEditorLoadTest, ADamagedFontSaysSoAndLeavesTheEditorCleared) {
  const fs::path path = root_ / "Fonts" / "Broken.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("AB", path));
  // The file cut inside its header.
  fs::resize_file(path, 100);
  MessageBoxScript::Clear();
  ASSERT_EQ(Open(path), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Can't load font " + path.string());
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_FALSE(Editor().IsFontMode());
}

TEST_F(FontEditorLoadTest, ShiftScaleHalvesEveryCharacterInOneStepAndUndoTakesItBack) {
  const fs::path path = root_ / "Fonts" / "Caps.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("AHO", path));
  ASSERT_EQ(Open(path), 1);
  std::vector<double> areas;
  for (CGraphic* part : Editor().GetCharacters()) areas.push_back(OutlineArea(part->Vecs));
  const int steps = Editor().m_pHistory->GetSize();
  // Through the dialog: a text that is no number and a height of 0 are
  // refused, each with a message, and the dialog stays; 20 is applied.
  std::vector<std::string> shown;
  {
    ModalScript script([&](HWND dialog) {
      char text[32] = {};
      GetDlgItemText(dialog, kShiftScaleHeight, text, sizeof text);
      shown.push_back(text);
      SetDlgItemText(dialog, kShiftScaleHeight, "abc");
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
      SetDlgItemText(dialog, kShiftScaleHeight, "0");
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
      shown.push_back(IsWindowVisible(dialog) ? "open" : "closed");
      SetDlgItemText(dialog, kShiftScaleHeight, " 20 ");
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(CShiftScaleDlg(Editor(), nullptr).DoModal(), IDOK);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10.000", "open"}));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Please enter a number.");
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1) << "one group";
  std::size_t i = 0;
  for (CGraphic* part : Editor().GetCharacters()) {
    EXPECT_NEAR(OutlineArea(part->Vecs), areas[i++] / 4, 1e-3) << part->Name;
    EXPECT_NEAR(part->Vecs->GetBounds().left, 0, 1e-4) << part->Name;
  }
  EXPECT_FLOAT_EQ(store_.GetFloat(nullptr, "yCurStd", "10"), 20);
  Editor().m_pHistory->Undo();
  i = 0;
  for (CGraphic* part : Editor().GetCharacters())
    EXPECT_NEAR(OutlineArea(part->Vecs), areas[i++], 1e-3) << part->Name;
}

TEST_F(FontEditorLoadTest, TheSquareUpDialogStoresItsSettingsAndSquaresTheCharactersUp) {
  const fs::path path = root_ / "Fonts" / "Caps.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("AHO", path));
  ASSERT_EQ(Open(path), 1);
  // With no character current, OK squares up every character as one step.
  Editor().DeselectObj(false);
  std::vector<std::string> shown;
  ModalScript script([&](HWND dialog) {
    char angle[32] = {}, snap[32] = {};
    GetDlgItemText(dialog, kSquareUpAngle, angle, sizeof angle);
    GetDlgItemText(dialog, kSquareUpSnap, snap, sizeof snap);
    shown = {angle, snap};
    SetDlgItemText(dialog, kSquareUpAngle, "1.5");
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  const int steps = Editor().m_pHistory->GetSize();
  CSquareUpDlg::Run(Editor(), nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"1.000", "0.060"}));
  EXPECT_FLOAT_EQ(store_.GetFloat(nullptr, "MaxAngle", "1"), 1.5f);
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1) << "one group";
}

// ---- Adding drawn characters to a font file.

class FontAddCharacterTest : public FontEditorLoadTest {
 protected:
  // A square 5 units wide drawn between guides at 20 and 45 (25 apart).
  void MakeSquare(CGraphic& shape, float left = 3) {
    shape.Create(nullptr, nullptr, false);
    VECLIST list;
    const std::string l = std::to_string(left), r = std::to_string(left + 5);
    AddShape(list, "S " + l + ",20 L " + r + ",20 L " + r + ",45 L " + l + ",45 L " + l + ",20 E");
    shape.SetVectors(&list, false, true, false);
    shape.CalcBoundsFromVectors();
  }
  AddCharacterRequest Request(const std::string& font, const std::string& character) {
    AddCharacterRequest request;
    request.fontName = font;
    request.character = character;
    request.guideA = 45;  // the wrong way round on purpose
    request.guideB = 20;
    return request;
  }
  std::unique_ptr<CKestrovaFont> Read(const fs::path& path) {
    auto font = std::make_unique<CKestrovaFont>();
    EXPECT_TRUE(font->OpenReadOnly(path.string()));
    font->ReadHeaderAndRecord();
    font->LoadMasterSpacingTable(true);
    return font;
  }
};

TEST_F(FontAddCharacterTest, AShapeBetweenItsGuidesBecomesACharacterOnTheDesignGrid) {
  CGraphic shape;
  MakeSquare(shape);
  AddCharacterRequest request = Request("Drawn", "A");
  request.description = "Drawn Font";
  ASSERT_EQ(AddCharacterToFont(shape, request), 1);
  const fs::path path = root_ / "Fonts" / "Drawn.fnt";
  auto font = Read(path);
  EXPECT_STREQ(font->Title, "Drawn Font");
  CGraphic a;
  font->LoadCharGraphic('A', a, 1);
  ASSERT_GT(font->LoadGraphicOutline(a, false), 0);
  // 25 units between the guides: scaled by 0.4, the square 2 wide and 10
  // tall from the origin.
  const FRECT b = a.Vecs->GetBounds();
  EXPECT_NEAR(b.left, 0, 1e-4);
  EXPECT_NEAR(b.bottom, 0, 1e-4);
  EXPECT_NEAR(b.right, 2, 1e-4);
  EXPECT_NEAR(b.top, 10, 1e-4);
  a.Delete();
  // A code of 128 or more takes its own map entry, the second column.
  CGraphic other;
  MakeSquare(other);
  ASSERT_EQ(AddCharacterToFont(other, Request("Drawn", "\xC9")), 1);
  font = Read(path);
  EXPECT_EQ(font->GetCharMapEntry(0xC9), 2);
  EXPECT_TRUE(font->HasChar(0xC9));
  // A new font of the same name, once the user agrees, starts afresh.
  MessageBoxScript::Push(IDOK);
  CGraphic fresh;
  MakeSquare(fresh);
  request.character = "B";
  ASSERT_EQ(AddCharacterToFont(fresh, request), 1);
  font = Read(path);
  EXPECT_EQ(font->PartCount, 1);
  EXPECT_TRUE(font->HasChar('B'));
  EXPECT_FALSE(font->HasChar('A'));
  shape.Delete();
  other.Delete();
  fresh.Delete();
}

TEST_F(FontAddCharacterTest, TheHundredAndFirstCharacterRewritesTheFontWithWideTables) {
  CGraphic shape;
  MakeSquare(shape);
  for (int i = 0; i < 100; ++i) {
    const std::string code(1, static_cast<char>(33 + i));
    ASSERT_EQ(AddCharacterToFont(shape, Request("Many", code)), 1) << i;
  }
  const fs::path path = root_ / "Fonts" / "Many.fnt";
  const auto before = fs::file_size(path);
  auto font = Read(path);
  EXPECT_EQ(font->PartCount, 100);
  font.reset();

  // A conversion that cannot write its new file leaves the old font whole:
  // a copy in a folder made read-only for the user who adds (a user other
  // than root, whom folder rights do not stop).
  {
    std::string pattern = (fs::temp_directory_path() / "lumaform-readonly-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    ::chmod(folder.c_str(), 0755);
    const fs::path copy = folder / "Many.fnt";
    fs::copy_file(path, copy);
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(::chown(copy.c_str(), kNobody, kNobody), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(10);
      ::chmod(folder.c_str(), 0555);
      ::_exit(AddCharacterToFont(shape, Request(copy.string(), "\xE9")) == 0 ? 0 : 11);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(copy), before);
    auto kept = Read(copy);
    EXPECT_EQ(kept->PartCount, 100);
    kept.reset();
    fs::remove_all(folder);
  }

  ASSERT_EQ(AddCharacterToFont(shape, Request("Many", "\xE9")), 1);
  font = Read(path);
  EXPECT_EQ(font->PartCount, 101);
  for (int code : {33, 132, 0xE9}) {
    SCOPED_TRACE(code);
    CGraphic letter;
    font->LoadCharGraphic(code, letter, 1);
    EXPECT_GT(font->LoadGraphicOutline(letter, false), 0);
    letter.Delete();
  }
  shape.Delete();
}

TEST_F(FontAddCharacterTest, TheCommandNeedsTwoGuidesAndItsDialogAddsToTheChosenFont) {
  CGraphic shape;
  MakeSquare(shape);
  ASSERT_EQ(AddCharacterToFont(shape, Request("Kept", "A")), 1);
  // Without guides the command says what it needs.
  MessageBoxScript::Clear();
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 298, 0);
  Pump();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("two horizontal guides"), std::string::npos);
  float lower = 0, upper = 0;
  Editor().AddHorizontalGuide(45, 0);
  Editor().AddHorizontalGuide(20, 0);
  ASSERT_TRUE(Editor().IsGuidePairPresent(lower, upper));
  EXPECT_FLOAT_EQ(lower, 20);
  EXPECT_FLOAT_EQ(upper, 45);

  // The dialog opens cut above the new-font boxes, lists the folder's
  // fonts, and adds "B" to the one chosen.
  EXPECT_EQ(CAddCharDlg::ListFontFiles(), std::vector<std::string>{"Kept.fnt"});
  CAddCharDlg dialog(nullptr, shape, lower, upper);
  HWND window = dialog.Create();
  ASSERT_NE(window, nullptr);
  RECT whole{}, marker{};
  GetWindowRect(window, &whole);
  GetWindowRect(GetDlgItem(window, kAddCharCutNewFont), &marker);
  EXPECT_EQ(whole.bottom, marker.top);
  HWND list = GetDlgItem(window, kAddCharFontList);
  SendMessage(list, CB_SETCURSEL, 0, 0);
  SendMessage(window, WM_COMMAND, MAKEWPARAM(kAddCharFontList, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(list));
  SetDlgItemText(window, kAddCharCharacter, "B");
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindowVisible(window)) << "ended after adding";
  DestroyWindow(window);
  EXPECT_EQ(store_.GetString("szGEFont", ""), "Kept.fnt");
  auto font = Read(root_ / "Fonts" / "Kept.fnt");
  EXPECT_TRUE(font->HasChar('A'));
  EXPECT_TRUE(font->HasChar('B'));

  // A new font needs its name and description: OK stays open without them.
  window = dialog.Create();
  SendMessage(window, WM_COMMAND, kAddCharNewFont, 0);
  GetWindowRect(window, &whole);
  GetWindowRect(GetDlgItem(window, kAddCharCutEnd), &marker);
  EXPECT_EQ(whole.bottom, marker.top);
  SetDlgItemText(window, kAddCharCharacter, "C");
  SetDlgItemText(window, kAddCharNewName, "Fresh");
  SendMessage(window, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(IsWindowVisible(window)) << "no description";
  SetDlgItemText(window, kAddCharDescription, "Fresh Font");
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindowVisible(window));
  DestroyWindow(window);
  EXPECT_TRUE(Read(root_ / "Fonts" / "Fresh.fnt")->HasChar('C'));
  shape.Delete();
}

TEST_F(FontEditorLoadTest, TheSpacingDialogTakesItsSettingsAndTheCommandWritesTheTables) {
  // The dialog: a count above 51 beeps and stays, a mode is taken at once.
  CSpacingTableGenerator generator;
  CGenSpacingTableDlg dialog(nullptr, generator);
  HWND window = dialog.Create();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(window, kSpacingModeAll), BST_CHECKED);
  SendMessage(window, WM_COMMAND, kSpacingModeSkipLowerCase, 0);
  EXPECT_EQ(generator.mode, kSpacingModeSkipLowerCase);
  EXPECT_EQ(IsDlgButtonChecked(window, kSpacingModeAll), BST_UNCHECKED);
  SetDlgItemText(window, kGenSpacingSlices, "52");
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(generator.sliceCount, 31);
  SetDlgItemText(window, kGenSpacingSlices, "0");
  SendMessage(window, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(generator.sliceCount, 0);
  DestroyWindow(window);

  // The command on an open font: with no heights measured every byte is
  // neutral.
  const fs::path path = root_ / "Fonts" / "Caps.fnt";
  ASSERT_NO_FATAL_FAILURE(SaveOnly("AVT", path));
  ASSERT_EQ(Open(path), 1);
  CGraphic* v = Editor().FindChar('V');
  ASSERT_NE(v, nullptr);
  const int column = Editor().GetFontState().charMap['A'] - 1;
  ASSERT_NE(v->CharTable[column], 150) << "the import kerned AV";
  ModalScript script([](HWND current) {
    SetDlgItemText(current, kGenSpacingSlices, "0");
    SendMessage(current, WM_COMMAND, IDOK, 0);
  });
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 12001, 0);
  Pump();
  for (CGraphic* part : Editor().GetCharacters())
    for (int k = 0; k < 3; ++k) EXPECT_EQ(part->CharTable[k], 150) << part->Name << k;
  EXPECT_EQ(GetOpenProcessDialog(), nullptr) << "the process dialog is closed";
}

// The dark pixels of the editor's work window, drawn anew.
int DarkPixels(CLayoutEditor& editor, const fs::path& shot) {
  editor.ZoomAllCmd();
  InvalidateRect(editor.GetWorkWindow(), nullptr, TRUE);
  DispatchQueuedMessages();
  if (!SaveWindowImage(editor.GetWorkWindow(), shot.string().c_str())) return -1;
  const QImage image(QString::fromStdString(shot.string()));
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 64) ++dark;
  return dark;
}

TEST_F(FontEditorLoadTest, TheCharactersOfAnOpenedOrImportedFontAreDrawn) {
  const fs::path path = root_ / "Fonts" / "Three.fnt";
  fs::copy_file(fs::path(FixturesFolder()) / "fonts" / "v12-three.fnt", path);
  ASSERT_EQ(Open(path), 1);
  // The font editor draws the three characters' outlines with their nodes.
  EXPECT_GT(DarkPixels(Editor(), root_ / "opened.png"), 1500);
  ASSERT_EQ(Import(Input("Sans.TTF")), 1);
  EXPECT_GT(DarkPixels(Editor(), root_ / "imported.png"), 2000);
}

TEST_F(FontEditorLoadTest, ShiftScaleScalesThePairSpacingWithTheOutlines) {
  // "c" is set 1 unit closer after "B" (byte 100 in B's column); at half
  // the size it is set half a unit closer, and undo brings the byte back.
  const fs::path path = root_ / "Fonts" / "Three.fnt";
  fs::copy_file(fs::path(FixturesFolder()) / "fonts" / "v12-three.fnt", path);
  ASSERT_EQ(Open(path), 1);
  CGraphic* b = Editor().FindChar('B');
  CGraphic* c = Editor().FindChar('c');
  ASSERT_TRUE(b && c);
  const int column = Editor().GetFontState().charMap['B'] - 1;
  ASSERT_EQ(c->CharTable[column], 100);
  Editor().DeselectObj(false);
  Editor().ShiftScaleCharacters(0, 20);
  EXPECT_EQ(Editor().FindChar('c')->CharTable[column], 125);
  b = Editor().FindChar('B');
  c = Editor().FindChar('c');
  EXPECT_FLOAT_EQ(c->Org.x, b->Org.x + b->Actual.right - 0.5f);
  // Ten times larger: -0.5 and +0.26 become -5.0 and +2.6, beyond what a
  // byte holds (-3.0 to +2.1), and stay at its ends.
  Editor().ShiftScaleCharacters(0, 1);
  EXPECT_EQ(Editor().FindChar('c')->CharTable[column], 0);
  EXPECT_EQ(Editor().FindChar('A')->CharTable[2], 255);
  Editor().m_pHistory->Undo();
  Editor().m_pHistory->Undo();
  EXPECT_EQ(Editor().FindChar('c')->CharTable[column], 100);
  EXPECT_EQ(Editor().FindChar('A')->CharTable[2], 175);
}
