// Checks a boolean result against the operation applied to the operands' own exact containment,
// at sample points on a grid and beside every operand edge, away from the operands' boundaries.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <string>
#include <vector>

namespace KQCanvasCore::TestSupport {

struct OracleOptions {
    int gridSize = 32;
    // Points closer than this to an operand's boundary are not judged: the operations weld and
    // straighten within small tolerances.
    double margin = 0.05;
    // Distance of the points placed on both sides of every operand edge.
    double edgeOffset = 0.12;
};

struct OracleMismatch {
    platform::Point point;
    bool expected = false;
};

bool expectedContainment(Path::BooleanOp op, bool inA, bool inB);

// Whether each point lies within the margin of a boundary of either operand, where the oracle
// judges nothing.
std::vector<char> nearOperandBoundaries(
    const Path& a, const Path& b, const std::vector<platform::Point>& points, double margin);

std::vector<OracleMismatch> oracleMismatches(
    Path::BooleanOp op, const Path& a, const Path& b, const Path& result, const OracleOptions& options = {});

// A ready-to-paste description of a failing case with exact (hexadecimal) operands.
std::string describeFailure(Path::BooleanOp op, const Path& a, const Path& b, const Path& result,
    const std::vector<OracleMismatch>& mismatches);

const char* opName(Path::BooleanOp op);

} // namespace KQCanvasCore::TestSupport
