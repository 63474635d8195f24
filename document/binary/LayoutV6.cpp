#include "document/binary/LayoutV6.h"
#include "document/binary/LayoutV7.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/dbfile.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRunDataError.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

// Tags: the 6.0 and 6.5 tags of version 6, the tag of version 7, and the
// first tag of each version.
constexpr DWORD kTag60 = 60005;
constexpr DWORD kTag65 = 60006;
constexpr DWORD kTag7 = 70007;
constexpr DWORD kFirstTag6 = 60001;
constexpr DWORD kFirstTag7 = 70001;
// The tags from which the readers expect a field (the field is read for
// tags above these).
constexpr DWORD kTagStyle = 60001;
constexpr DWORD kTagFlags4 = 60002;
constexpr DWORD kTagCapJoin = 60003;
constexpr DWORD kTagArrow = 60004;
constexpr DWORD kTagFlags6 = 70001;
constexpr DWORD kTagStampedId = 70003;
constexpr DWORD kTagLastValue = 70005;

// A stroke style older records stored and the version-6 reader takes as 0.
constexpr LONG kOldStrokeStyle = 2;
// The highest palette index a record keeps.
constexpr BYTE kMaxObjType = 200;
// The registration-mark bits, any of which makes the writer store the
// registration-mark data.
constexpr DWORD kRegMarkBits = PF4_CPREGMARK1 | PF4_CPREGMARK2 | PF4_CPREGMARK3 | PF4_CPREGMARK4;
// The Flags5 bit whose LED point-list block (a presence word, and the list
// when it is 1) follows Flags5. The same bit marks a live LED preview.
constexpr DWORD kPF5LEDPointList = 0x20000;
constexpr BYTE kLEDPointListVersion = 1;
// What a reader of a file of at least this version reads of the 6.5 data.
constexpr float kVersion65 = 6.5f;
// The LED block's markers: the one each version writes, and below the
// lowest a block that has none (the reader steps back over the word).
// Each value above the lowest announces one more field.
constexpr DWORD kLEDMarker6 = 0x75494900;
constexpr DWORD kLEDMarker7 = 0x75494904;
constexpr DWORD kLEDNoMarker = 0x754948FF;

// A corrupt-run warning was shown during the load under way.
bool g_runErrorShown = false;

// The live lights of a graphic that shows its live LED preview: a
// presence word (0 without lights), then a version byte 1, a presence byte
// 1, a 32-bit value (0) and the light list.
bool WriteLEDPointList(CBinFile& out, const CGraphic& g) {
  LEDLightArray lights;
  for (LEDLight* light : LightCache::LightsOf(&g)) lights.push_back(light);
  if (lights.empty()) return out.WriteU32(0);
  bool ok = out.WriteU32(1);
  ok &= out.WriteU8(kLEDPointListVersion);
  ok &= out.WriteU8(1);
  ok &= out.WriteU32(0);
  ok &= lights.Write(out);
  return ok;
}

// The lights read join the program's lights as the graphic's own. A list
// whose count the record cannot hold is corrupt LED data.
void ReadLEDPointList(CBinFile& in, CGraphic& g) {
  in.ReadU8();  // the version
  if (in.ReadU8() == 0) return;
  in.ReadU32();
  LEDLightArray lights;
  struct Adopt {
    LEDLightArray& list;
    CGraphic& owner;
    // Also the lights read before a damaged record: they belong to the
    // graphic from now on.
    ~Adopt() {
      for (LEDLight* light : list) LightCache::Adopt(light, &owner);
    }
  } adopt{lights, g};
  lights.Read(in);
}

bool WriteId(CBinFile& out, const LINKID& id) {
  bool ok = out.WriteU32(id.Id1);
  ok &= out.WriteU32(id.Id2);
  return ok;
}

void ReadId(CBinFile& in, LINKID& id) {
  id.Id1 = in.ReadU32();
  id.Id2 = in.ReadU32();
}

