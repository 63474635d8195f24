/*
 * Ties one object file to its name, its thumbnail and the reason it could not be read. Store
 * writes chosen graphics with a picture of them: it makes faint graphics visible, paints them
 * alone into a temporary picture, saves both through a temporary file and then reloads the
 * thumbnail. Changes to the open layout are undone by the destructors of local keeper objects, so
 * the scopes of those objects decide what is painted and saved. Draw works from the loaded
 * thumbnail and keeps scaled copies until the next load.
 */
#include "ui/browsers/ObjectLibraryItem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bitmaps/Color6.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "document/dbfile.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/text/GdiText.h"
#include "services/settings/GlobalSettings.h"
#include "ui/browsers/ObjectLibrary.h"

namespace fs = std::filesystem;

namespace {

// The thinnest stroke that shows in a thumbnail, in layout units.
constexpr float kThinnestShownStroke = 0.05f;
// The imaging library's quality factor of the thumbnail JPEGs, that of the
// layout snapshots.
constexpr int kThumbnailJpegFactor = 2;

// A graphic's stroke as it was before the store made it visible: put back
// when the store ends, so that the layout keeps its graphics unchanged.
class KeptStroke {
 public:
  // Holds a reference to the graphic, which must therefore outlive the keeper.
  explicit KeptStroke(CGraphic& graphic)
      : graphic_(graphic),
        stroke_(graphic.GetActiveStrokeRecord()),
        styleColor_(graphic.Style.StrokeColor) {}
  ~KeptStroke() {
    graphic_.GetActiveStrokeRecord() = stroke_;
    graphic_.Style.StrokeColor = styleColor_;
    // Comes after both values are back, so that the graphic is brought up to date with its own
    // stroke.
    graphic_.FlagRegen(0, 0, 0, 0);
    graphic_.Update(0, 0);
  }
  KeptStroke(const KeptStroke&) = delete;
  KeptStroke& operator=(const KeptStroke&) = delete;

 private:
  CGraphic& graphic_;
  STROKE stroke_;
  CColor6 styleColor_;
};

// Gives each graphic a stroke that shows; the strokes come back when the
// keeper goes.
std::vector<std::unique_ptr<KeptStroke>> MakeVisible(const std::vector<CGraphic*>& graphics) {
  // The caller must hold the returned keepers for as long as the strokes are needed; dropping the
  // result restores them at once.
  std::vector<std::unique_ptr<KeptStroke>> kept;
  for (CGraphic* g : graphics) {
    const bool stroked = g->IsStroked();
    const bool filled = g->IsFilled();
    // A fill shows without any stroke.
    if (filled) continue;
    if (stroked && g->GetStrokeWidth() >= kThinnestShownStroke) continue;
    // The keeper copies the stroke, so it must be made before the changes below. A stroke of 0.02
    // becomes 0.05, while one of 0.1 never gets here.
    kept.push_back(std::make_unique<KeptStroke>(*g));
    if (!stroked) g->SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
    g->SetStrokeWidth(kThinnestShownStroke, false, true);
  }
  return kept;
}

// The layout's other graphics hidden while the thumbnail is painted; those
// hidden before stay hidden.
class OthersHidden {
 public:
  OthersHidden(CLayoutEditor& editor, const std::vector<CGraphic*>& graphics) {
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (std::find(graphics.begin(), graphics.end(), g) != graphics.end()) continue;
      // Not recorded, so the destructor does not reveal what was hidden before.
      if (g->Type & EO_NODRAW) continue;
      g->SetNoDraw(1);
      hidden_.push_back(g);
    }
  }
  ~OthersHidden() {
    for (CGraphic* g : hidden_) g->ClearNoDraw(1);
  }
  OthersHidden(const OthersHidden&) = delete;
  OthersHidden& operator=(const OthersHidden&) = delete;

 private:
  std::vector<CGraphic*> hidden_;
};

