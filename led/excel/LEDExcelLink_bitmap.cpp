// The layout's picture on the report workbook: rendered with the raster
// engine into a PNG file of "led_img" in the data folder and placed as the
// picture "TBNeonImage". Only the picture placed last in each workbook keeps
// its file; the one it replaces is deleted.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "document/LayoutFileEditor.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/excel/LEDExcelLink.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/Timers.h"
#include "raster/ExportRendering.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureHeight = 1000;

// The LED graphics' bounds grown by 0.03 of their size on each side; false
// without any.
bool LEDBounds(CEditorLink& editor, FRECT& bounds) {
  bool any = false;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!HasLEDModules(g)) continue;
    const FRECT r = CBaseGraphic::GetRotatedBounds(g);
    if (!any)
      bounds = r;
    else
      bounds.Union(r);
    any = true;
  }
  if (!any) return false;
  const float dx = bounds.Width() * 0.03f, dy = bounds.Height() * 0.03f;
  bounds.left -= dx;
  bounds.right += dx;
  bounds.top += dy;
  bounds.bottom -= dy;
  return true;
}

// The current layout rendered 1000 pixels high: the selected object alone
// when there is one, else the LED graphics' bounds under
// "Globals.AutoCropExcelRender", else the whole page.
bool RenderLayoutPicture(ImageBitmap& picture) {
  // The current part editor when it is a layout editor, which paints the
  // picture.
  CEditorLink* editor = CEditorLink::GetCurrent();
  auto* layout = dynamic_cast<CLayoutFileEditor*>(editor);
  if (!layout) return false;
  FRECT area;
  const bool selected = editor->GetCurrentObject() != nullptr;
  FRECT ledBounds;
  const bool haveLED = LEDBounds(*editor, ledBounds);
  if (selected)
    area = CBaseGraphic::GetRotatedBounds(editor->GetCurrentObject());
  else if (Globals.AutoCropExcelRender && haveLED)
    area = ledBounds;
  else
    area = editor->GetGraphicsExtent(true, 0.0f);
  if (area.Width() <= 0 || area.Height() <= 0) return false;
  // The longer side is the size asked for; the height is to be 1000.
  const double aspect = static_cast<double>(area.Width()) / area.Height();
  const int size =
      aspect > 1 ? static_cast<int>(std::min(kPictureHeight * aspect, 8000.0)) : kPictureHeight;
  const int mode = Globals.DrawingMode;
  SelectDrawingEngine(kRasterDrawingMode, true);
  {
    CExportRenderingScope exportRendering;
    picture = layout->PaintToBitmap(size, selected, selected ? nullptr : &area);
  }
  SelectDrawingEngine(mode, true);
  return picture.IsAllocated() && picture.Width() > 0 && picture.Height() > 0;
}

// A new file name in "led_img" from the millisecond tick.
std::string NewPictureFile() {
  const std::string folder = GetDataFilePath("led_img");
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (;;) {
    const std::string name =
        JoinPath(folder.c_str(), (std::to_string(GetTickCount()) + ".png").c_str());
    if (!fs::exists(name, ec)) return name;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::string CLEDExcelLink::PictureSheet() const {
  return bitmapSheet_ == sheet_ ? sheet_ : bitmapSheet_;
}

void CLEDExcelLink::ExportBitmap() {
  // The report rows first: a summary rebuilt by the refresh writes them.
  const std::uint8_t autoUpdate = config_.AutoUpdate;
  config_.AutoUpdate = 1;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnListRefresh(false);
  config_.AutoUpdate = autoUpdate;

  if (!IsConnected() && !Connect()) return;
  if (!sheetsReady_) return;
  if (config_.IncludeBitmap) {
    ImageBitmap picture;
    if (RenderLayoutPicture(picture)) {
      const std::string file = NewPictureFile();
      picture.ConvertDepth(24);
      if (SaveImageBitmapFile(picture, file, IMAGE_FORMAT_PNG, 0)) {
        const std::string sheet = PictureSheet();
        const std::vector<std::string> names = backend_->PictureNames(sheet);
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == kLEDExcelPictureName || names[i] == kLEDExcelOldPictureName) {
            backend_->DeletePicture(sheet, static_cast<int>(i));
            break;
          }
        const double ratio =
            picture.Width() ? static_cast<double>(picture.Height()) / picture.Width() : 1.0;
        const double height = config_.BitmapHeight;
        backend_->InsertPicture(sheet, file, kLEDExcelPictureName, std::atof(config_.BitmapCol),
                                std::atof(config_.BitmapRow), height / ratio, height);
        // Only the current picture keeps its file.
        std::string& last = pictures_[backend_->CurrentFile()];
        std::error_code ec;
        if (!last.empty() && last != file) fs::remove(last, ec);
        last = file;
      }
    }
  }
  if (Flush()) backend_->Show();
}
