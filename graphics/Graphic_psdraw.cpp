// Drawing a graphic into its output driver: PSDraw decides what is written
// and in which order, PSDrawContent writes the content in one drawing mode,
// RegeneratePS the vectors as one path, PSDrawClipped brackets a graphic
// with the clip paths of its group, PSDrawQuickCopies the quick copies.
//
// Every point goes through the graphic's placement into layout units and
// then through the editor's mapping into device units (72000 per inch
// during an export, y growing downwards); the driver flips y back.
#include <cstring>
#include <memory>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "exchange/PSOut.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/PSDraw.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/MessageBox.h"
#include "graphics/records/TTDrawObj.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

constexpr int kTagRegeneratePS = 18;

const CRealWnd* MappingOf(const CGraphic& graphic) {
  const CGraphicHost* host = graphic.Editor ? graphic.Editor : CGraphicHost::GetCurrent();
  return host ? host->GetMappingWindow() : nullptr;
}

// The blender draws into the driver: it has a blend or gradient kind, a
// transparency or a feather. A flat colour slot without transparency is
// an ordinary fill.
bool IsBlenderActive(const CGraphic& g) {
  const CBlender* b = g.Blender;
  if (!b) return false;
  if (b->Kind == BLEND_KIND_COLOR_SLOT && b->Type == 0 && !b->HasFeather()) return false;
  return b->IsActive() || b->Type != 0 || b->HasFeather();
}

// The stroke is shown: stroked, the editor shows strokes, not hidden.
bool StrokeShown(CGraphic& g) { return g.ShowsStrokes(); }

// No visible stroke nor fill (a blend or gradient counts as a fill), or on
// the centre-line layer: drawn as a hairline.
bool DrawnAsHairline(CGraphic& g, const CPSOut& driver) {
  return (!StrokeShown(g) && !g.IsFilled() && !IsBlenderActive(g)) ||
         driver.GetLayerName() == kLEDCenterlinesLayer;
}

// The colour of a hairline. An LED centre line (an LED path with neither
// stroke nor fill) keeps the colour the screen outlines it in: its layer's
// colour when the layer has one. Otherwise grey on the centre-line layer,
// black elsewhere. The loop-direction colours of the screen are a view aid
// and stay out of the file.
COLORREF HairlineColour(CGraphic& g, bool centreline) {
  if (g.Flags3 & PF3_LED) {
    const CLayer* layer = CGraphic::GetLayerById(&g);
    if (layer && layer->HasFlag(LF_COLOR)) return layer->Color.ToCOLORREF() & 0x00FFFFFF;
  }
  return centreline ? 0x646464 : 0;
}

// Puts the graphic's own vectors back on every way out of PSDrawContent.
class CVectorSwap {
 public:
  CVectorSwap(CGraphic& g, VECLIST* clone) : g_(g), own_(g.Vecs), clone_(clone) { g.Vecs = clone; }
  ~CVectorSwap() {
    g_.Vecs = own_;
    delete clone_;
  }
  CVectorSwap(const CVectorSwap&) = delete;
  CVectorSwap& operator=(const CVectorSwap&) = delete;

 private:
  CGraphic& g_;
  VECLIST* own_;
  VECLIST* clone_;
};

// Puts a driver link back when it goes out of scope.
class CDriverLink {
 public:
  CDriverLink(CBaseGraphic* g, CPSOut* driver) : g_(g), former_(g->GetOutputDriver()) {
    g->SetOutputDriver(driver);
  }
  ~CDriverLink() { g_->SetOutputDriver(former_); }
  CDriverLink(const CDriverLink&) = delete;
  CDriverLink& operator=(const CDriverLink&) = delete;

 private:
  CBaseGraphic* g_;
  CPSOut* former_;
};

// The font of a text written as text: a text's font when the font list
// has it and it opens, else the font every text falls back to.
constexpr const char* kNativeTextFallbackFont = "_Arial.ptt";

