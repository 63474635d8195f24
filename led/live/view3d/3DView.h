// C3DView: the one 3D view of the program. Graphics with a 3D effect are
// drawn with OpenGL into an off-screen framebuffer (platform/gl) over the
// part of the surface being painted, and the result is laid over that
// surface's pixels. Every drawing follows one frame: MakeCurrent on the
// target, BeginOrtho or BeginPerspective, SetLight, compile and call the
// display lists, End.
//
// The target says where the layout lies on the surface: the layout
// rectangle that the device rectangle shows, the clip rectangle, and the
// device row of the surface's first row. The framebuffer has the target's
// size and is kept while that size stays; drawing, clearing and reading
// back touch only the viewport (the clip rectangle cut to the area the
// caller names).
//
// When no OpenGL context can be made, MakeCurrent answers false (traced
// once) and the callers draw the graphic flat. Exactly one instance
// (Get); user-interface thread only; one Begin .. End at a time.
#pragma once

#include <memory>

#include "geometry/Point3D.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class C3DPolygonList;
class CDIBRenderSurface;
class CGLOffscreen;
class CLeadBitmap;

// Shade models and polygon modes, OpenGL's values.
constexpr int k3DFlat = 0x1D00;    // GL_FLAT
constexpr int k3DSmooth = 0x1D01;  // GL_SMOOTH
constexpr int k3DFill = 0x1B02;    // GL_FILL
constexpr int k3DLine = 0x1B01;    // GL_LINE

// Display-list names shared by every 3D drawing.
constexpr int k3DFaceList = 5;
constexpr int k3DSideList = 6;

struct View3DTarget {
  CDIBRenderSurface* surface = nullptr;
  FRECT world;              // layout units shown by the device rectangle
  RECT device{0, 0, 0, 0};  // device pixels
  RECT clip{0, 0, 0, 0};    // device pixels drawn into
  int bandOffset = 0;       // device row of the surface's row 0
};

class C3DView {
 public:
  static C3DView& Get();
  ~C3DView();

  // The surface and mapping of the coming drawings.
  void SetTarget(const View3DTarget& target) { target_ = target; }
  const View3DTarget& GetTarget() const { return target_; }
  // Narrows the viewport of the next Begin to these device pixels (within
  // the clip rectangle); an empty rectangle takes the whole clip.
  void SetArea(const RECT& device) { area_ = device; }
  // The same for a rectangle of layout units (a pixel of margin added).
  void SetLayoutArea(const FRECT& layout);

  // A context and a framebuffer of the target's size, current; false when
  // none can be made.
  bool MakeCurrent(CDIBRenderSurface* target);
  // Deletes the context and its framebuffer.
  void Release();
  // Whether the last MakeCurrent made the context current.
  bool IsCurrent() const { return current_; }
  // The kind of the context ("Qt", "EGL"), empty without one.
  // Only the tests call it; defined in tests/support/probes.
  const char* GetContextKind() const;
  // How many contexts were made (a target of another size makes another).
  int GetContextCount() const { return contextCount_; }

  // The orthographic view: layout units one to one over the viewport, the
  // eye on +z. The perspective view: 50 degrees from the eye to the look-at
  // point. Both clear the viewport (transparent) and light the scene.
  // With an image, its picture is the texture of the faces drawn until
  // End (untextured when it has no pixels).
  void BeginOrtho(const CLeadBitmap* image = nullptr);
  void BeginPerspective(const DPOINT3& eye, const DPOINT3& lookAt, const FRECT& objectBounds);
  // Light 0: directional, shining from the direction (x, y, z).
  void SetLight(const DPOINT3& light);
  // The tools' light preview: a wire sphere at the light and a reference
  // box with the three axes, both placed from the origin given (layout
  // units); the light's direction does not depend on it.
  void DrawLightMarker(const DPOINT3& light, double radius, const DPOINT3& origin = {});
  void DrawReferenceBox(double size, const DPOINT3& origin = {});
  // Issues the side faces of a side list (inside a display list being
  // compiled, or drawn at once), each lit by its own normal.
  void DrawQuads(const C3DPolygonList& sides, int shadeModel, int polygonMode);
  // The side list compiled into its display list and drawn meanwhile.
  void CompileSides(const C3DPolygonList& sides, int shadeModel, int polygonMode);
  // Empties a display list (a face that compiled nothing leaves no face of
  // an earlier drawing behind).
  void EmptyList(int listId);
  // Filled polygons, front and back, and the normal (0, 0, 1).
  void PrepareFill();
  void SetColorRef(COLORREF colour, float alpha);
  // Lays the viewport's pixels over the target and releases the view.
  void End();

  bool IsTextured() const { return textured_; }
  // Between a Begin that found a viewport and its End.
  bool IsDrawing() const { return drawing_; }
  const RECT& GetViewport() const { return viewport_; }

  float specularLevel = 0.4f;
  float shininess = 50;
  // Set by the 3D tools' bars when a setting that changes geometry was
  // edited; the next 3D drawing rebuilds its lists and clears it.
  bool rebuildRequest = false;

 private:
  C3DView();
  void Begin(bool perspective, const DPOINT3& eye, const DPOINT3& lookAt, const FRECT& objectBounds,
             const CLeadBitmap* image);
  // The image's pixels (opaque) as the bound texture; false without pixels.
  bool BindTexture(const CLeadBitmap& image);
  // The layout rectangle of device pixels under the target's mapping.
  FRECT DeviceToLayout(const RECT& r) const;

  std::unique_ptr<CGLOffscreen> gl_;
  View3DTarget target_;
  RECT area_{0, 0, 0, 0};
  RECT viewport_{0, 0, 0, 0};  // surface pixels
  bool current_ = false;
  bool drawing_ = false;
  bool textured_ = false;
  unsigned texture_ = 0;  // the texture name held from Begin to End
  bool failureTraced_ = false;
  int contextCount_ = 0;
};

// Compiles a face list into its display list, drawing it meanwhile in the
// current colour and normal: its contours tessellated
// (odd winding), flat or smooth, filled or as lines; with the view
// textured, the texture spread once over the face's bounds, upright. A list of three
// vertices or fewer compiles nothing (traced) and answers an empty
// rectangle; otherwise answers the bounds of the vertices.
FRECT Render3DPolygons(const C3DPolygonList& face, int shadeModel, int polygonMode);
// The unit normal of the plane through three points: (p0 - p1) x (p1 - p2),
// each component rounded to single precision. Three points on one line
// give (0, 0, 1).
DPOINT3 ComputeNormal(const DPOINT3& p0, const DPOINT3& p1, const DPOINT3& p2);
// Traces "GL Error code on '<text>': 0x<code>" for a pending OpenGL error.
void CheckGLError(const char* text);
