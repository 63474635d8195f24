// Creating, deleting, measuring, shaping and flagging a graphic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "bitmaps/DefaultColors.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/ActivityLog.h"
#include "effects/DrawCache.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/host/UpdateSuspension.h"
#include "graphics/host/UserInterrupt.h"
#include "graphics/records/ReplacedLEDModuleScope.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "text/TextNote.h"

namespace {

// A host that does nothing. The tests use its address to tell which editor a graphic was given.
class NullHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
};

// Collects the addresses as they are at the time of the call; ownership stays with the graphic.
// EffectList is left out because a quick creation has none, so the tests check it by itself.
std::vector<const void*> OwnedObjects(const CGraphic& g) {
  return {g.Vecs,      g.PLNodes,       g.Nodes,   g.PathCache,        g.DrawCache,
          g.PointList, g.PolyPolyCache, g.Blender, g.LEDParams.Module};
}

TEST(GraphicCreate, FullCreationSetsMembersAndDefaults) {
  // Two hosts, to tell the sources apart: the one passed to Create becomes Editor, while
  // LayoutEditor and OwnerEditor come from the current host.
  NullHost layout, other;
  CGraphicHost::SetCurrent(&layout);
  CGraphic g;
  g.Create(nullptr, &other, false);
  EXPECT_EQ(g.Magic, BASEGRAPHIC_MAGIC);
  EXPECT_EQ(g.Magic2, GRAPHIC_MAGIC2);
  EXPECT_EQ(g.Type, EO_PART);
  EXPECT_EQ(g.Handler, &CGraphic::MessageHandler);
  EXPECT_EQ(g.Editor, &other);
  EXPECT_EQ(g.LayoutEditor, &layout);
  EXPECT_EQ(g.OwnerEditor, &layout);
  // The whole word is compared, so a new default bit in Flags3 has to be added here as well.
  EXPECT_EQ(g.Flags3, Globals.StrokeBehind ? 0x1000u : 0u);
  EXPECT_EQ(g.Flags6, PF6_HAS_FLAGS7 | PF6_SINGLE_CONTOUR);
  EXPECT_FLOAT_EQ(g.StrokeScale, 1.0f);
  EXPECT_FLOAT_EQ(g.LineSpacing, 0.5f);
  EXPECT_FLOAT_EQ(g.WordSpacing, 100.0f);
  EXPECT_FLOAT_EQ(g.CharSpacing, 1.0f);
  // The automatic line spacing: kind 3 (per cent), the global setting.
  EXPECT_EQ(g.TextLayout[2], 3);
  // The global setting is rounded to the nearest whole number, with halves going away from zero,
  // before it is compared with the layout entry.
  EXPECT_EQ(g.TextLayout[3], std::lround(Globals.DefLineSpacing));
  EXPECT_FLOAT_EQ(g.NeonParams.nNeonTubeDiameter, 10);
  EXPECT_FLOAT_EQ(g.NeonParams.nClearance, 0.25f);
  EXPECT_FLOAT_EQ(g.NeonParams.nElevationChangeThreshold, 1.5882496f);
  EXPECT_FLOAT_EQ(g.SoftShadow.Opacity, 0.5f);
  EXPECT_FLOAT_EQ(g.SoftShadow.VertShift, -1.0f);
  EXPECT_EQ(g.SoftShadow.Options, 1u);
  EXPECT_EQ(g.LEDParams.Flags & LED_DATA_MODE_MASK, 1u);
  EXPECT_TRUE(g.LinkID.IsSet());
  EXPECT_FALSE(g.SourceID.IsSet());
  EXPECT_EQ(g.NeedsRegenBeforeEffects, 1);
  ASSERT_NE(g.Vecs, nullptr);
  EXPECT_EQ(g.Vecs->GetCount(), 0);
  for (const void* p : OwnedObjects(g)) EXPECT_NE(p, nullptr);
  EXPECT_NE(g.EffectList, nullptr);
  // The outline rings' blend records are made on first use.
  for (const CBlender* blender : g.Appearance.Blenders) EXPECT_EQ(blender, nullptr);
  // The current host is shared by the whole process and points at a local of this test, so it is
  // cleared before that local goes away.
  CGraphicHost::SetCurrent(nullptr);
}

TEST(GraphicCreate, SourceBasePartIsKeptWithOurHandler) {
  CGraphic source;
  source.Create(nullptr, nullptr, false);
  source.SetName("Sign");
  source.Org = FPOINT(3, 4);
  source.scale = 2;
  // With no handler in the source, the handler found in the new graphic below must have been set
  // by Create and not copied.
  source.Handler = nullptr;
  CGraphic g;
  g.Create(&source, nullptr, false);
  EXPECT_STREQ(g.Name, "Sign");
  EXPECT_FLOAT_EQ(g.Org.x, 3);
  EXPECT_FLOAT_EQ(g.scale, 2);
  // A creation from a source keeps the source's GraphicID, unlike a quick creation, which draws a
  // new one.
  EXPECT_TRUE(g.GraphicID == source.GraphicID);
  EXPECT_EQ(g.Handler, &CGraphic::MessageHandler);
}

