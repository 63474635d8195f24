// C3DView: the off-screen OpenGL view, its cameras and light, the face
// tessellation and the side faces, and the copy back into the surface.
#include "led/live/view3d/3DView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "geometry/forms/ValueText.h"
#include "led/live/view3d/3DPolygonList.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gl/GLOffscreen.h"
#include "render/DIBRenderSurface.h"

namespace {

// A picture wider or higher than this is taken at the working size.
constexpr int kMostTextureSide = 1024;
constexpr int kWorkingTextureSide = 256;

// Rectangles that do not meet give an empty result, not an inverted one: a left of 10 and a right
// of 5 become 10 and 10.
RECT Intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Source-over of premultiplied pixels (what blending over a transparent
// clear colour leaves) onto the surface's pixels.
void CompositeOver(std::uint32_t* dest, const std::uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t s = src[i];
    const std::uint32_t a = s >> 24;
    if (a == 0) continue;
    if (a == 255) {
      dest[i] = s;
      continue;
    }
    const std::uint32_t d = dest[i];
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // Each channel, alpha included, is the source plus the uncovered share of the destination,
      // rounded. Source 128 at alpha 128 over 255 gives 128 + (255 * 127 + 127) / 255 = 255.
      const std::uint32_t c = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
      // The cap keeps a sum above 255 from carrying into the neighbouring channel.
      out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    dest[i] = out;
  }
}

// The tessellator's vertices made where contours cross; they live until
// the list is compiled.
std::deque<std::array<GLdouble, 3>>* g_combined = nullptr;

// Stores the crossing point and hands its address back to the tessellator. A deque is needed
// because push_back leaves its existing elements where they are, so addresses given out earlier
// stay valid. The weights are ignored: vertices carry nothing but coordinates.
void CombineCallback(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
  if (!g_combined) {
    *out = nullptr;
    return;
  }
  g_combined->push_back({coords[0], coords[1], coords[2]});
  *out = g_combined->back().data();
}

// The data is either an entry of the coords array in Render3DPolygons or a point made by
// CombineCallback; both are three doubles.
void VertexCallback(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void BeginCallback(GLenum type) { glBegin(type); }
void EndCallback() { glEnd(); }

using TessCallback = void (*)();

}  // namespace

C3DView& C3DView::Get() {
  static C3DView view;
  return view;
}

C3DView::C3DView() : gl_(std::make_unique<CGLOffscreen>()) {}

C3DView::~C3DView() = default;

// Readies the GL context at the surface's size. current_ is cleared first, so after a failure
// Begin returns early and the drawing methods that test drawing_ do nothing. The surface is kept
// as a plain pointer and written to in End, so it must live until then.
bool C3DView::MakeCurrent(CDIBRenderSurface* target) {
  current_ = false;
  if (!target || !target->IsAllocated()) return false;
  target_.surface = target;
  const int width = target->GetWidth();
  const int height = target->GetHeight();
  // Asked before the context is made current, because afterwards the size would match in either
  // case and new contexts could not be counted.
  const bool reuse = gl_->HasSize(width, height);
  if (!gl_->MakeCurrent(width, height)) {
    // A failure is traced once, not on every drawing; the next success arms the trace again.
    if (!failureTraced_) {
      TraceMsg("C3DView::MakeCurrent: %s; 3D effects are drawn flat", gl_->LastError().c_str());
      failureTraced_ = true;
    }
    return false;
  }
  if (!reuse) {
    ++contextCount_;
    TraceMsg("C3DView::MakeCurrent: %s context %dx%d (%s)", gl_->GetKind(), width, height,
             gl_->GetRenderer().c_str());
  }
  failureTraced_ = false;
  current_ = true;
  return true;
}

void C3DView::Release() {
  gl_->Release();
  current_ = false;
  drawing_ = false;
}

// Maps device pixels to layout units linearly. Device y grows downwards and layout y upwards, so
// heights are subtracted from the world's top. With a device 200 pixels wide over a world from 0
// to 50, pixel 40 becomes 10. An empty device rectangle gives a default FRECT.
FRECT C3DView::DeviceToLayout(const RECT& r) const {
  const RECT& d = target_.device;
  const FRECT& w = target_.world;
  const double dw = d.right - d.left;
  const double dh = d.bottom - d.top;
  FRECT out;
  if (dw <= 0 || dh <= 0) return out;
  const double sx = (w.right - w.left) / dw;
  const double sy = (w.top - w.bottom) / dh;
  out.left = static_cast<float>(w.left + (r.left - d.left) * sx);
  out.right = static_cast<float>(w.left + (r.right - d.left) * sx);
  out.top = static_cast<float>(w.top - (r.top - d.top) * sy);
  out.bottom = static_cast<float>(w.top - (r.bottom - d.top) * sy);
  return out;
}

// Limits the next Begin to a part of the layout, given in layout units; Begin uses the area once
// and clears it. An empty world leaves the area as it was.
void C3DView::SetLayoutArea(const FRECT& layout) {
  const RECT& d = target_.device;
  const FRECT& w = target_.world;
  const double ww = w.right - w.left;
  const double wh = w.top - w.bottom;
  if (ww <= 0 || wh <= 0) return;
  const double sx = (d.right - d.left) / ww;
  const double sy = (d.bottom - d.top) / wh;
  // Rounded outwards with one more pixel on each side, so that rounding cannot trim the drawing's
  // edge. At 4 pixels per unit from 0, a left of 10.1 gives 40.4, then 40, then 39.
  area_.left = static_cast<LONG>(std::floor(d.left + (layout.left - w.left) * sx)) - 1;
  area_.right = static_cast<LONG>(std::ceil(d.left + (layout.right - w.left) * sx)) + 1;
  area_.top = static_cast<LONG>(std::floor(d.top + (w.top - layout.top) * sy)) - 1;
  area_.bottom = static_cast<LONG>(std::ceil(d.top + (w.top - layout.bottom) * sy)) + 1;
}

void C3DView::BeginOrtho(const CLeadBitmap* image) {
  // The eye, the target and the bounds are read only in the perspective branch, so empty ones do
  // here.
  Begin(false, DPOINT3{}, DPOINT3{}, FRECT(), image);
}

void C3DView::BeginPerspective(const DPOINT3& eye, const DPOINT3& lookAt,
                               const FRECT& objectBounds) {
  Begin(true, eye, lookAt, objectBounds, nullptr);
}

// Uploads the picture as a GL texture and leaves texturing enabled. An empty picture answers false
// before any GL state is changed, and the drawing goes on untextured.
bool C3DView::BindTexture(const CLeadBitmap& image) {
  const int iw = image.GetWidth(), ih = image.GetHeight();
  if (iw <= 0 || ih <= 0) return false;
  // A large picture is taken at the working size of 256 x 256, so that
  // every drawing uploads a bounded texture.
  const bool shrink = iw > kMostTextureSide || ih > kMostTextureSide;
  // Both sides become 256 even when only one is too large. The changed proportions do no harm,
  // since Render3DPolygons stretches the whole texture over the face's bounds.
  const int w = shrink ? kWorkingTextureSide : iw, h = shrink ? kWorkingTextureSide : ih;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The half step samples the middle of each source block: for a width of 2048, column 0 reads
      // pixel 4 and column 255 reads pixel 2044.
      const int sx = shrink ? static_cast<int>((x + 0.5) * iw / w) : x;
      const int sy = shrink ? static_cast<int>((y + 0.5) * ih / h) : y;
      // 0xAARRGGBB, made opaque: B, G, R, A in memory.
      pixels[static_cast<std::size_t>(y) * w + x] = image.GetPixel(sx, sy) | 0xFF000000u;
    }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_TEXTURE_2D);
  GLuint name = 0;
  glGenTextures(1, &name);
  // Kept so that End can delete the texture.
  texture_ = name;
  glBindTexture(GL_TEXTURE_2D, name);
  CheckGLError("glBindTexture");
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  CheckGLError("glTexEnvf");
  // Only level 0 is loaded, so the filters ask for no mipmaps (a texture
  // that asks for them would show nothing).
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  CheckGLError("glTexParameterf GL_TEXTURE_MIN_FILTER");
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  CheckGLError("glTexParameterf GL_TEXTURE_MAG_FILTER");
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  CheckGLError("glTexImage2D");
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  CheckGLError("glTexParameterf S");
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  CheckGLError("glTexParameterf T");
  return true;
}

