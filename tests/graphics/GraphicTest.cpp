/*
 * Checks who owns the objects a graphic points to when it is copied, viewed, cloned into, moved or
 * duplicated through an editor host. Populate fills a graphic with owned objects; the tests then
 * compare pointers to tell own objects from shared ones, and values to show that the content came
 * along. Several tests destroy or free one graphic before reading the other, so that a wrongly
 * shared object shows up as lost data or a double free. The remaining tests cover construction
 * defaults, the vector checksum, flag words, strokes, 3D settings and text and effect queries.
 */
#include "graphics/Graphic.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "effects/DrawCache.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

// Clone makes a new object that carries the same value, so a test can tell a cloned effect by its
// value while the list that holds it has a different address.
class CountedEffect : public CEffect {
 public:
  explicit CountedEffect(int value) : value(value) {}
  std::unique_ptr<CEffect> Clone() const override { return std::make_unique<CountedEffect>(value); }
  int value;
};

// A graphic with one of every owned object, as creation and editing leave
// it.
void Populate(CGraphic& g) {
  // These raw assignments free nothing they overwrite, so the graphic passed in must not hold such
  // objects yet. The two vectors added here are the count of 2 that later tests expect.
  g.Vecs = new VECLIST("VEC");
  g.Vecs->AddVec(VEC(VT_START, 0, 0));
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, 1.5f, 2));
  g.PLNodes = new CGenNodeList;
  g.Nodes = new CNodeArray;
  g.Nodes->Nodes.push_back({});
  g.PointList = new CPointList(7);
  g.PointList->Points.push_back(FPOINT(1, 1));
  g.PolyPolyCache = new CPolyPolyCache("outline");
  g.ParaText = new CParaText;
  g.ParaText->Text = "Open";
  g.TextNote = new CTextNote;
  g.TextNote->Text = "note";
  g.EffectList = new CEffectList;
  g.EffectList->Add(std::make_unique<CountedEffect>(3));
  g.Add3DBevel();
  g.Bevel.List1->Add(2, 2, 0, 0);
  g.Convex3D.List = new C3DPolygonList(4);
  CLEDModule module;
  module.Length = 1.25f;
  // The module and the runs below are locals that end with this function, so the graphic has to
  // keep copies of its own. The length 1.25 identifies the module's copy later.
  g.AssignLEDModule(&module);
  CLEDRuns runs;
  runs.AddRun(nullptr).AddModule(module);
  g.SetLEDRuns(&runs);
  g.LinkID = LINKID::New();
  // Asking for ring 1 makes a blend record for that ring alone. Ring 0 stays null, which lets the
  // copy test check both the present and the absent case.
  AppearanceBlender(g.Appearance, 1).Kind = BLEND_KIND_BITMAP;
}

TEST(GraphicTest, ConstructionGivesTheDefaultsAndOnlyTheBlendRecords) {
  CGraphic g;
  EXPECT_TRUE(CGraphic::IsValidGraphic(&g));
  EXPECT_EQ(g.Magic, BASEGRAPHIC_MAGIC);
  EXPECT_EQ(g.Magic2, GRAPHIC_MAGIC2);
  EXPECT_FALSE(g.IsView());
  EXPECT_EQ(g.Vecs, nullptr);
  EXPECT_EQ(g.PathCache, nullptr);
  EXPECT_EQ(g.EffectList, nullptr);
  EXPECT_EQ(g.LEDParams.Module, nullptr);
  // The blend record is the one object the graphic makes for itself on construction, and it has to
  // point back to the graphic that holds it.
  ASSERT_NE(g.Blender, nullptr);
  EXPECT_EQ(g.Blender->Owner, &g);
  // The outline rings' blend records are made on first use.
  for (CBlender* blender : g.Appearance.Blenders) EXPECT_EQ(blender, nullptr);
  EXPECT_EQ(g.ActiveStroke, 0);
  EXPECT_FLOAT_EQ(g.SideMidAngle, 0);
  EXPECT_FLOAT_EQ(g.SideMidRatio, 0.5f);
  EXPECT_EQ(g.VecChecksum, 0);
  EXPECT_EQ(g.LEDInfo.Index, -1);
  EXPECT_EQ(g.LEDParams.Info.Index, -1);
  EXPECT_EQ(g.LEDParams.PowerSupply.Color, 0xC8C8C8u);
  EXPECT_FLOAT_EQ(g.NoteValues.Values[0], 10.0f);
  EXPECT_FLOAT_EQ(g.NoteValues.Values[2], 0.25f);
  EXPECT_FLOAT_EQ(g.NoteValues.Values[3], 0.5f);
  EXPECT_EQ(g.QuickCopies.Flags, 0u);
  EXPECT_EQ(g.Bevel.Mode, 1);
  EXPECT_DOUBLE_EQ(g.Bevel.Light.x, -5.0);
  EXPECT_FALSE(g.Stroke.IsSet());
  EXPECT_FALSE(g.FillColor.IsSet());
  EXPECT_EQ(g.GetVectorCount(), 0);
  EXPECT_TRUE(g.IsGraphic());
  EXPECT_EQ(g.GetGraphicCount(), 1);
  // Read again after the queries above, which must leave the mark unchanged.
  EXPECT_EQ(g.Magic2, GRAPHIC_MAGIC2);
}

