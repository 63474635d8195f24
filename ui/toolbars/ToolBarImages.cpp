/*
 * Keeps image strips with the command ids they cover, and composes from them one bitmap holding
 * just the pictures a bar or list needs now. FindImage turns a command into a strip and a column,
 * and DrawImage copies that cell into the bitmap being built. LoadBarLayout chooses a bar's ids
 * and passes on to UpdateBarImages, which builds the strip, gives it to the bar and has
 * ReAddButtons recreate the control's buttons from the updated records. Strips have to be loaded
 * before image bars are built, because both the lookup and the bitmap height come from strips_.
 */
#include "ui/toolbars/ToolBarImages.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/VectorIcons.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/SharpPictures.h"
#include "platform/windows/WindowPaint.h"
#include "ui/toolbars/CommandIcons.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarResource.h"

namespace {

// The order matters twice: FindImage searches from index 0, so an id held by two strips takes its
// picture from the earlier one, and GetStripHeight measures strip 0 alone.
constexpr unsigned kStandardStrips[] = {6, 31023, 290, 463, 512};
constexpr int kTextCellWidth = 80;
constexpr int kTextCellHeight = 24;

// Either sign of bmHeight gives a positive row count. A null or unreadable bitmap gives 0, so a
// strip that did not load counts as having no height.
int BitmapHeight(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return 0;
  return info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
}

// A memory DC with the bitmap selected, for the life of the object.
class SelectedBitmap {
 public:
  explicit SelectedBitmap(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap);
  }
  ~SelectedBitmap() {
    // GDI lets a bitmap be selected into one DC at a time, so it is taken out before the DC goes.
    // In the builders this runs on return, which frees the new strip for the bar that receives it.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  // A copy would restore and delete the same DC a second time.
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

CToolBarImages& TheToolBarImages() {
  // Constructed on the first call; its destructor frees the strips when the program ends.
  static CToolBarImages library;
  return library;
}

CToolBarImages::~CToolBarImages() { Clear(); }

void CToolBarImages::Clear() {
  for (Strip& s : strips_) {
    // A strip that did not load keeps its slot with a null bitmap, hence the test. The image and
    // button sizes are left at their last values.
    if (s.bitmap) DeleteObject(s.bitmap);
  }
  strips_.clear();
}

int CToolBarImages::LoadStandardStrips() {
  Clear();
  // All slots exist before loading starts, so a strip's index equals its place in the table even
  // when a resource is missing. Such a slot has no ids and no bitmap, and FindImage passes over
  // it.
  strips_.resize(std::size(kStandardStrips));
  for (std::size_t i = 0; i < std::size(kStandardStrips); ++i)
    LoadStrip(kStandardStrips[i], static_cast<int>(i));
  return 1;
}

bool CToolBarImages::LoadStrip(unsigned resourceId, int strip) {
  ToolBarResource resource;
  // The ids are read first, so a failure here leaves no bitmap to free.
  if (!LoadToolBarResourceIds(resourceId, resource)) return false;
  HBITMAP bitmap = LoadToolBarResourceBitmap(resourceId);
  if (!bitmap) return false;
  // From this call on the bitmap belongs to SetStrip, even when it answers false, so it is not
  // deleted here.
  if (!SetStrip(strip, resource, bitmap)) return false;
  // Set after SetStrip, which resets the flag to false.
  strips_[static_cast<std::size_t>(strip)].themed = true;
  return true;
}

bool CToolBarImages::SetStrip(int strip, const ToolBarResource& resource, HBITMAP bitmap) {
  if (strip < 0 || !bitmap) {
    // Ownership passes in on refusal too, so the caller must not use the bitmap after this call.
    if (bitmap) DeleteObject(bitmap);
    return false;
  }
  // Indexes skipped over become empty strips: setting strip 7 when five exist makes eight, with 5
  // and 6 empty.
  if (static_cast<int>(strips_.size()) <= strip)
    strips_.resize(static_cast<std::size_t>(strip) + 1);
  Strip& s = strips_[static_cast<std::size_t>(strip)];
  if (s.bitmap) DeleteObject(s.bitmap);
  s.bitmap = bitmap;
  s.ids = resource.ids;
  s.themed = false;
  // These sizes are shared by the whole library, so the strip set last decides them. An image of
  // 16 x 15 gives a button of 23 x 22.
  imageSize_ = SIZE{resource.imageWidth, resource.imageHeight};
  buttonSize_ = SIZE{resource.imageWidth + 7, resource.imageHeight + 7};
  return true;
}

// The position is written only on a hit. With ids {100, 0, 200}, command 200 is at position 2, so
// its picture starts at x = 32. Callers keep 0 away from the search, since it would match a
// separator's entry.
int CToolBarImages::FindImage(int command, int* position) const {
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const std::vector<int>& ids = strips_[i].ids;
    auto it = std::find(ids.begin(), ids.end(), command);
    // An id listed in a strip without a bitmap does not end the search; a later strip can still
    // supply the picture.
    if (it != ids.end() && strips_[i].bitmap) {
      if (position) *position = static_cast<int>(it - ids.begin());
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CToolBarImages::DrawImage(HDC dc, int x, int y, int command, bool replaceFace) const {
  int position = 0;
  int strip = command != 0 ? FindImage(command, &position) : -1;
  if (strip < 0) return;
  HBITMAP bitmap = strips_[static_cast<std::size_t>(strip)].bitmap;
  const int height = BitmapHeight(bitmap);
  SelectedBitmap source(bitmap);
  // Position 3 copies the 16 columns from x = 48, over the strip's full height.
  BitBlt(dc, x, y, kColumnWidth, height, source.dc(), position * kColumnWidth, 0, SRCCOPY);
  // On the program's own strips the common actions show the desktop
  // theme's icon over the strip's face.
  if (strips_[static_cast<std::size_t>(strip)].themed && CommandThemeIconName(command)) {
    IconImage themed;
    // The icon is square and limited by the shorter side: a 16 x 15 cell gets a 15-pixel icon,
    // drawn at x + 1 and y + 0.
    const int size = std::min(kColumnWidth, height);
    if (RenderCommandIcon(command, size, 1.0, themed)) {
      RECT cell{x, y, x + kColumnWidth, y + height};
      // The strip's own background (its face, after the colour mapping).
      HBRUSH brush = CreateSolidBrush(GetPixel(dc, x, y));
      // The strip's picture was copied before the pixel was read, so the brush has this cell's own
      // background. The fill wipes that picture, which would otherwise show around the themed
      // icon.
      FillRect(dc, &cell, brush);
      DeleteObject(brush);
      // Kept off the left column: the top-left pixel stays the face, which
      // the toolbar takes as the cell's background.
      DrawIconImage(dc, x + kColumnWidth - size, y + (height - size) / 2, themed);
    }
  }
  if (!replaceFace) return;
  // The comparison is exact and runs over the finished cell, themed icon included.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < kColumnWidth; ++px) {
      if (GetPixel(dc, x + px, y + py) == RGB(0xF0, 0xF0, 0xF0)) SetPixel(dc, x + px, y + py, face);
    }
  }
}

// DrawImage must have drawn the cell at (x, y) first, because the background is read back from dc.
// An empty result means the cell has no sharper copy.
IconImage CToolBarImages::SharpCell(HDC dc, int x, int y, int command, double ratio) const {
  const int strip = command != 0 ? FindImage(command, nullptr) : -1;
  if (ratio <= 1.0 || strip < 0 || !strips_[static_cast<std::size_t>(strip)].themed) return {};
  const int height = GetStripHeight();
  // The strip's cells hold the picture at this size, flush right and
  // centred from top to bottom, over the face.
  const int size = std::min(kColumnWidth, height);
  IconImage picture;
  if (size <= 0 || !RenderCommandIcon(command, size, ratio, picture)) return {};
  // One background pixel is stretched over the whole cell. At a ratio of 1.5 a 16 x 15 cell
  // becomes 24 x 23, since 22.5 rounds up.
  IconImage cell = EnlargeCell(ReadDcPixels(dc, x, y, 1, 1), 1, 1,
                               static_cast<int>(std::lround(kColumnWidth * ratio)),
                               static_cast<int>(std::lround(height * ratio)));
  if (cell.pixels.empty()) return {};
  // The offsets are DrawImage's own, scaled: with a 15-pixel icon and a ratio of 2, its left gap
  // of 1 becomes 2 device pixels.
  BlendIconOver(cell, picture, static_cast<int>(std::lround((kColumnWidth - size) * ratio)),
                static_cast<int>(std::lround((height - size) / 2 * ratio)));
  return cell;
}

void CToolBarImages::DrawTextCell(HDC dc, int x, int y, int width, int height, const char* text) {
  RECT cell{x, y, x + width, y + height};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(face);
  // The whole cell is filled because DrawText paints behind the text alone.
  FillRect(dc, &cell, brush);
  DeleteObject(brush);
  int oldMode = SetBkMode(dc, OPAQUE);
  COLORREF oldBk = SetBkColor(dc, face);
  DrawText(dc, text ? text : "", -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetBkColor(dc, oldBk);
  SetBkMode(dc, oldMode);
}

HBITMAP CToolBarImages::MakeBitmap(int width, int height) {
  return CreateDIBSection32(width, height, nullptr);
}

int CToolBarImages::GetStripHeight() const {
  return strips_.empty() ? 0 : BitmapHeight(strips_[0].bitmap);
}

// Besides returning the bitmap, which the caller owns, this writes the column numbers into the
// bar's own records and sets its image count and sharp cells.
HBITMAP CToolBarImages::BuildBarStrip(CToolBar2& bar) const {
  std::vector<TBBUTTON>& records = bar.GetButtonList();
  // An upper limit: records that take no column are counted too, and the pin needs two columns for
  // its two states. The width below is at least one column, so an empty bar still gets a bitmap.
  const int n = static_cast<int>(records.size()) + (bar.HasPinButton() ? 2 : 0);
  HBITMAP bitmap = MakeBitmap(std::max(n, 1) * kColumnWidth, GetStripHeight());
  if (!bitmap) return nullptr;
  SelectedBitmap target(bitmap);
  // At a device pixel ratio above 1 each cell also gets its copy at device
  // resolution, which the bar shows in place of the cell enlarged.
  const double ratio = WindowPixelRatio(bar.GetSafeHwnd());
  std::vector<IconImage> sharp;
  auto DrawCell = [&](HDC dc, int cell, int command) {
    DrawImage(dc, cell * kColumnWidth, 0, command, false);
    // An empty cell is added as well, which keeps entry i of the list in step with column i of the
    // strip.
    if (ratio > 1.0) sharp.push_back(SharpCell(dc, cell * kColumnWidth, 0, command, ratio));
  };
  int c = 0;
  for (TBBUTTON& record : records) {
    if (record.idCommand == 0) continue;
    // A text button whose command has no image keeps showing its text.
    if ((record.fsStyle & BTNS_SHOWTEXT) && !(record.fsStyle & TBSTYLE_SEP) &&
        FindImage(record.idCommand, nullptr) < 0) {
      record.iBitmap = -1;
      continue;
    }
    // A separator's iBitmap is its width in a Win32 toolbar, so it is left alone. For commands
    // 100, 0 and 200 the columns are 0 and 1, as the zero record takes none.
    if (!(record.fsStyle & TBSTYLE_SEP)) record.iBitmap = c;
    DrawCell(target.dc(), c, record.idCommand);
    ++c;
  }
  if (bar.HasPinButton()) {
    DrawCell(target.dc(), c, kPinnedImageCommand);
    DrawCell(target.dc(), c + 1, kUnpinnedImageCommand);
    c += 2;
  }
  // The count is of columns actually drawn, which can be less than n.
  bar.SetImageCount(c);
  bar.SetSharpImages(ratio, std::move(sharp));
  return bitmap;
}

HBITMAP CToolBarImages::BuildTextStrip(CToolBar2& bar, int cellWidth, int cellHeight) const {
  std::vector<TBBUTTON>& records = bar.GetButtonList();
  // Cells of 80 x 24 give buttons of 87 x 30.
  bar.SetSizes(SIZE{cellWidth + 7, cellHeight + 6}, SIZE{cellWidth, cellHeight});
  const int n = static_cast<int>(records.size()) + (bar.HasPinButton() ? 2 : 0);
  HBITMAP bitmap = MakeBitmap(std::max(n, 1) * cellWidth, cellHeight);
  if (!bitmap) return nullptr;
  SelectedBitmap target(bitmap);
  // A stock font is not ours to delete. The old font goes back before target deletes the DC on
  // return.
  HGDIOBJ oldFont = SelectObject(target.dc(), GetStockObject(DEFAULT_GUI_FONT));
  const std::vector<std::string>& labels = bar.GetLabels();
  int c = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    TBBUTTON& record = records[i];
    if (record.idCommand == 0) continue;
    if (!(record.fsStyle & TBSTYLE_SEP)) record.iBitmap = c;
    // Labels go by record index and not by column, so a zero record uses up a label although it
    // gets no cell. A missing label gives a blank cell.
    const char* label = i < labels.size() ? labels[i].c_str() : "";
    DrawTextCell(target.dc(), c * cellWidth, 0, cellWidth, cellHeight, label);
    ++c;
  }
  if (bar.HasPinButton()) {
    // The pin pictures keep their own width at the left of a text-wide column, so every column
    // still starts at a multiple of cellWidth.
    DrawImage(target.dc(), c * cellWidth, 0, kPinnedImageCommand, false);
    DrawImage(target.dc(), (c + 1) * cellWidth, 0, kUnpinnedImageCommand, false);
    c += 2;
  }
  SelectObject(target.dc(), oldFont);
  bar.SetImageCount(c);
  // Drops sharp cells from an earlier image strip, whose columns would not match this one.
  bar.SetSharpImages(1.0, {});
  return bitmap;
}

HBITMAP CToolBarImages::BuildListStrip(CCommandImageList& list) const {
  const int count = list.GetCommandCount();
  // Column i belongs to command i even when that command has no picture and its column stays
  // blank. The extra column is for kListEndCommand.
  HBITMAP bitmap = MakeBitmap((count + 1) * kColumnWidth, GetStripHeight());
  if (!bitmap) return nullptr;
  SelectedBitmap target(bitmap);
  for (int i = 0; i < count; ++i)
    DrawImage(target.dc(), i * kColumnWidth, 0, list.GetCommand(i), false);
  DrawImage(target.dc(), count * kColumnWidth, 0, kListEndCommand, false);
  list.SetImageCount(count + 1);
  return bitmap;
}

bool CToolBarImages::UpdateBarImages(CToolBar2& bar) const {
  // The strip is built over a copy of the records so that a failure leaves
  // the bar as it was.
  std::vector<TBBUTTON> saved = bar.GetButtonList();
  const int savedCount = bar.GetImageCount();
  HBITMAP bitmap = bar.HasTextButtons() ? BuildTextStrip(bar, kTextCellWidth, kTextCellHeight)
                                        : BuildBarStrip(bar);
  if (!bitmap) {
    bar.GetButtonList() = saved;
    bar.SetImageCount(savedCount);
    return false;
  }
  // Text bars received their sizes in BuildTextStrip; the library's sizes would cut their cells
  // wrongly.
  if (!bar.HasTextButtons()) bar.SetSizes(buttonSize_, imageSize_);
  // The bar now holds the new strip, so the one it hands back is deleted here.
  if (HBITMAP old = bar.SetBitmap(bitmap)) DeleteObject(old);
  return ReAddButtons(bar);
}

bool CToolBarImages::ReAddButtons(CToolBar2& bar) const {
  bar.DeleteAllButtons();
  for (const TBBUTTON& record : bar.GetButtonList()) {
    // A refused record ends the rebuild at once, before separators are trimmed or the pin is
    // added.
    if (!bar.AddButton(record)) return false;
  }
  bar.TrimSeparators();
  if (bar.HasPinButton()) {
    bar.AddSeparator(12, 0, 0);
    TBBUTTON pin{};
    pin.iBitmap = 0;
    // Derived from the bar's own command: bar 300 has pin command 1300.
    pin.idCommand = bar.GetBarCommand() + 1000;
    pin.fsState = 0;
    pin.fsStyle = TBSTYLE_BUTTON;
    pin.iString = -1;
    // Done after the loop above has finished, since growing the vector would invalidate its
    // iterators.
    bar.GetButtonList().push_back(pin);
    bar.AddButton(pin);
    bar.TogglePin(false);
  }
  bar.AutoSize();
  return true;
}

int CToolBarImages::LoadBarLayout(CToolBar2& bar, const char* key, const int* defaults, int count,
                                  const char* barName, bool setDefaults, bool* usedDefaults) {
  const int* saved = nullptr;
  int savedCount = 0;
  if (key) saved = CToolBar2::GetSavedLayout(key, &savedCount);
  bar.SetBarName(barName);
  // Set before the filter below, which reads the bar's defaults back through GetDefaultLayout.
  if (setDefaults) bar.SetDefaultLayout(defaults, count);
  if (saved) {
    // Copied before anything else can read a layout. A command that the
    // defaults do not hold and that has no image is not the bar's: it is
    // dropped rather than shown as an empty button.
    std::vector<int> ids;
    const std::vector<int>& known = bar.GetDefaultLayout();
    for (int i = 0; i < savedCount; ++i) {
      const int id = saved[i];
      const bool inDefaults =
          std::find(known.begin(), known.end(), id) != known.end() ||
          (defaults && std::find(defaults, defaults + count, id) != defaults + count);
      // Zeros stay as separators. Saved ids {100, 0, 999} become {100, 0} when 999 is in neither
      // set of defaults and has no image.
      if (id == 0 || inDefaults || FindImage(id, nullptr) >= 0) ids.push_back(id);
    }
    bar.SetButtonsFromIds(ids.data(), static_cast<int>(ids.size()));
  } else {
    bar.SetButtonsFromIds(defaults, count);
  }
  UpdateBarImages(bar);
  // Never set to false here, so the caller gives it a starting value.
  if (!saved && usedDefaults) *usedDefaults = true;
  return 1;
}

