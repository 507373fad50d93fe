// The interface's scripting objects from JavaScript over a recording stand-in for the running
// interface: palettes, inspectors, the animation palette and a document's warnings palette, the
// same object for the same window, their frames in screen points kept within the window's size
// limits, and the refused values with their numbers and messages.

#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingInterfaceHost.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

#include <algorithm>
#include <map>

namespace OrvaneAppKitScriptingTests {
namespace {

using OrvaneAppKit::InterfaceWindow;
using OrvaneAppKit::InterfaceWindowKind;

// Windows that are only frames and flags, and what was asked of them.
class RecordingInterface final : public OrvaneAppKit::ScriptingInterfaceHost {
public:
    // What the host remembers of one window. The starting frame, 100 by 50, is smaller than the
    // minimum of 200 by 100, so the tests can tell a frame that is just read from one that was
    // fitted to the limits when set.
    struct Window {
        OrvaneAppKit::InterfaceWindowFrame frame {platform::Rect::make(10, 150, 100, 50), {200, 100}, {0, 0}};
        bool shown = false;
        // Set once something needed the window to exist, and not cleared again. It is separate
        // from shown, because a palette can exist while hidden.
        bool made = false;
    };

    // Keyed by slot(). Looking up a missing key adds a default entry, so a lookup always finds a
    // window, though one not yet made.
    std::map<int, Window> windows;
    // The IDs of the open inspectors in list order. Tests assign it directly to imitate windows
    // being opened and closed by the user.
    std::vector<std::int64_t> inspectors;
    std::map<std::int64_t, OrvaneAppKit::ScriptingEnums::InspectorPane> panes;
    // One entry per focus request, holding the window's slot number as text.
    std::vector<std::string> focused;
    OrvaneAppKit::AnimationEffectKind effect = OrvaneAppKit::AnimationEffectKind::bounce;
    // While false, choosing an effect is refused as if no document were open.
    bool hasDocument = true;
    bool documentWindow = false;

    // Gives each window its own key: the kind times 100 plus the inspector ID, so inspector 2
    // lands two after the base of its kind. Keys stay distinct as long as the IDs are from 0 to
    // 99.
    static int slot(const InterfaceWindow& window)
    {
        return static_cast<int>(window.kind) * 100 + static_cast<int>(window.inspectorID);
    }
    // Returns nothing for a window not yet made, unless the caller passes make, which marks it as
    // made from then on. The tests use that mark to see which script reads bring a palette into
    // being.
    std::optional<OrvaneAppKit::InterfaceWindowFrame> frame(const InterfaceWindow& window, bool make) override
    {
        auto& found = windows[slot(window)];
        found.made = found.made || make;
        if (!found.made)
            return std::nullopt;
        return found.frame;
    }
    // Stores the rectangle exactly as given, without applying the size limits or marking the
    // window as made. A frame that comes out at the minimum size was therefore fitted before this
    // call.
    void setFrame(const InterfaceWindow& window, const platform::Rect& frame) override
    {
        windows[slot(window)].frame.frame = frame;
    }
    bool isShown(const InterfaceWindow& window) override { return windows[slot(window)].shown; }
    // Hiding a window marks it as made too, not just showing it.
    void setShown(const InterfaceWindow& window, bool shown) override
    {
        windows[slot(window)].shown = shown;
        windows[slot(window)].made = true;
    }
    // Records the request and leaves the shown flag alone. When a test finds a focused palette
    // shown, a separate setShown call did that.
    void focus(const InterfaceWindow& window) override { focused.push_back(std::to_string(slot(window))); }
    std::vector<std::int64_t> inspectorIDs() override { return inspectors; }
    // An unknown ID gets an entry with the enum's zero value, so this does not return an empty
    // result even for a closed inspector. The refusal for a closed one has to come from the
    // scripting object.
    std::optional<OrvaneAppKit::ScriptingEnums::InspectorPane> inspectorPane(std::int64_t id) override
    {
        return panes[id];
    }
    void showInspectorPane(std::int64_t id, OrvaneAppKit::ScriptingEnums::InspectorPane pane) override
    {
        panes[id] = pane;
    }
    // Closing an ID that is not in the list changes nothing.
    void closeInspector(std::int64_t id) override { std::erase(inspectors, id); }
    std::optional<std::string> selectedCategoryID() override { return category; }
    // An empty ID clears the choice. An ID that is not listed returns false and keeps the earlier
    // choice.
    bool selectCategory(const std::string& id) override
    {
        if (!id.empty() && std::find(categories.begin(), categories.end(), id) == categories.end())
            return false;
        category = id.empty() ? std::nullopt : std::optional(id);
        return true;
    }
    std::optional<std::string> activeSourceID() override { return source; }
    // Accepts whatever ID it is given, so an unknown source must be turned away before this call.
    void selectSource(const std::string& id) override { source = id; }
    std::string symbolSearchText() override { return search; }
    void setSymbolSearchText(const std::string& text) override { search = text; }
    OrvaneAppKit::AnimationEffectKind currentEffectKind() override { return effect; }
    // Returning false tells the caller that there is no document to choose an effect for; the
    // current effect then stays as it was.
    bool selectEffectKind(OrvaneAppKit::AnimationEffectKind kind) override
    {
        if (!hasDocument)
            return false;
        effect = kind;
        return true;
    }
    // With this false, the draw effects are refused with the message about the system version.
    bool systemDrawsEffects() const override { return false; }
    // The answer is the same for whichever document is asked about, which is enough for tests with
    // a single document.
    bool hasDocumentWindow(const OrvaneAppKit::OrvaneDocument&) override { return documentWindow; }

