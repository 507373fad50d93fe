// The sample scripts as shipped, run through the Scripts menu's runner on the sample document.

#include "support/TemporaryDirectory.h"

#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKitWidgets/ScriptingJS/DocumentScriptRunner.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace OrvaneAppKitScriptingTests {
namespace {

namespace fs = std::filesystem;
using OrvaneAppKit::ScriptFailure;
using OrvaneAppKitWidgets::DocumentScriptRunner;

// Runs script files through the runner's prepare and execute on a populated document, then reads
// the outcome back with a separate script engine on the document's scripting registry. Encoded
// shapes and layers serve as a snapshot, compared before a run and after its undo. Further tests
// cover the codes of failed runs, the identity of the registry and its facades, and the bridge to
// the main thread.
class SampleScriptsTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    std::unique_ptr<OrvaneAppKit::OrvaneDocument> document;
    // Doesn't own the document. It must be set again whenever the document is replaced, as
    // openSampleDocument does.
    OrvaneAppKit::OrvaneDocument* frontmost = nullptr;
    // Asks for the pointer through the fixture, so changing frontmost redirects later runs, and
    // null means no document is open.
    DocumentScriptRunner runner {[this] { return frontmost; }};
    OrvaneTestSupport::TemporaryDirectory temporary;

    // A fresh document holding the sample drawing, made the frontmost one.
    void openSampleDocument()
    {
        document = makeDocument();
        auto& undo = document->undoManager();
        // Keeps the drawing itself out of the undo history.
        undo.disableUndoRegistration();
        OrvaneCore::SampleSymbol::populate(*document->modelController(), "Sample");
        undo.enableUndoRegistration();
        document->ensureViewModel();
        // No event loop turns during a test, so steps must not depend on one for their grouping.
        undo.setGroupsByEvent(false);
        // Starts each run with an empty history, so that canUndo tells whether the script changed
        // anything.
        undo.removeAllActions();
        frontmost = document.get();
    }

    std::optional<ScriptFailure> runFile(const fs::path& script)
    {
        // A refusal here ends the run before execute is called. Callers get both kinds of failure
        // the same way, and an empty result means success.
        if (auto failed = runner.prepare(script))
            return failed;
        std::optional<ScriptFailure> ended;
        bool completed = false;
        // The callback writes to locals by reference, which works only because it is called before
        // execute returns; the check below holds the runner to that.
        runner.execute(script, [&](std::optional<ScriptFailure> failure) {
            ended = std::move(failure);
            completed = true;
        });
        EXPECT_TRUE(completed) << "the run ends before execute returns";
        return ended;
    }

    // Reads back through the document's own scripting objects.
    std::string evaluate(const std::string& source)
    {
        auto& registry = OrvaneAppKit::ORVScriptingRegistry::of(*document);
        // Kernel and engine are new for each call, so script variables don't carry over from one
        // evaluation to the next.
        KQFileScripting::ScriptKernel kernel([&registry] { return registry.documentObject(); });
        OrvaneAppKitWidgets::ScriptEngine engine(kernel);
        const auto outcome = engine.evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << ": " << outcome.errorMessage;
        return outcome.result;
    }

    using Encoded = decltype(std::declval<const OrvaneCore::ShapeModel&>().encode());
    // Shapes come first, then layers, in the controller's order. Two snapshots are equal only if
    // the same content stands in the same order; other models aren't covered.
    std::vector<Encoded> encodedModel()
    {
        std::vector<Encoded> encoded;
        for (const auto& shape : document->modelController()->shapes()->all())
            encoded.push_back(shape->encode());
        for (const auto& layer : document->modelController()->layers()->all())
            encoded.push_back(layer->encode());
        return encoded;
    }

    fs::path writeScript(const std::string& name, const std::string& source)
    {
        const fs::path path = temporary / name;
        // The unnamed stream is closed at once, so the script is complete on disk when its path is
        // returned.
        std::ofstream(path) << source;
        return path;
    }

    static constexpr const char* firstLayer = "document.variants.item(1).alternates.item(1).layers.item(1)";
};

