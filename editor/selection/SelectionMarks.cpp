/*
 * Draws the selection marks by inverting pixels, and describes the selected graphic in the info
 * bar. InstallSelectionDisplay puts both jobs into the shared hooks, through which they are
 * called. DrawSelInfo takes its text from SelectionSummary, notifies the property bars when asked
 * and passes parts on to ShowColorInfo, which gets its text from ColorInfoText. The marks follow
 * the graphic and the settings as they are at each call, so both must be unchanged between drawing
 * marks and erasing them.
 */
#include "editor/selection/SelectionMarks.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "editor/EditObjCore.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/groups/Group.h"
#include "led/LEDDensityWindow.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The no-soft-shadow mark of a graphic that is being moved.
constexpr DWORD kNoSoftShadowMark = 0x2000000;
// The side of the origin mark and of the letter, centre and alignment marks.
constexpr int kOriginMarkSide = 7;
constexpr int kLetterMarkSide = 4;
constexpr int kAlignMarkSide = 6;

// The fallback is text because the store takes it in that form; without a store the same text is
// converted here, so both ways give the same default.
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

// The origin mark: an inverted square whose top-left corner lies 3 pixels
// left of and above the centre point.
void ToggleOriginMark(CPartEditor& editor, const FPOINT& centre) {
  HDC dc = editor.GetDeviceContext();
  if (!dc) return;
  const POINT p = editor.RealToWindow(centre);
  // With side 7 and a centre at x = 100 the square covers the pixels 97 to 103, so the centre
  // pixel is in its middle.
  PatBlt(dc, p.x - 3, p.y - 3, kOriginMarkSide, kOriginMarkSide, DSTINVERT);
}

void ToggleSquare(CPartEditor& editor, const FPOINT& point, int side) {
  editor.PatBltSquare(point, side, DSTINVERT, true);
}

// The letters of a text line: one small square at each letter's origin.
void ToggleLetterMarks(CPartEditor& editor, CBaseGraphic* graphic) {
  CGroup* group = graphic->GetAsGroup();
  if (!group) return;
  for (CBaseGraphic* member : group->GetMembers())
    if (member) ToggleSquare(editor, member->Org, kLetterMarkSide);
}

void ToggleAlignmentMarks(CPartEditor& editor, CBaseGraphic* graphic) {
  // Alignment 2 puts the marks on the right edge; every other value except 1 puts them on the left
  // edge.
  const int alignment = CBaseGraphic::GetAlignment(graphic);
  if (alignment == 1) return;  // centred: no marks
  const FRECT b = graphic->GetBaseBounds();
  const float x = alignment == 2 ? b.right : b.left;
  const float middle = (b.top + b.bottom) / 2;
  ToggleSquare(editor, FPOINT(x, b.bottom), kAlignMarkSide);
  ToggleSquare(editor, FPOINT(x, middle), kAlignMarkSide);
  ToggleSquare(editor, FPOINT(x, b.top), kAlignMarkSide);
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Cuts the result at 511 characters. The formats from GetResString are known only at run time, so
// the compiler cannot check them: the number, order and types of the arguments at each call must
// match the placeholders of that resource.
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// The bitmap kinds: the size, depth and megabytes of the blend record's
// bitmap (0 without one) and the graphic's colour profile.
std::string BitmapKindText(CGraphic& part, unsigned text) {
  const CLeadBitmap* bitmap = part.Blender ? part.Blender->Bitmap : nullptr;
  // A blend record may exist without a bitmap, or with one that has no pixels yet; both give zeros
  // instead of a call on missing data.
  const bool pixels = bitmap && bitmap->IsAllocated();
  const int width = pixels ? bitmap->GetWidth() : 0;
  const int height = pixels ? bitmap->GetHeight() : 0;
  const int bits = pixels ? bitmap->GetBitsPerPixel() : 0;
  // The first factor is widened to double so that the product cannot overflow an int. A bitmap of
  // 2048 x 1024 pixels at 32 bits gives 2048 * 1024 * 4 / 1048576 = 8 megabytes.
  const double megabytes = static_cast<double>(width) * height * (bits / 8.0) / 1048576.0;
  return Format(GetResString(text), width, height, bits, megabytes, part.ColorProfile);
}

}  // namespace

bool IsTransparentBitmap(CBaseGraphic* graphic) {
  CGraphic* part = graphic ? graphic->GetAsPart() : nullptr;
  return part && part->NeedsTransparency(0) && !part->IsPhotoMask();
}

