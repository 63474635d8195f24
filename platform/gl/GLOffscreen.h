// CGLOffscreen: an off-screen OpenGL context with a framebuffer of a given
// size, for drawing with the fixed-function pipeline (immediate mode and
// display lists, so a compatibility profile is asked for) and reading the
// pixels back. Qt's context over an off-screen surface is used where the
// window system gives one; without one (no display, as under the
// off-screen platform) Mesa's surfaceless EGL display is tried. When
// neither can be made the object stays invalid and the caller draws
// without it.
//
// The framebuffer has 32-bit colour and a 24-bit depth buffer. The context
// is current from MakeCurrent until DoneCurrent or Release.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CGLOffscreen {
 public:
  CGLOffscreen();
  ~CGLOffscreen();
  CGLOffscreen(const CGLOffscreen&) = delete;
  CGLOffscreen& operator=(const CGLOffscreen&) = delete;

  // Makes the context (once) and a framebuffer of this size (again when
  // the size changed), and makes both current. False when no context or
  // framebuffer can be made; LastError says why.
  bool MakeCurrent(int width, int height);
  // Whether a context exists and its framebuffer has this size.
  bool HasSize(int width, int height) const;
  // Deletes the framebuffer and the context.
  void Release();

  // Copies rows y .. y + rows - 1 (counted from the top) of columns x ..
  // x + columns - 1 into dest as 32-bit pixels, bytes blue, green, red,
  // alpha, top row first, stride in pixels. Nothing without a context.
  void ReadPixels(int x, int y, int columns, int rows, std::uint32_t* dest, int stride) const;

  bool IsValid() const;
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // "Qt" or "EGL" for the kind of context made, empty without one.
  const char* GetKind() const;
  // The renderer's name (GL_RENDERER) while a context exists.
  std::string GetRenderer() const;
  const std::string& LastError() const { return error_; }

  // Disables the window system's context, so that the next context made is
  // the surfaceless one (tests compare both); and makes every later
  // MakeCurrent fail, as on a system without OpenGL.
  // Only the tests call it; defined in tests/support/probes.
  static void SetDisabled(bool disabled);

 private:
  struct Impl;
  bool MakeContext();
  bool MakeFramebuffer(int width, int height);

  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
  std::string error_;
  // Set, no context is made: the drawing falls back to the software path.
  static bool disabled_;
};

// Takes every pending OpenGL error and answers the first (0 for none).
unsigned TakeGLError();
