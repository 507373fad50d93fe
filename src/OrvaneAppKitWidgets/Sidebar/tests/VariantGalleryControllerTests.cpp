/*
 * Drives the preset gallery from its making to the end of its sheet. make() takes the family and
 * the purpose, the selected rows decide whether OK is enabled, and okTapped() turns them into
 * variants or adornments in the document. Previews are produced while the event loop runs, so the
 * tests pump events before reading them, and ending the sheet stops that work. The last test goes
 * through two sidebars to show that their galleries are independent.
 */
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::SidebarTesting::SidebarFixture;
using Purpose = VariantGalleryController::Purpose;

QStringList galleryTitles(const VariantGalleryController& gallery)
{
    QStringList titles;
    for (int row = 0; row < gallery.collection()->count(); ++row)
        titles << gallery.collection()->item(row)->text();
    return titles;
}

// The second argument of make() picks the family, false for badges and true for enclosures, and
// together with the purpose it decides the window title.
TEST(VariantGalleryController, ListsTheFamilysPresetsAndIsNotMadeWithoutAny)
{
    SidebarFixture f;
    // The expected titles come from the presets in this folder, so a lost bundle is reported here
    // and not as a wrong list.
    ASSERT_TRUE(AdornmentSeedLibrary::adornmentsFolder()) << "the resource bundle lies beside the tests";
    const auto badges = VariantGalleryController::make(f.viewModel, false, Purpose::addVariants);
    ASSERT_TRUE(badges);
    EXPECT_EQ(badges->window()->windowTitle(), "New Badge Variant");
    EXPECT_EQ(badges->sections().at(0).title, "Badges");
    EXPECT_EQ(galleryTitles(*badges), (QStringList {"Badge", "Minus", "Plus"})) << "the badge plate first";
    // OK follows the selection in both directions: off at the start, on with one row chosen, off
    // again once it is cleared.
    EXPECT_FALSE(badges->okButton()->isEnabled());
    badges->collection()->item(1)->setSelected(true);
    EXPECT_TRUE(badges->okButton()->isEnabled());
    badges->collection()->clearSelection();
    EXPECT_FALSE(badges->okButton()->isEnabled());

    const auto enclosures = VariantGalleryController::make(f.viewModel, true, Purpose::insertObjects);
    ASSERT_TRUE(enclosures);
    EXPECT_EQ(enclosures->window()->windowTitle(), "Insert Enclosure");
    EXPECT_EQ(galleryTitles(*enclosures), (QStringList {"Circle", "Square"}));

    // An empty folder stands in for the presets. Enclosures then have nothing to list and make()
    // gives no gallery, whereas badges still have their plate. The folder may remain from an
    // earlier run, which create_directories accepts.
    const auto empty = std::filesystem::temp_directory_path() / "orvane-gallery-without-presets";
    std::filesystem::create_directories(empty);
    EXPECT_FALSE(VariantGalleryController::make(f.viewModel, true, Purpose::addVariants, empty));
    EXPECT_TRUE(VariantGalleryController::make(f.viewModel, false, Purpose::addVariants, empty))
        << "the badge plate is always there";
}

TEST(VariantGalleryController, OKAddsTheChosenPresetsInGridOrderAsOneNamedStep)
{
    SidebarFixture f;
    // Two rounds on the same document: two rows give the plural step name, one row the singular.
    for (const auto& [rows, name] : std::vector<std::pair<std::vector<int>, std::string>> {
             {{2, 0}, "Add Variants"}, {{1}, "Add Variant"}}) {
        const auto gallery = VariantGalleryController::make(f.viewModel, false, Purpose::addVariants);
        // Read again in each round, because the first round has already added two variants.
        const auto before = f.document.controller->variants()->all().size();
        for (const int row : rows)
            gallery->collection()->item(row)->setSelected(true);
        // The group is closed before the name is read, so the name checked is that of the finished
        // undo step.
        f.document.undo->beginUndoGrouping();
        gallery->okTapped();
        f.document.undo->endUndoGrouping();
        EXPECT_EQ(f.document.controller->variants()->all().size(), before + rows.size());
        EXPECT_EQ(f.document.undo->undoActionName(), name);
        // OK ends the preview work too, although no preview was asked for here.
        EXPECT_TRUE(gallery->previewsStopped());
    }
}

// With the purpose insertObjects the same badge plate goes into the document's adornments, so the
// variant count taken before OK has to stay as it was.
TEST(VariantGalleryController, InsertingTheBadgePlatePlacesTheSeedAsAnAdornment)
{
    SidebarFixture f;
    const auto gallery = VariantGalleryController::make(f.viewModel, false, Purpose::insertObjects);
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->window()->windowTitle(), "Insert Badge");
    gallery->collection()->item(0)->setSelected(true);
    const auto variants = f.document.controller->variants()->all().size();
    f.document.undo->beginUndoGrouping();
    gallery->okTapped();
    f.document.undo->endUndoGrouping();
    EXPECT_EQ(f.document.undo->undoActionName(), "Insert Adornment");
    EXPECT_EQ(f.document.controller->adornments()->all().size(), 1u);
    EXPECT_EQ(f.document.controller->variants()->all().size(), variants) << "nothing is added as a variant";
}