TEST(GraphicTest, DeepCopyIsIndependentOfItsSource) {
  auto source = std::make_unique<CGraphic>();
  Populate(*source);
  source->Flags4 |= PF4_ARROW;
  // The copy count is a generation number: a copy of a graphic at 4 stands at 5.
  source->CopyCount = 4;
  CGraphic copy(*source, 0);

  ASSERT_TRUE(CGraphic::IsValidGraphic(&copy));
  EXPECT_EQ(copy.CopyCount, 5);
  EXPECT_EQ(copy.Flags4, source->Flags4);
  // Every owned object is the copy's own.
  EXPECT_NE(copy.Vecs, source->Vecs);
  EXPECT_NE(copy.Nodes, source->Nodes);
  EXPECT_NE(copy.PointList, source->PointList);
  EXPECT_NE(copy.PolyPolyCache, source->PolyPolyCache);
  EXPECT_NE(copy.ParaText, source->ParaText);
  EXPECT_NE(copy.TextNote, source->TextNote);
  EXPECT_NE(copy.EffectList, source->EffectList);
  EXPECT_NE(copy.Bevel.List1, source->Bevel.List1);
  EXPECT_NE(copy.Convex3D.List, source->Convex3D.List);
  EXPECT_NE(copy.LEDParams.Module, source->LEDParams.Module);
  EXPECT_NE(copy.LEDParams.Runs, source->LEDParams.Runs);
  EXPECT_NE(copy.Blender, source->Blender);
  // A cloned blend record that still named the source as its owner would be left with a dangling
  // link when the source goes.
  EXPECT_EQ(copy.Blender->Owner, &copy);
  // The copy does not create ring records the source lacks: ring 0 stays null and ring 1 is
  // cloned.
  EXPECT_EQ(copy.Appearance.Blenders[0], nullptr);
  ASSERT_NE(copy.Appearance.Blenders[1], nullptr);
  EXPECT_NE(copy.Appearance.Blenders[1], source->Appearance.Blenders[1]);
  EXPECT_EQ(copy.Appearance.Blenders[1]->Kind, BLEND_KIND_BITMAP);
  // Populate assigns neither cache, yet the copy comes with both a path cache and a draw cache.
  ASSERT_NE(copy.PathCache, nullptr);
  EXPECT_NE(copy.PathCache, source->PathCache);
  ASSERT_NE(copy.DrawCache, nullptr);
  EXPECT_EQ(copy.PolyPolyCache->GetName(), "outline");

  // Changing the source leaves the copy as it was, even after the source
  // is gone.
  source->Vecs->AddVec(VEC(VT_START, 5, 5));
  source->ParaText->Text = "Changed";
  source->PointList->Points.clear();
  // From here on a pointer still shared with the source would lead to freed memory, so the checks
  // below test both content and ownership.
  source.reset();
  // The source had grown to three vectors before it was destroyed; the copy keeps the two it was
  // made with.
  EXPECT_EQ(copy.GetVectorCount(), 2);
  EXPECT_EQ(copy.ParaText->Text, "Open");
  EXPECT_EQ(copy.PointList->GetCount(), 1);
  EXPECT_EQ(copy.PointList->Id, 7);
  EXPECT_EQ(copy.TextNote->Text, "note");
  ASSERT_EQ(copy.EffectList->GetCount(), 1);
  EXPECT_EQ(static_cast<CountedEffect*>(copy.EffectList->GetAt(0))->value, 3);
  EXPECT_FLOAT_EQ(copy.LEDParams.Module->Length, 1.25f);
  ASSERT_EQ(copy.LEDParams.GetRunCount(), 1);
  CLEDRun& run = *copy.LEDParams.Runs->GetAt(0);
  // The module's link to its run has to be set anew in the copy. Copied as it was, it would point
  // at the source's run, which is gone by now.
  EXPECT_EQ(run.Modules.at(0)->Run, &run);
  EXPECT_EQ(copy.Bevel.List1->vertices.size(), 1u);
}