// Writes a text line or character as text in its font, black, so that the
// file keeps the words searchable and editable; false, with nothing
// written, when neither the text's font nor the fallback font is in the
// font list and opens. The user is told once per font and export, and the
// caller writes the outlines instead, so the text is never lost.
bool PSDrawNativeText(CGraphic& g, CPSOut& driver) {
  CTextEngine* engine = CBaseGraphic::GetTextEngine(&g);
  if (!engine) return false;
  CFontManager& fonts = engine->GetFontManager();
  // The entry's names are copied at once: opening a font may load the font
  // list again.
  std::string displayName;
  auto open = [&](const char* name) -> CFontBase* {
    const FONTDESC* entry = fonts.FindByDisplayName(name);
    if (!entry) return nullptr;
    displayName = entry->DisplayName;
    const std::string fileName = entry->FileName;
    return fonts.GetFont(fileName.c_str(), true);
  };
  CFontBase* font = open(g.FontFileName);
  if (!font) font = open(kNativeTextFallbackFont);
  if (!font) {
    if (!driver.NoteMissingTextFont(g.FontFileName))
      AppMessageBox(FormatTemp("Export text: font %s not found", g.FontFileName), nullptr,
                    MB_OK | MB_ICONWARNING);
    return false;
  }
  const CRealWnd* mapping = MappingOf(g);
  if (!mapping) return false;
  // The text box in layout units: the stored left, top and right over the
  // baseline, scaled, stretched in x about the origin and moved by it.
  const float left = g.Org.x + g.Actual.left * g.scale * g.xScale;
  const float top = g.Org.y + g.Actual.top * g.scale;
  const float bottom = g.Org.y;
  const float a = font->GetStyleMetric1();
  const float b = font->GetStyleMetric2();
  const float c = font->GetStyleMetric3();
  const float sum = a + b + c;
  const float rb = sum != 0 ? b / sum : 0;
  const float height = top - bottom;
  const POINT at = g.PSLayoutToDevice(FPOINT(left, top + height * rb));
  const LONG size = static_cast<LONG>(mapping->RealToWindowLength(height * (1 + rb)));

  driver.Comment("Begin: Native Text");
  driver.BeginPath();
  std::string resource;
  driver.SetFontName(resource, displayName.c_str());
  CColor6 black;
  black.InitFromCOLORREF(0);
  driver.SetColor(black);
  driver.SetFillColor(black);
  // The text operators paint the letters themselves: a fill after them
  // would close and fill a path that does not exist, which a PDF reader
  // reports as an error.
  driver.ShowText(at.x, at.y, resource.c_str(), size, g.Name);
  driver.Comment("End: Native Text");
  return true;
}

// A statistics label in the TrueType statistics mode (a placed supply's
// figures, a letter's statistics) is written as its text in place of the
// graphic's outline, as the screen shows it: its lines from the top left
// of the graphic's bounds grown by five window pixels, at the label's text
// height; framed in grey with "Globals.ExportBoxAroundPSInfo".
void PSDrawStatisticsLabel(CGraphic& g, CPSOut& driver) {
  const CTTDrawObj& label = *g.TTDrawObj;
  const CRealWnd* mapping = MappingOf(g);
  if (!mapping) return;
  FRECT bounds = g.GetRotatedBounds();
  const float grow = mapping->WindowToRealLength(5);
  bounds.left -= grow;
  bounds.right += grow;
  bounds.top += grow;
  bounds.bottom -= grow;
  driver.Comment("Begin: Power Supply Stats");
  const POINT at = g.PSLayoutToDevice(FPOINT(bounds.left, bounds.top));
  const float scale = g.scale != 0 ? g.scale : 1.0f;
  const LONG size = static_cast<LONG>(mapping->RealToWindowLength(label.FontSize() * scale));
  driver.BeginPath();
  std::string resource;
  const std::string font = driver.GetFontName();
  driver.SetFontName(resource, font.c_str());
  CColor6 black;
  black.InitFromCOLORREF(0);
  driver.SetColor(black);
  driver.SetFillColor(black);
  // The text operators paint the letters: no fill follows them.
  driver.ShowText(at.x, at.y, resource.c_str(), size, label.Text.c_str());
  driver.Comment("End: Power Supply Stats");
  if (label.Text.empty() || !Globals.ExportBoxAroundPSInfo) return;
  driver.Comment("Begin: Power Supply PS Info Box");
  driver.SetLineWidth(driver.ScaleFontSize(0.03f, 0));
  CColor6 grey;
  grey.InitFromCOLORREF(0x505050);
  driver.SetStrokeColor(grey);
  driver.BeginPath();
  driver.MoveToPt(g.PSLayoutToDevice(FPOINT(bounds.left, bounds.bottom)));
  driver.LineToPt(g.PSLayoutToDevice(FPOINT(bounds.left, bounds.top)));
  driver.LineToPt(g.PSLayoutToDevice(FPOINT(bounds.right, bounds.top)));
  driver.LineToPt(g.PSLayoutToDevice(FPOINT(bounds.right, bounds.bottom)));
  driver.ClosePathAndStroke();
  driver.Comment("End: Power Supply PS Info Box");
}

