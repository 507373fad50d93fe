/*
 * Checks that the provider keeps one pill for each position and gives it new text instead of
 * making another. A pill deleted from outside is made again at the next call, so the provider has
 * to notice that its stored pointer has gone.
 */
#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneStatusLabelProvider.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

TEST(OrvaneStatusLabelProviderTest, EachPositionKeepsItsPillAndShowsTheLatestText)
{
    Testing::application();
    KQCanvasAppKit::CanvasView view;
    OrvaneStatusLabelProvider provider;
    QWidget* first = provider.statusLabelView({"12 pt", {}, {}}, 0, view);
    QWidget* again = provider.statusLabelView({"14 pt", {}, {}}, 0, view);
    EXPECT_EQ(first, again);
    EXPECT_EQ(provider.pills().at(0).label->text(), "14 pt");
    const auto* pill = dynamic_cast<CanvasHUD*>(first);
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->cornerRadius(), 4);
    const QMargins margins = pill->layout()->contentsMargins();
    EXPECT_EQ(margins, QMargins(6, 3, 6, 3));

    provider.statusLabelView({"a", {}, {}}, 1, view);
    provider.statusLabelView({"b", {}, {}}, 2, view);
    EXPECT_EQ(provider.pills().size(), 3u);
    EXPECT_EQ(provider.statusLabelView({"c", {}, {}}, 0, view), first)
        << "showing one label again reuses the first";
    // Asking for position 0 alone does not drop the pills of positions 1 and 2: the map stays at
    // three entries.
    EXPECT_EQ(provider.pills().size(), 3u);

    // Deletes the pill behind the provider's back. From here `first` dangles and only the
    // provider's own entry may be read.
    delete first;
    QWidget* remade = provider.statusLabelView({"d", {}, {}}, 0, view);
    ASSERT_TRUE(remade);
    EXPECT_EQ(provider.pills().at(0).label->text(), "d");
    // Frees the pills through their guarded pointers. Deleting a null one does nothing, so a pill
    // that has already gone is no trouble.
    for (const auto& [index, entry] : provider.pills())
        delete entry.pill.data();
}

} // namespace
} // namespace OrvaneAppKitWidgets
