// The archive record of a graphic, in its four generations.
//
// Generation 7 (Serialize7), little-endian, Text[n] a NUL-padded field:
//   [7, 97]        the header, when asked for
//   362            the base part (graphics/records/ObjectHeaderArchive, form 7)
//   Text[128]      font file name; line, word and character spacing (f32)
//   u16, u16       alignment, the flag word
//   u32 x 5        Flags2 .. Flags6 (PF5_PARATEXT and PF6_HAS_SERIALIZE_VER
//                  set as the part is), Flags7 when Flags6 has PF6_HAS_FLAGS7
//   u16            serialisation version 7002 (7000 when Flags6 lacks the bit)
//   u32            the z-order key, with a version above 7000
//   u32, 2 x 2 u32 layer id, link id, source id
//   73             the stroke: style, width, colour (57), end cap, join
//   57             the fill colour
//   28             the arrow: 4 x f32, f64 angle, f32 trunk adjustment
//   Text[100], u32, Text[100]  effects-library category, command, its text
//   89             soft-shadow settings
//   19             neon values
//   u32            the fill colour as 0x00BBGGRR
//   6 x f32, u32   the note values
//   u32, (record)  blend flag (the blend in use, or a dynamic effect on)
//                  and the blend record (CBlender::SerializeV701)
//   u32, (3 x)     dynamic-outline flag and, when on, the look of the
//                  three rings: stroke (73), colour (57), blend record
//   (record)       the text note (CTextNote::Serialize), with PF2_TEXTNOTE,
//                  which is set as the part has a note
//   Text[260], u32 colour profile, rendering intent
//   u32 N, N x     the effect list (at most the seven standard effects)
//   LED data       CLEDData::Serialize
//   (records)      with PF5_PARATEXT: the paragraph text (CParaText::
//                  Serialize) and the part's own frame (PARAFRAME::Serialize)
//   u8 (, record)  the template-text object, when present
//   u32 K (, u8 1, K x 24)  density knife lines: 2 x 2 f32, f64 length
//   power supply   WritePowerSupply
//   u32 V, V x 28  the vectors (graphics/records/ArchiveElement)
//
// Generation 6 leaves out the command and category, the note values, the
// dynamic outline, the LED data and everything after the effects but the
// vectors, and keeps the blend in its 650 form; generation 5 keeps the flag
// words 2 and 3, the ids, the colours in their screen-colour forms, the
// neon values, the fill value, the blend flag and the vectors; the oldest
// form only the part data, the neon values, the fill value, the blend flag
// and packed vectors; both keep the blend in its oldest form. The older
// generations have no place for the dynamic effects.
#include <cstring>
#include <memory>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/files/FileFormatError.h"
#include "core/logs/LogFile.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "geometry/vecpack.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/Appearance.h"
#include "graphics/records/ArchiveElement.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "graphics/records/RecordArchive.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/files/Archive.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

constexpr BYTE kHeaderMark = 97;
constexpr WORD kSerializeVersion = 7002;
constexpr WORD kVersionWithoutWord = 7000;
constexpr std::size_t kKnifeLineSize = 24;

enum Generation { kOldest = 0, kGen5 = 5, kGen6 = 6, kGen7 = 7 };

template <std::size_t N>
void WriteField(CArchive& ar, const char (&text)[N], std::size_t size = N) {
  char field[N > 300 ? N : 300] = {};
  const std::size_t n = strnlen(text, N < size ? N : size);
  std::memcpy(field, text, n < size ? n : size - 1);
  ar.Write(field, size);
}

template <std::size_t N>
void ReadField(CArchive& ar, char (&text)[N], std::size_t size = N) {
  char field[N > 300 ? N : 300] = {};
  ar.Read(field, size);
  std::memset(text, 0, N);
  std::memcpy(text, field, size < N ? size : N - 1);
}

void Refuse(const CGraphic& g, const std::string& what) {
  throw CFileFormatError("the graphic '" + std::string(g.Name) + "' has " + what +
                         ", which archives cannot carry yet");
}

// A count of records of the given size that the rest of the archive must
// hold, checked before anything is made for them.
void CheckCount(CArchive& ar, const CGraphic& g, LONG count, std::size_t size, const char* what) {
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft() / size)
    throw CArchiveException(CArchiveException::endOfFile,
                            "the graphic '" + std::string(g.Name) + "' announces " +
                                std::to_string(count) + " " + what + ", more than the " +
                                std::to_string(ar.BytesLeft()) + " bytes left hold");
}

