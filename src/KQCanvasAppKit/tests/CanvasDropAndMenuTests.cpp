/*
 * Drives a canvas view with hand-made Qt drag, context-menu and mouse events and checks what comes
 * out through its callbacks, its menu provider and its status label hosts. The tests share one
 * fixture, whose view, engine, event factory and log stand behind them. Callbacks and providers
 * append strings to vectors, so a comparison checks both which of them ran and in what order.
 * State carries on from step to step inside a test, which is why the recorded calls are cleared
 * between steps.
 */
#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasStatusLabelController.h"
#include "platform/ui/PasteboardType.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace CanvasTestSupport {
namespace {

using OrvaneTestSupport::UiTestDriver;
namespace PasteboardType = platform::PasteboardType;

// The menu and status label tests further down use this fixture too, though they need neither the
// drag helper nor the call list.
class CanvasDropTest : public ::testing::Test, protected CanvasFixture {
protected:
    // What a drag entering the view is answered, then what the drop does.
    std::pair<bool, bool> dragAndDrop(const QMimeData& data)
    {
        // Copy and move are both offered, so the check on the drop action below shows that the
        // view settled on copy and did not merely accept the drag.
        QDragEnterEvent enter(
            QPoint(20, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        // The drop is sent even when the drag was refused, which Qt itself would not do. The
        // second result therefore tests the drop handler on its own, and a refused payload must be
        // turned down at both stages.
        QDropEvent drop(
            QPointF(20, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &drop);
        return {accepted, drop.isAccepted()};
    }
    // Filled by the callbacks that a test installs, in the order they run.
    std::vector<std::string> calls;
};

TEST_F(CanvasDropTest, FilesAndPasteboardDataGoToTheirCallbacksInOrder)
{
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/icon.svg")});
    // With no callback set there is nobody to take the file, so the drag is refused at entry as
    // well as at the drop.
    EXPECT_EQ(dragAndDrop(file), std::make_pair(false, false)) << "no file callback";

    // The returned value becomes the drop's acceptance. The text records the first path and the
    // point, which arrives as the same (20, 30) the event carried.
    view->onFileDrop = [this](const std::vector<std::filesystem::path>& files, Point at) {
        calls.push_back("files " + files.front().string() + " " + describe(at));
        return true;
    };
    EXPECT_EQ(dragAndDrop(file), std::make_pair(true, true)) << "accepted with no accepted types";
    EXPECT_EQ(calls.back(), "files /tmp/icon.svg (20, 30)");

    QMimeData web;
    // The file callback is still installed here, so the refusal comes from the URL not being a
    // local file.
    web.setUrls({QUrl("https://example.com/icon.svg")});
    EXPECT_EQ(dragAndDrop(web), std::make_pair(false, false)) << "not a file";

    QMimeData svg;
    // This payload carries both typed data and a file URL, so the steps below can tell which of
    // the two routes took it.
    svg.setData(QString::fromStdString(PasteboardType::mimeType(PasteboardType::svg)), "<svg/>");
    svg.setUrls({QUrl::fromLocalFile("/tmp/also.svg")});
    // The payload has no PNG data, so it has to match on the second entry of the list.
    view->acceptedDropTypes = {std::string(PasteboardType::png), std::string(PasteboardType::svg)};
    calls.clear();
    EXPECT_TRUE(dragAndDrop(svg).second)
        << "an accepted type without a pasteboard callback: the files decide";
    EXPECT_EQ(calls, std::vector<std::string> {"files /tmp/also.svg (20, 30)"});

    // Captured by reference, so flipping it later changes the callback's answer without installing
    // a new one. The callback must not run once this test body has returned.
    bool takes = false;
    view->onPasteboardDrop = [&](platform::Pasteboard& pasteboard, Point) {
        calls.push_back("pasteboard " + pasteboard.string(PasteboardType::svg).value_or(""));
        return takes;
    };
    calls.clear();
    dragAndDrop(svg);
    // The pasteboard callback is asked first. Its false answer passes the same drop on to the file
    // callback, giving two entries in this order.
    EXPECT_EQ(calls, (std::vector<std::string> {"pasteboard <svg/>", "files /tmp/also.svg (20, 30)"}))
        << "a declined drop falls through to the files";
    takes = true;
    calls.clear();
    dragAndDrop(svg);
    // A true answer ends the drop there: the file callback is not asked, although the payload
    // still holds a file URL.
    EXPECT_EQ(calls, std::vector<std::string> {"pasteboard <svg/>"});

    QMimeData other;
    other.setData("application/x-unknown", "?");
    // Both callbacks are set by now, but the data is neither an accepted type nor a file, so
    // nothing is offered to them.
    EXPECT_EQ(dragAndDrop(other), std::make_pair(false, false));
}

// Answers menu requests with titled menus and writes down what was asked. The recorded text tells
// a canvas request, with its point and whether an item was hit, from a text editing request.
class CanvasMenuProvider final : public KQCanvasAppKit::CanvasContextMenuProvider {
public:
    std::shared_ptr<platform::Menu> canvasContextMenu(
        Point point, const std::optional<SelectionID>& hit, BaseLayoutEngine&) override
    {
        asked.push_back(describe(point) + (hit ? " hit" : " none"));
        return std::make_shared<platform::Menu>("Canvas");
    }
    std::shared_ptr<platform::Menu> textEditingContextMenu(BaseLayoutEngine&) override
    {
        asked.push_back("text");
        return std::make_shared<platform::Menu>("Text");
    }
    std::vector<std::string> asked;
};

TEST_F(CanvasDropTest, ARightClickSelectsWhatItHitsUnlessItIsSelected)
{
    auto provider = std::make_shared<CanvasMenuProvider>();
    view->setContextMenuProvider(provider);
    std::vector<std::string> shown;
    // Stands in for showing the menu, so the test can read the title without a popup taking over
    // the event loop.
    view->menuPresenter
        = [&](const std::shared_ptr<platform::Menu>& menu, QPoint) { shown.push_back(menu->title()); };
    // Three squares in a row with gaps between them: x runs 10 to 60, 100 to 150 and 200 to 250,
    // and y runs 10 to 60 for each.
    auto a = addShape(rect(10, 10, 50, 50), platform::Color::sRGB(1, 0, 0));
    auto b = addShape(rect(100, 10, 50, 50), platform::Color::sRGB(0, 1, 0));
    auto c = addShape(rect(200, 10, 50, 50), platform::Color::sRGB(0, 0, 1));
    const auto rightClick = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view.get(), &event);
    };
    engine->selection().select(LayoutItems {a, b}, false);
    // x 120 falls inside b, which is already selected together with a. The selection must stay at
    // two items so that the menu can act on both.
    rightClick({120, 30});
    EXPECT_EQ(engine->selection().selectedItems().size(), 2u) << "inside the selection it stays";
    // x 220 falls inside c, which is not selected, so c replaces the earlier pair instead of
    // joining it.
    rightClick({220, 30});
    EXPECT_EQ(engine->selection().selectedItems(), LayoutItems {c});
    // This point is right of and below the three squares, so the provider is asked with no hit.
    rightClick({350, 250});
    EXPECT_EQ(engine->selection().selectedItems(), LayoutItems {c}) << "empty canvas leaves the selection";
    EXPECT_EQ(
        provider->asked, (std::vector<std::string> {"(120, 30) hit", "(220, 30) hit", "(350, 250) none"}));
    // The menu was presented for the empty canvas too, not just for the two hits.
    EXPECT_EQ(shown.size(), 3u);

    // The hit tolerance is 8 screen points.
    EXPECT_EQ(KQCanvasAppKit::CanvasView::contextMenuHitTolerance(2), 4);
    // 80000 is 8 / 0.0001: a scale of zero is treated as a tiny positive one, so the division
    // stays finite.
    EXPECT_EQ(KQCanvasAppKit::CanvasView::contextMenuHitTolerance(0), 80000);
}

TEST_F(CanvasDropTest, ControlClicksAndTextEditingMenus)
{
    auto provider = std::make_shared<CanvasMenuProvider>();
    view->setContextMenuProvider(provider);
    int shown = 0;
    view->menuPresenter = [&](const std::shared_ptr<platform::Menu>&, QPoint) { ++shown; };
    // On macOS Qt reports the Control key as the Meta modifier, so this is a control-click there.
    UiTestDriver::click(*view, {300, 200}, Qt::LeftButton, Qt::MetaModifier);
    EXPECT_EQ(shown, 1) << "a control-click asks for the menu";
    // rfind with position 0 matches at the start of the string alone, which makes it a prefix
    // test. A press that reached the tool would have left an entry starting with "down".
    for (const std::string& entry : log->entries)
        EXPECT_NE(entry.rfind("down", 0), 0u) << "the press became the menu";
    // With this set, the same click goes to the tool as an ordinary press and the menu count stays
    // at 1.
    factory->controlAtPressTime = true;
    UiTestDriver::click(*view, {300, 200}, Qt::LeftButton, Qt::MetaModifier);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(std::any_of(log->entries.begin(), log->entries.end(), [](const std::string& entry) {
        return entry.rfind("down (300, 200) mods 8", 0) == 0;
    })) << "the tool sees Control held";

    auto text = std::make_shared<TextItem>(rect(10, 10, 100, 20), layerID(), "text");
    engine->add({text});
    engine->textEditing().beginTextEditing(text);
    // The first control-click already asked this provider for a canvas menu, so that entry has to
    // go before the comparison below.
    provider->asked.clear();
    // The point lies well outside the text item, which ends at (110, 30). The running text edit
    // decides which menu is asked for, not what lies under the pointer.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 200), view->mapToGlobal(QPoint(300, 200)));
    QApplication::sendEvent(view.get(), &event);
    EXPECT_EQ(provider->asked, std::vector<std::string> {"text"});
}

// Supplies a widget for index 0 and null for other indexes, where null means the default pill is
// used.
class PillProvider final : public KQCanvasAppKit::CanvasStatusLabelProviding {
public:
    QWidget* statusLabelView(const StatusLabel&, int index, KQCanvasAppKit::CanvasView&) override
    {
        if (index != 0)
            return nullptr;
        // Made on first use and returned again afterwards, so repeated updates get the same widget
        // and the test can compare pointers.
        if (!pill) {
            pill = new QLabel("own");
            pill->resize(40, 12);
        }
        return pill;
    }
    QLabel* pill = nullptr;
};

TEST_F(CanvasDropTest, StatusLabelsFloatBesideTheirAnchorsAtEveryZoom)
{
    // The labels share one anchor and one offset, so the expected position does not depend on
    // which of them is looked at.
    const auto labels = [](std::size_t count) {
        std::vector<StatusLabel> list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({"label " + std::to_string(i), {100, 50}, {10, -20}});
        return list;
    };
    factory->labels = labels(3);
    UiTestDriver::drag(*view, {5, 5}, {6, 6}, 1);
    // This press has no release until the end of the test. The labels belong to a running gesture,
    // so it must stay open while they are inspected.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &press);
    // Held as a reference, so the later size checks see the controller's current list and not a
    // copy from this moment.
    const auto& hosts = view->statusLabelController().hosts();
    ASSERT_EQ(hosts.size(), 3u);
    KQCanvasAppKit::StatusLabelHostView* first = hosts[0];
    // Anchor plus offset at zoom 1: 100 + 10 and 50 - 20.
    EXPECT_EQ(first->pos(), QPoint(110, 30));
    auto* pill = dynamic_cast<KQCanvasAppKit::DefaultStatusLabelView*>(first->content());
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(), QStringLiteral("label 0"));
    EXPECT_EQ(first->size(), pill->sizeHint());
    // Measures the same text in the pill's own font, so the expected size holds whatever font the
    // platform provides.
    QLabel probe(QStringLiteral("label 0"));
    probe.setFont(pill->findChild<QLabel*>()->font());
    EXPECT_EQ(first->size(), probe.sizeHint() + QSize(12, 6)) << "the text plus 6 and 3 points a side";
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks go to the canvas";

    // At zoom 2 the anchor moves, the offset and the size stay in screen points.
    const QSize pillSize = first->size();
    factory->labels = labels(1);
    // Changing the visible area makes the view fetch the labels again. The list shrinks from three
    // to one, and the surviving host must be the same object.
    view->setVisibleArea({0, 0}, 2);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0], first) << "updated in place";
    // The anchor scales and the offset does not: 100 × 2 + 10 = 210 and 50 × 2 - 20 = 80.
    EXPECT_EQ(first->pos(), QPoint(210, 80));
    EXPECT_EQ(first->size(), pillSize);

    // A provider answers for the first label; the second falls back to the pill.
    auto provider = std::make_shared<PillProvider>();
    view->setStatusLabelProvider(provider);
    factory->labels = labels(2);
    view->setVisibleArea({0, 0}, 1);
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0]->content(), provider->pill);
    EXPECT_TRUE(dynamic_cast<KQCanvasAppKit::DefaultStatusLabelView*>(hosts[1]->content()));
    // Ends the gesture opened by the press above, which must remove the hosts even though the
    // factory still has two labels to give.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &release);
    EXPECT_TRUE(hosts.empty()) << "the gesture ended";
}

} // namespace
} // namespace CanvasTestSupport
