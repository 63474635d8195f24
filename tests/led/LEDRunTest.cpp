// The run model: a run's flags, path and modules, and the run collection's
// copies, numbering and module types.
#include "led/runs/LEDRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/GeomConstants.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRuns.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

// The caller owns the returned module, which belongs to no run yet. Brand and part number are the
// same for each one, so the name alone makes two modules of different type.
std::unique_ptr<CLEDModule> Placed(float x, const char* name = "Cell") {
  auto m = std::make_unique<CLEDModule>();
  m->x = x;
  CopyStr51(m->Brand, "Maker");
  CopyStr51(m->Part_Number, "P-1");
  CopyStr51(m->Module_Name, name);
  return m;
}

// A run of the given modules along the x axis, one every inch.
CLEDRun& AddRunOf(CLEDRuns& runs, int modules, const char* name = "Cell") {
  // A null argument still yields a run, held by the collection; the reference stays usable until
  // that run is removed or deleted.
  CLEDRun& run = runs.AddRun(nullptr);
  for (int i = 0; i < modules; ++i) run.AddModule(Placed(static_cast<float>(i), name));
  // This one point gives even a run of 0 modules some content, and it leaves one entry in PTFlags,
  // which the ownership test counts after clearing.
  run.AddPoint(FPOINT(0, 0), 0);
  return run;
}

TEST(LEDRunTest, FlagTextNamesTheNamedFlagsInOrder) {
  // The order of the text is fixed and does not follow the order in which the flags are combined.
  // A space follows each name, the last one too, and a flag without a name adds nothing, so three
  // such flags give an empty text.
  struct Case {
    DWORD flags;
    const char* text;
  } cases[] = {
      {0, ""},
      {LR_NO_MOD_START, "LR_NO_MOD_START "},
      {LR_HASLETTER | LR_START_RUN, "LR_START_RUN LR_HASLETTER "},
      {LR_SHORT_RUN | LR_CONNECTOR | LR_NO_MOD_END, "LR_NO_MOD_END LR_CONNECTOR LR_SHORT_RUN "},
      {LR_NUMBERED | LR_END_MODULE_NODE | LR_EXTENDED_END, ""},
      {LR_END_RUN | LR_NEW_LETTER | LR_FREEHAND_TAKEN, "LR_END_RUN LR_NEW_LETTER "},
  };
  for (const Case& c : cases) {
    CLEDRun run;
    run.Flags = c.flags;
    EXPECT_EQ(run.GetFlagText(), c.text) << std::hex << c.flags;
  }

  // Setting and clearing bits trace the run and its flags after the change.
  TraceCapture capture;
  // The traced number is the mask passed in, while the names show what is set afterwards: setting
  // 0xC gives both names, and clearing 0x4 leaves LR_END_RUN.
  CLEDRun run;
  run.SetFlag(LR_START_RUN | LR_END_RUN);
  run.ClearFlag(LR_START_RUN);
  // How %p prints an address depends on the platform, so the expected text is made with the same
  // format instead of being written out.
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&run));
  EXPECT_EQ(TraceCapture::Connection(),
            std::string("CLEDRun(") + address + ")::SetFlag(0xC) = LR_START_RUN LR_END_RUN \n" +
                "CLEDRun(" + address + ")::ClearFlag(0x4) = LR_END_RUN \n");
  EXPECT_EQ(run.Flags, LR_END_RUN);
  EXPECT_TRUE(run.IsEndRun());
  EXPECT_FALSE(run.IsStartRun());
  run.SetNumber(7);
  // With the whole array filled, no terminator is left over by luck. SetLetter has to clear what
  // lies behind the letter too, which the check of byte 9 shows.
  std::memset(run.Letter, 'x', sizeof run.Letter);
  run.SetLetter('B');
  EXPECT_EQ(run.SourceLoopNum, 7);
  EXPECT_TRUE(run.TestFlag(LR_NUMBERED));
  EXPECT_STREQ(run.Letter, "B");
  EXPECT_EQ(run.Letter[9], 0);
  EXPECT_EQ(run.GetFlagText(), "LR_END_RUN LR_HASLETTER ");

  // The flag is set directly on the field, since SetFlag would trace a line of its own; what
  // remains is the line written by copying a run with LR_NEW_LETTER.
  TraceCapture::Clear();
  run.Flags |= LR_NEW_LETTER;
  CLEDRun copy(run);
  EXPECT_EQ(TraceCapture::Connection(), "copy assign new letter\n");
}

