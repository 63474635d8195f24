#include "exchange/pdfi/PDFIDriver.h"

#include "graphics/devicedata/GPCommandList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bitmaps/Color6.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "exchange/ImportProgress.h"
#include "exchange/pdfi/BatchAddGraphics.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIClipCut.h"
#include "exchange/pdfi/PDFIDriverInternals.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "exchange/pdfi/PDFIKit.h"
#include "exchange/pdfi/PDFILog.h"
#include "exchange/pdfi/PDFIShading.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/GPCommandList.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/UserCancel.h"
#include "services/settings/GlobalSettings.h"

PDFIDriverCallObserver pdfi_driver_internals::g_callObserver = nullptr;

namespace {

constexpr float kDeviceUnits = 10000.0f;

// Whether the box RecalcBoundsDefault just set is the box of the vectors
// as VECLIST::GetBounds measures it, bit for bit: the two walk the same
// elements from the same start when every element draws (a part marker
// counts in the first, widening the box, and is skipped by the second),
// the graphic is no character or text line (whose box is then changed)
// and its bounds were measured at all.
bool MeasuredBoxIsVectorBox(const CGraphic& g) {
  if (!g.Vecs || g.Vecs->GetCount() == 0 || g.IsDynamicDependant() ||
      (g.Flags6 & PF6_NEVER_RECALC_BOUNDS) || (g.Type & (EO_CHAR | EO_TEXTLINE)))
    return false;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
    if (!v->IsDrawable()) return false;
  return true;
}

COLORREF ToColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}

bool IsContourCutName(const std::string& name) {
  if (name == "CutContour" || name == "ContourCut") return true;
  return !Globals.ContourCutName.empty() && name == Globals.ContourCutName;
}

}  // namespace

CPDFIDriver::CPDFIDriver(CEditorLink* editor, bool counting, bool userImport)
    : editor_(editor), counting_(counting), userImport_(userImport && !counting) {
  totalBounds = FRECT();
  g_PDFIImportInfo.bitmaps = 0;
  g_PDFIImportInfo.paths = 0;
  g_PDFIImportInfo.objectBounds.clear();
  if (!counting_ && editor_) {
    if (userImport_) {
      StartActionGroup("Import PDF", __LINE__, __FILE__);
      actionGroupOpen_ = true;
      batch_ = new CBatchAddGraphics(editor_);
    }
    topGroup_ = editor_->AddNewGroup(false);
    if (topGroup_ && batch_) batch_->AddGroup(topGroup_);
  }
  currentGroup_ = topGroup_;
  NewWorkGraphic();
  // The experimental GP mode records the fills as drawing commands instead
  // of graphics; every import starts the list afresh.
  gpMode_ = Globals.GPMode != 0 && !counting_;
  if (!counting_) TheGPCommandList().Clear();
}

CPDFIDriver::~CPDFIDriver() {
  if (work_) work_->Delete();
  if (imageGraphic_) imageGraphic_->Delete();
  if (batch_) {
    if (batch_->IsEmpty())
      delete batch_;
    else
      batch_->Commit();
  }
  if (actionGroupOpen_ && !leaveGroupOpen_) StopActionGroup(__LINE__, __FILE__);
}

void CPDFIDriver::DropFromLayout() {
  // The step's own actions are taken back first (they may touch the added
  // graphics); then the graphics leave the layout.
  if (actionGroupOpen_) DiscardActionGroup(__LINE__, __FILE__);
  actionGroupOpen_ = false;
  if (batch_) {
    batch_->Undo();
    delete batch_;
    batch_ = nullptr;
  }
}

int CPDFIDriver::TopGroupMemberCount() const {
  return topGroup_ ? static_cast<int>(topGroup_->GetMembers().size()) : 0;
}

