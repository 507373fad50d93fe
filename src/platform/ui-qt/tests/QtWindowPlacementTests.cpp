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

// A palette with no free place left on a small screen: off the middle of the document window,
// clear of the palettes where it can be, over as little of the document as it can.
TEST(QtWindowPlacement, APaletteWithNoFreePlaceCoversTheLeastOfTheDocument)
{
    const QRect small(0, 0, 1280, 800);
    const QRect tools(0, 0, 104, 268);
    const QRect side(1000, 0, 280, 800);
    const QRect document(116, 0, 872, 508);
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> palettes;
        QPoint expected;
    };
    const std::vector<Case> cases {
        // Under the tools palette, over the document's lower left corner only: the lower right
        // corner would cover less of the document but runs over the column at the right.
        {"asked for over the middle", QRect(400, 200, 380, 480), {tools, side}, QPoint(0, 800 - 480)},
        // Without that column, the lower right corner covers least of it.
        {"room at the right but not enough", QRect(400, 200, 380, 480), {tools},
            QPoint(1280 - 380, 800 - 480)},
    };
    for (const auto& each : cases) {
        const QPoint corner = leastCoveringTopLeft(each.wanted, each.palettes, document, small, 12);
        EXPECT_EQ(corner, each.expected) << each.what;
        const QRect there(corner, each.wanted.size());
        EXPECT_FALSE(there.contains(document.center())) << each.what;
        for (const QRect& palette : each.palettes)
            EXPECT_FALSE(there.intersects(palette)) << each.what;
    }
    // Too large for the screen: left where it was asked for.
    EXPECT_EQ(leastCoveringTopLeft(QRect(10, 10, 1400, 900), {tools}, document, small, 12), QPoint(10, 10));
}

// A palette too large for any free place is shrunk, as far as its least size, into the largest
// free room, rather than left over the others.
TEST(QtWindowPlacement, APaletteShrinksIntoTheLargestFreeRoom)
{
    const QRect small(0, 0, 1280, 800);
    const std::vector<QRect> others {
        QRect(0, 0, 104, 268), QRect(1000, 0, 280, 800), QRect(116, 0, 872, 508)};
    // Under the document window, full width; nearest to where it was asked for.
    EXPECT_EQ(freeFrame(QRect(900, 320, 380, 480), others, small, 12, QSize(200, 260)),
        std::optional<QRect>(QRect(608, 520, 380, 280)));
    // Where it fits as it is, it keeps its size.
    EXPECT_EQ(freeFrame(QRect(900, 320, 380, 200), others, small, 12, QSize(200, 100)),
        std::optional<QRect>(QRect(608, 520, 380, 200)));
    // Its least size fits nowhere free: nothing, and the caller covers as little as it can.
    EXPECT_EQ(freeFrame(QRect(900, 320, 380, 480), others, small, 12, QSize(200, 300)), std::nullopt);
}

// With no free place even shrunk, a palette goes over other palettes rather than the document
// window, shrunk as far as its least size where that keeps it off them.
TEST(QtWindowPlacement, APaletteWithNoFreePlaceKeepsOffTheDocumentOverThePalettes)
{
    const QRect small(0, 0, 1280, 800);
    const QRect document(116, 0, 872, 508);
    const QRect side(1000, 0, 280, 800);
    const QRect preview(334, 520, 654, 280);
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> palettes;
        QRect document;
        QSize least;
        std::optional<QRect> expected;
    };
    const std::vector<Case> cases {
        // Below the document, left of the preview, as tall as the room there.
        {"shrunk into the corner", QRect(0, 150, 322, 650), {preview, side}, document, QSize(300, 200),
            QRect(0, 520, 322, 280)},
        // Too tall for that corner: down the column on the right, over the palette there.
        {"over a palette", QRect(0, 150, 280, 650), {preview, side}, document, QSize(250, 400),
            QRect(1000, 150, 280, 650)},
        {"no room beside the document", QRect(0, 150, 322, 650), {}, QRect(0, 0, 1280, 790), QSize(322, 600),
            std::nullopt},
    };
    for (const auto& each : cases) {
        const auto frame = offDocumentFrame(each.wanted, each.palettes, each.document, small, 12, each.least);
        EXPECT_EQ(frame, each.expected) << each.what;
        if (frame) {
            EXPECT_FALSE(frame->intersects(each.document)) << each.what;
        }
    }
}

