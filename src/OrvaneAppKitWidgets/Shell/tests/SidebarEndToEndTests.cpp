// The variants sidebar in the running editor, as a person sees it: a document with four variants
// and their alternates shows a drawn thumbnail of every alternate at each master weight, and the
// insert galleries show their presets rendered; a section dragged with the X server's own pointer
// lands where it is dropped.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RenameCommittingCollectionView.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>

namespace {

using namespace OrvaneAppKitWidgets;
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
        for (auto* responder = &window.firstResponder(); responder; responder = responder->nextResponder()) {
            if (responder->performAction(action, nullptr))
                return true;
        }
        return false;
    }

    // How many of the picture's pixels are noticeably darker than the white canvas.
    static int inkedPixels(const QPixmap& picture)
    {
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
        for (int attempt = 0; attempt < 400; ++attempt) {
            settle(25);
            const auto host = document.editor()->compileHost();
            const auto store = host ? host->compiledSymbolStore() : nullptr;
            if (!store || store->isBusy())
                continue;
            bool drawn = true;
            std::size_t index = 0;
            for (const auto& path : list.indexPathsForVisibleItems()) {
                const QPixmap& picture = list.item(path)->thumbnail();
                // An alternate whose compile has ink shows it; an empty one shows the canvas alone.
                const auto symbol = store->symbol(*list.itemIdentifier(path));
                const bool hasInk = symbol
                    && CompiledSymbolImage::inkBounds(
                        symbol->layers(), document.editor()->presentation().weight);
                drawn = drawn && symbol && !picture.isNull() && (inkedPixels(picture) > 30) == hasInk
                    && (index >= before.size() || picture.cacheKey() != before[index]);
                ++index;
            }
            if (drawn)
                return true;
        }
        for (const auto& path : list.indexPathsForVisibleItems()) {
            const QPixmap& picture = list.item(path)->thumbnail();
            ADD_FAILURE() << list.item(path)->accessibleName().toStdString() << ": "
                          << (picture.isNull() ? -1 : inkedPixels(picture)) << " pixels of ink";
        }
        return false;
    }

    // Presses at `from`, moves to `to` in steps and lets go, all through the X server, as a hand on
    // the mouse would; the editor's own events run meanwhile (the drag runs its own loop).
    static void dragWithPointer(QPoint from, QPoint to)
    {
        QStringList arguments {"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep",
            "0.2", "mousedown", "1", "sleep", "0.1"};
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = from + (to - from) * step / 12;
            arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
                      << "0.06";
        }
        arguments << "sleep"
                  << "0.3"
                  << "mouseup"
                  << "1";
        QProcess pointer;
        pointer.start("xdotool", arguments);
        QElapsedTimer timer;
        timer.start();
        while (pointer.state() != QProcess::NotRunning && timer.elapsed() < 15000)
            settle(30);
        settle(400);
    }

    static std::vector<KQFile::ModelID> sectionOrder(const RenameCommittingCollectionView& list)
    {
        std::vector<KQFile::ModelID> order;
        for (const auto& section : list.snapshot())
            order.push_back(section.id);
        return order;
    }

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
    std::filesystem::copy(std::filesystem::path(ORVANE_FIXTURES_DIR) / "documents" / "star.orv", star,
        std::filesystem::copy_options::recursive);
    auto application = start({star});
    auto& window = shown(*application);
    window.mainWindow()->resize(1000, 790);
    auto& list = sidebarOf(window);
    const auto viewModel = window.viewModel();
    const auto primary = viewModel->primaryVariant();
    ASSERT_TRUE(primary);
    AlternateChangePlanner planner(*viewModel);
    planner.apply(planner.planAddingLocaleSet({"de"}, primary), "Add Locales");
    for (const auto kind : {OrvaneViewModel::NewVariantKind::badge, OrvaneViewModel::NewVariantKind::slash,
             OrvaneViewModel::NewVariantKind::enclosure})
        ASSERT_TRUE(viewModel->addVariant(kind, nullptr, false));
    viewModel->setActiveAlternate(primary->primaryAlternate());
    settle();
    ASSERT_EQ(list.numberOfSections(), 4);
    ASSERT_EQ(list.indexPathsForVisibleItems().size(), 5u);

    std::vector<qint64> before;
    for (const auto& [weight, name] : std::vector<std::pair<OrvaneCore::Weight, std::string>> {
             {OrvaneCore::Weight::ultralight, "ultralight"}, {OrvaneCore::Weight::regular, "regular"},
             {OrvaneCore::Weight::black, "black"}}) {
        viewModel->presentation().modifyPresentation(
            [&](OrvaneCore::PresentationContext& presentation) { presentation.weight = weight; });
        ASSERT_TRUE(thumbnailsDrawn(document(*application), list, before))
            << name << ": drawn symbols, not placeholders";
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
        auto* sheet = window.mainWindow()->findChild<QDialog*>(QStringLiteral("variantGallery"));
        ASSERT_TRUE(sheet);
        auto* grid = sheet->findChild<QListWidget*>(QStringLiteral("galleryGrid"));
        ASSERT_TRUE(grid);
        bool rendered = false;
        for (int attempt = 0; attempt < 400 && !rendered; ++attempt) {
            settle(25);
            rendered = true;
            for (int row = 0; row < grid->count(); ++row)
                rendered = rendered && !grid->item(row)->icon().isNull();
        }
        EXPECT_TRUE(rendered) << name;
        settle(300);
        EXPECT_TRUE(matchesReference(sheet->grab().toImage(), name));
        sheet->reject();
        settle();
    }
}