TEST(LEDRunTest, LengthsAndDirectionsOfThePath) {
  CLEDRun run;
  // The segments are 3, 4 and 0 long, the last one because the end point is given twice.
  for (FPOINT p : {FPOINT(0, 0), FPOINT(3, 0), FPOINT(3, 4), FPOINT(3, 4)}) run.AddPoint(p, 1);
  EXPECT_FLOAT_EQ(run.GetLength(), 7);
  // The length adds up the segments that end at the points first to last. So 1,1 is the segment
  // ending at point 1, length 3; 0,0 has none; and 2,99 stops at the last point and gives 4 + 0. A
  // negative first counts from the start, and a reversed range gives 0.
  struct Case {
    int first, last;
    float length;
  } cases[] = {{0, 1, 3}, {1, 1, 3}, {-5, 1, 3}, {3, 2, 0}, {2, 99, 4}, {0, 99, 7}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(run.GetLengthBetween(c.first, c.last), c.length) << c.first << "," << c.last;

  // An index beyond the path stops at the last point, so the direction goes straight from (0,0) to
  // (3,4) and cuts the corner at (3,0).
  EXPECT_DOUBLE_EQ(run.GetStartDirection(99), FPOINT(0, 0).AngleTo(FPOINT(3, 4)));
  EXPECT_DOUBLE_EQ(run.GetEndDirection(2), kHalfPi);

  // The last segment that has a length: the doubled end point is passed.
  FPOINT end;
  // No segment here has the angle -1, so the check below fails if the angle is not written.
  double angle = -1;
  EXPECT_TRUE(run.GetLastSegment(end, angle));
  EXPECT_EQ(end, FPOINT(3, 4));
  EXPECT_DOUBLE_EQ(angle, kHalfPi);

  // Fewer than two points, or all in one place.
  for (int points : {0, 1, 3}) {
    CLEDRun small;
    for (int i = 0; i < points; ++i) small.AddPoint(FPOINT(2, 2), 0);
    SCOPED_TRACE(points);
    if (points < 2) {
      EXPECT_DOUBLE_EQ(small.GetStartDirection(1), 0);
      EXPECT_DOUBLE_EQ(small.GetEndDirection(1), 0);
    }
    // On failure the angle must stay as the caller set it; 5 would be lost if the method wrote a
    // default before answering false.
    double kept = 5;
    EXPECT_FALSE(small.GetLastSegment(end, kept));
    EXPECT_DOUBLE_EQ(kept, 5);
    EXPECT_FLOAT_EQ(small.GetLength(), 0);
  }
}

TEST(LEDRunTest, ExtendingThePathAndCrossingIt) {
  CLEDRun run(FPOINT(1, 0), nullptr);
  run.AddPoint(FPOINT(2, 0), 0);
  run.AddPoint(FPOINT(2, 1), 0);
  // Each end grows along its own segment by a new point: (1,0) goes back 0.5 to (0.5,0), and (2,1)
  // goes on 2 upwards to (2,3). The old end points stay, so three points become five.
  run.ExtendStart(0.5f);
  run.ExtendEnd(2);
  ASSERT_EQ(run.GetPointCount(), 5);
  EXPECT_EQ(run.PTFlags.size(), 3u) << "the point flags are not extended";
  EXPECT_FLOAT_EQ(run.RunPts.front().x, 0.5f);
  EXPECT_FLOAT_EQ(run.RunPts.front().y, 0);
  EXPECT_FLOAT_EQ(run.RunPts.back().x, 2);
  EXPECT_FLOAT_EQ(run.RunPts.back().y, 3);
  EXPECT_TRUE(run.IsExtendedStart());
  EXPECT_TRUE(run.IsExtendedEnd());

  // The path now goes from (0.5,0) over (2,0) to (2,3). The line at x = 1.5 cuts its flat part,
  // while x = 3 lies to the right of all of it.
  EXPECT_TRUE(run.PathCrosses(FPOINT(1.5f, -1), FPOINT(1.5f, 1)));
  EXPECT_FALSE(run.PathCrosses(FPOINT(3, -1), FPOINT(3, 1)));
  // An index beyond the flags reads as no flags instead of failing.
  EXPECT_EQ(run.GetPointFlags(99), 0u);
}

TEST(LEDRunTest, ModulesMoveAlongThePath) {
  CLEDRun run(FPOINT(0, 0), nullptr);
  run.AddPoint(FPOINT(10, 0), 0);
  run.AddPoint(FPOINT(10, 10), 0);
  // The heading 1 and the valid wire are both wrong for this path, so the checks show that a move
  // along the run replaces the one and resets the other.
  CLEDModule& m = run.AddModule(Placed(5));
  m.forward_angle = 1;
  m.Wire[LEDMODULE_WIRE_VALID] = 1;
  struct Case {
    FPOINT delta;
    FPOINT at;
    double angle;
  } cases[] = {
      {FPOINT(0, 1), FPOINT(5, 0), 0},             // the first segment wins a tie
      {FPOINT(4.5f, 3), FPOINT(10, 3), kHalfPi},   // the nearer foot
      {FPOINT(-20, -20), FPOINT(10, 3), kHalfPi},  // beside no segment: unchanged
  };
  // The same module goes through all the cases, each starting where the last one ended. From (5,0)
  // the second delta leads to (9.5,3), which is 0.5 from the upright segment and 3 from the flat
  // one, so it lands on (10,3). The third leads to (-10,-17), which has no foot on either segment,
  // so position and heading stay.
  for (const Case& c : cases) {
    m.ApplyTransform(c.delta.x, c.delta.y, LEDMOD_ALONG_RUN);
    EXPECT_NEAR(m.x, c.at.x, 1e-6) << c.delta.x << "," << c.delta.y;
    EXPECT_NEAR(m.y, c.at.y, 1e-6) << c.delta.x << "," << c.delta.y;
    EXPECT_DOUBLE_EQ(m.forward_angle, c.angle);
  }
  EXPECT_EQ(m.Wire[LEDMODULE_WIRE_VALID], 0) << "the wire is stale";
  FPOINT nearest;
  double direction = 0;
  float distance = 0;
  // The foot of (3,-2) is (3,0) on the first segment, hence the distance 2.
  EXPECT_TRUE(run.MapPointToRun(nearest, direction, FPOINT(3, -2), &distance));
  EXPECT_FLOAT_EQ(distance, 2);

  // Without a run nothing moves.
  CLEDModule loose;
  FPOINT out(7, 7);
  EXPECT_FALSE(loose.SemiAutoTranslate(FPOINT(1, 1), out));
  EXPECT_EQ(out, FPOINT(7, 7));
  // LEDMOD_MOVE is a plain shift and needs no run, unlike LEDMOD_ALONG_RUN above.
  loose.ApplyTransform(1, 2, LEDMOD_MOVE);
  EXPECT_EQ(loose.GetCenter(), FPOINT(1, 2));
}

TEST(LEDRunTest, NeighboursOfModules) {
  CLEDRuns runs;
  CLEDRun& run = AddRunOf(runs, 3);
  CLEDModule* a = run.GetModule(0);
  CLEDModule* b = run.GetModule(1);
  CLEDModule* c = run.GetModule(2);
  CLEDModule foreign;
  struct Case {
    const char* name;
    const CLEDModule* module;
    const CLEDModule *prev, *next, *after;
    bool first, last;
  } cases[] = {
      {"first", a, nullptr, b, b, true, false},
      {"middle", b, a, c, c, false, false},
      {"last", c, b, nullptr, nullptr, false, true},
      // Walking on from a module that is not in the run starts at its first.
      {"foreign", &foreign, nullptr, a, nullptr, false, false},
      {"none", nullptr, nullptr, a, nullptr, false, false},
  };
  // GetNextModule and GetModuleAfter differ just for a module the run does not hold, null
  // included. The first then answers the run's first module, so a loop can begin with null; the
  // second answers null.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(run.GetPrevModule(k.module), k.prev);
    EXPECT_EQ(run.GetNextModule(k.module), k.next);
    EXPECT_EQ(run.GetModuleAfter(k.module), k.after);
    EXPECT_EQ(run.IsFirstModule(k.module), k.first);
    EXPECT_EQ(run.IsLastModule(k.module), k.last);
  }
  EXPECT_EQ(run.GetModule(-1), nullptr);
  EXPECT_EQ(run.GetModule(3), nullptr);
  EXPECT_EQ(runs.FindRunOf(b), &run);
  EXPECT_TRUE(runs.LacksModule(&foreign));
  // The static form takes a null run and counts it as 0 modules.
  EXPECT_EQ(CLEDRun::GetModuleCount(nullptr), 0);

  // An empty run.
  CLEDRun empty;
  EXPECT_EQ(empty.GetFirstModule(), nullptr);
  EXPECT_EQ(empty.GetLastModule(), nullptr);
  EXPECT_EQ(empty.MarkStartModule(true), 0u);
  // An empty run counts as wholly selected, because no module speaks against it. A caller that
  // needs a selected module must check the count as well.
  EXPECT_TRUE(empty.AreAllModulesSelected());
  // The list already holds one module; it is added to, not emptied, and the answer is 1 although
  // this run gives nothing.
  CLEDModulePtrList list{a};
  EXPECT_EQ(empty.CollectModules(list, false), 1);
}

