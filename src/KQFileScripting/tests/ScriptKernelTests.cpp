#include "KQFile/tests/TestModels.h"
#include "KQFileScripting/FacadeRegistry.h"
#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCodeTable.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KQFileScriptingKernelTests {

using namespace KQFileScripting;
using KQFileTests::NoteModel;
using KQFileTests::TestController;

namespace {

// A document whose notes are scriptable by title, sorted by z order (element 1 the lowest).
class KernelNote;

class KernelDocument final : public ScriptObject {
public:
    KernelDocument(std::shared_ptr<TestController> controller);

    const ScriptClass& scriptClass() const override;

    std::shared_ptr<TestController> controller;
    FacadeRegistry registry;
};

class KernelNote final : public ModelFacade {
public:
    using ModelFacade::ModelFacade;

    const ScriptClass& scriptClass() const override;
    std::shared_ptr<const ScriptObjectSpecifier> makeObjectSpecifier() const override
    {
        return uniqueIDSpecifier(std::make_shared<ScriptClassDescription>("document"), nullptr, "notes");
    }

    ScriptValue title() const
    {
        auto note = model<NoteModel>();
        return note ? ScriptValue(note->title) : ScriptValue(std::string());
    }
    void setTitle(const ScriptValue& value)
    {
        const auto* text = value.text();
        if (!text) {
            reportScriptError(scriptValueErrorNumber, "A title must be text.");
            return;
        }
        auto note = requireModel<NoteModel>();
        if (!note)
            return;
        withScriptingEdit([&] { note->setTitle(*text); });
    }
    void setZOrder(const ScriptValue& value)
    {
        auto note = requireModel<NoteModel>();
        if (note && value.number())
            withScriptingEdit([&] { note->setZOrder(static_cast<std::int64_t>(*value.number())); });
    }
};

const ScriptClass& KernelNote::scriptClass() const
{
    static const ScriptClass noteClass = [] {
        ScriptClass made("note", &ScriptClass::root());
        made.add(ScriptProperty {"scriptingName",
            [](ScriptObject& object) { return static_cast<KernelNote&>(object).title(); },
            [](ScriptObject& object, const ScriptValue& value) {
                static_cast<KernelNote&>(object).setTitle(value);
            }});
        made.add(ScriptProperty {"scriptingZOrder", {}, [](ScriptObject& object, const ScriptValue& value) {
                                     static_cast<KernelNote&>(object).setZOrder(value);
                                 }});
        made.add(ScriptProperty {
            "scriptingUniqueID", [](ScriptObject& object) { return ScriptValue(object.uniqueID()); }, {}});
        return made;
    }();
    return noteClass;
}

KernelDocument::KernelDocument(std::shared_ptr<TestController> owner)
    : controller(std::move(owner))
    , registry(controller, [](const auto& object, const auto& owner) -> std::shared_ptr<ModelFacade> {
        if (!std::dynamic_pointer_cast<NoteModel>(object))
            return nullptr;
        return std::make_shared<KernelNote>(object->id(), owner);
    })
{
}

const ScriptClass& KernelDocument::scriptClass() const
{
    static const ScriptClass documentClass = [] {
        ScriptClass made("document", &ScriptClass::root());
        made.add(ScriptElement {"notes", "note",
            [](ScriptObject& object) {
                auto& document = static_cast<KernelDocument&>(object);
                auto notes = document.controller->notes()->all();
                std::stable_sort(notes.begin(), notes.end(),
                    [](const auto& a, const auto& b) { return a->zOrder < b->zOrder; });
                ScriptElement::Objects objects;
                for (const auto& note : notes)
                    objects.push_back(document.registry.facade(note));
                return objects;
            },
            {},
            [](ScriptObject& object, std::int64_t index) {
                auto& document = static_cast<KernelDocument&>(object);
                auto notes = document.controller->notes()->all();
                if (index < 0 || index >= static_cast<std::int64_t>(notes.size())) {
                    ModelFacade::reportNoSuchObject(std::string("that note"));
                    return;
                }
                document.controller->notes()->deleteObject(notes[static_cast<std::size_t>(index)]);
            }});
        return made;
    }();
    return documentClass;
}

struct KernelFixture {
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<KernelDocument> document = std::make_shared<KernelDocument>(controller);
    ScriptKernel kernel {[this] { return document; }};

