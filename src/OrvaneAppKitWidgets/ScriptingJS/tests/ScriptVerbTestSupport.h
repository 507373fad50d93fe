// A document's scripting kernel behind a JavaScript engine that offers every verb, with the
// application's document controller installed for the commands that make documents, and helpers
// that run a script expecting it to succeed or to fail with a number and message.
#pragma once

#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/FilePanelPresenter.h"

#include <memory>
#include <string>

namespace OrvaneAppKitScriptingTests {

class ScriptVerbTestPanels : public platform::FilePanelPresenter {
public:
    void chooseDocumentToOpen(Completion completion) override { completion(std::nullopt); }
    void chooseSaveLocation(const std::string&, const void*, Completion completion) override
    {
        completion(std::nullopt);
    }
};

class ScriptVerbTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;
    platform::HeadlessAlertPresenter alerts;
    ScriptVerbTestPanels panels;
    std::unique_ptr<platform::DocumentController> documents;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        documents = std::make_unique<platform::DocumentController>(
            [this] { return makeDocument(); }, defaults, alerts, panels);
        OrvaneAppKit::ScriptingApplication::shared().documents = documents.get();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        forgetUndo();
    }
    void TearDown() override
    {
        OrvaneAppKit::ScriptingApplication::shared() = {};
        engine.reset();
        ScriptingTest::TearDown();
    }

    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    void expectFailure(const std::string& source, int number, const std::string& message)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_FALSE(outcome.succeeded) << source;
        EXPECT_EQ(outcome.errorNumber, number) << source << "\n" << outcome.errorMessage;
        EXPECT_EQ(outcome.errorMessage, message) << source;
    }
    // A path as a JavaScript string literal.
    static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
};

} // namespace OrvaneAppKitScriptingTests
