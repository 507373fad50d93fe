// What a screen reader finds on a self-drawn control that nothing but its two interfaces makes
// known: one listing its pressable regions reads as a group of them, one with an adjustable value
// as a slider, and a widget that is neither keeps what Qt gives it.
#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"
#include "OrvaneAppKitWidgets/Controls/ControlRegionProvider.h"
#include "OrvaneAppKitWidgets/Inspector/AdjustableControl.h"
#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {
namespace {

// A control without child widgets, 40 by 20, split into a left and a right half. A press is
// recorded by the index of its half, so the test can tell which region an accessibility action
// reached.
class TwoRegionControl final : public QWidget, public ControlRegionProvider {
public:
    explicit TwoRegionControl(QString groupName)
        : m_groupName(std::move(groupName))
    {
        // Done in the constructor, before anything asks for the control's interface. Qt caches the
        // interface it first creates for an object, so a factory installed after that would not be
        // consulted for this control.
        installControlRegionGroupAccessibility();
        setAccessibleName(QStringLiteral("Own Name"));
        resize(40, 20);
    }

    std::vector<ControlRegionAccessibilityElement> accessibilityChildren() override
    {
        std::vector<ControlRegionAccessibilityElement> regions(2);
        // Index 0 covers x from 0 to 20 and index 1 covers x from 20 to 40, which together fill
        // the control's width without overlapping.
        for (int index = 0; index < 2; ++index) {
            regions[index].label = index == 0 ? QStringLiteral("Left") : QStringLiteral("Right");
            regions[index].frame = QRectF(index * 20, 0, 20, 20);
            // The index is captured by value, so each region keeps its own. The control is
            // captured by pointer, so a region must not be pressed after the control is gone.
            regions[index].onPress = [this, index] { pressed.push_back(index); };
        }
        return regions;
    }
    QString accessibilityGroupName() const override { return m_groupName; }

    std::vector<int> pressed;

private:
    QString m_groupName;
};

// An integer without a range, stepped by one in either direction. It offers no regions, so that
// the slider role can come from the adjustable value alone.
class CounterControl final : public QWidget, public AdjustableControl {
public:
    CounterControl()
    {
        installControlRegionAccessibility();
        setAccessibleName(QStringLiteral("Counter"));
    }

    // The number is turned into text here because a reader gets the value as a string; the test
    // compares it with "1".
    QString accessibilityValue() const override { return QString::number(value); }
    bool accessibilityIncrement() override { return step(1); }
    bool accessibilityDecrement() override { return step(-1); }

    int value = 0;

private:
    bool step(int delta)
    {
        // There is no limit to run into, so each call changes the value and returns true.
        value += delta;
        return true;
    }
};

TEST(SelfDrawnControlAccessibilityTest, ARegionListReadsAsAGroupNamedAsTheControlAsks)
{
    Testing::application();
    // Pairs the name the control asks for with the name a reader should find. The second one also
    // labels failures, so it tells which round went wrong.
    struct Case {
        const char* groupName;
        const char* readName;
    };
    for (const Case& c : {Case {"Both Sides", "Both Sides"}, Case {"", "Own Name"}}) {
        // A new control for each round, so its list of presses starts out empty.
        TwoRegionControl control {QString::fromUtf8(c.groupName)};
        control.show();
        // The interface belongs to Qt's accessibility cache, so the test uses it without deleting
        // it.
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&control);
        ASSERT_TRUE(group) << c.readName;
        EXPECT_EQ(group->role(), QAccessible::Grouping) << c.readName;
        EXPECT_EQ(group->text(QAccessible::Name), c.readName);
        ASSERT_EQ(group->childCount(), 2) << c.readName;
        EXPECT_EQ(group->child(1)->text(QAccessible::Name), "Right");
        // The press goes through the child's action interface, with no mouse event involved. It
        // ends in the region's onPress, which appends 1, so a list of exactly {1} means that the
        // right half was pressed once and the left one not at all.
        group->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(control.pressed, (std::vector<int> {1})) << c.readName;
    }
}

TEST(SelfDrawnControlAccessibilityTest, AnAdjustableValueReadsAsASliderThatStepsAndOtherWidgetsAreLeftAlone)
{
    Testing::application();
    CounterControl counter;
    counter.show();
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(&counter);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), "Counter");
    ASSERT_TRUE(slider->actionInterface());
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    slider->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // Two steps up and one down: 0, 1, 2, 1. Ending on 1 and not on 0 or 3 shows that both
    // directions work.
    EXPECT_EQ(counter.value, 1);
    EXPECT_EQ(slider->text(QAccessible::Value), "1");

    // With both factories installed, a plain widget still reads as Qt makes it.
    QWidget plain;
    plain.show();
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_TRUE(other);
    // The factories stay installed for the whole application and so are asked about this widget
    // too. They must decline one that implements neither interface.
    EXPECT_NE(other->role(), QAccessible::Grouping);
    EXPECT_NE(other->role(), QAccessible::Slider);
    EXPECT_EQ(other->childCount(), 0);
}

} // namespace
} // namespace OrvaneAppKitWidgets