// The stroke records of `Strokes`: colour first, then the numbers.
bool WriteFurtherStroke(CBinFile& out, const STROKE& s) {
  bool ok = s.Color.WriteFile(out);
  ok &= out.WriteI32(s.Style);
  ok &= out.WriteF32(s.Width);
  ok &= out.WriteI32(s.EndCap);
  ok &= out.WriteI32(s.Join);
  return ok;
}

void ReadFurtherStroke(CBinFile& in, STROKE& s) {
  s.Color.ReadFile(in);
  s.Style = in.ReadI32();
  s.Width = in.ReadF32();
  s.EndCap = in.ReadI32();
  s.Join = in.ReadI32();
}

bool WriteArrow(CBinFile& out, const ARROW& a) {
  bool ok = out.WriteF32(a.InnerLength);
  ok &= out.WriteF64(a.Angle);
  ok &= out.WriteF32(a.StrokeWidth);
  ok &= out.WriteF32(a.TipLength);
  ok &= out.WriteF32(a.Width);
  ok &= out.WriteF32(a.TrunkAdjust);
  return ok;
}

void ReadArrow(CBinFile& in, ARROW& a) {
  a.InnerLength = in.ReadF32();
  a.Angle = in.ReadF64();
  a.StrokeWidth = in.ReadF32();
  a.TipLength = in.ReadF32();
  a.Width = in.ReadF32();
  a.TrunkAdjust = in.ReadF32();
}

// The soft-shadow block: its version (5 with the 6.5 data, else 3), then
// Options, Opacity, HorzShift; VertShift, SlantAngle, HeightPct; Softness
// (version above 1); Inset (above 2); Value and ClosingScale (above 3); the
// colour (above 4).
constexpr BYTE kSoftShadowVersion65 = 5;
constexpr BYTE kSoftShadowVersion = 3;

bool WriteSoftShadow(CBinFile& out, const SOFTSHADOW& s, BYTE version) {
  bool ok = out.WriteU8(version);
  ok &= out.WriteU32(s.Options);
  ok &= out.WriteF32(s.Opacity);
  ok &= out.WriteF32(s.HorzShift);
  ok &= out.WriteF32(s.VertShift);
  ok &= out.WriteF32(s.SlantAngle);
  ok &= out.WriteF32(s.HeightPct);
  if (version > 1) ok &= out.WriteF32(s.Softness);
  if (version > 2) ok &= out.WriteF32(s.Inset);
  if (version > 3) {
    ok &= out.WriteI32(s.Value);
    ok &= out.WriteF32(s.ClosingScale);
  }
  if (version > 4) ok &= s.Color.WriteFile(out);
  return ok;
}

void ReadSoftShadow(CBinFile& in, SOFTSHADOW& s) {
  const BYTE version = in.ReadU8();
  s.Options = in.ReadU32();
  s.Opacity = in.ReadF32();
  s.HorzShift = in.ReadF32();
  s.VertShift = in.ReadF32();
  s.SlantAngle = in.ReadF32();
  s.HeightPct = in.ReadF32();
  if (version > 1) s.Softness = in.ReadF32();
  if (version > 2) s.Inset = in.ReadF32();
  if (version > 3) {
    s.Value = in.ReadI32();
    s.ClosingScale = in.ReadF32();
  }
  if (version > 4) s.Color.ReadFile(in);
}

// The quick-copy record of version 7: its version (2), Flags, Count,
// SpacingX, SpacingY, the point, then the stored value.
constexpr WORD kQuickCopyVersion = 2;

bool WriteQuickCopies(CBinFile& out, const QUICKCOPIES& q) {
  bool ok = out.WriteU16(kQuickCopyVersion);
  ok &= out.WriteU32(q.Flags);
  ok &= out.WriteI32(q.Count);
  ok &= out.WriteF32(q.SpacingX);
  ok &= out.WriteF32(q.SpacingY);
  ok &= out.WriteF32(q.Point.x);
  ok &= out.WriteF32(q.Point.y);
  ok &= out.WriteU32(q.Stored);
  return ok;
}

