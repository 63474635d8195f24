// The one road by which the layout, or its selected part, is written into a
// vector file: the export maps the layout onto the driver's device space,
// opens a temporary file beside the target, writes the header and walks
// the layers bottom to top, handing each graphic to PSDraw; the finished
// file is renamed over the target. The walk runs on the global layout
// editor.
//
// Everything the export changes for its duration (the view, the mapping,
// the show-colours and show-strokes bits, the selected-only switch, the
// current driver, the print colours of the graphic being drawn and every
// graphic's driver link) is put back on every way out, an exception from
// the driver included.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "services/resources/ResourceStrings.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/ProductQueries.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "editor/drawing/EditorViewState.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/PSOut.h"
#include "graphics/Graphic.h"
#include "graphics/PSDraw.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"

namespace {

// Both ids are looked up with GetResString. The second text is used as a printf format with the
// target path as its argument, so it must hold one %s and no other conversion.
constexpr unsigned kIdUnsupportedFeatures = 16052;
constexpr unsigned kIdCannotCreateFile = 7010;
constexpr std::uint64_t kExportSelectedOnly = 0x2000000;
constexpr std::size_t kLeadingHeaderSize = 30;

// The format must take exactly one string argument. Text beyond 1199 characters is cut by
// snprintf, which still terminates the buffer, so a very long path shortens the message instead of
// overrunning it.
std::string Format(const char* format, const char* text) {
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, format, text);
  return buffer;
}

// The walk's log: "ps-draw.log" in the logs folder, flushed line by line.
void Log(CLogFile& log, const char* format, const char* name) {
  log.Write(Format(format, name).c_str());
}

// The Process dialog's messages are pumped and its cancel flag read.
bool Cancelled(CPSOut& driver) {
  // The driver's own progress window comes first, and the open Process dialog is used when it has
  // none. Pumping inside the walk lets a click on Cancel be handled while the export keeps this
  // thread busy.
  CProcessDialog* own = driver.GetProgressWindow();
  HWND dialog = own ? own->GetWindow() : GetOpenProcessDialog();
  return ProcessDialogPump(dialog);
}

// The layout editor the walk reads the page's colours from: the global
// one, or this editor when it is a layout editor itself.
CLayoutEditor* PageEditorOf(CPartEditor* editor) {
  // The result is null when the editor is no layout editor and no global one exists, so callers
  // test it before reading the page.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) return layout;
  return g_LayoutEditor;
}

// Every way out of an export puts back what it changed.
class CExportScope {
 public:
  // The constructor takes its copies at once, so the scope has to be built before the export
  // touches the view, the mapping or the paint rectangle.
  explicit CExportScope(CPartEditor& editor)
      : editor_(editor),
        view_(&editor, 1),
        viewFlags_(editor.GetViewFlags()),
        devLeft_(editor.m_DevLeft),
        devTop_(editor.m_DevTop),
        devWidth_(editor.m_DevWidth),
        devHeight_(editor.m_DevHeight),
        world_(editor.m_World),
        xScale_(editor.m_xScale),
        yScale_(editor.m_yScale),
        paintRect_(editor.GetPaintRect()) {}
  ~CExportScope() {
    // The driver links go first, for all of the editor's graphics: an exception can leave one set
    // in the middle of the walk, and the wires pass sets links without clearing them.
    void* position = nullptr;
    while (CGraphic* g = editor_.GetNextGraphic(position)) g->ClearOutputDriver();
    // SetViewFlags sets or clears the bits it is given and leaves the others alone. All sixteen
    // are therefore cleared before the saved ones are set; otherwise a bit switched on by the
    // export would survive.
    editor_.SetViewFlags(0xFFFF, false);
    editor_.SetViewFlags(viewFlags_, true);
    editor_.m_DevLeft = devLeft_;
    editor_.m_DevTop = devTop_;
    editor_.m_DevWidth = devWidth_;
    editor_.m_DevHeight = devHeight_;
    editor_.m_World = world_;
    editor_.m_xScale = xScale_;
    editor_.m_yScale = yScale_;
    editor_.SetPaintRect(paintRect_);
    view_.Restore();
  }
  // A copy would run the restoring destructor a second time, possibly over later changes.
  CExportScope(const CExportScope&) = delete;
  CExportScope& operator=(const CExportScope&) = delete;