void SerializeLinkPair(CArchive& ar, LINKID& id) {
  if (ar.IsStoring())
    ArchiveWriteLinkId(ar, id);
  else
    id = ArchiveReadLinkId(ar);
}

void SerializeArrow(CArchive& ar, ARROW& a) {
  if (ar.IsStoring())
    ar << a.InnerLength << a.Width << a.TipLength << a.StrokeWidth << a.Angle << a.TrunkAdjust;
  else
    ar >> a.InnerLength >> a.Width >> a.TipLength >> a.StrokeWidth >> a.Angle >> a.TrunkAdjust;
}

void SerializeNeon(CArchive& ar, NEONPARAMS& n) {
  if (ar.IsStoring()) {
    ar << n.nNeonTubeDiameter << static_cast<WORD>(n.DiameterIndex) << n.Flag << n.nClearance
       << n.nElevationChangeThreshold << n.nDoubleBackLength;
  } else {
    WORD index = 0;
    ar >> n.nNeonTubeDiameter >> index >> n.Flag >> n.nClearance >> n.nElevationChangeThreshold >> n.nDoubleBackLength;
    n.DiameterIndex = static_cast<SHORT>(index);
  }
}

void SerializeNoteValues(CArchive& ar, NOTEVALUES& v) {
  for (float& value : v.Values) {
    if (ar.IsStoring())
      ar << value;
    else
      ar >> value;
  }
  if (ar.IsStoring())
    ar << v.Value;
  else
    ar >> v.Value;
}

// The look of the three dynamic outline rings.
void SerializeAppearance(CArchive& ar, APPEARANCE& a) {
  for (int i = 0; i < 3; ++i) {
    SerializeStroke(ar, a.Strokes[i]);
    if (ar.IsStoring()) {
      a.Colors[i].WriteArchive(ar);
      CBlender empty;
      (a.Blenders[i] ? *a.Blenders[i] : empty).SerializeV701(ar);
    } else {
      a.Colors[i].ReadArchive(ar);
      if (!a.Blenders[i]) a.Blenders[i] = new CBlender;
      a.Blenders[i]->SerializeV701(ar);
    }
  }
}

// The blend record is stored when it is in use; generation 7 also keeps
// switched-on dynamic effects.
bool BlendIsStored(const CGraphic& g, bool effects) {
  return g.Blender && (g.Blender->IsActive() || (effects && g.Blender->HasAnyDynamicEffect()));
}

// While a record is read, the blend's bitmap may come from the active
// store's companion file; afterwards the blend is an ordinary one again.
struct StateStoreMark {
  CBlender* blend;
  StateStoreMark(CBlender* b, bool store) : blend(b) {
    if (blend) blend->m_bInStateStore = store ? 1 : 0;
  }
  ~StateStoreMark() {
    if (blend) blend->m_bInStateStore = 0;
  }
  StateStoreMark(const StateStoreMark&) = delete;
  StateStoreMark& operator=(const StateStoreMark&) = delete;
};

}  // namespace

void CGraphic::CheckArchivable(bool effects) const {
  if (dwOwnerID > 0xFFFF)
    Refuse(*this, "the owner group id " + std::to_string(dwOwnerID) +
                      " (the record holds group ids up to 65535)");
  // Generation 7 keeps dynamic effects, text notes and paragraph texts;
  // the older generations have no place for them.
  if (effects) return;
  if (Blender && Blender->HasAnyDynamicEffect()) Refuse(*this, "dynamic effects");
  if (TextNote) Refuse(*this, "a text note");
  if (ParaText) Refuse(*this, "a paragraph text");
}

void CGraphic::StoreLegacyStrokeColor() {
  LegacyFillRGB = FillColor.ToCOLORREF();
  std::memset(LegacyFillName, 0, sizeof LegacyFillName);
  std::memset(LegacyFillPalette, 0, sizeof LegacyFillPalette);
  std::memcpy(LegacyFillName, FillColor.name, strnlen(FillColor.name, sizeof FillColor.name));
  std::memcpy(LegacyFillPalette, FillColor.palette,
              strnlen(FillColor.palette, sizeof FillColor.palette));
  Flags2 |= PF2_USECOLORREF;
}