void CPDFIDriver::NewWorkGraphic() {
  // One record serves every path: it gives up what it held and is created
  // afresh (creation sets every member again), rather than the large record
  // being taken down and built anew for each path.
  if (work_)
    work_->Delete();
  else
    work_ = std::make_unique<CGraphic>();
  work_->Create(nullptr, nullptr, false);
  work_->SetName("Vector Graphic");
  work_->Type2 |= EO2_ADOBECLIP;
  work_->Type2 &= ~EO2_CLIPPATH;
  work_->SetFillColor(CColor6(), 0);
  work_->ClearStrokeColor();
  if (!work_->Vecs) work_->Vecs = new VECLIST("VEC");
  havePoint_ = false;
}

int PDFIDriverCall(int type, const void* record, CPDFIKit* kit) {
  auto* driver = kit ? static_cast<CPDFIDriver*>(kit->user) : nullptr;
  if (!driver) {
    PDFILog("PDFI driver call with NULL!");
    return 0;
  }
  if (pdfi_driver_internals::g_callObserver) pdfi_driver_internals::g_callObserver(*driver, type);
  // The window messages run between the calls; Escape ends the run, and
  // so does a preview that was asked to stop meanwhile.
  if (CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, true) || KitPreviewCancelled()) {
    MessageBeep(0);
    SetImportProgressText("Canceling...");
    PDFILog("PDFI: user cancel");
    throw UserCancel{};
  }
  return driver->Call(type, record);
}

int CPDFIDriver::Call(int type, const void* record) {
  switch (type) {
    case PDFI_OPENPAGE: return OpenPage();
    case PDFI_PAGESETUP: return PageSetup(record);
    case PDFI_CLOSE: return Close();
    case PDFI_COLOR: PDFILog("[@PDFI] Color"); return 0;
    case PDFI_CLIP:
      ++clipCount;
      if (ignoreClips || counting_ || gpMode_) return 0;
      return Clip(*static_cast<const PDFIPathRecord*>(record));
    case PDFI_STROKE: return Stroke(*static_cast<const PDFIPathRecord*>(record));
    case PDFI_FILL: return Fill(*static_cast<const PDFIPathRecord*>(record));
    case PDFI_SHADE: {
      const auto* shade = static_cast<const PDFIShadeRecord*>(record);
      PDFILog("[@PDFI] Shade: type = %d", shade ? shade->shadingType : 0);
      ++shadings;
      return shade ? Shade(*shade) : 0;
    }
    case PDFI_GSTATE: {
      const int op = record ? static_cast<const PDFIGStateRecord*>(record)->op : 0;
      PDFILog(op == 0 ? "[@PDFI] ginit" : op == 1 ? "[@PDFI] gsave" : "[@PDFI] grestore");
      if (counting_) return 0;
      return GState(op);
    }
    case PDFI_IMAGESTART: return ImageStart(*static_cast<const PDFIImageRecord*>(record));
    case PDFI_IMAGEROW: return ImageRow(record);
    case PDFI_IMAGEEND: return ImageEnd(*static_cast<const PDFIImageRecord*>(record));
    case PDFI_FONTSIZE: {
      if (counting_) return 0;
      const auto* size = static_cast<const PDFIFontSizeRecord*>(record);
      fontSize_ = FPOINT(static_cast<float>(size->scaleX / kDeviceUnits),
                         static_cast<float>(size->scaleY / kDeviceUnits));
      return 0;
    }
    case PDFI_TEXTBEGIN:
      if (counting_) return 0;
      if (importText) suppressPaths_ = true;
      return 1;
    case PDFI_TEXTEND:
      if (!counting_) suppressPaths_ = false;
      return 0;
    case PDFI_TEXTSTRING:
      if (counting_) return 0;
      return TextString(record);
    case PDFI_ENTERLAYER:
    case PDFI_EXITLAYER:
      PDFILog(type == PDFI_ENTERLAYER ? "[@PDFI] EnterLayer: %s" : "[@PDFI] ExitLayer: %s",
              record ? static_cast<const PDFILayerRecord*>(record)->name.c_str() : "");
      return 0;
    default: return counting_ ? 0 : 1;
  }
}

int CPDFIDriver::OpenPage() {
  pageClipCalls_ = 0;
  g_PDFIImportInfo.clipPaths = 0;
  g_PDFIImportInfo.bitmaps = 0;
  g_PDFIImportInfo.paths = 0;
  pageWidth = countingWidth;
  pageHeight = countingHeight;
  return 0;
}

