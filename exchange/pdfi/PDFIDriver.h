// The import driver of the interpreter kit: the drawing calls of one pass
// over a page (exchange/pdfi/PDFIKit.h) become graphics of the layout.
// Paths become graphics with their fill or stroke, a separation colour
// becomes a spot colour ("CutContour" strokes are contour-cut paths),
// a shading becomes a graphic of the shape it fills with a linear or
// circular blend of its colours, or with its picture as a bitmap fill when
// no blend holds it; clips open nested groups whose first member clips the
// rest, images become bitmap graphics
// and, under "Globals.ImportPSText", strings become template texts.
//
// A driver lives for one pass: the counting pass only measures and counts,
// the building pass adds graphics through the current part editor (the
// editor link) in one "Import PDF" undo step. Device units: 10000 an inch,
// y up; layout units are inches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/Graphic.h"
#include "graphics/groups/MeasuredGroupFrame.h"
#include "platform/windows/WinTypes.h"

class CBatchAddGraphics;
class CEditorLink;
class CGroup;
class CLeadBitmap;
class CPDFIKit;
struct PDFIImageRecord;
struct PDFIPathRecord;
struct PDFIShadeRecord;

class CPDFIDriver {
 public:
  // A user import opens the "Import PDF" undo group and collects what it
  // adds for one undo step. The top group is added to the layout in the
  // building pass.
  CPDFIDriver(CEditorLink* editor, bool counting, bool userImport);
  // Commits the undo step and closes its group (a user import).
  ~CPDFIDriver();
  CPDFIDriver(const CPDFIDriver&) = delete;
  CPDFIDriver& operator=(const CPDFIDriver&) = delete;

  // Answers the kit's call (see PDFIDriverCall).
  int Call(int type, const void* record);

  // Finishes the work graphic: with more than one element it is added to
  // the current group (building pass, answering the graphic added) or
  // measured (counting pass).
  CGraphic* FinishGraphic();
  // GP mode: a fill as drawing commands (colour, path, fill).
  void RecordGPFill(const PDFIPathRecord& path);

  // Options set by the import before the pass.
  bool reorderLoops = false;
  bool cmykPreference = false;
  bool skipBitmaps = false;
  bool dropShadingSlices = false;
  bool ignoreClips = false;
  bool importText = false;
  bool skipTinyBitmaps = false;
  int shadingDpi = 200;  // pixels an inch of a shading's picture
  float countingWidth = 0;  // W and H of the counting pass, inches
  float countingHeight = 0;
  FRECT totalBoundsCopy;
  CPDFIKit* kit = nullptr;

  // Results.
  int lineCount = 0;
  int polyCount = 0;
  int clipCount = 0;
  int clipPathsBuilt = 0;
  int graphicsAdded = 0;
  int shadings = 0;
  int shadingsSkipped = 0;
  int cropTested = 0;
  int cropDropped = 0;
  float pageWidth = 0;
  float pageHeight = 0;
  FRECT totalBounds;  // the page, grown by every graphic of the counting pass
  CGroup* GetTopGroup() const { return topGroup_; }
  // Members of the top group, nested groups counted as one.
  int TopGroupMemberCount() const;
  // The "Import PDF" step stays open past the driver, for the placing of
  // the group with the mouse, which closes it (or takes it back).
  void LeaveActionGroupOpen() { leaveGroupOpen_ = true; }
  // The import went into the caller's graphic instead: what the pass
  // added leaves the layout again and its undo step is dropped.
  void DropFromLayout();
  bool ActionGroupOpen() const { return actionGroupOpen_; }
  bool IsCounting() const { return counting_; }

  // Device points and layout points.
  static FPOINT ToLayout(std::int32_t x, std::int32_t y) {
    return FPOINT(x / 10000.0f, y / 10000.0f);
  }