void CGraphic::Serialize7(CArchive& ar, bool header, bool store, CLogFile* log) {
  if (ar.IsStoring()) {
    CheckArchivable(true);
    if (header) ar << static_cast<BYTE>(kGen7) << kHeaderMark;
    {
      // The header takes the type word without the drawing engines' marks;
      // the graphic keeps them.
      struct KeepType {
        CGraphic& g;
        DWORD type;
        ~KeepType() { g.Type = type; }
      } keep{*this, Type};
      Type = StoredType();
      SerializeHeader7(*this, ar);
    }
    WriteField(ar, FontFileName);
    ar << LineSpacing << WordSpacing << CharSpacing << static_cast<WORD>(Align) << Flags;
    if (TextNote)
      Flags2 |= PF2_TEXTNOTE;
    else
      Flags2 &= ~PF2_TEXTNOTE;
    if (ParaText)
      Flags5 |= PF5_PARATEXT;
    else
      Flags5 &= ~PF5_PARATEXT;
    Flags6 |= PF6_HAS_SERIALIZE_VER;
    ar << StoredFlags2() << StoredFlags3() << Flags4 << Flags5 << Flags6;
    if (Flags6 & PF6_HAS_FLAGS7) ar << Flags7;
    ar << kSerializeVersion << static_cast<DWORD>(ZOrder) << LayerID;
    ArchiveWriteLinkId(ar, LinkID);
    ArchiveWriteLinkId(ar, SourceID);
    SerializeStroke(ar, Stroke);
    FillColor.WriteArchive(ar);
    SerializeArrow(ar, Arrow);
    WriteField(ar, EffectsCategory);
    ar << CommandID;
    WriteField(ar, CommandText);
    SerializeSoftShadow(ar, SoftShadow);
    SerializeNeon(ar, NeonParams);
    ar << static_cast<DWORD>(GetFillRGB());
    SerializeNoteValues(ar, NoteValues);
    const bool blend = BlendIsStored(*this, true);
    ar << static_cast<DWORD>(blend ? 1 : 0);
    if (blend) Blender->SerializeV701(ar, log);
    const bool outline = Blender && Blender->DynOutline.IsOn();
    ar << static_cast<DWORD>(outline ? 1 : 0);
    if (outline) SerializeAppearance(ar, Appearance);
    if (TextNote) TextNote->Serialize(ar, NoteValues.Values[0]);
    WriteField(ar, ColorProfile);
    ar << RenderingIntent;
    EnsureEffectList()->Serialize(ar);
    LEDParams.Serialize(ar);
    if (ParaText) {
      ParaText->Serialize(ar);
      SerializeParaFrame(ar, ParaFrame);
    }
    ar << static_cast<BYTE>(TTDrawObj ? 1 : 0);
    if (TTDrawObj) SerializeTTDrawObj(ar, *TTDrawObj);
    const LONG knives = LEDParams.GetKnifeLineCount();
    ar << knives;
    if (knives > 0) {
      ar << static_cast<BYTE>(1);
      for (const KNIFELINE& k : *LEDParams.KnifeLines)
        ar << k.Start.x << k.Start.y << k.End.x << k.End.y << k.Length;
    }
    WritePowerSupply(ar, LEDParams.PowerSupply);
    const LONG count = Vecs ? Vecs->GetCount() : 0;
    ar << count;
    if (Vecs) {
      for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) WriteArchiveElement(ar, *v);
    }
    return;
  }

  // Reading: a fresh graphic that keeps only the blend's companion file
  // in the active store.
  char stateFile[sizeof CBlender::m_szStateFile] = {};
  if (Blender) std::memcpy(stateFile, Blender->m_szStateFile, sizeof stateFile);
  Create(nullptr, nullptr, false);
  if (!Blender) MakeBlendRecords();
  std::memcpy(Blender->m_szStateFile, stateFile, sizeof stateFile);
  Blender->SetOwner(this);
  const StateStoreMark mark(Blender, store);
  BYTE generation = kGen7;
  if (header) {
    ar >> generation;
    if (generation == kGen6 || generation == kGen7) {
      BYTE mark = 0;
      ar >> mark;
    }
  }
  switch (generation) {
    case kGen7:
      break;
    case kGen6:
      return SerializeBody6(ar);
    case kGen5:
      return SerializeBody5(ar);
    default:
      LoadHeaderArchive(*this, ar, generation);
      return SerializeBodyOld(ar);
  }

  SerializeHeader7(*this, ar);
  ReadField(ar, FontFileName);
  WORD align = 0;
  ar >> LineSpacing >> WordSpacing >> CharSpacing >> align >> Flags;
  Align = static_cast<SHORT>(align);
  ar >> Flags2 >> Flags3 >> Flags4 >> Flags5 >> Flags6;
  if (Flags6 & PF6_HAS_FLAGS7) ar >> Flags7;
  Restore3DRecords();
  WORD version = kVersionWithoutWord;
  if (Flags6 & PF6_HAS_SERIALIZE_VER) ar >> version;
  if (version > kVersionWithoutWord) {
    DWORD order = 0;
    ar >> order;
    ZOrder = static_cast<LONG>(order);
  }
  ar >> LayerID;
  LinkID = ArchiveReadLinkId(ar);
  SourceID = ArchiveReadLinkId(ar);
  SerializeStroke(ar, Stroke);
  FillColor.ReadArchive(ar);
  SerializeArrow(ar, Arrow);
  ReadField(ar, EffectsCategory);
  ar >> CommandID;
  ReadField(ar, CommandText);
  SerializeSoftShadow(ar, SoftShadow);
  SerializeNeon(ar, NeonParams);
  ar >> LegacyFillRGB;
  SerializeNoteValues(ar, NoteValues);
  DWORD blend = 0;
  ar >> blend;
  if (log && log->IsOpen())
    log->Write(FormatTemp("[Reading %s] Has blender: %d", Blender->m_szStateFile,
                          static_cast<int>(blend)));
  if (blend) Blender->SerializeV701(ar, log);
  DWORD outline = 0;
  ar >> outline;
  if (outline) {
    InitAppearance(Appearance);
    SerializeAppearance(ar, Appearance);
    Appearance.Present = 1;
  }
  if (Flags2 & PF2_TEXTNOTE) {
    auto note = std::make_unique<CTextNote>();
    note->DefinitionsFile = "notedefs.dat";
    note->Serialize(ar, NoteValues.Values[0]);
    delete TextNote;
    TextNote = note.release();
  }
  ReadField(ar, ColorProfile);
  ar >> RenderingIntent;
  ReadEffects(ar);
  LEDParams.Serialize(ar);
  if (Flags5 & PF5_PARATEXT) {
    auto text = std::make_unique<CParaText>();
    text->Serialize(ar);
    SerializeParaFrame(ar, ParaFrame);
    delete ParaText;
    ParaText = text.release();
  }
  if (version > 7001) {
    BYTE present = 0;
    ar >> present;
    if (present) {
      auto object = std::make_unique<CTTDrawObj>();
      SerializeTTDrawObj(ar, *object);
      delete TTDrawObj;
      TTDrawObj = object.release();
    }
    LONG knives = 0;
    ar >> knives;
    if (knives > 0) {
      BYTE mark = 0;
      ar >> mark;
      CheckCount(ar, *this, knives, kKnifeLineSize, "density knife lines");
      std::vector<KNIFELINE> lines(static_cast<std::size_t>(knives));
      for (KNIFELINE& k : lines) ar >> k.Start.x >> k.Start.y >> k.End.x >> k.End.y >> k.Length;
      LEDParams.SetKnifeLines(&lines);
    } else if (knives < 0) {
      CheckCount(ar, *this, knives, kKnifeLineSize, "density knife lines");
    }
    ReadPowerSupply(ar, LEDParams.PowerSupply);
  }
  ReadVectors(ar, false);
}