 private:
  CPartEditor& editor_;
  CEditorViewState view_;
  WORD viewFlags_;
  LONG devLeft_, devTop_;
  DWORD devWidth_, devHeight_;
  FRECT world_;
  float xScale_, yScale_;
  RECT paintRect_;
};

// A graphic's print colours are put back however its drawing ends.
class CPrintColors {
 public:
  // With apply false the pointer stays null and both ends do nothing, so the caller can declare
  // the object unconditionally.
  CPrintColors(CGraphic* g, bool apply) : g_(apply ? g : nullptr) {
    if (g_) g_->ApplyPrintColors(saved_);
  }
  ~CPrintColors() {
    if (g_) g_->RestorePrintColors(saved_);
  }
  CPrintColors(const CPrintColors&) = delete;
  CPrintColors& operator=(const CPrintColors&) = delete;

 private:
  CGraphic* g_;
  CColor6 saved_[2];
};

// A group contour made for the group.
bool IsGroupContourOf(const CGraphic* g, const CBaseGraphic* group) {
  return group && (g->Flags5 & PF5_DYNCONTOUR_DEP) && g->SourceID.IsSet() &&
         g->SourceID == group->GraphicID;
}

// The largest device coordinate the mapping may reach: 32-bit integers.
constexpr double kMaxDevice = static_cast<double>(std::numeric_limits<LONG>::max());

// The test runs on doubles before they are cast to integers, because casting a value out of range
// is undefined. The isfinite check also turns away the infinities and NaNs that a zero page width
// or height brings into the divisions.
bool FitsDevice(double value) { return std::isfinite(value) && std::fabs(value) < kMaxDevice; }

}  // namespace

