// CDistorter: the interactive editor of one distorting effect, hosted by
// the distortion tool. It keeps a working copy of the target graphic (the
// source copy), computes the preview graphic from it through its effect
// whenever the user drags a handle or changes a bar value, draws the
// preview in place of the target, and on ApplyEffect writes the effect into
// the target's effect list and regenerates the target, all inside the one
// undo group the tool opened ("<kind> Tool").
//
// Ownership: the distorter owns its effect (made by the kind) and its three
// graphics (source copy, preview, result), whose parts its destructor
// frees; the target, the hidden group and the selection group belong to
// the editor. The hosting tool owns the distorter. User-interface thread
// only.
//
// The virtual operations are declared in their slot order; the two reserved
// slots have no caller and answer 0.
#pragma once

#include <memory>
#include <string>

#include "effects/Effect.h"
#include "effects/EffectEditor.h"
#include "geometry/frect.h"
#include "graphics/Graphic.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CDistortionTool;
class CLayoutEditor;
class CPropBar;
class CShadowEffect;

// Kind codes of the distortion tool.
constexpr int kDistortCylinder = 0;
constexpr int kDistortSphere = 1;
constexpr int kDistortWarp = 2;
constexpr int kDistortPerspective = 3;
constexpr int kDistortOutline = 4;
constexpr int kDistortShadow = 5;
constexpr int kDistortArcText = 6;
constexpr int kDistortTextOnPath = 7;

class CDistorter : public CEffectEditor {
 public:
  CDistorter();
  virtual ~CDistorter();
  CDistorter(const CDistorter&) = delete;
  CDistorter& operator=(const CDistorter&) = delete;

  // A graphic drawn with the preview (the shadow's result); null in the base.
  virtual CBaseGraphic* GetPreviewGraphic() { return nullptr; }
  // Whether the preview keeps its horizontal centre on the tool rectangle's.
  virtual bool CentersPreview() { return false; }
  // Mouse messages in window pixels, with the key flags of the message
  // (MK_SHIFT 0x4, MK_CONTROL 0x8, MK_LBUTTON 0x1); 0 in the base.
  virtual int OnLButtonDown(UINT keys, POINT point);
  virtual int OnMouseMove(UINT keys, POINT point);
  virtual int OnLButtonUp(UINT keys, POINT point);
  // The tool's base command handling. A kind's own command answers 0 when
  // it took it, as the tool's command slot does; the tool hands the answer
  // on.
  virtual LRESULT OnCommand(WPARAM command, LPARAM value);
  virtual int OnColorPicked(WPARAM, LPARAM) { return 1; }
  virtual int OnPrePaint() { return 1; }
  virtual void OnPaint() {}
  // Redraw (0), CalcPreview (0), DrawPreview (true, 16).
  virtual void Reset();
  // CalcPreview (flags) when the kind previews fully or flags has 0x8;
  // then DrawPreview (true, 16) when draw.
  virtual void Recalc(DWORD flags, bool draw);
  // A fresh preview: the source copy, the effect stored and enabled in it,
  // then applied (a text is rebuilt by its engine, which plays its list).
  virtual void CalcPreview(DWORD flags);
  // Called on every drag step before the handle moves.
  virtual void OnDragStep() {}
  virtual void DrawHandles() {}
  // The extra area the kind draws (handles, frames); empty in the base.
  virtual FRECT GetBounds() { return FRECT(); }
  virtual bool CanPreviewFully() { return true; }
  virtual int GetKindCode() { return 0; }
  virtual int Reserved1() { return 0; }
  // CalcPreview (0), then the tool's DrawNew.
  virtual void Redraw(UINT flags);
  virtual void DrawQuick();
  // The tool's DrawNew over the editor's client area; not full adds 0x40.
  virtual void DrawPreview(bool full, UINT flags);
  // The bar's ValuesToControls, when there is a bar.
  virtual void UpdatePropBar();
  virtual int Reserved2() { return 0; }
  // Forgets the effect's editor, then ApplyEffect.
  virtual void Finish();
  // The commit (see DistortionTool.h); ends the tool.
  virtual void ApplyEffect();

  // Binds the distorter: the name, tool and target; the source copy taken
  // from the target and prepared (subdivide: lines cut into pieces of at
  // most a tenth of the larger side; else arcs fitted), the preview copied
  // from it and the reference bounds taken.
  void Init(CDistortionTool* tool, CGraphic* target, const char* name, bool subdivide,
            unsigned cursorId);
  // "Remove": the effect is switched off in the target and the target
  // regenerated without it.
  void ApplyNow();
  const std::string& GetName() const { return name_; }
  CEffect* GetEffect() const { return effect_; }
  CDistortionTool* GetTool() const { return tool_; }
  CGraphic* GetTarget() const { return target_; }
  CGraphic& GetSourceCopy() { return sourceCopy_; }
  CGraphic& GetPreview() override { return preview_; }
  CGraphic& GetResult() override { return result_; }
  // Makes the result graphic the one the tool draws (the shadow).
  void ShowResultAsPreview() override;
  // Window pixels to the preview's own units.
  FPOINT WindowToPreview(POINT point) const;
  // A distance of pixels of the editor window in the preview's own units.
  float PixelsToPreview(int pixels) const;

  // Fields the tool sets up.
  CBaseGraphic* m_HiddenGroup = nullptr;
  CLayoutEditor* m_Editor = nullptr;
  CPropBar* m_PropBar = nullptr;
  FRECT m_RefBounds;
  HCURSOR m_Cursor = nullptr;
  CBaseGraphic* m_AuxGraphic = nullptr;
  CBaseGraphic* m_SelectionGroup = nullptr;
  BYTE m_Dragging = 0;
  BYTE m_Combined = 0;
  BYTE m_Remove = 0;
  FRECT m_PreviewBounds;
  FRECT m_ToolRect;
  FRECT m_SpareRect;
  BYTE m_Closed = 0;

 protected:
  // The kind hands over its effect, which the distorter owns from then on.
  void SetEffect(std::unique_ptr<CEffect> effect);
  void ShowCursor() const;

  CDistortionTool* tool_ = nullptr;
  CGraphic* target_ = nullptr;
  std::string name_;

 private:
  CGraphic sourceCopy_;
  CGraphic preview_;
  CGraphic result_;
  CEffect* effect_ = nullptr;  // owned through effectOwner_
  std::unique_ptr<CEffect> effectOwner_;
};