int CPDFIDriver::PageSetup(const void* record) {
  const auto* setup = static_cast<const PDFIPageSetupRecord*>(record);
  if (!setup) return 0;
  PDFILog("[@PDFI] UserUnit = %f", setup->userUnit);
  cropTested = cropDropped = 0;
  if (setup->kind != 0) return 0;
  // The page size in floating point: 612 points are 8.5 inches.
  const float unit = static_cast<float>(setup->userUnit);
  const float width = static_cast<float>(setup->widthPoints / 72.0) * unit;
  const float height = static_cast<float>(setup->heightPoints / 72.0) * unit;
  if (width > pageWidth) pageWidth = width;
  if (height > pageHeight) pageHeight = height;
  totalBounds.InitLBRT(0, 0, pageWidth, pageHeight);
  if (setup->widthPoints > 0) {
    g_PDFIImportInfo.pageWidth = width;
    g_PDFIImportInfo.pageHeight = height;
    FRECT& crop = g_PDFIImportInfo.crop;
    const FRECT& f = g_PDFIImportInfo.cropFractions;
    if (userImport_ && f.Width() > 0) {
      crop.left = f.left * width;
      crop.right = f.right * width;
      crop.top = height - f.top * height;
      crop.bottom = height - f.bottom * height;
    } else {
      crop = FRECT();
    }
  }
  return 0;
}

int CPDFIDriver::Close() {
  PDFILog("[@PDFI] Close");
  if (work_->Vecs && work_->Vecs->GetCount() > 0) FinishGraphic();
  if (counting_ || !editor_) return 0;
  // The current group is the top group unless a level was left open: a
  // group's frame is set once, from its members measured as they joined.
  for (CGroup* group : {currentGroup_, currentGroup_ == topGroup_ ? nullptr : topGroup_}) {
    if (!group) continue;
    ApplyFrame(*group);
    if (!group->HasMembers() && group != topGroup_) editor_->MarkGroupDeleted(group);
  }
  return 0;
}

FRECT CPDFIDriver::PathBounds(const PDFIPathRecord& path) const {
  FRECT bounds = FRECT::Inverted();
  for (const PDFIDevicePoint& p : path.points) bounds.AddPoint(ToLayout(p.x, p.y));
  return bounds;
}

bool CPDFIDriver::CropDrops(const FRECT& bounds) {
  const FRECT& crop = g_PDFIImportInfo.crop;
  if (crop.Width() <= 0) return false;
  ++cropTested;
  const bool inside = bounds.left > crop.left && bounds.right < crop.right &&
                      bounds.bottom > crop.bottom && bounds.top < crop.top;
  if (inside) return false;
  ++cropDropped;
  return true;
}

void CPDFIDriver::ApplyColor(const PDFIPathRecord& path, bool forStroke) {
  CColor6 color;
  if (cmykPreference)
    color.SetProcess(path.cyan * 100, path.magenta * 100, path.yellow * 100, path.black * 100);
  else
    color.SetRGB(ToColorRef(path.red, path.green, path.blue));
  switch (path.family) {
    case kPDFIFamilySeparation:
      color.SetName(path.separationName.c_str());
      color.ConvertToSpot();
      break;
    case kPDFIFamilyCMYK:
      if (!color.IsProcess()) color.ConvertToProcess();
      break;
    case kPDFIFamilyRGB:
      if (cmykPreference) color.SetRGB(ToColorRef(path.red, path.green, path.blue));
      break;
    default: break;
  }
  if (forStroke) {
    work_->SetStroke(color, false, -1);
    work_->SetFillColor(CColor6(), 0);
  } else {
    work_->SetFillColor(color, 0);
  }
  if (path.opacity < 1) {
    if (CBlender* blender = work_->SetBlendType(false, 1)) blender->SetTransparency(1 - path.opacity);
  }
}

