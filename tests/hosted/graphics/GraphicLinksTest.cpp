// Source links between graphics: link ids, the dependency tests, roots of
// the source chain, dependant searches, the graphics inside another, the
// regeneration of dependants, and chains that come back to themselves in
// damaged data, which end instead of hanging.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/PartEditor.h"
#include "effects/EffectList.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicProperty.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"

namespace {

class GraphicLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // Makes a rectangle in the editor, which keeps the graphic: no test deletes the pointer it gets.
  // AddRectLoop takes left, top, right, bottom, unlike this helper's own order.
  CGraphic* Part(const char* name, float left = 0, float bottom = 0, float right = 1,
                 float top = 1) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(left, top, right, bottom);
    g->CalcBoundsFromVectors();
    return g;
  }
  // The link is a copy of the source's two id numbers, not a pointer. Giving the source a new id
  // afterwards would leave the dependant with the old one.
  static void Link(CGraphic* dependant, const CGraphic* source) {
    dependant->SetSourceLinkId(source->LinkID.Id1, source->LinkID.Id2);
  }
  CPartEditor editor;
};

// Selects a dependant by name for FindDependantWhere. Holding a std::string makes the comparison
// one of text, not of addresses.
class NamedProperty : public CGraphicProperty {
 public:
  explicit NamedProperty(const char* name) : name_(name) {}
  bool Test(const CGraphic* g) const override { return name_ == g->Name; }

 private:
  std::string name_;
};

}  // namespace

TEST_F(GraphicLinksTest, LinkIdsAndDependencyTests) {
  // Ids made within one millisecond differ in their serial.
  std::set<std::pair<DWORD, DWORD>> ids;
  // insert reports false for a pair already in the set, so each id is tested against all the
  // earlier ones.
  for (int i = 0; i < 100; ++i) {
    const LINKID id = LINKID::New();
    EXPECT_TRUE(ids.insert({id.Id1, id.Id2}).second);
  }
  CGraphic* a = Part("a");
  const LINKID before = a->LinkID;
  // Must stay ahead of Link(b, a), which copies the id that a has at that moment.
  a->AssignNewLinkId();
  EXPECT_FALSE(a->LinkID == before);

  CGraphic* b = Part("b");
  EXPECT_FALSE(b->DependsOn(LINKID())) << "an empty id, although b's source is empty too";
  Link(b, a);
  EXPECT_TRUE(b->IsDependantOf(a));
  EXPECT_FALSE(a->IsDependantOf(b));

  CGraphic* dimension = Part("dimension");
  dimension->Flags2 |= PF2_DIMENSION;
  // The source id stays in place for both checks; DependsOn takes it into account only while
  // PF2_DIMENSION is set.
  dimension->Dimension.Sources[1] = a->LinkID;
  EXPECT_TRUE(dimension->DependsOn(a->LinkID));
  dimension->Flags2 &= ~PF2_DIMENSION;
  EXPECT_FALSE(dimension->DependsOn(a->LinkID));

  CGroup group;
  // The group lives on the stack, so the owner link has to be taken off before the test ends;
  // otherwise TearDown would close the editor with a still pointing at a destroyed group.
  CBaseGraphic::SetOwnerLink(a, &group);
  EXPECT_TRUE(a->DependsOnAnyPartOf(&group));
  CBaseGraphic::SetOwnerLink(a, nullptr);

  // Nothing depends on b: no list, and the one made is freed.
  EXPECT_EQ(editor.CollectLinked(b, nullptr, false), nullptr);
  // The caller owns the returned list and deletes it, while the graphics in it stay in the editor.
  // Only b is listed, as dimension lost its flag above.
  CGraphics* linked = editor.CollectLinked(a, nullptr, false);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->GetSize(), 1);
  EXPECT_EQ(linked->GetAt(0), b);
  delete linked;
}

