#include "platform/ui-qt/QtWindowPlacement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const QRect screen(0, 0, 1440, 900);

TEST(QtWindowPlacement, APaletteGoesToTheNearestPlaceThatCoversNoOther)
{
    const QRect tools(0, 0, 104, 268);
    const QRect layers(1160, 0, 280, 187);
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> others;
        QPoint expected;
    };
    const std::vector<Case> cases {
        {"free where asked", QRect(200, 300, 320, 400), {tools, layers}, QPoint(200, 300)},
        // Too tall to go under the tools palette: beside it, a gap away.
        {"beside the one in the way", QRect(0, 200, 320, 640), {tools}, QPoint(104 + 12, 200)},
        {"below the one in the way", QRect(1160, 100, 280, 190), {layers}, QPoint(1160, 187 + 12)},
        // Under the first and beside the second both cover something; past both is free.
        {"past two in the way", QRect(1160, 100, 280, 190), {layers, QRect(1160, 199, 280, 600)},
            QPoint(1160 - 12 - 280, 100)},
        {"no room anywhere", QRect(0, 0, 1440, 900), {tools}, QPoint(0, 0)},
        // No free place that tall: beside the full-height one, over as little of the strip as can be.
        {"covering least", QRect(0, 0, 700, 800), {QRect(0, 0, 600, 900), QRect(700, 0, 740, 150)},
            QPoint(600 + 12, 900 - 800)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(freeTopLeft(each.wanted, each.others, screen, 12), each.expected) << each.what;
    // Without a screen to keep to, the place below is nearest.
    EXPECT_EQ(freeTopLeft(QRect(0, 200, 320, 640), {tools}, std::nullopt, 12), QPoint(0, 268 + 12));
}

TEST(QtWindowPlacement, ANewWindowStepsAwayFromOnesItWouldHideExactly)
{
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> others;
        QPoint expected;
    };
    const std::vector<Case> cases {
        {"alone", QRect(100, 80, 800, 600), {}, QPoint(100, 80)},
        {"somewhere else", QRect(100, 80, 800, 600), {QRect(400, 300, 800, 600)}, QPoint(100, 80)},
        {"on top of one", QRect(100, 80, 800, 600), {QRect(100, 80, 800, 600)}, QPoint(124, 104)},
        // A few pixels off still hides the other's title bar.
        {"nearly on top", QRect(100, 80, 800, 600), {QRect(103, 78, 800, 600)}, QPoint(124, 104)},
        {"on a cascade", QRect(100, 80, 800, 600), {QRect(100, 80, 800, 600), QRect(124, 104, 800, 600)},
            QPoint(148, 128)},
        // The step would take it past the bottom of the screen: back to the top-left corner.
        {"at the bottom", QRect(100, 290, 800, 600), {QRect(100, 290, 800, 600)}, QPoint(0, 0)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(cascadedTopLeft(each.wanted, each.others, screen, 24), each.expected) << each.what;
}

} // namespace
} // namespace platform
