// Reordering separate variants by dragging their sections inside the sidebar: while a drag
// hovers the list previews the order it would give, and a drop asks the view model to move the
// variant, one undo step named "Reorder Variants". Primary variants never move and nothing lands
// in front of the first section.
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RoundedSectionBackgroundView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantSectionHeaderView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKitWidgets {

namespace {

// The payload is the text pasteboardWriter() wrote, a variant id's description. Text that does not
// parse gives no id, and validateDrop() and acceptDrop() then refuse it.
std::optional<KQFile::ModelID> draggedVariantID(const QString& payload)
{
    return KQFile::ModelID::fromString(payload.toStdString());
}

} // namespace

// Besides answering, this leaves a picture of the whole section on the pressed item. It is taken
// here because dragWillBegin() hides the section's items. A missing item or an empty section frame
// costs just the picture; the drag is still allowed.
bool VariantsSidebarController::canDrag(const SidebarIndexPath& path) const
{
    if (m_isRenaming || !m_collection || m_collection->selectionIndexPaths().size() > 1)
        return false;
    const auto dragged = variant(path.section);
    if (!dragged || dragged->role() == OrvaneCore::VariantRole::primary)
        return false;
    if (auto* item = m_collection->item(path)) {
        if (auto image = sectionDragImage(path.section)) {
            // The picture's rect is in content view coordinates and is made relative to the item:
            // a section at (6, 126) with its item at (14, 152) gives (-8, -26).
            image->rect.translate(-item->pos());
            item->sectionDragImage = std::move(image);
        }
    }
    return true;
}

std::optional<QString> VariantsSidebarController::pasteboardWriter(const SidebarIndexPath& path) const
{
    const auto dragged = variant(path.section);
    if (!dragged || dragged->role() == OrvaneCore::VariantRole::primary)
        return std::nullopt;
    return QString::fromStdString(dragged->id().description());
}

void VariantsSidebarController::dragWillBegin(const SidebarIndexPath& path)
{
    const auto dragged = variant(path.section);
    if (!dragged || !m_collection)
        return;
    // The id is kept rather than the section index, because the preview changes the index during
    // the drag.
    m_draggingVariantID = dragged->id();
    setSectionItemsHidden(true, path.section);
    m_collection->invalidateLayout();
}

bool VariantsSidebarController::validateDrop(const QString& payload, double y)
{
    if (!m_collection)
        return false;
    const auto id = draggedVariantID(payload);
    if (!id)
        return false;
    std::vector<KQFile::ModelID> order;
    // A preview already shown is the starting point for the next one, so that positions in the
    // order match the section frames read below.
    if (m_dragPreviewOrder) {
        order = *m_dragPreviewOrder;
    } else {
        for (const auto& section : m_collection->snapshot())
            order.push_back(section.id);
    }
    const auto at = std::find(order.begin(), order.end(), *id);
    if (at == order.end())
        return false;
    const int current = static_cast<int>(at - order.begin());
    std::vector<platform::Rect> frames;
    for (int section = 0; section < static_cast<int>(order.size()); ++section)
        frames.push_back(sectionFrame(section));
    // The target is counted without the dragged section, so it is an insert position for the order
    // after the erase. With A, B, C and A dragged (current 0), target 2 leaves B, C and then gives
    // B, C, A.
    const auto target = SidebarLayout::dropSectionIndex(y, frames, current);
    // With no place to land, an earlier preview is taken back before the drop is refused.
    if (!target) {
        dragHoverEnded();
        return false;
    }
    // An unchanged target applies no snapshot, so hovering over one place does not refill the list
    // on each call.
    if (*target != current) {
        order.erase(order.begin() + current);
        order.insert(
            order.begin() + std::min<std::ptrdiff_t>(*target, static_cast<std::ptrdiff_t>(order.size())),
            *id);
        m_dragPreviewOrder = order;
        m_collection->apply(makeSnapshot());
    }
    return true;
}

// The position comes from the preview that validateDrop() built, not from the drop point. Without
// a preview nothing was reordered, and the drop is refused.
bool VariantsSidebarController::acceptDrop(const QString& payload)
{
    const auto id = draggedVariantID(payload);
    if (!id || !m_dragPreviewOrder)
        return false;
    const auto at = std::find(m_dragPreviewOrder->begin(), m_dragPreviewOrder->end(), *id);
    if (at == m_dragPreviewOrder->end())
        return false;
    return moveVariant(*id, at - m_dragPreviewOrder->begin());
}

bool VariantsSidebarController::moveVariant(const KQFile::ModelID& variantID, std::int64_t position)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return false;
    const auto moved = viewModel->controller()->variants()->objectWithID(variantID);
    if (!moved)
        return false;
    // The preview is dropped before the model changes, so that it cannot outlive the move it stood
    // for. The position was passed by value and is not affected.
    m_dragPreviewOrder.reset();
    return viewModel->moveVariant(*moved, position);
}

