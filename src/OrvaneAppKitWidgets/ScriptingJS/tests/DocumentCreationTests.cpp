// New documents and inspectors made from JavaScript: a document opened as the script asks, shown
// unless it says otherwise, with its properties set and a reference the script goes on using; 8
// when the application cannot make one. Inspectors open through the application, their
// properties set on their scripting object.

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/tests/ScriptVerbTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKitScriptingTests {
namespace {

// The base class supplies the `run`, `expectFailure`, `documents`, `window` and `undo` used here.
// `undo` belongs to the document the script calls `document`, not to the documents the tests
// create.
class DocumentCreationTest : public ScriptVerbTest {
protected:
    // Takes the last entry of the list, so it relies on a new document being added at the end.
    // Gives null when the list is empty or the last entry is not an `OrvaneDocument`, so check the
    // count before using the result.
    OrvaneAppKit::OrvaneDocument* newest() const
    {
        return documents->documents().empty()
            ? nullptr
            : dynamic_cast<OrvaneAppKit::OrvaneDocument*>(documents->documents().back().get());
    }
};

class RecordingInspector final : public KQFileScripting::ScriptObject {
public:
    // Built once, on the first call, and shared by all instances. The lambda exists so that the
    // property can be added while the table is still mutable, before it becomes const.
    static const KQFileScripting::ScriptClass& classTable()
    {
        static const KQFileScripting::ScriptClass table = [] {
            KQFileScripting::ScriptClass made("RecordingInspector", &KQFileScripting::ScriptClass::root());
            made.add(KQFileScripting::ScriptProperty {
                "scriptingPane", {}, [](KQFileScripting::ScriptObject& object, const ScriptValue& value) {
                    // The cast is unchecked: it holds because this table is handed out by
                    // `RecordingInspector::scriptClass` alone. Values are appended rather than
                    // overwritten, so a test can tell one assignment from two.
                    static_cast<RecordingInspector&>(object).panes.push_back(value);
                }});
            return made;
        }();
        return table;
    }
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::vector<ScriptValue> panes;
};

TEST_F(DocumentCreationTest, ADocumentIsOpenedAsAskedAndReachedThroughItsReference)
{
    struct Case {
        const char* properties;
        bool shown;
    };
    // In the last case `visible` is a string, not the boolean false, and the document is still
    // shown.
    const Case cases[] = {
        {"{visible: false, symbolName: 'made'}", false},
        {"{symbolName: 'made'}", true},
        {"{visible: 'no', symbolName: 'made'}", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.properties);
        // Both counts are taken afresh in each round because documents from earlier cases stay
        // open and `presented` keeps adding up: over the three cases it rises by 0, 1 and 1.
        const auto before = documents->documents().size();
        const auto presented = window->presented;
        EXPECT_EQ(run(std::string("var made = document.makeDocument({withProperties: ") + each.properties
                      + "}); made.symbolName"),
            "made");
        // An assertion, not an expectation: without a new entry `newest()` would give an older
        // document or null.
        ASSERT_EQ(documents->documents().size(), before + 1);
        auto* opened = newest();
        EXPECT_EQ(opened->modelController()->document()->symbolName(), "made");
        EXPECT_EQ(window->presented, presented + (each.shown ? 1 : 0));
        EXPECT_EQ(opened->modelController()->variants()->count(), 1u) << "given its first content";

        EXPECT_EQ(run("document.documents.length"), std::to_string(documents->documents().size()));
        // `item` counts from 1, so the length itself is the index of the last document.
        EXPECT_EQ(run("document.documents.item(document.documents.length).symbolName"), "made");

        // Made inside the new document: its own undo step there, none here.
        run("made.variants.make()");
        EXPECT_EQ(opened->modelController()->variants()->count(), 2u);
        EXPECT_EQ(opened->undoManager().undoActionName(), "Create");
        EXPECT_FALSE(undo->canUndo());
    }
}

TEST_F(DocumentCreationTest, WithoutTheApplicationNothingIsMade)
{
    OrvaneAppKit::ScriptingApplication::shared().documents = nullptr;
    expectFailure("document.makeDocument()", 8, "Couldn't create the document.");
    // With properties to apply and no inspector to take them the call fails with 1010; without
    // properties the same call below ends quietly in undefined.
    expectFailure("document.makeInspector({withProperties: {pane: 2}})", 1010,
        "Couldn't apply the new object's properties.");
    EXPECT_EQ(run("String(document.makeInspector())"), "undefined") << "no inspector, no object";
}

TEST_F(DocumentCreationTest, EachInspectorOpensAnotherWindowAndTakesItsProperties)
{
    std::vector<std::shared_ptr<RecordingInspector>> opened;
    // Keeps its own shared pointer to each inspector, so the recorded values can still be read
    // after the script has finished.
    OrvaneAppKit::ScriptingApplication::shared().newInspector = [&] {
        opened.push_back(std::make_shared<RecordingInspector>());
        return opened.back();
    };
    run("document.makeInspector({withProperties: {scriptingPane: 3}}); document.makeInspector();");
    ASSERT_EQ(opened.size(), 2u);
    // One entry proves the setter ran once for the first inspector. The second call passed no
    // properties, so its inspector must have recorded nothing.
    ASSERT_EQ(opened.front()->panes.size(), 1u);
    EXPECT_EQ(opened.front()->panes.front().number(), 3);
    EXPECT_TRUE(opened.back()->panes.empty());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