void CGraphic::Serialize6(CArchive& ar, bool header) {
  if (ar.IsStoring()) {
    CheckArchivable(false);
    if (header) ar << static_cast<BYTE>(kGen6) << kHeaderMark;
    SerializeBody6(ar);
    return;
  }
  Create(nullptr, nullptr, false);
  if (!header) return SerializeBody6(ar);
  BYTE generation = 0;
  ar >> generation;
  if (generation == kGen6) {
    BYTE mark = 0;
    ar >> mark;
    return SerializeBody6(ar);
  }
  if (generation == kGen5) return SerializeBody5(ar);
  LoadHeaderArchive(*this, ar, generation);
  SerializeBodyOld(ar);
}

void CGraphic::Serialize5(CArchive& ar) {
  if (ar.IsStoring()) {
    CheckArchivable(false);
    ar << static_cast<BYTE>(kGen5);
    SerializeBody5(ar);
    return;
  }
  Create(nullptr, nullptr, false);
  BYTE generation = 0;
  ar >> generation;
  if (generation == kGen5) return SerializeBody5(ar);
  LoadHeaderArchive(*this, ar, generation);
  SerializeBodyOld(ar);
}

void CGraphic::SerializeOld(CArchive& ar) {
  if (ar.IsStoring()) {
    CheckArchivable(false);
    SerializeHeaderOld(*this, ar);
  } else {
    Create(nullptr, nullptr, false);
    SerializeHeaderOld(*this, ar);
  }
  SerializeBodyOld(ar);
}