TEST(LEDRunTest, InsertingAndRemovingHandOwnership) {
  CLEDRuns runs;
  CLEDRun& run = AddRunOf(runs, 2);
  CLEDModule* second = run.GetModule(1);

  // Outside 0 .. count - 1 the module stays with the caller.
  for (int index : {-1, 2}) {
    // With two modules, index 2 would be an append, which InsertModule refuses; AddModule is the
    // way to do that. The pointer is passed by reference and becomes null on success alone, so a
    // refused module is not lost.
    auto module = Placed(5);
    EXPECT_EQ(run.InsertModule(index, module), nullptr) << index;
    ASSERT_NE(module, nullptr) << index;
    EXPECT_EQ(run.InsertModuleCopy(index, *module), nullptr);
  }
  auto module = Placed(5);
  CLEDModule* inserted = run.InsertModule(1, module);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(inserted->Run, &run);
  CLEDModule record;
  record.PowerSupply.Watts = 30;
  // The order is now the copy, the first module, the inserted one, and second. That is why second
  // is found at 3 and the removal below takes index 2.
  CLEDModule* copy = run.InsertModuleCopy(0, record);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->PowerSupply.Watts, 30);
  EXPECT_EQ(run.GetModuleCount(), 4);
  EXPECT_EQ(run.GetModule(3), second) << "an address stays while the run grows";

  // Removal hands the module over; the run forgets it.
  std::unique_ptr<CLEDModule> removed = run.RemoveModuleAt(2);
  EXPECT_EQ(removed.get(), inserted);
  EXPECT_EQ(run.RemoveModuleAt(9), nullptr);
  CLEDModule* previous = nullptr;
  std::unique_ptr<CLEDModule> taken = runs.RemoveModule(second, &previous);
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(previous, run.GetModule(1));
  // The address may still be used for the search because taken keeps the module alive.
  EXPECT_EQ(runs.RemoveModule(second), nullptr) << "no run holds it any more";
  EXPECT_EQ(run.GetModuleCount(), 2);

  // Replacing and clearing hand the old modules back.
  CLEDModuleOwners others;
  others.push_back(std::move(removed));
  others.push_back(nullptr);
  CLEDModuleOwners old = run.SetModules(std::move(others));
  EXPECT_EQ(old.size(), 2u);
  EXPECT_EQ(run.GetModuleCount(), 1) << "no null entries";
  CLEDModuleOwners cleared = run.ClearKeepingModules();
  EXPECT_EQ(cleared.size(), 1u);
  EXPECT_EQ(run.GetModuleCount(), 0);
  EXPECT_EQ(run.GetPointCount(), 0);
  EXPECT_EQ(run.PTFlags.size(), 1u) << "clearing keeps the point flags";

  // The run reference stays valid after the removal, since out now owns the run.
  std::unique_ptr<CLEDRun> out = runs.RemoveRun(&run);
  EXPECT_EQ(out.get(), &run);
  EXPECT_EQ(runs.GetCount(), 0);
  EXPECT_EQ(runs.RemoveRun(out.get()), nullptr);
}

