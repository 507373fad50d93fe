// The trace on standard output and the difference images of the two developer switches.
#include "support/TemporaryDirectory.h"

#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"
#include "platform/graphics/Image.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// The text must be the shortest that reads back to the same double. 0.1 + 0.2 is not the double
// 0.3 and so needs all its digits, while whole numbers keep ".0".
TEST(StrokeDebug, PlainNumbersReadBackAndKeepOneDecimal)
{
    for (const auto& [value, text] : {std::pair {21.0, "21.0"}, std::pair {0.8, "0.8"},
             std::pair {1.6, "1.6"}, std::pair {-3.0, "-3.0"}, std::pair {0.1 + 0.2, "0.30000000000000004"}})
        EXPECT_EQ(StrokeDebug::plainNumber(value), text);
}

// Sets a variable for the length of a scope. The destructor removes it and does not restore an
// earlier value. The name is kept as a pointer and must outlive the object, as the literals used
// here do; setenv copies the value, so a temporary string will do.
struct ScopedEnvironment {
    ScopedEnvironment(const char* name, const std::string& value)
        : name(name)
    {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { unsetenv(name); }
    const char* name;
};

TEST(StrokeDebug, DifferenceImagesAreWrittenIntoTheNamedFolder)
{
    const StrokeRegion region = onlyRegion(strokedMasters(polyline({{20, 50}, {80, 50}}, false)));
    const auto candidate = SFStrokeInferenceUpgrade::candidates(region);
    ASSERT_FALSE(candidate.empty());
    // The reference for both later calls: writing images, or failing to write them, must not
    // change the metrics.
    const auto plain = CandidateVerification::verificationMetrics(candidate[0], region, 2, {});

    OrvaneTestSupport::TemporaryDirectory folder;
    {
        // The same function already ran without this setting, so the variable has to be read on
        // each call and not remembered from the first.
        ScopedEnvironment switched("STROKE_DEBUG_DIR", folder.path().string());
        EXPECT_EQ(CandidateVerification::verificationMetrics(candidate[0], region, 2, {}), plain);
    }
    int images = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.substr(0, 5), "diff-");
        // The suffix "-black.png" is ten characters long; it matches master 2 in the calls above.
        EXPECT_EQ(name.substr(name.size() - 10), "-black.png");
        EXPECT_TRUE(platform::Image::load(entry.path()));
        ++images;
    }
    EXPECT_EQ(images, 1);

    // A folder that does not exist changes nothing.
    ScopedEnvironment missing("STROKE_DEBUG_DIR", (folder / "missing" / "deeper").string());
    EXPECT_EQ(CandidateVerification::verificationMetrics(candidate[0], region, 2, {}), plain);
}

// Runs only in the child process started below, where the trace switch is on from the start.
TEST(StrokeDebugChild, TracesARing)
{
    // The parent sets the variable to an empty string, for which getenv returns a non-null
    // pointer. In an ordinary run it is unset and the test is skipped.
    if (!std::getenv("STROKE_DEBUG"))
        GTEST_SKIP() << "runs in a child process";
    TestDocument document = makeDocument();
    addOutlineShape(document, "Ring", strokedMasters(circlePath({50, 50}, 30)));
    SFStrokeInferenceUpgrade::upgrade(*document.controller);
}

TEST(StrokeDebug, EmptySwitchTurnsTheTraceOn)
{
    // The link /proc/self/exe leads to the running test program, so the child is this same binary,
    // limited by the filter to one test. This works on Linux.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // Standard error is folded into the pipe, so a child's failure messages appear in the output
    // printed below.
    const std::string command
        = "env STROKE_DEBUG= '" + program + "' --gtest_filter=StrokeDebugChild.TracesARing 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_TRUE(child);
    std::string output;
    std::array<char, 512> buffer {};
    // Lines longer than the buffer arrive in pieces and are joined by appending.
    while (std::fgets(buffer.data(), int(buffer.size()), child))
        output += buffer.data();
    // Closed after reading to the end, so the child can finish writing. A skipped test also exits
    // with 0, so the checks on the text are what prove that the trace ran.
    EXPECT_EQ(pclose(child), 0) << output;
    // Sweeps print truncated to whole degrees, so a full turn may read 359° or 360°.
    EXPECT_NE(output.find("      [debug] region [0, 1]: sub0[A(r34.0,"), std::string::npos) << output;
    // The ring about radius 30 has edges at 34 and 26, so its regular stroke is 8 wide. The minus
    // sign belongs to the inner contour's sweep, which runs against the outer one.
    EXPECT_NE(output.find("]  sub1[A(r26.0,-"), std::string::npos) << output;
    EXPECT_NE(
        output.find("      [debug] candidate 0 'circle annulus' ultralight: meanErr="), std::string::npos);
    EXPECT_NE(output.find(" \u2192 PASS\n"), std::string::npos);
}

} // namespace
} // namespace OrvaneCore