TEST_F(SampleScriptsTest, EverySampleRunsToCompletionAsOneUndoStep)
{
    const std::string frame = std::string(firstLayer) + ".canvasItems.named('Frame')";
    struct Expectation {
        // Read back after the run, and what it must give.
        std::string check;
        std::string after;
        bool changes = true;
    };
    // Keyed by file name. The stroke check joins the ultralight, regular and black widths into one
    // string, and red is 65535,0,0 because channels run to 65535. Describe Document changes
    // nothing, so its check is just an empty string.
    const std::map<std::string, Expectation> expected {
        {"Thicken Strokes.js",
            {"[" + frame + ".strokeWidthUltralight, " + frame + ".strokeWidth, " + frame
                    + ".strokeWidthBlack].join()",
                "4.5,9,16.5"}},
        {"Round Corners.js", {frame + ".cornerRadius", "15"}},
        {"Colour Layers.js", {std::string("String(") + firstLayer + ".accentColor)", "65535,0,0"}},
        {"Describe Document.js", {"''", "", false}},
    };
    const auto samples
        = OrvaneAppKit::SampleScriptsInstaller::shippedSampleScriptURLs(ORVANE_SAMPLE_SCRIPTS_DIR);
    ASSERT_EQ(samples.size(), expected.size()) << "every shipped sample has its case here";
    for (const auto& sample : samples) {
        const std::string name = sample.filename().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(expected.contains(name));
        const auto& expectation = expected.at(name);
        // A new document for each sample keeps one script's edits out of the next one's expected
        // values.
        openSampleDocument();
        const auto before = encodedModel();
        const auto failure = runFile(sample);
        // The message is built only when the assertion fails, so the empty optional is not
        // dereferenced after a good run.
        ASSERT_FALSE(failure) << failure->scriptErrorMessage.value_or(failure->localizedDescription);
        // Runs before the undo checks, so the read must not register a step of its own.
        EXPECT_EQ(evaluate(expectation.check), expectation.after);
        auto& undo = document->undoManager();
        if (!expectation.changes) {
            EXPECT_FALSE(undo.canUndo());
            EXPECT_EQ(encodedModel(), before);
            continue;
        }
        ASSERT_TRUE(undo.canUndo());
        // The stem drops the extension: Round Corners.js gives the step Round Corners.
        EXPECT_EQ(undo.undoActionName(), sample.stem().string()) << "the step is named after the script";
        undo.undo();
        EXPECT_FALSE(undo.canUndo()) << "one step";
        EXPECT_EQ(encodedModel(), before);
    }
}

TEST_F(SampleScriptsTest, TheDescriptionNamesTheLayersAndCountsTheirItems)
{
    openSampleDocument();
    // Evaluates the script's text directly, because the runner reports only failures and this test
    // needs the script's result.
    const auto described = evaluate([] {
        std::ifstream stream(fs::path(ORVANE_SAMPLE_SCRIPTS_DIR) / "Describe Document.js");
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }());
    // The indentation is part of the check: two spaces before an alternate, four before a layer.
    EXPECT_NE(described.find("  Alternate 1\n    Layer "), std::string::npos) << described;
    EXPECT_NE(described.find(": 2 items"), std::string::npos) << described;
}

TEST_F(SampleScriptsTest, RunsThatCannotStartOrThatThrowAreReported)
{
    openSampleDocument();
    struct Case {
        const char* what;
        // Called inside the loop, so each script is written just before its run.
        std::function<fs::path()> script;
        bool withDocument;
        int code;
        std::optional<std::string> message;
    };
    // Codes 2 and 8 are for runs that can't start, the negative ones for errors raised by the
    // script. Where no message is given, only the domain and code are compared.
    const Case cases[] = {
        {"missing file", [&] { return temporary / "gone.js"; }, true, 2, std::nullopt},
        {"a folder", [&] { return temporary.path(); }, true, 2, std::nullopt},
        {"no document", [&] { return writeScript("fine.js", "1"); }, false, 8, std::nullopt},
        {"the object model's error",
            [&] { return writeScript("bad.js", std::string(firstLayer) + ".accentColor = 'x';"); }, true,
            -10006, "The accent color must be a {red, green, blue} triple (0\u201365535 per channel)."},
        {"the script's own error", [&] { return writeScript("throw.js", "throw new Error('custom');"); },
            true, -2700, "custom (line 1)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The script for the case without a document is valid, so the null pointer is what makes
        // it fail.
        frontmost = each.withDocument ? document.get() : nullptr;
        const auto failure = runFile(each.script());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->domain, DocumentScriptRunner::errorDomain);
        EXPECT_EQ(failure->code, each.code);
        if (each.message) {
            EXPECT_EQ(failure->scriptErrorMessage, each.message);
        }
    }
}

TEST_F(SampleScriptsTest, TheRegistryIsTheDocumentsOwnForItsLife)
{
    openSampleDocument();
    auto& registry = OrvaneAppKit::ORVScriptingRegistry::of(*document);
    EXPECT_EQ(&OrvaneAppKit::ORVScriptingRegistry::of(*document), &registry);
    const auto layerFacade = registry.facade(document->modelController()->layers()->all().front());
    ASSERT_TRUE(layerFacade);
    // Looking up by model and by id must lead to the same facade object, not to a second one.
    EXPECT_EQ(registry.facade(layerFacade->modelID()), layerFacade);
}

TEST(MainActorBridgeTest, RunsTheBodyOnTheMainThreadAndStopsOffIt)
{
    EXPECT_EQ(OrvaneAppKit::mainActorSync([] { return 42; }), 42);
    // A null pointer is a proper result and has to come back unchanged.
    int* none = OrvaneAppKit::mainActorSync([]() -> int* { return nullptr; });
    EXPECT_EQ(none, nullptr);
    // The threadsafe style runs the death test in a freshly started process, which suits a body
    // that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ std::thread([] { OrvaneAppKit::mainActorSync([] { return 1; }); }).join(); },
        "off the main thread");
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
