/*
 * Exercises the inspector from its smallest controls up to the manager that opens and closes its
 * windows. Pane tests type and click in a pane over a sample document, then read the result back
 * through the selection proxy, the shape and the undo history. Manager tests use a fixture with
 * scratch settings and count the posted changes, checking placement, identities and what is stored
 * for the next launch. Undo grouping is opened by hand around each simulated event, and the proxy
 * is refreshed by hand after an undo or a change of document, so that the fields can follow.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Controls/ChainLinkButton.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;
using namespace OrvaneAppKitWidgets::Testing;

TEST(InspectorPaneTest, RawValuesTitlesAndTheStoredSetting)
{
    // Each pane must come back from its own raw value, since that text is what the settings keep.
    for (auto pane : InspectorPanes::all)
        EXPECT_EQ(InspectorPanes::fromRawValue(InspectorPanes::rawValue(pane)), pane);
    EXPECT_EQ(InspectorPanes::title(InspectorPane::sizeMetrics), "Size & Metrics");
    EXPECT_EQ(InspectorPanes::rawValue(InspectorPane::sizeMetrics), "sizeMetrics");
    struct Case {
        std::optional<std::string_view> stored;
        InspectorPane opens;
    };
    // An absent, empty or wrongly capitalised name leads to the document pane, and "fillStroke"
    // leads to the colour pane, so a setting the enum cannot match directly still opens something.
    for (const auto& [stored, opens] : std::vector<Case> {{std::nullopt, InspectorPane::document},
             {"fillStroke", InspectorPane::colour}, {"Document", InspectorPane::document},
             {"stroke", InspectorPane::stroke}, {"", InspectorPane::document}})
        EXPECT_EQ(InspectorPanes::stored(stored), opens) << (stored ? *stored : "(nothing)");
}

TEST(SteppableTextFieldTest, ArrowKeysStepClampAndCommit)
{
    Testing::application();
    struct Case {
        QString text;
        double increment, minimum, maximum;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString shows;
        bool commits;
    };
    // lowest() is the most negative double; min() would be the smallest positive one and would
    // stop the field at zero.
    const double low = std::numeric_limits<double>::lowest();
    const double high = std::numeric_limits<double>::max();
    // Shift multiplies the increment by ten: 12 less 10 times 0.5 is 7. Steps are clamped, so 0.9
    // plus 0.25 gives 1.0 and not 1.15. With the bounds swapped, 5 plus 10 is 15 and is held at
    // 10, the larger bound. Spaces around the number are ignored, and a stepped value shows at
    // least one decimal. With Alt or Control the arrow neither steps nor commits.
    const std::vector<Case> cases {
        {"12", 1, low, high, Qt::Key_Up, {}, "13.0", true},
        {"12", 0.5, low, high, Qt::Key_Down, Qt::ShiftModifier, "7.0", true},
        {"0.9", 0.25, 0, 1, Qt::Key_Up, {}, "1.0", true},
        {"5", 1, 10, 0, Qt::Key_Up, Qt::ShiftModifier, "10.0", true}, // swapped bounds
        {" 2.5 ", 1, low, high, Qt::Key_Down, {}, "1.5", true},
        {"abc", 1, low, high, Qt::Key_Up, {}, "abc", true}, // consumed and committed, unchanged
        {"12", 1, low, high, Qt::Key_Up, Qt::AltModifier, "12", false},
        {"12", 1, low, high, Qt::Key_Up, Qt::ControlModifier, "12", false},
    };
    for (const auto& c : cases) {
        SteppableTextField field;
        field.increment = c.increment;
        field.minimumValue = c.minimum;
        field.maximumValue = c.maximum;
        field.setText(c.text);
        int commits = 0;
        // A commit is seen as editingFinished, the signal QLineEdit also sends for Return, and it
        // must come at most once per key press.
        QObject::connect(&field, &QLineEdit::editingFinished, [&] { ++commits; });
        UiTestDriver::pressKey(field, c.key, c.modifiers);
        EXPECT_EQ(field.text(), c.shows) << c.text.toStdString();
        EXPECT_EQ(commits, c.commits ? 1 : 0) << c.text.toStdString();
        // Leaves out the case of "abc", which commits without being stepped and so has no new text
        // to select.
        if (c.commits && c.shows != c.text) {
            EXPECT_EQ(field.selectedText(), c.shows) << "the stepped text is selected";
        }
    }
}

TEST(ChainLinkButtonTest, ShowsWhetherTheFieldsAreLinked)
{
    Testing::application();
    ChainLinkButton button;
    EXPECT_EQ(button.toolTip(), "Link these fields proportionally");
    EXPECT_EQ(button.imageDescription(), "Not linked");
    // Rendered before the click, so that it can be compared with the icon of the linked state.
    const QImage unlinked = button.icon().pixmap(16, 16).toImage();
    UiTestDriver::click(button, button.rect().center());
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.accessibleDescription(), "Linked");
    EXPECT_NE(button.icon().pixmap(16, 16).toImage(), unlinked) << "the crossing stroke is gone";
}

TEST(InspectorPaneViewTest, TypingAndSteppingGeometryIsOneNamedUndoStepEach)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::sizeMetrics, d.proxy);
    auto& x = controlOf<SteppableTextField>(pane, "geomX");
    ASSERT_TRUE(x.isEnabled());
    // The fixture's rectangle starts at x 10, and its undo history was emptied after the shape was
    // made, so the steps counted below come from this test alone.
    EXPECT_EQ(x.text(), "10");

    d.type(x, "25");
    EXPECT_EQ(d.proxy.value("geomX"), InspectorValue(25.0));
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Position");
    EXPECT_EQ(x.text(), "25");

    // Ten times the increment of 1 takes 25 to 35, as a second step separate from the typing.
    d.asOneEvent([&] { UiTestDriver::pressKey(x, Qt::Key_Up, Qt::ShiftModifier); });
    EXPECT_EQ(d.proxy.value("geomX"), InspectorValue(35.0));
    // Counting undoes and redoes everything, so x is back at 35 afterwards and the redo history is
    // used up.
    EXPECT_EQ(d.undoSteps(), 2u);

    // Leaving the field untouched writes nothing.
    x.setFocus();
    // The field has focus but its text still matches the model, so committing must not add a step.
    pane.commitPendingEdits();
    EXPECT_EQ(d.undoSteps(), 2u);

    // Takes back only the arrow step, from 35 to 25; the typed value stays.
    d.f.document.undo->undo();
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(d.proxy.value("geomX"), InspectorValue(25.0));
    EXPECT_EQ(x.text(), "25") << "the field follows the undone model";

    // Refused text snaps back to what the model holds.
    d.type(x, "wide");
    // The text is no number, so nothing is written and the field returns to 25.
    EXPECT_EQ(x.text(), "25");
}

TEST(InspectorPaneViewTest, StrokeControlsEditTheSelectedShape)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    ASSERT_TRUE(pane.emptyStateLabel());
    EXPECT_TRUE(pane.emptyStateLabel()->isHidden()) << "a document is frontmost";
    auto& hasStroke = controlOf<QCheckBox>(pane, "shapeHasStroke");
    ASSERT_TRUE(d.shape->hasStroke());
    // The click lands near the left edge, on the box itself, because the widget can be wider than
    // its box and label.
    d.asOneEvent([&] { UiTestDriver::click(hasStroke, QPoint(4, hasStroke.height() / 2)); });
    EXPECT_FALSE(d.shape->hasStroke());
    EXPECT_EQ(d.undoSteps(), 1u);
    // The stroke is switched on again because the width row below must be enabled to be typed in.
    d.asOneEvent([&] { UiTestDriver::click(hasStroke, QPoint(4, hasStroke.height() / 2)); });
    ASSERT_TRUE(d.shape->hasStroke());

    auto& width = controlOf<SteppableTextField>(pane, "strokeWidth");
    ASSERT_TRUE(width.isEnabled());
    d.type(width, "3");
    EXPECT_EQ(d.proxy.value("strokeWidth"), InspectorValue(3.0));
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Stroke Width");
    // Off, on and the new width make three steps.
    EXPECT_EQ(d.undoSteps(), 3u);
}

TEST(InspectorPaneViewTest, StrokeAndColourPanesShowTheEmptyStateWithoutADocument)
{
    Testing::application();
    FrontmostDocumentTracker tracker;
    SelectionProxy proxy(tracker);
    for (auto pane : InspectorPanes::all) {
        InspectorPaneView view(pane, proxy);
        const bool empties = pane == InspectorPane::stroke || pane == InspectorPane::colour;
        // Only the stroke and colour panes own such a label; the others must return null, which is
        // why the checks on the label stay inside the branch.
        ASSERT_EQ(view.emptyStateLabel() != nullptr, empties) << InspectorPanes::rawValue(pane);
        if (empties) {
            EXPECT_EQ(view.emptyStateLabel()->text(), "Nothing is selected");
            // isHidden is asked because the pane is never shown here: isVisible would be false for
            // every child, whatever the pane decided.
            EXPECT_FALSE(view.emptyStateLabel()->isHidden());
            // The check box's parent is examined, since the pane hides the container of its rows
            // and not each control.
            EXPECT_TRUE(view.control("shapeHasStroke")->parentWidget()->isHidden());
        }
    }
    // The label goes once a document comes to the front.
    InspectedDocument d;
    InspectorPaneView colour(InspectorPane::colour, d.proxy);
    // Takes the document away from a pane that already exists and then gives it back, so the label
    // must follow in both directions and not just be set at construction.
    d.tracker.setCurrentViewModel(nullptr);
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_FALSE(colour.emptyStateLabel()->isHidden());
    d.tracker.setCurrentViewModel(d.f.viewModel);
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_TRUE(colour.emptyStateLabel()->isHidden());
    EXPECT_FALSE(colour.control("shapeHasFill")->parentWidget()->isHidden());
}

TEST(InspectorPaneViewTest, KeysTheProxyDoesNotServeLeaveTheirControlDisabled)
{
    Testing::application();
    FrontmostDocumentTracker tracker;
    SelectionProxy proxy(tracker);
    // Every field and check box named after a key the proxy does not serve is disabled.
    for (auto pane : InspectorPanes::all) {
        InspectorPaneView view(pane, proxy);
        for (auto* control : view.findChildren<QWidget*>()) {
            // Other controls, such as pop-ups and buttons, are not covered by this rule.
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QCheckBox*>(control))
                continue;
            const std::string key = control->objectName().toStdString();
            // Widgets without an object name belong to no key and are passed over.
            if (!key.empty() && !InspectorPaneView::isServed(key)) {
                EXPECT_FALSE(control->isEnabled()) << key;
            }
        }
    }
    // The variant pane's name field edits the served suffix.
    InspectorPaneView variant(InspectorPane::variant, proxy);
    ASSERT_TRUE(variant.control("variantSuffix"));
    EXPECT_TRUE(InspectorPaneView::isServed("variantSuffix"));
}

// The order of the members matters. The manager is built by a member initializer that calls
// services(), which takes the addresses of the settings and the proxy, so these must come first.
// The observation comes last and is destroyed first, so it never outlives the manager or the
// counter. The closures capture this, so a fixture must stay where it was made.
struct ManagerFixture {
    QApplication& app = Testing::application();
    ScratchDefaults settings;
    FrontmostDocumentTracker tracker;
    SelectionProxy proxy {tracker};
    QWidget* documentWindow = nullptr;
    int posted = 0;
    bool terminating = false;
    std::unique_ptr<InspectorManager> manager = std::make_unique<InspectorManager>(services());
    platform::Cancellable observation = manager->countDidChange().connect([this] { ++posted; });

    InspectorManager::Services services()
    {
        InspectorManager::Services made;
        made.content.source = &proxy;
        made.content.defaults = &settings.defaults;
        // Asked again at each use, so a test can begin to quit or supply a document window after
        // the manager exists.
        made.content.isTerminating = [this] { return terminating; };
        made.documentWindow = [this] { return documentWindow; };
        return made;
    }
    void settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The windows hear the palettes only: the inspector count and the previews' own visibility signals
// reach them through the process's palettes.
TEST(InspectorPalettesTest, PassesOnTheInspectorCountAndThePreviewsVisibility)
{
    ManagerFixture m;
    platform::Signal<> previewShown;
    platform::Signal<> animationShown;
    InspectorPalettes::PreviewToggles toggles;
    toggles.previewVisibilityDidChange = &previewShown;
    toggles.animationVisibilityDidChange = &animationShown;
    // The signals are handed over as pointers and are declared before the palettes, so they
    // outlive them.
    InspectorPalettes palettes(m.services(), std::move(toggles));
    std::vector<std::string> heard;
    auto count = palettes.inspectorCountDidChange().connect([&] { heard.push_back("count"); });
    auto preview = palettes.previewVisibilityDidChange().connect([&] { heard.push_back("preview"); });
    auto animation = palettes.animationVisibilityDidChange().connect([&] { heard.push_back("animation"); });
    palettes.newInspector();
    previewShown.send();
    animationShown.send();
    palettes.closeAllInspectors();
    // One entry per event in the order sent: opening and closing an inspector each give one count,
    // and neither preview signal is mistaken for the other.
    EXPECT_EQ(heard, (std::vector<std::string> {"count", "preview", "animation", "count"}));
    EXPECT_EQ(palettes.inspectorCount(), 0);
}

TEST(InspectorManagerTest, OpensCascadesAndClosesWithTheShownFlag)
{
    ManagerFixture m;
    auto& first = m.manager->newInspector();
    // A few pixels are allowed because halving odd sizes and adding the window frame can shift the
    // centre.
    EXPECT_LE((first.frameGeometry().center() - m.screen().center()).manhattanLength(), 4)
        << "centred without a document or a stored corner";
    EXPECT_EQ(first.width(), 280);
    EXPECT_EQ(m.settings.defaults.boolValue("Orvane.inspector.shown"), true);
    auto& second = m.manager->newInspector();
    // The second window is offset by 22 pixels both ways, so that it does not cover the first
    // exactly.
    EXPECT_EQ(second.frameGeometry().topLeft(), first.frameGeometry().topLeft() + QPoint(22, 22));
    EXPECT_EQ(m.manager->count(), 2);
    EXPECT_EQ(m.posted, 2);
    EXPECT_FALSE(m.settings.defaults.hasStoredValue("Orvane.inspector.lastTopLeft"))
        << "placing writes no corner";

    // Closing by the close button leaves the list; the next identity keeps growing.
    first.close();
    // Lets the events of the closing run before the list is counted.
    m.settle();
    EXPECT_EQ(m.manager->count(), 1);
    EXPECT_EQ(m.posted, 3);
    // One window is open at this point, yet the new one gets 3: identities are not handed out
    // again after a close. This opening also brings the posted changes to four.
    EXPECT_EQ(m.manager->newInspector().scriptingID(), 3);

    // Built directly and not by the manager, so the manager has never listed it.
    InspectorWindow stranger({&m.proxy, &m.settings.defaults, {}, {}, {}}, 99);
    m.manager->close(stranger);
    EXPECT_EQ(m.posted, 4) << "closing a window that is not listed posts nothing";

    m.manager->closeAll();
    m.settle();
    EXPECT_EQ(m.manager->count(), 0);
    EXPECT_EQ(m.settings.defaults.boolValue("Orvane.inspector.shown"), false);
    m.manager->closeAll();
    // The count was four; closing two windows together adds one, and closing an empty list adds
    // another.
    EXPECT_EQ(m.posted, 6) << "closing none still posts once";

    // Quitting with an inspector open leaves the flag set for the next launch.
    m.manager->newInspector();
    // The manager sees this through the closure in its services, so the close below counts as
    // quitting and leaves the flag alone.
    m.terminating = true;
    m.manager->closeAll();
    EXPECT_EQ(m.settings.defaults.boolValue("Orvane.inspector.shown"), true);
}

TEST(InspectorManagerTest, AStoredCornerIsUsedOnlyWhenItIsOnAScreen)
{
    ManagerFixture m;
    const QRect screen = m.screen();
    struct Case {
        std::string stored;
        bool used;
    };
    const QPoint inside = screen.topLeft() + QPoint(30, 40);
    // Only the first corner is on the screen. The others are far off, not a number, not a point at
    // all, or just past the corner: QRect's bottomRight is the last pixel inside, so on a screen
    // of 800 by 600 at the origin it is 799, 599, and adding one to each leaves the screen.
    for (const auto& c : std::vector<Case> {{InspectorWindow::pointText(inside), true},
             {"{-5000, -5000}", false}, {"{nan, 3}", false}, {"garbage", false},
             {InspectorWindow::pointText(screen.bottomRight() + QPoint(1, 1)), false}}) {
        m.settings.defaults.set("Orvane.inspector.lastTopLeft", c.stored);
        auto& window = m.manager->newInspector();
        // A rejected corner is not tied to one fallback place; the window only has to be reachable
        // on the screen.
        if (c.used)
            EXPECT_EQ(window.frameGeometry().topLeft(), inside) << c.stored;
        else
            EXPECT_TRUE(InspectorWindow::isReachable(window.frameGeometry(), {screen})) << c.stored;
        // With the list empty again, the next window is placed from its own stored corner and not
        // as a cascade from this one.
        m.manager->closeAll();
    }
}

TEST(InspectorManagerTest, OpensBesideTheDocumentWindowAndStoresTheUsersMoves)
{
    ManagerFixture m;
    QWidget document;
    // Small and near the left edge, so that the inspector fits on its right.
    document.setGeometry(m.screen().left() + 20, m.screen().top() + 30, 300, 200);
    document.show();
    m.documentWindow = &document;
    auto& window = m.manager->newInspector();
    EXPECT_GT(window.frameGeometry().left(), document.frameGeometry().right());
    // Tracking starts only after pending events have run, so the moves made while placing the
    // window are not stored as if they were the user's.
    EXPECT_FALSE(window.tracksPosition());
    m.settle();
    ASSERT_TRUE(window.tracksPosition());
    // Stands in for a drag by the user; the corner stored must be that of the frame, which can
    // differ from the content's by the title bar.
    window.move(window.pos() + QPoint(5, 6));
    m.settle();
    EXPECT_EQ(InspectorWindow::pointFromText(
                  m.settings.defaults.stringValue("Orvane.inspector.lastTopLeft").value_or("")),
        window.frameGeometry().topLeft());
}

TEST(InspectorContentViewTest, SwitchingPanesCommitsTypedTextAndStoresThePane)
{
    InspectedDocument d;
    d.selectShape();
    ScratchDefaults settings;
    // Stored before the window is built, because its content opens on the pane named here.
    settings.defaults.set("Orvane.inspector.pane", "sizeMetrics");
    InspectorWindow window({&d.proxy, &settings.defaults, {}, {}, {}}, 1);
    auto& content = window.content();
    EXPECT_EQ(content.currentPane(), InspectorPane::sizeMetrics);
    EXPECT_EQ(window.windowTitle(), "Size & Metrics");
    auto& y = controlOf<QLineEdit>(*content.currentPaneView(), "geomY");
    // Set without Return, so the value is still pending when the tab is clicked.
    y.setText("33");
    auto* strokeTab
        = content.tabControl().segment(static_cast<int>(InspectorPanes::index(InspectorPane::stroke)));
    // The click both commits the pending y and switches the pane, so the write falls inside one
    // undo group.
    d.asOneEvent([&] { UiTestDriver::click(*strokeTab, strokeTab->rect().center()); });
    EXPECT_EQ(content.currentPane(), InspectorPane::stroke);
    EXPECT_EQ(window.windowTitle(), "Stroke");
    EXPECT_EQ(settings.defaults.stringValue("Orvane.inspector.pane"), "stroke");
    EXPECT_EQ(d.proxy.value("geomY"), InspectorValue(33.0)) << "the typed text was applied first";

    // Coming back shows the same pane as it was left; closing the window commits the stroke pane.
    auto* strokePane = content.currentPaneView();
    auto& width = controlOf<QLineEdit>(*strokePane, "strokeWidth");
    width.setText("4");
    // Closing is grouped for the same reason: it commits the pending width of 4.
    d.asOneEvent([&] { window.close(); });
    EXPECT_EQ(d.proxy.value("strokeWidth"), InspectorValue(4.0));
    // The window lives on the stack, so its content can still be used after closing. Getting the
    // same pointer back shows that the pane was kept and not rebuilt.
    content.showPane(InspectorPane::stroke);
    EXPECT_EQ(content.currentPaneView(), strokePane);
}

} // namespace
} // namespace OrvaneAppKitWidgets