void VariantsSidebarController::dragHoverEnded()
{
    // A drag from this sidebar that has no preview has nothing to take back. dragEnded() clears
    // the dragging id first, so its call passes this check and applies a snapshot even without a
    // preview.
    if (!m_dragPreviewOrder && m_draggingVariantID)
        return;
    const bool hadPreview = m_dragPreviewOrder.has_value();
    m_dragPreviewOrder.reset();
    if (!m_collection || m_isRenaming)
        return;
    applySnapshot(hadPreview);
}

void VariantsSidebarController::dragEnded()
{
    if (m_collection && m_draggingVariantID) {
        // The section is looked up by id, since the preview or the move may have given it another
        // index than the one hidden in dragWillBegin().
        const auto& sections = m_collection->snapshot();
        for (std::size_t index = 0; index < sections.size(); ++index) {
            if (sections[index].id == *m_draggingVariantID) {
                setSectionItemsHidden(false, static_cast<int>(index));
                break;
            }
        }
    }
    m_draggingVariantID.reset();
    dragHoverEnded();
}

void VariantsSidebarController::setSectionItemsHidden(bool hidden, int section)
{
    if (!m_collection)
        return;
    for (int index = 0; index < m_collection->numberOfItems(section); ++index) {
        auto* item = m_collection->item({section, index});
        if (!item)
            continue;
        // Hiding keeps the drag picture, which the running drag still needs; showing the items
        // again releases it.
        item->setHidden(hidden);
        if (!hidden)
            item->sectionDragImage.reset();
    }
}

platform::Rect VariantsSidebarController::sectionFrame(int section) const
{
    if (!m_collection)
        return platform::Rect::null();
    const auto& frames = m_collection->frames().sections;
    // An index outside the laid out sections gives a null rect, which sectionDragImage() takes as
    // no picture.
    if (section < 0 || section >= static_cast<int>(frames.size()))
        return platform::Rect::null();
    return frames[static_cast<std::size_t>(section)].area;
}

std::optional<AlternateItem::DragImage> VariantsSidebarController::sectionDragImage(int section) const
{
    const auto frame = sectionFrame(section);
    if (!m_collection || frame.isNull() || frame.isEmpty())
        return std::nullopt;
    // Rounding outwards keeps fractional edges: 6.5 to 193.5 becomes 6 to 194.
    const QRect rect = QRectF(frame.minX(), frame.minY(), frame.width(), frame.height()).toAlignedRect();
    auto* background = m_collection->background(section);
    // The background is hidden during the grab so that it is not captured at full strength. It is
    // shown again before the early return below, so a failed grab does not leave it hidden.
    if (background)
        background->hide();
    const QPixmap captured = m_collection->contentView()->grab(rect);
    if (background)
        background->show();
    if (captured.isNull())
        return std::nullopt;
    QPixmap image(captured.size());
    // The captured size is in device pixels. With the same ratio set, the painter works in points:
    // at ratio 2, 200 pixels are 100 points.
    image.setDevicePixelRatio(captured.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half point inset keeps the border, one point wide and centred on the outline, inside the
    // background's edges.
    if (background) {
        // A lighter copy of the section's background under the captured items and header.
        const QRectF behind
            = QRectF(background->geometry().translated(-rect.topLeft())).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = background->fillColour();
        fill.setAlphaF(fill.alphaF() / 2);
        QColor border = background->borderColour();
        border.setAlphaF(border.alphaF() / 2);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(
            behind, RoundedSectionBackgroundView::cornerRadius, RoundedSectionBackgroundView::cornerRadius);
    }
    painter.drawPixmap(0, 0, captured);
    // Painting has to end before the pixmap is copied into the result.
    painter.end();
    return AlternateItem::DragImage {image, rect};
}

} // namespace OrvaneAppKitWidgets