    std::shared_ptr<NoteModel> addNote(std::string title, std::int64_t zOrder)
    {
        auto note = controller->notes()->newObject();
        note->setTitle(std::move(title));
        note->setZOrder(zOrder);
        controller->undoManager()->removeAllActions();
        return note;
    }
    std::string titleOf(const ScriptValue& ref)
    {
        const auto result = kernel.get(ref, "scriptingName");
        return result.value.text() ? *result.value.text() : "<none>";
    }
};

} // namespace

TEST(ScriptKernel, SpecifiersByIndexNameUniqueIDAndEvery)
{
    KernelFixture fixture;
    auto back = fixture.addNote("back", 1);
    auto front = fixture.addNote("front", 5);
    auto middle = fixture.addNote("middle", 3);

    const ScriptValue root;
    EXPECT_EQ(fixture.titleOf(ScriptKernel::byIndex(root, "notes", 1)), "back");
    EXPECT_EQ(fixture.titleOf(ScriptKernel::byIndex(root, "notes", -1)), "front") << "from the end";
    EXPECT_EQ(fixture.titleOf(ScriptKernel::byName(root, "notes", "middle")), "middle");
    EXPECT_EQ(
        fixture.titleOf(ScriptKernel::byUniqueID(root, "notes", front->id().uuid.uuidString())), "front");
    // Scripts may write identifiers in lower case.
    std::string lower = back->id().uuid.uuidString();
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(fixture.titleOf(ScriptKernel::byUniqueID(root, "notes", lower)), "back");

    for (const auto& missing :
        {ScriptKernel::byIndex(root, "notes", 4), ScriptKernel::byIndex(root, "notes", 0),
            ScriptKernel::byIndex(root, "notes", -4), ScriptKernel::byName(root, "notes", "nobody"),
            ScriptKernel::byUniqueID(root, "notes", "not a uuid"),
            ScriptKernel::byIndex(root, "folders", 1)}) {
        const auto result = fixture.kernel.get(missing, "scriptingName");
        EXPECT_EQ(result.errorNumber, -1728);
        EXPECT_EQ(result.errorMessage, "That object no longer exists.");
    }

    const auto every = fixture.kernel.elements(root, "notes");
    ASSERT_TRUE(every.succeeded());
    ASSERT_EQ(every.value.list()->size(), 3u);
    std::vector<std::string> titles;
    for (const auto& ref : *every.value.list())
        titles.push_back(fixture.titleOf(ref));
    EXPECT_EQ(titles, (std::vector<std::string> {"back", "middle", "front"}));
    EXPECT_EQ(fixture.kernel.count(root, "notes").value, ScriptValue(std::int64_t {3}));
    // Element references are the objects' own specifiers: they follow the object, not the place.
    EXPECT_EQ(every.value.list()->front(), ScriptKernel::reference(*fixture.document->registry.facade(back)));
    (void)middle;
}

TEST(ScriptKernel, StaleReferencesAreFoundAnewAndAnswerNoSuchObject)
{
    KernelFixture fixture;
    auto first = fixture.addNote("first", 1);
    auto second = fixture.addNote("second", 2);
    const ScriptValue root;
    const auto byIndex = ScriptKernel::byIndex(root, "notes", 1);
    const auto byID = fixture.kernel.elements(root, "notes").value.list()->front();

    fixture.controller->notes()->deleteObject(first);
    // The index names whatever is first now; the unique ID names the deleted note only.
    EXPECT_EQ(fixture.titleOf(byIndex), "second");
    const auto stale = fixture.kernel.set(byID, "scriptingName", "renamed");
    EXPECT_EQ(stale.errorNumber, -1728);
    EXPECT_EQ(stale.errorMessage, "That object no longer exists.");
    EXPECT_EQ(second->title, "second");
    EXPECT_FALSE(*fixture.kernel.exists(byID).value.flag());
    EXPECT_TRUE(*fixture.kernel.exists(byIndex).value.flag());

    // Undo brings the note back under the same identifier, and the old reference reaches it again.
    fixture.controller->undoManager()->undo();
    EXPECT_EQ(fixture.titleOf(byID), "first");
}

