/*
 * Lays out and paints the tool buttons and passes a click on to the document. A click runs pick,
 * which sets the current tool on the view model supplied by the callback and then moves the mark
 * through select; calling select directly moves the mark alone. The buttons paint themselves from
 * ToolIconLibrary's cached masks, tinted afresh at each paint so that palette changes show. The
 * buttons and the wells are children of the panel, which deletes them with itself.
 */
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/ToolIconLibrary.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cctype>

namespace OrvaneAppKitWidgets {

ToolButton::ToolButton(ToolKind tool, QWidget* parent)
    : QAbstractButton(parent)
    , m_tool(tool)
{
    // The length is passed explicitly, so the text needs no terminating null.
    setObjectName(QStringLiteral("tool.")
        + QString::fromLatin1(rawValue(tool).data(), static_cast<int>(rawValue(tool).size())));
    setFixedSize(38, 34);
    // Clicking a tool must not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(
        QString::fromUtf8(displayName(tool).data(), static_cast<int>(displayName(tool).size())));
}

void ToolButton::setSelectedTool(bool selected)
{
    m_selected = selected;
    update();
}

void ToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette palette = QApplication::palette();
    // The selected background wins over the pressed one, so pressing the current tool's button
    // does not change its look.
    if (m_selected) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        painter.fillPath(background, palette.color(QPalette::Highlight));
    } else if (isDown()) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        QColor pressed = palette.color(QPalette::WindowText);
        pressed.setAlphaF(0.12F);
        painter.fillPath(background, pressed);
    }
    // The icon is a template: its coverage is painted in the button's tint.
    const auto& icon = ToolIconLibrary::icon(m_tool);
    // Filled with the tint, then DestinationIn multiplies it by the mask's alpha: where the mask
    // is half covered the tint stays at half opacity, where it is empty nothing stays. The mask's
    // own colour has no effect.
    QImage tinted(icon.mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(m_selected ? QColor(Qt::white) : palette.color(QPalette::WindowText));
    {
        // The inner block ends this painter before the image it paints on is drawn to the button.
        QPainter mask(&tinted);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(0, 0, icon.mask);
    }
    // In the 38 × 34 button the 22-point square starts at (8, 6). The 44-pixel image is scaled
    // into it, which leaves detail for double-density screens.
    const QRectF target((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, tinted);
}

ToolsPanel::ToolsPanel(
    std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel, PaintWellsControl::Services wells)
    : QWidget(
        nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus)
    , m_currentViewModel(std::move(currentViewModel))
{
    setObjectName(QStringLiteral("toolsPalette"));
    setWindowTitle(QStringLiteral("Tools"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The palette never becomes the active window, and Qt shows tool tips only in the active
    // window unless told otherwise: without this, no button would ever name its tool.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);
    int layoutRow = 0;
    // row counts tool rows and layoutRow counts grid rows. They part at row 1, where the spacer
    // takes a grid row: tool rows 0 to 5 land in grid rows 0 and 2 to 6.
    for (int row = 0; row < 6; ++row) {
        if (row == 1) {
            // Twelve points more above the drawing tools.
            grid->setRowMinimumHeight(layoutRow++, 7);
        }
        for (int column = 0; column < 2; ++column) {
            const ToolKind tool = rows[row][column];
            auto* button = new ToolButton(tool, this);
            button->setToolTip(QString::fromStdString(toolTip(tool)));
            connect(button, &QAbstractButton::clicked, this, [this, tool] { pick(tool); });
            m_buttons[tool] = button;
            grid->addWidget(button, layoutRow, column, Qt::AlignHCenter);
        }
        ++layoutRow;
    }
    m_wells = new PaintWellsControl(std::move(wells), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(14);
    layout->addLayout(grid);
    layout->addWidget(m_wells, 0, Qt::AlignHCenter);
    // Ties the window to its layout's size hint, so it cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Marks the button alone; no document's current tool is touched here.
    select(ToolKind::select);
}

std::string ToolsPanel::toolTip(ToolKind tool)
{
    std::string key(shortcutKey(tool));
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (auto& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::string(displayName(tool)) + " (" + key + ")";
}

void ToolsPanel::select(ToolKind tool)
{
    // Goes over all the buttons, so the earlier mark is removed in the same pass. A kind without a
    // button leaves none marked.
    for (const auto& [kind, button] : m_buttons)
        button->setSelectedTool(kind == tool);
}

void ToolsPanel::pick(ToolKind tool)
{
    // Without a callback or a document the tool is set nowhere, but the mark still moves to the
    // clicked button.
    if (const auto viewModel = m_currentViewModel ? m_currentViewModel() : nullptr)
        viewModel->tools().setCurrentTool(tool);
    select(tool);
}

} // namespace OrvaneAppKitWidgets
