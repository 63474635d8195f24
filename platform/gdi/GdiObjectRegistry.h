// The registry of live drawing objects and device contexts. Every handle the
// layer hands out is entered here with its kind; a handle is looked up before
// the object behind it is touched, so stale handles are refused without
// reading freed memory. Live objects are counted by kind for leak reports.
#pragma once

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/gdi/GdiTypes.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Palette };

class GdiObjectRegistry {
 public:
  static GdiObjectRegistry& Instance();

  template <class T>
  T* Add(T* object, GdiKind kind, bool stock = false) {
    AddEntry(object, kind, stock, [](GdiObjectRecord* p) { delete static_cast<T*>(p); });
    return object;
  }
  // The object behind a handle when it is live and of that kind, else null.
  template <class T>
  T* Find(const void* handle, GdiKind kind) {
    return static_cast<T*>(FindEntry(handle, kind));
  }
  bool KindOf(const void* handle, GdiKind* kind, bool* stock);
  // Deletes a live, non-stock object; false for unknown handles.
  bool Remove(const void* handle);

  void AddDC(DeviceContextRecord* dc);
  void RemoveDC(DeviceContextRecord* dc);
  bool IsLiveDC(const void* dc);
  template <class F>
  void ForEachDC(F&& f) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const void* dc : dcs_) f(static_cast<DeviceContextRecord*>(const_cast<void*>(dc)));
  }

  // Live non-stock objects of a kind, and live device contexts.
  int Count(GdiKind kind);
  int CountDCs();

 private:
  using Deleter = void (*)(GdiObjectRecord*);
  struct Entry {
    GdiKind kind;
    bool stock;
    Deleter destroy;
  };
  void AddEntry(GdiObjectRecord* object, GdiKind kind, bool stock, Deleter destroy);
  GdiObjectRecord* FindEntry(const void* handle, GdiKind kind);

  std::recursive_mutex mutex_;
  std::unordered_map<const void*, Entry> objects_;
  std::unordered_set<const void*> dcs_;
  int counts_[6] = {};
};
