/*
 * Encodes vector elements as font run bytes and decodes them again, picking the fixed or the
 * variable layout from the version number. Both directions sort elements by kind through
 * KindOfByte, so writer and reader agree on what follows the flags. Decoding is strictly
 * sequential: each element is built with the one before it at hand, because a fixed Bezier's first
 * control point and a variable arc's sweep depend on where the previous element ended. Bytes are
 * requested through Take, which checks the remaining length first.
 */
#include "geometry/forms/FontRun.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/FormatText.h"
#include "core/files/FileFormatError.h"
#include "geometry/curves/Angles.h"
#include "platform/files/ByteOrder.h"

namespace {

constexpr BYTE kBezierBits = 0x60;
constexpr BYTE kWeedBit = 0x08;  // stands for VTP_EASYWEEDLINEVERT
constexpr std::size_t kLinePayload = 8;
constexpr std::size_t kArcPayload = 17;
constexpr std::size_t kBezierPayload = 24;

enum class Kind { startOrLine, arc, bezier, other };

// The order of the tests decides mixed bytes. Both Bezier bits together win over everything, one
// of them alone counts for nothing, and start or line wins over arc, so 0x06 is read as a line
// without a centre.
Kind KindOfByte(BYTE b) {
  if ((b & kBezierBits) == kBezierBits) return Kind::bezier;
  if (b & (VT_START | VT_LINE)) return Kind::startOrLine;
  if (b & VT_ARC) return Kind::arc;
  return Kind::other;
}

// The bits are cleared for other elements because a line or arc that happened to carry both would
// be read back as a Bezier with the wrong payload.
BYTE MarkBezier(BYTE b, const VEC& v) {
  return v.IsBezier() ? static_cast<BYTE>(b | kBezierBits) : static_cast<BYTE>(b & ~kBezierBits);
}

// The two marker bits are dropped before VT_BEZIER goes in, otherwise they would come back as the
// direction flags that share their values.
DWORD BezierFlags(DWORD flags) { return (flags & ~static_cast<DWORD>(kBezierBits)) | VT_BEZIER; }

void PutFloat(std::vector<BYTE>& out, float value) {
  BYTE bytes[4];
  PutFloatLE(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

void PutPoint(std::vector<BYTE>& out, const FPOINT& p) {
  PutFloat(out, p.x);
  PutFloat(out, p.y);
}

// A coordinate x 1000, truncated, when it lies in [low, high]; else the
// fixed record cannot hold it.
std::int64_t Thousandths(float value, std::int64_t low, std::int64_t high, const char* field) {
  // Widening to double first keeps the product from being rounded to float before it is cut: 1.5
  // gives 1500, and -0.0005 gives 0.
  const double scaled = std::trunc(static_cast<double>(value) * 1000.0);
  // The test is written as a negation so that NaN, for which both comparisons are false, is
  // refused too. A value of 40 scales to 40000 and is refused against 32767.
  if (!(scaled >= static_cast<double>(low) && scaled <= static_cast<double>(high)))
    throw CFileFormatError(FormatTemp(
        "the %s %g does not fit a font run of a version below %d (at most %g)", field, value,
        kFontRunVariableVersion, static_cast<double>(high) / 1000.0));
  return static_cast<std::int64_t>(scaled);
}

// The record is assembled in a local array and appended last, so a coordinate that throws leaves
// the output unchanged.
void AppendFixed(const VEC& v, std::vector<BYTE>& out) {
  BYTE record[kFixedFontRecordSize];
  record[0] = MarkBezier(static_cast<BYTE>(v.flags & 0xFF), v);
  // The cast to WORD keeps the two's complement bits: -1.5 becomes -1500, stored as 0xFA24, which
  // the reader turns back by casting to SHORT.
  PutLE16(record + 1, static_cast<WORD>(Thousandths(v.end.x, -32768, 32767, "end x")));
  PutLE16(record + 3, static_cast<WORD>(Thousandths(v.end.y, -32768, 32767, "end y")));
  PutFloatLE(record + 5, v.aux.x * 1000.0f);
  PutFloatLE(record + 9, v.aux.y * 1000.0f);
  // The four bytes at offset 13 hold an integer or a float. The choice uses the same IsBezier test
  // that set the marker in byte 0, which is all the reader has to tell them apart.
  if (v.IsBezier()) {
    const std::int64_t cp1x =
        Thousandths(v.GetCP1().x, INT32_MIN, INT32_MAX, "first control point x");
    PutLE32(record + 13, static_cast<DWORD>(static_cast<std::int32_t>(cp1x)));
  } else {
    PutFloatLE(record + 13, static_cast<float>(v.GetSweep()));
  }
  out.insert(out.end(), record, record + sizeof record);
}

void AppendVariable(const VEC& v, std::vector<BYTE>& out) {
  // Bit 0x8 of the byte carries 0x8000000; the flag word's own 0x8 has no
  // room and is left out rather than read back as the other bit.
  BYTE b = static_cast<BYTE>(v.flags & 0xF7);
  if (v.flags & VTP_EASYWEEDLINEVERT) b |= kWeedBit;
  b = MarkBezier(b, v);
  out.push_back(b);
  // The payload is chosen from the finished byte, not from the full flag word, because the reader
  // sees nothing else when it works out the length.
  switch (KindOfByte(b)) {
    case Kind::startOrLine:
      PutPoint(out, v.end);
      break;
    case Kind::arc:
      PutPoint(out, v.end);
      PutPoint(out, v.aux);
      out.push_back(v.GetSweep() >= 0 ? 0x01 : 0xFF);
      break;
    case Kind::bezier:
      PutPoint(out, v.GetCP1());
      PutPoint(out, v.aux);
      PutPoint(out, v.end);
      break;
    case Kind::other:
      break;
  }
}

FPOINT TakePoint(const BYTE* p) { return FPOINT(GetFloatLE(p), GetFloatLE(p + 4)); }

// The next n bytes of element index's record part, or the source's failure
// when fewer are left.
const BYTE* Take(CFontRunSource& source, std::size_t n, long count, long index, const char* part) {
  // Fail does not return, so Next is reached only with n bytes available. The message counts
  // elements from one.
  if (n > source.Left())
    source.Fail(FormatTemp(
        "a font run of %ld vector elements is cut short: the %s of element %ld needs %zu bytes, "
        "only %zu are left",
        count, part, index + 1, n, source.Left()));
  return source.Next(n);
}

VEC ReadFixed(CFontRunSource& source, long count, long index, const VEC* prev) {
  const BYTE* p = Take(source, kFixedFontRecordSize, count, index, "record");
  VEC v;
  const BYTE b = p[0];
  const FPOINT end(static_cast<float>(static_cast<SHORT>(GetLE16(p + 1)) / 1000.0),
                   static_cast<float>(static_cast<SHORT>(GetLE16(p + 3)) / 1000.0));
  const FPOINT aux(GetFloatLE(p + 5) / 1000.0f, GetFloatLE(p + 9) / 1000.0f);
  v.end = end;
  switch (KindOfByte(b)) {
    case Kind::bezier: {
      v.flags = BezierFlags(b);
      v.aux = aux;
      // The first element of a run has no predecessor, so its own end supplies the missing y.
      const FPOINT start = prev ? prev->end : end;
      const auto cp1x = static_cast<std::int32_t>(GetLE32(p + 13));
      v.SetCP1(FPOINT(static_cast<float>(cp1x / 1000.0), start.y));
      break;
    }
    case Kind::arc:
      v.flags = b;
      v.aux = aux;
      v.SetSweep(GetFloatLE(p + 13));
      break;
    // The centre bytes of a start or line are consumed with the record but not kept, so aux stays
    // as the new element has it.
    case Kind::startOrLine:
      v.flags = b;
      v.SetSweep(GetFloatLE(p + 13));
      break;
    case Kind::other:
      v.flags = b;
      break;
  }
  return v;
}

VEC ReadVariable(CFontRunSource& source, long count, long index, const VEC* prev) {
  const BYTE b = *Take(source, 1, count, index, "flag byte");
  DWORD flags = b;
  // The marker moves to its real place in the flag word: byte 0x0A, a line with the marker,
  // becomes 0x8000002.
  if (flags & kWeedBit) flags = (flags & ~static_cast<DWORD>(kWeedBit)) | VTP_EASYWEEDLINEVERT;
  const Kind kind = KindOfByte(b);
  const std::size_t need = kind == Kind::startOrLine ? kLinePayload
                           : kind == Kind::arc       ? kArcPayload
                           : kind == Kind::bezier    ? kBezierPayload
                                                     : 0;
  // A kind without payload takes nothing from the source and leaves p null, which its case below
  // does not touch.
  const BYTE* p = need ? Take(source, need, count, index, "payload")
                       : nullptr;
  VEC v;
  v.flags = flags;
  switch (kind) {
    case Kind::startOrLine:
      v.end = TakePoint(p);
      break;
    case Kind::arc: {
      v.end = TakePoint(p);
      v.aux = TakePoint(p + 8);
      // Going through signed char turns the stored 0xFF into -1 rather than 255, which would count
      // as a positive turn.
      const int direction = static_cast<signed char>(p[16]);
      const FPOINT start = prev ? prev->end : v.end;
      // Both angles are measured from the centre, end first and start second. With centre (0,0),
      // start (1,0) and end (0,1) they are pi/2 and 0.
      v.SetSweep(SweepBetween(v.aux.AngleTo(v.end), v.aux.AngleTo(start), direction));
      break;
    }
    case Kind::bezier:
      v.flags = BezierFlags(flags);
      v.SetCP1(TakePoint(p));
      v.aux = TakePoint(p + 8);
      v.end = TakePoint(p + 16);
      break;
    case Kind::other:
      break;
  }
  return v;
}

}  // namespace

// Version 9 still writes fixed records, version 10 the first variable ones. A run must be read
// with the version it was written with, since the bytes do not say which layout they use.
void AppendFontRunRecord(const VEC& v, int version, std::vector<BYTE>& out) {
  if (version < kFontRunVariableVersion)
    AppendFixed(v, out);
  else
    AppendVariable(v, out);
}

std::vector<VEC> ReadFontRunElements(CFontRunSource& source, long count, int version) {
  const bool fixed = version < kFontRunVariableVersion;
  const std::size_t smallest = fixed ? kFixedFontRecordSize : 1;
  // The negative test comes first because the conversion to unsigned would turn such a count into
  // a huge one. Three fixed elements need 51 bytes. For a variable run one byte each is only the
  // minimum, so a record can still fail later. Checking here also keeps a damaged count from
  // driving the reserve below.
  if (count < 0 || static_cast<std::uint64_t>(count) * smallest > source.Left())
    source.Fail(FormatTemp("a font run of %ld vector elements does not fit the %zu bytes left",
                           count, source.Left()));
  std::vector<VEC> elements;
  elements.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    // The pointer into the vector is used only while the next element is being built, before
    // push_back adds it.
    const VEC* prev = elements.empty() ? nullptr : &elements.back();
    elements.push_back(fixed ? ReadFixed(source, count, i, prev)
                             : ReadVariable(source, count, i, prev));
  }
  return elements;
}
