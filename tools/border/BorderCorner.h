// CBorderCorner, one entry of the border tool's corner list: a corner file
// of the graphics folder, its corner piece (moved so that its lower left
// corner is at (0, 0)) and the file's kind word. LoadCornerList reads every
// "*.CNR" file of the folder; a file that does not read is left out with
// one trace line (only the reader itself deletes a file, when it holds
// fewer than two elements), and so is a piece of one element or none.
//
// Ownership: the list owns its entries and each entry its piece.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class VECLIST;

class CBorderCorner {
 public:
  CBorderCorner(std::string path, VECLIST* piece, WORD kind);
  ~CBorderCorner();
  CBorderCorner(const CBorderCorner&) = delete;
  CBorderCorner& operator=(const CBorderCorner&) = delete;

  const std::string& GetPath() const { return path_; }
  VECLIST* GetPiece() const { return piece_; }
  WORD GetKind() const { return kind_; }

 private:
  std::string path_;
  VECLIST* piece_;
  WORD kind_;
};

using CBorderCornerList = std::vector<std::unique_ptr<CBorderCorner>>;

// The corners of the folder (the graphics folder for an empty name), in
// the order of their file names.
CBorderCornerList LoadCornerList(const std::string& folder = std::string());
// Deletes every element after the first VT_SHARP_TURN element and scales
// the piece uniformly about the origin so that its bounds are the height
// high. Nothing for a piece without height.
void ScaleCornerToHeight(VECLIST& piece, double height);