FRECT CombinedBounds(const std::vector<CGraphic*>& graphics) {
  FRECT bounds{};
  // Starting from the zero rectangle would draw the layout's origin into the bounds, so the first
  // graphic sets them.
  bool first = true;
  for (CGraphic* g : graphics) {
    const FRECT b = CBaseGraphic::GetRotatedBounds(g);
    if (first) {
      bounds = b;
      first = false;
      continue;
    }
    bounds.left = std::min(bounds.left, b.left);
    // Layout coordinates grow upwards, so top is the larger value: tops of 5 and 6 with bottoms of
    // 4 and 2 give 6 and 2.
    bounds.top = std::max(bounds.top, b.top);
    bounds.right = std::max(bounds.right, b.right);
    bounds.bottom = std::min(bounds.bottom, b.bottom);
  }
  return bounds;
}

// The picture of the graphics alone into a JPEG or BMP file; false when
// none was painted.
bool WriteThumbnailFile(CLayoutEditor& editor, const std::vector<CGraphic*>& graphics,
                        const std::string& path) {
  const FRECT bounds = CombinedBounds(graphics);
  ImageBitmap picture;
  {
    // The block ends right after painting and brings the other graphics back before the picture is
    // saved.
    OthersHidden hidden(editor, graphics);
    // A size setting of 0 or less still asks for one pixel.
    picture = editor.PaintToBitmap(std::max(1, Globals.ThumbnailSize), false, &bounds);
  }
  if (!picture.IsAllocated() || !picture.ConvertDepth(24)) return false;
  const int format = Globals.JPEGSnapshots ? IMAGE_FORMAT_JPEG : IMAGE_FORMAT_BMP;
  return SaveImageBitmapFile(picture, path, format, JpegQualityOfFactor(kThumbnailJpegFactor));
}

// The graphics and their thumbnail as an XML layout beside the target,
// renamed over it once complete; false when it was not written (told: the
// user was shown why).
bool WriteObjectFile(CLayoutEditor& editor, const std::vector<CGraphic*>& graphics,
                     const std::string& path, const std::string& thumbnail, bool& told) {
  const std::string temp = path + ".new";
  CLayoutFile7XML file(&editor);
  // The file object keeps a pointer to the caller's vector, which must stay unchanged until the
  // save is done.
  file.GraphicsToSave = &graphics;
  file.Open(temp, DBFILE::create, &editor);
  // told stays false here, so Store shows its general message.
  if (!file.IsOpen()) return false;
  std::string error;
  file.AltSaveLayoutData(temp, thumbnail, error);
  file.Close();
  // The file is closed before it is renamed. The save error is tested first, so an incomplete file
  // never replaces an existing object.
  if (!error.empty() || !file.ReplaceTarget(temp, path, told)) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    if (!error.empty()) {
      AppMessageBox(FormatTemp511("%s\n\n%s", path.c_str(), error.c_str()), nullptr,
                    MB_OK | MB_ICONWARNING);
      told = true;
    }
    return false;
  }
  return true;
}

}  // namespace

CObjectLibraryItem::CObjectLibraryItem(const std::string& name) : name_(name) { LoadThumbnail(); }

CObjectLibraryItem::~CObjectLibraryItem() { magic_ = 0; }

std::string CObjectLibraryItem::GetFolder(bool createFolder) {
  std::string folder = GetDataFilePath(kObjectLibraryFolder);
  if (createFolder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
  }
  // Callers append the file name directly, so the folder must end in a separator.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string CObjectLibraryItem::GetPath(bool createFolder) {
  const std::string folder = GetFolder(createFolder);
  // A nameless item takes the next free name here and keeps it, so later calls give the same path.
  if (name_.empty()) name_ = CObjectLibrary::GetNextFreeName();
  return folder + name_ + kObjectFileExtension;
}

bool CObjectLibraryItem::LoadThumbnail() {
  thumbnail_.reset();
  scaled_.clear();
  readError_.clear();
  // Tested before GetPath, which would otherwise give the item a name.
  if (name_.empty()) return false;
  const std::string path = GetPath(false);
  std::error_code ec;
  // A file that does not exist yet is no read error, so no message is kept.
  if (!fs::exists(path, ec)) return false;
  const std::string text = ReadFileToString(path.c_str());
  CLayoutFile7XML reader;
  if (text.empty()) {
    readError_ = "The object file cannot be read.";
    return false;
  }
  // Parsed before the thumbnail is sought, to tell a damaged file, which gets a message, from a
  // sound one without a picture, which gets none.
  if (!reader.ParseText(text)) {
    readError_ = "The object file is damaged: " + reader.GetParseError();
    return false;
  }
  ImageBitmap picture;
  if (!CLayoutFile7XML().ReadThumbnail(path, picture) || !picture.IsAllocated()) return false;
  auto bitmap = std::make_unique<CLeadBitmap>();
  if (bitmap->Create(picture.Width(), picture.Height(), 24) != LEAD_SUCCESS) return false;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      bitmap->SetPixel(x, y, picture.GetPixel(x, y) | 0xFF000000u);
  // Handed over only when complete; each earlier return leaves the item without a thumbnail.
  thumbnail_ = std::move(bitmap);
  return true;
}