TEST_F(GraphicLinksTest, SourcesAndDependants) {
  CGraphic* source = Part("source");
  CGraphic* shadow = Part("shadow");
  CGraphic* outline = Part("outline");
  CGraphic* lone = Part("lone");
  Link(shadow, source);
  Link(outline, source);
  // The flag sits on the second dependant, so the search by mask has to pass over shadow to find
  // it.
  outline->Flags3 |= PF3_SOFTSHADOW_SOURCE;

  // An id no graphic carries names no source.
  lone->SetSourceLinkId(99, 99);

  EXPECT_EQ(source->FindDependant(0), shadow) << "mask 0: the first, whatever its flags";
  EXPECT_EQ(source->FindDependant(PF3_SOFTSHADOW_SOURCE), outline);
  EXPECT_EQ(source->FindDependant(PF3_LED), nullptr);
  const NamedProperty named("outline");
  EXPECT_EQ(source->FindDependantWhere(&named), outline);
  EXPECT_EQ(source->FindDependantWhere(nullptr), nullptr);
  EXPECT_EQ(shadow->GetSourceGraphic(), source);
  EXPECT_EQ(source->GetSourceGraphic(), nullptr);
  EXPECT_EQ(lone->GetSourceGraphic(), nullptr);

  EXPECT_EQ(shadow->RegenDependants(0), 1) << "handled, with the graphic made from it";
  EXPECT_EQ(lone->RegenDependants(0), 1) << "a missing source leaves a plain graphic alone";
}

// Three graphics each made from the next, round in a circle: the walks
// down the chain end.
TEST_F(GraphicLinksTest, ACycleOfSourcesEnds) {
  CGraphic* a = Part("a");
  CGraphic* b = Part("b");
  CGraphic* c = Part("c");
  Link(a, b);
  Link(b, c);
  Link(c, a);
  EXPECT_EQ(a->RegenDependants(0), 1);
  // The only demand here is that the call returns.
  CGraphic::DumpLinks("cycle");
}

TEST_F(GraphicLinksTest, GraphicsInside) {
  CGraphic* outer = Part("outer", 0, 0, 10, 10);
  Part("inside", 2, 2, 4, 4);
  // Shares the left edge x = 0 with outer, which is enough to leave it out.
  Part("touching", 0, 2, 4, 4);
  Part("outside", 12, 2, 14, 4);
  CGraphics inside;
  EXPECT_EQ(outer->CollectGraphicsInside(inside), 1);
  EXPECT_STREQ(inside.GetAt(0)->Name, "inside");
}

TEST_F(GraphicLinksTest, EffectListOfAGraphic) {
  CGraphic* g = Part("g");
  CEffectList* list = g->EnsureEffectList();
  ASSERT_EQ(list->GetCount(), 7);
  EXPECT_STREQ(list->GetAt(0)->GetName(), "Arc");
  EXPECT_STREQ(list->GetAt(6)->GetName(), "Outline");
  EXPECT_EQ(list->CountEnabled(), 0);
  // The first call builds the seven effects; a later one returns the same list and adds nothing to
  // it.
  EXPECT_EQ(g->EnsureEffectList(), list);
  EXPECT_EQ(list->GetCount(), 7);

  EXPECT_EQ(CloneEffectList(nullptr), nullptr);
  CEffectList* copy = CloneEffectList(list);
  ASSERT_EQ(copy->GetCount(), 7);
  // The copied entry is an object of its own, not a second pointer to the graphic's effect.
  EXPECT_NE(copy->GetAt(6), list->GetAt(6));
  EXPECT_FALSE(HasActiveLinkedEffect(copy));
  copy->Find(EFFECT_WARP)->SetEnabled(true);
  EXPECT_FALSE(HasActiveLinkedEffect(copy)) << "the warp puts its result into the graphic";
  copy->Find(EFFECT_OUTLINE)->SetEnabled(true);
  EXPECT_TRUE(HasActiveLinkedEffect(copy));
  // Clearing empties the list but leaves the list object, which still has to be deleted.
  ClearEffectList(copy);
  EXPECT_EQ(copy->GetCount(), 0);
  delete copy;
}
