// KVProgress: a progress reporter on the current editor's bottom progress
// bar, opened without text for the reporter's life. Built on the stack by
// the soft-shadow and resampling code and handed to the image routines.
#pragma once

#include "raster/ProgressBarAdapter.h"

class CEditorLink;

class KVProgress : public ProgressBarAdapter {
 public:
  // The current part editor's bar; with no editor nothing is shown.
  KVProgress();
  explicit KVProgress(CEditorLink* editor);
  ~KVProgress() override;
  KVProgress(const KVProgress&) = delete;
  KVProgress& operator=(const KVProgress&) = delete;

  int SetRange(int max) override;
  int SetPosition(int position) override;

 private:
  CEditorLink* m_Editor = nullptr;
};