TEST(GraphicTest, CopyOfCopyAndDeleteFreeEachObjectOnce) {
  CGraphic first;
  Populate(first);
  CGraphic second(first, 0);
  CGraphic third(second, 0);
  // The count grows along the chain: 0 for the first, 1 for the second, 2 for the third.
  EXPECT_EQ(third.CopyCount, 2);
  // Freeing also clears the links. That is what makes a second call harmless, as well as the
  // destructor that runs after it.
  second.FreeOwnedObjects();
  EXPECT_EQ(second.Vecs, nullptr);
  EXPECT_EQ(second.Blender, nullptr);
  EXPECT_EQ(second.LEDParams.Module, nullptr);
  second.FreeOwnedObjects();  // nothing left to free
  EXPECT_EQ(first.GetVectorCount(), 2);
  EXPECT_EQ(third.GetVectorCount(), 2);
  // Copying into a record that owns objects frees them first.
  CGraphic::CloneInto(first, third, 0);
  EXPECT_EQ(third.GetVectorCount(), 2);
}

TEST(GraphicTest, ByteCopyBorrowsAndNeverFrees) {
  CGraphic owner;
  Populate(owner);
  {
    CGraphic view;
    // The view gets the owner's pointers and is marked as a view, and that mark keeps its
    // destructor from freeing them.
    owner.CopyDataTo(view);
    EXPECT_TRUE(view.IsView());
    EXPECT_EQ(view.Vecs, owner.Vecs);
    // The view had a blend record from its own constructor; after the byte copy its link leads to
    // the owner's record instead.
    EXPECT_EQ(view.Blender, owner.Blender);
    EXPECT_EQ(view.LinkID, owner.LinkID);
    EXPECT_TRUE(CGraphic::IsValidGraphic(&view));
    // A deep copy of a view owns its objects.
    CGraphic copy(view, 0);
    // The view mark must not be copied along. A deep copy that carried it would leave its own
    // objects unfreed.
    EXPECT_FALSE(copy.IsView());
    EXPECT_NE(copy.Vecs, owner.Vecs);
  }
  // The view is gone and the owner's objects are intact.
  ASSERT_NE(owner.Vecs, nullptr);
  EXPECT_EQ(owner.GetVectorCount(), 2);
  // The shared record still names the real owner, so neither viewing nor the end of the view has
  // changed it.
  EXPECT_EQ(owner.Blender->Owner, &owner);
}

// A view that takes a new vector list over owns and frees that list (the
// sanitizer suite sees no leak) and leaves its source's list alone.
TEST(GraphicTest, AViewFreesTheVectorListItTookOver) {
  CGraphic owner;
  Populate(owner);
  VECLIST* original = owner.Vecs;
  {
    CGraphic view;
    owner.CopyDataTo(view);
    // The first round replaces a borrowed list, which must survive. The second replaces the list
    // the view took over in the first round, which the view has to free.
    for (int round = 0; round < 2; ++round) {
      auto* replacement = new VECLIST("VEC");
      replacement->AddVec(VEC(VT_START, 0, 0));
      replacement->AddVec(VEC(VT_LINE | VT_END, 1, 0));
      // The view takes the pointer itself, not a copy of the list, so the test must not delete the
      // replacement.
      view.SetVectors(replacement, false, false, false);
      EXPECT_EQ(view.Vecs, replacement);
    }
    EXPECT_EQ(owner.Vecs, original);
  }
  EXPECT_EQ(owner.GetVectorCount(), 2);
  CGraphic view;
  owner.CopyDataTo(view);
  view.SetVectors(new VECLIST("VEC"), false, false, false);
  // Here the taken-over list is freed by an explicit call and not by a replacement or the
  // destructor. The link is cleared, so the view's end does not free it again.
  view.DeleteVecs();
  EXPECT_EQ(view.Vecs, nullptr);
  EXPECT_EQ(owner.Vecs, original);
}

TEST(GraphicTest, CloneIntoFromAViewOfTheTargetKeepsTheObjectsAlive) {
  CGraphic owner;
  Populate(owner);
  CGraphic view;
  owner.CopyDataTo(view);
  // Source and target share the same objects here. CloneInto frees what the target owns, so doing
  // that before the copy is complete would destroy the very data being copied.
  ASSERT_EQ(CGraphic::CloneInto(view, owner, 0), &owner);
  view.FreeOwnedObjects();  // the view's links are stale now; it drops them
  EXPECT_EQ(owner.GetVectorCount(), 2);
  EXPECT_EQ(owner.ParaText->Text, "Open");
}

