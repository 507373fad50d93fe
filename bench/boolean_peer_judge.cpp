// Judges a peer library's boolean results by the project's sampling oracle, as the benchmark judges
// the project's own. Reads, on standard input, the lines `node pairs-peers.js native --results`
// writes: set, the two icons, the operation (0 union, 1 intersection, 2 difference, 3 exclusion),
// the result's fill rule, then the two operands and the result as SVG path data, tab-separated, or
// "failed" in place of the result where the peer gave none. The operands are the peer's own, so
// that the peer is judged on what it was given. Prints per set the wrong and failed counts and the
// first wrong operation.
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
namespace TestSupport = KQCanvasCore::TestSupport;

namespace {

struct SetCounts {
    int operations = 0;
    int wrong = 0;
    int failed = 0;
    std::vector<std::string> wrongOnes;
};

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream text(line);
    std::string field;
    while (std::getline(text, field, '\t'))
        result.push_back(field);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const char* who = argc > 1 ? argv[1] : "peer";
    constexpr Path::BooleanOp ops[] {
        Path::BooleanOp::union_, Path::BooleanOp::intersection, Path::BooleanOp::difference,
        Path::BooleanOp::exclusion};
    std::map<std::string, SetCounts> sets;
    std::vector<std::string> order;
    std::string line;
    int unreadable = 0;
    while (std::getline(std::cin, line)) {
        const auto part = fields(line);
        if (part.size() != 8 || part[3].size() != 1 || part[3][0] < '0' || part[3][0] > '3') {
            ++unreadable;
            continue;
        }
        if (!sets.contains(part[0]))
            order.push_back(part[0]);
        SetCounts& counts = sets[part[0]];
        ++counts.operations;
        const Path::BooleanOp op = ops[part[3][0] - '0'];
        const std::string name = part[1] + " " + part[2] + " " + TestSupport::opName(op);
        if (part[7] == "failed") {
            ++counts.failed;
            counts.wrongOnes.push_back(name + " (failed)");
            continue;
        }
        const auto a = TestSupport::pathFromSvgData(part[5]);
        const auto b = TestSupport::pathFromSvgData(part[6]);
        const auto result = TestSupport::pathFromSvgData(
            part[7], part[4] == "evenodd" ? FillRule::evenOdd : FillRule::nonZero);
        if (!a || !b || !result) {
            ++unreadable;
            --counts.operations;
            continue;
        }
        if (!TestSupport::oracleMismatches(op, *a, *b, *result).empty()) {
            ++counts.wrong;
            counts.wrongOnes.push_back(name);
        }
    }
    for (const std::string& set : order) {
        const SetCounts& counts = sets[set];
        std::printf("%s wrong results: %d of %d, %d failed, %s", who, counts.wrong, counts.operations,
            counts.failed, set.c_str());
        for (std::size_t i = 0; i < counts.wrongOnes.size(); ++i)
            std::printf("%s%s", i == 0 ? ": " : ", ", counts.wrongOnes[i].c_str());
        std::printf("\n");
    }
    if (unreadable > 0)
        std::printf("%s: %d lines not read\n", who, unreadable);
    return unreadable > 0 ? 1 : 0;
}