bool IsBlendBitmap(CBaseGraphic* graphic) {
  CGraphic* part = graphic ? graphic->GetAsPart() : nullptr;
  return part && part->HasBlendImage() && !part->IsPhotoMask();
}

bool HasPIPCache(CBaseGraphic* graphic) {
  CGraphic* part = graphic ? graphic->GetAsPart() : nullptr;
  // The cache pointer is tested before its count, so a part without a cache answers false.
  return part && part->PolyPolyCache && part->PolyPolyCache->GetCount() > 0;
}

// All the early returns come before the first drawing call, so a call draws either the whole set
// of marks or nothing. A partial set could not be erased by a later full one.
void DrawSelectionHandles(CBaseGraphic* graphic, CPartEditor* editor, int shrink, bool origin) {
  if (!graphic || !editor) return;
  if (graphic->Type2 & kNoSoftShadowMark) return;
  if (graphic->Type & EO_NODRAW) return;
  if (CActionHistory::IsUndoRedoInProgress()) return;
  HDC dc = editor->GetDeviceContext();
  if (!dc) return;

  // The raster mode acts on pen and brush drawing, here the handle boxes. The previous mode is put
  // back afterwards so that later drawing on the editor's device context is not inverted.
  const int previous = SetROP2(dc, R2_NOTXORPEN);
  FPOINT frame[8];
  graphic->GetFramePoints(frame);
  for (const FPOINT& point : frame) DrawHandleBox(*editor, point, shrink);
  if (origin) ToggleOriginMark(*editor, graphic->GetCenterPoint());
  if (graphic->Type & EO_TEXTLINE) ToggleLetterMarks(*editor, graphic);
  if (SettingInt("Globals.ShowHollowHandles", "0")) ToggleAlignmentMarks(*editor, graphic);
  SetROP2(dc, previous);

  // These squares are drawn after the mode is restored, which is fine because PatBlt inverts
  // through its own DSTINVERT code and ignores the ROP2 mode.
  if (CGroup* group = graphic->GetAsGroup()) {
    if (SettingInt("Globals.GroupCenterHandles", "0")) {
      // Members of a temporary selection get smaller squares (4) than those of a lasting group
      // (6).
      const int side = (graphic->Type2 & EO2_SELECTION) ? 4 : 6;
      for (CBaseGraphic* member : group->GetMembers())
        if (member) ToggleSquare(*editor, member->GetCenterPoint(), side);
    }
  }
}