TEST(LEDRunTest, ReverseAndStartMarks) {
  CLEDRuns runs;
  CLEDRun& run = AddRunOf(runs, 3);
  // Reversing turns each heading by half a circle and keeps it below a full one: 6.0 + 3.14 = 9.14
  // becomes 2.86, while 0.5 and 1.0 end at 3.64 and 4.14 and need no wrapping.
  const double angles[] = {0.5, 1.0, 6.0};
  CLEDModule* ms[3];
  for (int i = 0; i < 3; ++i) {
    ms[i] = run.GetModule(i);
    ms[i]->forward_angle = angles[i];
    // All three carry the start mark, so Reverse has to take it from two of them and leave it on
    // the new first module.
    ms[i]->flags |= LED_MOD_START;
  }
  run.Reverse();
  EXPECT_EQ(run.GetModule(0), ms[2]);
  EXPECT_EQ(run.GetModule(2), ms[0]);
  EXPECT_NEAR(ms[2]->forward_angle, 6.0 + kPi - kTwoPi, 1e-12);
  EXPECT_NEAR(ms[1]->forward_angle, 1.0 + kPi, 1e-12);
  EXPECT_NEAR(ms[0]->forward_angle, 0.5 + kPi, 1e-12);
  EXPECT_EQ(run.CountModulesWithFlags(LED_MOD_START), 1);
  EXPECT_TRUE(ms[2]->IsRunStart());

  // Collecting marks the first module of each run, or no module at all.
  CLEDRun& second = AddRunOf(runs, 2);
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    // Both passes begin without marks except on the last module of the second run, which is entry
    // 4 of the list; entries 0 and 3 are the first modules of the two runs.
    runs.ChangeModuleFlags(LED_MOD_START, false);
    second.GetModule(1)->flags |= LED_MOD_START;
    CLEDModulePtrList list;
    // The collection answers the number of runs, 2, and not the 3 + 2 modules it put in the list.
    EXPECT_EQ(runs.CollectModules(list, clear), 2);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->IsRunStart(), !clear);
    EXPECT_EQ(list[3]->IsRunStart(), !clear);
    EXPECT_EQ(list[4]->IsRunStart(), !clear) << "others keep what they had";
    EXPECT_EQ(list[3]->Run, &second);
  }
  EXPECT_EQ(second.MarkStartModule(true), LED_MOD_RECT | LED_MOD_START);
  EXPECT_FALSE(second.GetModule(1)->IsRunStart());

  // End-of-stretch marks and selection.
  second.GetModule(0)->flags |= LED_END_OF_MAX;
  // The count goes from the last LED_END_OF_MAX mark to the end, 1 module here; a run without the
  // mark counts whole, so the other gives 3.
  EXPECT_EQ(second.CountTrailingModules(), 1);
  EXPECT_EQ(run.CountTrailingModules(), 3);
  EXPECT_EQ(second.SetModulesSelected(true), 2);
  EXPECT_TRUE(second.AreAllModulesSelected());
  EXPECT_FALSE(run.AreAllModulesSelected());
  // The answer counts the modules that were selected, not all five.
  EXPECT_EQ(runs.ClearModuleSelection(), 2);
  EXPECT_FALSE(second.HasModuleWithFlags(LED_MOD_SELECTED));
}

