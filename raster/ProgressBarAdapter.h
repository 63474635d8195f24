// The progress reporter the image routines take: a range, then positions.
// The base reports nowhere and answers 1.
#pragma once

class ProgressBarAdapter {
 public:
  virtual ~ProgressBarAdapter() = default;
  virtual int SetRange(int max) {
    (void)max;
    return 1;
  }
  virtual int SetPosition(int position) {
    (void)position;
    return 1;
  }
};