TEST(GraphicTest, BlendCopyHoldsABitmapOfItsOwn) {
  CGraphic source;
  Populate(source);
  source.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(source.Blender->Bitmap->Create(30, 20, 24), LEAD_SUCCESS);

  auto target = std::make_unique<CGraphic>();
  // On success CloneInto returns the target it was given.
  ASSERT_EQ(CGraphic::CloneInto(source, *target, 0), target.get());
  EXPECT_TRUE(CGraphic::IsValidGraphic(target.get()));
  ASSERT_NE(target->Blender->Bitmap, nullptr);
  EXPECT_NE(target->Blender->Bitmap, source.Blender->Bitmap);
  // This field stays 0 when the bitmap was copied, so the size checks below look at a complete
  // copy.
  EXPECT_EQ(target->Blender->CopyFailed, 0);
  EXPECT_EQ(target->Blender->GetWidth(), 30);
  EXPECT_EQ(target->Blender->GetHeight(), 20);
  // Each record frees its own bitmap: freeing one leaves the other whole.
  target.reset();
  EXPECT_EQ(source.Blender->Bitmap->GetBitsPerPixel(), 24);

  // With the empty-blend flag the copy has no bitmap.
  CGraphic plain;
  // The flag leaves out the content of the blend record, not the record: the copy still has one,
  // with kind 0 and no bitmap.
  EXPECT_EQ(CGraphic::CloneInto(source, plain, GCOPY_EMPTY_BLEND), &plain);
  EXPECT_EQ(plain.Blender->Kind, 0);
  EXPECT_EQ(plain.Blender->Bitmap, nullptr);
}

TEST(GraphicTest, GenericCopyRenewsIdentityAndDropsLinks) {
  CGraphic source;
  Populate(source);
  // This graphic lives on the stack, so the links set to it below are plain references that
  // neither the source nor a copy may free.
  CGraphic other;
  source.DependantLinks.pDO1 = &other;
  source.DependantLinks.pDBS = &other;
  source.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  source.ModuleDrawingLinks->Count = 3;
  source.RasterOffset = {4, 5};
  source.SoftShadow.Shadow = new CGraphic;  // owned by the source
  source.SoftShadow.ShadowWord = 9;
  source.ParaTextFrame = &other;
  source.ScratchBitmap = &other;
  source.StampedID = LINKID::New();
  source.SourceID = LINKID::New();
  source.HousingID = 12;

  CGraphic copy(source, 0);
  // The copy's id is a new one, not just a cleared one: it differs from the source's and is set.
  EXPECT_FALSE(copy.LinkID == source.LinkID);
  EXPECT_TRUE(copy.LinkID.IsSet());
  // Not every id is renewed. The source id and the graphic id are carried over, while the stamped
  // id is cleared.
  EXPECT_TRUE(copy.SourceID == source.SourceID);
  EXPECT_TRUE(copy.GraphicID == source.GraphicID);
  EXPECT_FALSE(copy.DependantLinks.Any());
  EXPECT_EQ(copy.ModuleDrawingLinks, nullptr);
  EXPECT_EQ(copy.TTDrawObj, nullptr);
  EXPECT_EQ(copy.RasterOffset.x, 0);
  EXPECT_EQ(copy.RasterOffset.y, 0);
  // The source owns its shadow graphic, so taking the pointer along would have two graphics free
  // it. The copy starts without a shadow.
  EXPECT_EQ(copy.SoftShadow.Shadow, nullptr);
  EXPECT_EQ(copy.SoftShadow.ShadowWord, 0u);
  EXPECT_EQ(copy.ParaTextFrame, nullptr);
  EXPECT_EQ(copy.ScratchBitmap, nullptr);
  EXPECT_FALSE(copy.StampedID.IsSet());
  EXPECT_EQ(copy.HousingID, 0);

  // With this flag the copy shares the source's link id, so a lookup by link id could no longer
  // tell the two apart.
  CGraphic kept(source, GCOPY_KEEP_LINKID);
  EXPECT_TRUE(kept.LinkID == source.LinkID);

  // A source without an effect list or texts gives a copy without them, whereas the point list,
  // node array and polygon cache are made even if the source has none.
  CGraphic bare;
  CGraphic bareCopy(bare, 0);
  EXPECT_EQ(bareCopy.EffectList, nullptr);
  EXPECT_EQ(bareCopy.ParaText, nullptr);
  EXPECT_EQ(bareCopy.TextNote, nullptr);
  ASSERT_NE(bareCopy.PointList, nullptr);
  ASSERT_NE(bareCopy.Nodes, nullptr);
  ASSERT_NE(bareCopy.PolyPolyCache, nullptr);
  EXPECT_EQ(bareCopy.PolyPolyCache->GetName(), "");
}

