// A piece of deferred work that runs while the message queue is empty. Its
// owner appends it to the program's idle handler set once and kicks it
// whenever there is work (services/IdleHandlerSet.h).
#pragma once

class CIdleHandler {
 public:
  virtual ~CIdleHandler() = default;

  // Does a piece of the work; true while more remains (the handler then
  // runs at the next idle pass too).
  virtual bool OnIdle() = 0;

  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

 private:
  bool active_ = false;
};
