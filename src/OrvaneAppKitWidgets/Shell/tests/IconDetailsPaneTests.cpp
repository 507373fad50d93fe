// The symbol browser's attribution under the grid and the grid's usage-warning badge, as the
// browser shows them for a source's answers.
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "OrvaneAppKitWidgets/Library/IconDetailsPane.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using KQIconSourceContract::IconDetails;
using OrvaneAppKitWidgets::IconDetailsPane;

// One line of the pane as a test sees it. The defaulted comparison lets a whole row be checked in
// one expectation, and an empty link means plain text.
struct ShownRow {
    QString label;
    QString value;
    QString link;
    bool operator==(const ShownRow&) const = default;
};

// The pane's label and value pairs, top to bottom, read from the widgets it shows.
std::vector<ShownRow> rowsOf(const IconDetailsPane& pane)
{
    // Labels and values are found in two separate lists and paired by position, which relies on
    // the pane adding its children row by row. The loop stops at the shorter list, so an unpaired
    // widget is left out.
    const auto labels = pane.findChildren<QLabel*>(QStringLiteral("detailsLabel"));
    const auto values = pane.findChildren<QLabel*>(QStringLiteral("detailsValue"));
    std::vector<ShownRow> rows;
    for (qsizetype index = 0; index < labels.size() && index < values.size(); ++index) {
        // A label without this property yields an invalid QVariant, whose text is empty, so rows
        // without a link compare equal to "".
        const QString link = values[index]->property("orvaneLink").toString();
        rows.push_back({labels[index]->text(), values[index]->text(), link});
    }
    return rows;
}

// A pane without a title gives an empty text, so an expectation fails with a message and no null
// is followed.
QString titleOf(const IconDetailsPane& pane)
{
    auto* title = pane.findChild<QLabel*>(QStringLiteral("detailsTitle"));
    return title ? title->text() : QString();
}

// Gives five rows: author, licence, restrictions and two extra fields; the title is read apart
// from them. There is an address for the author but none for the licence, which covers both the
// linked and the plain form.
IconDetails fullDetails()
{
    IconDetails details;
    details.id = {"heart"};
    details.title = "Heart";
    details.author = "Ana";
    details.authorURL = "https://example.org/ana";
    details.licenseName = "MIT";
    details.licenseSPDX = "MIT";
    details.usageRestrictions = "Only for health features.";
    details.extra = {{"Set", "Core"}, {"Added", "2020"}};
    return details;
}

// Uses one pane throughout, going from full details to a title alone, then to nothing and back to
// full details, so that each step can reveal something left over from the one before.
TEST(IconDetailsPaneTest, LabelledRowsWithLinksAndOrangeRestrictionsAndNothingLeftOfAnEarlierIcon)
{
    // Comes first because Qt allows no widget to be created before the application object exists.
    OrvaneShellTests::testApplication();
    IconDetailsPane pane;
    EXPECT_TRUE(pane.isHidden()) << "nothing to show yet";

    pane.showDetails(fullDetails());
    EXPECT_FALSE(pane.isHidden());
    EXPECT_EQ(titleOf(pane), "Heart");
    const auto rows = rowsOf(pane);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].label, "Author");
    EXPECT_EQ(rows[0].link, "https://example.org/ana") << "an author with an address is a link";
    EXPECT_TRUE(rows[0].value.contains("Ana"));
    EXPECT_EQ(rows[1], (ShownRow {"License", "MIT", ""})) << "no address: plain text, no SPDX shown";
    EXPECT_EQ(rows[2], (ShownRow {"Restrictions", "Only for health features.", ""}));
    EXPECT_EQ(rows[3], (ShownRow {"Set", "Core", ""})) << "extra fields follow in the source's order";
    EXPECT_EQ(rows[4], (ShownRow {"Added", "2020", ""}));
    const auto values = pane.findChildren<QLabel*>(QStringLiteral("detailsValue"));
    // The values are in the same order as the rows, so index 2 is the restrictions; the licence at
    // index 1 shows that the colour is not given to every value.
    EXPECT_EQ(values[2]->palette().color(QPalette::WindowText), IconDetailsPane::restrictionsColour());
    EXPECT_NE(values[1]->palette().color(QPalette::WindowText), IconDetailsPane::restrictionsColour());
    EXPECT_TRUE(values[0]->openExternalLinks());

    IconDetails titleOnly;
    titleOnly.id = {"star"};
    titleOnly.title = "Star";
    pane.showDetails(titleOnly);
    EXPECT_EQ(titleOf(pane), "Star");
    EXPECT_TRUE(rowsOf(pane).empty()) << "no row of the earlier icon remains";
    // Counts every label, whatever its name. The test runs no event loop after the change, so a
    // row merely queued for deletion would still be counted as long as it remained the pane's
    // child.
    EXPECT_EQ(pane.findChildren<QLabel*>().size(), 1);

    pane.showDetails(std::nullopt);
    EXPECT_TRUE(pane.isHidden());
    pane.showDetails(fullDetails());
    EXPECT_FALSE(pane.isHidden());
}

