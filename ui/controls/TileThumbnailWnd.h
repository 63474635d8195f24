// A window that shows one picture of the image-fill library: its working
// copy fitted into the window on the button face, painted off screen and
// copied in one step; a white field with a crossed frame when the folder
// or name is empty or the library has no such picture. User-interface
// thread only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"
#include "render/offscreen/OffscreenBitmap.h"

class CTileThumbnailWnd : public CWnd {
 public:
  // The picture shown: its category (folder) and file name.
  // Only the tests call it; defined in tests/support/probes.
  void SetImage(const std::string& folder, const std::string& name);
  const std::string& GetFolder() const { return folder_; }
  const std::string& GetName() const { return name_; }

  // The picture of the window at the size into the device context
  // (reference for the off-screen bitmap); false when it shows the empty
  // mark.
  bool Render(HDC dc, int width, int height);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();

  COffscreenBitmap offscreen_;
  std::string folder_;
  std::string name_;
};
