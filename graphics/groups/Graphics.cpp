#include "graphics/groups/Graphics.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"

void CGraphics::AddUnique(CBaseGraphic* graphic) {
  if (std::find(items_.begin(), items_.end(), graphic) == items_.end()) items_.push_back(graphic);
}

void CGraphics::Delete() {
  CFunctionTimer timer("CGraphics::Delete", "");
  for (CBaseGraphic* graphic : items_) {
    if (!graphic) continue;
    graphic->Delete();
    if (Owning) delete graphic;
  }
  if (Owning) items_.clear();
}

int CGraphics::FillFromGroup(CBaseGraphic* group) {
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(group, position))
    if (part->IsGraphic()) items_.push_back(part);
  return GetSize();
}

void CGraphics::SortByZOrder() {
  std::stable_sort(items_.begin(), items_.end(), [](const CBaseGraphic* a, const CBaseGraphic* b) {
    return a->ZOrder < b->ZOrder;
  });
}

namespace {

// One worker of the batch weld: the graphic it welds and whether it is
// done. The caller polls the flag; the worker sets it last.
struct WeldSlot {
  CGraphic* graphic = nullptr;
  int index = 0;  // the graphic's position in the list
  std::atomic<bool> finished{true};
  std::thread worker;
};

void WeldSlotProc(WeldSlot* slot) {
  try {
    slot->graphic->Weld(WELD_DROP_INNER, false);
  } catch (const std::exception& e) {
    TraceMsgTagged2("[@MTWeld] Graphic %d: weld failed: %s", slot->index, e.what());
  } catch (...) {
    TraceMsgTagged2("[@MTWeld] Graphic %d: weld failed", slot->index);
  }
  slot->finished.store(true, std::memory_order_release);
}

}  // namespace

void CGraphics::WeldAllOnCores(int cores) {
  constexpr int kSlots = 8;
  if (cores <= 0) cores = std::max(1, Globals.ProcessorCount);
  const int batchSize = std::min(cores, kSlots);
  TraceMsgTagged2("[@MTWeld] MT Welding %d objects on %d cores", GetSize(), cores);

  // The parts to weld, in list order; each once, since two threads must
  // never weld the same graphic.
  std::vector<std::pair<CGraphic*, int>> parts;
  std::unordered_set<CGraphic*> seen;
  for (int i = 0; i < GetSize(); ++i) {
    CGraphic* g = CBaseGraphic::GetAsGraphicSafe(GetAt(i));
    if (g && seen.insert(g).second) parts.emplace_back(g, i);
  }

  std::array<WeldSlot, kSlots> slots;
  for (std::size_t next = 0; next < parts.size();) {
    int used = 0;
    for (; used < batchSize && next < parts.size(); ++used, ++next) {
      WeldSlot& slot = slots[static_cast<std::size_t>(used)];
      slot.finished.store(false, std::memory_order_relaxed);
      slot.graphic = parts[next].first;
      slot.index = parts[next].second;
      try {
        slot.worker = std::thread(WeldSlotProc, &slot);
      } catch (const std::system_error&) {
        // No thread to be had: weld here, so the poll below ends.
        WeldSlotProc(&slot);
      }
    }
    std::array<bool, kSlots> reported{};
    for (int left = used; left > 0;) {
      for (int s = 0; s < used; ++s) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (reported[static_cast<std::size_t>(s)]) continue;
        WeldSlot& slot = slots[static_cast<std::size_t>(s)];
        if (slot.finished.load(std::memory_order_acquire)) {
          TraceMsgTagged2("[@MTWeld] Graphic %d, core %d is done", slot.index, s);
          reported[static_cast<std::size_t>(s)] = true;
          --left;
        }
      }
    }
    for (int s = 0; s < used; ++s) {
      WeldSlot& slot = slots[static_cast<std::size_t>(s)];
      if (slot.worker.joinable()) slot.worker.join();
    }
  }

  for (const auto& part : parts) part.first->RegenAndUpdate(0);
}