void CPDFIDriver::AddPath(const PDFIPathRecord& path, bool closeOpenLoops) {
  VECLIST& vecs = *work_->Vecs;
  VEC* last = nullptr;
  bool loopOpen = false;
  auto closeLoop = [&](bool logged) {
    if (!loopOpen || !last) return;
    if (!(lastPoint_ == loopStart_)) {
      if (logged) PDFILog("Poly: open loop - closing");
      last = vecs.AddVec(VEC(VT_LINE | VT_END, loopStart_.x, loopStart_.y));
    } else {
      last->flags |= VT_END;
    }
    lastPoint_ = loopStart_;
    loopOpen = false;
  };
  const std::size_t n = std::min(path.points.size(), path.ops.size());
  for (std::size_t i = 0; i < n; ++i) {
    const FPOINT p = ToLayout(path.points[i].x, path.points[i].y);
    switch (path.ops[i]) {
      case PDFI_MOVETO: {
        if (closeOpenLoops) closeLoop(true);
        else if (loopOpen && !(lastPoint_ == loopStart_)) PDFILog("Line: open loop");
        loopOpen = true;
        last = vecs.AddVec(VEC(VT_START, p.x, p.y));
        loopStart_ = lastPoint_ = p;
        break;
      }
      case PDFI_LINETO:
        if (!loopOpen || p == lastPoint_) break;
        last = vecs.AddVec(VEC(VT_LINE, p.x, p.y));
        lastPoint_ = p;
        break;
      case PDFI_CURVETO:
        if (!loopOpen || i + 2 >= n) break;
        {
          const FPOINT c2 = ToLayout(path.points[i + 1].x, path.points[i + 1].y);
          const FPOINT end = ToLayout(path.points[i + 2].x, path.points[i + 2].y);
          VEC bezier;
          bezier.SetBezier(p, c2, end);
          last = vecs.AddVec(bezier);
          lastPoint_ = end;
          i += 2;
        }
        break;
      case PDFI_CLOSE_PATH:
        if (!loopOpen || !last) break;
        if (lastPoint_ == loopStart_) {
          last->flags |= VT_END;
          PDFILog("NOT adding unneeded closing line");
        } else {
          last = vecs.AddVec(VEC(VT_LINE | VT_END, loopStart_.x, loopStart_.y));
        }
        lastPoint_ = loopStart_;
        loopOpen = false;
        break;
      default: break;
    }
  }
  if (closeOpenLoops) closeLoop(true);
  else if (loopOpen && !(lastPoint_ == loopStart_)) PDFILog("Line: open loop");
  havePoint_ = true;
}

int CPDFIDriver::Stroke(const PDFIPathRecord& path) {
  ++g_PDFIImportInfo.paths;
  if (suppressPaths_) return 0;
  if (gpMode_) {
    totalBounds.Union(PathBounds(path));
    return 0;
  }
  if (counting_) {
    // A PDF's bounds are its page; the object's own are kept for the
    // preview's selection box.
    g_PDFIImportInfo.objectBounds.push_back(PathBounds(path));
    return 0;
  }
  if (CropDrops(PathBounds(path))) return 0;
  ++lineCount;
  FinishGraphic();
  ApplyColor(path, true);
  work_->SetStrokeWidth(path.lineWidth / kDeviceUnits, true, false);
  STROKE& stroke = work_->GetActiveStrokeRecord();
  stroke.Join = path.lineJoin == 0 ? STROKE_JOIN_MITER
                : path.lineJoin == 2 ? STROKE_JOIN_BEVEL
                                     : STROKE_JOIN_ROUND;
  stroke.EndCap = path.lineCap == 0 ? STROKE_CAP_FLAT
                  : path.lineCap == 2 ? STROKE_CAP_SQUARE
                                      : STROKE_CAP_ROUND;
  AddPath(path, false);
  if (path.family == kPDFIFamilySeparation && IsContourCutName(path.separationName))
    work_->Flags4 |= PF4_CONTOURCUTPATH;
  FinishGraphic();
  return 0;
}