std::string Formatted(const char* format, const char* name) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, name);
  return buffer;
}

}  // namespace

bool IsLayerNameExportable(const char* name) {
  const CLayer* layer = GetGlobalLayerList(false)->FindLayer(name, false);
  return layer && layer->HasFlag(LF_EXPORT);
}

POINT CGraphic::PSDevicePoint(const FPOINT& local) const {
  const CRealWnd* mapping = MappingOf(*this);
  if (!mapping) return POINT{0, 0};
  // The owner link is detached while the point is placed, so that only the
  // graphic's own placement applies.
  CGraphic& self = const_cast<CGraphic&>(*this);
  CBaseGraphic* owner = self.OwnerGroup;
  self.OwnerGroup = nullptr;
  const FPOINT layout = LocalToLayoutPoint(local.x, local.y);
  self.OwnerGroup = owner;
  POINT p = mapping->RealToWindow(layout);
  p.x -= DeviceRect.left;
  p.y -= DeviceRect.top;
  return p;
}

POINT CGraphic::PSLayoutToDevice(const FPOINT& layout) const {
  const CRealWnd* mapping = MappingOf(*this);
  return mapping ? mapping->RealToWindow(layout) : POINT{0, 0};
}

void CGraphic::StorePSDeviceRect() {
  if (const CRealWnd* mapping = MappingOf(*this))
    DeviceRect = mapping->RealToWindowRect(GetRotatedBounds());
}

