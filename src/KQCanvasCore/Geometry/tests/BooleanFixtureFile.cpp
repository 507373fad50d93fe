#include "BooleanFixtureFile.h"

#include "KQCanvasCore/Geometry/PathText.h"

#include <fstream>
#include <gtest/gtest.h>

namespace KQCanvasCore::TestSupport {

BooleanFixtureOperands loadBooleanFixture(const std::string& name)
{
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/booleans/" + name + ".txt");
    std::string comment, a, b;
    std::getline(file, comment);
    std::getline(file, a);
    std::getline(file, b);
    auto pathA = pathFromText(a);
    auto pathB = pathFromText(b);
    EXPECT_TRUE(pathA && pathB) << name;
    return {pathA.value_or(Path {}), pathB.value_or(Path {})};
}

} // namespace KQCanvasCore::TestSupport
