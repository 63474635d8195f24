#include "led/live/LightCache.h"

#include <algorithm>
#include <unordered_set>

#include "led/database/LEDModules.h"
#include "led/live/LEDLight.h"

namespace {

// Deletes the lights still cached when the program's objects go (the
// shut-down clears the cache before; a run without one, such as a test,
// leaves lights here).
struct CacheStore {
  std::vector<LEDLight*> lights;
  DWORD nextId = 1;
  ~CacheStore() {
    for (LEDLight* l : lights) delete l;
  }
};

CacheStore& Store() {
  static CacheStore store;
  return store;
}

}  // namespace

LEDLight* LightCache::CreateLight(float x, float y, float markerSize, const CLEDModule* module,
                                  CGraphic* graphic, const LEDCellArray* cells) {
  auto* light = new LEDLight(x, y, markerSize, module, graphic);
  // A light keeps no pointer to a placed module, which may be deleted while
  // the light lives: its database module is the database's row or none
  // (Attach looks the row up).
  light->dbModule = nullptr;
  if (cells)
    light->Attach(*cells, graphic);
  else if (module)
    light->dbModule = GetLEDModules().FindModule(*module);
  CacheStore& store = Store();
  light->id_ = store.nextId++;
  store.lights.push_back(light);
  return light;
}

void LightCache::Adopt(LEDLight* light, CGraphic* graphic) {
  if (!light) return;
  CacheStore& store = Store();
  if (std::find(store.lights.begin(), store.lights.end(), light) != store.lights.end()) return;
  light->owner = graphic;
  light->id_ = store.nextId++;
  store.lights.push_back(light);
}

std::vector<LEDLight*> LightCache::LightsOf(const CGraphic* graphic) {
  std::vector<LEDLight*> out;
  for (LEDLight* l : Store().lights)
    if (l->owner == graphic) out.push_back(l);
  return out;
}

bool LightCache::RemoveLight(LEDLight* light) {
  auto& lights = Store().lights;
  auto it = std::find(lights.begin(), lights.end(), light);
  if (it == lights.end()) return false;
  lights.erase(it);
  if (LEDLightArray* list = light->list) {
    auto at = std::find(list->begin(), list->end(), light);
    if (at != list->end()) list->erase(at);
  }
  delete light;
  return true;
}

void LightCache::Purge(const std::vector<CLEDModule*>& modules) {
  std::unordered_set<DWORD> kept;
  for (const CLEDModule* m : modules)
    if (m && m->LiveLight) kept.insert(m->LiveLight);
  auto& lights = Store().lights;
  std::vector<LEDLight*> left;
  left.reserve(lights.size());
  for (LEDLight* l : lights) {
    if (!l->list && !kept.count(l->GetId()))
      delete l;
    else
      left.push_back(l);
  }
  lights.swap(left);
}

void LightCache::Clear() {
  auto& lights = Store().lights;
  for (LEDLight* l : lights) {
    if (LEDLightArray* list = l->list) {
      auto at = std::find(list->begin(), list->end(), l);
      if (at != list->end()) list->erase(at);
    }
    delete l;
  }
  lights.clear();
}

LEDLight* LightCache::Find(DWORD id) {
  if (!id) return nullptr;
  for (LEDLight* l : Store().lights)
    if (l->GetId() == id) return l;
  return nullptr;
}

LEDLight* LightCache::FindOfModule(const CLEDModule& module) { return Find(module.LiveLight); }

const std::vector<LEDLight*>& LightCache::Lights() { return Store().lights; }

void DeleteLightList(LEDLightArray*& list) {
  if (!list) return;
  const std::vector<LEDLight*> lights(list->begin(), list->end());
  list->clear();
  for (LEDLight* light : lights) {
    if (!light) continue;
    light->list = nullptr;
    if (!LightCache::RemoveLight(light)) delete light;  // made outside the cache
  }
  delete list;
  list = nullptr;
}
