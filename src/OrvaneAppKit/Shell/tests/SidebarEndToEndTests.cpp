// The variants sidebar in the running editor, as a person sees it: a document with four variants
// and their alternates shows a drawn thumbnail of every alternate at each master weight, and the
// insert galleries show their presets rendered.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/Sidebar/AlternateItem.h"
#include "OrvaneAppKit/Sidebar/RenameCommittingCollectionView.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollArea>

namespace {

using namespace OrvaneAppKit;
using OrvaneShellTests::matchesReference;

class EditorEndToEndSidebar : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    static RenameCommittingCollectionView& sidebarOf(ShellWindow& window)
    {
        auto* list = dynamic_cast<RenameCommittingCollectionView*>(
            window.mainWindow()->findChild<QScrollArea*>(QStringLiteral("variantsCollection")));
        EXPECT_TRUE(list) << "the window's sidebar";
        return *list;
    }

    // Sends an action along the window's responder chain, as its menu item does.
    static bool perform(ShellWindow& window, std::string_view action)
    {
        // Starts at the window's current first responder and stops at the first one that accepts
        // the action, so responders further along never see it. False means that the chain ended
        // without a taker.
        for (auto* responder = &window.firstResponder(); responder; responder = responder->nextResponder()) {
            if (responder->performAction(action, nullptr))
                return true;
        }
        return false;
    }

    // How many of the picture's pixels are noticeably darker than the white canvas.
    static int inkedPixels(const QPixmap& picture)
    {
        // Only colour is looked at, not opacity, so the count is meaningful for pictures with an
        // opaque light background. Pure white has a grey value of 255 and stays out, while a soft
        // edge counts once it falls below 230.
        const QImage image = picture.toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 230 ? 1 : 0;
        }
        return inked;
    }

    // Until the compile is done and every item shows a drawn thumbnail other than the one before.
    static bool thumbnailsDrawn(
        OrvaneDocument& document, RenameCommittingCollectionView& list, const std::vector<qint64>& before)
    {
        // Gives up after about ten seconds: 400 rounds of at least 25 ms each.
        for (int attempt = 0; attempt < 400; ++attempt) {
            settle(25);
            const auto host = document.editor()->compileHost();
            const auto store = host ? host->compiledSymbolStore() : nullptr;
            // While a compile is running the thumbnails may still show the previous state, so they
            // are not judged until the store is idle.
            if (!store || store->isBusy())
                continue;
            bool drawn = true;
            std::size_t index = 0;
            for (const auto& path : list.indexPathsForVisibleItems()) {
                const QPixmap& picture = list.item(path)->thumbnail();
                // An alternate whose compile has ink shows it; an empty one shows the canvas alone.
                const auto symbol = store->symbol(*list.itemIdentifier(path));
                // Ink is asked for at the weight now presented, since that is the weight the
                // thumbnail should show.
                const bool hasInk = symbol
                    && CompiledSymbolImage::inkBounds(
                        symbol->layers(), document.editor()->presentation().weight);
                // The ink test works both ways: a symbol with ink needs more than 30 dark pixels,
                // and an empty one must have no more than 30. A pixmap's cache key changes with
                // its contents, so a key equal to the earlier one means the old picture is still
                // there. With an empty list of earlier keys that comparison is skipped.
                drawn = drawn && symbol && !picture.isNull() && (inkedPixels(picture) > 30) == hasInk
                    && (index >= before.size() || picture.cacheKey() != before[index]);
                ++index;
            }
            if (drawn)
                return true;
        }
        // Time is up: each visible item is reported with its count of dark pixels, or -1 where it
        // has no picture at all.
        for (const auto& path : list.indexPathsForVisibleItems()) {
            const QPixmap& picture = list.item(path)->thumbnail();
            ADD_FAILURE() << list.item(path)->accessibleName().toStdString() << ": "
                          << (picture.isNull() ? -1 : inkedPixels(picture)) << " pixels of ink";
        }
        return false;
    }

    // The keys are in the order of the visible items, and thumbnailsDrawn() compares them by
    // position. They are therefore good only as long as no item is added, removed or scrolled
    // between the two calls.
    static std::vector<qint64> thumbnailKeys(RenameCommittingCollectionView& list)
    {
        std::vector<qint64> keys;
        for (const auto& path : list.indexPathsForVisibleItems())
            keys.push_back(list.item(path)->thumbnail().cacheKey());
        return keys;
    }
};