int PSDraw(CGraphic* g) {
  if (!g) return 1;
  CPSOut* driver = g->GetOutputDriver();
  if (!driver) return 1;

  // Loops in nesting order, unless colour elements give the order.
  if (!g->HasColorVecs()) {
    g->ClearOutputDriver();
    g->ReorderLoops(0, 0);
    g->SetOutputDriver(driver);
  }
  const CGroup* owner = CBaseGraphic::GetOwnerGroup(g);
  // The active clip path of a real group only clips.
  if (CBaseGraphic::ClipsWithinGroup(g) && !(owner && (owner->Type2 & EO2_SELECTION))) return 1;

  driver->Comment(Formatted("Begin Object: '%s'", g->Name).c_str());

  const bool t = g->NeedsTransparency(0);
  const int ownerValue = owner ? static_cast<int>(g->dwOwnerID) : 0;
  if (driver->GetStateValue() != ownerValue && !t) {
    driver->EndGroup();
    if (owner) driver->BeginGroup();
  }
  driver->SetGroupDepth(CBaseGraphic::GetGroupDepth(g));
  driver->SetStateValue(ownerValue);

  std::unique_ptr<CGraphics> clipPaths(g->FindClipPaths());
  const bool clipped = clipPaths && clipPaths->GetSize() > 0;

  const CLayer* layer = CGraphic::GetLayerById(g);
  if (driver->GetDrawingOption() && layer && !layer->HasFlag(LF_EXPORT)) return 1;

  const bool behind = (g->Flags3 & PF3_STROKEFIRST) != 0;
  bool drawn = false;
  if (StrokeShown(*g) && behind && !clipped) {
    g->PSDrawContent(PSMODE_STROKE);
    drawn = true;
  }

  bool bitmapDrawn = false;
  if (IsBlenderActive(*g)) {
    g->Blender->SetOwner(g);
    bitmapDrawn = true;
    g->StorePSDeviceRect();
    const RECT rect = g->DeviceRect;
    const bool plainRect = g->Vecs && g->Vecs->GetCount() == 5;
    if (t && !g->IsPhotoMask() && plainRect && !clipped) {
      driver->Comment(Formatted("bitmap-begin: %s", g->Name).c_str());
      TraceMsg("Not drawing bitmap clip box");
      g->Blender->PSDrawBlendType(nullptr, rect.left, rect.top, rect.right, rect.bottom, 0);
      driver->Comment("bitmap-end");
    } else if (clipped) {
      g->PSDrawClipped(clipPaths.get());
    } else {
      const bool f = g->HasFeather();
      driver->GSave();
      driver->BeginMask();
      if (!f) {
        driver->BeginPathElement();
        g->PSDrawContent(PSMODE_PATH);
        driver->EndPathElement();
      }
      if (!t) driver->BeginGroup();
      if (!f) driver->EndClip();
      g->Blender->PSDrawBlendType(nullptr, rect.left, rect.top, rect.right, rect.bottom, 0);
      if (!t) driver->EndGroup();
      driver->EndMask();
      driver->GRestore();
    }
  } else {
    g->StorePSDeviceRect();
    if (clipped) {
      g->PSDrawClipped(clipPaths.get());
    } else if (g->IsFilled()) {
      g->PSDrawContent(behind ? PSMODE_FILL : PSMODE_FILL | PSMODE_STROKE);
      drawn = true;
    }
  }

  const bool s = StrokeShown(*g);
  const bool h = DrawnAsHairline(*g, *driver);
  const bool c = g->IsVisibleContourCutPath();
  if ((s || (h && !c)) && !drawn && !clipped) g->PSDrawContent(PSMODE_STROKE);

  if (c) {
    const STROKE kept = g->Stroke;
    const LONG keptActive = g->ActiveStroke;
    g->ActiveStroke = 0;
    // A spot colour named by "Globals.ContourCutName", shown as 128, 128, 128.
    g->Stroke.Color = GetContourCutColor();
    g->Stroke.Style = 0;
    g->Stroke.Width = 0.001f / (g->scale != 0 ? g->scale : 1.0f);
    try {
      g->PSDrawContent(PSMODE_STROKE);
    } catch (...) {
      g->Stroke = kept;
      g->ActiveStroke = keptActive;
      throw;
    }
    g->Stroke = kept;
    g->ActiveStroke = keptActive;
  }

  if (!bitmapDrawn) g->PSDrawLEDWires();
  driver->Comment(Formatted("End Object: '%s'", g->Name).c_str());
  if (g->QuickCopies.IsActive()) g->PSDrawQuickCopies();
  return 1;
}

void CGraphic::PSDrawClipped(CGraphics* clipPaths) {
  CPSOut* driver = GetOutputDriver();
  if (!driver) return;
  const bool behind = (Flags3 & PF3_STROKEFIRST) != 0;
  const bool t = NeedsTransparency(0);
  driver->GSave();
  driver->BeginMask();
  driver->BeginPathElement();
  driver->Comment(Formatted("Begin clipping: %s", Name).c_str());
  for (int i = 0; clipPaths && i < clipPaths->GetSize(); ++i) {
    CGraphic* path = clipPaths->GetAt(i) ? clipPaths->GetAt(i)->GetAsGraphic() : nullptr;
    if (!path) continue;
    CDriverLink link(path, driver);
    driver->Comment(Formatted("Begin clipping path from: %s", path->Name).c_str());
    path->PSDrawContent(PSMODE_PATH);
    driver->Comment(Formatted("End clipping path from: %s", path->Name).c_str());
  }
  driver->Comment(Formatted("End clipping: %s", Name).c_str());
  driver->EndPathElement();
  driver->BeginGroup();
  driver->EndClip();
  if (behind && StrokeShown(*this)) PSDrawContent(PSMODE_STROKE);
  if (IsBlenderActive(*this)) {
    const RECT rect = DeviceRect;
    driver->GSave();
    driver->BeginMask();
    driver->BeginPathElement();
    PSDrawContent(PSMODE_PATH);
    driver->EndPathElement();
    if (!t) driver->BeginGroup();
    driver->EndClip();
    Blender->PSDrawBlendType(nullptr, rect.left, rect.top, rect.right, rect.bottom, 0);
    if (!t) driver->EndGroup();
    driver->EndMask();
    driver->GRestore();
  } else {
    PSDrawContent(PSMODE_FILL);
  }
  if (!behind && StrokeShown(*this)) PSDrawContent(PSMODE_STROKE);
  driver->EndGroup();
  driver->EndMask();
  driver->GRestore();
}

