// What the automatic library population (AutoPopRun.h) asks of the LED
// library manager that runs it: its spec list lines, the pop sources, the
// layout editor and the freehand LED tool's bar. The manager dialog is the
// host; tests give a scripted one.
#pragma once

#include <string>

#include "led/library/LEDSpec.h"
#include "platform/windows/WinTypes.h"

class IAutoPopHost {
 public:
  virtual ~IAutoPopHost() = default;
  virtual int GetLineCount() = 0;
  virtual int GetSelectedLine() = 0;
  // Selects the line (none for an index out of range) and repaints.
  virtual void SelectLine(int index) = 0;
  virtual bool GetSelectedSpec(CLEDSpec& out) = 0;
  virtual std::string GetBrand() = 0;
  // The selected spec's pop source path (its folders made).
  virtual std::string GetPopSourcePath() = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool CreatePopSource(std::string* templatePath) = 0;
  // Opens the pop source in the editor, groups it, fits the layout, clears
  // the selection and the undo history.
  virtual bool OpenPopSourceForRun(const std::string& path) = 0;
  virtual void ResetEditTool() = 0;
  virtual void PostToEditor(UINT id) = 0;
  virtual void SendToEditor(UINT id) = 0;
  virtual bool EditorHasCurrentObject() = 0;
  virtual bool IsFreehandBarActive() = 0;
  // Makes the manager the freehand bar's command target and queues the
  // command there, posted once the bar is up.
  virtual void QueueOnFreehandBar(UINT id) = 0;
  // The spec's module and its spacing given to the freehand bar, and the
  // manager's density target set to the spec's.
  virtual void ApplySpecToFreehandBar(const CLEDSpec& spec) = 0;
  virtual void SetFontSizeCanDepth() = 0;
  virtual void SavePopSource() = 0;
  virtual void InitList() = 0;
  virtual void ShowMessage(const std::string& text, UINT icon) = 0;
};