void CObjectLibraryItem::Draw(HDC dc, int x, int y, int width, int height, bool centre,
                              bool useCache) {
  if (!thumbnail_) {
    TextOut(dc, x, y, name_.c_str(), static_cast<int>(name_.size()));
    return;
  }
  const int pictureWidth = thumbnail_->GetWidth();
  const int pictureHeight = thumbnail_->GetHeight();
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) return;
  // The width sets the scale unless the height would overflow. In a cell of 40 by 33, a picture of
  // 100 by 50 scales by 0.4 to 40 by 20 and is centred 6 pixels down; one of 50 by 132 scales by
  // 0.25 to 12 by 33 and moves 13 pixels right.
  double scale = static_cast<double>(width) / pictureWidth;
  int left = x;
  int top = y;
  if (pictureHeight * scale > height) {
    scale = static_cast<double>(height) / pictureHeight;
    if (centre) left += static_cast<int>((width - pictureWidth * scale) / 2);
  } else if (centre) {
    top += static_cast<int>((height - pictureHeight * scale) / 2);
  }
  // A very long or thin picture could round down to 0, so one pixel is the least.
  const int drawnWidth = std::max(1, static_cast<int>(pictureWidth * scale));
  const int drawnHeight = std::max(1, static_cast<int>(pictureHeight * scale));
  const RECT target{left, top, left + drawnWidth, top + drawnHeight};
  if (!useCache) {
    PrintLeadBitmap(thumbnail_.get(), dc, target);
    return;
  }
  // Copies are kept by cell height, and LoadThumbnail clears them along with the picture. Looking
  // up a new height adds an empty slot, which is filled here.
  std::unique_ptr<CLeadBitmap>& copy = scaled_[height];
  if (!copy) {
    copy = std::make_unique<CLeadBitmap>();
    if (copy->CopyFrom(*thumbnail_) != LEAD_SUCCESS ||
        copy->Resample(drawnWidth, drawnHeight) != LEAD_SUCCESS) {
      copy.reset();
      // Without this the empty slot would stay in the map. copy refers to that slot and must not
      // be used afterwards; the full picture is printed instead and the next draw tries again.
      scaled_.erase(height);
      PrintLeadBitmap(thumbnail_.get(), dc, target);
      return;
    }
  }
  PrintLeadBitmap(copy.get(), dc, target);
}

bool CObjectLibraryItem::Store(CLayoutEditor& editor, const std::vector<CGraphic*>& graphics,
                               const std::string& path) {
  if (graphics.empty()) return false;
  const std::string thumbnail = MakeTempFileName("bm");
  bool written = false;
  bool told = false;
  {
    // The strokes that make the graphics show are stored with them; the
    // layout gets its own back when this block ends.
    const auto kept = MakeVisible(graphics);
    // A failed thumbnail does not stop the store: the object is then written without one.
    const bool pictured = !thumbnail.empty() && WriteThumbnailFile(editor, graphics, thumbnail);
    written = WriteObjectFile(editor, graphics, path, pictured ? thumbnail : std::string(), told);
  }
  std::error_code ec;
  if (!thumbnail.empty()) fs::remove(thumbnail, ec);
  if (!written || !fs::exists(path, ec)) {
    // The user has already seen the reason, so a second message is left out.
    if (told) return false;
    AppMessageBox(FormatTemp511("Unable to write file: %s", path.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return false;
  }
  editor.DBUpdate(kRedrawAll, nullptr);
  // Reads through GetPath and not through path, so the new picture appears only if path is the
  // item's own file.
  LoadThumbnail();
  return true;
}