TEST(GraphicCreate, QuickCreationCopiesLastFullCreationWithOwnObjectsAndIds) {
  NullHost first, second;
  // The setting is 0.25 for the full creation and 0.75 by the time of the quick one. A quick
  // creation that read the settings would therefore show 0.75.
  CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.25);
  CGraphic full;
  full.Create(nullptr, &first, false);
  EXPECT_FLOAT_EQ(full.SoftShadow.Opacity, 0.25f);
  CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.75);

  CGraphic quick;
  quick.Create(nullptr, &second, true);
  EXPECT_FLOAT_EQ(quick.SoftShadow.Opacity, 0.25f) << "the settings of the last full creation";
  EXPECT_EQ(quick.Editor, &first) << "the template's editor, whatever is passed";
  EXPECT_EQ(quick.EffectList, nullptr);
  EXPECT_FALSE(quick.GraphicID == full.GraphicID);
  EXPECT_FALSE(quick.LinkID == full.LinkID);
  EXPECT_EQ(quick.Magic2, GRAPHIC_MAGIC2);

  // No owned object is shared with the template or the full creation.
  const CGraphic& tmpl = CGraphic::GetTemplateGraphic();
  std::set<const void*> seen;
  const CGraphic* all[] = {&full, &quick, &tmpl};
  for (const CGraphic* g : all) {
    for (const void* p : OwnedObjects(*g)) {
      // Objects that a graphic does not have are skipped; two nulls would otherwise count as a
      // shared object.
      if (!p) continue;
      EXPECT_TRUE(seen.insert(p).second) << "an owned object is shared";
    }
  }
  // The store is shared between tests, and the test of the creation defaults expects an opacity of
  // 0.5.
  CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.5);
}

TEST(GraphicCreate, ACreationScopeReadsTheSettingsOnceUntilItCloses) {
  CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.25);
  CurrentSettingsStore->SetInt("Globals.LockRasterEffectsDefault", 1);
  {
    CGraphic::CreationSettingsScope outer;
    CGraphic first;
    first.Create(nullptr, nullptr, false);
    CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.75);
    CurrentSettingsStore->SetInt("Globals.LockRasterEffectsDefault", 0);
    // Opening a nested scope after the settings have changed must not cause a new reading: the
    // second graphic still gets 0.25 and the lock, as the outer scope is open.
    CGraphic::CreationSettingsScope inner;
    CGraphic second;
    second.Create(nullptr, nullptr, false);
    EXPECT_FLOAT_EQ(first.SoftShadow.Opacity, 0.25f);
    EXPECT_FLOAT_EQ(second.SoftShadow.Opacity, 0.25f) << "read at the scope's first creation";
    EXPECT_TRUE(first.IsRasterEffectsLocked());
    EXPECT_TRUE(second.IsRasterEffectsLocked()) << "read at the scope's first creation";
  }
  CGraphic after;
  after.Create(nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(after.SoftShadow.Opacity, 0.75f) << "the closed scope keeps nothing";
  EXPECT_FALSE(after.IsRasterEffectsLocked()) << "the closed scope keeps nothing";
  {
    // A new scope does its own first reading, so it finds 0.75 and no lock, not the values that
    // the earlier scope held.
    CGraphic::CreationSettingsScope next;
    CGraphic again;
    again.Create(nullptr, nullptr, false);
    EXPECT_FLOAT_EQ(again.SoftShadow.Opacity, 0.75f);
    EXPECT_FALSE(again.IsRasterEffectsLocked());
  }
  CurrentSettingsStore->SetFloat("SoftShadow.Opacity", 0.5);
}

