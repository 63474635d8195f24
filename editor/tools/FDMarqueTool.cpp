/*
 * Lets the user box letters on a bitmap graphic, give each box a character, and run a font search
 * over them. Mouse handlers create, move and resize samples, whose outlines and handles are
 * inverted onto the screen, so a change of visible state is bracketed by two DrawSample calls, one
 * erasing and one redrawing. Releasing the button maps the box to pixels and isolates the letter;
 * OnChar stores the character. RunSearch then crops a copy per finished sample, hands them to
 * FindMatchingFont and passes the results to the prop bar. The tool can be destroyed during that
 * search, so alive_ is checked before its members are used again.
 */
#include "editor/tools/FDMarqueTool.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceCursors.h"
#include "text/fonts/FontDivinor.h"
#include "ui/dialogs/fonts/FDProgressDlg.h"
#include "ui/propbars/fonts/FontDivinorPropBar.h"

namespace {

constexpr const char* kStartHint =
    "FONT DIVINOR: Draw a box around a letter, type that letter. double-click to continue";
constexpr const char* kNoLetterHint = "FONT DIVINOR: You must type a letter first.";
constexpr unsigned kCursorCorner = 404;
constexpr unsigned kCursorMove = 21;
constexpr unsigned kCursorNew = 1202;
constexpr int kToolId = 44;
// Reach in window pixels to each side of a corner, in x and y separately. A selected sample's
// 10-pixel handle, 5 to each side, lies wholly within it.
constexpr int kHandlePixels = 6;
constexpr WORD kApplyCommand = 175;
// The characters a sample takes besides letters and digits.
constexpr const char* kSampleSymbols = "!@#$%^&*();,<>/?{}";

// The words are read as signed because a captured mouse can report positions left of or above the
// window: 0xFFFE becomes -2, not 65534.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void SetResCursor(unsigned id) {
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

// Layout y grows upward, so bottom is the smaller value. The edges count as inside.
bool Inside(const FRECT& r, const FPOINT& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// The mask drops the top byte, so only the three colour bytes decide. Anything short of full
// white, such as 0xFEFFFF, is ink.
bool IsWhite(const CBlender& b, int column, int row) {
  return (b.GetPixel(column, row, 0xFFFFFF) & 0xFFFFFFu) == 0xFFFFFFu;
}

// Bands of ink along one direction: 1 plus one for every line with ink
// after an empty line or the start.
int CountBands(int lines, const std::function<bool(int)>& hasInk) {
  // Starting at 1 means no ink gives 1, one band gives 2 and two bands give 3. Lines empty, ink,
  // ink, empty, ink count 1, 2, 2, 2, 3.
  int count = 1;
  bool previousEmpty = true;
  for (int i = 0; i < lines; ++i) {
    const bool ink = hasInk(i);
    if (ink && previousEmpty) ++count;
    previousEmpty = !ink;
  }
  return count;
}

}  // namespace

CFDMarqueTool::CFDMarqueTool() : alive_(std::make_shared<bool>(true)) {}

// RunSearch may still be on the stack with its own reference to this flag; clearing it tells that
// call not to touch the tool.
CFDMarqueTool::~CFDMarqueTool() { *alive_ = false; }

void CFDMarqueTool::Start(CPartEditor* editor) {
  parts_ = editor;
  image_ = editor ? editor->GetCurPart() : nullptr;
  m_ToolId = kToolId;
  m_PropBarId = kFontDivinorPropBarShowId;
  m_pPart = image_;
  m_pGraphic = image_;
  current_ = -1;
  ShowHintText(kStartHint);
  {
    // The group spans the automatic sample, because making one may change the image's colour
    // depth. When none is made, nothing is changed here.
    CActionGroupScope group("Font Divinor Setup", __LINE__, "FDMarqueeTool");
    group.DropIfEmpty();
    TryAutomaticSample();
  }
  if (editor) editor->ActivatePropBar(kFontDivinorPropBarShowId, 1, false);
  // The bar is looked up only after its activation above, and may still be null.
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) bar->SetTool(this, true);
}

void CFDMarqueTool::ShowHintText(const char* text) {
  hint_ = text;
  InfoBarPrintfAlways("%s", text);
}

CMarqueeSample* CFDMarqueTool::Current() const {
  return current_ >= 0 && current_ < static_cast<int>(samples_.size())
             ? samples_[static_cast<std::size_t>(current_)].get()
             : nullptr;
}