// Sets up viewport, camera and GL state for one drawing. drawing_ turns true only at the very end,
// so after an early return the methods that test it do nothing. A Begin that succeeded needs its
// End before the next one: End pops the matrix pushed here, deletes the texture and copies the
// pixels out.
void C3DView::Begin(bool perspective, const DPOINT3& eye, const DPOINT3& lookAt,
                    const FRECT& objectBounds, const CLeadBitmap* image) {
  drawing_ = false;
  if (!current_ || !target_.surface) return;
  // The viewport: the clip rectangle, cut to the caller's area, in device
  // pixels; then in the surface's pixels.
  RECT device = target_.clip;
  if (!IsEmpty(area_)) device = Intersection(device, area_);
  const int band = target_.bandOffset;
  // The surface may hold just a band of the device. With a band offset of 100, device row 130 is
  // surface row 30.
  RECT onSurface{device.left, device.top - band, device.right, device.bottom - band};
  const RECT whole{0, 0, gl_->GetWidth(), gl_->GetHeight()};
  onSurface = Intersection(onSurface, whole);
  // Cleared before the empty test, so that an area which shows nothing does not carry over to the
  // next drawing.
  area_ = RECT{0, 0, 0, 0};
  if (IsEmpty(onSurface)) return;
  viewport_ = onSurface;
  // Back in device rows, because DeviceToLayout works on the device rectangle and knows nothing of
  // bands.
  const RECT shown{onSurface.left, onSurface.top + band, onSurface.right, onSurface.bottom + band};
  const FRECT r = DeviceToLayout(shown);
  const int width = onSurface.right - onSurface.left;
  const int height = onSurface.bottom - onSurface.top;
  // GL counts rows from the bottom: in a context 200 high, a rectangle ending at row 150 starts at
  // GL row 50.
  const int glBottom = gl_->GetHeight() - onSurface.bottom;

  glMatrixMode(GL_MODELVIEW);
  // Paired with the pop in End. No return follows this push, so the two stay balanced.
  glPushMatrix();
  const GLfloat specular[4] = {specularLevel, specularLevel, specularLevel, 1};
  // GL accepts a shininess of 0 to 128 and rejects any other value with an error, leaving the old
  // one in force.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(shininess, 0.0f, 128.0f));
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glEnable(GL_LIGHT0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  // Lets glColor set the material while lighting is on; without it SetColorRef would have no
  // effect on lit faces.
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  textured_ = false;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double cx = (r.left + r.right) / 2.0;
  const double cy = (r.top + r.bottom) / 2.0;
  if (perspective) {
    const double aspect = r.top != r.bottom ? (r.right - r.left) / (r.top - r.bottom) : 1.0;
    gluPerspective(50, aspect, 1, 1000);
  } else {
    // Near and far are swapped, so depth grows with z in eye space: 0 maps to 0.5 and 250 to 0.75.
    // Under GL's default depth test the smaller z is therefore in front.
    glOrtho(r.left, r.right, r.bottom, r.top, 500, -500);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(onSurface.left, glBottom, width, height);
  glScissor(onSurface.left, glBottom, width, height);
  // glClear ignores the viewport but obeys the scissor, so this must be on before the clears below
  // to keep them inside the rectangle.
  glEnable(GL_SCISSOR_TEST);
  if (perspective) {
    // Used for the trace line only; the camera aims at lookAt.
    const DPOINT3 centre{(objectBounds.left + objectBounds.right) / 2.0,
                         (objectBounds.top + objectBounds.bottom) / 2.0, 0, 0};
    TraceMsg("Eye: %s   ObjectCenter: %s  WorldCenter: %s", Format3DPoint(eye),
             Format3DPoint(lookAt), Format3DPoint(centre));
    gluLookAt(eye.x, eye.y, eye.z, lookAt.x, lookAt.y, lookAt.z, 0, 1, 0);
  } else {
    // The eye above the centre, then moved back: layout units map one to
    // one onto the viewport.
    gluLookAt(cx, cy, 10, cx, cy, 0, 0, 1, 0);
    // The look-at shifts the scene by (-cx, -cy, -10). This gives x and y back, so only z stays
    // lowered by 10.
    glTranslatef(static_cast<GLfloat>(cx), static_cast<GLfloat>(cy), 0);
  }
  // Transparent black, so that pixels nothing was drawn on have alpha 0 and CompositeOver skips
  // them.
  glClearColor(0, 0, 0, 0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClear(GL_COLOR_BUFFER_BIT);
  // The picture shows in its own colours, lit.
  if (image && BindTexture(*image)) {
    textured_ = true;
    // The texture is multiplied by the lit colour, so white leaves its hues unchanged.
    glColor4f(1, 1, 1, 1);
  }
  drawing_ = true;
}

// Sets light 0 for the faces drawn afterwards. GL transforms the position by the matrix in force
// at this call, so it must come after Begin has placed the camera.
void C3DView::SetLight(const DPOINT3& light) {
  if (!drawing_) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const GLfloat ambient[4] = {0.03f, 0.03f, 0.03f, 1};
  // The fourth component 0 makes this a direction: the light falls in parallel from infinitely far
  // away, and only the ratio of x, y and z counts.
  const GLfloat position[4] = {static_cast<GLfloat>(light.x), static_cast<GLfloat>(light.y),
                               static_cast<GLfloat>(light.z), 0};
  const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glPopMatrix();
}

// Draws a wire sphere at the light's place relative to the origin. It also changes light 0's
// ambient level and position; popping the matrix does not undo that, so faces drawn later are lit
// by these values until SetLight is called again.
void C3DView::DrawLightMarker(const DPOINT3& light, double radius, const DPOINT3& origin) {
  if (!drawing_) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(origin.x, origin.y, origin.z);
  const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1};
  const GLfloat position[4] = {static_cast<GLfloat>(light.x), static_cast<GLfloat>(light.y),
                               static_cast<GLfloat>(light.z), 0};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glTranslated(light.x, light.y, light.z);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  GLUquadric* sphere = gluNewQuadric();
  if (sphere) {
    gluSphere(sphere, radius, 10, 10);
    gluDeleteQuadric(sphere);
  }
  // The polygon mode is not part of the matrix stack, so it is put back by hand.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
}

// Draws a wire cube, dark at z 0 and darker at z equal to size, and then the x, y and z axes in
// red, green and blue, each 2 units long.
void C3DView::DrawReferenceBox(double size, const DPOINT3& origin) {
  if (!drawing_) return;
  const GLdouble s = size;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(origin.x, origin.y, origin.z);
  // A second push, so that the shift by -0.5 applies to the cube alone and the axes start at the
  // origin itself.
  glPushMatrix();
  glTranslated(-0.5, -0.5, 0);
  glColor3d(0.3, 0.3, 0.3);
  glBegin(GL_LINE_STRIP);
  glVertex3d(0, 0, 0);
  glVertex3d(s, 0, 0);
  glVertex3d(s, s, 0);
  glVertex3d(0, s, 0);
  glVertex3d(0, 0, 0);
  glEnd();
  glColor3d(0.2, 0.2, 0.2);
  glBegin(GL_LINE_STRIP);
  glVertex3d(0, 0, s);
  glVertex3d(s, 0, s);
  glVertex3d(s, s, s);
  glVertex3d(0, s, s);
  glVertex3d(0, 0, s);
  glEnd();
  glBegin(GL_LINES);
  for (const auto& corner : {std::array<double, 2>{0, 0}, {s, 0}, {s, s}, {0, s}}) {
    glVertex3d(corner[0], corner[1], 0);
    glVertex3d(corner[0], corner[1], s);
  }
  glEnd();
  glPopMatrix();
  glBegin(GL_LINES);
  glColor3d(1, 0, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(2, 0, 0);
  glColor3d(0, 1, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 2, 0);
  glColor3d(0, 0, 1);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0, 2);
  glEnd();
  glPopMatrix();
}

// Draws the side faces, splitting the list at its flagged vertices; vertices before the first flag
// belong to no face. It does not test drawing_, which CompileSides does before calling it.
void C3DView::DrawQuads(const C3DPolygonList& sides, int shadeModel, int polygonMode) {
  const int count = sides.GetCount();
  if (count <= 3) return;
  glShadeModel(static_cast<GLenum>(shadeModel));
  glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode));
  // The side faces: the first vertex of each flagged. The quads go out as
  // one batch; a face the bevel builder closed with another number of
  // vertices is its own polygon, so that it does not shift the quads after
  // it. Each face is lit by its own normal.
  std::vector<int> starts;
  for (int i = 0; i < count; ++i)
    if (sides[i].flags & 1) starts.push_back(i);
  auto faceNormal = [&sides, count](int i) {
    // A face that starts fewer than four vertices before the end, such as a triangle at 4 in a
    // list of 7, would read past the list. It takes the normal of vertices 1 to 3, which exist
    // because the count is above 3.
    if (i + 3 >= count) return ComputeNormal(sides[1], sides[2], sides[3]);
    const DPOINT3& a = sides[i + 1];
    const DPOINT3& b = sides[i + 2];
    const DPOINT3& c = sides[i + 3];
    // When the second and third points coincide, as on a side of no height, their triangle has no
    // area; the first point then stands in for the second.
    DPOINT3 n = (a.x == b.x && a.y == b.y && a.z == b.z) ? ComputeNormal(sides[i], b, c)
                                                         : ComputeNormal(a, b, c);
    // A face seen from the front is lit on its front: a normal that the
    // winding of the builder turned away from the viewer is turned back,
    // so that a slope facing the light is bright whichever way its
    // outline runs.
    if (n.z < 0) {
      n.x = -n.x;
      n.y = -n.y;
      n.z = -n.z;
    }
    return n;
  };
  auto emit = [&sides](int from, int to, const DPOINT3& n) {
    glNormal3f(static_cast<GLfloat>(n.x), static_cast<GLfloat>(n.y), static_cast<GLfloat>(n.z));
    for (int i = from; i < to; ++i) {
      const DPOINT3& v = sides[i];
      glVertex3f(static_cast<GLfloat>(v.x), static_cast<GLfloat>(v.y), static_cast<GLfloat>(v.z));
    }
  };
  auto endOf = [&starts, count](std::size_t k) {
    // The last face runs to the end of the list.
    return k + 1 < starts.size() ? starts[k + 1] : count;
  };
  // With starts 0, 4 and 7 in a list of 11, the faces at 0 and 7 go into this batch, and the
  // triangle at 4 is left to the loop below.
  glBegin(GL_QUADS);
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (endOf(k) - starts[k] == 4) emit(starts[k], endOf(k), faceNormal(starts[k]));
  glEnd();
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const int n = endOf(k) - starts[k];
    // Quads are already drawn, and fewer than three vertices make no face.
    if (n == 4 || n < 3) continue;
    glBegin(GL_POLYGON);
    emit(starts[k], endOf(k), faceNormal(starts[k]));
    glEnd();
  }
}

