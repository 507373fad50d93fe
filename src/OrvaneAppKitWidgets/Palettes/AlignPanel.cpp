/*
 * Builds a small floating tool window whose buttons align or distribute what is selected in the
 * frontmost document. One command table drives it: the position of a command in the table is its
 * tag, which also picks the icon, the button's handler and the button group. The panel keeps no
 * document; it asks the supplied callback for one when it updates enabling and again when a button
 * is clicked. The panel does not watch the selection itself, so updateEnabling has to be called
 * after the selection or the document changes.
 */
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"

#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cmath>

namespace OrvaneAppKitWidgets {

using KQCanvasCore::AlignEdge;
using KQCanvasCore::DistributeAxis;
using KQCanvasCore::DistributeSpacing;

namespace {

// One piece of an icon, in units of a 22 by 16 drawing. For an arrow, x and y are one tip while w
// and h are the other tip, not a size.
struct AlignShape {
    enum class Kind { bar, rounded, square, arrow } kind;
    double x, y, w, h;
};

// Draws an arrow with a head at both ends, working from a unit vector u along the line and its
// normal n. Each head is 3 units long and 4 wide. The pen and brush are left changed for the
// caller.
void alignDoubleArrow(QPainter& painter, QPointF p, QPointF q)
{
    const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
    // Coinciding points would make the unit vector divide by zero; written this way round, the
    // test turns away NaN as well.
    if (!(length > 0))
        return;
    const QPointF u((q.x() - p.x()) / length, (q.y() - p.y()) / length);
    const QPointF n(-u.y(), u.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({p, p + 3 * u + 2 * n, p + 3 * u - 2 * n}));
    painter.drawPolygon(QPolygonF({q, q - 3 * u + 2 * n, q - 3 * u - 2 * n}));
    painter.setPen(QPen(Qt::black, 1.3));
    painter.setBrush(Qt::NoBrush);
    // The shaft stops 2 units short of each tip, so it runs 1 unit into each head and leaves the
    // tips sharp. Between x 4.6 and 17.4 it is drawn from 6.6 to 15.4.
    painter.drawLine(p + 2 * u, q - 2 * u);
}

// The icon drawings in the order of commands(): the two lists are matched by position alone, so a
// command inserted or moved there needs the same change here.
const std::vector<std::vector<AlignShape>>& alignIconShapes()
{
    using K = AlignShape::Kind;
    static const std::vector<std::vector<AlignShape>> shapes {
        {{K::bar, 1.25, 0.5, 1.5, 15}, {K::rounded, 4.5, 9, 13, 3.5}, {K::rounded, 4.5, 3.5, 8, 3.5}},
        {{K::bar, 10.25, 0.5, 1.5, 15}, {K::rounded, 4.5, 9, 13, 3.5}, {K::rounded, 7, 3.5, 8, 3.5}},
        {{K::bar, 19.25, 0.5, 1.5, 15}, {K::rounded, 4.5, 9, 13, 3.5}, {K::rounded, 9.5, 3.5, 8, 3.5}},
        {{K::bar, 0.5, 13.25, 21, 1.5}, {K::rounded, 5.5, 2, 3.5, 11}, {K::rounded, 13, 6, 3.5, 7}},
        {{K::bar, 0.5, 7.25, 21, 1.5}, {K::rounded, 5.5, 2.5, 3.5, 11}, {K::rounded, 13, 4.5, 3.5, 7}},
        {{K::bar, 0.5, 1.25, 21, 1.5}, {K::rounded, 5.5, 3, 3.5, 11}, {K::rounded, 13, 3, 3.5, 7}},
        {{K::square, 1.5, 5, 6, 6}, {K::square, 14.5, 5, 6, 6}, {K::arrow, 4.5, 8, 17.5, 8}},
        {{K::bar, 2, 1.5, 1.5, 13}, {K::bar, 18.5, 1.5, 1.5, 13}, {K::arrow, 4.6, 8, 17.4, 8}},
        {{K::square, 8, 9.25, 6, 6}, {K::square, 8, 0.75, 6, 6}, {K::arrow, 11, 3.75, 11, 12.25}},
        {{K::bar, 4.5, 13, 13, 1.5}, {K::bar, 4.5, 1.5, 13, 1.5}, {K::arrow, 11, 3.4, 11, 12.6}},
    };
    return shapes;
}

} // namespace

const std::vector<AlignPanel::Command>& AlignPanel::commands()
{
    // The edge is captured by value because the returned function lives on in the static table.
    // The operations object is made afresh on each run, so the table is tied to no document.
    const auto align = [](AlignEdge edge) {
        return [edge](OrvaneViewModel& viewModel) { PathOperationCommands(viewModel).align(edge); };
    };
    const auto distribute = [](DistributeAxis axis, DistributeSpacing spacing) {
        return [axis, spacing](OrvaneViewModel& viewModel) {
            PathOperationCommands(viewModel).distribute(axis, spacing);
        };
    };
    // The order matters beyond the icons: the constructor splits the entries by their last field
    // and lays out exactly six align and four distribute buttons.
    static const std::vector<Command> table {
        {"Align Left", align(AlignEdge::left), false},
        {"Align Center", align(AlignEdge::centerX), false},
        {"Align Right", align(AlignEdge::right), false},
        {"Align Top", align(AlignEdge::top), false},
        {"Align Middle", align(AlignEdge::centerY), false},
        {"Align Bottom", align(AlignEdge::bottom), false},
        {"Distribute Objects Horizontally",
            distribute(DistributeAxis::horizontal, DistributeSpacing::objects), true},
        {"Distribute Gaps Horizontally", distribute(DistributeAxis::horizontal, DistributeSpacing::gaps),
            true},
        {"Distribute Objects Vertically", distribute(DistributeAxis::vertical, DistributeSpacing::objects),
            true},
        {"Distribute Gaps Vertically", distribute(DistributeAxis::vertical, DistributeSpacing::gaps), true},
    };
    return table;
}

// Draws the whole set on the first call and serves later calls from that cache. The result is a
// copy, so a caller may paint on it without touching the cache; a tag past the end gives a null
// image.
QImage AlignPanel::icon(std::size_t tag)
{
    static std::vector<QImage> made;
    if (made.empty()) {
        for (const auto& shapes : alignIconShapes()) {
            // With a pixel ratio of 2, the 44 by 32 pixels are addressed as 22 by 16 units, the
            // space the shapes are given in.
            QImage image(44, 32, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The shapes are given with the origin at the bottom left, y upwards.
            painter.translate(0, 16);
            // Together with the shift by 16 this turns y over: the Align Top bar, at 13.25 with
            // height 1.5, lands between 1.25 and 2.75 from the image's top edge.
            painter.scale(1, -1);
            for (const auto& shape : shapes) {
                const QRectF rect(shape.x, shape.y, shape.w, shape.h);
                switch (shape.kind) {
                case AlignShape::Kind::bar:
                    painter.fillRect(rect, Qt::black);
                    break;
                case AlignShape::Kind::rounded: {
                    QPainterPath path;
                    path.addRoundedRect(rect, 1, 1);
                    painter.fillPath(path, Qt::black);
                    break;
                }
                case AlignShape::Kind::square:
                    painter.setPen(QPen(Qt::black, 1.3));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(rect);
                    break;
                case AlignShape::Kind::arrow:
                    alignDoubleArrow(painter, QPointF(shape.x, shape.y), QPointF(shape.w, shape.h));
                    break;
                }
            }
            // Painting has to be finished before the image is copied into the cache.
            painter.end();
            made.push_back(image);
        }
    }
    return tag < made.size() ? made[tag] : QImage();
}

// The window flags, the show attribute and the buttons' focus policy work together so that using
// the palette leaves keyboard focus with the document.
AlignPanel::AlignPanel(std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel)
    : QWidget(nullptr,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowDoesNotAcceptFocus)
    , m_currentViewModel(std::move(currentViewModel))
{
    setObjectName(QStringLiteral("alignPalette"));
    setWindowTitle(QStringLiteral("Align"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Never the active window: its buttons' tips have to show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const QColor label = QApplication::palette().color(QPalette::WindowText);
    for (std::size_t tag = 0; tag < commands().size(); ++tag) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(commands()[tag].toolTip));
        button->setAutoRaise(true);
        button->setFixedSize(38, 26);
        button->setFocusPolicy(Qt::NoFocus);
        QImage tinted = icon(tag);
        {
            QPainter painter(&tinted);
            // SourceIn keeps the alpha already in the icon and replaces only its colour, so the
            // black shapes take the text colour with their smooth edges intact. The inner block
            // ends the painter before the image becomes a pixmap.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(QRect(0, 0, 44, 32), label);
        }
        button->setIcon(QIcon(QPixmap::fromImage(tinted)));
        button->setIconSize(QSize(22, 16));
        button->setToolTip(QString::fromLatin1(commands()[tag].toolTip));
        connect(button, &QToolButton::clicked, this, [this, tag] { commandFired(tag); });
        (commands()[tag].distributes ? m_distributeButtons : m_alignButtons).push_back(button);
    }
    const auto sectionLabel = [this](const char* text) {
        auto* made = new QLabel(QString::fromLatin1(text), this);
        QFont font = made->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        made->setFont(font);
        made->setForegroundRole(QPalette::PlaceholderText);
        return made;
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(sectionLabel("Align"), 0, 0, 1, 3, Qt::AlignLeading);
    // Three to a row below the heading: index 4, Align Middle, goes to row 2, column 1.
    for (int index = 0; index < 6; ++index)
        grid->addWidget(
            m_alignButtons[static_cast<std::size_t>(index)], 1 + index / 3, index % 3, Qt::AlignHCenter);
    // Row 3 holds no widget; its minimum height sets the two sections apart.
    grid->setRowMinimumHeight(3, 10);
    grid->addWidget(sectionLabel("Distribute"), 4, 0, 1, 3, Qt::AlignLeading);
    // Two to a row from row 5: index 3 goes to row 6, column 1.
    for (int index = 0; index < 4; ++index)
        grid->addWidget(
            m_distributeButtons[static_cast<std::size_t>(index)], 5 + index / 2, index % 2, Qt::AlignHCenter);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    updateEnabling();
}

// Without a callback or a document both groups are disabled. Otherwise each group follows its own
// test, so aligning can be on while distributing is off.
void AlignPanel::updateEnabling()
{
    const auto viewModel = m_currentViewModel ? m_currentViewModel() : nullptr;
    bool aligns = false;
    bool distributes = false;
    if (viewModel) {
        const PathOperationCommands operations(*viewModel);
        aligns = operations.canAlign();
        distributes = operations.canDistribute();
    }
    for (auto* button : m_alignButtons)
        button->setEnabled(aligns);
    for (auto* button : m_distributeButtons)
        button->setEnabled(distributes);
}

// Asks for the document at the time of the click, so the command runs on the one in front then,
// not the one last used for enabling.
void AlignPanel::commandFired(std::size_t tag)
{
    const auto viewModel = m_currentViewModel ? m_currentViewModel() : nullptr;
    if (!viewModel || tag >= commands().size())
        return;
    commands()[tag].run(*viewModel);
}

} // namespace OrvaneAppKitWidgets