void CGraphic::SerializePartData(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteField(ar, FontFileName);
    ar << LineSpacing << WordSpacing << CharSpacing << static_cast<WORD>(Align) << Flags;
  } else {
    ReadField(ar, FontFileName);
    WORD align = 0;
    ar >> LineSpacing >> WordSpacing >> CharSpacing >> align >> Flags;
    Align = static_cast<SHORT>(align);
  }
}

void CGraphic::SerializeBody6(CArchive& ar) {
  SerializeHeader6(*this, ar);
  SerializePartData(ar);
  if (ar.IsStoring()) {
    Flags2 &= ~PF2_TEXTNOTE;
    ar << Flags2 << Flags3 << Flags4 << Flags5 << LayerID;
  } else {
    ar >> Flags2 >> Flags3 >> Flags4 >> Flags5 >> LayerID;
    Restore3DRecords();
  }
  SerializeLinkPair(ar, LinkID);
  SerializeLinkPair(ar, SourceID);
  SerializeStroke(ar, Stroke);
  if (ar.IsStoring()) {
    FillColor.WriteArchive(ar);
    SerializeArrow(ar, Arrow);
    SerializeSoftShadow(ar, SoftShadow);
    SerializeNeon(ar, NeonParams);
    const bool blend = BlendIsStored(*this, false);
    ar << static_cast<DWORD>(GetFillRGB()) << static_cast<DWORD>(blend ? 1 : 0);
    if (blend) Blender->SerializeV650(ar);
    WriteField(ar, ColorProfile);
    ar << RenderingIntent;
    EnsureEffectList()->Serialize(ar);
    WriteVectors(ar, false);
    return;
  }
  FillColor.ReadArchive(ar);
  SerializeArrow(ar, Arrow);
  SerializeSoftShadow(ar, SoftShadow);
  SerializeNeon(ar, NeonParams);
  DWORD blend = 0;
  ar >> LegacyFillRGB >> blend;
  if (blend) ReadBlend(ar, kGen6);
  if (Flags2 & PF2_TEXTNOTE) Refuse(*this, "a text note");
  ReadField(ar, ColorProfile);
  ar >> RenderingIntent;
  ReadEffects(ar);
  ReadVectors(ar, false);
}

void CGraphic::SerializeBody5(CArchive& ar) {
  SerializeHeader5(*this, ar);
  SerializePartData(ar);
  if (ar.IsStoring()) {
    StoreLegacyStrokeColor();
    ar << Flags2 << Flags3 << LayerID;
    ArchiveWriteLinkId(ar, LinkID);
    ArchiveWriteLinkId(ar, SourceID);
    ar << static_cast<DWORD>(Stroke.Color.ToCOLORREF()) << Stroke.Style
       << static_cast<DWORD>(LegacyFillRGB);
    WriteField(ar, LegacyFillName);
    WriteField(ar, LegacyFillPalette);
    // The bit is a note to the reader, not kept in the graphic.
    Flags2 &= ~PF2_USECOLORREF;
    SerializeNeon(ar, NeonParams);
    const bool blend = BlendIsStored(*this, false);
    ar << static_cast<DWORD>(GetFillRGB()) << static_cast<DWORD>(blend ? 1 : 0);
    if (blend) Blender->SerializeV1(ar);
    WriteVectors(ar, false);
    return;
  }
  DWORD stroke = 0;
  ar >> Flags2 >> Flags3 >> LayerID;
  LinkID = ArchiveReadLinkId(ar);
  SourceID = ArchiveReadLinkId(ar);
  ar >> stroke >> Stroke.Style >> LegacyFillRGB;
  ReadField(ar, LegacyFillName);
  ReadField(ar, LegacyFillPalette);
  Stroke.Color.InitFromCOLORREF(stroke);
  if (Flags2 & PF2_USECOLORREF) {
    if (LegacyFillRGB == NO_COLORREF)
      FillColor = CColor6();
    else
      FillColor = CColor6(LegacyFillName, LegacyFillPalette, LegacyFillRGB);
    Flags2 &= ~PF2_USECOLORREF;
  }
  SerializeNeon(ar, NeonParams);
  DWORD fill = 0, blend = 0;
  ar >> fill >> blend;
  if (blend) ReadBlend(ar, kGen5);
  ReadVectors(ar, false);
}

