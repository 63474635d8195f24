// The 3D effects of a graphic: their polygon lists rebuilt when needed and
// drawn through the 3D view in place of the ordinary drawing.
#include <memory>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/live/view3d/3DPolygonList.h"
#include "led/live/view3d/3DView.h"
#include "raster/fills/ImageFillCache.h"
#include "render/OutputRendering.h"

namespace {

Bevel3DMeshBuilder g_bevelBuilder = nullptr;
Convex3DMeshBuilder g_convexBuilder = nullptr;

// The 3D object's sides reach this far behind the outline, whatever the
// graphic's size.
constexpr double kObjectDepth = -10;

DPOINT3 LightOf(const Light3D& light) { return DPOINT3{light.x, light.y, light.z, light.Value}; }

// The lists are rebuilt when the side list is empty, the record asks or
// a bar edited a setting that changes geometry.
bool NeedsRebuild(const C3DPolygonList& sides, BYTE rebuild) {
  return sides.IsEmpty() || rebuild != 0 || C3DView::Get().rebuildRequest;
}

// The graphic's image fill as the face's texture: its picture from the
// image-fill library (full size while rendering for output); null without
// an image fill or when the picture cannot be had.
const CLeadBitmap* ImageFillTexture(const CGraphic& g) {
  const CBlender* blend = g.Blender;
  if (!blend || blend->Kind != BLEND_KIND_IMAGE_FILL) return nullptr;
  // The texture takes the fill's hue level alone (the library picture's
  // copy for it); the view copies the picture into its texture at once.
  if (const double hue = blend->FileSettings.TilingLevelHue; hue != 0)
    if (CTiledImage* entry =
            theImageFillLibrary.FindEntry(blend->GetTileFileName(), blend->GetTileFolder()))
      if (const CLeadBitmap* image =
              entry->GetModifiedImage(IsRenderingForOutput(), hue, 0, 0, 0, 0, 0))
        return image;
  const std::string path =
      CImageFillLibrary::FindImage(blend->GetTileFileName(), blend->GetTileFolder());
  if (path.empty()) return nullptr;
  return ImageFillCache::Get().Image(path, IsRenderingForOutput());
}

// The list in the graphic's own units placed on the layout as its outline
// is drawn (scale, origin, stretch, both slants and rotation), so that a
// slanted, sheared or turned part is shaded where its flat fill would be.
void PlaceOnLayout(C3DPolygonList& placed, const C3DPolygonList& own, const CGraphic& g) {
  placed.TransformedCopy(own, g.scale, g.xScale, g.Org.x, g.Org.y);
  if (g.Italic == 0 && g.Shear == 0 && g.Rotation == 0) return;
  for (std::size_t i = 0; i < own.vertices.size(); ++i) {
    FPOINT p(static_cast<float>(own.vertices[i].x), static_cast<float>(own.vertices[i].y));
    g.MapLocalToLayout(p);
    placed.vertices[i].x = p.x;
    placed.vertices[i].y = p.y;
  }
  placed.RecalcBounds();
}

void Prepare(C3DPolygonList& list, int id) {
  list.Clear();
  list.displayList = id;
}

// The face compiled into its list; a face too small to compile empties
// the list, so that no face of an earlier drawing is shown.
void CompileFace(C3DView& view, const C3DPolygonList& face) {
  const FRECT drawn = Render3DPolygons(face, k3DFlat, k3DFill);
  if (drawn.left == 0 && drawn.right == 0 && drawn.top == 0 && drawn.bottom == 0)
    view.EmptyList(face.displayList);
}

}  // namespace

void Set3DMeshBuilders(Bevel3DMeshBuilder bevel, Convex3DMeshBuilder convex) {
  g_bevelBuilder = bevel;
  g_convexBuilder = convex;
}

bool CGraphic::Build3DObjectMeshes(C3DPolygonList* face, C3DPolygonList* sides) {
  if (!(Flags5 & PF5_3D_OBJECT) || !face || !sides || !Vecs) return true;
  LIST* polyline = Vecs->ToPolyline(1.0);
  if (!polyline) return true;
  face->BuildFace(*polyline);
  sides->BuildSides(*polyline, kObjectDepth);
  LIST::Destroy(polyline);
  return true;
}

