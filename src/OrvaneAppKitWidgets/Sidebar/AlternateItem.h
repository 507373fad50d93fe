// One alternate in the variants sidebar: an 84-point thumbnail with a border that marks the
// selection, a compatibility badge in its corner, the variant's in-place name under it and an
// optional row of pills, under the name or, when the name is hidden, under the thumbnail. It
// holds no model data: the sidebar fills it. Double clicks reach onDoubleClick after the list
// has handled the click. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Sidebar/CapsulePill.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace OrvaneAppKitWidgets {

class VariantNameEditView;

class AlternateItem : public QWidget {
public:
    struct Pill {
        QString text;
        std::optional<QString> symbolName;
        CapsulePill::ImagePlacement imagePlacement = CapsulePill::ImagePlacement::leading;
        std::optional<QString> toolTip;
        friend bool operator==(const Pill&, const Pill&) = default;
    };

    static constexpr int thumbnailSide = 84;

    explicit AlternateItem(QWidget* parent = nullptr);

    std::function<void()> onDoubleClick;
    // The texts of the pills now in the row.
    QStringList pillTexts;
    // When set, what a drag of this item shows, and where in the item.
    struct DragImage {
        QPixmap image;
        QRect rect;
    };
    std::optional<DragImage> sectionDragImage;

    VariantNameEditView* nameEdit() const { return m_nameEdit; }
    QLabel* warningBadge() const { return m_warningBadge; }
    QWidget* pillRow() const { return m_pillRow; }
    QWidget* thumbView() const { return m_thumbView; }

    void setThumbnail(const QPixmap& image);
    const QPixmap& thumbnail() const;
    // Replaces the row's pills, unless they are the ones it shows.
    void setPills(const std::vector<Pill>& pills, const QColor& tint, const QColor& background);
    std::vector<CapsulePill*> pills() const;
    void setPillRowUnderThumb(bool underThumb);
    bool pillRowUnderThumb() const { return m_pillRowUnderThumb; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The thumbnail's border: 3 points in the accent colour when selected, else 1 in the separator
    // colour.
    void applySelectionStyle();
    int thumbnailBorderWidth() const;
    QColor thumbnailBorderColour() const;

    // Drops the double-click handler; everything else is filled again by the sidebar.
    void prepareForReuse() { onDoubleClick = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QWidget* m_thumbView = nullptr;
    QLabel* m_warningBadge = nullptr;
    VariantNameEditView* m_nameEdit = nullptr;
    QWidget* m_pillRow = nullptr;
    std::vector<Pill> m_pills;
    QColor m_pillTint;
    QColor m_pillBackground;
    bool m_pillRowUnderThumb = true;
    bool m_selected = false;
};

} // namespace OrvaneAppKitWidgets
