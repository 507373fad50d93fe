/*
 * Shows a snapshot of identified sections and items as child widgets of one content widget, and
 * turns the mouse, context menu and drag events of that widget into selection changes and owner
 * callbacks. A new snapshot goes through apply, which makes and drops views by identifier and
 * carries the selection over; invalidateLayout then computes the frames and places the views. Hit
 * testing reads those same frames, so snapshot and frames have to agree when an event arrives. A
 * left press remembers its item, and enough movement after it starts a drag that dragDelegate
 * steers.
 */
#include "OrvaneAppKitWidgets/Sidebar/RenameCommittingCollectionView.h"

#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RoundedSectionBackgroundView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameTokenField.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantSectionHeaderView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <unordered_set>

namespace OrvaneAppKitWidgets {

namespace {

// Rounds outwards to whole pixels, so no edge of a frame is cut off: y 10.5 with height 20 ends at
// 30.5 and becomes y 10 with height 21. Placing items and hit testing them both use this, which
// keeps clicks in step with what is shown.
QRect sectionListRect(const platform::Rect& rect)
{
    return QRectF(rect.minX(), rect.minY(), rect.width(), rect.height()).toAlignedRect();
}

// The list's drawing surface; everything it receives goes to the list.
class SectionListContent final : public QWidget {
public:
    explicit SectionListContent(RenameCommittingCollectionView& owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("sidebarContent"));
        setAcceptDrops(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_owner.contentPressed(*event, false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { m_owner.contentPressed(*event, true); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.contentMoved(*event); }
    void mouseReleaseEvent(QMouseEvent*) override { m_owner.contentReleased(); }
    void contextMenuEvent(QContextMenuEvent* event) override { m_owner.contentContextMenu(*event); }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Only the type is checked on entry, since Qt sends no move events for a drag refused
        // here; whether the position allows a drop is decided on each move.
        if (event->mimeData()->hasFormat(QString::fromLatin1(RenameCommittingCollectionView::dragType)))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { m_owner.contentDragMoved(*event); }
    void dragLeaveEvent(QDragLeaveEvent*) override { m_owner.dragHoverEnded(); }
    void dropEvent(QDropEvent* event) override { m_owner.contentDropped(*event); }

private:
    // A plain reference is enough, because the scroll area owns this widget and deletes it along
    // with itself.
    RenameCommittingCollectionView& m_owner;
};

} // namespace

RenameCommittingCollectionView::RenameCommittingCollectionView(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new SectionListContent(*this))
{
    setObjectName(QStringLiteral("variantsCollection"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // invalidateLayout sets the content's size; a resizable widget would be sized by the scroll
    // area instead.
    setWidgetResizable(false);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the widget's background filling on.
    m_content->setAutoFillBackground(false);
}

RenameCommittingCollectionView::~RenameCommittingCollectionView() = default;

// Identifiers must be unique among the items of all sections, because m_items keeps one view for
// each and indexPath stops at the first match. The selection follows identifiers: with B selected
// at section 0, item 1, a snapshot that has B at section 1, item 0 moves the selection there, and
// one without B leaves it empty. didSelect is not called for either.
void RenameCommittingCollectionView::apply(const Snapshot& snapshot)
{
    std::unordered_set<KQFile::ModelID> items;
    std::unordered_set<KQFile::ModelID> sections;
    for (const auto& section : snapshot) {
        sections.insert(section.id);
        items.insert(section.items.begin(), section.items.end());
    }
    // Deletes a view and erases its entry together, so that the map keeps no dangling pointer;
    // erase returns the next entry, which keeps the loop valid.
    const auto prune = [](auto& views, const std::unordered_set<KQFile::ModelID>& kept) {
        for (auto entry = views.begin(); entry != views.end();) {
            if (kept.contains(entry->first)) {
                ++entry;
                continue;
            }
            delete entry->second;
            entry = views.erase(entry);
        }
    };
    prune(m_items, items);
    prune(m_headers, sections);
    prune(m_backgrounds, sections);
    // Paths have to be turned into identifiers while m_snapshot is still the old one, because they
    // are positions in it.
    const auto oldSelection = selectionIndexPaths();
    std::vector<KQFile::ModelID> selectedIDs;
    for (const auto& path : oldSelection) {
        if (auto id = itemIdentifier(path))
            selectedIDs.push_back(*id);
    }
    m_snapshot = snapshot;
    for (const auto& section : m_snapshot) {
        for (const auto& id : section.items) {
            if (m_items.contains(id))
                continue;
            auto* made = new AlternateItem(m_content);
            m_items.emplace(id, made);
            // The new snapshot is already in place here, so the provider can find the identifier
            // with indexPath, but m_selection still holds paths of the old one.
            if (itemProvider)
                itemProvider(*made, id);
            // A child added to a parent that is already showing stays hidden until it is shown
            // itself.
            made->show();
        }
    }
    // The selection follows its items to where they now are.
    m_selection.clear();
    for (const auto& id : selectedIDs) {
        if (auto path = indexPath(id))
            m_selection.push_back(*path);
    }
    // Kept views still carry their earlier selected state, so all are cleared before the surviving
    // selection is marked.
    for (const auto& [id, made] : m_items)
        made->setSelected(false);
    for (const auto& path : m_selection) {
        if (auto* selected = item(path))
            selected->setSelected(true);
    }
    invalidateLayout();
}

std::optional<SidebarIndexPath> RenameCommittingCollectionView::indexPath(const KQFile::ModelID& id) const
{
    for (std::size_t section = 0; section < m_snapshot.size(); ++section) {
        const auto& items = m_snapshot[section].items;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index] == id)
                return SidebarIndexPath {static_cast<int>(section), static_cast<int>(index)};
        }
    }
    return std::nullopt;
}

std::optional<KQFile::ModelID> RenameCommittingCollectionView::itemIdentifier(
    const SidebarIndexPath& path) const
{
    if (path.section < 0 || path.section >= numberOfSections())
        return std::nullopt;
    const auto& items = m_snapshot[static_cast<std::size_t>(path.section)].items;
    if (path.item < 0 || path.item >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(path.item)];
}

std::optional<KQFile::ModelID> RenameCommittingCollectionView::sectionIdentifier(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return std::nullopt;
    return m_snapshot[static_cast<std::size_t>(section)].id;
}

int RenameCommittingCollectionView::numberOfItems(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(m_snapshot[static_cast<std::size_t>(section)].items.size());
}

AlternateItem* RenameCommittingCollectionView::item(const SidebarIndexPath& path) const
{
    const auto id = itemIdentifier(path);
    if (!id)
        return nullptr;
    const auto found = m_items.find(*id);
    return found == m_items.end() ? nullptr : found->second;
}

// A header its section no longer uses is hidden rather than deleted, so a hidden one counts as
// absent. Visibility is asked relative to the content widget, which gives the right answer even
// before the window is on screen.
VariantSectionHeaderView* RenameCommittingCollectionView::header(int section) const
{
    const auto id = sectionIdentifier(section);
    if (!id)
        return nullptr;
    const auto found = m_headers.find(*id);
    return found == m_headers.end() || !found->second->isVisibleTo(m_content) ? nullptr : found->second;
}

RoundedSectionBackgroundView* RenameCommittingCollectionView::background(int section) const
{
    const auto id = sectionIdentifier(section);
    if (!id)
        return nullptr;
    const auto found = m_backgrounds.find(*id);
    return found == m_backgrounds.end() || !found->second->isVisibleTo(m_content) ? nullptr : found->second;
}

// Lists every item in section order, including those scrolled out of view.
std::vector<SidebarIndexPath> RenameCommittingCollectionView::indexPathsForVisibleItems() const
{
    std::vector<SidebarIndexPath> paths;
    for (int section = 0; section < numberOfSections(); ++section) {
        for (int index = 0; index < numberOfItems(section); ++index)
            paths.push_back({section, index});
    }
    return paths;
}

std::vector<int> RenameCommittingCollectionView::sectionsWithVisibleHeaders() const
{
    std::vector<int> sections;
    for (int section = 0; section < numberOfSections(); ++section) {
        if (header(section))
            sections.push_back(section);
    }
    return sections;
}

std::vector<SidebarIndexPath> RenameCommittingCollectionView::selectionIndexPaths() const
{
    return m_selection;
}

// Paths that name no item are dropped. didSelect is left to contentPressed, so an owner can call
// this without hearing its own change back.
void RenameCommittingCollectionView::setSelectionIndexPaths(const std::vector<SidebarIndexPath>& paths)
{
    for (const auto& path : m_selection) {
        if (auto* selected = item(path))
            selected->setSelected(false);
    }
    m_selection.clear();
    for (const auto& path : paths) {
        if (auto* selected = item(path)) {
            m_selection.push_back(path);
            selected->setSelected(true);
        }
    }
}

// Sections and items are matched to their frames by index, so the layout has to return one frame
// for each item passed, in the same order. Header and background views are made the first time a
// shape asks for them, then hidden and shown again as the shape changes; they are deleted only
// when apply finds their section gone.
void RenameCommittingCollectionView::invalidateLayout()
{
    std::vector<SidebarLayout::Section> sections;
    for (int section = 0; section < numberOfSections(); ++section) {
        sections.push_back(
            {sectionShapeProvider ? sectionShapeProvider(section) : SidebarLayout::sectionShape(false, false),
                numberOfItems(section)});
    }
    const int width = std::max(0, viewport()->width());
    m_frames = SidebarLayout::layOut(sections, width);
    // The height is rounded up, so 120.2 gives 121 and the last row stays reachable. This resize
    // can show or hide the vertical scroll bar, which changes the viewport width and comes back
    // here through resizeEvent; the loop below therefore reads m_frames afresh.
    m_content->resize(width, static_cast<int>(std::ceil(m_frames.contentHeight)));
    for (int section = 0; section < numberOfSections(); ++section) {
        const auto& frames = m_frames.sections[static_cast<std::size_t>(section)];
        const auto& id = m_snapshot[static_cast<std::size_t>(section)].id;
        if (!frames.background.isNull() && frames.background.height() > 0) {
            // Indexing the map adds a null entry for a new section, and the reference lets the
            // view made below fill it directly.
            auto& view = m_backgrounds[id];
            if (!view)
                view = new RoundedSectionBackgroundView(m_content);
            view->setGeometry(sectionListRect(frames.background));
            view->show();
            // Items and headers share this parent, so the background goes to the bottom of the
            // stack to stay behind them.
            view->lower();
        } else if (const auto found = m_backgrounds.find(id); found != m_backgrounds.end()) {
            found->second->hide();
        }
        if (!frames.header.isNull() && frames.header.height() > 0) {
            auto& view = m_headers[id];
            const bool made = !view;
            if (made)
                view = new VariantSectionHeaderView(m_content);
            view->setGeometry(sectionListRect(frames.header));
            view->show();
            // Runs once for each header view made; a header that is hidden and shown again keeps
            // its contents and is not filled anew.
            if (made && headerProvider)
                headerProvider(*view, section);
        } else if (const auto found = m_headers.find(id); found != m_headers.end()) {
            found->second->hide();
        }
        for (int index = 0; index < numberOfItems(section); ++index) {
            if (auto* placed = item({section, index}))
                placed->setGeometry(sectionListRect(frames.items[static_cast<std::size_t>(index)]));
        }
    }
}

// The point is in content coordinates, so scrolling needs no correction. Items are tried before
// headers, and a point on neither, such as a gap between items, gives the background.
RenameCommittingCollectionView::ContextTarget RenameCommittingCollectionView::target(QPoint point) const
{
    for (int section = 0; section < numberOfSections(); ++section) {
        const auto& frames = m_frames.sections[static_cast<std::size_t>(section)];
        for (std::size_t index = 0; index < frames.items.size(); ++index) {
            if (sectionListRect(frames.items[index]).contains(point))
                return ContextTarget::alternate({section, static_cast<int>(index)});
        }
    }
    for (const int section : sectionsWithVisibleHeaders()) {
        // The header cannot be null, because sectionsWithVisibleHeaders lists only sections for
        // which the same lookup succeeds.
        if (header(section)->geometry().contains(point))
            return ContextTarget::header(section);
    }
    return ContextTarget::background();
}

// Taking the focus away is the only signal given: the text is neither read nor checked here. A
// focused line edit counts only when its direct parent is a VariantNameTokenField, so other
// editors keep their focus.
void RenameCommittingCollectionView::commitActiveRename()
{
    auto* focused = QApplication::focusWidget();
    auto* editor = qobject_cast<QLineEdit*>(focused);
    if (!editor || !editor->parentWidget() || !dynamic_cast<VariantNameTokenField*>(editor->parentWidget()))
        return;
    editor->clearFocus();
}

void RenameCommittingCollectionView::contentPressed(QMouseEvent& event, bool doubleClick)
{
    commitActiveRename();
    if (event.button() != Qt::LeftButton)
        return;
    // The hit is looked up after the rename has ended, since committing a name may lead the owner
    // to change the list.
    const auto hit = target(event.position().toPoint());
    m_pressed.reset();
    if (hit.kind != ContextTarget::Kind::alternate)
        return;
    m_pressed = hit.indexPath;
    m_pressPoint = event.position().toPoint();
    // didSelect is the owner's code and may destroy this list, so the guard is tested before any
    // member is used again.
    const QPointer<RenameCommittingCollectionView> self(this);
    // Pressing the item that is already the sole selection reports nothing. The second press of a
    // double click therefore normally skips this and goes on to onDoubleClick.
    if (m_selection != std::vector<SidebarIndexPath> {hit.indexPath}) {
        setSelectionIndexPaths({hit.indexPath});
        if (didSelect)
            didSelect(hit.indexPath);
    }
    if (!self || !doubleClick)
        return;
    // The item is looked up again because didSelect may have replaced the views.
    if (auto* clicked = item(hit.indexPath); clicked && clicked->onDoubleClick)
        clicked->onDoubleClick();
}

void RenameCommittingCollectionView::contentMoved(QMouseEvent& event)
{
    if (!m_pressed || m_dragging || !(event.buttons() & Qt::LeftButton))
        return;
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 and 3 is
    // still a click, while 6 and 4 starts a drag.
    if ((event.position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    const auto path = *m_pressed;
    // Forgetting the press first means that a drag refused by startDrag is not tried again on
    // every further move.
    m_pressed.reset();
    startDrag(path);
}

void RenameCommittingCollectionView::contentReleased()
{
    m_pressed.reset();
}

// All refusals come before willBegin, so once that has been called, ended follows whether the drag
// was dropped or cancelled, unless the list is destroyed meanwhile.
void RenameCommittingCollectionView::startDrag(const SidebarIndexPath& path)
{
    if (!dragDelegate.canDrag || !dragDelegate.canDrag(path))
        return;
    const auto payload = dragDelegate.pasteboardWriter ? dragDelegate.pasteboardWriter(path) : std::nullopt;
    if (!payload)
        return;
    auto* dragged = item(path);
    std::optional<AlternateItem::DragImage> image = dragged ? dragged->sectionDragImage : std::nullopt;
    if (dragDelegate.willBegin)
        dragDelegate.willBegin(path);
    const QPointer<RenameCommittingCollectionView> self(this);
    auto* drag = new QDrag(m_content);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(dragType), payload->toUtf8());
    drag->setMimeData(data);
    if (image && !image->image.isNull()) {
        drag->setPixmap(image->image);
        // Keeps the pressed point under the cursor. With the item at (0, 100), a press at (30,
        // 110) and an image rect starting at (-4, -6) relative to the item, the hot spot is (4, 6)
        // + (30, 10) = (34, 16).
        drag->setHotSpot(-image->rect.topLeft() + (m_pressPoint - (dragged ? dragged->pos() : QPoint())));
    } else if (dragged) {
        drag->setPixmap(dragged->grab());
    }
    m_dragging = true;
    // Blocks until the drag is over while events go on being handled. The list may be destroyed in
    // that time, hence the check of self, and m_dragging keeps contentMoved from starting a second
    // drag.
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    m_dragging = false;
    if (dragDelegate.ended)
        dragDelegate.ended();
}

void RenameCommittingCollectionView::contentContextMenu(QContextMenuEvent& event)
{
    // A context menu can also be asked for from the keyboard, with no press before it to end the
    // rename.
    commitActiveRename();
    if (!onContextMenu)
        return;
    auto menu = onContextMenu(target(event.pos()));
    // The menu is owned here and runs until closed, so it outlives its own actions and is deleted
    // on return.
    if (menu && !menu->isEmpty())
        menu->exec(event.globalPos());
}

void RenameCommittingCollectionView::contentDragMoved(QDragMoveEvent& event)
{
    const auto type = QString::fromLatin1(dragType);
    if (!event.mimeData()->hasFormat(type) || !dragDelegate.validateDrop) {
        event.ignore();
        return;
    }
    const QString payload = QString::fromUtf8(event.mimeData()->data(type));
    // The position is in content coordinates and so includes the scrolled distance. The answer is
    // renewed on each move, and Qt delivers a drop only where the last answer was to accept.
    if (dragDelegate.validateDrop(payload, event.position().y())) {
        event.setDropAction(Qt::MoveAction);
        event.accept();
    } else {
        event.ignore();
    }
}

void RenameCommittingCollectionView::contentDropped(QDropEvent& event)
{
    const auto type = QString::fromLatin1(dragType);
    const bool accepted = event.mimeData()->hasFormat(type) && dragDelegate.acceptDrop
        && dragDelegate.acceptDrop(QString::fromUtf8(event.mimeData()->data(type)));
    if (accepted) {
        event.setDropAction(Qt::MoveAction);
        event.accept();
    } else {
        event.ignore();
    }
    // Qt sends no leave event after a drop, so the end of hovering is reported here, for refused
    // drops too.
    dragHoverEnded();
}

void RenameCommittingCollectionView::dragHoverEnded()
{
    if (onDragHoverEnded)
        onDragHoverEnded();
}

void RenameCommittingCollectionView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The layout depends on the viewport width, which also changes when the vertical scroll bar
    // comes or goes.
    invalidateLayout();
}

} // namespace OrvaneAppKitWidgets