// Runs once per tool. The flag is set only when there is a bitmap, so a call without one leaves a
// later call free to do the work.
void CFDMarqueTool::MakeBlackAndWhite() {
  if (blackAndWhite_ || !image_ || !image_->GetLeadBitmap()) return;
  blackAndWhite_ = true;
  // The pass through 1 bit leaves two colours; the return to 32 bits restores the pixel format
  // without bringing the lost shades back.
  image_->ChangeColorDepth(1, true, false, false);
  image_->ChangeColorDepth(32, true, true, false);
}

// The conversion comes first so that a sample is later isolated from the two-colour image. The
// returned reference survives growth of the vector, since the samples are held by pointer, but not
// the erase in OnLButtonUp.
CMarqueeSample& CFDMarqueTool::NewSample() {
  MakeBlackAndWhite();
  samples_.push_back(std::make_unique<CMarqueeSample>());
  SelectSample(static_cast<int>(samples_.size()) - 1);
  return *samples_.back();
}

void CFDMarqueTool::TryAutomaticSample() {
  if (!image_ || !image_->Blender || !image_->GetLeadBitmap()) return;
  const CBlender& b = *image_->Blender;
  const int width = b.GetWidth(), height = b.GetHeight();
  if (width <= 0 || height <= 0) return;
  // A row has ink if one of its pixels is not white; the scan of a row stops at the first such
  // pixel.
  const int rows = CountBands(height, [&](int y) {
    for (int x = 0; x < width; ++x)
      if (!IsWhite(b, x, y)) return true;
    return false;
  });
  const int columns = CountBands(width, [&](int x) {
    for (int y = 0; y < height; ++y)
      if (!IsWhite(b, x, y)) return true;
    return false;
  });
  // CountBands gives 2 for a single band, so more than 2 means separate pieces. A lower-case i has
  // a dot and a stem, counts 3 rows, and gets no automatic sample.
  if (rows > 2 || columns > 2) return;
  CMarqueeSample& sample = NewSample();
  // Isolate is called with pixels already filled in, here as in OnLButtonUp.
  sample.pixels = RECT{0, 0, width, height};
  sample.Isolate(*image_);
}

// Returns an empty rectangle when there is no bitmap or its layout size is zero, which also avoids
// dividing by zero.
RECT CFDMarqueTool::PixelBox(const FRECT& box) const {
  if (!image_ || !image_->Blender) return RECT{0, 0, 0, 0};
  const CBlender& b = *image_->Blender;
  const FRECT all = b.GetBitmapRect();
  const float w = all.right - all.left, h = all.top - all.bottom;
  if (w == 0 || h == 0) return RECT{0, 0, 0, 0};
  auto column = [&](float x) {
    return static_cast<LONG>(std::lround((x - all.left) / w * static_cast<float>(b.GetWidth())));
  };
  // Rows count down from the top while layout y counts up, hence the subtraction from all.top. For
  // an image from y 0 to 1 with 100 rows, y 0.75 gives row 25.
  auto row = [&](float y) {
    return static_cast<LONG>(std::lround((all.top - y) / h * static_cast<float>(b.GetHeight())));
  };
  RECT r{column(box.left), row(box.top), column(box.right), row(box.bottom)};
  // A corner dragged past its opposite leaves the box reversed; the swaps put the pixel edges back
  // in order.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// An index out of range selects nothing. Handles are 10 pixels wide when selected and 6 otherwise,
// so the old and the new sample are each drawn once before the flag changes, to erase, and once
// after.
void CFDMarqueTool::SelectSample(int index) {
  if (CMarqueeSample* old = Current()) {
    DrawSample(*old);
    old->selected = false;
    DrawSample(*old);
  }
  current_ = index >= 0 && index < static_cast<int>(samples_.size()) ? index : -1;
  CMarqueeSample* now = Current();
  if (!now) return;
  DrawSample(*now);
  now->selected = true;
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar())
    bar->SetLetter(static_cast<char>(now->character));
  DrawSample(*now);
}

// A hit also records which two edges of the box the corner controls, as pointers into the sample,
// and OnMouseMove writes through them. They stay valid while the sample lives because the vector
// holds pointers, not samples.
bool CFDMarqueTool::HitHandle(CMarqueeSample& s, const FPOINT& p, int pixels) const {
  if (!parts_) return false;
  // Converting from window pixels keeps the reach the same on screen at every zoom.
  const float tolerance = parts_->WindowToRealLength(static_cast<float>(pixels));
  struct Corner {
    float* x;
    float* y;
  };
  const Corner corners[] = {{&s.box.left, &s.box.bottom},
                            {&s.box.left, &s.box.top},
                            {&s.box.right, &s.box.top},
                            {&s.box.right, &s.box.bottom}};
  // The first match wins, so in a box smaller than the reach the bottom-left corner is preferred.
  for (const Corner& c : corners)
    if (std::fabs(*c.x - p.x) <= tolerance && std::fabs(*c.y - p.y) <= tolerance) {
      s.dragX = c.x;
      s.dragY = c.y;
      return true;
    }
  return false;
}

