/*
 * Makes an OpenGL context that needs no window, gives it a framebuffer object to draw into and
 * copies the pixels back out. MakeCurrent is the way in: it makes the context on first use, makes
 * it current and rebuilds the framebuffer when the size differs from width_ and height_. Impl
 * holds either Qt's objects or the EGL handles, and the other members branch on which it has.
 * ReadPixels and GetRenderer act on the current context, so they belong after a successful
 * MakeCurrent. A step that fails in MakeCurrent leaves its reason in error_.
 */
#include "platform/gl/GLOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <vector>

namespace {

// While true, MakeContext tries Qt first; when false it goes straight to the surfaceless EGL
// display.
bool g_qtAllowed = true;

// The framebuffer calls of OpenGL 3.0, reached through EGL for the
// surfaceless context (the fixed-function headers do not declare them).
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

  // Succeeds only when every entry point was found, so callers need not test the pointers one by
  // one. MakeContext runs it with the new context already current.
  bool Load() {
    auto get = [](const char* name) { return eglGetProcAddress(name); };
    genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
    deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
    bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
    genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
    deleteRenderbuffers =
        reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
    bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
    renderbufferStorage =
        reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
    framebufferRenderbuffer =
        reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
    checkFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
           deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
           framebufferRenderbuffer && checkFramebufferStatus;
  }
};

}  // namespace

bool CGLOffscreen::disabled_ = false;

// MakeContext fills only one half, Qt's or EGL's, and only after that context could be made
// current. Both halves empty means there is no context.
struct CGLOffscreen::Impl {
  // Qt's context.
  std::unique_ptr<QOpenGLContext> context;
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  // The surfaceless context.
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext eglContext = EGL_NO_CONTEXT;
  // Filled for the surfaceless context. Qt's way goes through fbo and leaves framebuffer at 0, so
  // these are not called there.
  FramebufferCalls calls;
  GLuint framebuffer = 0;
  // Index 0 is the colour buffer, index 1 the depth buffer.
  GLuint renderbuffers[2] = {0, 0};

  bool IsQt() const { return context != nullptr; }
  bool IsEgl() const { return eglContext != EGL_NO_CONTEXT; }

  // Answers false when there is no context as well as when the switch fails. The EGL context is
  // bound with no surface, because the drawing goes to the framebuffer object.
  bool Current() {
    if (IsQt()) return context->makeCurrent(surface.get());
    if (IsEgl())
      return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext) == EGL_TRUE;
    return false;
  }

  void BindFramebuffer() {
    if (fbo) fbo->bind();
    if (framebuffer) calls.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }

  // Needs the context current, since the names belong to it. Setting them back to 0 makes a second
  // call do nothing.
  void DeleteFramebuffer() {
    fbo.reset();
    if (framebuffer) {
      calls.deleteFramebuffers(1, &framebuffer);
      calls.deleteRenderbuffers(2, renderbuffers);
      framebuffer = 0;
      renderbuffers[0] = renderbuffers[1] = 0;
    }
  }
};

CGLOffscreen::CGLOffscreen() : impl_(std::make_unique<Impl>()) {}

CGLOffscreen::~CGLOffscreen() { Release(); }

bool CGLOffscreen::IsValid() const { return impl_->IsQt() || impl_->IsEgl(); }

const char* CGLOffscreen::GetKind() const {
  return impl_->IsQt() ? "Qt" : impl_->IsEgl() ? "EGL" : "";
}

// The name comes from the current context, so this one must be current; a null answer becomes an
// empty string.
std::string CGLOffscreen::GetRenderer() const {
  if (!IsValid()) return std::string();
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool CGLOffscreen::HasSize(int width, int height) const {
  return IsValid() && width_ == width && height_ == height;
}

// Impl is written only on success, so after false the object is still invalid and the next
// MakeCurrent tries again from the start.
bool CGLOffscreen::MakeContext() {
  Impl& d = *impl_;
  // Qt's context needs the application object and a window system that
  // gives OpenGL.
  if (g_qtAllowed && QGuiApplication::instance()) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Profiles exist from OpenGL 3.2 on; 2.1 itself still has the fixed-function pipeline.
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (context->create()) {
      auto surface = std::make_unique<QOffscreenSurface>();
      // The context may have got another format than the one asked for; the surface takes the real
      // one so that the two match.
      surface->setFormat(context->format());
      surface->create();
      // If this fails, the local context and surface are destroyed at the end of their blocks and
      // the EGL way below is tried.
      if (surface->isValid() && context->makeCurrent(surface.get())) {
        d.context = std::move(context);
        d.surface = std::move(surface);
        return true;
      }
    }
  }
  // The function belongs to an EGL extension, so it is looked up at run time and may be missing.
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) {
    error_ = "no OpenGL context: the window system gives none and EGL has no platform displays";
    return false;
  }
  EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error_ = "no OpenGL context: no surfaceless EGL display";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    error_ = "no OpenGL context: EGL does not give desktop OpenGL";
    return false;
  }
  // Without a profile attribute EGL makes a compatibility context of the
  // highest version, which keeps immediate mode and display lists.
  const EGLint attributes[] = {EGL_NONE};
  // No config is chosen because the context never draws to an EGL surface; colour and depth come
  // from the renderbuffers of MakeFramebuffer.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    error_ = "no OpenGL context: EGL made none";
    return false;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) || !d.calls.Load()) {
    // EGL only marks a context for deletion while it is current, so it is unbound before it is
    // destroyed.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    error_ = "no OpenGL context: the surfaceless context cannot be used";
    return false;
  }
  d.display = display;
  d.eglContext = context;
  return true;
}

