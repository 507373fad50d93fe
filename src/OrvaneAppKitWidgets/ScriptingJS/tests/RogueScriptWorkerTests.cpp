#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWorkerProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

namespace OrvaneAppKitScriptingTests {

using OrvaneAppKitWidgets::ScriptEngine;
using std::chrono::milliseconds;

namespace {

using RogueClock = std::chrono::steady_clock;

// A field of this process's status, in bytes.
std::size_t rogueStatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// Whether the process is gone; a zombie that nobody has reaped yet runs nothing and counts as gone.
bool rogueProcessGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    const auto end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'Z';
}

// What one run did to the editor: how long it took, how much more memory the editor held at its
// peak than before it, and the longest the editor went without looking up from the run.
struct RogueRun {
    ScriptEngine::Outcome outcome;
    RogueClock::duration took {};
    std::size_t peakGrowth = 0;
    RogueClock::duration longestGap {};
};

class RogueScriptWorkerTest : public ScriptingTest {
protected:
    std::unique_ptr<ScriptEngine> engine;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<ScriptEngine>(*kernel);
        layer->setName("Main");
        forgetUndo();
    }

    void TearDown() override
    {
        ::unsetenv("ORVANE_SCRIPT_WORKER");
        ::unsetenv("ORVANE_ROGUE_WORKER_MODE");
        ::unsetenv("ORVANE_ROGUE_WORKER_CHILD_FILE");
        ScriptingTest::TearDown();
    }

    // The figures go into the test's record under the name given.
    RogueRun measure(const std::string& name, const std::string& source, milliseconds timeLimit)
    {
        RogueRun run;
        auto last = RogueClock::now();
        engine->setWhileRunning([&](milliseconds) {
            const auto now = RogueClock::now();
            run.longestGap = std::max(run.longestGap, now - last);
            last = now;
        });
        // The peak from here on: writing 5 resets the high-water mark to what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const auto before = rogueStatusBytes("VmRSS");
        const auto started = RogueClock::now();
        run.outcome = engine->evaluate(source, "rogue.js", timeLimit);
        const auto ended = RogueClock::now();
        run.took = ended - started;
        run.longestGap = std::max(run.longestGap, ended - last);
        const auto peak = rogueStatusBytes("VmHWM");
        run.peakGrowth = peak > before ? peak - before : 0;
        engine->setWhileRunning({});
        RecordProperty(name + "Milliseconds",
            static_cast<int>(std::chrono::duration_cast<milliseconds>(run.took).count()));
        RecordProperty(name + "EditorPeakGrowthMegabytes", static_cast<int>(run.peakGrowth >> 20));
        return run;
    }

    static constexpr const char* firstLayer = "document.variants.item(1).alternates.item(1).layers.item(1)";
};

struct RogueMode {
    const char* mode;
    int errorNumber;
    const char* message;
};

void PrintTo(const RogueMode& mode, std::ostream* out)
{
    *out << mode.mode;
}

class RogueWorkerModeTest : public RogueScriptWorkerTest, public ::testing::WithParamInterface<RogueMode> { };

const RogueMode rogueModes[] = {
    // Frames the editor must not take: it kills the worker, however alive it still is.
    {"oversized", ScriptEngine::engineFailedErrorNumber, "The script engine sent a malformed message"},
    {"garbage", ScriptEngine::engineFailedErrorNumber, "The script engine sent a malformed message"},
    {"too-deep", ScriptEngine::outOfMemoryErrorNumber, "too large or nests too deeply"},
    {"done-not-a-map", ScriptEngine::engineFailedErrorNumber, "The script engine sent a malformed message"},
    // A worker that stalls mid-frame, drips or stops reading is stopped at the run's time limit.
    {"partial", ScriptEngine::stoppedErrorNumber, "ran too long"},
    {"drip", ScriptEngine::stoppedErrorNumber, "ran too long"},
    {"deaf", ScriptEngine::stoppedErrorNumber, "ran too long"},
    {"forked", ScriptEngine::stoppedErrorNumber, "ran too long"},
    // 15 million nulls in one 15 MB frame: refused before they are decoded.
    {"nulls", ScriptEngine::outOfMemoryErrorNumber, "too large or nests too deeply"},
};

} // namespace

