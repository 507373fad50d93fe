/*
 * Places the thumbnail, name editor, pill row and badge by hand from the item's width; a Qt layout
 * works only inside the pill row. Resizing, new pills and moving the row lead to layOut, which
 * sets the rectangles again. Image and border are plain fields of the thumbnail widget, so a
 * method that changes them also calls update on it.
 */
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"

#include "OrvaneAppKitWidgets/Sidebar/SidebarIcons.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKitWidgets {

namespace {

// The thumbnail with its rounded border; mouse events pass through to the list.
class AlternateItemThumbnail final : public QWidget {
public:
    explicit AlternateItemThumbnail(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QPixmap image;
    int borderWidth = 1;
    QColor borderColour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF bounds = QRectF(rect());
        QPainterPath clip;
        clip.addRoundedRect(bounds, 4, 4);
        if (!image.isNull()) {
            painter.save();
            painter.setClipPath(clip);
            // Stretches the whole image to the bounds without keeping its proportions.
            painter.drawPixmap(bounds, image, QRectF(image.rect()));
            painter.restore();
        }
        // A pen is centred on its path, so the path moves in by half the width to keep the stroke
        // inside the widget: a border of 3 is inset by 1.5 and covers 0 to 3 from the edge.
        const double half = borderWidth / 2.0;
        painter.setPen(QPen(borderColour, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), 4, 4);
    }
};

QColor separatorColour(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(0.18f);
    return colour;
}

} // namespace

AlternateItem::AlternateItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("alternateItem"));
    m_thumbView = new AlternateItemThumbnail(this);
    m_thumbView->setObjectName(QStringLiteral("thumbView"));
    m_nameEdit = new VariantNameEditView(
        false, QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont), this);
    m_pillRow = new QWidget(this);
    m_pillRow->setObjectName(QStringLiteral("pillRow"));
    // The attribute holds for child widgets too, so clicks on the pills also pass through.
    m_pillRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(m_pillRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_pillRow->hide();
    m_warningBadge = new QLabel(this);
    m_warningBadge->setObjectName(QStringLiteral("warningBadge"));
    m_warningBadge->setAccessibleName(QStringLiteral("Export compatibility issues"));
    m_warningBadge->setPixmap(
        SidebarIcons::named("exclamationmark.triangle.fill", QColor(255, 204, 0)).pixmap(14, 14));
    m_warningBadge->setFixedSize(14, 14);
    m_warningBadge->hide();
    // Needs m_thumbView; until this runs the border colour is an invalid QColor.
    applySelectionStyle();
}

void AlternateItem::setThumbnail(const QPixmap& image)
{
    auto* thumb = static_cast<AlternateItemThumbnail*>(m_thumbView);
    thumb->image = image;
    thumb->update();
}

// The reference points into the thumbnail widget, so it shows the next setThumbnail and must not
// outlive the item.
const QPixmap& AlternateItem::thumbnail() const
{
    return static_cast<AlternateItemThumbnail*>(m_thumbView)->image;
}

void AlternateItem::setPills(const std::vector<Pill>& pills, const QColor& tint, const QColor& background)
{
    // pillTexts is public, so its length is compared as well: if a caller has cleared it while
    // three pills are shown, 0 differs from 3 and the row is rebuilt.
    if (pills == m_pills && tint == m_pillTint && background == m_pillBackground
        && pillTexts.size() == static_cast<qsizetype>(pills.size()))
        return;
    m_pills = pills;
    m_pillTint = tint;
    m_pillBackground = background;
    auto* row = static_cast<QHBoxLayout*>(m_pillRow->layout());
    // takeAt hands over the layout entry but leaves its widget alive, so both are deleted, the
    // widget first because it is reached through the entry. Pointers got earlier from pills()
    // dangle after this.
    while (auto* entry = row->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    pillTexts.clear();
    for (const auto& pill : pills) {
        auto* made = new CapsulePill(pill.text, pill.symbolName, pill.imagePlacement, tint, background);
        if (pill.toolTip)
            made->setToolTip(*pill.toolTip);
        // Gives the pill, made without a parent, to m_pillRow, which then owns it.
        row->addWidget(made);
        // Shown now, so that the row's size counts it before the row is placed.
        made->show();
        pillTexts << pill.text;
    }
    m_pillRow->setVisible(!pills.empty());
    // Drops the cached size, so that layOut reads a hint that fits the new pills.
    row->invalidate();
    layOut();
}

std::vector<CapsulePill*> AlternateItem::pills() const
{
    std::vector<CapsulePill*> pills;
    auto* row = m_pillRow->layout();
    for (int index = 0; index < row->count(); ++index) {
        if (auto* pill = dynamic_cast<CapsulePill*>(row->itemAt(index)->widget()))
            pills.push_back(pill);
    }
    return pills;
}

// Moves the row only: the name editor keeps its visibility and its rectangle, which the row
// overlaps when underThumb is true.
void AlternateItem::setPillRowUnderThumb(bool underThumb)
{
    m_pillRowUnderThumb = underThumb;
    layOut();
}

void AlternateItem::setSelected(bool selected)
{
    m_selected = selected;
    applySelectionStyle();
}

void AlternateItem::applySelectionStyle()
{
    auto* thumb = static_cast<AlternateItemThumbnail*>(m_thumbView);
    // The border grows inwards, so a change of selection needs a repaint but no new layout.
    thumb->borderWidth = m_selected ? 3 : 1;
    thumb->borderColour = m_selected ? palette().color(QPalette::Highlight) : separatorColour(palette());
    thumb->update();
}

int AlternateItem::thumbnailBorderWidth() const
{
    return static_cast<AlternateItemThumbnail*>(m_thumbView)->borderWidth;
}

QColor AlternateItem::thumbnailBorderColour() const
{
    return static_cast<AlternateItemThumbnail*>(m_thumbView)->borderColour;
}

void AlternateItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// QRect::bottom() and right() are one less than the true edge, hence each + 1. At width 120 the
// thumbnail starts at x 18 and spans y 6 to 89, the name starts at y 92, and the pill row at 94
// under the thumbnail or 116 under the name.
void AlternateItem::layOut()
{
    const QRect thumb((width() - thumbnailSide) / 2, 6, thumbnailSide, thumbnailSide);
    m_thumbView->setGeometry(thumb);
    const QRect name(8, thumb.bottom() + 1 + 2, std::max(0, width() - 16), 22);
    m_nameEdit->setGeometry(name);
    const QSize hint = m_pillRow->sizeHint();
    // Leaves at least 4 on either side; a row that wants more is narrowed, and its pills shorten
    // their text.
    const int rowWidth = std::min(hint.width(), std::max(0, width() - 8));
    const int rowTop = m_pillRowUnderThumb ? thumb.bottom() + 1 + 4 : name.bottom() + 1 + 2;
    m_pillRow->setGeometry((width() - rowWidth) / 2, rowTop, rowWidth, hint.height());
    m_warningBadge->move(thumb.right() + 1 - 4 - m_warningBadge->width(), thumb.top() + 4);
    m_warningBadge->raise();
}

} // namespace OrvaneAppKitWidgets
