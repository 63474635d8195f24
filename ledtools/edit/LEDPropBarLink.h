// What the LED edit tools ask of the LED property bar ("LED Tools"): the
// bar attaches a starting tool, switches the current letter's LED mode and
// refreshes its counts. The bar implements it and installs itself as the
// program-wide link when it is made (null while no bar exists; the tools
// then leave the bar alone). User-interface thread only.
#pragma once

class CBaseGraphic;
class CEditTool;

class CLEDPropBarLink {
 public:
  virtual ~CLEDPropBarLink() = default;

  // Attaches the tool to the bar (null detaches it).
  virtual void AttachTool(CEditTool* tool) = 0;
  // The bar's Full Auto mode (asks first when the letter's modules were
  // edited by hand), and its Manual mode.
  virtual void SetFullAutoMode() = 0;
  virtual void SetManualMode() = 0;
  // The bar shows the current letter's counts again.
  virtual void UpdateBar() = 0;
  // Whether the LED data to be edited follows its centreline path.
  virtual bool IsFullAutoEdit(CBaseGraphic* graphic) = 0;
  // Export to PDF of the layout (the layout view's command 24422 too):
  // true when a file was written.
  virtual bool ExportToPDF() = 0;
};

CLEDPropBarLink* GetLEDPropBarLink();
void SetLEDPropBarLink(CLEDPropBarLink* link);