// Where a palette can only go over the document window, the window gives up the side the palette
// takes, keeping its largest part a gap away and no less than its least size.
TEST(QtWindowPlacement, TheDocumentWindowMakesRoomForAPaletteOnItsLargestSide)
{
    const QRect document(116, 0, 1190, 640);
    struct Case {
        const char* what;
        QRect palette;
        QSize least;
        std::optional<QRect> expected;
    };
    const std::vector<Case> cases {
        {"apart already", QRect(1320, 0, 280, 400), QSize(500, 400), document},
        {"over its left edge", QRect(0, 350, 322, 650), QSize(500, 400), QRect(334, 0, 972, 640)},
        {"over its bottom edge", QRect(300, 600, 900, 400), QSize(500, 400), QRect(116, 0, 1190, 588)},
        {"too little left", QRect(0, 0, 1000, 1000), QSize(500, 400), std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(frameClearOf(document, each.palette, each.least, 12), each.expected) << each.what;
}

TEST(QtWindowPlacement, ANewWindowStepsAsideUntilEveryTitleBarKeepsAGrip)
{
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> others;
        int titleHeight;
        QPoint expected;
    };
    const std::vector<Case> cases {
        {"alone", QRect(100, 80, 800, 600), {}, 20, QPoint(100, 80)},
        // Over most of the other, but its title bar keeps a part wider than its buttons: a place
        // the user left a window in is kept.
        {"leaving a grip", QRect(100, 80, 800, 600), {QRect(400, 300, 800, 600)}, 20, QPoint(100, 80)},
        {"on top of one", QRect(100, 80, 800, 600), {QRect(100, 80, 800, 600)}, 20, QPoint(124, 104)},
        // A few pixels off still hides the other's title bar.
        {"nearly on top", QRect(100, 80, 800, 600), {QRect(103, 78, 800, 600)}, 20, QPoint(124, 104)},
        {"on a cascade", QRect(100, 80, 800, 600), {QRect(100, 80, 800, 600), QRect(124, 104, 800, 600)}, 20,
            QPoint(148, 128)},
        // Title bars taller than the step: a step of their height, or each hides the last one's.
        {"tall title bars", QRect(100, 80, 800, 600), {QRect(100, 80, 800, 600)}, 36, QPoint(136, 116)},
        // Right over the other's title bar: steps until a grip of its label shows at the left.
        {"over a title bar", QRect(100, 80, 800, 600), {QRect(100, 200, 800, 600)}, 20, QPoint(172, 152)},
        // The step would take it past the bottom of the screen: back to the top-left corner,
        // where the other's title bar still shows at its right end.
        {"at the bottom", QRect(100, 290, 800, 600), {QRect(100, 290, 800, 600)}, 20, QPoint(0, 0)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(cascadedTopLeft(each.wanted, each.others, screen, 24, each.titleHeight), each.expected)
            << each.what;
}

// Documents opened one after another, each where the last one stood (its frame is the one
// remembered): they wrap back to the top-left corner rather than leave the screen, and every title
// bar keeps a part of its label to click that no window opened after it hides.
TEST(QtWindowPlacement, DocumentsOpenedOneAfterAnotherWrapAndKeepEveryTitleBarInReach)
{
    // The widest part of each title bar's label that no later frame reaches into.
    const auto grips = [](const std::vector<QRect>& frames, int titleHeight) {
        std::vector<int> widths;
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const QRect bar = titleBarLabel(frames[index], titleHeight);
            std::vector<bool> hidden(std::size_t(bar.width()), false);
            for (std::size_t later = index + 1; later < frames.size(); ++later)
                if (frames[later].intersects(bar))
                    for (int x = std::max(bar.left(), frames[later].left());
                         x <= std::min(bar.right(), frames[later].right()); ++x)
                        hidden[std::size_t(x - bar.left())] = true;
            int widest = 0;
            int shownSoFar = 0;
            for (const bool each : hidden) {
                shownSoFar = each ? 0 : shownSoFar + 1;
                widest = std::max(widest, shownSoFar);
            }
            widths.push_back(widest);
        }
        return widths;
    };
    struct Case {
        const char* what;
        QRect screen;
        int titleHeight;
        QRect first;
        std::size_t windows;
        std::vector<QPoint> expected;
        int leastGrip;
    };
    const std::vector<Case> cases {
        // The editor's first frame in the middle of a small screen, under openbox's title bars: the
        // fourth goes back to the top-left corner, and the first keeps the least of its label.
        {"openbox's title bars on a small screen", QRect(0, 0, 1280, 800), 20, QRect(139, 40, 1002, 706), 6,
            {QPoint(163, 64), QPoint(187, 88), QPoint(0, 0), QPoint(24, 24), QPoint(48, 48)}, 30},
        {"tall title bars on a large screen", QRect(0, 0, 1600, 1000), 36, QRect(299, 124, 1002, 721), 7,
            {QPoint(335, 160), QPoint(371, 196), QPoint(407, 232), QPoint(443, 268), QPoint(0, 0),
                QPoint(36, 36)},
            titleBarGrip(36)},
        // Many more than the screen has room for: they all stay on it.
        {"a crowded small screen", QRect(0, 0, 1280, 800), 36, QRect(139, 24, 1002, 721), 12, {}, 0},
    };
    for (const auto& each : cases) {
        std::vector<QRect> frames {each.first};
        while (frames.size() < each.windows) {
            const QPoint corner = cascadedTopLeft(frames.back(), frames, each.screen, 24, each.titleHeight);
            if (frames.size() <= each.expected.size()) {
                EXPECT_EQ(corner, each.expected[frames.size() - 1])
                    << each.what << ", window " << frames.size() + 1 << " at " << corner.x() << ","
                    << corner.y();
            }
            frames.emplace_back(corner, frames.back().size());
            EXPECT_TRUE(each.screen.contains(frames.back())) << each.what << ", window " << frames.size();
        }
        const auto widths = grips(frames, each.titleHeight);
        for (std::size_t index = 0; index + 1 < frames.size(); ++index)
            EXPECT_GE(widths[index], each.leastGrip) << each.what << ", window " << index + 1;
    }
}

} // namespace
} // namespace platform