bool CGraphic::Draw3DBevel() {
  C3DView& view = C3DView::Get();
  if (!Has3DBevel() || !view.MakeCurrent(view.GetTarget().surface)) return false;
  if (NeedsRebuild(*Bevel.List2, Bevel.On)) {
    Prepare(*Bevel.List1, k3DFaceList);
    Prepare(*Bevel.List2, k3DSideList);
    if (g_bevelBuilder) g_bevelBuilder(this, Bevel.List1, Bevel.List2);
    view.rebuildRequest = false;
    Bevel.On = 0;
  }
  C3DPolygonList face, sides;
  PlaceOnLayout(face, *Bevel.List1, *this);
  PlaceOnLayout(sides, *Bevel.List2, *this);
  view.specularLevel = Bevel.ThirdRatio;
  view.shininess = static_cast<float>(Bevel.Count);
  // The viewport: what the lists cover on the layout (drawn unturned).
  FRECT covered = face.IsEmpty() ? sides.GetBounds() : face.GetBounds();
  if (!face.IsEmpty() && !sides.IsEmpty()) covered.Union(sides.GetBounds());
  if (!sides.IsEmpty() || !face.IsEmpty()) view.SetLayoutArea(covered);
  view.BeginOrtho(ImageFillTexture(*this));
  if (!view.IsDrawing()) return true;
  view.SetLight(LightOf(Bevel.Light));
  // The lists are drawn as they are compiled, in the fill colour with the
  // face's normal (0, 0, 1); the sides carry their own normals.
  view.PrepareFill();
  if (!view.IsTextured()) view.SetColorRef(GetFillColor().ToCOLORREF(), 1);
  CompileFace(view, face);
  view.CompileSides(sides, k3DFlat, k3DFill);
  view.End();
  return true;
}

bool CGraphic::DrawRealConvex() {
  C3DView& view = C3DView::Get();
  if (!Has3DConvex() || !view.MakeCurrent(view.GetTarget().surface)) return false;
  if (NeedsRebuild(*Convex3D.List, Convex3D.Flag)) {
    Prepare(*Convex3D.List, k3DSideList);
    if (g_convexBuilder) g_convexBuilder(this, Convex3D.List);
    view.rebuildRequest = false;
    Convex3D.Flag = 0;
  }
  C3DPolygonList surface;
  PlaceOnLayout(surface, *Convex3D.List, *this);
  view.specularLevel = Convex3D.Values[2];
  view.shininess = Convex3D.Values[3];
  if (!surface.IsEmpty()) view.SetLayoutArea(surface.GetBounds());
  view.BeginOrtho(ImageFillTexture(*this));
  if (!view.IsDrawing()) return true;
  view.SetLight(LightOf(Convex3D.Light));
  view.PrepareFill();
  if (!view.IsTextured()) view.SetColorRef(GetFillColor().ToCOLORREF(), 1);
  view.CompileSides(surface, k3DFlat, k3DFill);
  view.End();
  return true;
}

bool CGraphic::Draw3DObject() {
  C3DView& view = C3DView::Get();
  if (!Has3DObject() || !view.MakeCurrent(view.GetTarget().surface)) return false;
  const bool rebuilt = NeedsRebuild(*Tool3D.Link2, Tool3D.Rebuild);
  if (rebuilt) {
    Prepare(*Tool3D.Link1, k3DFaceList);
    Prepare(*Tool3D.Link2, k3DSideList);
    Build3DObjectMeshes(Tool3D.Link1, Tool3D.Link2);
    view.rebuildRequest = false;
    Tool3D.Rebuild = 0;
  }
  TraceMsg("orig object bounds: %s", Tool3D.Link1->GetBounds().Format());
  C3DPolygonList face, sides;
  face.TransformedCopy(*Tool3D.Link1, scale, xScale, Org.x, Org.y);
  sides.TransformedCopy(*Tool3D.Link2, scale, xScale, Org.x, Org.y);
  view.specularLevel = Tool3D.Specular;
  view.shininess = Tool3D.Shininess;
  // The object is centred on the origin, so that moving the graphic leaves
  // its picture as it was.
  const FRECT placed = face.GetBounds();
  const double cx = (placed.left + placed.right) / 2.0;
  const double cy = (placed.top + placed.bottom) / 2.0;
  face.Translate(-cx, -cy);
  sides.Translate(-cx, -cy);
  Tool3D.Rect1 = face.GetBounds();
  const FRECT& bounds = Tool3D.Rect1;
  const double centreX = (bounds.left + bounds.right) / 2.0;
  const double centreY = (bounds.top + bounds.bottom) / 2.0;
  // A rebuilt object is seen from the front at 1.2 times its width.
  if (rebuilt) Tool3D.Eye = DPOINT3{centreX, centreY, 1.2 * bounds.Width(), 0};
  TraceMsg("object bounds: %s", bounds.Format());
  view.BeginPerspective(Tool3D.Eye, DPOINT3{centreX, centreY, 0, 0}, bounds);
  if (!view.IsDrawing()) return true;
  view.SetLight(Tool3D.Light);
  // The front in the fill colour, the sides in grey 0x646464.
  view.PrepareFill();
  if (!view.IsTextured()) view.SetColorRef(GetFillColor().ToCOLORREF(), 1);
  CompileFace(view, face);
  view.SetColorRef(RGB(100, 100, 100), 1);
  view.CompileSides(sides, k3DFlat, k3DFill);
  view.End();
  return true;
}

bool CGraphic::Draw3DEffect() {
  if (Has3DBevel()) return Draw3DBevel();
  if (Has3DConvex()) return DrawRealConvex();
  if (Has3DObject()) return Draw3DObject();
  return false;
}
