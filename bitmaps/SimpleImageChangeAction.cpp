/*
 * Replays an image change in either direction through the image processor. Undo and Redo make the
 * same ApplySelfInverse call for mirror, invert and flip; only a rotation has a direction, carried
 * by the sign of its angle. Both end by refreshing the image, and both answer ACTION_DONE without
 * doing anything when there is no graphic.
 */
#include "bitmaps/SimpleImageChangeAction.h"

#include <cmath>

#include "bitmaps/ImageProcessor.h"
#include "graphics/Graphic.h"

namespace {

// The rotation's bounds update before the image turns.
constexpr DWORD kUpdateBeforeRotate = 1024;

// Mirror, invert and flip are their own inverse.
void ApplySelfInverse(CGraphic* graphic, std::int32_t kind) {
  CImageProcessor* processor = GetImageProcessor();
  switch (kind) {
    case CSimpleImageChangeAction::kReverse:
      processor->Reverse(graphic);
      break;
    case CSimpleImageChangeAction::kInvert:
      processor->Invert(graphic);
      graphic->MarkRasterChanged(1);
      break;
    case CSimpleImageChangeAction::kFlip:
      processor->Flip(graphic);
      break;
    // kNone and unknown kinds change nothing; kRotate is handled by the callers and does not come
    // here.
    default:
      break;
  }
}

}  // namespace

const char* CSimpleImageChangeAction::KindName(std::int32_t kind) {
  static const char* const kNames[] = {"None", "Reverse", "Invert", "Flip", "Rotate"};
  // The range test keeps the index inside the five names; a kind such as 7 or -1 is called "None".
  return kind >= 0 && kind <= kRotate ? kNames[kind] : kNames[0];
}

CSimpleImageChangeAction::CSimpleImageChangeAction(CGraphic* graphic, std::int32_t kind,
                                                   float value, int line, const char* file)
    : CAction(KindName(kind), line, file), m_graphic(graphic), m_kind(kind), m_value(value) {
  SetPending(true);
}

CSimpleImageChangeAction::~CSimpleImageChangeAction() = default;

CBaseGraphic* CSimpleImageChangeAction::GetGraphic() { return m_graphic; }

int CSimpleImageChangeAction::Undo() {
  if (!m_graphic) return ACTION_DONE;
  if (m_kind == kRotate) {
    m_graphic->Update(kUpdateBeforeRotate, 0);
    // Rounded before the sign is changed, so the angle is exactly opposite to the one Redo uses:
    // 4500 (45 degrees) turns back by -4500.
    GetImageProcessor()->Rotate(m_graphic, -static_cast<int>(std::lround(m_value)));
  } else {
    ApplySelfInverse(m_graphic, m_kind);
  }
  m_graphic->RefreshImage();
  return ACTION_DONE;
}

int CSimpleImageChangeAction::Redo() {
  if (!m_graphic) return ACTION_DONE;
  if (m_kind == kRotate)
    GetImageProcessor()->Rotate(m_graphic, static_cast<int>(std::lround(m_value)));
  else
    ApplySelfInverse(m_graphic, m_kind);
  m_graphic->RefreshImage();
  return ACTION_DONE;
}
