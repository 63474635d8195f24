#include "debug/FastRaster.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/dialogs/SimpleProgress.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/TiffFile.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "render/UserCancel.h"

int ConvertOutputScanline(unsigned char* out, const unsigned char* source, int /*row*/,
                          int bitsPerPixel, bool swap, int widthPixels, int bytesPerRow,
                          bool premultiply) {
  if (!out || !source || bytesPerRow < 0) return 0;
  std::memcpy(out, source, static_cast<std::size_t>(bytesPerRow));
  if (bitsPerPixel == 32) {
    for (int x = 0; x < widthPixels && (x + 1) * 4 <= bytesPerRow; ++x) {
      unsigned char* p = out + x * 4;
      if (swap) std::swap(p[0], p[2]);
      const unsigned a = p[3];
      if (premultiply && a < 255)
        for (int c = 0; c < 3; ++c) p[c] = a ? static_cast<unsigned char>((p[c] * a) >> 8) : 0;
    }
  } else if (bitsPerPixel == 24) {
    for (int x = 0; x < widthPixels && (x + 1) * 4 <= bytesPerRow; ++x) {
      const unsigned char* p = source + x * 4;
      unsigned char* q = out + x * 3;
      q[0] = swap ? p[2] : p[0];
      q[1] = p[1];
      q[2] = swap ? p[0] : p[2];
    }
  }
  return 1;
}

std::string FastRasterizeToTIFF(CLayoutEditor& editor, int dpi) {
  const int width = static_cast<int>(dpi * editor.m_PageWidth);
  const int height = static_cast<int>(dpi * editor.m_PageHeight);
  if (dpi <= 0 || width <= 0 || height <= 0) return {};
  CDIBRenderSurface surface;
  CSimpleProgress progress(editor.GetWorkWindow(), "Fast Rasterize", "", height);
  {
    COffscreenRenderScope output;
    try {
      RENDERRECTARGS args;
      args.target = &surface;
      args.width = width;
      args.height = height;
      args.progressWindow = progress.GetDialog();
      editor.RenderRect(args);
    } catch (const std::string& text) {
      AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    } catch (const char* text) {
      AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING);
    } catch (const std::exception& error) {
      AppMessageBox(TranslateText(error.what()), nullptr, MB_OK | MB_ICONWARNING);
    } catch (const UserCancel&) {
      // Escape during the rendering: the rows drawn so far are written.
    }
  }
  ResetRenderCaches();
  editor.RegenAllGraphics(false, false);
  if (surface.GetWidth() != width || surface.GetHeight() != height) return {};

  const std::string path = GetDataFilePath("fast.tif");
  const std::string temporary = path + ".part";
  std::vector<unsigned char> line(static_cast<std::size_t>(width) * 4 + 10);
  std::string error;
  const int written = WriteTiffImage(
      temporary, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 4, 1,
      static_cast<float>(dpi),
      [&](std::uint32_t row) -> const unsigned char* {
        const auto* pixels =
            reinterpret_cast<const unsigned char*>(surface.GetPixelPtr(0, static_cast<int>(row)));
        if (!pixels) return nullptr;
        // A row that cannot be converted goes out as the buffer holds it.
        ConvertOutputScanline(line.data(), pixels, static_cast<int>(row), 32, true, width,
                              width * 4, true);
        return line.data();
      },
      [&](std::uint32_t) {
        ProcessDialogStep(progress.GetDialog());
        editor.GetPaintProgress().Step(1);
      },
      &error);
  std::error_code ignored;
  if (written != kTiffWritten) {
    std::filesystem::remove(temporary, ignored);
    if (!error.empty()) AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    return {};
  }
  std::filesystem::rename(temporary, path, ignored);
  return ignored ? std::string() : path;
}
