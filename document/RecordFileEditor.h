// What a record file's header carries of the layout editor it serves: the
// layout title, the layout size and the grid spacing. The layout editor
// implements it; a record file without an editor writes zeros and keeps its
// own title.
#pragma once

class CRecordFileEditor {
 public:
  // Title buffers hold 40 characters and a closing NUL.
  static constexpr int kTitleSize = 41;

  virtual ~CRecordFileEditor() = default;

  // The editor's title, NUL-terminated (only its first 40 characters are
  // stored).
  virtual const char* GetRecordTitle() const = 0;
  // The stored title with its closing NUL (at most 40 characters).
  virtual void SetRecordTitle(const char* title) = 0;

  virtual void GetLayoutSizeAndGrid(float& width, float& height, float& gridX,
                                    float& gridY) const = 0;
  virtual void SetLayoutSizeAndGrid(float width, float height, float gridX, float gridY) = 0;
};
