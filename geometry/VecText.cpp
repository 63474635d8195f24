/*
 * Turns flag words into readable names for traces. Each function takes a static buffer, wraps it
 * in a TextBuilder and appends one name per matching bit, so the order of the tests is the order
 * of the text. Text that outgrows its buffer is cut, never written past the end. The slot counters
 * and buffers are plain statics without locking.
 */
#include "geometry/VecText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "geometry/vec.h"

namespace {

// Appends to a fixed buffer, cutting what does not fit.
class TextBuilder {
 public:
  // The size must be at least 1, because the terminator is written at once; a builder that adds
  // nothing leaves an empty text.
  TextBuilder(char* buf, std::size_t size) : buf_(buf), size_(size) { buf_[0] = '\0'; }

  // Goes through "%s" so that a percent sign in the text is not taken as a directive.
  void Add(const char* text) { Format("%s", text); }

  void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Only the terminator's place is left, so later additions are dropped.
    if (len_ + 1 >= size_) return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf_ + len_, size_ - len_, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so it is capped: with size 200,
    // len_ 190 and n 30, len_ becomes 199, not 220.
    if (n > 0) len_ = std::min(size_ - 1, len_ + static_cast<std::size_t>(n));
  }

 private:
  char* buf_;
  std::size_t size_;
  std::size_t len_ = 0;
};

// Hands out the buffers in turn, for three of them 0, 1, 2, 0, so that several results can be used
// in one trace call before the first is overwritten.
template <int N, int Size>
char* NextSlot(char (&ring)[N][Size], int& slot) {
  char* buf = ring[slot];
  slot = (slot + 1) % N;
  return buf;
}

}  // namespace

const char* VECFlagsText(DWORD f) {
  static char ring[3][200];
  static int slot = 0;
  char* buf = NextSlot(ring, slot);
  TextBuilder t(buf, 200);
  t.Format("[0x%X] ", f);
  // A zero word has no bit to test, so it gets its name here.
  if (f == 0) t.Add("VT_COLOR ");
  if (f & VT_START) t.Add("VT_START ");
  // VT_NEWCOLOR is named only together with VT_START, as VT_BLACKOUT below is only within
  // VT_NEONTUBE.
  if ((f & VT_START) && (f & VT_NEWCOLOR)) t.Add("VT_NEWCOLOR ");
  if (f & VT_LINE) t.Add("VT_LINE ");
  if (f & VT_ARC) t.Add("VT_ARC ");
  if (f & VT_END) t.Add("VT_END ");
  if (f & VT_CW) t.Add("VT_CW ");
  if (f & VT_CCW) t.Add("VT_CCW ");
  if (f & VT_NEWPART) t.Add("VT_NEWPART ");
  if (f & VT_ARC_START) t.Add("VT_ARC_START ");
  if (f & VT_ARC_MID) t.Add("VT_ARC_MID ");
  if (f & VT_ARC_END) t.Add("VT_ARC_END ");
  if (f & VT_AXISBREAK) t.Add("  VT_AXISBREAK ");
  if (f & VT_NEONTUBESUPPORT) t.Add("VT_NEONTUBESUPPORT ");
  if (f & VT_NEONHOUSING) t.Add("VT_NEONHOUSING VTP_NEWFRAME ");
  if (f & VT_NEONTUBE) {
    t.Add("VT_NEONTUBE ");
    if (f & VT_BLACKOUT) t.Add("VT_BLACKOUT ");
  }
  if (f & VT_BEZIER) t.Add("VT_BEZIER ");
  if (f & VT_TANGENT) t.Add("VT_TANGENT ");
  if (f & VT_ENDOMD) t.Add("VT_ENDOMD ");
  if (f & VT_NEWPOLY) t.Add("VT_NEWPOLY ");
  return buf;
}

