/*
 * Loads the two operands of a boolean test from a fixture on disk, as path text or SVG path data,
 * reporting bad input through non-fatal expectations so that the caller still gets a value.
 */
#include "BooleanFixtureFile.h"

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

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
    // Only the operand that failed to read becomes an empty path; the other is kept.
    return {pathA.value_or(Path {}), pathB.value_or(Path {})};
}

BooleanFixtureOperands loadBooleanSvgOperands(const std::string& name)
{
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/booleans/" + name + ".operands.svg");
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    std::vector<Path> paths;
    // The path data of each element, in either quotes.
    for (std::size_t at = text.find(" d="); at != std::string::npos; at = text.find(" d=", at + 1)) {
        const std::size_t open = at + 3;
        if (open >= text.size() || (text[open] != '\'' && text[open] != '"'))
            continue;
        // For " d='M0 0'" found at 0, open is 3 and close 8, so the 4 characters from 4 are read.
        const std::size_t close = text.find(text[open], open + 1);
        if (close == std::string::npos)
            break;
        // Data that does not read is skipped here and shows only in the count below.
        if (auto path = pathFromSvgData(std::string_view(text).substr(open + 1, close - open - 1)))
            paths.push_back(std::move(*path));
    }
    EXPECT_EQ(paths.size(), 2U) << name;
    // The expectation above does not return, so this keeps the indexing below in range.
    if (paths.size() != 2)
        return {};
    return {std::move(paths[0]), std::move(paths[1])};
}

} // namespace KQCanvasCore::TestSupport
