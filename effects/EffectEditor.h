// CEffectEditor: what an effect asks of the tool that edits it live (the
// distorters of tools/distort): the two graphics the tool shows, its
// result and its preview, and the switch that shows the result in the
// preview's place. An effect holds the editor while one edits it, never
// owns or stores it. User-interface thread only.
#pragma once

class CGraphic;

class CEffectEditor {
 public:
  virtual ~CEffectEditor() = default;
  virtual CGraphic& GetResult() = 0;
  virtual CGraphic& GetPreview() = 0;
  // Makes the result graphic the one the tool draws.
  virtual void ShowResultAsPreview() = 0;
};
