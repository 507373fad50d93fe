/*
 * Checks the editor for a single corner's radius and minimum, its steppers and link buttons, and
 * the popover that holds it. The editor works on a test shape that stores what it is given without
 * limiting it and counts commits, so a clamped value in the shape shows the clamping happened
 * before it got there. Most tests act on the editor's widgets and read the shape's maps; the last
 * one goes through a canvas view, from a double click on a handle to the opened popover.
 */
#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/SingleCornerRadiusEditor.h"
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"

#include <QLayout>
#include <gtest/gtest.h>
#include <map>

namespace CanvasTestSupport {
namespace {

using KQCanvasAppKit::SingleCornerRadiusEditor;

// Four corners with maxima 20, 30, 40 and 50.
class RoundedBox : public ShapeItem, public VertexCornerMinimumRoundable {
public:
    RoundedBox(const UUID& parent, bool minimums)
        : ShapeItem(rect(50, 50, 100, 100), parent, platform::Color::sRGB(0.5, 0.5, 0.5))
        , m_minimums(minimums)
    {
        // Every corner gets an entry up front, because cornerRadius reads with at(), which throws
        // for a missing key.
        for (int corner = 0; corner < 4; ++corner)
            radii[corner] = 0;
    }
    std::vector<RoundableVertex> roundableVertices() const override
    {
        std::vector<RoundableVertex> vertices;
        for (int corner = 0; corner < 4; ++corner)
            vertices.push_back({CornerID::index(corner), {0, 0}, {0, 0}});
        return vertices;
    }
    double cornerRadius(const CornerID& corner) const override { return radii.at(indexOf(corner)); }
    // Stored as given, even above maxCornerRadius; limiting the value is left to the caller.
    void setCornerRadius(double radius, const CornerID& corner) override { radii[indexOf(corner)] = radius; }
    double maxCornerRadius(const CornerID& corner) const override { return 20 + 10 * indexOf(corner); }
    bool cornersLinked() const override { return linked; }
    void setCornersLinked(bool value) override { linked = value; }
    bool commitCornerRadius(BaseLayoutEngine&) override
    {
        ++commits;
        return true;
    }
    bool cornerMinimumsAvailable(const BaseLayoutEngine&) const override { return m_minimums; }
    bool cornerMinimumsLinked(const BaseLayoutEngine&) const override { return minimumsLinked; }
    double cornerMinimum(const CornerID& corner, const BaseLayoutEngine&) const override
    {
        // A corner without an entry reads as 0 and is not added, so an empty map proves that no
        // minimum was ever written.
        return minimums.count(indexOf(corner)) ? minimums.at(indexOf(corner)) : 0;
    }
    void setCornerMinimum(double value, const CornerID& corner, BaseLayoutEngine&) override
    {
        minimums[indexOf(corner)] = value;
    }
    void setSharedCornerMinimum(double value, BaseLayoutEngine&) override
    {
        for (int corner = 0; corner < 4; ++corner)
            minimums[corner] = value;
    }
    void setCornerMinimumsLinked(bool value, const CornerID&, BaseLayoutEngine&) override
    {
        // Only the flag changes; the minimums themselves stay as they are until the next value is
        // set.
        minimumsLinked = value;
    }

    static int indexOf(const CornerID& corner)
    {
        // Works for ids made from an index; std::get throws if the id holds another kind of value.
        return static_cast<int>(std::get<std::int64_t>(corner.value));
    }