TEST_F(EditorEndToEndSidebar, FourVariantsShowDrawnThumbnailsOfEveryAlternateAtEachMasterWeight)
{
    // The star of the fixtures, in a copy of its own.
    const auto star = folder / "star.orv";
    // The recursive option lets the copy work for a document that is a folder as well as for a
    // single file. The edits below then never touch the fixture.
    std::filesystem::copy(std::filesystem::path(ORVANE_FIXTURES_DIR) / "documents" / "star.orv", star,
        std::filesystem::copy_options::recursive);
    auto application = start({star});
    auto& window = shown(*application);
    // A fixed size keeps both the number of visible items and the reference pictures the same from
    // run to run.
    window.mainWindow()->resize(1000, 790);
    auto& list = sidebarOf(window);
    const auto viewModel = window.viewModel();
    const auto primary = viewModel->primaryVariant();
    ASSERT_TRUE(primary);
    AlternateChangePlanner planner(*viewModel);
    // The German alternate joins the primary variant instead of making a new one, which is why
    // five items are expected in four sections: two in the first and one in each of the three
    // added variants.
    planner.apply(planner.planAddingLocaleSet({"de"}, primary), "Add Locales");
    for (const auto kind : {OrvaneViewModel::NewVariantKind::badge, OrvaneViewModel::NewVariantKind::slash,
             OrvaneViewModel::NewVariantKind::enclosure})
        ASSERT_TRUE(viewModel->addVariant(kind, nullptr, false));
    // Puts the active alternate in a known place after the additions, so the reference pictures
    // don't depend on what those left active.
    viewModel->setActiveAlternate(primary->primaryAlternate());
    settle();
    ASSERT_EQ(list.numberOfSections(), 4);
    ASSERT_EQ(list.indexPathsForVisibleItems().size(), 5u);

    // Empty for the first weight, which has no earlier pictures to differ from. Each later weight
    // must replace those of the one before.
    std::vector<qint64> before;
    for (const auto& [weight, name] : std::vector<std::pair<OrvaneCore::Weight, std::string>> {
             {OrvaneCore::Weight::ultralight, "ultralight"}, {OrvaneCore::Weight::regular, "regular"},
             {OrvaneCore::Weight::black, "black"}}) {
        viewModel->modifyPresentation(
            [&](OrvaneCore::PresentationContext& presentation) { presentation.weight = weight; });
        ASSERT_TRUE(thumbnailsDrawn(document(*application), list, before))
            << name << ": drawn symbols, not placeholders";
        // Leaves time for late redraws. The keys are taken after it, so the next weight is
        // compared with the pictures last on screen and not with a passing state.
        settle(300);
        before = thumbnailKeys(list);
        EXPECT_TRUE(matchesReference(list.contentView()->grab().toImage(), "sidebar-four-variants-" + name));
    }
}

TEST_F(EditorEndToEndSidebar, TheInsertGalleriesShowTheirPresetsRendered)
{
    auto application = start({});
    auto& window = shown(*application);
    for (const auto& [action, name] :
        std::vector<std::pair<std::string, std::string>> {{"insertBadgeAdornment:", "gallery-badges"},
            {"insertEnclosureAdornment:", "gallery-enclosures"}}) {
        ASSERT_TRUE(perform(window, action));
        settle();
        // The gallery has to be open without blocking: perform() has already returned, and the
        // sheet is found as a child of the window.
        auto* sheet = window.mainWindow()->findChild<QDialog*>(QStringLiteral("variantGallery"));
        ASSERT_TRUE(sheet);
        auto* grid = sheet->findChild<QListWidget*>(QStringLiteral("galleryGrid"));
        ASSERT_TRUE(grid);
        bool rendered = false;
        for (int attempt = 0; attempt < 400 && !rendered; ++attempt) {
            settle(25);
            // Assumed true at the start of each round and cleared by any item still without an
            // icon. An empty grid would pass as well, and it is the reference picture below that
            // would show it.
            rendered = true;
            for (int row = 0; row < grid->count(); ++row)
                rendered = rendered && !grid->item(row)->icon().isNull();
        }
        EXPECT_TRUE(rendered) << name;
        settle(300);
        EXPECT_TRUE(matchesReference(sheet->grab().toImage(), name));
        // Closes this gallery before the next action opens another under the same object name.
        // Settling also carries out pending deletions, so a sheet deleted on closing is gone
        // before the next lookup.
        sheet->reject();
        settle();
    }
}

} // namespace