int CPDFIDriver::Fill(const PDFIPathRecord& path) {
  ++g_PDFIImportInfo.paths;
  if (suppressPaths_) return 0;
  if (gpMode_) {
    RecordGPFill(path);
    return 0;
  }
  if (counting_) {
    g_PDFIImportInfo.objectBounds.push_back(PathBounds(path));
    return 0;
  }
  // Without clip paths a fill is cut to the clip it is drawn under, so
  // that it does not spread past it.
  PDFIPathRecord cut;
  const PDFIPathRecord* filled = &path;
  if (ignoreClips && path.clip) {
    switch (CutFillToClip(path, *path.clip, cut)) {
      case PDFIClipCut::kOutside: return 0;
      case PDFIClipCut::kCut: filled = &cut; break;
      case PDFIClipCut::kInside: break;
    }
  }
  if (CropDrops(PathBounds(*filled))) return 0;
  ++polyCount;
  FinishGraphic();
  ApplyColor(*filled, false);
  AddPath(*filled, true);
  if (filled->nonZeroWinding)
    work_->Type2 |= EO2_WINDINGFILL;
  else
    work_->Type2 &= ~EO2_WINDINGFILL;
  FinishGraphic();
  return 0;
}

CGroup* CPDFIDriver::OpenNestedGroup() {
  if (!editor_) return nullptr;
  CGroup* group = editor_->AddNewGroup(false);
  if (!group) return nullptr;
  TraceMsgTagged2("PDFI: StartClipMode: ClipNesting %d", static_cast<int>(levels_.size()));
  if (batch_) batch_->AddGroup(group);
  if (currentGroup_) {
    currentGroup_->AddGraphic(group, false, true, true);
    frames_[currentGroup_].Join(group, false);
  }
  if (!levels_.empty()) levels_.back().push_back(group);
  currentGroup_ = group;
  return group;
}

int CPDFIDriver::Clip(const PDFIPathRecord& path) {
  ++pageClipCalls_;
  ++g_PDFIImportInfo.clipPaths;
  FinishGraphic();
  if (path.clipKind == kPDFIClipPageBox) {
    TraceMsgTagged2("!! Skipping page clipping box !!");
    return 0;
  }
  // The first clip of a page is dropped when it is the page's own box;
  // a first clip that cuts into the page is the artwork's and is kept, or
  // what it clips would spread past it.
  if (pageClipCalls_ <= 1) {
    const FRECT b = PathBounds(path);
    constexpr float kSlack = 1.0f / 72;
    if (b.left <= kSlack && b.bottom <= kSlack && b.right >= pageWidth - kSlack &&
        b.top >= pageHeight - kSlack)
      return 0;
  }
  OpenNestedGroup();
  if (CropDrops(PathBounds(path))) return 0;
  AddPath(path, true);
  work_->Type2 |= EO2_CLIPPATH;
  ++clipCount;
  char name[64];
  std::snprintf(name, sizeof name, "Clipping Path %d", clipCount);
  work_->SetName(name);
  work_->SetFillColor(CColor6(), 0);
  work_->ClearStrokeColor();
  if (path.nonZeroWinding)
    work_->Type2 |= EO2_WINDINGFILL;
  else
    work_->Type2 &= ~EO2_WINDINGFILL;
  FinishGraphic();
  ++clipPathsBuilt;
  return 0;
}

int CPDFIDriver::GState(int op) {
  if (op == 1) {
    levels_.emplace_back();
    return 0;
  }
  if (op != 2) return 0;
  FinishGraphic();
  currentClip_ = nullptr;
  if (levels_.empty()) {
    PDFILog("not up");
    return 0;
  }
  const std::vector<CGroup*> opened = levels_.back();
  levels_.pop_back();
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
    CGroup* group = *it;
    ApplyFrame(*group);
    CGroup* owner = CBaseGraphic::GetOwnerGroup(group);
    currentGroup_ = owner ? owner : topGroup_;
  }
  return 0;
}

CGraphic* CPDFIDriver::AddOnLayer(CGraphic& graphic) {
  // Every graphic goes onto the layer that was current for the first one;
  // the layer is looked up once.
  if (layerId_ < 0) {
    CGraphic* added = editor_->AddPartOnLayer(graphic, false, false, 0);
    if (added) layerId_ = added->LayerID;
    return added;
  }
  // The work record is created afresh for the next path, so the layout's
  // list takes its records over instead of copying them.
  graphic.LayerID = layerId_;
  return editor_->AddMovedPart(std::move(graphic), false, false, 0);
}