// Drives the browser with a scripted source of two icons, the first without a warning and the
// second with one, and looks at the tool tips, the drawn badge and the details pane.
TEST(IconDetailsPaneTest, TheBrowserShowsTheSelectedIconsDetailsAndBadgesIconsWithAWarning)
{
    OrvaneShellTests::testApplication();
    OrvaneTestSupport::TemporaryDirectory folder;
    auto provider = std::make_shared<OrvaneAppKit::testing::ScriptedProvider>();
    // The answer is the same for every query, so row 0 is always the plain icon and row 1 the
    // warned one.
    provider->pages = [](const KQIconSourceContract::IconQuery&) {
        KQIconSourceContract::IconPage page;
        page.icons = {{{"plain"}, "plain", std::nullopt}, {{"heart"}, "heart", "Only for health features."}};
        return page;
    };
    provider->detailsByID["heart"] = fullDetails();
    auto runner = std::make_shared<OrvaneAppKit::testing::HeldRunner>();
    OrvaneAppKit::IconSourceRegistry registry({folder / "none"}, [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(registry, nullptr, runner);
    window.resize(700, 500);
    window.show();
    window.activate("builtin.sfsymbols");
    // The source's answer is brought in by finishing the runner's work here; the rows are counted
    // only afterwards.
    runner->finishAll();
    auto& grid = *window.grid();
    ASSERT_EQ(grid.count(), 2);
    EXPECT_TRUE(window.detailsPane()->isHidden()) << "nothing selected";

    EXPECT_EQ(grid.item(1)->toolTip(), "Only for health features.");
    EXPECT_EQ(grid.item(0)->toolTip(), "") << "no warning, no tool tip";
    // The list lays its cells out on a later turn of the event loop.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    runner->finishAll();
    const QImage shot = OrvaneTestSupport::UiTestDriver::screenshot(*grid.viewport());
    // Saved before the badge is checked, so that a failed run leaves the picture to look at.
    shot.save(
        QString::fromStdString((OrvaneShellTests::screenshotFolder() / "symbol-grid-badge.png").string()));
    const auto badgeInk = [&](int row) {
        // The item's rectangle is in the viewport's coordinates, and the picture is of that
        // viewport, so the two can be used together. For a cell with its right edge at 99 and its
        // top at 0, the pixel read is 85, 14.
        const QRect cell = grid.visualItemRect(grid.item(row));
        // Inside the triangle near its lower left corner, clear of the exclamation mark.
        const QColor ink = shot.pixelColor(cell.right() - 4 - 13 + 3, cell.top() + 4 + 10);
        // Accepts a strong yellow only: a white background fails on its blue and a black line on
        // its red.
        return ink.red() > 200 && ink.green() > 150 && ink.blue() < 90;
    };
    EXPECT_TRUE(badgeInk(1)) << "the warned icon carries the yellow badge";
    EXPECT_FALSE(badgeInk(0));

    grid.setCurrentItem(grid.item(1));
    runner->finishAll();
    EXPECT_FALSE(window.detailsPane()->isHidden());
    EXPECT_EQ(titleOf(*window.detailsPane()), "Heart");
    EXPECT_EQ(rowsOf(*window.detailsPane()).size(), 5u);
    // The runner is not finished after this, so the pane has to hide at once and not on some later
    // answer.
    grid.clearSelection();
    EXPECT_TRUE(window.detailsPane()->isHidden()) << "hidden again when nothing is selected";
}

} // namespace