TEST(LEDRunTest, Validity) {
  struct Case {
    const char* name;
    void (*change)(CLEDRun&);
    bool valid;
  } cases[] = {
      {"fresh", [](CLEDRun&) {}, true},
      {"a module's stamp differs", [](CLEDRun& r) { r.GetModule(0)->Magic = 0; }, false},
      {"the run's stamp differs", [](CLEDRun& r) { r.Magic = 1; }, false},
  };
  for (const Case& c : cases) {
    CLEDRun run;
    run.AddModule(Placed(0));
    c.change(run);
    EXPECT_EQ(run.IsValid(), c.valid) << c.name;
    // The copy is checked for the valid case alone, as a copied module keeps its wrong stamp while
    // the run gets a new one.
    EXPECT_TRUE(CLEDRun(run).IsValid() || !c.valid) << c.name;
  }
  // A copy is stamped afresh, but keeps a corrupt module as it is.
  CLEDRun corrupt;
  corrupt.Magic = 1;
  EXPECT_TRUE(CLEDRun(corrupt).IsValid());
}

TEST(LEDRunsTest, DeepCopyIsIndependentOfItsSource) {
  CLEDRuns source;
  source.SrcPts = {FPOINT(1, 2)};
  source.Flags = {0x11};
  source.SourceLoopNums = {3};
  source.LoopRuns = {{4, 5}};
  source.aSharpThreshold = 30;
  source.MaxModulesPerRun = 12;
  // A stamp other than LEDRUN_MAGIC shows the difference between the two ways: the copy
  // constructor takes it over, Clone sets the usual one.
  source.Magic = 0x1234;
  for (int i = 0; i < 3; ++i) {
    CLEDRun& run = AddRunOf(source, i + 1);
    run.PowerSupply.Watts = 60.0f + static_cast<float>(i);
    run.GetModule(0)->PowerSupply.Watts = 20;
    run.SetLetter('A');
    run.SetNumber(i);
    run.RunNumber = 8;
    run.RunExtra = 9;
    run.PathLength = 2.5f;
  }
  source.GetAt(1)->Magic = 0;  // copied all the same, stamped afresh

  auto copy = std::make_unique<CLEDRuns>(source);
  EXPECT_EQ(copy->Magic, 0x1234u);
  EXPECT_EQ(copy->SrcPts.size(), 1u);
  EXPECT_EQ(copy->LoopRuns.at(0).second, 5);
  EXPECT_DOUBLE_EQ(copy->aSharpThreshold, 30);
  EXPECT_EQ(copy->MaxModulesPerRun, 12);
  ASSERT_EQ(copy->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const CLEDRun& run = *copy->GetAt(i);
    SCOPED_TRACE(i);
    EXPECT_TRUE(run.IsValid());
    EXPECT_NE(&run, source.GetAt(i));
    EXPECT_FLOAT_EQ(run.PowerSupply.Watts, 60.0f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(run.GetModule(0)->PowerSupply.Watts, 20);
    // The back pointer is not copied, as it would lead into the source's run. Code that needs it
    // must set it first.
    EXPECT_EQ(run.GetModule(0)->Run, nullptr);
    EXPECT_STREQ(run.Letter, "A");
    EXPECT_EQ(run.SourceLoopNum, i);
    EXPECT_EQ(run.RunNumber, 8);
    EXPECT_EQ(run.RunExtra, 9u);
    EXPECT_FLOAT_EQ(run.PathLength, 2.5f);
  }
  // Changing the copy leaves the source as it was, and the other way round.
  copy->Offset(5, 5);
  copy->GetAt(2)->GetModule(1)->PowerSupply.Watts = 1;
  source.GetAt(0)->PowerSupply.Watts = 2;
  EXPECT_FLOAT_EQ(source.GetAt(2)->GetModule(1)->x, 1);
  EXPECT_FLOAT_EQ(source.GetAt(2)->GetModule(1)->PowerSupply.Watts, 0);
  EXPECT_FLOAT_EQ(copy->GetAt(0)->PowerSupply.Watts, 60);
  // The copy is destroyed first; had the two shared a module, the source's 1 + 2 + 3 modules would
  // not survive it.
  copy.reset();
  EXPECT_EQ(source.GetModuleCount(), 6);

  // A clone takes only valid runs that hold something, and no values; a
  // copy is stamped afresh, but a corrupt module stays corrupt.
  source.GetAt(0)->GetModule(0)->Magic = 0;
  // Validity is judged on the copied run. Run 1, whose own stamp is 0, is stamped afresh and
  // passes; run 0 is dropped for its corrupt module, so two of three remain.
  auto clone = source.Clone(false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetCount(), 2);
  EXPECT_EQ(clone->Magic, LEDRUN_MAGIC);
  EXPECT_TRUE(clone->SrcPts.empty());
  EXPECT_EQ(clone->MaxModulesPerRun, 0);
}

TEST(LEDRunsTest, ClonesOfNothing) {
  CLEDRuns runs;
  runs.AddRun(nullptr);                       // neither points nor modules
  AddRunOf(runs, 1).GetModule(0)->Magic = 0;  // invalid
  // The argument decides what happens when no run qualifies: false gives null, true an empty
  // collection.
  EXPECT_EQ(runs.Clone(false), nullptr);
  auto kept = runs.Clone(true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetCount(), 0);

  // One of two modules selected: no run is wholly selected.
  CLEDRuns selected;
  AddRunOf(selected, 2).GetModule(0)->SetSelected(true);
  EXPECT_EQ(selected.CloneSelectedRuns(), nullptr);
  selected.GetAt(0)->GetModule(1)->SetSelected(true);
  auto both = selected.CloneSelectedRuns();
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetModuleCount(), 2);

  // An offered run that is refused stays with the caller.
  auto invalid = std::make_unique<CLEDRun>();
  // With a point the run is not empty, so the stamp is the sole reason for the refusal. Unlike
  // Clone, AppendValidRun makes no fresh copy that would mend it.
  invalid->AddPoint(FPOINT(), 0);
  invalid->Magic = 0;
  EXPECT_FALSE(runs.AppendValidRun(invalid));
  EXPECT_NE(invalid, nullptr);
  invalid->Magic = LEDRUN_MAGIC;
  EXPECT_TRUE(runs.AppendValidRun(invalid));
  EXPECT_EQ(invalid, nullptr);
  EXPECT_EQ(runs.GetLastRun()->GetPointCount(), 1);
}