void CPDFIDriver::ApplyFrame(CGroup& group) {
  // A group is finished once: its measurements go with it, so that a later
  // group made at the same address starts afresh.
  const auto found = frames_.find(&group);
  if (found == frames_.end()) {
    CMeasuredGroupFrame().Apply(group);
    return;
  }
  found->second.Apply(group);
  frames_.erase(found);
}

void CPDFIDriver::AddToCurrentGroup(CGraphic* added, const FRECT* vectorBox) {
  if (!added) return;
  added->FlagRegen(0, 0, 0, 0);
  if (currentGroup_) currentGroup_->AddGraphic(added, false, true, true);
  if (batch_) batch_->Add(added);
  if (currentGroup_) frames_[currentGroup_].Join(added, !joiningShading_, vectorBox);
}

void CPDFIDriver::RecordGPFill(const PDFIPathRecord& path) {
  GPCommandList& list = TheGPCommandList();
  list.Add(GPCOMMAND::kColor, path.red, path.green, path.blue);
  const std::size_t n = std::min(path.points.size(), path.ops.size());
  for (std::size_t i = 0; i < n; ++i) {
    const FPOINT p = ToLayout(path.points[i].x, path.points[i].y);
    switch (path.ops[i]) {
      case PDFI_MOVETO:
        list.Add(GPCOMMAND::kMoveTo, p.x, p.y);
        break;
      case PDFI_LINETO:
        list.Add(GPCOMMAND::kLineTo, p.x, p.y);
        break;
      case PDFI_CURVETO:
        if (i + 2 >= n) break;
        {
          const FPOINT c2 = ToLayout(path.points[i + 1].x, path.points[i + 1].y);
          const FPOINT end = ToLayout(path.points[i + 2].x, path.points[i + 2].y);
          list.Add(GPCOMMAND::kBezierControl1, p.x, p.y);
          list.Add(GPCOMMAND::kBezierControl2, c2.x, c2.y);
          list.Add(GPCOMMAND::kBezierEnd, end.x, end.y);
          i += 2;
        }
        break;
      case PDFI_CLOSE_PATH:
        list.Add(GPCOMMAND::kClose);
        break;
      default:
        break;
    }
    FRECT at;
    at.InitLBRT(p.x, p.y, p.x, p.y);
    totalBounds.Union(at);
  }
  list.Add(GPCOMMAND::kFill);
  FinishGraphic();
}

CGraphic* CPDFIDriver::FinishGraphic() {
  // In GP mode a graphic's end is the end of its path.
  if (gpMode_) {
    TheGPCommandList().Add(GPCOMMAND::kStartPath);
    return nullptr;
  }
  if (!work_->Vecs || work_->Vecs->GetCount() <= 1) {
    if (work_->Vecs && work_->Vecs->GetCount() == 1) NewWorkGraphic();
    return nullptr;
  }
  CGraphic* added = nullptr;
  PDFILog("FinishGraphicAndStartNew: %d vecs", work_->Vecs->GetCount());
  ++graphicsAdded;
  VEC* last = work_->Vecs->GetLast();
  if (last) last->flags |= VT_END;
  work_->RecalcBoundsDefault();
  // The box just measured is the one the group's measurement of the graphic
  // would measure again, when every element counts in both (each one draws
  // and none is a part marker), the box was not changed for a text and the
  // loops are not reordered before the graphic joins its group.
  const bool boxOfVectors = !reorderLoops && MeasuredBoxIsVectorBox(*work_);
  const FRECT vectorBox = work_->Actual;
  if (counting_ || !editor_) {
    const FRECT bounds = work_->CalcBoundsFromVectors();
    g_PDFIImportInfo.objectBounds.push_back(bounds);
    totalBounds.Union(bounds);
  } else {
    added = AddOnLayer(*work_);
    if (added && reorderLoops && added->Vecs) {
      int result = 0;
      added->Vecs->ReorderLoops(nullptr, 8, nullptr, &result);
    }
    if (added && (work_->Type2 & EO2_CLIPPATH)) currentClip_ = added;
    AddToCurrentGroup(added, boxOfVectors ? &vectorBox : nullptr);
  }
  NewWorkGraphic();
  return added;
}