void ReadQuickCopies(CBinFile& in, QUICKCOPIES& q) {
  in.ReadU16();
  q.Flags = in.ReadU32();
  q.Count = in.ReadI32();
  q.SpacingX = in.ReadF32();
  q.SpacingY = in.ReadF32();
  q.Point.x = in.ReadF32();
  q.Point.y = in.ReadF32();
  q.Stored = in.ReadU32();
}

bool AnyFurtherStroke(const CGraphic& g) {
  for (const STROKE& s : g.Strokes)
    if (s.IsSet()) return true;
  return false;
}

// The LED statistics block of a letter's information label: its version
// (2), the letter's index, its character text (300 bytes), strokes,
// modules, watts and bounds, then (above version 1) the first and last
// run.
constexpr BYTE kLEDStatsVersion = 2;
constexpr std::size_t kLEDStatsNameField = 300;

bool WriteLEDStats(CBinFile& out, const LEDINFO& info) {
  bool ok = out.WriteU8(kLEDStatsVersion);
  ok &= out.WriteI32(info.Index);
  ok &= out.WriteTextField(info.Char, sizeof info.Char, kLEDStatsNameField);
  ok &= out.WriteI32(info.Strokes);
  ok &= out.WriteI32(info.Modules);
  ok &= out.WriteF32(info.Watts);
  ok &= out.WriteF32(info.Bounds.left);
  ok &= out.WriteF32(info.Bounds.top);
  ok &= out.WriteF32(info.Bounds.right);
  ok &= out.WriteF32(info.Bounds.bottom);
  ok &= out.WriteI32(info.FirstRun);
  ok &= out.WriteI32(info.LastRun);
  return ok;
}

void ReadLEDStats(CBinFile& in, LEDINFO& info) {
  const BYTE version = in.ReadU8();
  info.Index = in.ReadI32();
  char name[kLEDStatsNameField];
  in.ReadTextField(name, sizeof name);
  std::strncpy(info.Char, name, sizeof info.Char - 1);
  info.Char[sizeof info.Char - 1] = 0;
  info.Strokes = in.ReadI32();
  info.Modules = in.ReadI32();
  info.Watts = in.ReadF32();
  info.Bounds.left = in.ReadF32();
  info.Bounds.top = in.ReadF32();
  info.Bounds.right = in.ReadF32();
  info.Bounds.bottom = in.ReadF32();
  if (version > 1) {
    info.FirstRun = in.ReadI32();
    info.LastRun = in.ReadI32();
  }
}

// The sign-blank record: its two values and its 100-byte name.
bool WriteSignBlank(CBinFile& out, const SIGNBLANK& s) {
  bool ok = out.WriteF64(s.Values[0]);
  ok &= out.WriteF64(s.Values[1]);
  ok &= out.WriteTextField(s.Name, sizeof s.Name, sizeof s.Name);
  return ok;
}

void ReadSignBlank(CBinFile& in, SIGNBLANK& s) {
  s.Values[0] = in.ReadF64();
  s.Values[1] = in.ReadF64();
  in.ReadTextField(s.Name, sizeof s.Name);
}

}  // namespace

CLayoutV6& CLayoutV6::Instance() {
  static CLayoutV6 layout(6);
  return layout;
}

bool CLayoutV6::IsExtended(const DBFILE& file) const {
  return version_ == 7 || file.Version > 6.0f;
}

DWORD CLayoutV6::GetWriteTag(const DBFILE& file) const {
  if (version_ == 7) return kTag7;
  if (!IsExtended(file)) return kTag60;
  std::int32_t compatible = 0;
  CurrentSettingsStore->GetInt(&compatible, "CompatibleV65Layout", "0");
  // The key is written back, so that it can be found in the settings.
  CurrentSettingsStore->SetInt("CompatibleV65Layout", compatible);
  return compatible ? kTag60 : kTag65;
}