// The outline and handles invert what lies beneath, so a second call with the same box, selected
// and dragState removes them. Changing one of these without erasing first leaves marks behind.
void CFDMarqueTool::DrawSample(const CMarqueeSample& s) const {
  if (!parts_) return;
  HDC dc = parts_->GetDeviceContext();
  if (s.box.right - s.box.left != 0 && s.box.top - s.box.bottom != 0)
    parts_->DrawRectPolyline(s.box, nullptr, R2_NOTXORPEN);
  if (!dc) return;
  // Handles show only at rest; during a drag the outline stands alone.
  if (s.dragState == 0) {
    const int side = s.selected ? 10 : 6;
    for (const FPOINT& corner : {FPOINT(s.box.left, s.box.bottom), FPOINT(s.box.left, s.box.top),
                                 FPOINT(s.box.right, s.box.top), FPOINT(s.box.right, s.box.bottom)}) {
      const POINT at = parts_->RealToWindow(corner);
      // Centred on the corner: with side 10 and at.x 100 the square covers columns 95 to 104.
      PatBlt(dc, at.x - side / 2, at.y - side / 2, side, side, DSTINVERT);
    }
  }
  if (s.character) {
    // The character right-aligned in the box's top-right corner.
    const POINT corner = parts_->RealToWindow(FPOINT(s.box.right, s.box.top));
    const char text[2] = {static_cast<char>(s.character), 0};
    const int previous = SetROP2(dc, R2_NOTXORPEN);
    const UINT align = SetTextAlign(dc, TA_RIGHT | TA_TOP);
    TextOut(dc, corner.x - 4, corner.y + 4, text, 1);
    SetTextAlign(dc, align);
    SetROP2(dc, previous);
  }
}

// Toggles each sample once, so it belongs on a freshly painted surface; over samples already
// visible it would erase their outlines.
void CFDMarqueTool::DrawSamples() const {
  for (std::size_t i = 0; i < samples_.size(); ++i)
    if (static_cast<int>(i) != current_) DrawSample(*samples_[i]);
  if (CMarqueeSample* s = Current()) DrawSample(*s);
}

// Sets dragState for the moves that follow: 1 drags a corner, 2 moves the box, 3 draws a new one.
// The corner test precedes the inside test because the handles overlap the box's interior.
LRESULT CFDMarqueTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!parts_ || !image_) return 0;
  const POINT window = PointOf(lParam);
  const FPOINT p = parts_->WindowToReal(window.x, window.y);
  CMarqueeSample* s = Current();
  if (s && HitHandle(*s, p, kHandlePixels)) {
    DrawSample(*s);
    s->dragState = 1;
    DrawSample(*s);
    SetResCursor(kCursorCorner);
  } else if (s && Inside(s->box, p)) {
    DrawSample(*s);
    // The move is measured from this saved box and the press point, so small rounding errors do
    // not add up over many mouse moves.
    s->saved = s->box;
    s->anchor = p;
    s->dragState = 2;
    DrawSample(*s);
    SetResCursor(kCursorMove);
  } else {
    CMarqueeSample& made = NewSample();
    // Erases what selecting the new sample has just drawn, before its state and box change.
    DrawSample(made);
    made.dragState = 3;
    made.box.InitLBRT(p.x, p.y, p.x, p.y);
    made.anchor = p;
    SetResCursor(kCursorCorner);
  }
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT CFDMarqueTool::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  const POINT window = PointOf(lParam);
  const FPOINT p = parts_->WindowToReal(window.x, window.y);
  CMarqueeSample* s = Current();
  if (s && s->dragState != 0) {
    DrawSample(*s);
    if (s->dragState == 1 && s->dragX && s->dragY) {
      *s->dragX = p.x;
      *s->dragY = p.y;
    } else if (s->dragState == 2) {
      // The whole distance since the press is applied to the saved box: pressed at x 1.5 and now
      // at 1.8, a left edge of 1.0 goes to 1.3.
      s->saved.OffsetInto(s->box, FPOINT(p.x - s->anchor.x, p.y - s->anchor.y));
    } else if (s->dragState == 3) {
      // The anchor stays one corner whichever way the pointer goes, so the box keeps left below
      // right and bottom below top.
      s->box.InitLBRT(std::min(p.x, s->anchor.x), std::min(p.y, s->anchor.y),
                      std::max(p.x, s->anchor.x), std::max(p.y, s->anchor.y));
    }
    DrawSample(*s);
    return 0;
  }
  if (s && HitHandle(*s, p, kHandlePixels)) {
    SetResCursor(kCursorCorner);
    return 0;
  }
  SetResCursor(kCursorNew);
  // The current sample keeps precedence where boxes overlap. Elsewhere hovering alone selects the
  // first sample under the pointer, so the next typed character goes to that one.
  if (s && Inside(s->box, p)) return 0;
  for (std::size_t i = 0; i < samples_.size(); ++i)
    if (Inside(samples_[i]->box, p)) {
      SelectSample(static_cast<int>(i));
      break;
    }
  return 0;
}