// True when at least one layer has LF_EXPORT and all layers that have it bear this one name.
// Layers without the flag are ignored, and a layout with no exportable layer gives false.
// PSDrawLayout uses the answer to leave out the power supply wires.
bool CPartEditor::ExportsOnlyModuleMarkings() const {
  const CLayerList* layers = GetLayerList();
  if (!layers) return false;
  bool markings = false;
  for (int i = 0; i < layers->GetCount(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    if (!layer || !layer->HasFlag(LF_EXPORT)) continue;
    if (std::string(layer->GetName()) != "Module Markings") return false;
    markings = true;
  }
  return markings;
}

// Returns 1 only when the finished file has taken the target's place, and 0 for a declined
// question, a refusal, an error or a cancel. A driver passed in the request becomes the property
// of this call and is deleted on return, whatever the result, so the caller must not use it
// afterwards.
int CPartEditor::ExportWithDriver(const char* path, const ExportRequest& request) {
  const std::string target = path ? path : "";
  // Declared before the driver, the scope is destroyed after it. What its destructor does to the
  // graphics must therefore not reach into the driver.
  CExportScope scope(*this);
  std::unique_ptr<CPSOut> driver(request.driver ? request.driver : new CKestrovaEPSOut);

  // The question appears only when the driver reports that it cannot export the layout as it is.
  // An answer other than Yes ends the export before a file is created.
  if (!driver->CanExportLayout(this) && AppMessageBox(GetResString(kIdUnsupportedFeatures), nullptr,
                                                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;

  if (CLayoutEditor* layout = PageEditorOf(this)) layout->VerifyLayers();
  std::string header;
  driver->GetCustomColorsHeader(header, this);
  driver->SetExportOptions(request.options);
  driver->Prepare();

  // This count only sizes the progress range: the whole layout without a selection, the members of
  // a selected group, or 1 for another selected object. The group is refreshed first so that its
  // count is current.
  int count = GetGraphicCount();
  if (CBaseGraphic* current = GetCurrentObject()) {
    if (current->Type & EO_GROUP) {
      current->RefreshGroup();
      count = current->GetGraphicCount();
    } else {
      count = 1;
    }
  }
  if (request.progressBar) driver->AttachProgressBar(request.progressBar);
  if (request.stageText) driver->AttachStageText(request.stageText);

  CLayoutEditor* page = PageEditorOf(this);
  if ((GetLayoutFlags() & kLayoutColorManaged) && page) {
    driver->SetColorProfile(page->GetLayoutPage().ColorProfile.c_str());
    driver->SetRenderingIntent(static_cast<int>(page->GetLayoutPage().RenderingIntent));
  } else {
    driver->SetColorProfile("");
    driver->SetRenderingIntent(0);
  }
  driver->SetDrawingOption(1);

  // The mapping is worked out before anything is written, so that a page
  // too large for the device coordinates is refused with the file intact.
  const double u = std::trunc(driver->GetUnitsPerInch());
  const float pageWidth = GetPageWidth();
  const float pageHeight = GetPageHeight();
  FRECT q;
  q.InitLBRT(0, 0, pageWidth, pageHeight);
  // The exported rectangle is chosen in rising priority: the layout's page, then the true bounds
  // of the selected object, then the bounds in the request.
  FRECT exportBounds = q;
  CBaseGraphic* current = GetCurrentObject();
  if (current) current->CalcTrueBounds(exportBounds, 1, 1, 0, 0);
  if (request.bounds) exportBounds = *request.bounds;
  double deviceWidth = std::trunc(u * pageWidth);
  double deviceHeight = std::trunc(u * pageHeight);
  if (request.pageSize) {
    driver->SetOption(1);
    deviceWidth = std::trunc(u * request.pageSize->x);
    deviceHeight = std::trunc(u * request.pageSize->y);
    // The page shows the layout's page, or with keepBounds the bounds given,
    // grown about their middle to the page's proportions.
    FRECT fit = q;
    // Bounds that are empty or turned over would give a useless proportion, so the page is used
    // instead. Y grows upwards here, hence top must be greater than bottom.
    if (request.keepBounds && request.bounds && request.bounds->right > request.bounds->left &&
        request.bounds->top > request.bounds->bottom)
      fit = *request.bounds;
    const double fitWidth = static_cast<double>(fit.right) - fit.left;
    const double fitHeight = static_cast<double>(fit.top) - fit.bottom;
    const double rL = fitHeight / fitWidth;
    const double rT = static_cast<double>(request.pageSize->y) / request.pageSize->x;
    // Only one side pair moves, so what was visible stays visible. A 20 x 10 page put on a 10 x 10
    // sheet has rL 0.5 and rT 1, so the height grows by 1 * 20 - 10 = 10: bottom goes from 0 to -5
    // and top from 10 to 15, giving a 20 x 20 square.
    if (rT > rL) {
      const double grow = rT * fitWidth - fitHeight;
      fit.bottom = static_cast<float>(fit.bottom - grow / 2);
      fit.top = static_cast<float>(fit.top + grow / 2);
    } else {
      const double grow = fitHeight / rT - fitWidth;
      fit.left = static_cast<float>(fit.left - grow / 2);
      fit.right = static_cast<float>(fit.right + grow / 2);
    }
    q = fit;
    // Without keepBounds the whole grown page is exported, which replaces both the selection's
    // bounds and those in the request.
    if (!request.keepBounds) exportBounds = q;
    // Sizes in points (line widths) follow the page's scale.
    const double shownWidth = request.keepBounds ? static_cast<double>(q.right) - q.left : pageWidth;
    driver->SetScale(deviceWidth / (u * shownWidth));
  }
  // The exported edges are measured from the left and top of q, with y turned over because device
  // y runs downwards. Device sizes below 1 are refused as well, since the later cast to integers
  // would make them 0.
  const bool fits = pageWidth > 0 && pageHeight > 0 && deviceWidth >= 1 && deviceHeight >= 1 &&
                    FitsDevice(deviceWidth) && FitsDevice(deviceHeight) &&
                    FitsDevice(u * (exportBounds.left - q.left)) &&
                    FitsDevice(u * (exportBounds.right - q.left)) &&
                    FitsDevice(u * (q.top - exportBounds.top)) &&
                    FitsDevice(u * (q.top - exportBounds.bottom));
  if (!fits) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "The page of %.2f x %.2f in cannot be exported: this output takes pages and "
                  "graphics of at most %.0f inches.",
                  static_cast<double>(pageWidth), static_cast<double>(pageHeight),
                  u > 0 ? kMaxDevice / u : 0.0);
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }

  // The file is written beside the target and takes its place only when
  // complete: a failed or cancelled export leaves the old file as it was.
  std::string folder = target;
  // The folder part keeps a lone root slash: "out/a.eps" gives "out", "/a.eps" gives "/", and
  // "a.eps" gives ".".
  const std::size_t slash = folder.find_last_of('/');
  folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Creating it in the target's own folder keeps both on one file system, so the final step can be
  // a plain rename. The call also creates the file, so the failures handled from here on have to
  // remove it.
  const std::string temporary = PlatformCreateUniqueFile(folder, "." + name + ".");
  if (temporary.empty()) {
    AppMessageBox(Format(GetResString(kIdCannotCreateFile), target.c_str()).c_str(), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }
  auto removeTemporary = [&] { std::remove(temporary.c_str()); };
  if (request.leadingHeader) {
    // The caller's buffer must hold at least kLeadingHeaderSize bytes. They are written before the
    // driver opens the file, and the second argument of OpenFile then tells it that the file
    // already has content.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(request.leadingHeader), kLeadingHeaderSize);
    if (!out) ShowSystemError(temporary.c_str(), 0, MB_OK | MB_ICONINFORMATION);
  }
  try {
    driver->SetTargetPath(target);
    driver->OpenFile(temporary.c_str(), request.leadingHeader ? 1 : 0);
  } catch (const CPSOutError&) {
    removeTemporary();
    AppMessageBox(Format(GetResString(kIdCannotCreateFile), target.c_str()).c_str(), nullptr,
                  MB_OK | MB_ICONWARNING);
    return 0;
  }

  // The cancel flag is shared by exports, so one left over from an earlier run would stop this
  // walk at its first layer.
  ProcessDialogSetCancelled(false);
  bool cancelled = false;
  try {
    // A driver with a progress window of its own reports there, which replaces the bar and stage
    // text attached from the request.
    if (CProcessDialog* own = driver->GetProgressWindow()) {
      driver->AttachProgressBar(ProcessDialogGetMeter(own->GetWindow()));
      driver->AttachStageText(ProcessDialogGetStageText(own->GetWindow()));
    }
    driver->ProgressStage("Generating...");
    // Unless wholeUnits is set the scale is divided by 1000, so a unitScale of 1 gives 0.001.
    driver->SetOutputScale(request.unitScale / (request.wholeUnits ? 1.0f : 1000.0f));
    // PSDrawLayout draws through this pointer and returns at once when it is null. It does not own
    // the driver, so it is set back to null before the driver is destroyed.
    outputDriver_ = driver.get();

    FRECT extent;
    bool first = true;
    void* position = nullptr;
    // The extent joins the bounds of all graphics in the layout, selected or not. The first one
    // seeds it, so the rectangle's initial values do not count towards the union.
    while (CGraphic* g = GetNextGraphic(position)) {
      FRECT b;
      g->CalcTrueBounds(b, 1, 1, 0, 0);
      if (first) {
        extent = b;
        first = false;
      } else {
        extent.left = std::min(extent.left, b.left);
        extent.bottom = std::min(extent.bottom, b.bottom);
        extent.right = std::max(extent.right, b.right);
        extent.top = std::max(extent.top, b.top);
      }
    }

    // The first mapping lays the whole of q over a device space starting at 0,0. RealToWindowRect
    // depends on it, so UpdateMapping has to run before the exported rectangle is converted.
    m_DevLeft = 0;
    m_DevTop = 0;
    m_DevWidth = static_cast<DWORD>(deviceWidth);
    m_DevHeight = static_cast<DWORD>(deviceHeight);
    m_World = q;
    UpdateMapping();
    // The whole page is the whole device space, whatever the rounding of
    // the mapping gives for its edges.
    const bool wholePage = exportBounds.left == q.left && exportBounds.right == q.right &&
                           exportBounds.top == q.top && exportBounds.bottom == q.bottom;
    RECT device = wholePage
                      ? RECT{0, 0, static_cast<LONG>(m_DevWidth), static_cast<LONG>(m_DevHeight)}
                      : RealToWindowRect(exportBounds);
    // With a selection the mapping is narrowed to the exported rectangle but keeps its place on
    // the page. At 1000 units per inch, bounds from x 2 to 4 become a left of 2000 and a width of
    // 2000, so a point at x 3 still lands at 3000, as it did under the page mapping.
    if (current) {
      m_DevLeft = device.left;
      m_DevTop = device.top;
      m_DevWidth = static_cast<DWORD>(device.right - device.left);
      m_DevHeight = static_cast<DWORD>(device.bottom - device.top);
      m_World = exportBounds;
      UpdateMapping();
    }

    driver->ProgressSetRange(count * 200);
    const RECT art = RealToWindowRect(extent);
    driver->WriteHeader(device.left, device.top, device.right, device.bottom, art.left, art.top,
                        art.right, art.bottom, header.c_str());

    DWORD flags = request.drawFlags;
    // Two switches carry the same wish: PSDrawLayout filters graphics by the member and leaves out
    // the page background by the DE_SELECTEDONLY flag, so they are set together.
    exportSelectedOnly_ = (request.options & kExportSelectedOnly) != 0;
    if (exportSelectedOnly_) flags |= DE_SELECTEDONLY;
    SetViewFlags(kViewShowColors | kViewShowStrokes, true);
    // CExportScope does not save the selected-only switch, so it is cleared here on both ways out
    // of the walk. The exception is then passed on to the outer handler, which closes and removes
    // the file.
    try {
      PSDrawLayout(device.left, device.top, device.right, device.bottom, flags);
    } catch (...) {
      exportSelectedOnly_ = false;
      throw;
    }
    exportSelectedOnly_ = false;
    // PSDrawLayout returns 1 even when it was cancelled, so the flag is the only sign of it. The
    // file is still ended and closed normally, and is thrown away further down.
    cancelled = ProcessDialogIsCancelled();

    driver->EndPage();
    driver->CloseFile();
  } catch (const std::exception& error) {
    outputDriver_ = nullptr;
    // The file is closed before it is removed. A second driver error raised by closing is
    // swallowed, so that the message shows the error that stopped the export.
    try {
      driver->CloseFile();
    } catch (const CPSOutError&) {
    }
    removeTemporary();
    AppMessageBox(error.what(), nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  outputDriver_ = nullptr;
  driver.reset();

  // A cancel is the user's wish: no file and no message.
  if (cancelled) {
    removeTemporary();
    // The flag is lowered again so that later work does not take itself for cancelled.
    ProcessDialogSetCancelled(false);
    return 0;
  }
  if (!PlatformReplaceFile(temporary, target)) {
    removeTemporary();
    ShowFileWriteError(target.c_str(), 0, MB_OK | MB_ICONWARNING);
    return 0;
  }
  return 1;
}

// Paints the background, then the wires, then the layers, since later output covers earlier
// output. The caller must have set outputDriver_ and the mapping; the result is 1 in all cases,
// including when there is nothing to draw.
int CPartEditor::PSDrawLayout(LONG left, LONG top, LONG right, LONG bottom, DWORD drawFlags) {
  const RECT device{left, top, right, bottom};
  SetPaintRect(device);
  CLayerList* layers = GetLayerList();
  // Layers are put in order before the walk, which relies on their indexes.
  if (layers) layers->OrderTopLayers();
  CLogFile log("ps-draw.log", "at", false, true);

  CPSOut* driver = outputDriver_;
  // A layout with guides but no graphics still goes on, so its background and layers are put out.
  if ((GetGraphicCount() == 0 && GetGuideCount() == 0) || !driver || !layers) return 1;

  CBaseGraphic* current = GetCurrentObject();
  // At most the selected object fills these. When both stay null, the selected-only filter below
  // lets all graphics through.
  CBaseGraphic* groupInEdit = current && (current->Type & EO_GROUP) ? current : nullptr;
  CGraphic* selectedPart = current && (current->Type & EO_PART) ? current->GetAsPart() : nullptr;
  const bool forPrint = (drawFlags & DE_FORPRINT) != 0;

  CLayoutEditor* page = PageEditorOf(this);
  const CColor6* background = page ? &page->GetLayoutPage().Background : nullptr;
  // DE_IGNOREBACKCOLOR counts only together with DE_FORPRINT; without that flag a set background
  // is painted even if the caller asked to ignore it.
  if (background && background->IsSet() && !(drawFlags & DE_SELECTEDONLY) &&
      !(forPrint && (drawFlags & DE_IGNOREBACKCOLOR))) {
    driver->Rectangle(left, top, right, bottom);
    driver->SetFillColor(*background);
    driver->ClosePathAndFill();
  }

  // The graphics loop steps the progress before it checks the graphic's layer, so each drawn layer
  // costs one step per graphic in the layout. With 40 graphics and 3 drawable layers the stage is
  // 120 steps.
  int drawable = 0;
  for (int i = 0; i < layers->GetCount(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    if (layer && (!forPrint || layer->HasFlag(LF_PRINT))) ++drawable;
  }
  driver->AddProgressStage(GetGraphicCount() * drawable);
  if (driver->GetProgress().IsBarAttached()) driver->GetProgress().SetRange();

  if (IsLayerNameExportable("Power Supply Wires") && !ExportsOnlyModuleMarkings()) {
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      g->SetOutputDriver(driver);
      if (HasFullLEDFeatures() && HasLEDModules(g) && g->LEDParams.Runs) {
        Log(log, "[%s] drawing wires", g->Name);
        g->LEDParams.Runs->PSDrawWires(g);
      }
    }
  }

  // The last index is the bottom layer and index 0 the top one, so counting down paints the upper
  // layers over the lower.
  for (int index = layers->GetCount() - 1; index >= 0; --index) {
    if ((GetViewFlags() & kViewStopPaint) || ProcessDialogIsCancelled()) break;
    if (Cancelled(*driver)) break;
    CLayer* layer = layers->GetAt(index);
    if (!layer) continue;
    driver->BeginLayer(layer);
    if (forPrint && !layer->HasFlag(LF_PRINT)) {
      Log(log, "[%s] not drawing unprintable layer (DE_FORPRINT)", layer->GetName());
      continue;
    }
    driver->SetLayerName(layer->GetName());
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      // This leaves only the graphics loop. The group depth and the layer are still closed below,
      // and the same tests at the head of the layer loop then end the walk.
      if ((GetViewFlags() & kViewStopPaint) || ProcessDialogIsCancelled()) break;
      driver->ProgressStep();
      if (Cancelled(*driver)) break;
      if (g->GetLayerId() != layer->GetId()) continue;

      // The top group of the source lets a dependant count as part of a group it is not a member
      // of. It stays null when there is no source id or the source is not found.
      CBaseGraphic* sourceTop = nullptr;
      if (g->SourceID.IsSet())
        if (CGraphic* source = FindByLinkId(g->SourceID))
          sourceTop = CBaseGraphic::GetTopGroup(source);

      if (exportSelectedOnly_) {
        if (groupInEdit && IsGroupContourOf(g, groupInEdit)) {
          TraceMsg("including group contour in PS out");
        } else {
          // A graphic passes when it or its source lies in the selected group. The shadow of a
          // letter inside the group, itself standing outside, has a different top group but a
          // matching sourceTop, so it is drawn.
          if (groupInEdit && CBaseGraphic::GetTopGroup(g) != groupInEdit &&
              sourceTop != groupInEdit) {
            Log(log, "[%s] not drawing graphic not in selected group", g->Name);
            continue;
          }
          // For a single selected part, the part itself and the graphics naming it directly as
          // their source are kept.
          if (selectedPart && g != selectedPart && !(g->SourceID == selectedPart->LinkID)) {
            Log(log, "[%s] not drawing non-selected graphic or dependant", g->Name);
            continue;
          }
        }
      }
      if (g->Type & EO_NODRAW) continue;
      if (g->IsParaTextFrame()) {
        Log(log, "[%s] not drawing paratext frame", g->Name);
        continue;
      }
      if (g->Blender) g->Blender->DeleteCache(nullptr);
      g->SetOutputDriver(driver);
      {
        // The inner block ends the print colours before the driver link is cleared and the next
        // graphic begins, and also when PSDraw throws.
        CPrintColors colors(g, forPrint);
        Log(log, "[%s] Drawing", g->Name);
        PSDraw(g);
      }
      g->ClearOutputDriver();
    }
    driver->SetGroupDepth(0);
    driver->EndLayer();
  }
  return 1;
}

DWORD CPartEditor::Export(DWORD nameId, bool remember, bool fixedFilter, std::string* path,
                          bool askForFile) {
  // The layers the export reads are the layout's.
  if (g_LayoutEditor) g_LayoutEditor->VerifyLayers();
  // The editor contributes only its selected object; the global filter does the rest, and its
  // result is returned unchanged.
  return g_FileFilter.Export(nameId, remember, fixedFilter, path, GetCurrentObject(), askForFile);
}