bool CLayoutV6::AcceptsTag(DWORD tag) const {
  return version_ == 7 ? tag >= kFirstTag7 && tag <= kTag7 : tag >= kFirstTag6 && tag <= kTag65;
}

void CLayoutV6::PrepareGraphic(CGraphic& g, const DBFILE& file) const {
  if (g.TextNote)
    g.Flags2 |= PF2_TEXTNOTE;
  else
    g.Flags2 &= ~PF2_TEXTNOTE;
  const bool extended = IsExtended(file);
  if (extended) {
    // The bits follow the values, so that a profile or intent taken away
    // since the graphic was read leaves no empty field behind.
    g.Flags4 = g.ColorProfile[0] ? g.Flags4 | PF4_COLORPROFILE : g.Flags4 & ~PF4_COLORPROFILE;
    g.Flags4 = g.RenderingIntent ? g.Flags4 | PF4_CUSTOM_RI : g.Flags4 & ~PF4_CUSTOM_RI;
    if (g.Flags4 & kRegMarkBits) g.Flags4 |= PF4_CPREGMARKDATA;
    if (AnyFurtherStroke(g)) g.Flags4 |= PF4_MORESTROKES;
    if (g.ParaText)
      g.Flags5 |= PF5_PARATEXT;
    else
      g.Flags5 &= ~PF5_PARATEXT;
    if (g.ParaText || g.IsParaTextFrame() || g.Flags5) g.Flags4 |= PF4_HAS_FLAGS5;
  } else {
    g.Flags4 &= ~PF4_HAS_FLAGS5;
  }
  if (version_ == 7 && g.QuickCopies.IsActive()) g.Flags6 |= PF6_QUICK_COPY_ENABLED;
}