// Draws the sides now and records them under the list's number for replay. Too few vertices still
// replace the old list, with an empty one.
void C3DView::CompileSides(const C3DPolygonList& sides, int shadeModel, int polygonMode) {
  if (!drawing_) return;
  glNewList(static_cast<GLuint>(sides.displayList), GL_COMPILE_AND_EXECUTE);
  DrawQuads(sides, shadeModel, polygonMode);
  glEndList();
}

// Replaces the list with one that holds no commands, so replaying that number draws nothing.
void C3DView::EmptyList(int listId) {
  if (!drawing_) return;
  glNewList(static_cast<GLuint>(listId), GL_COMPILE);
  glEndList();
}

void C3DView::PrepareFill() {
  if (!drawing_) return;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Faces the viewer. The tessellated face sends no normals of its own, so it is lit by this one.
  glNormal3f(0, 0, 1);
}

// Scales each channel from 0..255 to 0..1, so 51 becomes 0.2. It does not test drawing_, so a GL
// context must be current.
void C3DView::SetColorRef(COLORREF colour, float alpha) {
  glColor4f(GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f,
            alpha);
}

// Finishes the drawing and blends it onto the surface. drawing_ is cleared first, so a second End
// does nothing.
void C3DView::End() {
  if (!drawing_) return;
  drawing_ = false;
  if (texture_ != 0) {
    const GLuint name = texture_;
    glDeleteTextures(1, &name);
    texture_ = 0;
  }
  textured_ = false;
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glDisable(GL_SCISSOR_TEST);
  // Reading the pixels back waits for the drawing to finish.
  CDIBRenderSurface* surface = target_.surface;
  const int width = viewport_.right - viewport_.left;
  const int height = viewport_.bottom - viewport_.top;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  gl_->ReadPixels(viewport_.left, viewport_.top, width, height, pixels.data(), width);
  for (int row = 0; row < height; ++row) {
    DWORD* line = surface->GetScanLine(viewport_.top + row);
    // A row the surface has no line for is skipped; the others are still blended.
    if (!line) continue;
    CompositeOver(reinterpret_cast<std::uint32_t*>(line) + viewport_.left,
                  pixels.data() + static_cast<std::size_t>(row) * width, width);
  }
}

