// Creation, snapshots and deletion of a graphic.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "bitmaps/DefaultColors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "effects/DrawCache.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/Graphic.h"
#include "graphics/base/RasterEffectsDefault.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/records/ReplacedLEDModuleScope.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"

namespace {

// `Flags3`: the stroke is drawn behind the fill.
constexpr DWORD kPF3StrokeBehind = 0x1000;
// The line-spacing kind of a spacing given in per cent of the text height.
constexpr LONG kLineSpacingPercent = 3;

// The ecta value new graphics get, given by its bit pattern.
float DefaultEcta() {
  const DWORD bits = 0x3FCB4BC3;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float ReadFloat(const char* key, const char* defaultText) {
  float value = 0;
  CurrentSettingsStore->GetFloat(&value, key, defaultText);
  return value;
}

// The soft shadow a new graphic gets, from the settings.
SOFTSHADOW SoftShadowFromSettings() {
  SOFTSHADOW shadow;
  std::int32_t options = 0;
  CurrentSettingsStore->GetInt(&options, "SoftShadow.Options", "1");
  shadow.Options = static_cast<DWORD>(options);
  shadow.HorzShift = ReadFloat("SoftShadow.HorzShift", "1");
  shadow.Inset = ReadFloat("SoftShadow.Inset", "0");
  shadow.VertShift = ReadFloat("SoftShadow.VertShift", "-1");
  shadow.Softness = ReadFloat("SoftShadow.Softness", ".5");
  shadow.Opacity = ReadFloat("SoftShadow.Opacity", ".5");
  shadow.HeightPct = ReadFloat("SoftShadow.HeightPct", "1");
  shadow.SlantAngle = ReadFloat("SoftShadow.SlantAngle", "0");
  shadow.ClosingScale = 1.0f;
  shadow.Color.InitFromCOLORREF(0x323232);
  return shadow;
}

// What a creation reads from the settings and the defaults (the soft
// shadow, the default fill colour and LED module), kept while a creation
// scope is open on this thread: read at the first creation inside the
// outermost scope. The scope holds the base part's raster-effects default
// alike. The template is written by the scope's first full
// creation; the graphics of one scope are made alike, so the later ones
// would leave the same template but for its ids.
struct CreationSettings {
  int depth = 0;
  bool read = false;
  bool templateWritten = false;
  SOFTSHADOW softShadow;
  CColor6 fillColor;
  std::unique_ptr<CLEDModule> defaultModule;
};
thread_local CreationSettings t_creation;

// The settings and defaults of a new graphic: read now outside a scope
// (into fresh), at the scope's first creation inside one.
const CreationSettings& NewGraphicSettings(CreationSettings& fresh) {
  CreationSettings& kept = t_creation.depth == 0 ? fresh : t_creation;
  if (&kept == &fresh || !kept.read) {
    kept.softShadow = SoftShadowFromSettings();
    GetDefaultFillColor(kept.fillColor);
    kept.defaultModule = std::make_unique<CLEDModule>();
    kept.read = true;
  }
  return kept;
}

// Every member of a graphic's record at its default, built once.
const CGraphicFields& DefaultFields() {
  static const CGraphicFields fields;
  return fields;
}

}  // namespace

CGraphic::CGraphic(ForCreation creation) : CGraphicFields(DefaultFields()) {
  CreateOverDefaults(nullptr, creation.editor);
}

CGraphic::CreationSettingsScope::CreationSettingsScope() {
  ++t_creation.depth;
  HoldRasterEffectsDefault(true);
}

CGraphic::CreationSettingsScope::~CreationSettingsScope() {
  HoldRasterEffectsDefault(false);
  if (--t_creation.depth == 0) t_creation = CreationSettings();
}

CGraphic& CGraphic::GetTemplateGraphic() {
  // Reachable for the whole process; never drawn, edited or deleted.
  static CGraphic* templateGraphic = new CGraphic;
  return *templateGraphic;
}

LONG CGraphic::MessageHandler(CBaseGraphic* graphic, UINT message, void* target, LPARAM) {
  if (!graphic) return 0;
  DBFILE* file = static_cast<DBFILE*>(target);
  switch (message) {
    case 0:
    case 11:
      return graphic->Save(file);
    case 2:
      return graphic->GetVectorCount();
    case 3:
    case 12:
      return graphic->Save5(file);
    case 4:
    case 13:
      return graphic->Save6(file);
    case 5:
    case 14:
      return graphic->Save7(file);
    default:
      return 0;
  }
}

CGraphic* CGraphic::Create(const CBaseGraphic* source, CGraphicHost* editor, bool quick) {
  CGraphic& tmpl = GetTemplateGraphic();

  // A record that is used again gives up what it held; a view only drops
  // its links.
  FreeOwnedObjects();

  if (quick && &tmpl != this) {
    static_cast<CBaseGraphic&>(*this) = tmpl;
    static_cast<CGraphicFields&>(*this) = tmpl;
    DropOwnedLinks(*this);
    BorrowedView = 0;
    // Every graphic has its own identity: dependants and state files are
    // keyed by it.
    GraphicID = LINKID::New();
    LinkID = LINKID::New();
    Vecs = new VECLIST("VEC");
    Nodes.Wait();
    RasterOffset = {0, 0};
    PathCache.Wait();
    RasterCacheGroup.ClearLinks();
    PLNodes.Wait();
    DrawCache.Wait();
    PointList = new CPointList;
    PolyPolyCache.Wait();
    EffectList = nullptr;
    // Blend records of its own, with the template's settings.
    if (CBlender* made = tmpl.Blender.Made()) {
      Blender = new CBlender(*made);
      Blender->SetOwner(this);
      Blender->BitmapRect = FRECT();
    } else {
      Blender.Wait(this);
    }
    InitAppearance(Appearance);
    CopyAppearanceIfSet(Appearance, tmpl.Appearance);
    LEDParams.AssignModule(tmpl.LEDParams.Module);
    return this;
  }

  // Every member of the record from its default; the steps set the ones
  // whose value comes from settings, other records or a rule. The base
  // part and the settings the steps read first touch none of them.
  static_cast<CGraphicFields&>(*this) = DefaultFields();
  return CreateOverDefaults(source, editor);
}

CGraphic* CGraphic::CreateOverDefaults(const CBaseGraphic* source, CGraphicHost* editor) {
  CGraphic& tmpl = GetTemplateGraphic();
  CGraphicHost* current = CGraphicHost::GetCurrent();

  // Phase 1: stamps, base part, containers, editor links, flag words.
  if (source) {
    CBaseGraphic base(*source);
    static_cast<CBaseGraphic&>(*this) = base;
    Handler = &CGraphic::MessageHandler;
  } else {
    InitBase("", EO_PART, &CGraphic::MessageHandler);
  }
  // The settings after the base part's, in the order creation reads them.
  CreationSettings fresh;
  const CreationSettings& settings = NewGraphicSettings(fresh);
  Magic = BASEGRAPHIC_MAGIC;
  Vecs = new VECLIST("VEC");
  PLNodes.Wait();
  // The node array and the path and draw caches are made at their first
  // use (most graphics of a load or an import are never drawn first).
  Nodes.Wait();
  RasterOffset = {0, 0};
  PathCache.Wait();
  DrawCache.Wait();
  PointList = new CPointList;
  Editor = editor ? editor : current;
  LayoutEditor = current;
  OwnerEditor = current;
  Flags = 0;
  Flags2 = 0;
  Flags3 = Globals.StrokeBehind ? kPF3StrokeBehind : 0;
  Flags4 = 0;
  Flags5 = 0;
  Flags6 = PF6_HAS_FLAGS7 | PF6_SINGLE_CONTOUR;
  Flags7 = 0;
  StrokeScale = 1.0f;

  // Phase 2: polygon cache, texts, spacing, neon values, links.
  PolyPolyCache.Wait();
  Align = 0;
  LineSpacing = 0.5f;
  WordSpacing = 100.0f;
  CharSpacing = 1.0f;
  NeonParams.nNeonTubeDiameter = 10;
  NeonParams.DiameterIndex = 0;
  NeonParams.Flag = 1;
  NeonParams.nClearance = 0.25f;
  NeonParams.nElevationChangeThreshold = DefaultEcta();
  NeonParams.nDoubleBackLength = 3;
  NeonParams.nGenerationCount = 0;

  // The blend records.
  MakeBlendRecords();

  // Soft shadow from the settings (read once in a creation scope).
  SoftShadow = settings.softShadow;

  // Phase 3: the automatic line spacing of texts, the layer, then identity.
  // New graphics go onto the current layer.
  TextLayout[2] = kLineSpacingPercent;
  TextLayout[3] = static_cast<LONG>(std::lround(Globals.DefLineSpacing));
  LayerID = CLayerList::GetActiveLayerId(GetGlobalLayerList(false));
  SourceID = LINKID();
  LinkID = LINKID::New();
  DupID = LINKID();
  StampedID = LINKID::New();
  NeedsRegenBeforeEffects = 1;

  // Phase 4: LED data, strokes and colours.
  LEDParams.Reset();
  if (!CReplacedLEDModuleScope::Active()) LEDParams.AssignModule(settings.defaultModule.get());
  LEDParams.Flags = (LEDParams.Flags & ~LED_DATA_MODE_MASK) | 1;
  Stroke.Init();
  for (STROKE& stroke : Strokes) stroke.Init();
  ActiveStroke = 0;
  FillColor.Clear();
  FurtherColors[0].Clear();
  FurtherColors[1].Clear();

  // Phase 5: 3D records, caches, effect list.
  ResetBevel(Bevel);
  ResetConvex3D(Convex3D);
  RasterCacheGroup.ClearLinks();
  TextNote = nullptr;
  EffectList = new CEffectList;

  // Phase 6: fill colour, colour profile, second stamp, template.
  FillColor = settings.fillColor;
  ColorProfile[0] = 0;
  Magic2 = GRAPHIC_MAGIC2;

  if (&tmpl != this && !t_creation.templateWritten) {
    if (t_creation.depth > 0) t_creation.templateWritten = true;
    // The template keeps the scalars of this creation and objects of its
    // own where a quick creation copies them (blend records, LED module).
    tmpl.FreeOwnedObjects();
    static_cast<CBaseGraphic&>(tmpl) = *this;
    static_cast<CGraphicFields&>(tmpl) = *this;
    DropOwnedLinks(tmpl);
    tmpl.BorrowedView = 0;
    if (CBlender* made = Blender.Made()) {
      tmpl.Blender = new CBlender(*made);
      tmpl.Blender->SetOwner(&tmpl);
    } else {
      tmpl.Blender.Wait(&tmpl);
    }
    InitAppearance(tmpl.Appearance);
    CopyAppearanceIfSet(tmpl.Appearance, Appearance);
    // A creation that left the default module out gives the template the
    // default module all the same.
    tmpl.LEDParams.AssignModule(LEDParams.Module ? LEDParams.Module
                                                 : settings.defaultModule.get());
  }
  return this;
}

void CGraphic::SnapshotTo(CGraphic& copy) {
  if (&copy == this) return;
  if (!CloneInto(*this, copy, GCOPY_KEEP_LINKID)) return;
  // The generic copy starts a new life; a snapshot is this graphic as it
  // is, with its links to other graphics and its counters.
  copy.CopyCount = CopyCount;
  copy.DependantLinks = DependantLinks;
  copy.ParaTextFrame = ParaTextFrame;
  copy.ParaTextFrameLink2 = ParaTextFrameLink2;
  copy.GraphicLinks[0] = GraphicLinks[0];
  copy.GraphicLinks[1] = GraphicLinks[1];
  copy.ModuleDrawingLinks =
      ModuleDrawingLinks ? new MODULEDRAWINGLINKS(*ModuleDrawingLinks) : nullptr;
  copy.StampedID = StampedID;
  copy.HousingID = HousingID;
  copy.EffectsPreview = EffectsPreview;
  copy.ScratchBitmap = ScratchBitmap;
  // The colour transform moves to the copy.
  copy.RasterCacheGroup.ColorTransform = RasterCacheGroup.ColorTransform;
  RasterCacheGroup.ColorTransform = nullptr;
  copy.SoftShadow.Shadow = nullptr;
  copy.SoftShadow.ShadowWord = 0;
  copy.SoftShadow.Source = nullptr;
}

void CGraphic::RestoreFrom(const CGraphic& snapshot) {
  if (&snapshot == this) return;
  // The soft-shadow graphic belongs to this graphic, whichever state it
  // shows; a snapshot holds no link to it.
  CGraphic* shadow = SoftShadow.Shadow;
  const DWORD shadowWord = SoftShadow.ShadowWord;
  CGraphic* const shadowSource = SoftShadow.Source;
  SoftShadow.Shadow = nullptr;
  SoftShadow.ShadowWord = 0;
  if (!CloneInto(snapshot, *this, GCOPY_KEEP_LINKID)) {
    // The copy stopped half-way; the shadow still belongs here.
    SoftShadow.Shadow = shadow;
    SoftShadow.ShadowWord = shadowWord;
    SoftShadow.Source = shadowSource;
    return;
  }
  CopyCount = snapshot.CopyCount;
  DependantLinks = snapshot.DependantLinks;
  ParaTextFrame = snapshot.ParaTextFrame;
  ParaTextFrameLink2 = snapshot.ParaTextFrameLink2;
  GraphicLinks[0] = snapshot.GraphicLinks[0];
  GraphicLinks[1] = snapshot.GraphicLinks[1];
  ModuleDrawingLinks = snapshot.ModuleDrawingLinks
                           ? new MODULEDRAWINGLINKS(*snapshot.ModuleDrawingLinks)
                           : nullptr;
  StampedID = snapshot.StampedID;
  HousingID = snapshot.HousingID;
  EffectsPreview = snapshot.EffectsPreview;
  ScratchBitmap = snapshot.ScratchBitmap;
  RasterCacheGroup.ColorTransform = snapshot.RasterCacheGroup.ColorTransform;
  SoftShadow.Shadow = shadow;
  SoftShadow.ShadowWord = shadowWord;
  SoftShadow.Source = shadowSource;
  // Rebuilt from a stored state, the outline's rings take the looks the
  // state remembers.
  RestoreOutlineLooks = 1;
}

void CGraphic::Delete() {
  TraceMsg(">> CGraphic::Delete(%s)", Name);
  // The activity log's line is formatted only while the log takes entries:
  // an import deletes a work graphic for every path.
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) {
    char text[400];
    std::snprintf(text, sizeof text, "Delete Graphic '%s' at 0x%p", Name,
                  static_cast<void*>(this));
    log.AddText(text);
  }

  // The scratch bitmap graphic is emptied; its record is its holder's.
  if (ScratchBitmap && ScratchBitmap != this && IsValidGraphic(ScratchBitmap))
    ScratchBitmap->Delete();
  ScratchBitmap = nullptr;

  FreeSoftShadowGraphic();

  // Everything owned, once: a view frees nothing of the graphic it shows.
  FreeOwnedObjects();

  // A graphic that has gone leaves no state file to restore it from.
  if (CActiveStore::IsInUse()) DeleteASFile();
  TraceMsg("<< CGraphic::Delete(%s)", Name);
}

bool CGraphic::DeleteASFile() {
  if (!LinkID.IsSet() || CActiveStore::CurrentFolder().empty()) return true;
  const std::string path =
      CActiveStore::CurrentFolder() + "/" + CActiveStore::GraphicFileName(LinkID, "as");
  TraceMsg("DeleteFile(%s)", path.c_str());
  // A missing file is no error: the graphic may never have been stored.
  std::error_code error;
  std::filesystem::remove(path, error);
  return true;
}