TEST(LEDRunsTest, NumbersOrdersAndTypes) {
  CLEDRuns runs;
  AddRunOf(runs, 1, "B");
  AddRunOf(runs, 0);
  AddRunOf(runs, 2, "A");
  runs.GetAt(1)->SourceLoopNum = 44;
  // The run without modules is passed over and uses up no number, so the others get 1 and 2 and
  // the 44 stays.
  EXPECT_EQ(runs.NumberRuns(), 3);
  EXPECT_EQ(runs.GetAt(0)->SourceLoopNum, 1);
  EXPECT_EQ(runs.GetAt(1)->SourceLoopNum, 44);
  EXPECT_FALSE(runs.GetAt(1)->TestFlag(LR_NUMBERED));
  EXPECT_EQ(runs.GetAt(2)->SourceLoopNum, 2);

  CLEDModule lead;
  // The first run that has a module decides, not the type with the most modules: B has one and A
  // two.
  EXPECT_TRUE(runs.GetLeadModuleType(lead));
  EXPECT_STREQ(lead.Module_Name, "B");
  CLEDModule untouched;
  CLEDRuns none;
  // For an empty collection this answers true and leaves the record as it was, so true does not
  // mean that a type was found; GetFirstModuleRecord answers false there.
  EXPECT_TRUE(none.GetLeadModuleType(untouched));
  EXPECT_FALSE(none.GetFirstModuleRecord(untouched));
  EXPECT_EQ(untouched.Module_Name[0], 0);

  EXPECT_EQ(runs.GetModuleList().size(), 3u);

  runs.GetAt(2)->GetModule(0)->Output_Lumens = 10;
  runs.GetAt(2)->GetModule(1)->Output_Lumens = 5;
  EXPECT_FLOAT_EQ(runs.GetTotalLumens(), 15);
  EXPECT_EQ(runs.IndexOf(runs.GetAt(1)), 1);
  // Later runs move down by one, so indices taken before the deletion no longer fit, and index 2
  // is now beyond the end and gives null.
  runs.DeleteRun(runs.GetAt(1));
  EXPECT_EQ(runs.GetCount(), 2);
  EXPECT_EQ(runs.GetAt(2), nullptr);
}

}  // namespace