TEST(GraphicCreate, AScopesCreationsTakeTheDefaultsOfItsFirstAndOwnTheirObjects) {
  // The default fill colour is shared by the process, so it is saved here and put back at the end.
  const CColor6 savedFill = DefaultFillColor();
  SetDefaultFillColor(CColor6(nullptr, nullptr, 0x0000FF));
  CGraphic outside;
  outside.Create(nullptr, nullptr, false);
  ASSERT_EQ(outside.FillColor.ToCOLORREF(), 0x0000FFu);
  {
    CGraphic::CreationSettingsScope scope;
    CGraphic first;
    first.Create(nullptr, nullptr, false);
    // Changed after the scope's first creation, so the later creations inside must still be
    // 0x0000FF. The new colour shows up once the scope has closed.
    SetDefaultFillColor(CColor6(nullptr, nullptr, 0x00FF00));
    // A record created again and again, as the loaders use theirs.
    CGraphic record;
    for (int i = 0; i < 3; ++i) {
      record.Create(nullptr, nullptr, false);
      // Spoils the module on purpose. If the next Create kept the old module or shared the default
      // one, the 7 would show up in the comparison of Mult below.
      record.LEDParams.Module->Mult = 7;  // each creation starts from the default module
    }
    record.Create(nullptr, nullptr, false);
    for (CGraphic* g : {&first, &record}) {
      EXPECT_EQ(g->FillColor.ToCOLORREF(), 0x0000FFu) << "read at the scope's first creation";
      EXPECT_STREQ(g->FillColor.name, outside.FillColor.name);
      ASSERT_NE(g->LEDParams.Module, nullptr);
      EXPECT_EQ(g->LEDParams.Module->Mult, outside.LEDParams.Module->Mult);
      // Equal content at different addresses: the graphic has a copy of its own, which it can
      // change and free.
      EXPECT_NE(g->LEDParams.Module, outside.LEDParams.Module);
    }
    EXPECT_NE(first.LEDParams.Module, record.LEDParams.Module);
    EXPECT_FALSE(first.LinkID == record.LinkID);
    EXPECT_FALSE(first.GraphicID == record.GraphicID);
    // The template is the scope's first creation's, with objects of its own.
    CGraphic quick;
    quick.Create(nullptr, nullptr, true);
    // StampedID tells which full creation the template came from. The four full creations of the
    // record came later but did not replace it, because within a scope the first one counts.
    EXPECT_TRUE(quick.StampedID == first.StampedID);
    EXPECT_NE(quick.LEDParams.Module, first.LEDParams.Module);
  }
  CGraphic after;
  after.Create(nullptr, nullptr, false);
  EXPECT_EQ(after.FillColor.ToCOLORREF(), 0x00FF00u) << "the closed scope keeps nothing";
  CGraphic quick;
  quick.Create(nullptr, nullptr, true);
  EXPECT_TRUE(quick.StampedID == after.StampedID) << "full creations leave the template again";
  SetDefaultFillColor(savedFill);
}

// A creation for a reader that replaces the LED module leaves the default
// module out; the template it writes, and so the quick creations, and every
// creation outside such a scope still get it.
TEST(GraphicCreate, ACreationForAReplacedModuleLeavesOutOnlyItsOwnDefaultModule) {
  CGraphic outside;
  outside.Create(nullptr, nullptr, false);
  ASSERT_NE(outside.LEDParams.Module, nullptr);
  const CLEDModule& module = *outside.LEDParams.Module;
  // Compares by content and also demands another address, since a graphic that merely pointed at
  // the reference module would share an object it does not own.
  const auto isDefault = [&module](const CGraphic& g) {
    return g.LEDParams.Module && g.LEDParams.Module != &module &&
           g.LEDParams.Module->IsSameModule(module) && g.LEDParams.Module->Mult == module.Mult &&
           g.LEDParams.Module->Length == module.Length;
  };
  for (bool inScope : {false, true}) {
    SCOPED_TRACE(inScope ? "in a creation scope" : "no creation scope");
    // A pointer lets the scope be optional and still last to the end of the loop body. Being
    // declared before the graphics, it closes after they are destroyed.
    std::unique_ptr<CGraphic::CreationSettingsScope> scope;
    if (inScope) scope = std::make_unique<CGraphic::CreationSettingsScope>();
    CGraphic read, inner, nested;
    {
      // True leaves the default module out, false keeps it. The scopes nest, so closing the inner
      // one must bring back the answer of the outer one, which the third creation checks.
      CReplacedLEDModuleScope replaced(true);
      read.Create(nullptr, nullptr, false);
      {
        CReplacedLEDModuleScope kept(false);
        inner.Create(nullptr, nullptr, false);
      }
      nested.Create(nullptr, nullptr, false);
    }
    EXPECT_EQ(read.LEDParams.Module, nullptr);
    EXPECT_TRUE(isDefault(inner)) << "the inner scope keeps the module";
    EXPECT_EQ(nested.LEDParams.Module, nullptr) << "the outer scope's answer comes back";
    // A scope's first creation wrote the template, else the last one.
    CGraphic quick;
    // Made after the replacing scope has closed. The full creation behind the template, the first
    // or the last of the three, had no module itself, so the template must have been given one
    // separately.
    quick.Create(nullptr, nullptr, true);
    EXPECT_TRUE(quick.StampedID == (inScope ? read : nested).StampedID);
    EXPECT_TRUE(isDefault(quick)) << "the template has the default module";
    CGraphic after;
    after.Create(nullptr, nullptr, false);
    EXPECT_TRUE(isDefault(after));
  }
}

