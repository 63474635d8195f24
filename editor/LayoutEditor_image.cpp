// CLayoutEditor: the image commands of a bitmap part.
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceStrings.h"

namespace {

enum ImageCommand : UINT {
  kCmdRotateCounterClockwise = 23068,
  kCmdRotateClockwise = 23069,
  kCmdFlipHorizontally = 23071,
  kCmdFlipVertically = 23072,
  kCmdInvert = 23074,
  kCmdDepth1 = 23078,
  kCmdDepth4 = 23079,
  kCmdDepth8 = 23080,
  kCmdDepth16 = 23081,
  kCmdDepth24 = 23082,
  kCmdDepth32 = 23182,
  kCmdBlur = 24169,
  kCmdBlurMore = 24170,
  kCmdGrayscale = 24177,
};

// The bits per pixel of a colour-depth command; 0 for another command.
int DepthOf(UINT command) {
  switch (command) {
    case kCmdDepth1:
      return 1;
    case kCmdDepth4:
      return 4;
    case kCmdDepth8:
      return 8;
    case kCmdDepth16:
      return 16;
    case kCmdDepth24:
      return 24;
    case kCmdDepth32:
      return 32;
    default:
      return 0;
  }
}

// The group names of a quarter turn that bakes a rotation or slant in.
constexpr UINT kStrRotateMinus90 = 40121;
constexpr UINT kStrRotatePlus90 = 40122;

// A quarter turn of a bitmap part. A plain bitmap's turn records its own
// undo step; a rotated or slanted one has its rotation and slant put into
// its pixels first, and both make one step.
void TurnBitmap(CGraphic& part, int degrees) {
  if (part.Rotation == 0 && part.Italic == 0) {
    part.RotateImage(static_cast<float>(degrees), true);
    return;
  }
  CActionGroupScope group(GetResString(degrees < 0 ? kStrRotateMinus90 : kStrRotatePlus90),
                          __LINE__, __FILE__);
  part.Update(0, 0);
  part.CommitImageRotateSlant(true, true);
  part.RotateImage(static_cast<float>(degrees), true);
  part.Update(0, 0);
  group.Stop(__LINE__, __FILE__);
}

bool IsImageCommand(UINT command) {
  switch (command) {
    case kCmdRotateCounterClockwise:
    case kCmdRotateClockwise:
    case kCmdFlipHorizontally:
    case kCmdFlipVertically:
    case kCmdInvert:
    case kCmdBlur:
    case kCmdBlurMore:
    case kCmdGrayscale:
      return true;
    default:
      return DepthOf(command) != 0;
  }
}

// The commands OnImageCommands takes, beside its switch.
const bool kOnImageCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnImageCommands",
     {kCmdRotateCounterClockwise, kCmdRotateClockwise, kCmdFlipHorizontally, kCmdFlipVertically,
      kCmdInvert, kCmdBlur, kCmdBlurMore, kCmdGrayscale, kCmdDepth1, kCmdDepth4, kCmdDepth8,
      kCmdDepth16, kCmdDepth24, kCmdDepth32},
     [](CLayoutEditor& e, UINT c) { return e.OnImageCommands(nullptr, c, 0); }});
}  // namespace

int CLayoutEditor::OnImageCommands(HWND, UINT command, LPARAM) {
  if (!IsImageCommand(command)) return 0;
  CGraphic* part = GetCurPart();
  // The commands are greyed without a bitmap part; a late one does nothing.
  if (!part || !part->NeedsTransparency(0)) return 1;
  // A quarter turn swaps the picture's sides: the handles are taken off
  // before and drawn again around the turned picture, and the bars show its
  // new size and pixels.
  DrawSelectionHandles(part, this, 0, true);
  switch (command) {
    case kCmdRotateCounterClockwise:
      TurnBitmap(*part, 90);
      break;
    case kCmdRotateClockwise:
      TurnBitmap(*part, -90);
      break;
    case kCmdFlipHorizontally:
      part->ReverseImage(true);
      break;
    case kCmdFlipVertically:
      part->FlipImage(true);
      break;
    case kCmdInvert:
      part->InvertImage(true);
      break;
    case kCmdBlur:
    case kCmdBlurMore:
      part->BlurImage(command == kCmdBlurMore);
      break;
    case kCmdGrayscale:
      part->GrayscaleImage(8);
      break;
    default:
      part->ChangeColorDepth(DepthOf(command), true, true, false);
      break;
  }
  DrawSelectionHandles(part, this, 0, true);
  DrawSelInfo(*this, part, part, true, false, 0);
  return 1;
}
