/*
 * Shows one inspector pane at a time under a row of icon tabs and remembers the choice in the user
 * defaults. A click on a tab and the constructor's restored choice both end in `showPane`, which
 * commits the old pane's edits, makes the new pane if it is missing, stores the choice and marks
 * the tab. Panes stay in the stack once made, so returning to one finds the same view.
 */
#include "OrvaneAppKit/Window/InspectorContentView.h"

#include "OrvaneAppKit/Window/InspectorPaneView.h"
#include "OrvaneAppKit/Window/SegmentedControl.h"
#include "OrvaneAppKit/Window/WindowIcons.h"
#include "platform/foundation/UserDefaults.h"

#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace OrvaneAppKit {

namespace {

// A string view need not end in a null character, so its length is passed along.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Three horizontal strokes, the thickest on top.
QIcon strokeIcon()
{
    QIcon icon;
    // Draws the icon for normal and double pixel density. The second pixmap has 36 by 30 pixels,
    // but its ratio of 2 lets the same 18 by 15 coordinates serve both.
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(18, 15) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        for (auto [width, y] : {std::pair {3.5, 2.5}, {2.0, 7.5}, {1.0, 12.5}}) {
            QPen pen(Qt::black, width);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(2.5, y), QPointF(15.5, y));
        }
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon InspectorContentView::icon(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        return QIcon::fromTheme(QStringLiteral("text-x-generic-symbolic"));
    case InspectorPane::layer:
        return QIcon::fromTheme(QStringLiteral("view-dual-symbolic"));
    case InspectorPane::variant:
        return QIcon::fromTheme(QStringLiteral("view-grid-symbolic"));
    case InspectorPane::sizeMetrics:
        return QIcon::fromTheme(QStringLiteral("zoom-fit-best-symbolic"));
    case InspectorPane::stroke:
        return strokeIcon();
    case InspectorPane::colour:
        return QIcon::fromTheme(QStringLiteral("applications-graphics-symbolic"));
    case InspectorPane::text:
        return QIcon::fromTheme(QStringLiteral("format-text-bold-symbolic"));
    case InspectorPane::animation:
        return QIcon::fromTheme(QStringLiteral("media-playback-start-symbolic"));
    }
    return {};
}

InspectorContentView::InspectorContentView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    m_tabs = new SegmentedControl(this);
    m_tabs->setObjectName(QStringLiteral("inspectorTabs"));
    std::vector<SegmentedControl::Segment> segments;
    // A segment's index is the pane's place in `InspectorPanes::all`. The tab action turns the
    // index back into a pane through that list, so the segments must keep its order.
    for (auto pane : InspectorPanes::all) {
        const QString title = qtext(InspectorPanes::title(pane));
        const QIcon image = WindowIcons::paletteTinted(icon(pane));
        // Without an icon theme the tab shows the title's first letter.
        segments.push_back({image, image.isNull() ? title.left(1) : QString(), title, title});
    }
    m_tabs->setSegments(segments, 34);
    m_tabs->action = [this] {
        const int index = m_tabs->selectedSegment();
        // Skips an index without a pane, such as a negative one for no selection.
        if (index >= 0 && index < static_cast<int>(InspectorPanes::all.size()))
            showPane(InspectorPanes::all[static_cast<std::size_t>(index)]);
    };
    m_stack = new QStackedWidget(this);
    m_stack->setFixedHeight(paneHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(m_tabs, 0, Qt::AlignHCenter);
    layout->addWidget(m_stack);
    setFixedWidth(width);

    std::optional<std::string> stored;
    // Without defaults, or with nothing stored, `InspectorPanes::stored` gets an empty optional
    // and decides which pane comes first. `onPaneChanged` isn't assigned yet, so this first call
    // reports to nobody.
    if (m_services.defaults)
        stored = m_services.defaults->stringValue(paneDefaultsKey);
    showPane(InspectorPanes::stored(stored ? std::optional<std::string_view>(*stored) : std::nullopt));
}

int InspectorContentView::contentHeight() const
{
    // The layout's top margin, spacing and bottom margin, 8 each; they must change together with
    // the constructor's values.
    return m_tabs->sizeHint().height() + 8 + 8 + 8 + paneHeight;
}

// Null until the first pane has been made, which is why the commit in the first `showPane` does
// nothing.
InspectorPaneView* InspectorContentView::currentPaneView() const
{
    auto found = m_panes.find(m_current);
    return found == m_panes.end() ? nullptr : found->second;
}

void InspectorContentView::commitCurrentPaneEdits()
{
    if (auto* view = currentPaneView())
        view->commitPendingEdits();
}

void InspectorContentView::showPane(InspectorPane pane)
{
    // Has to come before `m_current` changes, as it looks up the pane that is being left.
    commitCurrentPaneEdits();
    // Inserts an empty entry for a pane not shown before, and the reference lets the new view be
    // stored in it. `m_services.source` is dereferenced here, so it must be set.
    auto& view = m_panes[pane];
    if (!view) {
        view = new InspectorPaneView(pane, *m_services.source, m_stack);
        m_stack->addWidget(view);
    }
    m_stack->setCurrentWidget(view);
    m_current = pane;
    // The choice isn't written while the program is terminating. A missing `isTerminating` counts
    // as not terminating.
    if (m_services.defaults && !(m_services.isTerminating && m_services.isTerminating()))
        m_services.defaults->set(paneDefaultsKey, std::string(InspectorPanes::rawValue(pane)));
    // Needed when the call didn't come from a click on the tabs, as with the restored pane.
    m_tabs->setSelectedSegment(static_cast<int>(InspectorPanes::index(pane)));
    if (onPaneChanged)
        onPaneChanged(pane);
}

} // namespace OrvaneAppKit