// An ordinary copy of the same source serves as the yardstick. The move must give the same result
// as that copy, except that the lists and caches are the source's own objects handed over.
TEST(GraphicTest, MoveGivesTheCopyKeepingTheLinkAndTakesTheListsOver) {
  CGraphic source;
  Populate(source);
  source.CopyCount = 4;
  source.RasterOffset = {4, 5};
  source.HousingID = 12;
  source.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  source.SoftShadow.Shadow = new CGraphic;  // owned by the source
  // The node array and the caches as a draw leaves them.
  source.Nodes->StrokeNodes.push_back({});
  source.Nodes->CachedVectors = new VECLIST("VEC");
  source.Nodes->RenderTime = 5;
  source.Nodes->Invalid = 1;
  source.Nodes->CurveScale = 2;
  source.Nodes->TransformTime = 3;
  source.Nodes->FillCells->MoveTo(0, 0);
  source.Nodes->FillCells->LineTo(2560, 2560);
  source.Nodes->Sections.emplace_back();
  // A cache is made only where there is none; assigning over an existing one would leak it.
  if (!source.PathCache) source.PathCache = new PATHCACHE;
  if (!source.DrawCache) source.DrawCache = new DRAWCACHE;
  source.PathCache->Points.push_back(FPOINT(1, 1));
  source.PathCache->Flag = 0;
  source.DrawCache->Points.push_back(POINT{1, 1});
  source.DrawCache->LastX = 4;
  source.LEDParams.Module->SourceVecCount = 9;
  source.LEDParams.Module->Cache.push_back(FPOINT(1, 1));
  // The yardstick has to be made before the move, which strips the source. It keeps the link id
  // because the moved graphic keeps it too.
  CGraphic copy(source, GCOPY_KEEP_LINKID);
  // The addresses are saved now because the move clears the source's own links. Comparing them
  // later shows that the objects were handed over and not cloned.
  VECLIST* vecs = source.Vecs;
  CGenNodeList* plNodes = source.PLNodes;
  CPointList* points = source.PointList;
  CPolyPolyCache* polygons = source.PolyPolyCache;
  CNodeArray* nodes = source.Nodes;
  PATHCACHE* pathCache = source.PathCache;
  DRAWCACHE* drawCache = source.DrawCache;
  CEffectList* effects = source.EffectList;
  CLEDModule* module = source.LEDParams.Module;
  // Read after the yardstick copy was counted, so the move has to leave this number as it is.
  const LONG copies = CGraphic::GetCopyCount(0);

  CGraphic moved(std::move(source));
  ASSERT_TRUE(CGraphic::IsValidGraphic(&moved));
  EXPECT_EQ(CGraphic::GetCopyCount(0), copies);
  EXPECT_EQ(moved.Vecs, vecs);
  EXPECT_EQ(moved.PLNodes, plNodes);
  EXPECT_EQ(moved.PointList, points);
  EXPECT_EQ(moved.PolyPolyCache, polygons);
  // The moved-from graphic is left without the lists it handed over.
  EXPECT_EQ(source.Vecs, nullptr);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(source.PointList, nullptr);
  // Everything else is what the copy made of the same source.
  EXPECT_EQ(moved.CopyCount, copy.CopyCount);
  EXPECT_TRUE(moved.LinkID == copy.LinkID);
  EXPECT_EQ(moved.GetVectorCount(), copy.GetVectorCount());
  EXPECT_EQ(moved.PointList->Id, copy.PointList->Id);
  EXPECT_EQ(moved.PolyPolyCache->GetName(), "outline");
  EXPECT_EQ(moved.ParaText->Text, copy.ParaText->Text);
  // Paragraph text is copied and not taken over, so the source still owns its text and has to free
  // it.
  EXPECT_NE(moved.ParaText, source.ParaText);
  EXPECT_FLOAT_EQ(moved.LEDParams.Module->Length, 1.25f);
  EXPECT_EQ(moved.LEDParams.GetRunCount(), 1);
  // The moved graphic's blend record must name the new graphic, because the source may be deleted
  // or created again.
  EXPECT_EQ(moved.Blender->Owner, &moved);
  ASSERT_NE(moved.Appearance.Blenders[1], nullptr);
  EXPECT_EQ(moved.Appearance.Blenders[1]->Kind, BLEND_KIND_BITMAP);
  EXPECT_EQ(moved.RasterOffset.x, 0);
  EXPECT_EQ(moved.HousingID, 0);
  EXPECT_EQ(moved.ModuleDrawingLinks, nullptr);
  EXPECT_EQ(moved.SoftShadow.Shadow, nullptr);
  // The node array and the caches are taken over in the state the copy
  // made its own: the nodes kept, everything a draw left gone.
  ASSERT_EQ(moved.Nodes, nodes);
  EXPECT_EQ(moved.Nodes->Nodes.size(), copy.Nodes->Nodes.size());
  EXPECT_TRUE(moved.Nodes->StrokeNodes.empty());
  // The list of cached vectors belonged to the last draw. The node array is taken over, but this
  // list must not come with it.
  EXPECT_EQ(moved.Nodes->CachedVectors, nullptr);
  EXPECT_EQ(moved.Nodes->RenderTime, copy.Nodes->RenderTime);
  EXPECT_EQ(moved.Nodes->Invalid, copy.Nodes->Invalid);
  EXPECT_EQ(moved.Nodes->CurveScale, copy.Nodes->CurveScale);
  EXPECT_EQ(moved.Nodes->TransformTime, 0);
  EXPECT_EQ(moved.Nodes->Copied, copy.Nodes->Copied);
  EXPECT_TRUE(moved.Nodes->Sections.empty());
  ASSERT_NE(moved.Nodes->FillCells, nullptr);
  // The cell objects stay allocated and only their path is dropped: the line from (0, 0) to (2560,
  // 2560) added above is gone.
  EXPECT_TRUE(moved.Nodes->FillCells->IsEmpty());
  ASSERT_NE(moved.Nodes->StrokeCells, nullptr);
  ASSERT_EQ(moved.PathCache, pathCache);
  EXPECT_TRUE(moved.PathCache->Points.empty());
  EXPECT_EQ(moved.PathCache->Flag, copy.PathCache->Flag);
  ASSERT_EQ(moved.DrawCache, drawCache);
  EXPECT_TRUE(moved.DrawCache->Points.empty());
  EXPECT_EQ(moved.DrawCache->LastX, copy.DrawCache->LastX);
  EXPECT_EQ(moved.EffectList, effects);
  EXPECT_EQ(moved.EffectList->GetCount(), copy.EffectList->GetCount());
  ASSERT_EQ(moved.LEDParams.Module, module);
  EXPECT_EQ(moved.LEDParams.Module->SourceVecCount, copy.LEDParams.Module->SourceVecCount);
  // The module is taken over as the same object, but the cached points it held for drawing are
  // emptied.
  EXPECT_TRUE(moved.LEDParams.Module->Cache.empty());
  EXPECT_EQ(source.Nodes, nullptr);
  EXPECT_EQ(source.EffectList, nullptr);

  // The source can be created again; what it kept goes with it.
  source.Delete();
  source.Create(nullptr, nullptr, false);
  EXPECT_TRUE(CGraphic::IsValidGraphic(&source));
  EXPECT_EQ(moved.GetVectorCount(), 2);
}