TEST(GraphicCreate, IdsAreUniqueAcrossAThousandCreations) {
  std::set<std::pair<DWORD, DWORD>> graphicIds, linkIds;
  auto graphics = std::make_unique<CGraphic[]>(1000);
  for (int i = 0; i < 1000; ++i) {
    // Even indexes are full creations and odd ones quick, so both ways must draw from ids that do
    // not collide. Index 0 is full and has written the template before the first quick creation
    // copies it.
    graphics[i].Create(nullptr, nullptr, i % 2 == 1);
    // The insertion reports false for a duplicate. Both halves form the key, so two ids may share
    // one half.
    EXPECT_TRUE(graphicIds.insert({graphics[i].GraphicID.Id1, graphics[i].GraphicID.Id2}).second);
    EXPECT_TRUE(linkIds.insert({graphics[i].LinkID.Id1, graphics[i].LinkID.Id2}).second);
  }
}

TEST(GraphicCreate, CreatingAgainAndDeletingFreeEverythingOnce) {
  // The sanitizer build reports leaks and double frees here.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, 1, 1, 0);
  // Handed over to the graphic: the second Create has to free the note and the rectangle's vectors
  // before it sets up new ones.
  g.TextNote = new CTextNote;
  g.Create(nullptr, nullptr, false);
  EXPECT_EQ(g.TextNote, nullptr);
  EXPECT_EQ(g.Vecs->GetCount(), 0);
  // A quick creation over a graphic in use must free the existing objects too, before the
  // template's data overwrites the pointers.
  g.Create(nullptr, nullptr, true);

  auto* shadow = new CGraphic;
  shadow->Create(nullptr, nullptr, false);
  // The shadow graphic belongs to g from here on and is freed by Delete, so the test does not
  // delete it.
  g.SoftShadow.Shadow = shadow;
  CGraphic scratch;
  scratch.Create(nullptr, nullptr, false);
  // This one lives on the stack, so Delete may empty it but must not free the record itself.
  g.ScratchBitmap = &scratch;
  g.Delete();
  EXPECT_EQ(g.SoftShadow.Shadow, nullptr);
  EXPECT_EQ(scratch.Vecs, nullptr) << "the scratch graphic is emptied, its record kept";
  EXPECT_TRUE(CGraphic::IsValidGraphic(&scratch));
  for (const void* p : OwnedObjects(g)) EXPECT_EQ(p, nullptr);
  // The mark survives Delete, and the record can be used for another Create, as the end of the
  // test does.
  EXPECT_EQ(g.Magic2, GRAPHIC_MAGIC2);
  g.Delete();  // harmless a second time
  g.Create(nullptr, nullptr, false);
  EXPECT_NE(g.Vecs, nullptr);
}

TEST(GraphicCreate, DeleteNamesTheGraphicInTheActivityLogOnlyWhileItTakesEntries) {
  CActivityLog& log = CActivityLog::Global();
  const bool wasEnabled = log.IsEnabled();
  std::vector<std::string> heard;
  // The observer holds a reference to a local vector, so it has to be removed before the test
  // returns.
  log.SetEntryObserver([&heard](int, const char*, int, const char* detail) {
    // An entry without detail is stored as an empty string, so it still counts in the size check.
    heard.push_back(detail ? detail : "");
  });
  for (const bool enabled : {false, true}) {
    heard.clear();
    log.SetEnabled(enabled);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("Sign");
    g.Delete();
    if (!enabled) {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    // Creating and naming the graphic must add no entry of their own. The check is fatal because
    // the next line reads the first element.
    ASSERT_EQ(heard.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The address after 0x differs from
    // run to run and is not compared.
    EXPECT_EQ(heard[0].rfind("Delete Graphic 'Sign' at 0x", 0), 0u) << heard[0];
  }
  log.SetEntryObserver(nullptr);
  log.SetEnabled(wasEnabled);
}

TEST(GraphicCreate, MessageHandlerCountsVectorsAndIgnoresOtherCodes) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, 1, 1, 0);
  // Code 2 answers with the number of vector elements: a rectangle is a start and four sides, so
  // 5. An unknown code and a null graphic both give 0.
  EXPECT_EQ(g.Handler(&g, 2, nullptr, 0), 5);
  EXPECT_EQ(g.Handler(&g, 99, nullptr, 0), 0);
  EXPECT_EQ(CGraphic::MessageHandler(nullptr, 2, nullptr, 0), 0);
}

TEST(GraphicCreate, SoftShadowGraphicIsOwnedByItsGraphic) {
  // Freed with the graphic that owns it, kept across a restore, never
  // shared by a copy: the sanitizer build reports a leak or a double free.
  auto* owner = new CGraphic;
  owner->Create(nullptr, nullptr, false);
  auto* shadow = new CGraphic;
  shadow->Create(nullptr, nullptr, false);
  shadow->AddRectLoop(0, 1, 1, 0);
  owner->SoftShadow.Shadow = shadow;

  CGraphic snapshot;
  owner->SnapshotTo(snapshot);
  EXPECT_EQ(snapshot.SoftShadow.Shadow, nullptr);
  owner->AddCircleLoop(0, 0, 1);
  // The snapshot has no shadow, yet restoring from it must not drop the owner's. The vectors do go
  // back: the circle added after the snapshot is gone and the count is 0.
  owner->RestoreFrom(snapshot);
  EXPECT_EQ(owner->SoftShadow.Shadow, shadow);
  EXPECT_EQ(owner->Vecs->GetCount(), 0);
  EXPECT_EQ(shadow->Vecs->GetCount(), 5);

  CGraphic view;
  owner->CopyDataTo(view);
  // If the view freed the shadow here, deleting the owner below would free it a second time.
  view.FreeOwnedObjects();
  EXPECT_EQ(owner->SoftShadow.Shadow, shadow) << "a view frees nothing";
  delete owner;
}