// A real drag: the pointer of the X server presses on a section, drags it and lets go, so the drag
// runs in the window system's own drag loop rather than in calls made by the test.
TEST_F(EditorEndToEndSidebar, ASectionDraggedWithThePointerMovesItsVariant)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(20, 20, 1000, 790);
    const auto viewModel = window.viewModel();
    for (const auto kind : {OrvaneViewModel::NewVariantKind::badge, OrvaneViewModel::NewVariantKind::slash,
             OrvaneViewModel::NewVariantKind::enclosure})
        ASSERT_TRUE(viewModel->addVariant(kind, nullptr, false));
    viewModel->setActiveAlternate(viewModel->primaryVariant()->primaryAlternate());
    settle(300);
    auto& list = sidebarOf(window);
    ASSERT_EQ(list.numberOfSections(), 4);
    const auto before = sectionOrder(list);
    const auto centreOf = [&](int section) {
        auto* item = list.item({section, 0});
        EXPECT_TRUE(item);
        return item->mapToGlobal(item->rect().center());
    };
    const auto below = [&](int section) {
        auto* item = list.item({section, 0});
        return item->mapToGlobal(QPoint(item->width() / 2, item->height() - 4));
    };

    // The first separate variant, dropped over the last section, goes to the end.
    dragWithPointer(centreOf(1), below(3));
    EXPECT_EQ(sectionOrder(list), (std::vector {before[0], before[2], before[3], before[1]}));
    std::vector<KQFile::ModelID> modelOrder;
    for (const auto& variant : viewModel->orderedVariants())
        modelOrder.push_back(variant->id());
    EXPECT_EQ(modelOrder, sectionOrder(list)) << "the document holds the order the sidebar shows";
    EXPECT_EQ(document(*application).undoManager().undoActionName(), "Reorder Variants");
    for (int section = 0; section < list.numberOfSections(); ++section)
        EXPECT_FALSE(list.item({section, 0})->isHidden()) << "section " << section << " shows again";
    ASSERT_TRUE(thumbnailsDrawn(document(*application), list, {}));
    settle(300);
    EXPECT_TRUE(matchesReference(list.contentView()->grab().toImage(), "sidebar-badge-dragged-to-the-end"));

    // Nothing lands in front of the primary variant, and the primary variant itself stays.
    const auto moved = sectionOrder(list);
    dragWithPointer(centreOf(3), centreOf(0));
    EXPECT_EQ(sectionOrder(list).front(), moved.front());
    dragWithPointer(centreOf(0), below(3));
    EXPECT_EQ(sectionOrder(list).front(), moved.front()) << "the primary variant does not move";
}

} // namespace
