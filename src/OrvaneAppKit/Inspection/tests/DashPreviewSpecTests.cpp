#include "OrvaneAppKit/Inspection/DashPreviewSpec.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneAppKit {
namespace {

TEST(DashPreviewSpecTest, WritesLengthsWithThreeDecimalsAndNumbersAsTheirShortestText)
{
    EXPECT_EQ(DashPreviewSpec::make({6, 6}, 0, 1, 2), "lengths=6.000,6.000;phase=0.0;cap=1;width=2.0");
    EXPECT_EQ(DashPreviewSpec::make({1, 0.5}, 0, 2, 3), "lengths=1.000,0.500;phase=0.0;cap=2;width=3.0");
    EXPECT_EQ(DashPreviewSpec::make({}, 1.25, 0, 0.1), "lengths=;phase=1.25;cap=0;width=0.1");
    // Tiny and huge numbers read back to the same double whatever notation they take.
    for (double value : {1e-7, 3.5e16, -2.0}) {
        const auto spec = DashPreviewSpec::parse(DashPreviewSpec::make({1}, value, 1, value));
        EXPECT_EQ(spec.phase, value);
        EXPECT_EQ(spec.width, value);
    }
}

TEST(DashPreviewSpecTest, ReadsWhatItCanAndFallsBackForTheRest)
{
    struct Case {
        const char* text;
        DashPreviewSpec reads;
    };
    const std::vector<Case> cases {
        {"", {{}, 0, 1, 2}}, {"lengths=6.000,6.000;phase=0.0;cap=1;width=2.0", {{6, 6}, 0, 1, 2}},
        {"width=2.0;cap=1;phase=0.0;lengths=6.000,6.000", {{6, 6}, 0, 1, 2}}, // any order
        {"lengths=", {{}, 0, 1, 2}}, // no value: ignored
        {"lengths=0,0", {{0, 0}, 0, 1, 2}}, {"lengths=6,x,6", {{6, 6}, 0, 1, 2}}, // a letter left out
        {"lengths=6,,6,", {{6, 6}, 0, 1, 2}}, // empty pieces dropped
        {"lengths= 6,6", {{6}, 0, 1, 2}}, // a leading blank fails
        {"lengths=inf,nan,4", {{4}, 0, 1, 2}}, // never non-finite
        {"phase=abc", {{}, 0, 1, 2}}, {"phase=2.5;phase=x", {{}, 0, 1, 2}}, // a later one overrides
        {"cap=7", {{}, 0, 7, 2}}, {"cap=1.5", {{}, 0, 1, 2}}, // a whole integer only
        {"cap=99999999999999999999", {{}, 0, 1, 2}}, {"width=", {{}, 0, 1, 2}}, {"width=x", {{}, 0, 1, 2}},
        {"width=nan", {{}, 0, 1, 2}}, {"width=0.5", {{}, 0, 1, 0.5}},
        {"Width=5;colour=red;=;;junk", {{}, 0, 1, 2}}, // keys are exact
        {"phase=1=2", {{}, 0, 1, 2}}, // "1=2" is the value
        {"=phase=3", {{}, 3, 1, 2}}, // empty pieces dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashPreviewSpec::parse(c.text), c.reads) << c.text;
}

} // namespace
} // namespace OrvaneAppKit