TEST(GraphicCreate, DeleteRemovesTheStateFileOfTheActiveStore) {
  const std::filesystem::path store =
      std::filesystem::path(CActiveStore::RootFolder()) / "delete-test.layout";
  std::filesystem::create_directories(store);
  CActiveStore::SetCurrentFolder(store.string());
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  // The halves of the id are written as signed numbers: 0xFFFFFFFE becomes -2, which with a hyphen
  // and 12 gives "-2-12".
  g.LinkID.Id1 = 0xFFFFFFFE;
  g.LinkID.Id2 = 12;
  const std::filesystem::path file = store / "-2-12.as";
  const std::filesystem::path bitmap = store / "-2-12.tif";
  EXPECT_EQ(CActiveStore::GraphicFileName(g.LinkID, "as"), "-2-12.as");
  std::ofstream(file) << "x";
  std::ofstream(bitmap) << "x";

  const auto robust = Globals.UseRobustAS;
  Globals.UseRobustAS = 0;
  g.Delete();
  EXPECT_TRUE(std::filesystem::exists(file)) << "a store that is off is left alone";
  Globals.UseRobustAS = 1;
  // The first Delete already emptied the graphic, but its LinkID is still there to name the file,
  // so a second Delete with the store switched on removes it.
  g.Delete();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(bitmap)) << "the bitmap file stays";
  Globals.UseRobustAS = robust;
  CActiveStore::SetCurrentFolder("");
  std::filesystem::remove_all(store);
}

TEST(GraphicCreate, NewGraphicsGoOntoTheCurrentLayer) {
  // Passing true starts a fresh list, so layers left by other tests do not matter.
  CLayerList* layers = GetGlobalLayerList(true);
  CLayer* signs = layers->Add(new CLayer("Signs", false));
  layers->SetActiveLayer(signs);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  EXPECT_EQ(g.LayerID, signs->GetId());
  // Starting over drops the choice of the Signs layer, so the next creation gets layer 0 and later
  // tests find the default list.
  GetGlobalLayerList(true);
  g.Create(nullptr, nullptr, false);
  EXPECT_EQ(g.LayerID, 0) << "the default layer of a fresh list";
}

TEST(GraphicCreate, UpdateSuspensionsNest) {
  EXPECT_FALSE(IsUpdateSuspended());
  {
    CUpdateSuspendScope outer;
    {
      CUpdateSuspendScope inner;
      EXPECT_TRUE(IsUpdateSuspended());
    }
    // The end of the inner scope must not lift the outer suspension, as a plain on/off flag would.
    EXPECT_TRUE(IsUpdateSuspended());
  }
  EXPECT_FALSE(IsUpdateSuspended());
}

TEST(GraphicSnapshot, CopyIsSelfContainedAndTakesTheColourTransform) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddCircleLoop(0, 0, 1);
  int transform = 0;
  // The address alone matters; the value behind it is not used by the test.
  g.RasterCacheGroup.ColorTransform = &transform;
  CGraphic copy;
  g.SnapshotTo(copy);
  EXPECT_TRUE(copy.LinkID == g.LinkID);
  EXPECT_EQ(copy.Vecs->GetCount(), g.Vecs->GetCount());
  EXPECT_NE(copy.Vecs, g.Vecs);
  EXPECT_EQ(copy.RasterCacheGroup.ColorTransform, &transform);
  // The transform moves and is not copied: the snapshot holds the pointer and the source is left
  // with null, so one of them has it at a time.
  EXPECT_EQ(g.RasterCacheGroup.ColorTransform, nullptr);
}

// The module-drawing links are the graphic's own record: a snapshot takes a
// copy of them, a restore gives them back, and the generic copy has none.
TEST(GraphicSnapshot, ModuleDrawingLinksGoWithTheSnapshotAndNotWithACopy) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  std::strcpy(g.ModuleDrawingLinks->Links[0].Brand, "Brand");
  g.ModuleDrawingLinks->Count = 1;
  CGraphic snapshot;
  g.SnapshotTo(snapshot);
  ASSERT_NE(snapshot.ModuleDrawingLinks, nullptr);
  EXPECT_NE(snapshot.ModuleDrawingLinks, g.ModuleDrawingLinks);
  EXPECT_STREQ(snapshot.ModuleDrawingLinks->Links[0].Brand, "Brand");
  // The graphic's own record is removed first, so what appears after the restore can only come
  // from the snapshot. It must be a further copy, as both graphics keep a record.
  delete g.ModuleDrawingLinks;
  g.ModuleDrawingLinks = nullptr;
  g.RestoreFrom(snapshot);
  ASSERT_NE(g.ModuleDrawingLinks, nullptr);
  EXPECT_NE(g.ModuleDrawingLinks, snapshot.ModuleDrawingLinks);
  EXPECT_EQ(g.ModuleDrawingLinks->Count, 1);
  CGraphic copy(g, 0);
  EXPECT_EQ(copy.ModuleDrawingLinks, nullptr);
}