    std::map<int, double> radii;
    std::map<int, double> minimums;
    bool linked = false;
    bool minimumsLinked = false;
    int commits = 0;

private:
    bool m_minimums;
};

// The application is a base class, so it exists before the engine and the box are made and is
// destroyed after them.
struct EditorFixture : WithApplication {
    explicit EditorFixture(bool minimums = true)
        : box(std::make_shared<RoundedBox>(engine.defaultLayer()->id(), minimums))
    {
        engine.add({box});
    }
    void type(SingleCornerRadiusEditor& editor, QLineEdit& field, const QString& text)
    {
        field.setText(text);
        // setText clears the modified flag, which typing would have set. Setting it again makes
        // the text count as an uncommitted edit.
        field.setModified(true);
        if (&field == &editor.field())
            editor.commitRadiusField();
        else
            editor.commitMinimumField();
    }
    // Declared before the box because members are initialised in this order, and the box needs the
    // id of the engine's default layer.
    BaseLayoutEngine engine;
    std::shared_ptr<RoundedBox> box;
};

TEST(SingleCornerRadiusEditorTest, CommitsClampedRadiiToOneOrAllCorners)
{
    EditorFixture f;
    SingleCornerRadiusEditor editor(f.box, CornerID::index(0), f.engine);
    // 50 is over the 20 allowed for corner 0, so both the shape and the text in the field must
    // come back as 20.
    f.type(editor, editor.field(), "50");
    EXPECT_EQ(f.box->radii[0], 20) << "the corner's maximum";
    EXPECT_EQ(editor.field().text(), "20");
    EXPECT_EQ(f.box->radii[1], 0) << "unlinked: only this corner";
    f.type(editor, editor.field(), "-3");
    EXPECT_EQ(f.box->radii[0], 0);

    editor.linkButton().click();
    EXPECT_TRUE(f.box->linked);
    EXPECT_EQ(f.box->radii[0], 0) << "toggling the link changes no radius";
    f.type(editor, editor.field(), "35");
    // With linked corners the one typed value is limited by each corner's own maximum: 35 becomes
    // 20 and 30 for the first two and fits within the 40 and 50 of the others.
    EXPECT_EQ(f.box->radii, (std::map<int, double> {{0, 20}, {1, 30}, {2, 35}, {3, 35}}));
    // Three values were typed; further commits, such as one for the link, are allowed.
    EXPECT_GE(f.box->commits, 3);

    editor.stepper().setValue(20);
    editor.stepper().stepUp();
    EXPECT_EQ(editor.stepper().increment(), 1);
    // 21 is above the maximum of corner 0, the one being edited, and still reaches corner 3, so a
    // step is not cut down to the edited corner's limit first.
    EXPECT_EQ(f.box->radii[3], 21);
    KQCanvasAppKit::ValueStepper stepper(1, 0, 10000);
    stepper.setValue(10000);
    stepper.stepUp();
    EXPECT_EQ(stepper.value(), 10000) << "no wrapping";
    // Half a step above the lower limit: 0.5 - 1 would be -0.5, and the stepper stops at 0.
    stepper.setValue(0.5);
    stepper.stepDown();
    EXPECT_EQ(stepper.value(), 0);
}

TEST(SingleCornerRadiusEditorTest, EditsTheMinimumAndCommitsWhatIsTypedOnClose)
{
    EditorFixture f;
    auto* editor = new SingleCornerRadiusEditor(f.box, CornerID::index(1), f.engine);
    ASSERT_TRUE(editor->hasMinimumRow());
    EXPECT_EQ(editor->minimumStepper().increment(), 0.5);
    editor->minimumStepper().setValue(1);
    // Minimums move in half steps: 1 + 0.5 = 1.5, for corner 1 alone while they are unlinked.
    editor->minimumStepper().stepUp();
    EXPECT_EQ(f.box->minimums[1], 1.5);
    editor->minimumLinkButton().click();
    EXPECT_TRUE(f.box->minimumsLinked);
    f.type(*editor, editor->minimumField(), "4");
    EXPECT_EQ(f.box->minimums, (std::map<int, double> {{0, 4}, {1, 4}, {2, 4}, {3, 4}}));

    // Declared before the popover so that the popover is destroyed first; a parent that went first
    // would delete a child living on the stack.
    QWidget owner;
    KQCanvasAppKit::CornerRadiusPopover popover(editor, &owner);
    popover.showBelow(QRect(100, 100, 8, 8));
    editor->field().setText("7");
    // Nothing commits this text explicitly, so hiding the popover is what must write the 7, which
    // lies within the corner's maximum of 30.
    editor->field().setModified(true);
    popover.hide();
    EXPECT_EQ(f.box->radii[1], 7) << "closing commits the uncommitted value";

    EditorFixture plain(false);
    SingleCornerRadiusEditor single(plain.box, CornerID::index(0), plain.engine);
    EXPECT_FALSE(single.hasMinimumRow());
    // Committing without a minimum row must be harmless and write nothing to the shape.
    single.commitMinimumField();
    EXPECT_TRUE(plain.box->minimums.empty());
}

TEST(LinkButtonTest, ShowsItsStateAndKeepsItsSize)
{
    WithApplication app;
    KQCanvasAppKit::LinkButton button;
    // An odd size on purpose: the size hint must stay 28 x 28 whatever the button was resized to.
    button.resize(80, 10);
    EXPECT_EQ(button.sizeHint(), QSize(28, 28));
    EXPECT_FALSE(button.showsLinkedImage());
    button.setChecked(true);
    EXPECT_TRUE(button.showsLinkedImage());
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Link values"));
}

TEST(CornerRadiusPopoverTest, ADoubleClickOnACornerHandleOpensIt)
{
    CanvasFixture f;
    auto box = std::make_shared<RoundedBox>(f.layerID(), false);
    // Handles are placed in the item's parent coordinates.
    box->handleList = {std::make_shared<VertexCornerRadiusHandle>(
        CornerID::index(2), Point {60, 60}, HandleVisibility::always)};
    f.engine->add({box});
    // Selected before the click, with the handle sitting at the very point that is clicked.
    f.engine->selection().select(LayoutItems {box}, false);
    OrvaneTestSupport::UiTestDriver::click(*f.view, {60, 60}, Qt::LeftButton, {}, 2);
    ASSERT_TRUE(f.view->cornerRadiusPopover());
    // The view hands out a more general pointer, so the cast also checks that it is this kind of
    // popover.
    auto* popover = dynamic_cast<KQCanvasAppKit::CornerRadiusPopover*>(f.view->cornerRadiusPopover());
    ASSERT_TRUE(popover);
    // Counts just the entries of a second press, since the first press of the double click may
    // well be logged.
    EXPECT_EQ(std::count_if(f.log->entries.begin(), f.log->entries.end(),
                  [](const std::string& entry) { return entry.find("count 2") != std::string::npos; }),
        0)
        << "the double click does not reach the engine";
    // Closed before the next click, which is meant for the canvas and not for an open popover.
    popover->close();

    f.log->entries.clear();
    // Well outside the box, which ends at 150 in both directions, so no corner handle is under the
    // pointer.
    OrvaneTestSupport::UiTestDriver::click(*f.view, {300, 250}, Qt::LeftButton, {}, 2);
    EXPECT_NE(std::find(f.log->entries.begin(), f.log->entries.end(), "down (300, 250) mods 0 count 2"),
        f.log->entries.end())
        << "a double click elsewhere reaches the engine";
}

} // namespace
} // namespace CanvasTestSupport
