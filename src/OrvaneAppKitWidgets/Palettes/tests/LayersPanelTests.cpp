/*
 * Drives a real LayersPanel over a small document and checks its rows, selection, renaming,
 * dragging, menus, layer deletion and colour editing. Tests change the models directly, call the
 * panel, or send synthesised mouse, key and drop events, then let pending work run before they
 * look at the result. Several compare a refresh given just the recorded changes with a full one,
 * using counters to prove which work was skipped. Tests build their own document and panel, but
 * SharedColourPanel is one object per process, so its target must be cleared after use.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/ViewModel/ModelChangeWatch.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneAppKitWidgets/Palettes/tests/PanelsTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QAbstractItemModel>
#include <QColorDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;
using Part = LayersPanel::RowPart;

// Puts a shown panel over the base class's document. The panel's services are callbacks into this
// object, so a change of the tracker's view model reaches the panel at its next question, and the
// object must not be copied or moved. alerts is declared before panel because the panel holds a
// pointer to it and has to be destroyed first.
struct LayersPalette : Testing::PaletteDocument {
    platform::HeadlessAlertPresenter alerts;
    std::unique_ptr<LayersPanel> panel;

    LayersPalette()
    {
        LayersPanel::Services services;
        services.currentViewModel = [this] { return tracker.currentViewModel(); };
        services.windowResponder = [this]() -> platform::Responder* { return f.controller.get(); };
        services.alerts = &alerts;
        panel = std::make_unique<LayersPanel>(std::move(services));
        // The size matters: tests find rows by their place on screen and also click or drop a few
        // pixels above the viewport's bottom edge, where this height has to leave empty space
        // under the rows.
        panel->resize(280, 420);
        panel->show();
        f.settle();
    }

    // Names in the order the rows are laid out. Rows under a closed row are not among them, so
    // opening a path makes the list longer.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < panel->rowCount(); ++row)
            names.push_back(paletteNodeDisplayName(*panel->nodeAt(row)));
        return names;
    }
    int row(const std::shared_ptr<KQFile::CollectableModelObject>& object) const
    {
        // A node without a row fails the test but does not stop it; the caller goes on with row
        // -1.
        const auto found = panel->rowOf(PaletteNode(object));
        EXPECT_TRUE(found) << "no row";
        return found.value_or(-1);
    }
    QWidget& viewport() const { return *panel->outline()->viewport(); }
    // A part the row does not have gives the centre of an empty rectangle, not a failure, so a
    // test that depends on the part being there should check partRect itself.
    QPoint centre(int row, Part part) const { return panel->partRect(row, part).value_or(QRect()).center(); }
    void click(int row, Part part, Qt::KeyboardModifiers modifiers = {})
    {
        UiTestDriver::click(viewport(), centre(row, part), Qt::LeftButton, modifiers);
        f.settle();
    }
    // Null until an editor has been made. An editor may also exist while hidden, so the tests that
    // expect no renaming check both the pointer and its visibility.
    QLineEdit* nameEditor() const { return panel->outline()->findChild<QLineEdit*>("layersNameField"); }
    std::vector<std::string> titles(const platform::Menu& menu) const
    {
        std::vector<std::string> found;
        for (const auto& item : menu.items())
            found.push_back(item->isSeparator() ? "-" : item->title());
        return found;
    }
    // Null when no entry has the title. The pointer belongs to the menu, so the menu has to stay
    // alive while it is used; a temporary menu lasts just to the end of the full expression.
    const platform::MenuItem* item(const platform::Menu& menu, std::string_view title) const
    {
        for (const auto& entry : menu.items())
            if (entry->title() == title)
                return entry.get();
        return nullptr;
    }
    // Chooses the entry as a user would, by sending its action to its own target. The const_cast
    // is needed because menus hand out const entries while the action takes a mutable sender. The
    // ASSERT leaves this helper alone, so a test calling it continues after an entry without a
    // target.
    void perform(const platform::MenuItem& entry)
    {
        auto* target = entry.target();
        ASSERT_TRUE(target) << entry.title();
        auto& sender = const_cast<platform::MenuItem&>(entry);
        asOneEvent([&] { target->performAction(entry.action(), &sender); });
        f.settle();
    }
};

// Makes one node of each kind the palette can show and compares its symbol, name and kind word
// with a table. The special cases are a group and a layer used for badges, which get the badge
// symbol, text, which is named by its content, and a proxy's layer that no longer exists.
TEST(PaletteNodeDisplayTest, SymbolsNamesAndKindWords)
{
    Testing::PaletteDocument d;
    LayersPaletteTree tree(*d.f.viewModel);
    auto& controller = *d.f.document.controller;
    const auto badgeGroup = controller.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setName("Plate");
        made.setAdornmentKind(OrvaneCore::AdornmentKind::badgePlate);
    });
    // Longer than the limit for a row's name. The expected name below stops after "cuar", which is
    // 40 characters but 44 bytes in UTF-8, since the four accented letters take two bytes each; a
    // cut counted in bytes would end sooner.
    const std::string longText
        = "\u00C9l est\u00E1 aqu\u00ED con un texto de m\u00E1s de cuarenta caracteres";
    const auto text = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setName("Label");
        OrvaneCore::TextGeometry geometry;
        geometry.string = longText;
        made.setGeometry(OrvaneCore::ShapeGeometry::text(geometry));
    });
    // With no text to show, the row falls back to the shape's own name, whereas the shape above
    // shows its text and not "Label".
    const auto emptyText = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setName("Empty label");
        made.setGeometry(OrvaneCore::ShapeGeometry::text({}));
    });
    const auto clipSlots = tree.paletteChildren(PaletteNode(d.clip));
    const auto subpaths = tree.paletteChildren(PaletteNode(d.compound));
    ASSERT_EQ(clipSlots.size(), 2U);
    ASSERT_EQ(subpaths.size(), 2U);
    const auto proxy = controller.proxies()->newObject(
        std::nullopt, [](OrvaneCore::ProxyModel& made) { made.setName("Echo"); });
    // A node for a proxy's source layer that is deleted after the node was made. The block ends
    // the test's own reference to the layer, and clearing the undo actions drops the steps
    // recorded so far. Such a node must still answer: "?" for its name and "Object" for its kind.
    std::shared_ptr<ProxySourceLayerNode> orphan;
    {
        const auto gone = controller.layers()->newObject(std::nullopt, [](OrvaneCore::LayerModel&) {});
        orphan = ProxySourceLayerNode::make(proxy, gone);
        controller.layers()->deleteObject(gone);
        d.f.document.undo->removeAllActions();
    }

    struct Case {
        PaletteNode node;
        std::string symbol, name, kind;
    };
    // The subpath's expected name is built from the node's own ordinal, so the table does not fix
    // what number the first subpath gets.
    for (const auto& [node, symbol, name, kind] :
        std::vector<Case> {
            {PaletteNode(d.layer), "square.stack.3d.up", "Symbol", "Layer"},
            {PaletteNode(d.badgeLayer), "app.badge", "Badge", "Layer"},
            {PaletteNode(d.group), "folder", "Group", "Group"},
            {PaletteNode(badgeGroup), "app.badge", "Plate", "Group"},
            {PaletteNode(d.clip), "rectangle.on.rectangle", "Clipping Group", "Clipping Group"},
            {clipSlots[0], "rectangle.dashed", "Mask", "Mask"},
            {clipSlots[1], "rectangle.stack", "Content", "Content"},
            {PaletteNode(d.groupedA), "rectangle", "Inner A", "Shape"},
            {PaletteNode(d.compound), "point.topleft.down.curvedto.point.bottomright.up", "Compound", "Path"},
            {subpaths[0], "point.topleft.down.curvedto.point.bottomright.up",
                "Subpath " + std::to_string(subpaths[0].subpath()->ordinal()), "Object"},
            {PaletteNode(text), "textformat", "\u00C9l est\u00E1 aqu\u00ED con un texto de m\u00E1s de cuar",
                "Text"},
            {PaletteNode(emptyText), "textformat", "Empty label", "Text"},
            {PaletteNode(proxy), "arrow.triangle.2.circlepath", "Echo", "Proxy"},
            {PaletteNode(orphan), "square.stack.3d.up", "?", "Object"},
        }) {
        EXPECT_EQ(paletteNodeSymbolName(node), symbol) << name;
        EXPECT_EQ(paletteNodeDisplayName(node), name) << symbol;
        EXPECT_EQ(paletteNodeKindName(node), kind) << name;
    }
}

// Checks which rows are open at the start, that the menu's expand and collapse commands reach the
// compound path, and that refreshing neither closes an opened path nor changes rows or selection
// when nothing was edited.
TEST(LayersPanelTest, RowsOpenEverythingButCompoundPathsUntilAskedAndTwoRefreshesAgree)
{
    LayersPalette p;
    const auto names = p.rowNames();
    ASSERT_GE(names.size(), 10U);
    EXPECT_EQ(names.front(), "Badge");
    EXPECT_EQ(names.back(), "Back");
    const int compoundRow = p.row(p.compound);
    EXPECT_TRUE(p.panel->outline()->isExpanded(p.panel->outline()->model()->index(0, 0)));
    // The compound path's subpath rows are closed; the group's and the clip mask's are open.
    EXPECT_NE(paletteNodeDisplayName(*p.panel->nodeAt(compoundRow + 1)).rfind("Subpath", 0), 0U);
    EXPECT_EQ(paletteNodeDisplayName(*p.panel->nodeAt(p.row(p.group) + 1)), "Inner A");
    EXPECT_TRUE(p.panel->rowOf(PaletteNode(p.contentShape)));

    const auto menu = p.panel->contextMenu(std::nullopt);
    p.perform(*p.item(*menu, "Expand All Paths"));
    // rfind with position 0 can match just at the start of the text, so a result of 0 means the
    // name begins with "Subpath". The checks for a closed path expect any other result.
    EXPECT_EQ(paletteNodeDisplayName(*p.panel->nodeAt(compoundRow + 1)).rfind("Subpath", 0), 0U);
    p.panel->refreshOutline();
    EXPECT_EQ(paletteNodeDisplayName(*p.panel->nodeAt(compoundRow + 1)).rfind("Subpath", 0), 0U);
    const auto rowsBefore = p.rowNames();
    const auto selectedBefore = p.panel->selectedRows();
    p.panel->refreshOutline();
    EXPECT_EQ(p.rowNames(), rowsBefore);
    EXPECT_EQ(p.panel->selectedRows(), selectedBefore);
    p.perform(*p.item(*p.panel->contextMenu(std::nullopt), "Collapse All Paths"));
    EXPECT_NE(paletteNodeDisplayName(*p.panel->nodeAt(compoundRow + 1)).rfind("Subpath", 0), 0U);
}

// Follows one outline through edits that keep its rows and one that does not. The count of model
// resets tells the two apart: it has to stay at 0 until a shape is deleted, because a reset would
// throw away the view's open rows and selection.
TEST(LayersPanelTest, ARefreshThatFindsTheSameRowsKeepsThemAndShowsWhatTheyNowSay)
{
    LayersPalette p;
    QTreeView& outline = *p.panel->outline();
    int resets = 0;
    QObject::connect(outline.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Finds an index through the row's place on screen, so the row must be laid out when this is
    // called, and the lookup has to be repeated after rows open, close or are rebuilt.
    const auto indexOfRow = [&](int row) { return outline.indexAt(p.centre(row, Part::name)); };
    const QModelIndex group = indexOfRow(p.row(p.group));
    ASSERT_TRUE(group.isValid());
    ASSERT_TRUE(outline.isExpanded(group));
    // Groups start open, so closing this one by hand leaves a trace that rebuilding the rows would
    // wipe out. The check after the refresh relies on it.
    outline.collapse(group);
    p.select({p.compound});
    p.panel->revealSelection();
    const auto selected = p.panel->selectedRows();
    ASSERT_EQ(selected, std::vector<int> {p.row(p.compound)});

    // A move and a rename leave every row where it was.
    p.groupedB->setName("Inner B, renamed");
    p.compound->setGeometry(p.compound->geometry().applying(platform::AffineTransform::translation(7, 3)));
    p.f.settle();
    p.panel->refreshOutline();
    EXPECT_EQ(resets, 0);
    // The index taken before the refresh is still usable because the model was not reset; a reset
    // would have made it invalid.
    EXPECT_FALSE(outline.isExpanded(group));
    EXPECT_EQ(p.panel->selectedRows(), selected);
    outline.expand(group);
    EXPECT_EQ(paletteNodeDisplayName(*p.panel->nodeAt(p.row(p.groupedB))), "Inner B, renamed");

    // The view is told of the rows it lays out, the subpath rows of a path opened by hand
    // included, so that it shows what they now say; not of those under a closed row, which it
    // reads as the row opens.
    std::vector<QModelIndex> told;
    // Records the parent of each reported range. One entry for the compound path therefore means
    // that its subpath rows were reported together in a single signal.
    const auto telling = QObject::connect(outline.model(), &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& topLeft, const QModelIndex&) { told.push_back(topLeft.parent()); });
    const QModelIndex compound = indexOfRow(p.row(p.compound));
    ASSERT_FALSE(outline.isExpanded(compound));
    outline.expand(compound);
    outline.collapse(group);
    p.panel->refreshOutline();
    QObject::disconnect(telling);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(outline.isExpanded(compound));
    EXPECT_EQ(std::count(told.begin(), told.end(), compound), 1);
    // The group was closed just before the refresh, so its children are not laid out and must not
    // be reported.
    EXPECT_EQ(std::count(told.begin(), told.end(), group), 0);
    outline.expand(group);

    // A shape that leaves changes the rows: they are made again and open as before.
    outline.collapse(indexOfRow(p.row(p.group)));
    p.f.document.controller->shapes()->deleteObject(p.groupedA);
    p.panel->refreshOutline();
    // Deleting a shape resets the model once, after which indexes taken earlier are invalid; the
    // lines below look the group up again.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(p.panel->rowOf(PaletteNode(p.groupedA)));
    // The group was collapsed just before the deletion, yet it is open afterwards: rows closed by
    // hand do not stay closed through a rebuild.
    EXPECT_TRUE(outline.isExpanded(indexOfRow(p.row(p.group))));
    EXPECT_EQ(paletteNodeDisplayName(*p.panel->nodeAt(p.row(p.group) + 1)), "Inner B, renamed");
}

// Every row the outline holds, laid out or not, as the view reads it: the node, the text, the
// symbol and what the row allows, with the rows under it indented.
std::string outlineRowsText(LayersOutlineModel& model, const QModelIndex& parent = {}, int depth = 0)
{
    std::ostringstream text;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        // Goes through the model and not the view, so rows under closed rows are read as well.
        const QModelIndex index = model.index(row, 0, parent);
        const auto& node = model.entryOf(index)->node;
        // The node's hash is part of the line, so two rows with equal names but different nodes do
        // not compare as the same. Depth is shown by two spaces per level.
        text << std::string(static_cast<std::size_t>(depth) * 2, ' ') << std::hash<PaletteNode>()(node) << ' '
             << model.data(index, Qt::DisplayRole).toString().toStdString() << " ["
             << paletteNodeSymbolName(node) << "] flags " << model.flags(index).toInt() << '\n'
             << outlineRowsText(model, index, depth + 1);
    }
    return text.str();
}

// Applies each edit to a fresh palette and refreshes with just the changes the watch recorded,
// then does a full refresh and expects the same rows and selection. This proves the shorter route
// right by its result, while the counters prove that it was taken for the edits that allow it and
// not for the others.
TEST(LayersPanelTest, RowsReadAgainAfterAnEditShowWhatAReloadShowsAndOnlyNewRowsAreGathered)
{
    using Edit = std::function<void(LayersPalette&)>;
    // Changes a copy of the compound path's geometry and gives it to the shape passed in, which
    // may be another shape. That is how one case turns a plain rectangle into a compound path. The
    // compound path's geometry must be a path, since the result is dereferenced unchecked.
    const auto reshaped = [](LayersPalette& p, const std::shared_ptr<OrvaneCore::ShapeModel>& shape,
                              const std::function<void(KQCanvasPaths::PathGeometry&)>& change) {
        auto path = *p.compound->geometry().as<KQCanvasPaths::PathGeometry>();
        change(path);
        shape->setGeometry(OrvaneCore::ShapeGeometry::path(path));
    };
    // Edits to a shape's place, name, lock, visibility or stroke are marked as keeping the rows.
    // Edits to subpaths, order, parents or the set of shapes are not, and neither is a renamed
    // group, though a renamed shape is.
    const struct {
        const char* edit;
        Edit apply;
        // Whether every row stays what and where it was, so that the rows are read again alone.
        bool rowsStay;
    } cases[] = {
        {"a moved path",
            [](LayersPalette& p) {
                p.compound->setGeometry(
                    p.compound->geometry().applying(platform::AffineTransform::translation(7, 3)));
            },
            true},
        {"a moved shape in a group and one in a clip mask",
            [](LayersPalette& p) {
                p.groupedA->setGeometry(
                    p.groupedA->geometry().applying(platform::AffineTransform::translation(1, 2)));
                p.contentShape->setGeometry(
                    p.contentShape->geometry().applying(platform::AffineTransform::translation(1, 2)));
            },
            true},
        {"a renamed shape", [](LayersPalette& p) { p.groupedB->setName("Inner B, renamed"); }, true},
        {"a locked shape", [](LayersPalette& p) { p.groupedA->setLocked(true); }, true},
        {"a hidden path", [](LayersPalette& p) { p.compound->setVisible(false); }, true},
        {"a recoloured shape", [](LayersPalette& p) { p.maskShape->setHasStroke(!p.maskShape->hasStroke()); },
            true},
        {"the document's own value",
            [](LayersPalette& p) { p.f.document.controller->document()->setNeedsAssetCatalogSync(true); },
            true},
        {"a path given a third subpath",
            [&](LayersPalette& p) {
                reshaped(p, p.compound, [](auto& path) {
                    // The extra subpath is a copy of the first with an ID of its own, so that it
                    // counts as a third subpath and not as the first one again.
                    auto extra = path.subpaths.front();
                    extra.id = platform::UUID::random();
                    path.subpaths.push_back(extra);
                });
            },
            false},
        {"a path's subpaths swapped",
            [&](LayersPalette& p) {
                // The IDs are the same two but in the other order. Rows follow the order of the
                // subpaths, so this has to count as changed rows although nothing was added or
                // removed.
                reshaped(p, p.compound, [](auto& path) { std::swap(path.subpaths[0], path.subpaths[1]); });
            },
            false},
        {"a rectangle made a compound path",
            [&](LayersPalette& p) {
                reshaped(p, p.groupedA, [](auto& path) {
                    // The geometry comes from the compound path, so its subpaths get new IDs;
                    // otherwise two shapes would hold subpaths with the same IDs.
                    for (auto& subpath : path.subpaths)
                        subpath.id = platform::UUID::random();
                });
            },
            false},
        {"a compound path made a rectangle",
            [](LayersPalette& p) {
                // A rectangle has no subpath rows, so the ones that stood under the path have to
                // go.
                p.compound->setGeometry(
                    OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)));
            },
            false},
        {"a shape brought forward in its group", [](LayersPalette& p) { p.groupedB->setZOrder(5); }, false},
        {"a shape taken out of its group",
            [&](LayersPalette& p) {
                // The shape leaves its group and goes into the back layer in one edit, so its row
                // changes both parent and place.
                p.groupedA->setParentGroupID(std::nullopt);
                p.groupedA->setParentLayerID(p.backLayer->id());
            },
            false},
        {"a clip mask's content made its mask", [](LayersPalette& p) { p.contentShape->setClipRole(0); },
            false},
        {"a renamed group", [](LayersPalette& p) { p.group->setName("Group, renamed"); }, false},
        {"a deleted shape",
            [](LayersPalette& p) { p.f.document.controller->shapes()->deleteObject(p.groupedB); }, false},
        {"a new shape",
            [](LayersPalette& p) {
                p.shape("New", platform::Rect::make(0, 0, 4, 4), [](OrvaneCore::ShapeModel&) {});
            },
            false},
    };
    for (const auto& each : cases) {
        // A new palette per case keeps one edit's effects, and the counters, out of the next.
        LayersPalette p;
        // Every row laid out, the subpath rows included, and some selected, as after a drag.
        p.panel->expandAllPaths();
        p.select({p.compound, p.groupedA});
        p.panel->revealSelection();
        // The cast depends on the panel giving its outline a LayersOutlineModel; the counters are
        // not reachable through the base class.
        auto& model = *static_cast<LayersOutlineModel*>(p.panel->outline()->model());
        // The watch tells its call on a later turn what the edit changed, all at once.
        std::vector<OrvaneAppKit::ModelChangeBatch> heard;
        // Set up before the edit, so that it hears it. The batch it delivers is what the refresh
        // below is given in place of looking through the whole document.
        OrvaneAppKit::ModelChangeWatch watch(*p.f.document.controller,
            [&](const OrvaneAppKit::ModelChangeBatch& changes) { heard.push_back(changes); });
        // Reads the rows once before the edit and ignores the text. Anything the model keeps from
        // a reading then dates from before the edit, and would show up in the comparison if the
        // refresh failed to renew it.
        outlineRowsText(model);
        each.apply(p);
        p.f.settle();
        // Exactly one batch, even for the case that moves two shapes: changes made in the same
        // turn are delivered together.
        ASSERT_EQ(heard.size(), 1U) << each.edit;
        const auto changes = heard.front();
        ASSERT_FALSE(changes.isEmpty()) << each.edit;
        EXPECT_TRUE(watch.takeChanges().isEmpty()) << each.edit;
        // The counters are read after the edit has settled and right before the refresh, so a
        // difference can come from the refresh alone.
        const int gatherings = model.gatherings();
        const int containerReadings = p.panel->containerReadings();
        const int nodeCheckedRows = model.nodeCheckedRows();
        p.panel->refreshOutline(changes);
        // Compares two truth values: the rows must not be gathered again when they stay, and must
        // be when they do not. Needless work fails this check just as skipped work does.
        EXPECT_EQ(model.gatherings() == gatherings, each.rowsStay) << each.edit;
        // Rows that stay are told so by the subpaths their shape's row keeps, without a node
        // looked up for each row under it.
        if (each.rowsStay) {
            EXPECT_EQ(model.nodeCheckedRows(), nodeCheckedRows) << each.edit;
        }
        // The marked rows are what a fresh reading finds, read again where rows changed.
        if (!each.rowsStay) {
            EXPECT_GT(p.panel->containerReadings(), containerReadings) << each.edit;
        }
        // tintIDs is what the outline marks. It is compared with a selection computed from
        // scratch, so marks carried over from before the edit are caught.
        EXPECT_EQ(static_cast<const LayersOutlineView*>(p.panel->outline())->tintIDs,
            OrvaneAppKit::PaletteSelection(*p.panel->viewModel(), *p.panel->tree()).selectedPaletteIDs())
            << each.edit;
        // The text and selection left by the partial refresh are saved first, because the full
        // refresh that follows replaces them and serves as the reference.
        const auto read = outlineRowsText(model);
        const auto selected = p.panel->selectedRows();
        p.panel->refreshOutline();
        EXPECT_EQ(read, outlineRowsText(model)) << each.edit;
        EXPECT_EQ(selected, p.panel->selectedRows()) << each.edit;
    }
}

// Drag after drag, the moved paths' rows under them are known to stay from the subpaths their rows
// keep, after a reload too; a reshape that gives a path other subpaths still reloads the rows.
TEST(LayersPanelTest, RepeatedMovesKeepTheRowsUnderMovedPathsWithoutCheckingTheirNodes)
{
    LayersPalette p;
    // With the paths open, their subpath rows are in the outline and would have to be checked one
    // by one if the shorter test did not settle the matter.
    p.panel->expandAllPaths();
    auto& model = *static_cast<LayersOutlineModel*>(p.panel->outline()->model());
    std::vector<OrvaneAppKit::ModelChangeBatch> heard;
    OrvaneAppKit::ModelChangeWatch watch(*p.f.document.controller,
        [&](const OrvaneAppKit::ModelChangeBatch& changes) { heard.push_back(changes); });
    // Makes one change and refreshes with the single batch it produced. heard is cleared first so
    // that front() is this edit's batch. The ASSERT inside leaves the lambda only, so after a
    // failure the test goes on without that refresh.
    const auto edit = [&](const std::function<void()>& change) {
        heard.clear();
        change();
        p.f.settle();
        ASSERT_EQ(heard.size(), 1U);
        p.panel->refreshOutline(heard.front());
    };
    // Moves a compound path, a shape in a group and a shape in a clip mask, so that rows at
    // different depths are covered in one edit.
    const auto moveAll = [&] {
        for (const auto& shape : {p.compound, p.groupedA, p.contentShape})
            shape->setGeometry(shape->geometry().applying(platform::AffineTransform::translation(3, 1)));
    };
    const int gatherings = model.gatherings();
    for (int drag = 0; drag < 3; ++drag)
        edit(moveAll);
    EXPECT_EQ(model.gatherings(), gatherings);
    // Compared with 0 and not with an earlier reading: from the palette's construction through
    // three drags, no row may have needed its node checked.
    EXPECT_EQ(model.nodeCheckedRows(), 0);
    // A third subpath: the rows are gathered again, with a row for it.
    const auto rowsBefore = p.panel->rowCount();
    edit([&] {
        auto path = *p.compound->geometry().as<KQCanvasPaths::PathGeometry>();
        auto extra = path.subpaths.front();
        extra.id = platform::UUID::random();
        path.subpaths.push_back(extra);
        p.compound->setGeometry(OrvaneCore::ShapeGeometry::path(path));
    });
    // One gathering for the whole edit, and one more row for the one added subpath.
    EXPECT_EQ(model.gatherings(), gatherings + 1);
    EXPECT_EQ(p.panel->rowCount(), rowsBefore + 1);
    const auto read = outlineRowsText(model);
    // Remembered after the reload, which may itself have checked nodes. The next move must leave
    // the count alone, showing that the rebuilt rows again know their subpaths.
    const int checked = model.nodeCheckedRows();
    edit(moveAll);
    EXPECT_EQ(model.gatherings(), gatherings + 1);
    EXPECT_EQ(model.nodeCheckedRows(), checked);
    p.panel->refreshOutline();
    // read was taken before the last move. It still has to match after a full refresh, since
    // moving shapes changes nothing that the rows show.
    EXPECT_EQ(read, outlineRowsText(model));
}

// A drop of thousands of shapes changes only their values: the marked rows above them are those
// the last reveal of the same selection found, without reading every selected object's
// containers again, and still what a fresh reading finds.
TEST(LayersPanelTest, MovedShapesKeepTheMarkedRowsAboveThemWithoutReadingTheirContainersAgain)
{
    LayersPalette p;
    // Two of the three shapes sit inside a group and a clip mask, so there are containers above
    // them to be marked.
    p.select({p.compound, p.groupedA, p.contentShape});
    p.panel->revealSelection();
    std::vector<OrvaneAppKit::ModelChangeBatch> heard;
    OrvaneAppKit::ModelChangeWatch watch(*p.f.document.controller,
        [&](const OrvaneAppKit::ModelChangeBatch& changes) { heard.push_back(changes); });
    for (const auto& shape : {p.compound, p.groupedA, p.contentShape})
        shape->setGeometry(shape->geometry().applying(platform::AffineTransform::translation(5, 2)));
    p.f.settle();
    ASSERT_EQ(heard.size(), 1U);
    // This reveal does read the containers and sets the starting point. The count is taken after
    // it, so the refresh that follows has to manage with what the reveal found.
    p.panel->revealSelection();
    const int readings = p.panel->containerReadings();
    p.panel->refreshOutline(heard.front());
    EXPECT_EQ(p.panel->containerReadings(), readings);
    const auto& tints = static_cast<const LayersOutlineView*>(p.panel->outline())->tintIDs;
    EXPECT_EQ(
        tints, OrvaneAppKit::PaletteSelection(*p.panel->viewModel(), *p.panel->tree()).selectedPaletteIDs());
    // The group and the clip mask were not selected themselves; they are marked because a selected
    // shape lies inside them.
    EXPECT_TRUE(tints.contains(p.group->id()));
    EXPECT_TRUE(tints.contains(p.clip->id()));
    // A canvas selection's own reveal reads them again.
    p.panel->revealSelection();
    // One reading for the whole reveal, not one for each of the three selected shapes.
    EXPECT_EQ(p.panel->containerReadings(), readings + 1);
}

// Checks both directions between canvas and outline. Canvas selections are shown by calling
// revealSelection, and row clicks are checked by the model IDs they leave selected on the canvas.
TEST(LayersPanelTest, TheCanvasSelectionShowsInTheOutlineAndClicksSelectOnTheCanvas)
{
    LayersPalette p;
    // Canvas to outline: the row of a grouped shape is selected and its group is open.
    p.f.viewModel->engine()->scopes().enterEditingScope(
        std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(p.f.viewModel->items().item(p.group->id())));
    // The group's editing scope was entered first, because the shape being selected lies inside
    // that group.
    p.select({p.groupedB});
    p.panel->revealSelection();
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.groupedB)});
    // Leaves the group again, so that the row clicks below start from the outermost scope and not
    // from inside the group.
    p.f.viewModel->engine()->scopes().exitAllEditingScopes();
    p.f.settle();

    // Outline to canvas: a click on a row selects its object.
    p.click(p.row(p.compound), Part::icon);
    p.panel->revealSelection();
    EXPECT_EQ(p.selectedModelIDs(), std::vector<KQFile::ModelID> {p.compound->id()});
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.compound)});

    // Extending over rows of another scope keeps only the anchor's.
    p.click(p.row(p.group), Part::icon, Qt::ControlModifier);
    // The compound path clicked first is the anchor and lies outside the group. The shape inside
    // the group belongs to another scope, so this click must not add its row, and the anchor's row
    // must stay selected.
    p.click(p.row(p.groupedA), Part::icon, Qt::ControlModifier);
    const auto rows = p.panel->selectedRows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), p.row(p.groupedA)), 0) << "a row inside the group";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), p.row(p.compound)), 1);

    // A click below the rows leaves the canvas selection as it was.
    const auto before = p.selectedModelIDs();
    // Three pixels above the bottom edge of the viewport, which is below the last row as long as
    // the rows do not fill the panel.
    UiTestDriver::click(p.viewport(), QPoint(100, p.viewport().height() - 3));
    p.f.settle();
    EXPECT_EQ(p.selectedModelIDs(), before);
}

// A reveal opens the rows above the selected objects only when some may be closed: once for a
// selection, again after a row above one closed, the rows changed or the selection did.
TEST(LayersPanelTest, ARevealOpensTheRowsAboveTheSelectionOnlyWhenOneMayBeClosed)
{
    LayersPalette p;
    // Looked up anew at each use, because the refresh near the end may rebuild the rows and make
    // an index kept from before invalid.
    auto groupIndex = [&] {
        return static_cast<LayersOutlineModel*>(p.panel->outline()->model())->indexOf(PaletteNode(p.group));
    };
    p.select({p.groupedA});
    p.panel->revealSelection();
    // The later checks count from here, so openings made while the palette was being set up do not
    // matter.
    const int first = p.panel->ancestorOpenings();
    ASSERT_TRUE(p.panel->outline()->isExpanded(groupIndex()));
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.groupedA)});

    p.panel->revealSelection();
    EXPECT_EQ(p.panel->ancestorOpenings(), first) << "the same selection with its rows open";
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.groupedA)});

    p.panel->outline()->collapse(groupIndex());
    ASSERT_FALSE(p.panel->outline()->isExpanded(groupIndex()));
    p.panel->revealSelection();
    // The expected count goes up by one for each cause: the group closed, another selection, rows
    // read afresh. The repeated reveal in between must add nothing.
    EXPECT_EQ(p.panel->ancestorOpenings(), first + 1) << "after its group closed";
    EXPECT_TRUE(p.panel->outline()->isExpanded(groupIndex()));
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.groupedA)});

    p.select({p.groupedA, p.groupedB});
    p.panel->revealSelection();
    EXPECT_EQ(p.panel->ancestorOpenings(), first + 2) << "another selection";

    p.shape("New", platform::Rect::make(0, 0, 4, 4), [](OrvaneCore::ShapeModel&) {});
    p.f.settle();
    p.panel->refreshOutline();
    // No reveal is called here; the refresh itself opens the rows above the selection again after
    // the new shape changed the rows.
    EXPECT_EQ(p.panel->ancestorOpenings(), first + 3) << "rows read afresh";
    EXPECT_TRUE(p.panel->outline()->isExpanded(groupIndex()));
}

// The outline selects a canvas selection as runs of neighbouring rows: every selected row and no
// row between two runs, whichever order the canvas lists the objects in.
TEST(LayersPanelTest, ASelectionOfRunsOfRowsSelectsExactlyThoseRows)
{
    LayersPalette p;
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> run;
    // The z-orders 100 to 105 keep the six new shapes next to one another, so leaving one out
    // makes a gap between two runs.
    for (int index = 0; index < 6; ++index)
        run.push_back(
            p.shape("Run " + std::to_string(index), platform::Rect::make(100 + 10 * index, 100, 5, 5),
                [&](OrvaneCore::ShapeModel& made) { made.setZOrder(100 + index); }));
    p.f.settle();
    p.panel->refreshOutline();
    // Shape 3 is left out and the rest are given out of order: the result has to be the runs 0 to
    // 2 and 4 to 5 and the separate compound path, without the row of shape 3.
    p.select({run[4], run[0], p.compound, run[2], run[1], run[5]});
    p.panel->revealSelection();
    std::vector<int> expected {
        p.row(run[0]), p.row(run[1]), p.row(run[2]), p.row(run[4]), p.row(run[5]), p.row(p.compound)};
    // Sorted because the new shapes' rows may run up or down with their z-order; the comparison
    // needs plain row order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(p.panel->selectedRows(), expected);
}

// A lock on a group also bars the shapes inside it, and a clip mask's slots are not selectable.
// Layers are the exception: a hidden one can still be selected, both by the query and by a click.
TEST(LayersPanelTest, LockedHiddenAndSlotRowsCannotBeSelectedLayersAlwaysCan)
{
    LayersPalette p;
    p.group->setLocked(true);
    p.backLayer->setVisible(false);
    p.f.settle();
    p.panel->refreshOutline();
    const auto clipSlots = p.panel->tree()->paletteChildren(PaletteNode(p.clip));
    EXPECT_FALSE(p.panel->isSelectable(PaletteNode(p.group)));
    EXPECT_FALSE(p.panel->isSelectable(PaletteNode(p.groupedA))) << "inside a locked group";
    EXPECT_FALSE(p.panel->isSelectable(clipSlots[0]));
    EXPECT_TRUE(p.panel->isSelectable(PaletteNode(p.backLayer)));
    EXPECT_TRUE(p.panel->isSelectable(PaletteNode(p.compound)));
    p.click(p.row(p.group), Part::icon);
    // The click may leave nothing selected or some other row; what is ruled out is that the locked
    // group alone is selected.
    EXPECT_TRUE(
        p.panel->selectedRows().empty() || p.panel->selectedRows() != std::vector<int> {p.row(p.group)});
    p.click(p.row(p.backLayer), Part::icon);
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.backLayer)});
}

TEST(LayersPanelTest, RenamingInPlaceCommitsOnReturnAndEscapeKeepsTheName)
{
    LayersPalette p;
    // The first click on a shape's name only selects it.
    p.click(p.row(p.compound), Part::name);
    EXPECT_FALSE(p.nameEditor() && p.nameEditor()->isVisible());
    // Takes the selection made by the click back into the outline, so that the next click falls on
    // a row that is already selected.
    p.panel->revealSelection();
    // A second click on the name of the selected shape starts renaming it.
    p.click(p.row(p.compound), Part::name);
    auto* editor = p.nameEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Compound");
    // Typing and Return happen within one event, and the rename has to come out as a single undo
    // step.
    p.asOneEvent([&] {
        editor->selectAll();
        UiTestDriver::typeText(*editor, "Outline");
        UiTestDriver::pressKey(*editor, Qt::Key_Return);
        p.f.settle();
    });
    EXPECT_EQ(p.compound->name(), "Outline");
    EXPECT_EQ(p.undoNames().size(), 1U);

    // Escape leaves the name as it was and records nothing.
    p.f.document.undo->removeAllActions();
    p.panel->beginInlineEditing(p.row(p.compound));
    p.f.settle();
    editor = p.nameEditor();
    // An editor from the first rename could still exist while hidden, so its visibility is what
    // proves that editing began again.
    ASSERT_TRUE(editor && editor->isVisible());
    UiTestDriver::typeText(*editor, "Gone");
    UiTestDriver::pressKey(*editor, Qt::Key_Escape);
    p.f.settle();
    EXPECT_EQ(p.compound->name(), "Outline");
    // The undo list was emptied just before, so an empty list now means that the cancelled edit
    // recorded nothing.
    EXPECT_TRUE(p.undoNames().empty());

    // The same name, or only spaces, changes nothing.
    p.asOneEvent([&] { p.panel->commitRename(PaletteNode(p.compound), "Outline"); });
    p.asOneEvent([&] { p.panel->commitRename(PaletteNode(p.compound), "   "); });
    EXPECT_EQ(p.compound->name(), "Outline");
    EXPECT_TRUE(p.undoNames().empty());
}

// A layer row starts renaming on one click when the layer is already active, without having been
// clicked before.
TEST(LayersPanelTest, ClickingTheNameOfTheLayerAlreadyActiveRenamesIt)
{
    LayersPalette p;
    // The symbol layer is active because one of its objects is selected.
    p.select({p.compound});
    p.panel->revealSelection();
    p.click(p.row(p.layer), Part::name);
    ASSERT_TRUE(p.nameEditor());
    EXPECT_TRUE(p.nameEditor()->isVisible());
    // Ends the first rename, so that an editor visible after the next click could only come from
    // that click.
    UiTestDriver::pressKey(*p.nameEditor(), Qt::Key_Escape);
    p.f.settle();
    // A layer that was not active only becomes active.
    p.click(p.row(p.backLayer), Part::name);
    EXPECT_FALSE(p.nameEditor() && p.nameEditor()->isVisible());
}

// The selected objects are tried in order, and clip masks are passed over. With a clip mask and a
// path selected the path is renamed; with the clip mask alone, or nothing, the target is the
// active layer.
TEST(LayersPanelTest, RenameActsOnTheFirstNameableSelectionElseTheActiveLayer)
{
    LayersPalette p;
    using Object = std::shared_ptr<KQFile::CollectableModelObject>;
    struct Case {
        const char* what;
        std::vector<Object> selected;
        Object target;
    };
    const std::vector<Case> cases {
        {"a shape", {p.compound}, p.compound},
        {"a group", {p.group}, p.group},
        {"a clip mask is skipped for the next nameable object", {p.clip, p.compound}, p.compound},
        {"only a clip mask: its layer", {p.clip}, p.layer},
        {"nothing: the active layer", {}, p.layer},
    };
    for (const auto& c : cases) {
        p.select(c.selected);
        const auto target = p.panel->renameTarget();
        ASSERT_TRUE(target) << c.what;
        // Compares object addresses, so the target has to be the very same model object and not
        // one with an equal name.
        EXPECT_EQ(target->object(), c.target.get()) << c.what;
    }

    // The menu command's route: the target's row opens and its name is edited in place.
    p.select({p.groupedB});
    p.panel->refreshOutline();
    EXPECT_TRUE(p.panel->beginRenamingTarget());
    p.f.settle();
    auto* editor = p.nameEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    // The editor opens with the current name, and the test selects it all before typing so that
    // the new text replaces it.
    EXPECT_EQ(editor->text(), "Inner B");
    p.asOneEvent([&] {
        editor->selectAll();
        UiTestDriver::typeText(*editor, "Renamed");
        UiTestDriver::pressKey(*editor, Qt::Key_Return);
        p.f.settle();
    });
    EXPECT_EQ(p.groupedB->name(), "Renamed");
}

// Clicks the eye and lock of layers, a group and a shape, and checks three things: the clicked
// row's own object changed, the canvas selection stayed empty, and each click became an undo step
// of its own.
TEST(LayersPanelTest, EyeAndLockButtonsActOnTheirRowWithNamedSteps)
{
    LayersPalette p;
    ASSERT_TRUE(p.panel->partRect(p.row(p.layer), Part::eye));
    EXPECT_FALSE(p.panel->partRect(p.row(p.layer) + 0, Part::swatch) == std::nullopt);
    const auto clipSlots = p.panel->tree()->paletteChildren(PaletteNode(p.clip));
    EXPECT_FALSE(p.panel->partRect(*p.panel->rowOf(clipSlots[0]), Part::eye)) << "clipSlots have no buttons";

    p.asOneEvent([&] { p.click(p.row(p.backLayer), Part::eye); });
    EXPECT_FALSE(p.backLayer->isVisible());
    p.asOneEvent([&] { p.click(p.row(p.backLayer), Part::lock); });
    EXPECT_TRUE(p.backLayer->isLocked());
    p.asOneEvent([&] { p.click(p.row(p.group), Part::eye); });
    EXPECT_FALSE(p.group->isVisible());
    p.asOneEvent([&] { p.click(p.row(p.groupedA), Part::lock); });
    EXPECT_TRUE(p.groupedA->isLocked());
    // The clicks on buttons select nothing.
    EXPECT_TRUE(p.selectedModelIDs().empty());
    const auto names = p.undoNames();
    ASSERT_EQ(names.size(), 4U);
    // The list runs from the newest step to the oldest. Of the four clicks, the layer's lock was
    // second and its eye first, so they stand at 2 and 3.
    EXPECT_EQ(names[2], "Lock Layer");
    EXPECT_EQ(names[3], "Hide Layer");
}

// The rows a drag carries, as the outline hands them over when the drag begins.
void beginDrag(LayersPalette& p, const std::vector<PaletteNode>& nodes)
{
    QModelIndexList indexes;
    auto* view = p.panel->outline();
    for (const auto& node : nodes) {
        const int row = *p.panel->rowOf(node);
        // Walks down from the top row, one step per row: row 3 is reached after three steps.
        // indexBelow follows the rows as laid out, which is how rowOf counts them.
        QModelIndex index = view->model()->index(0, 0);
        for (int at = 0; at < row; ++at)
            index = view->indexBelow(index);
        indexes.push_back(index);
    }
    // Asking the model for its drag data is what starts the drag here. The data says just "node"
    // whatever is dragged, so the drop checks work from the rows remembered during this call, and
    // it must come before them.
    std::unique_ptr<QMimeData> data(view->model()->mimeData(indexes));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(LayersPanel::nodeMimeType), QByteArray("node"));
}

// A target is a parent and a position: no parent means the top level, and position -1 means onto
// the row itself and not between rows. The result is where the drop would really go, or nothing
// when it is refused.
TEST(LayersPanelTest, DropsAreRetargetedOrRefused)
{
    LayersPalette p;
    using Target = LayersPanel::DropTarget;
    const auto clipSlots = p.panel->tree()->paletteChildren(PaletteNode(p.clip));
    // A layer onto an object of another layer lands just below that layer; onto the empty area, last.
    beginDrag(p, {PaletteNode(p.backLayer)});
    // The layers stand in the order badge, symbol, back, at positions 0, 1 and 2. The shape aimed
    // at lies in the symbol layer, so the drop moves to position 2, right after it. The empty area
    // gives 3, past the last layer.
    EXPECT_EQ(p.panel->validateNodeDrop(PaletteNode(p.groupedA), -1), (Target {std::nullopt, 2}));
    EXPECT_EQ(p.panel->validateNodeDrop(std::nullopt, -1), (Target {std::nullopt, 3}));
    EXPECT_EQ(p.panel->validateNodeDrop(std::nullopt, 1), (Target {std::nullopt, 1}));
    // A layer with a shape: refused everywhere.
    beginDrag(p, {PaletteNode(p.backLayer), PaletteNode(p.compound)});
    EXPECT_FALSE(p.panel->validateNodeDrop(std::nullopt, 1));
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(p.layer), -1));
    // Shapes: not at the top level; onto a clip mask into its content slot, first.
    beginDrag(p, {PaletteNode(p.compound)});
    EXPECT_FALSE(p.panel->validateNodeDrop(std::nullopt, -1));
    // The second slot is the content and the first the mask, so a drop on the clip mask as a whole
    // does not change its mask.
    EXPECT_EQ(p.panel->validateNodeDrop(PaletteNode(p.clip), -1), (Target {clipSlots[1], 0}));
    EXPECT_EQ(p.panel->validateNodeDrop(PaletteNode(p.group), -1), (Target {PaletteNode(p.group), -1}));
    // A group never into itself or what it holds.
    beginDrag(p, {PaletteNode(p.group)});
    // Both checks matter: the second aims at a shape in the group, which would otherwise lead back
    // into the group being dragged.
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(p.group), -1));
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(p.groupedA), -1));
    // Into a locked group or onto an object of a locked layer: refused.
    p.group->setLocked(true);
    p.backLayer->setLocked(true);
    // The drag is begun again after the locks are set, so the refusals below come from the targets
    // and not from the group dragged before.
    beginDrag(p, {PaletteNode(p.compound)});
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(p.group), -1));
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(p.backLayer), -1));
    // A locked layer still drags; its objects and clip clipSlots do not.
    EXPECT_TRUE(p.panel->canDrag(PaletteNode(p.backLayer)));
    // The lock set above is on the group; the shape inside has none set here, and is held back by
    // its container.
    EXPECT_FALSE(p.panel->canDrag(PaletteNode(p.groupedA)));
    EXPECT_FALSE(p.panel->canDrag(clipSlots[0]));
}

TEST(LayersPanelTest, RowsOfAnotherDocumentAreNeverDroppedHere)
{
    LayersPalette p;
    Testing::PaletteDocument other;
    // The drag starts while the first document is in front, and the other one comes forward before
    // the drop. The remembered rows then belong to a document the panel no longer shows, and both
    // checking and accepting must refuse.
    beginDrag(p, {PaletteNode(p.compound)});
    p.tracker.setCurrentViewModel(other.f.viewModel);
    p.panel->refreshOutline();
    EXPECT_FALSE(p.panel->validateNodeDrop(PaletteNode(other.group), -1));
    EXPECT_FALSE(p.panel->acceptNodeDrop(std::nullopt, -1));
    // Even an accepted drop does nothing once the document in front is another one.
    p.tracker.setCurrentViewModel(p.f.viewModel);
    p.panel->refreshOutline();
    beginDrag(p, {PaletteNode(p.compound)});
    // Accepting gives its answer at once, but the move is carried out on a later turn. Changing
    // the front document before settling falls between the two.
    ASSERT_TRUE(p.panel->acceptNodeDrop(PaletteNode(p.group), 0));
    p.tracker.setCurrentViewModel(other.f.viewModel);
    p.f.settle();
    EXPECT_EQ(p.compound->parentGroupID(), std::nullopt);
    // The shape must not have turned up in the other document either.
    EXPECT_TRUE(other.f.document.controller->shapes()->objectWithID(p.compound->id()) == nullptr);
}

TEST(LayersPanelTest, DroppingRowsWithRealDropEventsReordersLayersAndMovesObjects)
{
    LayersPalette p;
    auto* view = p.panel->outline();
    // Sends the same events the view would get from a real drag. Enter and move have to come
    // before the drop, because the view works out the row under the pointer as the drag moves.
    const auto drop = [&](const std::vector<PaletteNode>& nodes, QPoint at) {
        beginDrag(p, nodes);
        auto* data = new QMimeData;
        data->setData(LayersPanel::nodeMimeType, "node");
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent dropped(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        p.f.settle();
        // Qt's drag events do not take ownership of the data, so it is deleted here, after the
        // last event and the pending work are done.
        delete data;
        return dropped.isAccepted();
    };
    // The compound path dropped onto the middle of the group's row goes into the group.
    const QPoint onGroup = p.panel->partRect(p.row(p.group), Part::name)->center();
    EXPECT_TRUE(drop({PaletteNode(p.compound)}, onGroup));
    // The row's middle counts as onto the group, so the path becomes its child and not its
    // neighbour.
    EXPECT_EQ(p.compound->parentGroupID(), p.group->id());
    EXPECT_TRUE(p.panel->rowOf(PaletteNode(p.compound)));

    // The back layer dropped onto a row of the symbol layer ends just below it.
    const QPoint onInner = p.panel->partRect(p.row(p.groupedA), Part::name)->center();
    EXPECT_TRUE(drop({PaletteNode(p.backLayer)}, onInner));
    const auto top = p.panel->tree()->paletteChildren(std::nullopt);
    // The back layer was already third, so this drop leaves the three layers in the order they
    // had.
    ASSERT_EQ(top.size(), 3U);
    EXPECT_EQ(top[0].as<OrvaneCore::LayerModel>(), p.badgeLayer);
    EXPECT_EQ(top[1].as<OrvaneCore::LayerModel>(), p.layer);
    EXPECT_EQ(top[2].as<OrvaneCore::LayerModel>(), p.backLayer);
    // The badge layer dropped on the empty area below the rows goes last.
    EXPECT_TRUE(drop({PaletteNode(p.badgeLayer)}, QPoint(100, view->viewport()->height() - 2)));
    const auto after = p.panel->tree()->paletteChildren(std::nullopt);
    EXPECT_EQ(after.back().as<OrvaneCore::LayerModel>(), p.badgeLayer);

    // Subpath rows dropped on the symbol layer break out into a shape of their own.
    p.panel->expandAllPaths();
    // Fetched now, since the earlier drop moved the path into the group; the rows are opened first
    // because beginDrag needs the subpath to have a row.
    const auto subpaths = p.panel->tree()->paletteChildren(PaletteNode(p.compound));
    ASSERT_EQ(subpaths.size(), 2U);
    const auto shapesBefore = p.f.document.controller->shapes()->count();
    EXPECT_TRUE(drop({subpaths[0]}, p.panel->partRect(p.row(p.layer), Part::name)->center()));
    // The subpath becomes a shape of its own while the path it came from stays, hence one shape
    // more.
    EXPECT_EQ(p.f.document.controller->shapes()->count(), shapesBefore + 1);
}

// Compares the titles and their order for each kind of row, then checks where entries send their
// actions and when they are disabled. A menu is built for the state at the moment of asking, so it
// has to be requested again after each change.
TEST(LayersPanelTest, TheContextMenuOfEachKindOfRow)
{
    LayersPalette p;
    const auto layerMenu = p.panel->contextMenu(p.row(p.layer));
    EXPECT_EQ(p.titles(*layerMenu),
        (std::vector<std::string> {"Rename Layer", "Duplicate Layer", "Delete Layer\u2026", "-", "Hide Layer",
            "Lock Layer", "-", "Role", "Colour\u2026", "-", "Select All On Layer",
            "Send Selection to This Layer", "-", "New Layer", "Paste"}));
    EXPECT_TRUE(p.item(*layerMenu, "Duplicate Layer")->isEnabled());
    // The canvas items go to the document window.
    EXPECT_EQ(p.item(*layerMenu, "Paste")->target(), p.f.controller.get());
    // Entries about the row itself go to the panel, whereas Paste goes to the responder that the
    // fixture supplies as the document window's.
    EXPECT_EQ(p.item(*layerMenu, "Rename Layer")->target(), p.panel.get());
    // The right-clicked row is selected alone.
    EXPECT_EQ(p.panel->selectedRows(), std::vector<int> {p.row(p.layer)});

    // The badge layer's role submenu checks exactly "Badge"; choosing it again records nothing.
    const auto badgeMenu = p.panel->contextMenu(p.row(p.badgeLayer));
    // A reference into the menu's own submenu, so badgeMenu has to stay alive until the last role
    // has been chosen.
    const auto& roles = p.item(*badgeMenu, "Role")->submenu();
    ASSERT_TRUE(roles);
    std::vector<std::string> checked;
    for (const auto& role : roles->items())
        if (role->state() == platform::ControlState::on)
            checked.push_back(role->title());
    EXPECT_EQ(checked, std::vector<std::string> {"Badge"});
    p.perform(*roles->itemWithTitle("Badge"));
    EXPECT_TRUE(p.undoNames().empty());
    // Sent from the same menu, built before the change. The empty undo list checked just above
    // makes this the one recorded step.
    p.perform(*roles->itemWithTitle("Slash"));
    EXPECT_EQ(p.badgeLayer->role(), OrvaneCore::LayerRole::slash);
    EXPECT_EQ(p.undoNames(), std::vector<std::string> {"Layer Role"});

    // A hidden layer offers "Show Layer" and cannot be duplicated; a locked one "Unlock Layer".
    p.backLayer->setVisible(false);
    p.panel->refreshOutline();
    const auto hidden = p.panel->contextMenu(p.row(p.backLayer));
    EXPECT_TRUE(p.item(*hidden, "Show Layer"));
    EXPECT_FALSE(p.item(*hidden, "Duplicate Layer")->isEnabled());
    // Made visible again before it is locked, so that the disabled Duplicate entry below can be
    // put down to the lock alone.
    p.backLayer->setVisible(true);
    p.backLayer->setLocked(true);
    const auto locked = p.panel->contextMenu(p.row(p.backLayer));
    EXPECT_TRUE(p.item(*locked, "Unlock Layer"));
    EXPECT_FALSE(p.item(*locked, "Duplicate Layer")->isEnabled());

    // Objects: rename by kind word, "Show Object" when hidden, then the canvas selection items.
    const auto pathMenu = p.panel->contextMenu(p.row(p.compound));
    EXPECT_EQ(p.titles(*pathMenu).front(), "Rename Path");
    p.group->setVisible(false);
    p.panel->refreshOutline();
    const auto groupMenu = p.panel->contextMenu(p.row(p.group));
    EXPECT_EQ(p.titles(*groupMenu)[0], "Rename Group");
    EXPECT_EQ(p.titles(*groupMenu)[2], "Show Object");
    const auto clipMenu = p.panel->contextMenu(p.row(p.clip));
    EXPECT_NE(p.titles(*clipMenu).front().rfind("Rename", 0), 0U) << "clip masks are not renamed here";
    const auto clipSlots = p.panel->tree()->paletteChildren(PaletteNode(p.clip));
    // The second slot is the content and the first the mask; each offers a single command of its
    // own.
    EXPECT_EQ(p.titles(*p.panel->contextMenu(*p.panel->rowOf(clipSlots[1]))),
        std::vector<std::string> {"Edit Clip Content"});
    EXPECT_EQ(p.titles(*p.panel->contextMenu(*p.panel->rowOf(clipSlots[0]))),
        std::vector<std::string> {"Edit Mask Shape"});
    p.panel->expandAllPaths();
    const auto subpaths = p.panel->tree()->paletteChildren(PaletteNode(p.compound));
    EXPECT_EQ(p.titles(*p.panel->contextMenu(*p.panel->rowOf(subpaths[0]))),
        (std::vector<std::string> {
            "Break Out Subpath", "Reverse Path Direction", "Close Path", "-", "Delete"}));
    EXPECT_EQ(p.titles(*p.panel->contextMenu(std::nullopt)),
        (std::vector<std::string> {"New Layer", "Paste", "-", "Expand All Paths", "Collapse All Paths"}));
    // Without a document the menu is empty.
    p.tracker.setCurrentViewModel(nullptr);
    // Row 0 is asked for on purpose: without a document, even a row number that was valid before
    // must give an empty menu and not a failure.
    EXPECT_TRUE(p.panel->contextMenu(0)->items().empty());
}

TEST(LayersPanelTest, DeletingALayerAsksFirstAndCancelLeavesItAll)
{
    LayersPalette p;
    // The trash button works on the active layer, not on a selected row, so this decides which
    // layer is offered for deletion.
    p.f.viewModel->setActiveLayerID(p.backLayer->id());
    // The scripted number is the position of the button the presenter presses: 0 is Cancel and 1
    // is Delete, in the order checked below.
    p.alerts.script({0});
    p.panel->deleteLayerButton()->click();
    ASSERT_EQ(p.alerts.presented().size(), 1U);
    EXPECT_EQ(p.alerts.presented()[0].messageText, "Delete \u201CBack\u201D?");
    EXPECT_EQ(p.alerts.presented()[0].buttons, (std::vector<std::string> {"Cancel", "Delete"}));
    EXPECT_TRUE(p.f.document.controller->layers()->objectWithID(p.backLayer->id()));
    p.alerts.script({1});
    p.asOneEvent([&] { p.panel->deleteLayerButton()->click(); });
    p.f.settle();
    EXPECT_FALSE(p.f.document.controller->layers()->objectWithID(p.backLayer->id()));
    EXPECT_FALSE(p.panel->rowOf(PaletteNode(p.backLayer)));
}

// With every layer deleted there is no active one to offer. The click must then neither ask nor
// bring a layer into being just to have something to delete.
TEST(LayersPanelTest, TheTrashButtonNeverMakesTheLayerItOffersToDelete)
{
    LayersPalette p;
    auto& controller = *p.f.document.controller;
    for (const auto& layer : controller.layers()->all())
        controller.layers()->deleteObject(layer);
    p.f.settle();
    // Counted after the deletions have settled, so that a difference can come from the click
    // alone.
    const auto layersBefore = controller.layers()->count();
    p.panel->deleteLayerButton()->click();
    EXPECT_TRUE(p.alerts.presented().empty());
    EXPECT_EQ(controller.layers()->count(), layersBefore);
}

// One click both adds the layer and opens its name for editing, with no further click on the row.
// Escape ends the editing at the end.
TEST(LayersPanelTest, NewLayerFromThePlusButtonIsSelectedAndNamedInPlace)
{
    LayersPalette p;
    const auto before = p.f.document.controller->layers()->count();
    p.asOneEvent([&] { p.panel->newLayerButton()->click(); });
    p.f.settle();
    EXPECT_EQ(p.f.document.controller->layers()->count(), before + 1);
    ASSERT_TRUE(p.nameEditor());
    EXPECT_TRUE(p.nameEditor()->isVisible());
    UiTestDriver::pressKey(*p.nameEditor(), Qt::Key_Escape);
}

// Covers the ways a colour edit can end: the panel closing, the edit being ended after another
// document came forward, and another owner taking the panel. In each the last picked colour goes
// to the layer being edited, and picks before that are previews that write nothing.
TEST(LayersPanelTest, ALayerColourIsOneStepAndSurvivesTheDocumentLeavingTheFront)
{
    LayersPalette p;
    auto& colours = SharedColourPanel::shared();
    // Turned on beforehand, so that the edit turning it off and later putting it back can both be
    // seen.
    colours.setShowsAlpha(true);
    const auto original = p.backLayer->paletteColour();
    // Double-clicking the swatch opens the colour panel on the layer, without alpha.
    UiTestDriver::click(p.viewport(), p.centre(p.row(p.backLayer), Part::swatch), Qt::LeftButton, {}, 2);
    p.f.settle();
    ASSERT_TRUE(p.panel->isEditingColour());
    EXPECT_FALSE(colours.showsAlpha());
    // Two picks, so that the single undo step and the blue result below prove that the last one is
    // written and the first leaves no trace.
    colours.pick(QColor(255, 0, 0));
    colours.pick(QColor(0, 0, 255));
    EXPECT_EQ(p.backLayer->paletteColour(), original) << "only a preview so far";
    // Closing the panel writes the last colour as one step and restores the alpha setting.
    p.asOneEvent([&] { colours.close(); });
    EXPECT_FALSE(p.panel->isEditingColour());
    EXPECT_TRUE(colours.showsAlpha());
    EXPECT_NEAR(p.backLayer->paletteColour().blue, 1.0, 1e-6);
    EXPECT_EQ(p.undoNames(), std::vector<std::string> {"Layer Colour"});
    p.f.document.undo->undo();
    EXPECT_EQ(p.backLayer->paletteColour(), original);
    p.f.document.undo->removeAllActions();

    // Opening and closing without a pick writes nothing.
    p.panel->beginColourEditing(p.backLayer);
    // The undo list was emptied above, so it shows whether closing without a pick records a step.
    colours.close();
    EXPECT_TRUE(p.undoNames().empty());

    // A colour still being picked when another document comes to the front is written to its own.
    Testing::PaletteDocument other;
    p.panel->beginColourEditing(p.badgeLayer);
    colours.pick(QColor(0, 255, 0));
    // From here the tracker names the other document, so the edit has to hold on to the layer it
    // began with instead of looking it up in the front document.
    p.tracker.setCurrentViewModel(other.f.viewModel);
    p.panel->endColourEditing(true, true);
    EXPECT_NEAR(p.badgeLayer->paletteColour().green, 1.0, 1e-6);
    EXPECT_NEAR(p.badgeLayer->paletteColour().red, 0.0, 1e-6);

    // Another owner taking the panel over ends the edit, committing it, and keeps its settings.
    p.tracker.setCurrentViewModel(p.f.viewModel);
    p.panel->beginColourEditing(p.layer);
    colours.pick(QColor(10, 20, 30));
    // The address of other serves merely to tell this owner from the panel; nothing is called on
    // it.
    colours.setTarget(&other, [](const QColor&) {});
    // A colour set by the program after the takeover. It must not reach the layer, whose red has
    // to stay at 10 / 255, about 0.04, and not become 200 / 255.
    colours.setColour(QColor(200, 200, 200));
    EXPECT_FALSE(p.panel->isEditingColour());
    EXPECT_EQ(colours.target(), &other);
    EXPECT_NEAR(p.layer->paletteColour().red, 10 / 255.0, 1e-6);
    // The colour panel is shared by the whole process and outlives this test, so the pointer to
    // the local document is taken out before that goes.
    colours.clearTarget();
}

// Takes the document away from a panel that already shows rows, then tries the ways in: renaming,
// a click among the former rows, and both layer buttons. None may act, ask or record a step.
TEST(LayersPanelTest, WithoutADocumentThereAreNoRowsAndNothingActs)
{
    LayersPalette p;
    p.tracker.setCurrentViewModel(nullptr);
    p.panel->refreshOutline();
    EXPECT_EQ(p.panel->rowCount(), 0);
    // Names a layer outright, so the refusal cannot be put down to there being no selection to
    // rename.
    EXPECT_FALSE(p.panel->beginRenamingTarget(PaletteNode(p.layer)));
    EXPECT_FALSE(p.panel->beginRenamingTarget());
    UiTestDriver::click(p.viewport(), QPoint(50, 10));
    p.panel->newLayerButton()->click();
    p.panel->deleteLayerButton()->click();
    EXPECT_TRUE(p.alerts.presented().empty());
    EXPECT_TRUE(p.undoNames().empty());
}

} // namespace
} // namespace OrvaneAppKitWidgets