LRESULT CFDMarqueTool::OnLButtonUp(WPARAM, LPARAM) {
  CMarqueeSample* s = Current();
  if (!s || !parts_) {
    ReleaseCapture();
    return 0;
  }
  ReleaseCapture();
  // Erases the sample in its dragging look; both paths below depend on it being gone from the
  // screen.
  DrawSample(*s);
  const POINT a = parts_->RealToWindow(FPOINT(s->box.left, s->box.bottom));
  const POINT b = parts_->RealToWindow(FPOINT(s->box.right, s->box.top));
  // Compared in window pixels, so a drag too small to reach another pixel also counts as a click.
  if (a.x == b.x && a.y == b.y) {
    // A click without a drag makes no sample.
    samples_.erase(samples_.begin() + current_);
    // Reset before SelectSample, which would otherwise take the index of the erased sample as the
    // old selection and redraw a different one.
    current_ = -1;
    SelectSample(static_cast<int>(samples_.size()) - 1);
    return 0;
  }
  s->dragState = 0;
  s->pixels = PixelBox(s->box);
  if (s->pixels.right - s->pixels.left > 0 && s->pixels.bottom - s->pixels.top > 0)
    s->Isolate(*image_);
  DrawSample(*s);
  return 0;
}

LRESULT CFDMarqueTool::OnLButtonDblClk(WPARAM, LPARAM) {
  RunSearch();
  return 0;
}

// Returns 0 for a key it took and 1 for one it left.
LRESULT CFDMarqueTool::OnChar(WPARAM key, LPARAM) {
  CMarqueeSample* s = Current();
  if (!s) return 1;
  if (key == VK_RETURN || key == '\r') {
    Process(0);
    return 0;
  }
  // The range test must come first, since isalnum is defined only for unsigned char values and
  // EOF. Zero is excluded because strchr would match the string's terminator.
  const bool accepted = key < 128 && (std::isalnum(static_cast<int>(key)) ||
                                      (key != 0 && std::strchr(kSampleSymbols, static_cast<int>(key))));
  if (!accepted) return 1;
  DrawSample(*s);
  s->character = static_cast<int>(key);
  DrawSample(*s);
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) bar->SetLetter(static_cast<char>(key));
  return 0;
}

int CFDMarqueTool::Process(UINT) {
  RunSearch();
  return 0;
}

void CFDMarqueTool::Cancel() {
  if (auto* layout = dynamic_cast<CLayoutEditor*>(parts_))
    layout->PostLayoutToolCommand();
  else
    EndTool();
}

