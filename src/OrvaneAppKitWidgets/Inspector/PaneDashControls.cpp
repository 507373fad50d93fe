/*
 * Builds the dash controls once, in the constructor, and wires them both ways. State comes in
 * through the binder, whose keys fill, enable, show or hide the widgets. Edits from the ratio
 * controls, the row buttons and the preset menu go out through m_proxy, and nothing here changes a
 * widget to match them. The options button takes a separate path: it commits pending edits, closes
 * an earlier popover and opens a new one.
 */
#include "OrvaneAppKitWidgets/Inspector/PaneDashControls.h"

#include "OrvaneAppKit/Inspection/DashEditing.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/PaintKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Inspector/DashOptionsPopover.h"
#include "OrvaneAppKitWidgets/Inspector/DashPreviewView.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// A title's index is also the preset number given to presetImage and applyDashPreset, so 0 is
// dashed, 1 dotted and 2 dash-dot. Reordering the titles alone would put a name beside the wrong
// line and the wrong action.
constexpr std::array<const char*, 3> paneDashPresetTitles {"Dashed", "Dotted", "Dash-Dot"};

const DashKeys::RowKeys& paneDashRowKeys(int row)
{
    // at() throws for a row outside the table. A negative row becomes a huge index in the cast and
    // throws as well.
    return DashKeys::rows.at(static_cast<std::size_t>(row));
}

// The name of a row's line or of one of its buttons: the row's key stem and the part.
QString paneDashRowName(int row, const char* part)
{
    // Row 1 with "Add" gives "dashRow1Add", and an empty part gives the line's own name,
    // "dashRow1".
    return QStringLiteral("dashRow%1%2").arg(row).arg(QString::fromUtf8(part));
}

} // namespace