void CGraphic::SerializeBodyOld(CArchive& ar) {
  // The oldest header was written or read by the caller.
  SerializePartData(ar);
  SerializeNeon(ar, NeonParams);
  if (ar.IsStoring()) {
    const bool blend = BlendIsStored(*this, false);
    ar << static_cast<DWORD>(GetFillRGB()) << static_cast<DWORD>(blend ? 1 : 0);
    if (blend) Blender->SerializeV1(ar);
    WriteVectors(ar, true);
    return;
  }
  DWORD blend = 0;
  ar >> LegacyFillRGB >> blend;
  if (blend) ReadBlend(ar, kOldest);
  ReadVectors(ar, true);
}

void CGraphic::ReadBlend(CArchive& ar, int generation) {
  if (!Blender) MakeBlendRecords();
  Blender->SetOwner(this);
  if (generation == kGen6)
    Blender->SerializeV650(ar);
  else
    Blender->SerializeV1(ar);
}

void CGraphic::ReadEffects(CArchive& ar) {
  // The list holds the seven standard effects; its reader refuses a count
  // above that before reading a record.
  CEffectList* list = EnsureEffectList();
  try {
    list->Serialize(ar);
  } catch (const CArchiveException& e) {
    throw CArchiveException(e.m_cause, "the graphic '" + std::string(Name) + "': " + e.what());
  }
}

void CGraphic::WriteVectors(CArchive& ar, bool packed) {
  const LONG count = Vecs ? Vecs->GetCount() : 0;
  ar << count;
  if (!Vecs) return;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (packed)
      VECPACK::FromVec(*v).Serialize(ar);
    else
      WriteArchiveElement(ar, *v);
  }
}

void CGraphic::ReadVectors(CArchive& ar, bool packed) {
  LONG count = 0;
  ar >> count;
  CheckCount(ar, *this, count, packed ? VECPACK::kStoredSize : kArchiveElementSize,
             "vector elements");
  if (!Vecs) Vecs = new VECLIST("VEC");
  for (LONG i = 0; i < count; ++i) {
    if (packed) {
      VECPACK p;
      p.Serialize(ar);
      Vecs->AddVec(p.ToVec());
    } else {
      Vecs->AddVec(ReadArchiveElement(ar));
    }
  }
  VecChecksum = CalcVecChecksum(Vecs);
}

void CGraphic::FixLinksAfterLoad() {
  CLayerList* layers = GetGlobalLayerList(false);
  if (layers && !layers->GetLayerById(LayerID)) LayerID = CLayerList::GetActiveLayerId(layers);
  if (SourceID.IsSet()) {
    CEditorLink* editor = CEditorLink::GetCurrent();
    if (!editor || !editor->FindByLinkId(SourceID, this)) SourceID = LINKID();
  }
}

void CGraphic::PasteFromGlobal6(const void* data, std::size_t size) {
  CArchive ar(data, size);
  Serialize6(ar, true);
  FixLinksAfterLoad();
}

void CGraphic::PasteFromGlobal5(const void* data, std::size_t size) {
  CArchive ar(data, size);
  Serialize5(ar);
  FixLinksAfterLoad();
}

void CGraphic::PasteFromGlobalOld(const void* data, std::size_t size) {
  CArchive ar(data, size);
  SerializeOld(ar);
  FixLinksAfterLoad();
}
