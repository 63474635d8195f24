/*
 * Keeps one record of the latest copy for the whole process: the size and digest of its bytes, and
 * pairs of link id and LED figures. Remember replaces that record from the parts of the copied
 * object. GiveBack first checks that the pasted bytes match it, then pairs parts with remembered
 * notes by link id.
 */
#include "exchange/CopiedNoteFigures.h"

#include <functional>
#include <string_view>
#include <utility>

#include "graphics/Graphic.h"
#include "graphics/base/LINKID.h"
#include "graphics/base/PartIteration.h"
#include "text/TextNote.h"

namespace {

struct Remembered {
  std::size_t size = 0;
  std::size_t digest = 0;
  std::vector<std::pair<LINKID, TextNoteLEDInfo>> notes;
};

Remembered& Copy() {
  static Remembered copy;
  return copy;
}

std::size_t Digest(const void* data, std::size_t size) {
  // std::hash promises equal results just within one run of a program, so a digest must not be
  // stored beyond it.
  return std::hash<std::string_view>()(std::string_view(static_cast<const char*>(data), size));
}

}  // namespace

void CCopiedNoteFigures::Remember(CBaseGraphic& object, const std::vector<BYTE>& bytes) {
  Remembered& copy = Copy();
  // Clearing first means a copy without notes also drops the older figures.
  copy = Remembered();
  copy.size = bytes.size();
  copy.digest = Digest(bytes.data(), bytes.size());
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(&object, position)) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(p);
    if (!part || !part->TextNote || !part->LinkID.IsSet()) continue;
    // What the note shows: its graphic's LED record when that holds
    // figures, else the figures it was made with.
    part->TextNote->TakeLEDInfo(*part);
    copy.notes.emplace_back(part->LinkID, part->TextNote->LEDInfo);
  }
}

int CCopiedNoteFigures::GiveBack(const void* data, std::size_t size,
                                 const std::vector<CGraphic*>& parts) {
  const Remembered& copy = Copy();
  // The digest, which reads all the bytes, is computed last, after the sizes agree.
  if (copy.notes.empty() || !data || size != copy.size || Digest(data, size) != copy.digest)
    return 0;
  int given = 0;
  for (CGraphic* part : parts) {
    if (!part || !part->TextNote) continue;
    for (const auto& [id, figures] : copy.notes) {
      // The first pair with the id wins; two parts sharing an id both take its figures and both
      // count.
      if (!(id == part->LinkID)) continue;
      part->TextNote->LEDInfo = figures;
      ++given;
      break;
    }
  }
  return given;
}