// The binder is used only while constructing and is not kept. The proxy is kept as a plain pointer
// that each handler tests for null, which does not detect a deleted proxy, so a proxy that is
// given must outlive the clicks.
PaneDashControls::PaneDashControls(InspectorKeyBinder& binder, SelectionProxy* proxy,
    std::function<void()> commitPendingEdits, QWidget* parent)
    : QWidget(parent)
    , m_proxy(proxy)
    , m_commitPendingEdits(std::move(commitPendingEdits))
{
    setObjectName(QStringLiteral("dashControls"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // What the two columns of the segment rows hold, above them while some target is dashed.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("dashRowsHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(4);
    // A width of 0 marks the column that stretches. The 52 equals the fixed width of the length
    // fields below, which keeps the titles over their columns.
    for (const auto& [title, width] : {std::pair {"Length", 52}, {"Dash and Gap", 0}}) {
        auto* label = new QLabel(QString::fromUtf8(title), header);
        label->setForegroundRole(QPalette::PlaceholderText);
        if (width > 0)
            label->setFixedWidth(width);
        headerLayout->addWidget(label, width > 0 ? 0 : 1);
    }
    // A marker, or a value without a number, counts as 0 and hides the header.
    binder.bindValue(header, DashKeys::dashEnabledFlag, [header](const InspectorValue& value) {
        header->setVisible(!value.isMarker() && value.number().value_or(0) != 0);
    });
    grid->addWidget(header, 0, 0, 1, 2);
    // All three lines are created up front and take grid rows 1 to 3, between the header in row 0
    // and the buttons in row 4. The count has to agree with the row keys and the three member
    // arrays.
    for (int row = 0; row < 3; ++row) {
        auto* line = new QWidget(this);
        line->setObjectName(paneDashRowName(row, ""));
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* length = new SteppableTextField(line);
        length->setFixedWidth(52);
        length->minimumValue = 0.1;
        length->maximumFractionDigits = 2;
        length->setAccessibleName(QStringLiteral("Dash Length"));
        binder.bind(length, paneDashRowKeys(row).length);
        binder.bindEnabled(length, DashKeys::dashOptionsEnabled);
        auto* ratio = new DashRatioControl(line);
        ratio->setObjectName(QString::fromUtf8(paneDashRowKeys(row).ratio.c_str()));
        // The action handler gets only the control, so the control carries the row that its ratio
        // belongs to.
        ratio->row = row;
        ratio->setToolTip(QStringLiteral("Dash and Gap Ratio"));
        binder.bindValue(ratio, paneDashRowKeys(row).ratio,
            [ratio](const InspectorValue& value) { ratio->setBoundRatio(value); });
        // A second binding on the same control, so that a new cap style reaches it even when the
        // ratio stays the same.
        binder.bindValue(ratio, DashKeys::dashCapStyle,
            [ratio](const InspectorValue& value) { ratio->setBoundCapStyle(value); });
        ratio->onAction = [this](DashRatioControl& control) {
            if (m_proxy)
                m_proxy->setDashRatio(control.ratio(), control.row);
        };
        auto* remove = new QPushButton(QStringLiteral("\u2212"), line);
        auto* add = new QPushButton(QStringLiteral("+"), line);
        remove->setObjectName(paneDashRowName(row, "Remove"));
        add->setObjectName(paneDashRowName(row, "Add"));
        remove->setAccessibleName(QStringLiteral("Remove Dash Segment"));
        add->setAccessibleName(QStringLiteral("Add Dash Segment"));
        for (auto* button : {remove, add}) {
            button->setFixedSize(22, 22);
            // Clicking a button then leaves the keyboard focus where it is, so the click does not
            // end an edit in a length field by taking the focus from it.
            button->setFocusPolicy(Qt::NoFocus);
        }
        binder.bindEnabled(remove, DashKeys::dashRemoveEnabled);
        binder.bindEnabled(add, DashKeys::dashAddEnabled);
        connect(remove, &QPushButton::clicked, this, [this, row] {
            if (m_proxy)
                m_proxy->removeDashSegment(row);
        });
        connect(add, &QPushButton::clicked, this, [this, row] {
            if (m_proxy)
                m_proxy->addDashSegment(row);
        });
        layout->addWidget(length);
        layout->addWidget(ratio, 1);
        layout->addWidget(remove);
        layout->addWidget(add);
        // Only visibility changes here. The widgets of a hidden row still exist, so ratioControl,
        // addButton and removeButton return valid pointers for it.
        binder.bindHidden(line, paneDashRowKeys(row).hidden);
        m_ratios[std::size_t(row)] = ratio;
        m_adds[std::size_t(row)] = add;
        m_removes[std::size_t(row)] = remove;
        grid->addWidget(line, row + 1, 0, 1, 2);
    }

    m_presets = new QToolButton(this);
    m_presets->setObjectName(QStringLiteral("dashPresetsPopup"));
    m_presets->setText(QStringLiteral("Presets"));
    m_presets->setAccessibleName(QStringLiteral("Dash Presets"));
    m_presets->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_presets);
    const QColor ink = palette().color(QPalette::WindowText);
    for (int preset = 0; preset < 3; ++preset) {
        auto* action = menu->addAction(QIcon(QPixmap::fromImage(presetImage(preset, {100, 14}, ink))),
            QString::fromUtf8(paneDashPresetTitles[std::size_t(preset)]));
        action->setData(preset);
        connect(action, &QAction::triggered, this, [this, preset] {
            if (m_proxy)
                m_proxy->applyDashPreset(preset);
        });
    }
    // Matches the 100 by 14 images drawn above, which the menu would otherwise shrink to its usual
    // small icon size.
    menu->setStyleSheet(QStringLiteral("QMenu { icon-size: 100px 14px; }"));
    m_presets->setMenu(menu);
    // Presets depend on stroke support alone, not on dashOptionsEnabled as the options button and
    // the length fields do.
    binder.bindEnabled(m_presets, PaintKeys::strokeSupported);

    m_options = new QPushButton(QStringLiteral("Options\u2026"), this);
    m_options->setObjectName(QStringLiteral("dashOptionsButton"));
    m_options->setAccessibleName(QStringLiteral("Dash Options"));
    binder.bindEnabled(m_options, DashKeys::dashOptionsEnabled);
    connect(m_options, &QPushButton::clicked, this, [this] { showDashOptions(); });
    auto* buttons = new QWidget(this);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(m_presets);
    buttonsLayout->addWidget(m_options);
    buttonsLayout->addStretch(1);
    grid->addWidget(buttons, 4, 0, 1, 2);

    m_preview = new DashPreviewView(this);
    m_preview->setObjectName(QString::fromUtf8(DashKeys::dashPreviewSpec.c_str()));
    binder.bindValue(m_preview, DashKeys::dashPreviewSpec,
        [this](const InspectorValue& value) { m_preview->setBoundValue(value); });
    binder.bindHidden(m_preview, DashKeys::dashPreviewRowHidden);
    grid->addWidget(m_preview, 5, 0, 1, 2);
}

DashOptionsPopover* PaneDashControls::openPopover() const
{
    // The QPointer turns null once the popover is destroyed. The visibility test covers one that
    // is closed but still exists.
    return m_popover && m_popover->isVisible() ? m_popover.data() : nullptr;
}

QImage PaneDashControls::presetImage(std::int64_t preset, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap);
    const auto lengths = DashEditing::preset(preset).lengths(OrvaneCore::Weight::regular);
    QList<qreal> pattern;
    bool any = false;
    for (double length : lengths) {
        // QPen measures dash patterns in pen widths, so a length of 6 becomes 3 with this pen of
        // width 2. Negative lengths count as 0.
        pattern.push_back(std::max(length, 0.0) / pen.widthF());
        any = any || length > 0;
    }
    // With no positive length there is no usable pattern, and the pen stays solid.
    if (any) {
        // QPen needs an even number of entries, dash and gap in turn. An odd list is doubled, so
        // 3, 1, 2 becomes 3, 1, 2, 3, 1, 2, and the second pass swaps dashes and gaps.
        if (pattern.size() % 2 == 1)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    // On a whole coordinate the 2 wide line fills whole pixel rows: height 14 gives y = 7 and
    // covers 6 to 8. Height 15 gives 7.5, which rounds to 8.
    const double y = std::round(size.height() / 2.0);
    painter.drawLine(QPointF(3, y), QPointF(size.width() - 3, y));
    return image;
}

void PaneDashControls::showDashOptions()
{
    if (!m_proxy)
        return;
    // Runs before the popover is created, so that the popover starts from values that include the
    // edit in progress.
    if (m_commitPendingEdits)
        m_commitPendingEdits();
    // The earlier popover must be closed before m_popover is overwritten, because afterwards
    // nothing here refers to it.
    if (m_popover)
        m_popover->close();
    m_popover = new DashOptionsPopover(*m_proxy, this);
    m_popover->showBeside(*m_options);
}

} // namespace OrvaneAppKitWidgets
