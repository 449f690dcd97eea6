// The textbook's proof that EFGH is a parallelogram, on the figure, one step a press of P: through
// the diagonal AC, the midpoint connector theorem in triangle ABC, then in CDA, then the conclusion.
#pragma once

#include <string>
#include <vector>

#include "plane.h"

struct Figure;

constexpr int proof_steps = 3;

// The step's two text rows (rows 21 and 22, in place of the instructions); the second ends by saying
// that 0 ends. Where A, B and C (or C, D and A) lie on one line the step says there is no triangle,
// and the last step that the proof needs both; where EFGH is flattened, the last step says so.
struct ProofRows {
    std::string first, second;
};
ProofRows proof_rows(const Figure& f, int step);

// The end points of the step's emphasis, for one drawing by exclusive-or: each side of triangle ABC
// (step 1), of CDA (step 2), or EF and HG (step 3), doubled: two lines 2 pixels either side of it.
std::vector<Point> emphasis_ends(const Figure& f, int step);