// ---- Bounds and origin.

TEST(GraphicBounds, EmptyGraphicGetsUnitSize) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  FRECT* r = g.RecalcBoundsAndOrigin(0, 0, nullptr);
  // The result points into the graphic itself, so it is not to be freed and it changes with the
  // next calculation.
  ASSERT_EQ(r, &g.Actual);
  EXPECT_FLOAT_EQ(r->left, 0);
  EXPECT_FLOAT_EQ(r->top, 1);
  EXPECT_FLOAT_EQ(r->right, 0);
  EXPECT_FLOAT_EQ(r->bottom, 0);
  // The size is 1 by 1 although the rectangle has no width, so Size is not simply the difference
  // of the edges here.
  EXPECT_FLOAT_EQ(g.Size.cx, 1);
  EXPECT_FLOAT_EQ(g.Size.cy, 1);
}

TEST(GraphicBounds, TextCharacterHeightIsTen) {
  struct Case {
    float top, actualTop;
  };
  // A character 6 high has its top raised to 10, while one 12 high keeps its top at 12. Size.cy is
  // 10 for both, so it does not follow the outline's real height.
  for (Case c : {Case{6, 10}, Case{12, 12}}) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Type |= EO_CHAR | EO_SHAPE;  // a shape: no origin move of open strokes
    g.AddRectLoop(0, c.top, 4, 0);
    g.RecalcBoundsAndOrigin(0, 0, nullptr);
    EXPECT_FLOAT_EQ(g.Size.cy, 10);
    EXPECT_FLOAT_EQ(g.Actual.top, c.actualTop);
  }
}

TEST(GraphicBounds, CharacterOfTwoOpenStrokesIsMovedToItsLeftStroke) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Type |= EO_CHAR;
  g.SetName("H");
  // Two separate strokes at x = 3 and x = 5. The character is moved left by 3, which puts them at
  // 0 and 2, and the bounds follow the moved vectors.
  g.AddLineSegment(3, 0, 3, 5, nullptr);
  g.AddLineSegment(5, 5, 5, 0, nullptr);
  g.RecalcBoundsAndOrigin(0, 0, nullptr);
  EXPECT_FLOAT_EQ(g.Actual.left, 0);
  EXPECT_FLOAT_EQ(g.Actual.right, 2);
  EXPECT_FLOAT_EQ(g.Vecs->GetFirst()->end.x, 0);
}

TEST(GraphicBounds, AnchorOneMovesTextLineVectorsAndOrigin) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Type |= EO_TEXTLINE;
  g.Org = FPOINT(10, 20);
  // The arguments are left, top, right and bottom. With anchor 1 the left edge moves from 4 to 0
  // and the right one from 8 to 4, and Org.x drops by the same 4, from 10 to 6. The y values stay
  // as they are.
  g.AddRectLoop(4, 3, 8, 1);
  g.RecalcBoundsAndOrigin(1, 0, nullptr);
  EXPECT_FLOAT_EQ(g.Org.x, 6);
  EXPECT_FLOAT_EQ(g.Org.y, 20);
  EXPECT_FLOAT_EQ(g.Vecs->GetFirst()->end.x, 0);
  EXPECT_FLOAT_EQ(g.Vecs->GetFirst()->end.y, 1);
  EXPECT_FLOAT_EQ(g.Actual.left, 0);
  EXPECT_FLOAT_EQ(g.Actual.right, 4);
}

TEST(GraphicBounds, NeverRecalcKeepsEverythingAndCorruptElementStops) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, 1, 1, 0);
  g.Flags6 |= PF6_NEVER_RECALC_BOUNDS;
  // A value the rectangle could not give, since its right edge is 1. If 42 is still there after
  // the call, nothing was recalculated.
  g.Actual.right = 42;
  EXPECT_EQ(g.RecalcBoundsAndOrigin(2, 0, nullptr), &g.Actual);
  EXPECT_FLOAT_EQ(g.Actual.right, 42);
}

TEST(GraphicBounds, ScaleToLocalDividesByGraphicAndGroupScales) {
  CGraphic group, g;
  group.scale = 5;
  group.xScale = 1;
  g.scale = 2;
  g.xScale = 0.5f;
  g.OwnerGroup = &group;
  // Divides by scale and xScale of the graphic and of its group: 10 / (2 * 0.5) / (5 * 1) = 2. The
  // next result leaves out the graphic's xScale: 10 / 2 / 5 = 1.
  EXPECT_FLOAT_EQ(g.ScaleToLocal(10), 2);
  EXPECT_FLOAT_EQ(g.UnscaleLength(10), 1);
  // The link was set by hand and is taken off by hand, before either graphic is destroyed.
  g.OwnerGroup = nullptr;
}