int CLayoutV6::WriteExPartData(CGraphic& g, DBFILE& file) const {
  PrepareGraphic(g, file);
  CBinFile& out = file.GetOpenFile();
  const bool extended = IsExtended(file);
  // A 6.0 file holds neither the further strokes nor Flags5: their bits
  // are not stored there, so that no reader looks for them.
  DWORD flags4 = g.Flags4;
  if (!extended) flags4 &= ~(PF4_MORESTROKES | PF4_HAS_FLAGS5);

  bool ok = out.WriteU32(GetWriteTag(file));
  ok &= out.WriteTextField(g.FontFileName, sizeof g.FontFileName, sizeof g.FontFileName);
  ok &= out.WriteF32(g.CharSpacing);
  ok &= out.WriteF32(g.WordSpacing);
  ok &= out.WriteF32(g.LineSpacing);
  if (g.Align < 0 || g.Align > 2) g.Align = 1;
  ok &= out.WriteI16(g.Align);
  ok &= out.WriteI32(g.LayerID);
  ok &= WriteId(out, g.LinkID);
  ok &= WriteId(out, g.SourceID);
  if (version_ == 7) ok &= WriteId(out, g.StampedID);
  for (LONG v : g.TextLayout) ok &= out.WriteI32(v);
  ok &= g.Stroke.Color.WriteFile(out);
  ok &= out.WriteI32(g.Stroke.Style);
  ok &= out.WriteF32(g.Stroke.Width);
  ok &= out.WriteI32(g.Stroke.EndCap);
  ok &= out.WriteI32(g.Stroke.Join);
  ok &= g.FillColor.WriteFile(out);
  ok &= WriteArrow(out, g.Arrow);
  ok &= WriteDimensionRecord(out, g.Dimension);
  ok &= g.Style.WriteLayoutRecord(out);
  ok &= out.WriteU16(g.Flags);
  if (g.Flags & PF_NEON) ok &= g.WriteNeonData(out);
  ok &= g.WriteBlendData(out, version_, file.Progress);
  ok &= out.WriteU32(g.StoredFlags2());
  ok &= out.WriteU32(g.StoredFlags3());
  ok &= out.WriteU32(flags4);
  if (g.Flags2 & PF2_TEXTNOTE)
    ok &= g.TextNote->Write(out, version_ == 7 ? 7.0f : file.Version, g.NoteValues.Values[0]) == 0;
  if (g.Flags3 & PF3_SIGNBLANK) ok &= WriteSignBlank(out, g.SignBlank);
  if (g.Flags3 & PF3_LED) ok &= WriteLEDBlock(g, extended, out);
  if (g.Flags3 & PF3_SOFTSHADOW_SOURCE)
    ok &= WriteSoftShadow(out, g.SoftShadow, extended ? kSoftShadowVersion65 : kSoftShadowVersion);
  if (g.Flags3 & PF3_EFFECTED) ok &= g.EnsureEffectList()->Write(out) != 0;
  if (extended) {
    if (flags4 & PF4_COLORPROFILE)
      ok &= out.WriteTextField(g.ColorProfile, sizeof g.ColorProfile, sizeof g.ColorProfile);
    if (flags4 & PF4_CUSTOM_RI) ok &= out.WriteI32(g.RenderingIntent);
    if (flags4 & PF4_CPREGMARKDATA) {
      for (float v : g.RegMarkData) ok &= out.WriteF32(v);
    }
    if (flags4 & PF4_PLACE_MODULES_AT_CORNERS) {
      for (float v : g.CornerPlacement) ok &= out.WriteF32(v);
      ok &= WriteId(out, g.CornerPlacementID);
    }
  }
  if (flags4 & PF4_MORESTROKES) {
    for (const STROKE& s : g.Strokes) ok &= WriteFurtherStroke(out, s);
  }
  if (flags4 & PF4_HAS_FLAGS5) {
    ok &= out.WriteU32(g.Flags5);
    if (g.Flags5 & PF5_LEDSTATS) ok &= WriteLEDStats(out, g.LEDInfo);
    if (g.Flags5 & PF5_PARATEXT) ok &= !g.ParaText->Write(out);
    if (g.Flags5 & PF5_PARATEXT_FRAME) ok &= !g.ParaFrame.Write(out);
    if (g.Flags5 & kPF5LEDPointList) ok &= WriteLEDPointList(out, g);
  }
  if (version_ == 7) {
    ok &= out.WriteU32(g.Flags6);
    if (g.Flags6 & PF6_QUICK_COPY_ENABLED) ok &= WriteQuickCopies(out, g.QuickCopies);
    ok &= out.WriteU32(g.LayoutValue7);
  }

  // Without a blend record, whose writer moves the meter itself, the
  // graphic's whole share of the meter.
  if (file.Progress) {
    if (!(g.Flags & PF_BLEND)) file.Progress->Advance(99);
    file.Progress->Advance(1);
  }
  if (ok) return 0;
  LogHistoryText(version_ == 7 ? "CLayoutV7::WriteExPartData() returning 1, disk full indicator"
                               : "CLayoutV6::WriteExPartData() returning 1, disk full indicator");
  return 1;
}

