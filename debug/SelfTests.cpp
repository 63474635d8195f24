#include "debug/SelfTests.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "document/database/LayoutFileSQL.h"
#include "document/dbfile.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/stores/GraphicStore.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Timers.h"
#include "render/DrawFlags.h"

namespace {

constexpr int kBenchGraphics = 1000;
constexpr int kBenchElements = 1000;
constexpr const char* kTestDatabase = "test.db";

// The elements of one benchmark graphic in the container; answers the
// elements the walk met.
int FillAndWalk(GraphicsBenchContainer container, CGraphic& graphic, const VEC& element) {
  int walked = 0;
  switch (container) {
    case GraphicsBenchContainer::VectorList: {
      for (int i = 0; i < kBenchElements; ++i) graphic.AddVectorPlain(element);
      if (VECLIST* list = graphic.Vecs)
        for (VEC* v = list->GetNext(nullptr); v; v = list->GetNext(v)) ++walked;
      break;
    }
    case GraphicsBenchContainer::PointerVector: {
      std::vector<std::unique_ptr<VEC>> elements;
      for (int i = 0; i < kBenchElements; ++i) elements.push_back(std::make_unique<VEC>(element));
      for (auto it = elements.begin(); it != elements.end(); ++it) ++walked;
      break;
    }
    case GraphicsBenchContainer::ValueVector: {
      std::vector<VEC> elements;
      elements.clear();
      for (int i = 0; i < kBenchElements; ++i) elements.push_back(element);
      for (auto it = elements.begin(); it != elements.end(); ++it) ++walked;
      break;
    }
  }
  return walked;
}

void DumpIntList(LIST& list) {
  int position = 0;
  for (void* item = list.GetNext(nullptr); item; item = list.GetNext(item))
    TraceMsg("[%d] = %d", position++, *static_cast<const std::int32_t*>(item));
}

}  // namespace

std::string TimeGraphicsCreation(GraphicsBenchContainer container) {
  const DWORD start = GetTickCount();
  const VEC element(VT_LINE, 30.0f, 30.0f);
  int walked = 0;
  for (int i = 0; i < kBenchGraphics; ++i) {
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    walked = FillAndWalk(container, graphic, element);
  }
  const float seconds = static_cast<float>(static_cast<DWORD>(GetTickCount() - start) / 1000.0);
  const char* format = container == GraphicsBenchContainer::VectorList
                           ? "PROD: Created %d graphics in %.3f seconds (%d vecs, e %d), %.3f / sec"
                           : "RAW PTR ARRAY: Created %d graphics in %.3f seconds (%d vecs, e %d), "
                             "%.3f / sec";
  // A run within the clock's resolution counts as one millisecond.
  const double rate = kBenchGraphics / std::max(static_cast<double>(seconds), 0.001);
  const std::string text = FormatTemp(format, kBenchGraphics, static_cast<double>(seconds),
                                      kBenchGraphics * kBenchElements, walked, rate);
  AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONEXCLAMATION);
  return text;
}

int TimeGraphicStore(CLayoutEditor& editor) {
  CGraphicStore store;
  TraceMsgUngated("Adding to store...");
  DWORD start = GetTickCount();
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) store.Append(graphic, false);
  std::vector<CGraphic*> entries;
  store.GetAll(entries);
  const int stored = static_cast<int>(entries.size());
  TraceMsgUngated("Time to add %d objects to store: %d ms", stored,
                  static_cast<int>(GetTickCount() - start));

  int visits = 0;
  start = GetTickCount();
  position = nullptr;
  while (editor.GetNextGraphic(position)) ++visits;
  LIST* graphics = editor.GetGraphicList();
  TraceMsgUngated("Parts enum time: %d objects, %d ms", graphics ? graphics->GetCount() : 0,
                  static_cast<int>(GetTickCount() - start));

  start = GetTickCount();
  for (CGraphic* graphic = store.First(); graphic; graphic = store.GetNext(graphic)) ++visits;
  TraceMsgUngated("Store enum time: %d objects, %d ms", stored,
                  static_cast<int>(GetTickCount() - start));

  start = GetTickCount();
  for (int i = 0; i < stored; ++i)
    if (store.GetAt(i)) ++visits;
  TraceMsgUngated("Store [] enum time: %d objects, %d ms", stored,
                  static_cast<int>(GetTickCount() - start));

  if (stored > 0) {
    const LINKID id = store.GetAt(stored / 2)->GraphicID;
    start = GetTickCount();
    position = nullptr;
    while (CGraphic* graphic = editor.GetNextGraphic(position))
      if (graphic->GraphicID == id) break;
    TraceMsgUngated("Parts find mid: %d ms", static_cast<int>(GetTickCount() - start));
    start = GetTickCount();
    store.FindByLinkID(id);
    TraceMsgUngated("Store find mid: %d ms", static_cast<int>(GetTickCount() - start));
  }
  TraceMsgUngated("final count: %d", visits);
  return visits;
}