// The two graphics have separate roles: the kind, the counts and the path length come from
// `shown`, while the position, size and slant come from `graphic`, except for a group with
// registration marks. The text is built in two steps, first the kind, then the kind set into a
// longer format with the measurements.
std::string SelectionSummary(CBaseGraphic* graphic, CBaseGraphic* shown) {
  if (!graphic || !shown) return {};
  const long vectors = shown->GetVectorCount();
  // Counted in developer mode only; just the two developer formats for groups print it.
  const int chords = IsDeveloperMode() ? shown->GetGeneratedVectorCount() : 0;
  FRECT bounds = graphic->CalcBaseBounds();
  FPOINT origin = graphic->Org;
  std::string kind;
  CGroup* group = shown->GetAsGroup();
  const bool selection = (shown->Type2 & EO2_SELECTION) != 0;
  // The order of the cases matters. A character group is also a group, and characters and bitmaps
  // are also parts, so the special kinds are tested before the general ones that would otherwise
  // take them.
  if (group && (shown->Type & EO_CHARGROUP)) {
    kind = Format(GetResString(selection ? 7445 : 7332), static_cast<long>(group->GetMemberCount()),
                  vectors);
  } else if (shown->Type & EO_SHAPE) {
    kind = Format(GetResString(7333), vectors);
  } else if (shown->GetAsPart() && (shown->Type & EO_CHAR)) {
    kind = Format(GetResString(7334), shown->Name[0], vectors);
  } else if (IsBlendBitmap(shown) || IsTransparentBitmap(shown)) {
    // A part that is both a blend and a transparent bitmap is described as a blend.
    kind = BitmapKindText(*shown->GetAsPart(), IsBlendBitmap(shown) ? 20114 : 20094);
  } else if (shown->GetAsPart()) {
    kind = Format(GetResString(9202), vectors);
  } else if (group) {
    std::vector<CGroup*> nested;
    group->CollectNestedGroups(nested);
    // `items` counts the children of this group, while the nested groups and the total graphic
    // count are gathered separately, so the numbers need not add up.
    const long items = static_cast<long>(group->GetChildren().size());
    const int total = shown->GetGraphicCount();
    const bool developer = IsDeveloperMode();
    if (selection)
      kind = developer ? Format(GetResString(9200), items, vectors, static_cast<int>(nested.size()),
                                total, chords)
                       : Format(GetResString(9204), items, vectors, static_cast<int>(nested.size()),
                                total);
    else
      kind = developer ? Format(GetResString(9201), items, vectors, static_cast<int>(nested.size()),
                                total, chords)
                       : Format(GetResString(9203), items, vectors, static_cast<int>(nested.size()),
                                total);
    // One member with registration marks is enough to measure the group by the union of its
    // members' bounds. The origin moves to the lower-left corner of that union, so that position
    // and size describe the same rectangle.
    bool marks = false;
    for (CBaseGraphic* member : group->GetMembers())
      if (CBaseGraphic::HasPF6Flags(member, PF6_ADD_REG_MARKS)) marks = true;
    if (marks) {
      bounds = group->UnionMemberBounds();
      origin = FPOINT(bounds.left, bounds.bottom);
    }
  } else {
    return "Unknown object type";
  }
  // The kind is set into a second format that is itself cut at 511 characters; the limit keeps a
  // long kind from pushing the measurements out of it.
  if (kind.size() > 200) kind.resize(200);

  const float height = bounds.top - bounds.bottom;
  // A slant pushes the top sideways by height * tan(angle), with the angle in radians. With a
  // height of 10, a plain width of 4 and an Italic of 0.2 the result is about 4 + 2.03 = 6.03; an
  // Italic of 0 adds nothing.
  const float width = (bounds.right - bounds.left) + height * std::tan(graphic->Italic);
  const std::string x = FormatLength(origin.x, 0, -1);
  const std::string y = FormatLength(origin.y, 1, -1);
  const std::string w = FormatLength(width, 2, -1);
  const std::string h = FormatLength(height, 3, -1);
  const bool pathLength = SettingInt("Globals.DisplayPathLength", "0") != 0;
  // Only parts have their lines, arcs and beziers listed; groups fall through to the two shorter
  // formats at the end.
  if (shown->GetAsPart()) {
    int lines = 0, arcs = 0, beziers = 0, others = 0;
    shown->CountVectorTypes(lines, arcs, beziers, others);
    if (SettingInt("Globals.SVCAutoCalc", "1") != 0) {
      // The vectors shorter than the limit, measured in the part's own
      // units.
      const float limit = CurrentSettingsStore ? CurrentSettingsStore->GetFloat(
                                                     nullptr, "Globals.SVCLowerLimit", ".25")
                                               : 0.25f;
      CGraphic* part = shown->GetAsPart();
      // The limit is divided by the scale instead of scaling each vector: a limit of 0.25 at scale
      // 0.5 compares against 0.5 in the part's own units. A scale of 0 counts as 1 to avoid
      // dividing by zero.
      const double scale = part->scale != 0 ? part->scale : 1.0;
      const int small = part->Vecs ? part->Vecs->CountShortElements(limit / scale) : 0;
      const std::string limitText = FormatLengthWithUnitName(limit, 4);
      if (pathLength)
        return Format(GetResString(17701), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str(),
                      lines, arcs, beziers, small, limitText.c_str(),
                      static_cast<double>(shown->GetPathLength()));
      return Format(GetResString(17700), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str(),
                    lines, arcs, beziers, small, limitText.c_str());
    }
    if (pathLength)
      return Format(GetResString(17801), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str(),
                    lines, arcs, beziers, static_cast<double>(shown->GetPathLength()));
    return Format(GetResString(7578), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str(),
                  lines, arcs, beziers);
  }
  if (pathLength)
    return Format(GetResString(17342), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str(),
                  static_cast<double>(shown->GetPathLength()));
  return Format(GetResString(7342), kind.c_str(), x.c_str(), y.c_str(), w.c_str(), h.c_str());
}