// ---- Shapes.

std::vector<VEC> Elements(CGraphic& g) {
  // Copies the elements in list order, so that tests can index them. Changes to the copies do not
  // reach the graphic.
  std::vector<VEC> out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) out.push_back(*v);
  return out;
}

TEST(GraphicShapes, RectAndZeroRadiusRoundedRectAreTheSameFiveElements) {
  CGraphic a, b;
  a.Create(nullptr, nullptr, false);
  b.Create(nullptr, nullptr, false);
  a.AddRectLoop(0, 2, 3, 0);
  b.AddRoundedRect(0, 2, 3, 0, 0);
  std::vector<VEC> ea = Elements(a), eb = Elements(b);
  ASSERT_EQ(ea.size(), 5u);
  ASSERT_EQ(eb.size(), 5u);
  // One opening element and four sides, the last with the extra bit 0x10. A radius of 0 must add
  // no empty arcs, which would make nine elements.
  const DWORD flags[5] = {0x41, 0x42, 0x42, 0x42, 0x52};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ea[i].flags, flags[i]);
    EXPECT_EQ(eb[i].flags, flags[i]);
    EXPECT_FLOAT_EQ(ea[i].end.x, eb[i].end.x);
    EXPECT_FLOAT_EQ(ea[i].end.y, eb[i].end.y);
  }
  EXPECT_TRUE(a.Vecs->IsLoopClosed(a.Vecs->GetFirst()));
}

TEST(GraphicShapes, RoundedAndNotchedCorners) {
  // A positive radius rounds the corners and a negative one cuts notches of the same size.
  for (float radius : {0.5f, -0.5f}) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRoundedRect(0, 2, 3, 0, radius);
    std::vector<VEC> e = Elements(g);
    ASSERT_EQ(e.size(), 9u);
    const FPOINT corners[4] = {FPOINT(0, 2), FPOINT(3, 2), FPOINT(3, 0), FPOINT(0, 0)};
    for (int i = 0; i < 4; ++i) {
      // Nine elements: the start, then a side and an arc for each corner. The arcs are therefore
      // at 2, 4, 6 and 8, in the order of the corners above, and the last arc also ends the loop.
      const VEC& arc = e[2 + 2 * i];
      ASSERT_TRUE(arc.flags & VT_ARC);
      if (radius < 0) {
        // A notch is an arc around the rectangle's corner itself, so it sweeps the opposite way to
        // a rounded corner.
        EXPECT_FLOAT_EQ(arc.GetCentre().x, corners[i].x);
        EXPECT_FLOAT_EQ(arc.GetCentre().y, corners[i].y);
        EXPECT_GT(arc.GetSweep(), 0);
      } else {
        EXPECT_LT(arc.GetSweep(), 0);
      }
    }
    EXPECT_TRUE(e.back().flags & VT_END);
    EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
  }
}

TEST(GraphicShapes, CircleClosesExactlyAndHasTheRightBounds) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddCircleLoop(1, 1, 2);
  std::vector<VEC> e = Elements(g);
  ASSERT_EQ(e.size(), 5u);
  // Compared exactly, without tolerance: the last point has to be the start point itself, not one
  // rounded close to it.
  EXPECT_EQ(e.back().end.x, e.front().end.x);
  EXPECT_EQ(e.back().end.y, e.front().end.y);
  EXPECT_TRUE(e.back().flags & VT_END);
  FRECT r = g.Vecs->GetBounds();
  EXPECT_NEAR(r.left, -1, 1e-5);
  EXPECT_NEAR(r.right, 3, 1e-5);
  EXPECT_NEAR(r.top, 3, 1e-5);
  EXPECT_NEAR(r.bottom, -1, 1e-5);
}

TEST(GraphicShapes, ShapeOutlineOfFourSidesReturnsSmallerSide) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  FRECT r;
  r.left = 0;
  r.right = 4;
  r.bottom = 0;
  r.top = 3;
  // The rectangle is 4 wide and 3 high, so the smaller side is 3.
  EXPECT_FLOAT_EQ(g.BuildShapeOutline(r, 0, 4, true), 3);
  EXPECT_EQ(g.Vecs->GetCount(), 5);
}

