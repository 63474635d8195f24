// Data dragged onto a window that registered itself as a drop target, the
// form an OLE drop takes: the formats the data offers, in the order the
// source gave them, the local files as one CF_HDROP entry. A window that
// registered (RegisterDropTarget) hears WM_DATADROP for a drag entering
// it, moving over it and dropping on it (or on a child that is no target
// itself); the message's wParam points to a DropRequest, the answer is the
// drop effect. Windows that only accept files keep getting WM_DROPFILES.
// User-interface thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/windows/DropFiles.h"
#include "platform/windows/WinTypes.h"

constexpr UINT CF_HDROP = 15;
// Any format the program has no number for (text, pictures, file-group
// descriptors of mail attachments).
constexpr UINT CF_OTHERDROPDATA = 0;
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
// The platform's message to a drop target.
constexpr UINT WM_DATADROP = 0x8000 - 0x40;

struct DropDataFormat {
  UINT format = CF_OTHERDROPDATA;
  std::string name;                // the source's own name of the format
  std::vector<std::string> paths;  // CF_HDROP only
};

class DropDataObject {
 public:
  DropDataObject() = default;
  explicit DropDataObject(std::vector<DropDataFormat> formats) : formats_(std::move(formats)) {}

  // The formats one by one, as COleDataObject walks them: BeginEnumFormats
  // starts over, GetNextFormat gives the next one until it answers false.
  void BeginEnumFormats() { next_ = 0; }
  bool GetNextFormat(DropDataFormat* format);
  // A drop handle of this entry's files (CF_HDROP entries only, else null);
  // the receiver finishes it with DragFinish.
  HDROP GetGlobalData(const DropDataFormat& format, POINT point) const;
  const std::vector<DropDataFormat>& Formats() const { return formats_; }

 private:
  std::vector<DropDataFormat> formats_;
  std::size_t next_ = 0;
};

enum class DropStage { Enter, Over, Drop };
struct DropRequest {
  DropStage stage = DropStage::Drop;
  DropDataObject* data = nullptr;
  POINT point{0, 0};  // client coordinates of the receiving window
};

// Makes the window a drop target or takes that back.
void RegisterDropTarget(HWND hwnd, BOOL target);
// The window itself or its nearest ancestor that is a drop target; null
// when there is none.
HWND FindDropTarget(HWND hwnd);
// Asks the drop target of the window (itself or an ancestor, the point
// then in its coordinates) for the stage; the effect it answers, or
// DROPEFFECT_NONE without a target.
DWORD DeliverDataDrop(HWND hwnd, DropStage stage, DropDataObject& data, POINT point);
