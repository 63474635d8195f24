// A draw hook sees every graphic just before and just after the current
// drawing engine draws it. One hook at most is installed (the LED extract
// tool installs its own while it runs). User-interface thread only.
#pragma once

class CGraphic;

class CDrawHook {
 public:
  virtual ~CDrawHook() = default;
  virtual void BeforeDraw(CGraphic* graphic) = 0;
  virtual void AfterDraw(CGraphic* graphic) = 0;
};

// Installs the hook (null removes it); the caller keeps it alive while it
// is installed.
void SetDrawHook(CDrawHook* hook);
CDrawHook* GetDrawHook();
