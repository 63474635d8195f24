// The graphics whose neon data a group update rebuilds in one go: each
// graphic is queued with a flag saying whether its place on the screen is
// to be repainted, and the pool is flushed when the update ends.
#pragma once

#include <vector>

class CGraphic;

class CNeonUpdatePool {
 public:
  // The pool of the program.
  static CNeonUpdatePool& Get();

  // Queues a neon source once (a source already queued keeps its first
  // repaint flag); refused with a trace line while the pool is flushed.
  void Add(CGraphic* graphic, bool repaint);
  // Empties the pool; while it is being flushed only traces.
  void Clear();
  // Rebuilds the neon data of every queued graphic in order (repainting
  // its place before and after when its flag says so); nothing for an
  // empty pool.
  void Flush();
  bool IsProcessing() const { return processing_; }

  // A pass of updates: the outermost pass empties the pool when it starts
  // and flushes it when it ends, so that a neon source that its passes
  // reach more than once is rebuilt once; nested passes do nothing.
  class Pass {
   public:
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    bool outermost_;
  };
  int GetSize() const { return static_cast<int>(graphics_.size()); }

 private:
  std::vector<CGraphic*> graphics_;
  std::vector<int> repaint_;
  bool processing_ = false;
  int passes_ = 0;
};