void CLayoutV6::ReadFields(CGraphic& g, DWORD tag, bool extended, CBinFile& in) const {
  in.ReadTextField(g.FontFileName, sizeof g.FontFileName);
  g.CharSpacing = in.ReadF32();
  g.WordSpacing = in.ReadF32();
  g.LineSpacing = in.ReadF32();
  g.Align = in.ReadI16();
  g.LayerID = in.ReadI32();
  ReadId(in, g.LinkID);
  ReadId(in, g.SourceID);
  if (version_ == 7 && tag > kTagStampedId) ReadId(in, g.StampedID);
  for (LONG& v : g.TextLayout) v = in.ReadI32();
  g.Stroke.Color.ReadFile(in);
  g.Stroke.Style = in.ReadI32();
  if (version_ == 6 && g.Stroke.Style == kOldStrokeStyle) g.Stroke.Style = 0;
  g.Stroke.Width = in.ReadF32();
  if (tag > kTagCapJoin) {
    g.Stroke.EndCap = in.ReadI32();
    g.Stroke.Join = in.ReadI32();
  }
  g.FillColor.ReadFile(in);
  if (tag > kTagArrow) ReadArrow(in, g.Arrow);
  ReadDimensionRecord(in, g.Dimension, true);
  if (tag > kTagStyle) g.Style.ReadLayoutRecord(in);
  g.Flags = in.ReadU16();
  if (g.Flags & PF_NEON) g.ReadNeonData(in);
  // The meter moves for the whole graphic once its fields are read.
  if (g.Flags & PF_BLEND) g.ReadBlendData(in, nullptr);
  g.Flags2 = in.ReadU32();
  g.Flags3 = in.ReadU32();
  if (tag > kTagFlags4) g.Flags4 = in.ReadU32();
  if (g.Flags2 & PF2_TEXTNOTE) {
    delete g.TextNote;
    g.TextNote = new CTextNote;
    g.TextNote->DefinitionsFile = "notedefs.dat";
    g.TextNote->Read(in, g.NoteValues.Values[0]);
  }
  g.SignBlank.Clear();
  if (g.Flags3 & PF3_SIGNBLANK) ReadSignBlank(in, g.SignBlank);
  if (g.Flags3 & PF3_LED) ReadLEDBlock(g, tag, extended, in);
  if (g.Flags3 & PF3_SOFTSHADOW_SOURCE) ReadSoftShadow(in, g.SoftShadow);
  if (g.Flags3 & PF3_EFFECTED) {
    delete g.EffectList;
    g.EffectList = new CEffectList;
    g.EffectList->Read(in);
  }
  if (extended) {
    if (g.Flags4 & PF4_COLORPROFILE) in.ReadTextField(g.ColorProfile, sizeof g.ColorProfile);
    if (g.Flags4 & PF4_CUSTOM_RI) g.RenderingIntent = in.ReadI32();
    if (g.Flags4 & PF4_CPREGMARKDATA) {
      for (float& v : g.RegMarkData) v = in.ReadF32();
    }
    if (g.Flags4 & PF4_PLACE_MODULES_AT_CORNERS) {
      for (float& v : g.CornerPlacement) v = in.ReadF32();
      ReadId(in, g.CornerPlacementID);
    }
  }
  if (g.Flags4 & PF4_MORESTROKES) {
    for (STROKE& s : g.Strokes) ReadFurtherStroke(in, s);
  }
  if (g.Flags4 & PF4_HAS_FLAGS5) {
    g.Flags5 = in.ReadU32();
    if (g.Flags5 & PF5_LEDSTATS) ReadLEDStats(in, g.LEDInfo);
    if (g.Flags5 & PF5_PARATEXT) {
      delete g.ParaText;
      g.ParaText = new CParaText;
      if (!g.ParaText->Read(in)) in.Fail("the paragraph text of a graphic cannot be read");
    }
    if (g.Flags5 & PF5_PARATEXT_FRAME) g.ParaFrame.Read(in);
    if ((g.Flags5 & kPF5LEDPointList) && in.ReadU32() == 1) ReadLEDPointList(in, g);
  }
  if (version_ == 7 && tag > kTagFlags6) {
    g.Flags6 = in.ReadU32();
    if (g.Flags6 & PF6_QUICK_COPY_ENABLED) ReadQuickCopies(in, g.QuickCopies);
  }
  if (version_ == 7 && tag > kTagLastValue) g.LayoutValue7 = in.ReadU32();
  g.Restore3DRecords();
}