const char* VECTypeText(const VEC* v, bool hex, bool plotNames) {
  static char ring[9][500];
  static int slot = 0;
  char* buf = NextSlot(ring, slot);
  TextBuilder t(buf, 500);
  // The builder has already ended the buffer at its first character, so this is an empty text and
  // not a null pointer.
  if (!v) return buf;
  DWORD f = v->flags;
  if (hex) t.Format("[0x%08X] ", f);
  if (f == 0) t.Add("VT_COLOR ");
  if (f & VT_START) t.Add("VT_START ");
  // The element is asked for its colour only when both bits are set.
  if ((f & VT_START) && (f & VT_NEWCOLOR)) t.Format("VT_NEWCOLOR(%X) ", v->GetColor());
  if (f & VT_END) t.Add("VT_END ");
  if (f & VT_LINE) t.Add("  VT_LINE ");
  if (f & VT_ARC) t.Add("  VT_ARC ");
  if (f & VT_BEZIER) t.Add("  VT_BEZIER ");
  if (f & VT_ARC_START) t.Add("  VT_ARC_START ");
  if (f & VT_ARC_MID) t.Add("  VT_ARC_MID ");
  if (f & VT_ARC_END) t.Add("  VT_ARC_END ");
  if (f & VT_CW) t.Add("    VT_CW ");
  if (f & VT_CCW) t.Add("    VT_CCW ");
  if (f & VT_NEONHOUSING) {
    t.Add("VT_NEONHOUSING ");
    // VECHousingText has a single buffer; its text is copied into this one at once, so a later
    // call cannot change it.
    t.Format("(%s) ", VECHousingText(v->GetHousingWord()));
    t.Add("    VTP_NEWFRAME ");
  }
  if (f & VT_NEONTUBE) t.Add("VT_NEONTUBE ");
  if (f & VT_1STCOPY) t.Add("VT_1STCOPY");
  if (f & VT_2NDCOPY) t.Add("VT_2NDCOPY ");
  if (f & VT_3RDCOPY) t.Add("VT_3RDCOPY ");
  if (f & VT_SHARP_TURN) t.Add("VT_SHARP_TURN ");
  // Compared as a whole word, unlike in VECFlagsText: VT_NEWPART with any other bit set is not
  // named here.
  if (f == VT_NEWPART) {
    t.Add("VT_NEWPART ");
  } else if (f & VT_NEWPOLY) {
    t.Add("VT_NEWPOLY ");
  }
  // The same bits can carry plotting or drawing meanings and the word does not tell which, so the
  // caller must choose.
  if (plotNames) {
    if (f & VTP_REGMARK_LL) t.Add("VTP_REGMARK_LL ");
    if (f & VTP_REGMARK_LR) t.Add("VTP_REGMARK_LR ");
    if (f & VTP_REGMARK_UR) t.Add("VTP_REGMARK_UR ");
    if (f & VTP_REGMARK_UL) t.Add("VTP_REGMARK_UL ");
    if (f & VTP_EASYWEEDLINE) t.Add("VTP_EASYWEEDLINE ");
    if (f & VTP_EASYWEEDLINEVERT) t.Add("VTP_EASYWEEDLINEVERT ");
    if (f & VTP_FOREND) t.Add("VTP_FOREND ");
    if (f & VTP_TUBENUMBER_START) t.Add("VTP_TUBENUMBER_START ");
  } else {
    if (f & VT_EMF_BEZIER) t.Add("VT_EMF_BEZIER VT_CONNECTED_START ");
    if (f & VT_NEONTUBESUPPORT) t.Add("VT_NEONTUBESUPPORT ");
    if (f & VT_DIM_PT) t.Add("VT_DIM_PT ");
    if (f & VT_AXISBREAK) t.Add("VT_AXISBREAK ");
    if (f & VT_NEWLETTER) t.Add("VT_NEWLETTER ");
    if (f & VT_POLYMIDPT) t.Add("VT_POLYMIDPT ");
    if (f & VT_SPECIALBEND) t.Add("VT_SPECIALBEND ");
    if (f & VT_TANGENT) t.Add("VT_TANGENT ");
    if (f & VT_BLACKOUT) t.Add("VT_BLACKOUT ");
    if (f & VT_NEONDOUBLEBACK) t.Add("VT_NEONDOUBLEBACK ");
    if (f & VT_ENDOMD) t.Add("VT_ENDOMD ");
  }
  return buf;
}

const char* VECHousingText(WORD kind) {
  static char buf[200];
  static const struct {
    WORD bit;
    const char* name;
  } kNames[] = {
      {NH_GCUP, "NH_GCUP"},         {NH_QUAD, "NH_QUAD"},       {NH_PK, "NH_PK"},
      {NHA_PREV, "NHA_PREV"},       {NHA_NEXT, "NHA_NEXT"},     {NT_PK, "NT_PK"},
      {NT_STRAIGHT, "NT_STRAIGHT"}, {NH_BOOT_ST, "NH_BOOT_ST"}, {NH_BOOT_DB, "NH_BOOT_DB"},
      {NH_100, "NH_100"},           {NH_200, "NH_200"},         {NH_300, "NH_300"},
      {NH_CUSTOM, "NH_CUSTOM"}};
  // Restarts the one buffer on each call, so two results used in one expression show the same
  // text; a word without listed bits gives an empty one.
  TextBuilder t(buf, sizeof buf);
  for (const auto& n : kNames) {
    if (kind & n.bit) t.Format("%s ", n.name);
  }
  return buf;
}