TEST_P(RogueWorkerModeTest, EndsByItsTimeLimitWithAClearErrorAndTheEditorStaysResponsive)
{
    const auto& mode = GetParam();
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto childFile = folder / "child";
    ::setenv("ORVANE_SCRIPT_WORKER", ORVANE_ROGUE_SCRIPT_WORKER, 1);
    ::setenv("ORVANE_ROGUE_WORKER_MODE", mode.mode, 1);
    ::setenv("ORVANE_ROGUE_WORKER_CHILD_FILE", childFile.c_str(), 1);
    const auto timeLimit = milliseconds(1000);
    const auto run = measure("run", "1", timeLimit);
    EXPECT_FALSE(run.outcome.succeeded);
    EXPECT_EQ(run.outcome.errorNumber, mode.errorNumber) << run.outcome.errorMessage;
    EXPECT_NE(run.outcome.errorMessage.find(mode.message), std::string::npos) << run.outcome.errorMessage;
    EXPECT_LT(run.took, timeLimit + std::chrono::seconds(1));
    // The progress and Stop are looked at every 20 ms; a read or a write that blocks would starve them.
    EXPECT_LT(run.longestGap, milliseconds(250));
    // What the editor takes in for a run is its own frame buffer, not what a frame claims to hold.
    EXPECT_LT(run.peakGrowth, std::size_t(96) << 20) << (run.peakGrowth >> 20) << " MB";

    if (std::ifstream given(childFile); given) {
        pid_t child = 0;
        given >> child;
        ASSERT_GT(child, 0);
        // The whole process group is killed: a child that holds the socket does not outlive the worker.
        const auto deadline = RogueClock::now() + milliseconds(500);
        while (!rogueProcessGone(child) && RogueClock::now() < deadline)
            ::usleep(10000);
        EXPECT_TRUE(rogueProcessGone(child)) << "the worker's child " << child << " still runs";
        if (!rogueProcessGone(child))
            ::kill(child, SIGKILL);
    }

    ::unsetenv("ORVANE_SCRIPT_WORKER");
    const auto outcome = engine->evaluate(std::string(firstLayer) + ".name");
    EXPECT_TRUE(outcome.succeeded) << outcome.errorMessage;
    EXPECT_EQ(outcome.result, "Main") << "the next run starts the real worker on the document as it was";
}

INSTANTIATE_TEST_SUITE_P(Modes, RogueWorkerModeTest, ::testing::ValuesIn(rogueModes),
    [](const ::testing::TestParamInfo<RogueMode>& info) {
        std::string name = info.param.mode;
        std::erase(name, '-');
        return name;
    });

TEST_F(RogueScriptWorkerTest, AScriptThatFloodsTheDocumentWithLargeValuesIsStoppedAtTheEditorsBound)
{
    struct Case {
        const char* name;
        std::string source;
        const char* message;
    };
    const Case cases[] = {
        // A megabyte name, set over and over: each one is kept, in the layer and its undo.
        {"largeNames",
            std::string("var big = 'x'.repeat(1000000); var layer = ") + firstLayer
                + "; for (var i = 0; ; ++i) layer.name = big + i;",
            "made the editor hold more than"},
        // One value past what a single value may be.
        {"oneHugeName", std::string(firstLayer) + ".name = 'x'.repeat(3 << 20);",
            "too large or nests too deeply"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto timeLimit = milliseconds(5000);
        const auto run = measure(each.name, each.source, timeLimit);
        EXPECT_FALSE(run.outcome.succeeded);
        EXPECT_EQ(run.outcome.errorNumber, ScriptEngine::outOfMemoryErrorNumber) << run.outcome.errorMessage;
        EXPECT_NE(run.outcome.errorMessage.find(each.message), std::string::npos) << run.outcome.errorMessage;
        EXPECT_LT(run.took, timeLimit + std::chrono::seconds(1));
        EXPECT_LT(run.peakGrowth, ScriptEngine::editorMemoryLimit + (std::size_t(128) << 20))
            << (run.peakGrowth >> 20) << " MB";
    }
}

TEST(ScriptWorkerProgram, StartedByHandItSaysWhatItIsForAndFails)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto said = folder / "said";
    const auto program = OrvaneAppKitWidgets::ScriptWorkerProcess::defaultProgram().string();
    // No descriptor 3 at all, as from a shell, and one that is no socket.
    for (const char* descriptor : {"3>&-", "3</dev/null"}) {
        SCOPED_TRACE(descriptor);
        const auto command = "'" + program + "' " + descriptor + " 2>'" + said.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        std::ifstream text(said);
        std::string line;
        std::getline(text, line);
        EXPECT_NE(line.find("started by the editor"), std::string::npos) << line;
    }
}

} // namespace OrvaneAppKitScriptingTests