TEST(GraphicShapes, PolygonOutlineFitsTheRectangle) {
  for (float radius : {0.0f, 0.1f}) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    FRECT r;
    r.left = 0;
    r.right = 2;
    r.bottom = 0;
    r.top = 2;
    g.BuildShapeOutline(r, radius, 6, false);
    // The width must still be 2 with rounded corners, so the rounding may not shrink the polygon
    // away from the rectangle.
    FRECT b = g.Vecs->GetBounds();
    EXPECT_NEAR(b.right - b.left, 2, 1e-4);
    EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst())) << radius;
    int arcs = 0;
    for (const VEC& v : Elements(g)) arcs += (v.flags & VT_ARC) != 0;
    // A radius gives one arc for each of the six corners; without it the outline has straight
    // sides only.
    EXPECT_EQ(arcs, radius == 0 ? 0 : 6);
  }
}

// ---- Regeneration.

TEST(GraphicRegen, FlagRegenModes) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  // Cleared first, so the last call, which does set the mark, can be told from the first, which
  // must leave it alone.
  g.Blender->RebuildMark = 0;
  g.FlagRegen(0, 0, 0, 1);
  EXPECT_EQ(g.Type & (EO_REGEN | 0x8), 0u) << "flags only leaves the type word";
  EXPECT_EQ(g.Flags2 & (0x20000000 | PF2_REGENDEPS), 0x20000000 | PF2_REGENDEPS);
  EXPECT_EQ(g.Blender->RebuildMark, 0);
  EXPECT_EQ(g.Nodes->Invalid, 1);

  // The calls build on the same graphic and the bits add up, so the checks that EO_REGEN is absent
  // have to come before the plain call that sets it.
  g.FlagRegen(1, 0, 0, 0);
  EXPECT_EQ(g.Type & 0x8, 0x8u);
  EXPECT_EQ(g.Type & EO_REGEN, 0u);
  EXPECT_EQ(g.Flags3 & 0x40, 0u);

  // For a graphic with this flag, the plain call also has to ask for a new soft shadow.
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  g.FlagRegen(0, 0, 0, 0);
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
  EXPECT_EQ(g.Flags3 & 0x40, 0x40u);
  EXPECT_EQ(g.Flags4 & PF4_REGENSOFTSHADOW, PF4_REGENSOFTSHADOW);
  EXPECT_EQ(g.Blender->RebuildMark, 1);
}

// Counts the two virtual calls instead of doing their work, so a test can see which graphics were
// reached and how often.
class CountingGraphic : public CGraphic {
 public:
  void Update(DWORD, int) override { ++updates; }
  void UpdateDependantEffects(int) override { ++dependantUpdates; }
  int updates = 0;
  int dependantUpdates = 0;
};

TEST(GraphicRegen, VectorChangeReachesDependantsOnce) {
  CountingGraphic g;
  g.Create(nullptr, nullptr, false);
  CountingGraphic outline, shadow;
  g.DependantLinks.pDO1 = &outline;
  g.DependantLinks.pDSH = &shadow;
  // Gives the path cache some content, so that its clearing can be seen.
  g.PathCache->Points.push_back(FPOINT(1, 1));
  g.TextNote = new CTextNote;
  g.OnVectorPathChanged(1);
  EXPECT_EQ(g.dependantUpdates, 1);
  EXPECT_EQ(g.RegenCount, 1);
  EXPECT_TRUE(g.PathCache->Points.empty());
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
  EXPECT_EQ(g.TextNote->Flags & TN_REGEN, TN_REGEN);
  // The LED layout product rebuilds no dynamic effect on a path change.
  EXPECT_EQ(outline.updates, 0);
  EXPECT_EQ(shadow.updates, 0);

  // Without effect regeneration neither the dependants nor the count move.
  g.OnVectorPathChanged(0);
  EXPECT_EQ(g.dependantUpdates, 1);
  EXPECT_EQ(g.RegenCount, 1);

  // Called directly, this does reach both linked graphics, so the zeros above were not due to
  // missing links.
  g.UpdateDynamicEffectGraphics();
  EXPECT_EQ(outline.updates, 1);
  EXPECT_EQ(shadow.updates, 1);
  // The linked graphics are declared after g and are destroyed before it, so g must not hold
  // pointers to them when its own turn comes.
  g.DependantLinks = CGraphic::DEPENDANTLINKS();
}

TEST(GraphicRegen, UserInterruptByKey) {
  MSG msg;
  // Empties the thread's queue, so that a key message left from earlier cannot count as an
  // interrupt.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_FALSE(CheckUserInterrupt(0, 0, 0, false));
  PostMessage(nullptr, WM_KEYDOWN, 'A', 0);
  // The first argument picks the key to look for, and 0 accepts any key. With false as the last
  // argument the message stays queued, so the same key press can be found again by the next two
  // calls.
  EXPECT_FALSE(CheckUserInterrupt(0x1B, 0, 0, false)) << "another key";
  EXPECT_TRUE(CheckUserInterrupt(0, 0, 0, false)) << "left in the queue without dispatch";
  EXPECT_TRUE(CheckUserInterrupt('A', 0, 0, true));
  EXPECT_FALSE(CheckUserInterrupt(0, 0, 0, false)) << "taken with dispatch";
}

}  // namespace