    std::string search;
    std::vector<std::string> categories {"arrows"};
    std::optional<std::string> category;
    std::optional<std::string> source;
};

// Puts the recording host in place of the running interface for the length of one test. Scripts go
// through the engine to the interface's scripting objects, which call the host; the tests then
// read the host's fields to see what arrived.
class InterfaceObjectsTest : public ScriptingTest {
protected:
    // Declared before the engine, so it is destroyed after it.
    RecordingInterface host;
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        // The shared host is a plain pointer to this fixture's member, so it must be withdrawn
        // before the fixture goes away.
        OrvaneAppKit::ScriptingInterfaceHost::setShared(&host);
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
    }
    // Runs before the members are destroyed, so that no pointer to the dead host stays registered.
    void TearDown() override { OrvaneAppKit::ScriptingInterfaceHost::setShared(nullptr); }
    // A script that fails is reported with its error, but the test goes on with whatever result
    // there is.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Looks into the host's map directly, not through frame(), so checking a window does not mark
    // it as made. Palettes use the ID 0.
    RecordingInterface::Window& window(InterfaceWindowKind kind, std::int64_t id = 0)
    {
        return host.windows[RecordingInterface::slot({kind, id})];
    }
    struct Refusal {
        const char* send;
        int number;
        const char* message;
    };
    // Compares both the number and the full message; the trace names the statement when one of
    // them differs.
    void expectRefused(const std::vector<Refusal>& cases)
    {
        for (const auto& each : cases) {
            SCOPED_TRACE(each.send);
            const auto refused = engine->evaluate(each.send);
            EXPECT_EQ(refused.errorNumber, each.number);
            EXPECT_EQ(refused.errorMessage, each.message);
        }
    }
};

TEST_F(InterfaceObjectsTest, APaletteReadsAndSetsItsPlaceInScreenPoints)
{
    EXPECT_EQ(
        run("[application.toolPalette.name, application.layersPalette.name, application.alignPalette.name,"
            " application.previewWindow.name].join()"),
        "Tools,Layers,Align,Preview");
    auto& registry = OrvaneAppKit::ORVInterfaceRegistry::shared();
    // Builds the reference in two steps, from the application at the root to its tool palette, to
    // get at the value behind what a script would hold.
    const auto tools
        = kernel->get(kernel->get(ScriptValue {}, "scriptingApplication").value, "scriptingToolPalette");
    EXPECT_EQ(kernel->resolve(tools.value), registry.palette(OrvaneAppKit::ORVPaletteFacade::Kind::tools))
        << "the reference finds the registry's object";
    EXPECT_EQ(registry.palette(OrvaneAppKit::ORVPaletteFacade::Kind::align),
        registry.palette(OrvaneAppKit::ORVPaletteFacade::Kind::align))
        << "one object per palette";

    // Must come before the position is read, because that read makes the palette.
    EXPECT_FALSE(window(InterfaceWindowKind::align).made);
    EXPECT_EQ(run("String(application.alignPalette.visible)"), "false");
    EXPECT_FALSE(window(InterfaceWindowKind::align).made) << "reading visibility makes no palette";
    EXPECT_EQ(run("application.alignPalette.position.join()"), "10,150");
    EXPECT_TRUE(window(InterfaceWindowKind::align).made) << "reading the position makes the palette";
    // Bounds are left, top, right and bottom, not a size: 10 + 100 = 110 and 150 + 50 = 200.
    EXPECT_EQ(run("application.alignPalette.bounds.join()"), "10,150,110,200");

    // Asks for 10 by 10 and gets the minimum of 200 by 100.
    run("application.alignPalette.bounds = [0, 0, 10, 10]");
    EXPECT_EQ(window(InterfaceWindowKind::align).frame.frame, platform::Rect::make(0, 0, 200, 100))
        << "raised to the minimum size, the top-left corner kept";
    run("application.alignPalette.position = [30.5, -4.4]");
    // Reading rounds to whole points: 30.5 gives 31 and -4.4 gives -4, while the far edges 230.5
    // and 95.6 give 231 and 96. The size stays 200 by 100.
    EXPECT_EQ(run("application.alignPalette.bounds.join()"), "31,-4,231,96");
    // Lists that are too short or too long are refused, and so are numbers that are not finite.
    expectRefused({
        {"application.alignPalette.position = [1, 2, 3]", -1700, "The position must be a list of 2 numbers."},
        {"application.alignPalette.bounds = [1, 2]", -1700, "The bounds must be a list of 4 numbers."},
        {"application.alignPalette.bounds = [1, 2, 300, 400, 5]", -1700,
            "The bounds must be a list of 4 numbers."},
        {"application.alignPalette.bounds = [0, 0, NaN, 10]", -1700,
            "The bounds must be a list of 4 numbers."},
        {"application.alignPalette.position = [Infinity, 0]", -1700,
            "The position must be a list of 2 numbers."},
    });
    // None of the refused values reached the host, and the stored position still has its
    // fractions: the rounding happens on reading.
    EXPECT_EQ(window(InterfaceWindowKind::align).frame.frame, platform::Rect::make(30.5, -4.4, 200, 100));

    run("application.toolPalette.focus()");
    EXPECT_TRUE(window(InterfaceWindowKind::tools).shown) << "a hidden palette is shown to be focused";
    EXPECT_EQ(host.focused.size(), 1u);
    run("application.previewWindow.visible = true; application.previewWindow.visible = false");
    EXPECT_FALSE(window(InterfaceWindowKind::preview).shown);
}

TEST_F(InterfaceObjectsTest, InspectorsAreTheOpenWindowsFoundByIDAndClosedByRemoval)
{
    EXPECT_EQ(run("application.inspectors.length"), "0");
    expectRefused({{"application.inspectors.remove(1)", -1728,
        "Can't get that inspector \u2014 it no longer exists."}});

    host.inspectors = {1, 2, 3};
    EXPECT_EQ(run("application.inspectors.all().map(function (i) { return i.id; }).join()"), "1,2,3");
    auto& registry = OrvaneAppKit::ORVInterfaceRegistry::shared();
    // Index 1 in C++ is the second inspector, the one with ID 2. The object is kept so that it can
    // be questioned after its window has closed.
    const auto second = registry.inspectorFacades()[1];
    EXPECT_EQ(registry.inspectorFacades()[1], second) << "the same object while the window is open";

    // byId looks for the inspector's own ID, whereas remove() further down takes a position in the
    // list.
    run("application.inspectors.byId(2).pane = Orvane.enums.inspectorPane.stroke");
    EXPECT_EQ(host.panes[2], OrvaneAppKit::ScriptingEnums::InspectorPane::stroke);
    EXPECT_EQ(run("application.inspectors.byId(2).pane === Orvane.enums.inspectorPane.stroke"), "true");
    expectRefused({{"application.inspectors.byId(2).pane = 7", -1700, "That isn't an inspector pane."}});
    EXPECT_EQ(host.panes[2], OrvaneAppKit::ScriptingEnums::InspectorPane::stroke);

    // The user closes the second one.
    host.inspectors = {1, 3};
    EXPECT_EQ(run("application.inspectors.all().map(function (i) { return i.id; }).join()"), "1,3");
    EXPECT_FALSE(engine->evaluate("application.inspectors.byId(2).id").succeeded);
    // A script can no longer reach the closed inspector by ID, so the kept object's property is
    // read directly. Reading it within the kernel's run turns the failure into an outcome with a
    // message.
    const auto* pane = second->scriptClass().property("scriptingPane");
    const auto stale
        = kernel->run(ScriptValue {}, [&](KQFileScripting::ScriptObject&) { return pane->get(*second); });
    EXPECT_EQ(stale.errorMessage, "Can't get that inspector \u2014 it no longer exists.");
    // Reads without the kernel and without an open window.
    EXPECT_EQ(second->scriptClass().property("scriptingID")->get(*second), ScriptValue(std::int64_t {2}))
        << "its ID still reads";

    // The 2 is a position counted from one. In the list 1, 3 it means the inspector with ID 3, so
    // ID 1 is left.
    run("application.inspectors.remove(2)");
    EXPECT_EQ(host.inspectors, std::vector<std::int64_t> {1}) << "the second of the list closes";
}

TEST_F(InterfaceObjectsTest, TheAnimationPaletteChoosesTheEffectThroughTheInterface)
{
    EXPECT_EQ(run("application.animationPalette.name"), "Animation");
    EXPECT_EQ(run("application.animationPalette.animation === Orvane.enums.animationEffect.bounce"), "true");
    run("application.animationPalette.animation = Orvane.enums.animationEffect.pulse");
    EXPECT_EQ(host.effect, OrvaneAppKit::AnimationEffectKind::pulse);
    host.hasDocument = false;
    // No document is open for all three cases, so the messages show the order of the checks: an
    // unsupported or unknown effect is refused for that reason first, and just the valid wiggle
    // gets as far as the missing document.
    expectRefused({
        {"application.animationPalette.animation = Orvane.enums.animationEffect.drawOn", -10006,
            "The draw effects need macOS 26 or later."},
        {"application.animationPalette.animation = 12", -1700, "That isn't an animation effect."},
        {"application.animationPalette.animation = Orvane.enums.animationEffect.wiggle", -10006,
            "Open a document to choose an animation effect for it."},
    });
    EXPECT_EQ(host.effect, OrvaneAppKit::AnimationEffectKind::pulse);
    run("application.animationPalette.focus()");
    EXPECT_TRUE(window(InterfaceWindowKind::animation).shown);
    run("application.animationPalette.visible = false");
    EXPECT_FALSE(window(InterfaceWindowKind::animation).shown);
    run("application.symbolBrowser.searchText = 'star'");
    EXPECT_EQ(run("application.symbolBrowser.searchText + '/' + application.symbolBrowser.name"),
        "star/Symbol Library");

    run("application.symbolBrowser.currentCategory = 'arrows'");
    EXPECT_EQ(host.category, "arrows");
    run("application.symbolBrowser.currentCategory = ''");
    EXPECT_FALSE(host.category) << "the empty identifier is every category";
    // The unlisted category is refused because the host's selectCategory returns false. For
    // sources, an empty text is a wrong value (-1700), while an unknown name is something not
    // found (-1728).
    expectRefused({
        {"application.symbolBrowser.currentCategory = 'hidden.child'", -1728,
            "The Symbol Library\u2019s sidebar doesn\u2019t list a category with id \u201Chidden.child\u201D "
            "right now."},
        {"application.symbolBrowser.currentSource = ''", -1700,
            "The current source must be a source name or id."},
        {"application.symbolBrowser.currentSource = 'nowhere'", -1728,
            "No icon source named \u201Cnowhere\u201D is available. Sources appear as they\u2019re "
            "discovered \u2014 "
            "check `symbol sources of symbol browser`."},
    });
    // Neither refused source was passed on to selectSource.
    EXPECT_FALSE(host.source);
    // Set directly on the host, since a script could not choose a source that is not listed.
    host.source = "gone.source";
    EXPECT_EQ(run("application.symbolBrowser.currentSource"), "gone.source")
        << "an unlisted source reads as its id";
}

TEST_F(InterfaceObjectsTest, AWarningsPaletteNeedsItsDocumentsWindow)
{
    EXPECT_EQ(run("document.warningsPalette.name"), "Warnings");
    EXPECT_EQ(run("String(document.warningsPalette.visible)"), "false");
    // Differs from the application's palettes, where reading the position makes the window: here
    // the result is an empty list.
    EXPECT_EQ(run("document.warningsPalette.position.length"), "0") << "no panel yet, and none made";
    expectRefused({{"document.warningsPalette.visible = true", -10006,
        "The document has no window \u2014 its Warnings palette needs a document window."}});
    EXPECT_FALSE(window(InterfaceWindowKind::warnings).shown);
    // From here on the same requests succeed, as the document now counts as having a window.
    host.documentWindow = true;
    run("document.warningsPalette.position = [5, 6]");
    // The host's setFrame does not set this flag, so the panel was asked for separately.
    EXPECT_TRUE(window(InterfaceWindowKind::warnings).made) << "setting the position makes the panel";
    run("document.warningsPalette.focus()");
    EXPECT_TRUE(window(InterfaceWindowKind::warnings).shown);
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
