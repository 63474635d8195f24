/*
 * Records a letter's lights before and after a change and rebuilds the list from either record.
 * The step must be constructed before the lights are touched and committed afterwards. Undo and
 * Redo share Apply, which replaces the lights and then calls the hook, because every rebuilt light
 * is a new object with a new identity.
 */
#include "led/live/LiveLightsAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDSettings.h"

namespace {

CLiveLightsAction::RestoredHook g_restoredHook = nullptr;

}  // namespace

CLiveLightsAction::CLiveLightsAction(const char* name, CGraphic* graphic, int line,
                                     const char* file)
    : CAction(name, line, file), graphic_(graphic) {
  if (graphic_) before_ = RecordLights(graphic_->LEDParams.LiveLights);
}

std::vector<CLiveLightsAction::LightRecord> CLiveLightsAction::RecordLights(
    const LEDLightArray* lights) {
  std::vector<LightRecord> records;
  if (!lights) return records;
  records.reserve(lights->size());
  for (const LEDLight* light : *lights) {
    // Null entries are left out, so a record list can be shorter than the light list.
    if (!light) continue;
    records.push_back(LightRecord{light->x, light->y, light->markerSize, light->flags,
                                  CLEDModule(light->module)});
  }
  return records;
}

// Records are compared index by index, so the same lights in another order count as a change.
// Exact float comparison works because untouched values are plain copies.
bool CLiveLightsAction::SameLights(const std::vector<LightRecord>& a,
                                   const std::vector<LightRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const LightRecord& p = a[i];
    const LightRecord& q = b[i];
    if (p.x != q.x || p.y != q.y || p.flags != q.flags ||
        p.module.forward_angle != q.module.forward_angle || p.module.x != q.module.x ||
        p.module.y != q.module.y)
      return false;
  }
  return true;
}

void CLiveLightsAction::RestoreLights(CGraphic& graphic, const std::vector<LightRecord>& records) {
  if (!graphic.LEDParams.LiveLights) graphic.LEDParams.LiveLights = new LEDLightArray();
  LEDLightArray& list = *graphic.LEDParams.LiveLights;
  // RemoveLight takes each light out of the list before deleting it.
  while (!list.empty()) {
    LEDLight* light = list.back();
    // RemoveLight shortens the list itself when it succeeds. A null entry or a light that is not
    // cached has to be popped here, otherwise the loop would never end.
    if (!light || !LightCache::RemoveLight(light)) list.pop_back();
  }
  const LEDCellArray* cells = graphic.LEDParams.LiveCells;
  LiveLEDSettings& settings = GetLiveLEDSettings();
  for (const LightRecord& record : records) {
    LEDLight* light = LightCache::CreateLight(record.x, record.y, record.markerSize, &record.module,
                                              &graphic, cells);
    // The recorded angle and position are put back whatever CreateLight gave the module.
    // UpdateGeometry has to follow these assignments, and relighting comes last so that it works
    // from the restored light.
    light->module.forward_angle = record.module.forward_angle;
    light->module.x = record.module.x;
    light->module.y = record.module.y;
    light->module.UpdateGeometry(1.0f);
    light->flags = record.flags;
    list.Add(light);
    if (cells) RelightOnGraphic(*light, graphic, settings);
  }
}

bool CLiveLightsAction::CommitIfChanged() {
  if (!graphic_) return false;
  // Taken before the step is handed over, since Redo rebuilds from it.
  after_ = RecordLights(graphic_->LEDParams.LiveLights);
  if (SameLights(before_, after_)) return false;
  AddAction(this, __LINE__, __FILE__);
  return true;
}

void CLiveLightsAction::Apply(const std::vector<LightRecord>& records) {
  if (!graphic_) return;
  RestoreLights(*graphic_, records);
  if (g_restoredHook) g_restoredHook(graphic_);
}

int CLiveLightsAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}

int CLiveLightsAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}

CBaseGraphic* CLiveLightsAction::GetGraphic() { return graphic_; }

std::size_t CLiveLightsAction::GetSize() const {
  // Three lights before and four after count as seven records on top of the object itself.
  return sizeof(*this) + (before_.size() + after_.size()) * sizeof(LightRecord);
}

void CLiveLightsAction::SetRestoredHook(RestoredHook hook) { g_restoredHook = hook; }