// Tessellates the face, whose contours may be concave or have holes, while drawing and recording
// it under its list number. The result is the x and y bounds of its vertices. With three vertices
// or fewer it returns before glNewList, so an earlier list of that number stays as it was.
FRECT Render3DPolygons(const C3DPolygonList& face, int shadeModel, int polygonMode) {
  TraceMsg("Render3DPolygons: Bounds = %s", face.GetBounds().Format());
  const int count = face.GetCount();
  if (count <= 3) {
    TraceMsg("Render3DPolygons: count = %d!", count);
    return FRECT();
  }
  GLUtesselator* tess = gluNewTess();
  if (!tess) return FRECT();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&BeginCallback));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&VertexCallback));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(&EndCallback));
  // Contours that cross each other need the crossing points, which the
  // tessellator asks for; without them such a face would be dropped.
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<TessCallback>(&CombineCallback));
  std::deque<std::array<GLdouble, 3>> combined;
  // Points at a local, so it is reset before returning; the callbacks run only in between.
  g_combined = &combined;
  // The tessellator keeps pointers to the coordinates until the polygon
  // ends.
  std::vector<std::array<GLdouble, 3>> coords(static_cast<std::size_t>(count));
  const bool textured = C3DView::Get().IsTextured();
  glNewList(static_cast<GLuint>(face.displayList), GL_COMPILE_AND_EXECUTE);
  glShadeModel(static_cast<GLenum>(shadeModel));
  if (textured) {
    // The picture once over the face's bounds, upright: s from left to
    // right, t from the top (the picture's first row) down.
    const FRECT b = face.GetBounds();
    const double w = b.right - b.left, h = b.top - b.bottom;
    // A face without width or height would divide by zero below, so it gets no texture
    // coordinates.
    if (w != 0 && h != 0) {
      // For bounds from 10 to 30 this is s = 0.05x - 0.5, which is 0 at the left edge and 1 at the
      // right.
      const GLdouble sPlane[4] = {1 / w, 0, 0, -b.left / w};
      // For a top of 50 and a bottom of 10 this is t = 1.25 - 0.025y, which is 0 at the top and 1
      // at the bottom.
      const GLdouble tPlane[4] = {0, -1 / h, 0, b.top / h};
      glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
      glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
      glTexGendv(GL_S, GL_OBJECT_PLANE, sPlane);
      glTexGendv(GL_T, GL_OBJECT_PLANE, tPlane);
      glEnable(GL_TEXTURE_GEN_S);
      glEnable(GL_TEXTURE_GEN_T);
    }
  }
  gluTessBeginPolygon(tess, nullptr);
  glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode));
  DPOINT3 normal = ComputeNormal(face[0], face[1], face[2]);
  FRECT bounds;
  bool contour = false;
  for (int i = 0; i < count; ++i) {
    const DPOINT3& v = face[i];
    // The first vertex opens a contour even without a flag, since GLU accepts vertices only inside
    // one.
    if (v.flags != 0 || !contour) {
      if (contour) gluTessEndContour(tess);
      gluTessBeginContour(tess);
      contour = true;
      // Taken afresh from the first three points of each contour; points in one line give (0, 0,
      // 1).
      if (v.flags != 0 && i + 2 < count) normal = ComputeNormal(v, face[i + 1], face[i + 2]);
    }
    bounds.AddPoint(FPOINT(static_cast<float>(v.x), static_cast<float>(v.y)));
    // The array got its full size beforehand, so the addresses passed on do not move.
    coords[static_cast<std::size_t>(i)] = {v.x, v.y, v.z};
    // Tells the tessellator which plane to work in; it does not set the normal used for lighting.
    gluTessNormal(tess, normal.x, normal.y, normal.z);
    gluTessVertex(tess, coords[static_cast<std::size_t>(i)].data(),
                  coords[static_cast<std::size_t>(i)].data());
  }
  if (contour) gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  if (textured) {
    // The sides that follow are not textured.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_2D);
  }
  glEndList();
  gluDeleteTess(tess);
  g_combined = nullptr;
  return bounds;
}