TEST(GraphicTest, MoveClonesAListWithAbsentItemsAndCopiesAView) {
  CGraphic source;
  Populate(source);
  // The third vector is added and then marked as deleted, so it no longer counts but still sits in
  // the list. Such a list is cloned by the move instead of being handed over.
  source.Vecs->AddVec(VEC(VT_START, 5, 5));
  source.Vecs->MarkDeleted(source.Vecs->GetLast());
  VECLIST* vecs = source.Vecs;
  CGraphic moved(std::move(source));
  EXPECT_NE(moved.Vecs, vecs);
  EXPECT_EQ(moved.GetVectorCount(), 2);
  int items = 0;
  // GetNextAny also visits items marked as deleted, unlike the vector count. Two items here mean
  // the marked one was left behind; a list taken over as it was would give three.
  for (void* v = moved.Vecs->GetNextAny(nullptr); v; v = moved.Vecs->GetNextAny(v)) ++items;
  EXPECT_EQ(items, 2);

  CGraphic view;
  moved.CopyDataTo(view);
  // A view does not own its vector list and cannot give it away. Handing it over would make two
  // graphics free the same list, so the move falls back to copying.
  CGraphic fromView(std::move(view));
  EXPECT_NE(fromView.Vecs, moved.Vecs);
  EXPECT_EQ(view.Vecs, moved.Vecs);  // NOLINT(bugprone-use-after-move): a view keeps what it shares
  EXPECT_EQ(fromView.GetVectorCount(), 2);
}

TEST(GraphicTest, CopyCountersCountEveryGenericCopy) {
  CGraphic source;
  // This counter is static and may already hold counts from other tests, so only the difference is
  // checked. The second counter is reset first and can be compared with 2 directly.
  const LONG before = CGraphic::GetCopyCount(0);
  CGraphic::ResetSecondCopyCount();
  CGraphic a(source, 0);
  CGraphic b(a, 0);
  EXPECT_EQ(CGraphic::GetCopyCount(0), before + 2);
  EXPECT_EQ(CGraphic::GetCopyCount(1), 2);
}

// An editor that keeps the parts it adds.
class TestHost : public CGraphicHost {
 public:
  // Takes the place of the document. It copies the graphic with the flags passed on, shifts the
  // origin, and keeps the result; a null source or an invalid copy gives null, and nothing is
  // stored.
  CGraphic* DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD flags, int,
                             int dependant) override {
    if (!graphic) return nullptr;
    auto copy = std::make_unique<CGraphic>(*graphic, flags);
    if (!CGraphic::IsValidGraphic(copy.get())) return nullptr;
    copy->Org.x += dx;
    copy->Org.y += dy;
    if (dependant) ++dependants;
    parts.push_back(std::move(copy));
    return parts.back().get();
  }
  // Holding each part through its own pointer keeps the returned addresses valid while the vector
  // grows, which matters because one Copy call can add several parts.
  std::vector<std::unique_ptr<CGraphic>> parts;
  int dependants = 0;
};