TEST(ScriptKernel, ErrorsCarryNumberAndMessageAndLeaveTheModelAlone)
{
    KernelFixture fixture;
    auto note = fixture.addNote("kept", 1);
    const auto ref = ScriptKernel::byIndex(ScriptValue {}, "notes", 1);
    auto* undo = fixture.controller->undoManager();

    struct Case {
        const char* key;
        ScriptValue value;
        int number;
        const char* message;
    };
    const Case cases[] = {
        {"scriptingName", 12, -1700, "A title must be text."},
        {"scriptingUniqueID", "x", -10006, "That property can't be set."},
        {"scriptingColour", "x", -10006, "That object doesn't have that property."},
    };
    for (const auto& each : cases) {
        const auto result = fixture.kernel.set(ref, each.key, each.value);
        EXPECT_EQ(result.errorNumber, each.number) << each.key;
        EXPECT_EQ(result.errorMessage, each.message) << each.key;
    }
    EXPECT_EQ(note->title, "kept");
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(fixture.kernel.get(ref, "scriptingZOrder").errorNumber, -1728) << "write-only key";

    // A good set succeeds with no error and is one undo step.
    const auto ok = fixture.kernel.set(ref, "scriptingName", "changed");
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(note->title, "changed");
    undo->undo();
    EXPECT_EQ(note->title, "kept");

    // A record stops at its first refused key; what came before it stays set.
    const auto record = fixture.kernel.setProperties(
        ref, ScriptRecord {{"scriptingZOrder", 4}, {"scriptingName", 3}, {"scriptingZOrder", 9}});
    EXPECT_EQ(record.errorNumber, -1700);
    EXPECT_EQ(note->zOrder, 4);

    const auto removedPastEnd = fixture.kernel.remove(ScriptValue {}, "notes", 2);
    EXPECT_EQ(removedPastEnd.errorMessage, "Can't get that note \u2014 it no longer exists.");
    const auto removedBeforeStart = fixture.kernel.remove(ScriptValue {}, "notes", 0);
    EXPECT_EQ(removedBeforeStart.errorNumber, -1728);
    EXPECT_TRUE(fixture.kernel.remove(ScriptValue {}, "notes", 1).succeeded());
    EXPECT_EQ(fixture.controller->notes()->count(), 0u);
}

TEST(ScriptValue, NumbersFlagsAndCodes)
{
    EXPECT_EQ(fourCharCode("OPm1"), 0x4F506D31u);
    EXPECT_EQ(fourCharText(0x4F506D31u), "OPm1");
    EXPECT_EQ(ScriptValue(true).number(), 1.0);
    EXPECT_EQ(ScriptValue::code(7).number(), 7.0);
    EXPECT_EQ(ScriptValue("1").number(), std::nullopt);
    EXPECT_EQ(ScriptValue(0.25).flag(), true);
    EXPECT_EQ(ScriptValue(std::int64_t {0x1'4F50'6D31}).code32(), 0x4F506D31u) << "truncated to 32 bits";
    EXPECT_EQ(ScriptValue(std::nan("")).code32(), std::nullopt);
    EXPECT_NE(ScriptValue(1), ScriptValue(1.0)) << "kinds differ";
    EXPECT_EQ(std::hash<ScriptValue> {}(ScriptValue(ScriptList {1, "a"})),
        std::hash<ScriptValue> {}(ScriptValue(ScriptList {1, "a"})));

    enum class Side { left, right };
    const ScriptCodeTable<Side> table("side", {{Side::left, "OSd1"}, {Side::right, "OSd2"}});
    EXPECT_EQ(table.code(Side::right), fourCharCode("OSd2"));
    EXPECT_EQ(table.value(fourCharCode("OSd1")), Side::left);
    EXPECT_EQ(table.value(fourCharCode("OSd3")), std::nullopt);
}

} // namespace KQFileScriptingKernelTests
