/*
 * Keeps the live drawing objects in a map keyed by address and the live device contexts in a set,
 * both behind one recursive mutex. AddEntry stores the kind, the stock flag and a typed deleter,
 * which Remove later calls. Lookups and counts read these same tables, so an object has to be
 * entered before its handle is used.
 */
#include "platform/gdi/GdiObjectRegistry.h"

GdiObjectRegistry& GdiObjectRegistry::Instance() {
  // Never destroyed: objects may be released by static destructors elsewhere.
  static GdiObjectRegistry* registry = new GdiObjectRegistry;
  return *registry;
}

void GdiObjectRegistry::AddEntry(GdiObjectRecord* object, GdiKind kind, bool stock,
                                 Deleter destroy) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  objects_[object] = Entry{kind, stock, destroy};
  // Stock objects stay out of the counts; Remove refuses them too, so its decrement matches an
  // increment made here.
  if (!stock) ++counts_[static_cast<int>(kind)];
}

GdiObjectRecord* GdiObjectRegistry::FindEntry(const void* handle, GdiKind kind) {
  if (!handle) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto it = objects_.find(handle);
  if (it == objects_.end() || it->second.kind != kind) return nullptr;
  // The key is the object's own address, so this cast does not read memory.
  return static_cast<GdiObjectRecord*>(const_cast<void*>(handle));
}

// kind and stock may be null, and both are left unwritten when the handle is unknown.
bool GdiObjectRegistry::KindOf(const void* handle, GdiKind* kind, bool* stock) {
  if (!handle) return false;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto it = objects_.find(handle);
  if (it == objects_.end()) return false;
  if (kind) *kind = it->second.kind;
  if (stock) *stock = it->second.stock;
  return true;
}

bool GdiObjectRegistry::Remove(const void* handle) {
  // The entry is copied out and erased under the lock, and the deleter runs after the lock is
  // released. By then no new lookup can find the object being destroyed.
  Entry entry{};
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto it = objects_.find(handle);
    if (it == objects_.end() || it->second.stock) return false;
    entry = it->second;
    objects_.erase(it);
    --counts_[static_cast<int>(entry.kind)];
  }
  entry.destroy(static_cast<GdiObjectRecord*>(const_cast<void*>(handle)));
  return true;
}

void GdiObjectRegistry::AddDC(DeviceContextRecord* dc) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  dcs_.insert(dc);
}

void GdiObjectRegistry::RemoveDC(DeviceContextRecord* dc) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  dcs_.erase(dc);
}

bool GdiObjectRegistry::IsLiveDC(const void* dc) {
  if (!dc) return false;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return dcs_.count(dc) != 0;
}

int GdiObjectRegistry::Count(GdiKind kind) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return counts_[static_cast<int>(kind)];
}

int GdiObjectRegistry::CountDCs() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return static_cast<int>(dcs_.size());
}