bool CLayoutV6::WriteLEDBlock(const CGraphic& g, bool extended, CBinFile& out) const {
  const CLEDData& led = g.LEDParams;
  if (!extended) return CLEDModule().WriteShortBinary(out);
  const DWORD marker = version_ == 7 ? kLEDMarker7 : kLEDMarker6;
  bool ok = out.WriteU32(marker);
  ok &= out.WriteU32(led.Flags);
  ok &= out.WriteF64(led.ChannelArea);
  ok &= out.WriteF64(led.RunGapUsed);
  if (marker > kLEDMarker6) ok &= WriteId(out, led.ChannelLetterID);
  if (marker > kLEDMarker6 + 1) ok &= out.WriteI32(led.GroupTag);
  if (marker > kLEDMarker6 + 3) ok &= led.PowerSupply.WriteBinary(out);
  ok &= (led.Module ? *led.Module : CLEDModule()).WriteBinary(out, LEDMODULE_BINARY_VERSION);
  ok &= version_ == 7 ? led.WriteRunsV2(out) : led.WriteRuns(out);
  return ok;
}

void CLayoutV6::ReadLEDBlock(CGraphic& g, DWORD tag, bool extended, CBinFile& in) const {
  CLEDData& led = g.LEDParams;
  if (!extended) {
    // Files before 6.5 hold a record of no graphic's module.
    CLEDModule().ReadShortBinary(in);
    return;
  }
  const DWORD marker = in.ReadU32();
  if (marker < kLEDNoMarker) {
    in.Seek(-4, CBinFile::current);
  } else {
    led.Flags = in.ReadU32();
    if (marker > kLEDNoMarker) {
      led.ChannelArea = in.ReadF64();
      led.RunGapUsed = in.ReadF64();
    }
    if (marker > kLEDMarker6) ReadId(in, led.ChannelLetterID);
    if (version_ == 7 ? marker > kLEDMarker6 + 1 : marker == kLEDMarker6 + 2)
      led.GroupTag = in.ReadI32();
    if (version_ == 7 && marker > kLEDMarker6 + 3) led.PowerSupply.ReadBinary(in);
  }
  CLEDModule module;
  module.ReadBinary(in);
  g.AssignLEDModule(&module);
  if (version_ == 7 && tag == kTag7)
    led.ReadRunsV2(in);
  else
    led.ReadRuns(in);
}

void CLayoutV6::BeginLoad() { g_runErrorShown = false; }

LONG CLayoutV6::LoadData(CGraphic& g, LONG count, DBFILE& file) const {
  if (version_ == 7)
    TraceMsg(">> CLayoutV7::LoadData(): %s", g.Name);
  else
    TraceMsg(">> CLayoutV6::LoadData()");
  CBinFile& in = file.GetOpenFile();
  const DWORD tag = in.ReadU32();
  if (!AcceptsTag(tag)) return 0;
  const bool extended = version_ == 7 || file.Version >= kVersion65;
  try {
    ReadFields(g, tag, extended, in);
  } catch (const CLEDRunDataError& error) {
    // The runs read before the damage stay with the graphic; where its
    // part data goes on is lost, so the graphic ends here.
    if (!g_runErrorShown) {
      g_runErrorShown = true;
      AppMessageBox(
          FormatTemp511(
              TranslateText("Error reading file: %s\n\nSome graphics will be incomplete."),
              error.what()),
          nullptr, MB_ICONWARNING);
    }
    return 0;
  }

  if (g.ObjType > kMaxObjType) g.ObjType = 0;
  if (g.Blender) g.Blender->SetOwner(&g);
  if (file.Progress) file.Progress->Advance(100);
  ProgramProgress().AnimateBusy();
  if (version_ == 7) {
    const LONG read = ReadGraphicVectorsV7(g, file, count);
    g.Type &= ~EO_REGEN;
    return read;
  }
  if (!g.Vecs) g.Vecs = new VECLIST("VEC");
  const LONG read = g.Vecs->ReadVecs(in, count);
  g.Type &= ~EO_REGEN;
  return read;
}
