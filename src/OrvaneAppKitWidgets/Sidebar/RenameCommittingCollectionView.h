// The variants sidebar's list: sections of items laid out from the top, each section with an
// optional header and rounded background, built from a snapshot of section and item identifiers
// (items whose identifiers stay keep their views). One item at most is selected. Every press,
// left or right, first ends a name edit in progress, which commits it; it reports where a context
// menu was asked for, lets its owner drive section drags of its private type, and says when a
// drag stops hovering. Main thread.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarLayout.h"

#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;

namespace OrvaneAppKitWidgets {

class AlternateItem;
class RoundedSectionBackgroundView;
class VariantSectionHeaderView;

struct SidebarIndexPath {
    int section = 0;
    int item = 0;
    friend bool operator==(const SidebarIndexPath&, const SidebarIndexPath&) = default;
    friend auto operator<=>(const SidebarIndexPath&, const SidebarIndexPath&) = default;
};

class RenameCommittingCollectionView : public QScrollArea {
public:
    static constexpr const char* dragType = "com.fernwick.orvane.variant-id";

    struct Section {
        KQFile::ModelID id;
        std::vector<KQFile::ModelID> items;
        friend bool operator==(const Section&, const Section&) = default;
    };
    using Snapshot = std::vector<Section>;

    struct ContextTarget {
        enum class Kind { alternate, header, background };
        Kind kind = Kind::background;
        SidebarIndexPath indexPath;
        int section = 0;

        static ContextTarget alternate(SidebarIndexPath path)
        {
            return {Kind::alternate, path, path.section};
        }
        static ContextTarget header(int section) { return {Kind::header, {}, section}; }
        static ContextTarget background() { return {}; }
        friend bool operator==(const ContextTarget&, const ContextTarget&) = default;
    };

    // What drives section drags; every part may be left empty.
    struct DragDelegate {
        std::function<bool(const SidebarIndexPath&)> canDrag;
        std::function<std::optional<QString>(const SidebarIndexPath&)> pasteboardWriter;
        std::function<void(const SidebarIndexPath&)> willBegin;
        // The payload of the private type and the list's vertical position; true allows a move.
        std::function<bool(const QString&, double)> validateDrop;
        std::function<bool(const QString&)> acceptDrop;
        std::function<void()> ended;
    };

    explicit RenameCommittingCollectionView(QWidget* parent = nullptr);
    ~RenameCommittingCollectionView() override;

    std::function<std::unique_ptr<QMenu>(const ContextTarget&)> onContextMenu;
    std::function<void()> onDragHoverEnded;
    // Fill a new item or header; the shape of a section by its index.
    std::function<void(AlternateItem&, const KQFile::ModelID&)> itemProvider;
    std::function<void(VariantSectionHeaderView&, int)> headerProvider;
    std::function<SidebarLayout::SectionShape(int)> sectionShapeProvider;
    // A click that selected an item (never a programmatic selection).
    std::function<void(const SidebarIndexPath&)> didSelect;
    DragDelegate dragDelegate;

    // Makes views for new identifiers, drops those of identifiers gone, and lays out again.
    void apply(const Snapshot& snapshot);
    const Snapshot& snapshot() const { return m_snapshot; }
    std::optional<SidebarIndexPath> indexPath(const KQFile::ModelID& item) const;
    std::optional<KQFile::ModelID> itemIdentifier(const SidebarIndexPath& path) const;
    std::optional<KQFile::ModelID> sectionIdentifier(int section) const;
    int numberOfSections() const { return static_cast<int>(m_snapshot.size()); }
    int numberOfItems(int section) const;

    AlternateItem* item(const SidebarIndexPath& path) const;
    // The header and background of a section while its shape has them.
    VariantSectionHeaderView* header(int section) const;
    RoundedSectionBackgroundView* background(int section) const;
    std::vector<SidebarIndexPath> indexPathsForVisibleItems() const;
    std::vector<int> sectionsWithVisibleHeaders() const;

    std::vector<SidebarIndexPath> selectionIndexPaths() const;
    void setSelectionIndexPaths(const std::vector<SidebarIndexPath>& paths);

    // Asks the shapes again and places every view.
    void invalidateLayout();
    const SidebarLayout::Frames& frames() const { return m_frames; }
    QWidget* contentView() const { return m_content; }

    // What a press at a point of the content view is on.
    ContextTarget target(QPoint contentPoint) const;
    // Ends a name edit in progress in the list, which commits its text.
    void commitActiveRename();

    // The content view's event handling, public so that its private widget can reach it.
    void contentPressed(QMouseEvent& event, bool doubleClick);
    void contentMoved(QMouseEvent& event);
    void contentReleased();
    void contentContextMenu(QContextMenuEvent& event);
    void contentDragMoved(QDragMoveEvent& event);
    void contentDropped(QDropEvent& event);
    void dragHoverEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startDrag(const SidebarIndexPath& path);

    QWidget* m_content = nullptr;
    Snapshot m_snapshot;
    SidebarLayout::Frames m_frames;
    std::unordered_map<KQFile::ModelID, AlternateItem*> m_items;
    std::unordered_map<KQFile::ModelID, VariantSectionHeaderView*> m_headers;
    std::unordered_map<KQFile::ModelID, RoundedSectionBackgroundView*> m_backgrounds;
    std::vector<SidebarIndexPath> m_selection;
    std::optional<SidebarIndexPath> m_pressed;
    QPoint m_pressPoint;
    bool m_dragging = false;
};

} // namespace OrvaneAppKitWidgets