// Needs the context current. The size is set to 0 first and to the new values only at the end, so
// after a failure the next MakeCurrent builds a framebuffer again instead of binding one that does
// not exist.
bool CGLOffscreen::MakeFramebuffer(int width, int height) {
  Impl& d = *impl_;
  d.DeleteFramebuffer();
  width_ = height_ = 0;
  if (d.IsQt()) {
    d.fbo =
        std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::Depth);
    if (!d.fbo->isValid()) {
      d.fbo.reset();
      error_ = "no OpenGL framebuffer of that size";
      return false;
    }
  } else {
    const FramebufferCalls& c = d.calls;
    c.genFramebuffers(1, &d.framebuffer);
    c.bindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
    c.genRenderbuffers(2, d.renderbuffers);
    c.bindRenderbuffer(GL_RENDERBUFFER, d.renderbuffers[0]);
    c.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    c.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              d.renderbuffers[0]);
    c.bindRenderbuffer(GL_RENDERBUFFER, d.renderbuffers[1]);
    c.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    c.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              d.renderbuffers[1]);
    // The driver may refuse the size or the formats only here; the names are then deleted so that
    // none stay behind.
    if (c.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      d.DeleteFramebuffer();
      error_ = "no OpenGL framebuffer of that size";
      return false;
    }
  }
  d.BindFramebuffer();
  width_ = width;
  height_ = height;
  return true;
}

// The order counts: the switch comes first so that a context made earlier is freed, an empty size
// is refused before a context is made for it, and the context is current before MakeFramebuffer
// calls OpenGL.
bool CGLOffscreen::MakeCurrent(int width, int height) {
  if (disabled_) {
    Release();
    error_ = "OpenGL is switched off";
    return false;
  }
  if (width <= 0 || height <= 0) {
    error_ = "an empty framebuffer";
    return false;
  }
  if (!IsValid() && !MakeContext()) return false;
  if (!impl_->Current()) {
    error_ = "the OpenGL context cannot be made current";
    return false;
  }
  // With 640 x 480 in place, another call for 640 x 480 only binds the framebuffer again and its
  // pixels stay, while 640 x 481 replaces it.
  if (width_ != width || height_ != height) return MakeFramebuffer(width, height);
  impl_->BindFramebuffer();
  return true;
}

// Also run by the destructor. Afterwards IsValid is false, and MakeCurrent can make a new context.
void CGLOffscreen::Release() {
  Impl& d = *impl_;
  if (!IsValid()) return;
  if (d.IsQt() && !QGuiApplication::instance()) {
    // The application object went first (the program's end): Qt's objects
    // can no longer be destroyed, and the process frees them.
    (void)d.fbo.release();
    (void)d.context.release();
    (void)d.surface.release();
    width_ = height_ = 0;
    return;
  }
  // The delete calls act on the current context, so they are made only once this one is current.
  if (d.Current()) d.DeleteFramebuffer();
  if (d.IsQt()) {
    d.context->doneCurrent();
    // Already null when Current succeeded above. The context then goes before the surface it was
    // used with.
    d.fbo.reset();
    d.context.reset();
    d.surface.reset();
  }
  if (d.IsEgl()) {
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d.display, d.eglContext);
    // The surfaceless display is the process's one (every context asks for
    // the same): it stays initialised, and its driver loaded, until the
    // program ends, so a later context does not load the driver again.
    d.eglContext = EGL_NO_CONTEXT;
    d.display = EGL_NO_DISPLAY;
  }
  width_ = height_ = 0;
}

// The rectangle must lie wholly inside the framebuffer; otherwise dest is left untouched rather
// than filled in part.
void CGLOffscreen::ReadPixels(int x, int y, int columns, int rows, std::uint32_t* dest,
                              int stride) const {
  if (!IsValid() || !dest || columns <= 0 || rows <= 0) return;
  if (x < 0 || y < 0 || x + columns > width_ || y + rows > height_) return;
  std::vector<std::uint32_t> bottomUp(static_cast<std::size_t>(columns) * rows);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // With height_ 100, y 10 and rows 20 the lowest row read is 100 - 10 - 20 = 70, so OpenGL's rows
  // 70 to 89 are read, and row 89 is the one 10 below the top.
  glReadPixels(x, height_ - y - rows, columns, rows, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL counts rows from the bottom.
  for (int r = 0; r < rows; ++r) {
    // With 20 rows, r = 0 takes row 19 of bottomUp, the topmost one read, and r = 19 takes row 0.
    const std::uint32_t* from = bottomUp.data() + static_cast<std::size_t>(rows - 1 - r) * columns;
    std::copy(from, from + columns, dest + static_cast<std::ptrdiff_t>(r) * stride);
  }
}

// The limit of 16 keeps the loop finite where glGetError goes on answering an error, as it may
// without a current context.
unsigned TakeGLError() {
  const GLenum first = glGetError();
  if (first == GL_NO_ERROR) return 0;
  // Errors are kept one per kind: clear the rest.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  return first;
}