TEST(VariantGalleryController, PreviewsAreRealCompilesInBatchesOfThreeAndStopWithTheSheet)
{
    SidebarFixture f;
    const auto gallery = VariantGalleryController::make(f.viewModel, false, Purpose::addVariants);
    const auto variants = f.document.controller->variants()->all().size();
    // The work goes on after this call returns. The wait is asserted, so the previews are not read
    // if loading does not finish.
    gallery->loadPreviews();
    ASSERT_TRUE(f.pumpUntil([&] { return !gallery->isLoadingPreviews(); }));
    // Badge, Minus and Plus fit in one batch, hence a single entry of 3.
    EXPECT_EQ(gallery->renderedBatches(), (std::vector<std::size_t> {3}));
    for (const char* key : {"badgePlate", "badge.minus", "badge.plus"}) {
        ASSERT_TRUE(gallery->previews().contains(key)) << key;
        const QImage image = gallery->previews().at(key).toImage();
        EXPECT_EQ(image.width(), 192);
        // Counts pixels darker than a light grey, so a blank or nearly white picture fails.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        }
        EXPECT_GT(inked, 100) << key << " is drawn, not blank";
        EXPECT_FALSE(gallery->collection()->item(gallery->collection()->count() - 1)->icon().isNull());
    }
    // Each preset shows its own mark: no two previews are (nearly) the same picture.
    const char* keys[] = {"badgePlate", "badge.minus", "badge.plus"};
    // Starting b after a compares each pair once: 0 with 1, 0 with 2, and 1 with 2.
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = a + 1; b < 3; ++b) {
            const QImage one
                = gallery->previews().at(keys[a]).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage other
                = gallery->previews().at(keys[b]).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(one.size(), other.size());
            // A pixel counts when its grey value moves by more than 64 of 255, so slight
            // differences along the edges do not pass for a different mark.
            int differing = 0;
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    differing += std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 64 ? 1 : 0;
            EXPECT_GT(differing, 200) << keys[a] << " and " << keys[b] << " look alike";
        }
    EXPECT_EQ(f.document.controller->variants()->all().size(), variants) << "previews live in a scratch copy";

    // Cancelled before it starts: nothing is rendered any more.
    const auto stopped = VariantGalleryController::make(f.viewModel, true, Purpose::addVariants);
    stopped->loadPreviews();
    // Cancelled before the event loop has run again. Loading must still come to an end, or the
    // wait below would fail, but with no batch and no preview recorded.
    stopped->cancelTapped();
    ASSERT_TRUE(f.pumpUntil([&] { return !stopped->isLoadingPreviews(); }));
    EXPECT_TRUE(stopped->previews().empty());
    EXPECT_TRUE(stopped->renderedBatches().empty());
}

// Two documents with a sidebar each have a sheet open at the same time; ending one sheet must
// release that sidebar's gallery and leave the other alone.
TEST(VariantGalleryController, EachSidebarKeepsItsOwnGalleryUntilItsSheetEnds)
{
    SidebarFixture first;
    SidebarFixture second;
    auto& one = first.makeSidebar();
    auto& two = second.makeSidebar();
    one.showGallery(false);
    two.showGallery(true);
    // Kept to compare identity later; it is not used after okTapped(), since the sidebar lets go
    // of the gallery when the sheet ends.
    auto* shownByOne = one.presentedGallery();
    ASSERT_TRUE(shownByOne);
    ASSERT_TRUE(two.presentedGallery());
    EXPECT_TRUE(shownByOne->window()->isVisible());

    // The second window's sheet ends; the first one's gallery stays with its sheet.
    two.presentedGallery()->cancelTapped();
    // The gallery is let go some time after cancelTapped() returns, so events have to run first.
    // Pumping through the first fixture serves both sidebars, as they share one application.
    first.pumpUntil([&] { return !two.presentedGallery(); });
    EXPECT_FALSE(two.presentedGallery());
    EXPECT_EQ(one.presentedGallery(), shownByOne);
    EXPECT_TRUE(shownByOne->window()->isVisible());

    first.document.undo->beginUndoGrouping();
    shownByOne->collection()->item(2)->setSelected(true);
    shownByOne->okTapped();
    first.document.undo->endUndoGrouping();
    first.pumpUntil([&] { return !one.presentedGallery(); });
    EXPECT_FALSE(one.presentedGallery());
    // The primary variant and the one just added.
    EXPECT_EQ(first.list().numberOfSections(), 2) << "the sidebar shows the new variant";
    EXPECT_EQ(first.document.undo->undoActionName(), "Add Variant");
}

} // namespace
