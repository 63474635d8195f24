// The options of a colour vectorizing run as the vectorize bar keeps them,
// with their settings keys and defaults, and the program-wide switches the
// vectorizer reads: the colour merge distance, the transparency given to
// the bitmap afterwards, the shared-edge mode, common point editing and
// the grouped result (the negation of common point editing, set at each
// run).
#pragma once

struct CVectorizeSettings {
  int m_bSmooth = 0;                  // "VectorizeSmooth"
  int m_bIncludeBorder = 0;           // "IncludeVectorizeBorder"
  int m_bLineArt = 0;                 // "VectorizeLineArt"
  int m_bLinesOnly = 0;               // "VectorizeLinesOnly"
  int m_bCorners = 0;                 // "VectorizeCorners"
  int m_bBezier = 1;                  // "VectorizeBezier"
  float m_fBezierTolerance = 0.002f;  // "VectorizeBezierTolerance"

  // Every field and "VectorizeTrans" (into g_fVectorizeTrans) from the
  // settings, with their defaults; a tolerance that is not above 0 reads as
  // 0.002.
  void Load();
  // Every field, "VectorizeTrans" (the percent truncated) and "Globals.CPE".
  void Save() const;
};

// The name of every outline graphic the vectorizer makes. It says where a
// shape came from, not which letter it is: the LED runs take no letter
// from it (Detect Letters names such shapes by their letters).
constexpr const char* kVectorizedShapeName = "Vectorized";

extern int g_nCVMerge;           // "nCVMerge", default 5, read as the pick tool starts
extern float g_fVectorizeTrans;  // "VectorizeTrans", percent, default 60
extern int g_bSharedEdges;       // 1 at start; 0 while line art is on
extern int g_bCPE;               // common point editing; off at every start
extern int g_bGroupResult;       // !g_bCPE, set at each run

// "nCVMerge" (default "5") into g_nCVMerge; answers it.
int ReadCVMerge();