void DrawSelInfo(CPartEditor&, CBaseGraphic* graphic, CBaseGraphic* shown, bool notify, bool quiet,
                 int barFlag) {
  TraceMsg("DrawSelInfo");
  TraceMsg("START OF DRAWSELINFO: %d ms",
           static_cast<int>(GetTickCount() - CPartEditor::GetSelectionTime()));
  if (!graphic || !shown) return;
  if (const auto& dump = GetSelectionHooks().dumpSelection) dump(shown);
  const std::string summary = SelectionSummary(graphic, shown);
  // This text must stay identical to the one SelectionSummary returns, since the comparison is the
  // only sign of an unknown kind. In that case only the first field is written; the property bars
  // are not notified and the second field keeps its text.
  if (summary == "Unknown object type") {
    SetInfoBarField(nullptr, summary.c_str());
    return;
  }
  if (CGraphic* part = shown->GetAsPart()) ShowLEDModuleDensity(part, Globals.Metric != 0);
  if (notify && !quiet) {
    // Only the trace text differs between parts and groups; the notification below is the same for
    // both.
    TraceMsg(shown->GetAsPart() ? "NotifyList" : "NotifyList2");
    GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(shown), nullptr, false, barFlag != 0);
  }
  SetInfoBarField(nullptr, summary.c_str());
  // The second field is written in all three cases, so the colours of an earlier selection do not
  // stay behind when a group is selected.
  if (shown->IsContourCutPath())
    SetInfoBarField(reinterpret_cast<const void*>(1), "Contour Cut Path");
  else if (shown->GetAsPart())
    ShowColorInfo(shown);
  else
    SetInfoBarField(reinterpret_cast<const void*>(1), "");
  TraceMsg("END OF DRAWSELINFO: %d ms",
           static_cast<int>(GetTickCount() - CPartEditor::GetSelectionTime()));
}

// Has two forms: only the fill and stroke names when there are no pixels, no editor or no pointer,
// else the pixel's values followed by those names.
std::string ColorInfoText(CBaseGraphic* graphic, CPartEditor* editor, const POINT* pointer) {
  CGraphic* part = graphic ? graphic->GetAsPart() : nullptr;
  if (!part) return {};
  const CColor6 fill = part->GetFillColor();
  const CColor6 stroke = part->GetStrokeColor();
  const CBlender* blend = part->Blender;
  const CLeadBitmap* bitmap = blend ? blend->Bitmap : nullptr;
  if (!bitmap || !bitmap->IsAllocated() || !editor || !pointer)
    return Format(GetResString(40345), fill.name, stroke.name);
  // The pointer's place in the rectangle the bitmap is drawn into, as a
  // pixel of the bitmap; outside it the values are 0.
  const RECT r = blend->CalcBitmapDeviceRect(nullptr, editor);
  unsigned argb = 0;
  // The empty-rectangle tests protect the divisions below. The right and bottom edges are
  // excluded, which keeps the computed pixel below the bitmap's width and height.
  if (r.right > r.left && r.bottom > r.top && pointer->x >= r.left && pointer->x < r.right &&
      pointer->y >= r.top && pointer->y < r.bottom) {
    // Scales the offset in the rectangle to the bitmap. With a rectangle from 100 to 300, a
    // pointer at 150 and a width of 1000 this gives 50 * 1000 / 200 = 250. The product is formed
    // in 64 bits so that large bitmaps cannot overflow it.
    const auto x = static_cast<int>(static_cast<long long>(pointer->x - r.left) *
                                    bitmap->GetWidth() / (r.right - r.left));
    const auto y = static_cast<int>(static_cast<long long>(pointer->y - r.top) *
                                    bitmap->GetHeight() / (r.bottom - r.top));
    argb = bitmap->GetPixel(x, y);
  }
  // The pixel holds alpha in its top byte, then red, green and blue. The value is unsigned, so the
  // last shift brings no sign bits into alpha.
  return Format(GetResString(40346), static_cast<int>((argb >> 16) & 0xFF),
                static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
                static_cast<int>(argb >> 24), fill.name, stroke.name);
}

void ShowColorInfo(CBaseGraphic* graphic) {
  if (!graphic || !graphic->GetAsPart()) return;
  CPartEditor* editor = CPartEditor::GetCurrent();
  POINT pointer{};
  // Stays false without an editor or window, or when either cursor call fails; the text is then
  // made without pixel values. ScreenToClient converts the point in place.
  bool have = false;
  if (editor && editor->GetWorkWindow() && GetCursorPos(&pointer))
    have = ScreenToClient(editor->GetWorkWindow(), &pointer) != FALSE;
  const std::string text = ColorInfoText(graphic, editor, have ? &pointer : nullptr);
  SetInfoBarField(reinterpret_cast<const void*>(1), text.c_str());
}

void InstallSelectionDisplay() {
  SelectionHooks& hooks = GetSelectionHooks();
  // Shrink and origin are fixed here, so two calls through the hook invert the same pixels and the
  // second erases the first.
  hooks.toggleMarks = [](CPartEditor& editor, CBaseGraphic* graphic) {
    DrawSelectionHandles(graphic, &editor, 0, true);
  };
  hooks.drawSelInfo = &DrawSelInfo;
}