 private:
  int OpenPage();
  int PageSetup(const void* record);
  int Close();
  int Stroke(const PDFIPathRecord& path);
  int Fill(const PDFIPathRecord& path);
  int Clip(const PDFIPathRecord& path);
  int Shade(const PDFIShadeRecord& shade);
  int GState(int op);
  int ImageStart(const PDFIImageRecord& image);
  int ImageRow(const void* record);
  int ImageEnd(const PDFIImageRecord& image);
  int TextString(const void* record);

  void NewWorkGraphic();
  // Adds the path's points to the work graphic.
  void AddPath(const PDFIPathRecord& path, bool closeOpenLoops);
  // True when the crop rectangle is set and does not strictly hold the
  // bounds (the object is dropped).
  bool CropDrops(const FRECT& bounds);
  FRECT PathBounds(const PDFIPathRecord& path) const;
  void ApplyColor(const PDFIPathRecord& path, bool forStroke);
  CGroup* OpenNestedGroup();
  // vectorBox: the box of the added graphic's vectors when the caller
  // knows it bit for bit (see CMeasuredGroupFrame::Join).
  void AddToCurrentGroup(CGraphic* added, const FRECT* vectorBox = nullptr);
  // Sets the group's frame from its members measured as they joined, and
  // lets their measurements go.
  void ApplyFrame(CGroup& group);
  // Adds the graphic to the layout on the import's layer; from the second
  // graphic on the layout's list takes its records over, so the caller
  // deletes it or creates it again afterwards.
  CGraphic* AddOnLayer(CGraphic& graphic);

  CEditorLink* editor_;
  LONG layerId_ = -1;
  bool counting_;
  bool userImport_;
  // Every graphic of one import takes the soft-shadow settings read once,
  // at the first graphic made, instead of reading them for each path.
  CGraphic::CreationSettingsScope creationSettings_;
  std::unique_ptr<CGraphic> work_;
  CGroup* topGroup_ = nullptr;
  CGroup* currentGroup_ = nullptr;
  // Each group's frame, its members measured as they join it.
  std::unordered_map<CGroup*, CMeasuredGroupFrame> frames_;
  // The graphic being finished is a shading's, whose blend is set after it
  // joins its group: it is measured after that.
  bool joiningShading_ = false;
  // Per graphics-state level: the groups its clips opened.
  std::vector<std::vector<CGroup*>> levels_;
  CGraphic* currentClip_ = nullptr;
  int pageClipCalls_ = 0;
  bool suppressPaths_ = false;
  // The experimental GP mode: fills recorded as drawing commands.
  bool gpMode_ = false;
  FPOINT lastPoint_;
  FPOINT loopStart_;
  bool havePoint_ = false;
  FPOINT fontSize_;
  CBatchAddGraphics* batch_ = nullptr;
  bool actionGroupOpen_ = false;
  bool leaveGroupOpen_ = false;
  // The image being filled.
  std::vector<std::uint8_t> imageRecord_;
  std::unique_ptr<CGraphic> imageGraphic_;
  std::vector<std::uint8_t> mask_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  int imageRow_ = 0;
  int maskRow_ = 0;
  int maskWidth_ = 0;
  bool maskPresent_ = false;
  bool imageActive_ = false;
  bool imageGrey_ = false;
};

// The kit's call entry: the driver is the kit's user pointer. Pumps the
// window messages first; Escape beeps, shows "Canceling..." and throws
// UserCancel, which ends the run.
int PDFIDriverCall(int type, const void* record, CPDFIKit* kit);
// Test seam: called with the driver and the call type before each call
// (null: none). Answers the one it replaces.
using PDFIDriverCallObserver = void (*)(CPDFIDriver& driver, int type);
// Only the tests call it; defined in tests/support/probes.
PDFIDriverCallObserver SetPDFIDriverCallObserver(PDFIDriverCallObserver observer);


// Merges each member that is only stroked with a later member that is only
// filled over the same path (and the other way round): the first takes
// the other's fill or stroke and the other leaves the layout. In test mode
// answers at the first match without changing anything. True when a pair
// was found.
bool CombineStrokeFillLoops(CGroup* group, bool testOnly);