// The unit cross product of the edges p1 to p0 and p2 to p1. Points running counter-clockwise as
// seen from +z give a positive z: (0,0,0), (1,0,0), (1,1,0) yield (0, 0, 1).
DPOINT3 ComputeNormal(const DPOINT3& p0, const DPOINT3& p1, const DPOINT3& p2) {
  const double ux = p0.x - p1.x, uy = p0.y - p1.y, uz = p0.z - p1.z;
  const double vx = p1.x - p2.x, vy = p1.y - p2.y, vz = p1.z - p2.z;
  const double nx = uy * vz - uz * vy;
  const double ny = uz * vx - ux * vz;
  const double nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  DPOINT3 n;
  // Coinciding or collinear points have no normal. Facing the viewer is the fallback, which also
  // avoids dividing by zero.
  if (length == 0 || !std::isfinite(length)) {
    n.z = 1;
    return n;
  }
  n.x = static_cast<float>(nx / length);
  n.y = static_cast<float>(ny / length);
  n.z = static_cast<float>(nz / length);
  return n;
}

// Traces the pending GL error, if there is one, with the name of the call just made; it does not
// stop the drawing.
void CheckGLError(const char* text) {
  if (const unsigned code = TakeGLError())
    TraceMsg("GL Error code on '%s': 0x%X", text ? text : "", code);
}
