// AGGPathStore: a graphic's outline in its cache's pixels, as AGG paths:
// one path per loop of the generated node list, each with its orientation
// marker, its colour and, for loops that ended, a closed flag. Filling,
// feathering and stroking read the store; none of them reads the vectors.
//
// Colours are rgba doubles in the channel order of the engine's AGG pixel
// formats, which write the first channel into byte 0 of a pixel: a colour
// is kept as (blue, green, red, alpha). A path is fillable when it has no
// closed flag or its flag is 1; it is open when its marker is black.
#pragma once

#include <agg2/agg_color_rgba.h>
#include <agg2/agg_path_storage.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
namespace pixelcache {
struct ClipMapping;
}

class AGGPathStore {
 public:
  using Storage = agg::path_base<agg::vertex_block_storage<double, 8, 256>>;

  AGGPathStore() = default;

  // The default colour from the stroke colour (black without a model);
  // every path and vertex gone, the vectors' capacity kept.
  void Reset(const CColor6& stroke);
  // Ends the previous path and starts one with the marker (true: a
  // clockwise loop, shown blue) and a COLORREF colour or the default.
  void NewPath(bool clockwise, std::optional<COLORREF> colour = std::nullopt);
  // Rebuilds the store from the graphic's generated nodes mapped through
  // the clip mapping into cache pixels.
  void BuildFromNodes(CGraphic& graphic, const pixelcache::ClipMapping& mapping);
  // Every vertex (or those of path `index`) moved by (dx, dy).
  void Translate(double dx, double dy, int index = -1);

  // The paths of a selection added to a rasterizer (or any sink with
  // add_path(source, start)).
  enum class Selection { Fillable, All, OpenOnly };
  template <class Rasterizer, class Source>
  void AddPaths(Rasterizer& ras, Source& source, Selection selection, int index = -1) {
    for (int i = 0; i < PathCount(); ++i) {
      if (index >= 0 && i != index) continue;
      if (selection == Selection::Fillable && !IsFillable(i)) continue;
      if (selection == Selection::OpenOnly && !IsOpen(i)) continue;
      iterator = static_cast<std::uint32_t>(pathStarts[static_cast<std::size_t>(i)]);
      ras.add_path(source, iterator);
    }
  }

  int PathCount() const { return static_cast<int>(pathStarts.size()); }
  bool IsFillable(int i) const {
    return i >= static_cast<int>(closedFlags.size()) ||
           closedFlags[static_cast<std::size_t>(i)] == 1;
  }
  bool IsOpen(int i) const {
    const agg::rgba& m = markers[static_cast<std::size_t>(i)];
    return m.r == 0 && m.g == 0 && m.b == 0;
  }

  Storage vertices;
  std::uint32_t iterator = 0;
  std::vector<agg::rgba> markers;
  std::vector<agg::rgba> colours;
  std::vector<std::int32_t> closedFlags;
  std::vector<std::int32_t> pathStarts;
  agg::rgba defaultColour{0, 0, 0, 1};
  BYTE hasNodeColours = 0;
  BYTE lastClosed = 1;
};

// A COLORREF (red in the low byte) as a store colour (blue, green, red, 1).
agg::rgba StoreColour(COLORREF colour);