void CGraphic::PSDrawContent(int mode) {
  CPSOut* driver = GetOutputDriver();
  if (!driver) return;
  if (IsPowerSupplyObject(this)) PSDrawPowerSupplyBox();
  // The label stands for the outline; written once, by the fill pass of a
  // filled graphic or the stroke pass of an unfilled one.
  if (TTDrawObj && IsTrueTypeStatsMode()) {
    if (mode != PSMODE_PATH && ((mode & PSMODE_FILL) || !IsFilled()))
      PSDrawStatisticsLabel(*this, *driver);
    return;
  }
  // Texts as text: written once, by the fill pass of a filled text (its
  // stroke pass adds nothing to black text) or the stroke pass of an
  // unfilled one. A clip path stays the outline.
  if (Globals.PDF_ExportTextAsText && (Type & (EO_TEXTLINE | EO_CHAR)) && mode != PSMODE_PATH) {
    if (!(mode & PSMODE_FILL) && IsFilled()) return;
    if (PSDrawNativeText(*this, *driver)) return;
  }
  if (!Vecs || Vecs->GetCount() == 0) return;

  VECLIST* clone = Vecs->Clone();
  clone->ArcsToBeziers(VECLIST::kLinesKeep);
  {
    CVectorSwap swap(*this, clone);
    if (mode & PSMODE_FILL) driver->BeginPathElement();
    RegeneratePS(mode);
    if (mode & PSMODE_FILL) driver->EndPathElement();
    if (HasLEDModules(this) && IsLayerNameExportable("LED Modules"))
      PSDrawModules(IsLayerNameExportable("LED Module Drawings"));
  }
  ClearGeneratedVectors();
}

