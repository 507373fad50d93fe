// The two operands of a boolean fixture file under tests/fixtures/booleans: a comment line, then
// each operand in the exact path text form on a line of its own.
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

} // namespace KQCanvasCore::TestSupport
