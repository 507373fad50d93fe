// The two operands of a boolean fixture file under tests/fixtures/booleans: a comment line, then
// each operand in the exact path text form on a line of its own; or an SVG file whose first two
// path elements are the operands.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <string>

namespace KQCanvasCore::TestSupport {

struct BooleanFixtureOperands {
    Path a;
    Path b;
};

// The operands of the named file (without its ".txt"); a test failure, and empty paths, when
// either does not read.
BooleanFixtureOperands loadBooleanFixture(const std::string& name);

// The operands of the named SVG file (its path below tests/fixtures/booleans, without its
// ".operands.svg"), both under the non-zero rule; a test failure, and empty paths, when the file
// does not hold two paths that read.
BooleanFixtureOperands loadBooleanSvgOperands(const std::string& name);

} // namespace KQCanvasCore::TestSupport