void CGraphic::RegeneratePS(int mode) {
  DebugTrace(kTagRegeneratePS, "CGraphic::RegeneratePS");
  CPSOut* driver = GetOutputDriver();
  if (!driver) return;
  StorePSDeviceRect();
  DeviceRect.left = 0;
  DeviceRect.top = 0;
  ClearGeneratedVectors();
  CalcAllLoopDirections();
  driver->BeginPathEx(static_cast<int>(GetRenderingIntent()));

  const bool centreline = driver->GetLayerName() == kLEDCenterlinesLayer;
  if (centreline && Globals.UseNewLEDFlow) return;

  if (mode) {
    const bool filled = IsFilled() && !(Flags2 & PF2_NEONCENTERLINE);
    const bool h = DrawnAsHairline(*this, *driver);
    if ((StrokeShown(*this) || h) && (mode & PSMODE_STROKE)) {
      if (h) {
        driver->SetLineJoin(1);
        driver->SetLineWidth(centreline ? 0.25 : 0.5);
        CColor6 colour;
        colour.InitFromCOLORREF(HairlineColour(*this, centreline));
        driver->SetStrokeColor(colour);
      } else {
        driver->SetLineJoin(GetPSLineJoin());
        driver->SetLineCap(GetPSLineCap());
        float w = driver->GetPointsPerInch() * GetStrokeWidth();
        if (w == 0 && !filled) w = 1;
        driver->SetLineWidth(driver->GetScale() * w);
        driver->SetStrokeColor(GetStrokeColor());
      }
    }
    if (filled && (mode & PSMODE_FILL)) driver->SetFillColor(GetFillColor());
  }

  const bool ledColours = (Flags3 & PF3_LED_MODULES) != 0;
  bool colourSeen = false;
  DWORD colour = 0;
  bool open = false;
  FPOINT loopStart;
  for (VEC* v = NextVector(nullptr); v; v = NextVector(v)) {
    if (v->IsStart() || v->IsLine() || v->flags == VT_NEWPART || v->flags == 0 ||
        v->HasNewColor()) {
      if (v->HasNewColor() && ledColours) {
        colour = v->GetColor();
        colourSeen = true;
      }
      if (v->IsStart()) loopStart = v->end;
      const POINT p = PSDevicePoint(v->end);
      if (v->IsStart()) {
        driver->MoveToPt(p);
        open = true;
      } else if (v->IsLine() && open) {
        driver->LineToPt(p);
      }
    } else if (v->IsBezier() && open) {
      const POINT c1 = PSDevicePoint(v->GetCP1());
      const POINT c2 = PSDevicePoint(v->GetCP2());
      const POINT e = PSDevicePoint(v->end);
      driver->CurveToNV(c1.x, c1.y, c2.x, c2.y, e.x, e.y);
    }
    if (v->IsEnd() && open) {
      if (ledColours && colourSeen) {
        CColor6 fill;
        fill.InitFromCOLORREF(colour);
        driver->SetFillColor(fill);
        driver->Fill();
      } else {
        const bool closed = v->end.x == loopStart.x && v->end.y == loopStart.y;
        const bool last = Vecs->NextLoopStart(v) == nullptr;
        driver->EndLoop(closed ? 1 : 0, mode | (last ? PSLOOP_END : 0));
      }
      open = false;
    }
  }
  if (IsBlenderActive(*this)) Blender->RebuildMark = 1;
  if (mode) {
    if (open) driver->EndGraphic(1);
    FlagRegen(0, 0, 0, 0);
  } else if (open) {
    driver->ClosePath();
  }
}

void CGraphic::PSDrawQuickCopies() {
  CPSOut* driver = GetOutputDriver();
  if (!driver) return;
  QUICKCOPIES& q = QuickCopies;
  const FPOINT origin = Org;
  q.Flags &= ~QC_ACTIVE;
  FRECT e = GetRotatedBounds();
  if (const CRealWnd* mapping = MappingOf(*this)) {
    RECT device{0, 0, 0, 0};
    GetEffectDeviceRect(device, 0);
    if (device.right > device.left && device.bottom > device.top)
      e = mapping->WindowToRealRect(device);
  }
  q.Bounds = FRECT();
  q.Flags |= QC_DRAWING_COPIES;
  const float xStep = q.SpacingX + ((q.Flags & QC_STEP_WITH_SIZE) ? e.right - e.left : 0.0f);
  const float yStep = q.SpacingY + ((q.Flags & QC_STEP_WITH_SIZE) ? e.top - e.bottom : 0.0f);
  const float columns = q.Point.x;
  const float rows = q.Point.y;
  const int copies = q.Count - 1;
  int drawnCopies = 0;
  auto drawAt = [&](float dx, float dy) {
    Org = FPOINT(origin.x + dx, origin.y + dy);
    TraceMsg("PS Copy %d at %f,%f", drawnCopies, static_cast<double>(Org.x),
             static_cast<double>(Org.y));
    PSDraw(this);
    ++drawnCopies;
  };
  try {
    if (columns == 0) {
      for (int k = 1; drawnCopies < copies; ++k) drawAt(0, k * yStep);
    } else if (rows == 0) {
      for (int k = 1; drawnCopies < copies; ++k) drawAt(k * xStep, 0);
    } else {
      for (int j = 0; j < columns && drawnCopies < copies; ++j)
        for (int r = j == 0 ? 1 : 0; r < rows && drawnCopies < copies; ++r)
          drawAt(j * xStep, r * yStep);
    }
  } catch (...) {
    q.Flags &= ~QC_DRAWING_COPIES;
    Org = origin;
    q.Flags |= QC_ACTIVE;
    throw;
  }
  q.Flags &= ~QC_DRAWING_COPIES;
  Org = origin;
  q.Flags |= QC_ACTIVE;
}