int CPDFIDriver::Shade(const PDFIShadeRecord& shade) {
  if (gpMode_ || suppressPaths_ || shade.shape.points.empty()) return 0;
  const FRECT shapeBounds = PathBounds(shade.shape);
  if (counting_) {
    g_PDFIImportInfo.objectBounds.push_back(shapeBounds);
    totalBounds.Union(shapeBounds);
    return 0;
  }
  if (dropShadingSlices) {
    ++shadingsSkipped;
    return 0;
  }
  if (CropDrops(shapeBounds)) return 0;
  ++polyCount;
  FinishGraphic();
  // The shape the shading fills, in its first colour for what shows no
  // blend (the outline views, the colour lists).
  AddPath(shade.shape, true);
  if (shade.shape.nonZeroWinding)
    work_->Type2 |= EO2_WINDINGFILL;
  else
    work_->Type2 &= ~EO2_WINDINGFILL;
  COLORREF first = 0;
  if (!shade.samples.empty())
    first = ToColorRef(shade.samples.front().red, shade.samples.front().green,
                       shade.samples.front().blue);
  else if (!shade.slices.empty())
    first = ToColorRef(shade.slices.front().red, shade.slices.front().green,
                       shade.slices.front().blue);
  work_->SetFillColor(CColor6(nullptr, nullptr, first), 0);
  work_->SetName("Gradient");
  joiningShading_ = true;
  CGraphic* added = FinishGraphic();
  joiningShading_ = false;
  if (!added || !added->Blender) return 0;

  PDFIBlendNodes nodes;
  if (ChooseBlendNodes(shade, nodes)) {
    CBlender* blend = added->SetBlendType(
        false, shade.form == PDFI_SHADING_LINEAR ? BLEND_KIND_LINEAR : BLEND_KIND_CIRCULAR);
    if (!blend) return 0;
    // Node 0 starts the axis, node 1 ends it, the others lie between in
    // order: layout points, then into the graphic's own units.
    const FPOINT from = ToLayout(shade.from.x, shade.from.y);
    const FPOINT to = ToLayout(shade.to.x, shade.to.y);
    const int count = static_cast<int>(nodes.positions.size());
    for (int i = 0; i < count; ++i) {
      const int slot = i == 0 ? 0 : i == count - 1 ? 1 : i + 1;
      const float f = static_cast<float>(nodes.positions[i]);
      blend->ControlPoints[0][slot] = FPOINT(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
      blend->Colors[slot] = CColor6(nullptr, nullptr, nodes.colours[i]);
    }
    blend->m_nGradNodeCount = count;
    blend->NodesFromLayout();
    blend->Invalidate();
    return 0;
  }
  // No blend holds it: its picture over the shape's bounds at the filter's
  // resolution becomes the shape's bitmap fill.
  const FRECT area = added->CalcBoundsFromVectors();
  // A shape as large as a billboard gets fewer pixels an inch: the picture
  // stays within 16 million pixels.
  constexpr double kMostPixels = 16.0e6;
  double dpi = std::clamp(shadingDpi, 10, 1200);
  const double inches2 = static_cast<double>(area.Width()) * std::fabs(area.Height());
  if (inches2 * dpi * dpi > kMostPixels) dpi = std::sqrt(kMostPixels / inches2);
  const int width = std::clamp(static_cast<int>(std::ceil(area.Width() * dpi)), 1, 16000);
  const int height =
      std::clamp(static_cast<int>(std::ceil(std::fabs(area.Height()) * dpi)), 1, 16000);
  const std::vector<DWORD> pixels = RenderShading(shade, area, width, height);
  if (added->Blender->SetBitmapFromPixels(pixels.data(), width, height, false, false) != 1)
    return 0;
  added->SetBlendKind(BLEND_KIND_BITMAP);
  added->Blender->Invalidate();
  return 0;
}