TEST(GraphicTest, DuplicateIntoTheDocument) {
  TestHost host;
  CGraphic source;
  Populate(source);
  // Copy hands the duplication to this host; the orphan at the end has no host and gets null.
  source.LayoutEditor = &host;
  source.Org = FPOINT(1, 1);
  CGraphic outline;
  CGraphic shadow;
  // The dependants refer back to the source by its link id. Their copies must instead refer to the
  // duplicated graphic, whose link id is new.
  outline.SourceID = source.LinkID;
  shadow.SourceID = source.LinkID;
  source.DependantLinks.pDO2 = &outline;
  source.DependantLinks.pDSH = &shadow;

  // Without the dependants option only the graphic itself.
  CGraphic* alone = static_cast<CGraphic*>(source.Copy(2, 3, 0, 0, 0));
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(host.parts.size(), 1u);
  EXPECT_FLOAT_EQ(alone->Org.x, 3);
  EXPECT_FLOAT_EQ(alone->Org.y, 4);
  EXPECT_FALSE(alone->LinkID == source.LinkID);
  EXPECT_FALSE(alone->DependantLinks.Any());

  // With the last argument set the dependants are duplicated too. The host held one part and gains
  // the graphic, its outline and its shadow, which makes four, two of them passed as dependants.
  CGraphic* copy = static_cast<CGraphic*>(source.Copy(0, 0, 0, 0, 1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(host.parts.size(), 4u);
  EXPECT_EQ(host.dependants, 2);
  CGraphic* newOutline = copy->DependantLinks.pDO2;
  CGraphic* newShadow = copy->DependantLinks.pDSH;
  ASSERT_NE(newOutline, nullptr);
  ASSERT_NE(newShadow, nullptr);
  EXPECT_NE(newOutline, &outline);
  // Slots that are empty in the source stay empty in the copy.
  EXPECT_EQ(copy->DependantLinks.pDO1, nullptr);
  EXPECT_TRUE(newOutline->SourceID == copy->LinkID);
  EXPECT_TRUE(newShadow->SourceID == copy->LinkID);
  EXPECT_FALSE(newOutline->LinkID == outline.LinkID);
  // Besides the link id, the effect settings in each dependant's blend record hold a direct
  // pointer to the source graphic, and this has to lead to the new one.
  EXPECT_EQ(newOutline->Blender->DynOutline.Source, copy);
  EXPECT_EQ(newShadow->Blender->DynShadow.Source, copy);
  EXPECT_EQ(newShadow->OwnerGroup, nullptr);
  EXPECT_EQ(copy->ParaText->Flags & (PT_DUPLICATED_A | PT_DUPLICATED_B),
            PT_DUPLICATED_A | PT_DUPLICATED_B);
  // The source keeps its own dependants.
  EXPECT_EQ(source.DependantLinks.pDO2, &outline);

  CGraphic orphan;
  EXPECT_EQ(orphan.Copy(0, 0, 0, 0, 1), nullptr);
}

TEST(GraphicTest, VectorChecksum) {
  EXPECT_EQ(CGraphic::CalcVecChecksum(nullptr), 0);
  VECLIST list("VEC");
  EXPECT_EQ(CGraphic::CalcVecChecksum(&list), 0);
  // Coordinates count in thousandths: 1500 for x and 2000 for y make 3500.
  list.AddVec(VEC(VT_LINE, 1.5f, 2));
  EXPECT_EQ(CGraphic::CalcVecChecksum(&list), 3500);
  VEC arc;
  // An arc adds more than its end point: its second point (0.5, 0.25) and its angle 1.5 enter the
  // sum as well, so a change of curvature alone alters the checksum.
  arc.SetArc(FPOINT(1, 0), FPOINT(0.5f, 0.25f), 1.5, VT_ARC);
  list.AddVec(arc);
  // 3500 + 500 + 250 + 1500, then the end point's 1000 + 0.
  EXPECT_EQ(CGraphic::CalcVecChecksum(&list), 6750);
}

TEST(GraphicTest, FlagWordsByTypeCode) {
  CGraphic g;
  // Codes 1 to 7 select the seven flag words. Each is set, read through both query methods and
  // cleared again, so the words are empty for the range checks below.
  for (int code = 1; code <= 7; ++code) {
    g.SetFlag(code, 0x4, true);
    EXPECT_TRUE(g.TestFlag(code, 0x4, 0, 0)) << code;
    EXPECT_TRUE(g.TestFlagOfType(0x4, code));
    g.SetFlag(code, 0x4, false);
    EXPECT_FALSE(g.TestFlag(code, 0x4, 0, 0)) << code;
  }
  // Codes 0 and 8 lie just outside the range. Setting through them must change none of the words,
  // and testing them gives false even for a full mask.
  g.SetFlag(0, 0xFFFFFFFF, true);
  g.SetFlag(8, 0xFFFFFFFF, true);
  EXPECT_FALSE(g.TestFlag(0, 0xFFFFFFFF, 0, 0));
  EXPECT_FALSE(g.TestFlag(8, 0xFFFFFFFF, 0, 0));
  EXPECT_EQ(g.Flags | g.Flags2 | g.Flags3 | g.Flags4 | g.Flags5 | g.Flags6 | g.Flags7, 0u);
  // Code 1 selects a 16-bit word, so bit 16 has no place in it and is dropped.
  g.SetFlag(1, 0x10000 | PF_NOCOLOR, true);
  EXPECT_EQ(g.Flags, PF_NOCOLOR);  // the 16-bit word keeps its own bits
}

TEST(GraphicTest, StrokeOperations) {
  CGraphic g;
  g.SetLineJoin(STROKE_JOIN_MITER, 0);
  g.SetLineCap(STROKE_CAP_FLAT, 0);
  EXPECT_EQ(g.GetLineJoin(), STROKE_JOIN_MITER);
  EXPECT_EQ(g.GetLineCap(), STROKE_CAP_FLAT);
  // Stroke 0 is the main record and a number n above it selects Strokes[n - 1], so 4 gives
  // Strokes[3].
  EXPECT_EQ(&g.GetActiveStrokeRecord(), &g.Stroke);
  g.SetActiveStroke(4);
  EXPECT_EQ(&g.GetActiveStrokeRecord(), &g.Strokes[3]);
  // A number outside 0 to 4 is ignored and the earlier choice stays, which keeps the index into
  // Strokes within bounds.
  g.SetActiveStroke(5);
  EXPECT_EQ(g.GetActiveStroke(), 4);
  g.SetActiveStroke(-1);
  EXPECT_EQ(g.GetActiveStroke(), 4);
}

TEST(GraphicTest, ThreeDSettingsPresence) {
  CGraphic g;
  EXPECT_FALSE(g.Has3DBevel());
  g.Add3DBevel();
  EXPECT_TRUE(g.Has3DBevel());
  EXPECT_TRUE(g.Flags4 & PF4_BEVEL);
  EXPECT_EQ(g.Bevel.Count, 50);
  EXPECT_FLOAT_EQ(g.Bevel.DepthRatio, 0.05f);
  EXPECT_DOUBLE_EQ(g.Bevel.Light.y, 10.0);
  EXPECT_FALSE(g.Has3DConvex());
  // The flag alone is not enough: the convex settings count as present only when the polygon list
  // exists too.
  g.Flags6 |= PF6_3D_CONVEX;
  EXPECT_FALSE(g.Has3DConvex());
  g.Convex3D.List = new C3DPolygonList;
  EXPECT_TRUE(g.Has3DConvex());
  C3DPolygonList a, b;
  g.Flags5 |= PF5_3D_OBJECT;
  // The 3D object needs both links besides its flag, so one link still gives false.
  g.Tool3D.Link1 = &a;
  EXPECT_FALSE(g.Has3DObject());
  g.Tool3D.Link2 = &b;
  EXPECT_TRUE(g.Has3DObject());
  // The links lead to locals that are destroyed before g, so they are cleared to keep g's
  // destructor from reaching them.
  g.Tool3D.Link1 = g.Tool3D.Link2 = nullptr;
}

TEST(GraphicTest, TextAndEffectQueries) {
  CGraphic g;
  for (SHORT align : {0, 1, 2, 3}) {
    // Both bits are set first so that the sync has to clear as well as keep: 1 keeps only centred,
    // 2 only right, and 0 and 3 clear both.
    g.Type |= EO_CENTERED | EO_RIGHT;
    g.Align = align;
    g.SyncAlignFlags();
    EXPECT_EQ((g.Type & EO_CENTERED) != 0, align == 1);
    EXPECT_EQ((g.Type & EO_RIGHT) != 0, align == 2);
  }

  EXPECT_FALSE(g.HasDynamicEffects());
  // A single option bit in one of the blend record's effects is enough for the answer to turn
  // true.
  g.Blender->DynContour.Options = 0x1;
  EXPECT_TRUE(g.HasDynamicEffects());

  CGraphic source;
  EXPECT_FALSE(g.HasFramedParaText());
  g.ParaText = new CParaText;
  // The frame is a local destroyed before g, so g may only refer to it and must not free it.
  g.ParaTextFrame = &source;
  EXPECT_TRUE(g.HasFramedParaText());
}

}  // namespace