// Only the current sample must have a character; others lacking a letter or character are passed
// over below.
void CFDMarqueTool::RunSearch() {
  CMarqueeSample* s = Current();
  if (!s || !image_) return;
  // Messages are dispatched while a search runs, so another double-click or Enter can arrive here
  // before the first call has returned.
  if (IsFontSearchRunning()) {
    AppMessageBeep(MB_OK);
    return;
  }
  if (!s->character) {
    AppMessageBeep(MB_OK);
    ShowHintText(kNoLetterHint);
    return;
  }
  // Each sample's own copy of the image, cut to its box.
  std::vector<std::unique_ptr<CGraphic>> copies;
  std::vector<CGraphic*> graphics;
  std::string characters;
  for (const std::unique_ptr<CMarqueeSample>& sample : samples_) {
    if (!sample->letter || !sample->character) continue;
    auto copy = std::make_unique<CGraphic>();
    sample->letter->CloneTo(*copy, 0);
    if (!copy->Blender) continue;
    copy->Blender->SetOwner(copy.get());
    copy->Blender->CropBitmap(sample->box, false);
    // graphics, characters and copies grow together, so one index means the same sample in all
    // three, and later in places and heights. Moving the unique_ptr does not move the graphic it
    // points to.
    graphics.push_back(copy.get());
    characters.push_back(static_cast<char>(sample->character));
    copies.push_back(std::move(copy));
  }
  if (graphics.empty()) return;
  CFontDivinorPropBar* bar = GetFontDivinorPropBar();
  const float speed = bar ? bar->GetSpeedFactor() : kDefaultFontDivinorSpeed;
  const std::string category = bar ? bar->GetCategory() : std::string("(All Fonts)");
  // The places and heights are taken before the search: the copies are
  // cropped, the search changes only their depth.
  std::vector<FPOINT> places;
  std::vector<float> heights;
  for (const std::unique_ptr<CGraphic>& copy : copies) {
    places.push_back(copy->GetBottomLeft());
    heights.push_back(copy->GetHeight());
  }
  HWND owner = parts_ ? parts_->GetWorkWindow() : nullptr;
  CFDProgressDlg* dialog = CFDProgressDlg::Open(owner ? GetAncestor(owner, GA_ROOT) : nullptr);
  // A flag left by an earlier window is not this search's.
  if (bar) bar->addSamples = false;
  // A local reference keeps the flag readable even after the tool itself has been deleted.
  const std::shared_ptr<bool> alive = alive_;
  std::vector<float> ratios;
  const std::string font =
      FindMatchingFont(graphics, characters, speed, ratios, category.c_str(), true, dialog);
  // Done before the alive test so that the copies are released on that path too; only locals are
  // used up to there.
  for (std::unique_ptr<CGraphic>& copy : copies) copy->Delete();
  copies.clear();
  // The layout went while the search ran: nothing is placed.
  if (!*alive) return;
  TraceMsg("Font Divinor: %s", font.c_str());
  // The bar may have gone or been replaced during the search, so its pointer is compared with a
  // new lookup before it is used.
  if (bar && GetFontDivinorPropBar() == bar) {
    if (!font.empty()) bar->SetFontName(font);
    bar->ClearSamples();
    for (std::size_t i = 0; i < characters.size(); ++i)
      bar->AddSampleRecord(characters[i], places[i],
                           heights[i] * (i < ratios.size() ? ratios[i] : 1.0f));
    // The window closed by a double-click during the search: the samples
    // go in now, once.
    if (bar->addSamples) {
      bar->AddSamples();
      bar->ClearSamples();
    }
  }
  // Comes last because it may end the tool.
  Cancel();
}

// Clearing the flag and cancelling the search let a RunSearch further up the stack return without
// using the tool.
void CFDMarqueTool::OnDestroy() {
  *alive_ = false;
  // A running search stops with the tool (the layout closing, another tool).
  if (IsFontSearchRunning()) FontSearchCancelFlag() = true;
  ReleaseCapture();
  // The bar is detached only if it still refers to this tool, so one that has since registered
  // keeps its place.
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (parts_) parts_->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  CEditTool::OnDestroy();
}

namespace {
// The commands the tool's window procedure takes, beside its switch; the
// tool takes its commands there, not in its command slot.
const bool kMarqueCommandsListed = RegisterLayoutSwitchCommands(
    {"CFDMarqueTool::WindowProc",
     {kApplyCommand},
     [](CLayoutEditor& editor, UINT command) {
       CFDMarqueTool tool;
       tool.Init(&editor);
       // The procedure returns 0 for a command it took, while this handler reports that as 1.
       return tool.WindowProc(WM_COMMAND, command, 0) == 0 ? 1 : 0;
     }});
}  // namespace

LRESULT CFDMarqueTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      return 1;
    case WM_COMMAND:
      // Only the low word holds the command id; the high word tells a menu from an accelerator or
      // control.
      if (LOWORD(wParam) == kApplyCommand) {
        RunSearch();
        return 0;
      }
      return CEditTool::OnCommand(wParam, lParam);
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT FDMarqueToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    CGraphic* current = parts ? parts->GetCurPart() : nullptr;
    // Creation is refused with 0 unless the current part is a single graphic with a bitmap.
    if (!current || !current->GetLeadBitmap() || current->IsGroup()) return 0;
    auto* made = new CFDMarqueTool();
    made->Init(editor);
    made->Start(parts);
    // The new tool travels back as the result; later messages bring it in again through the tool
    // parameter.
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CFDMarqueTool>(tool, message, wParam, lParam);
}