bool RunListArrayTest(CLayoutEditor& editor) {
  LIST numbers(sizeof(std::int32_t), "int");
  for (std::int32_t i = 0; i < 10; ++i) numbers.AddTail(&i);
  TraceMsg("int list dump");
  DumpIntList(numbers);
  std::vector<void*> items;
  numbers.ToPointerVector(items);
  std::reverse(items.begin(), items.end());
  numbers.RelinkFromVector(items);
  TraceMsg("order reversed - dump");
  DumpIntList(numbers);
  std::reverse(items.begin(), items.end());
  numbers.RelinkFromVector(items);
  TraceMsg("order reversed again - dump");
  DumpIntList(numbers);
  std::swap_ranges(items.begin() + 2, items.begin() + 4, items.begin());
  numbers.RelinkFromVector(items);
  TraceMsg("range swap - 2,3 with 0,1");
  DumpIntList(numbers);

  LIST* graphics = editor.GetGraphicList();
  if (!graphics || graphics->GetCount() < 2) return false;
  if (AppMessageBox(TranslateText("Reverse the drawing order of the whole layout?"), nullptr,
                    MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  std::vector<void*> order;
  graphics->ToPointerVector(order);
  {
    // Each graphic in turn to the front reverses the order; each move is
    // an undo action of the one step.
    CActionGroupScope group("Reverse Drawing Order", __LINE__, __FILE__);
    for (void* item : order) {
      auto* graphic = static_cast<CGraphic*>(item);
      auto* action = new CLayoutMoveOVAction(graphic, "Reverse Drawing Order", __LINE__, __FILE__);
      graphics->MoveToHead(item);
      action->Commit();
    }
  }
  UpdateLayersPanel(true);
  editor.RegenAllGraphics(true, false);
  return true;
}

std::string TestDatabasePath() { return GetDataFilePath(kTestDatabase); }

bool WriteTestDatabase(CLayoutEditor& editor) {
  const std::string path = TestDatabasePath();
  std::error_code error;
  std::filesystem::remove(path, error);
  CLayoutFileSQL file(&editor);
  file.Open(path, DBFILE::create, &editor);
  if (!file.IsOpen()) return false;
  std::string errorText;
  const bool saved = file.AltSaveLayoutData("", "", errorText) == 1;
  if (!saved) TraceMsg("%s", errorText.c_str());
  file.Close();
  return saved;
}

bool ReadTestDatabase(CLayoutEditor& editor) {
  if (AppMessageBox(TranslateText("Replace the layout by the content of \"test.db\"?"), nullptr,
                    MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  const std::string path = TestDatabasePath();
  editor.DeleteAllData();
  CLayoutFileSQL file(&editor);
  // Read-only: the creating mode would delete the file it is to read.
  file.Open(path, DBFILE::readExisting, &editor);
  int loaded = 0;
  if (file.IsOpen() && file.DBF_ReadHeader()) loaded = file.Load(&editor, path);
  file.Close();
  editor.RegenAllGraphics(true, false);
  // The history's steps were of the graphics now gone; the layout read
  // is not saved anywhere.
  editor.AfterFailedOpen(true);
  editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  UpdateLayersPanel(true);
  return loaded == 1;
}
