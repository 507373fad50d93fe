// What a screen reader finds on the self-drawn controls as the program makes them: the interfaces
// the controls install for themselves, read through Qt's accessibility query, not the controls'
// own region lists.
#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <gtest/gtest.h>
#include <memory>

namespace OrvaneAppKitWidgets {
namespace {

QString pressName()
{
    return QAccessibleActionInterface::pressAction();
}

// A failed ASSERT returns from this helper only, so the calling test goes on and checks its own
// expectations after it. The press goes through the action interface, with no mouse event, so it
// tests what an assistive tool can do.
void press(QAccessibleInterface& element)
{
    auto* actions = element.actionInterface();
    ASSERT_TRUE(actions) << element.text(QAccessible::Name).toStdString();
    ASSERT_TRUE(actions->actionNames().contains(pressName()));
    actions->doAction(pressName());
}

TEST(ControlRegionAccessibilityTest, TheColourChooserReadsAsAGroupOfPressableSwatches)
{
    Testing::application();
    auto control = std::make_unique<ColourChooserControl>();
    control->resize(100, 20);
    control->setSwatches({Qt::red, Qt::blue});
    control->setTooltips({QStringLiteral("Primary"), QStringLiteral("Secondary")});
    control->setSelectedIndex(1);
    control->show();
    std::int64_t clicked = 0;
    control->onAction = [&](ColourChooserControl& c) { clicked = c.clickedIndex(); };

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(control.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    ASSERT_EQ(group->childCount(), 4) << "two swatches, erase and none";
    struct Case {
        const char* name;
        bool checked;
        std::int64_t pressGives;
    };
    // The swatches report their own position, while the two extra children report negative
    // numbers: child 2, Erase, gives -1 and child 3, None, gives -2. Secondary is the checked one
    // because of setSelectedIndex(1), and it must still be checked after the Primary row has been
    // pressed, so a press reports a click without moving the selection by itself.
    const Case cases[] {
        {"Primary", false, 0}, {"Secondary", true, 1}, {"Erase", false, -1}, {"None", false, -2}};
    for (int index = 0; index < 4; ++index) {
        const auto& c = cases[index];
        QAccessibleInterface* child = group->child(index);
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->role(), QAccessible::RadioButton) << c.name;
        EXPECT_EQ(child->text(QAccessible::Name), c.name);
        EXPECT_EQ(child->state().checked, c.checked) << c.name;
        EXPECT_EQ(child->parent(), group);
        EXPECT_EQ(group->indexOfChild(child), index);
        // Both rect() and childAt() work in screen coordinates. The centre of a child must lead
        // back to the very same pointer, so the group has to hand out one lasting interface per
        // child and not a new one for each query.
        EXPECT_EQ(group->childAt(child->rect().center().x(), child->rect().center().y()), child) << c.name;
        press(*child);
        EXPECT_EQ(clicked, c.pressGives) << c.name;
    }

    // The children follow the swatches the control has now.
    control->setSwatches({Qt::green});
    // One swatch plus Erase and None makes 3, read through the group pointer obtained before the
    // change.
    EXPECT_EQ(group->childCount(), 3);
    QAccessibleInterface* kept = group->child(0);
    ASSERT_TRUE(kept);
    // The ID is taken while the child lives. After reset() neither group nor kept may be followed,
    // so a lookup by ID is how the test can still ask whether the interface is registered.
    const QAccessible::Id keptID = QAccessible::uniqueId(kept);
    control.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(keptID), nullptr) << "gone with its control";
}

TEST(ControlRegionAccessibilityTest, TheAnchorPointReadsAsNineRadioButtonsAndAPressChooses)
{
    Testing::application();
    AnchorPointControl control;
    control.show();
    std::vector<std::int64_t> written;
    // Installed before setAnchorIndex(4), so a write-back caused by setting the index from code
    // would show up in the list. The later comparison with {8} alone means that only the press
    // writes.
    control.writeBack = [&](std::int64_t index) { written.push_back(index); };
    control.setAnchorIndex(4);

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&control);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->text(QAccessible::Name), "Anchor Point");
    ASSERT_EQ(group->childCount(), 9);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), "Top Left");
    EXPECT_TRUE(group->child(4)->state().checked);
    EXPECT_FALSE(group->child(8)->state().checked);
    press(*group->child(8));
    EXPECT_EQ(written, (std::vector<std::int64_t> {8}));
    EXPECT_TRUE(group->child(8)->state().checked) << "read afresh after the press";

    control.setEnabled(false);
    EXPECT_TRUE(group->child(2)->state().disabled);
    // The helper also requires the press action to be listed, so a disabled child keeps offering
    // it and the refusal comes when the action is carried out.
    press(*group->child(2));
    EXPECT_EQ(written.size(), 1u) << "a disabled control ignores a press";
}

TEST(ControlRegionAccessibilityTest, TheDashRatioReadsItsSharesAndStepsByFivePercent)
{
    Testing::application();
    DashRatioControl control;
    control.show();
    control.setRatio(0.5);
    int actions = 0;
    control.onAction = [&](DashRatioControl&) { ++actions; };

    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(&control);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), "Dash and Gap Ratio");
    EXPECT_EQ(slider->text(QAccessible::Value), "50% dash, 50% gap");
    auto* actionsInterface = slider->actionInterface();
    ASSERT_TRUE(actionsInterface);
    actionsInterface->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(control.ratio(), 0.55);
    EXPECT_EQ(slider->text(QAccessible::Value), "55% dash, 45% gap");
    // Two steps down from 0.55 pass 0.5 and end at 0.45. Steps of 0.05 are not exact in binary,
    // hence the comparison with a tolerance. With the step up before, three steps send three
    // actions.
    actionsInterface->doAction(QAccessibleActionInterface::decreaseAction());
    actionsInterface->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_DOUBLE_EQ(control.ratio(), 0.45);
    EXPECT_EQ(actions, 3);
}

} // namespace
} // namespace OrvaneAppKitWidgets
