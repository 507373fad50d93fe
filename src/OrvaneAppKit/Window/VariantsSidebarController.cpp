/*
 * Fills a tree with the document's variants and alternates and sends a clicked row back to the
 * view model. Every change, whether from the view model's notifications or the compatibility
 * monitor's, goes through reloadItems, which throws all rows away and builds them again. A row
 * stores only an index into m_rows, which holds weak references, so the tree keeps no alternate
 * alive. While a click is being handled m_choosing blocks reloads, and one deferred reload then
 * catches up.
 */
#include "OrvaneAppKit/Window/VariantsSidebarController.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/Window/WindowIcons.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHeaderView>
#include <QTimer>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::AlternateModel;
using OrvaneCore::VariantModel;

constexpr int alternateRole = Qt::UserRole;

QString variantTitle(const VariantModel& variant)
{
    // A name suffix wins over the role, so a primary variant that has one is shown by its suffix
    // and not as "Primary".
    if (!variant.nameSuffix().empty())
        return QString::fromStdString(variant.nameSuffix());
    return variant.role() == OrvaneCore::VariantRole::primary ? QStringLiteral("Primary")
                                                              : QStringLiteral("Variant");
}

void markWarnings(QTreeWidgetItem& row, const std::vector<OrvaneWarning>& warnings)
{
    // Setting an empty icon and tooltip makes the result depend only on the warnings passed in,
    // whatever the row showed before.
    if (warnings.empty()) {
        row.setIcon(0, QIcon());
        row.setToolTip(0, QString());
        return;
    }
    row.setIcon(0, WindowIcons::named("exclamationmark.triangle.fill"));
    // A single warning shows its own title; three show "3 warnings".
    row.setToolTip(0,
        warnings.size() == 1 ? QString::fromStdString(warnings.front().title)
                             : QStringLiteral("%1 warnings").arg(warnings.size()));
}

} // namespace

VariantsSidebarController::VariantsSidebarController(const std::shared_ptr<OrvaneViewModel>& viewModel)
    : m_viewModel(viewModel)
    , m_outline(new QTreeWidget)
    , m_context(std::make_unique<QObject>())
{
    m_outline->setObjectName(QStringLiteral("VariantsSidebar"));
    m_outline->setHeaderHidden(true);
    m_outline->setColumnCount(1);
    m_outline->setRootIsDecorated(true);
    m_outline->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outline->setFrameShape(QFrame::NoFrame);
    // m_context is the receiver, so resetting it in the destructor cuts this connection even when
    // the window keeps the tree.
    QObject::connect(m_outline, &QTreeWidget::itemClicked, m_context.get(),
        [this](QTreeWidgetItem* row, int) { rowChosen(row); });

    auto& centre = platform::NotificationCenter::defaultCenter();
    const void* sender = viewModel.get();
    for (const auto* name : {&OrvaneViewModel::activeVariantDidChange(), &OrvaneViewModel::modelDidChange(),
             &OrvaneViewModel::structureDidChange()}) {
        m_observers.push_back(
            centre.addObserver(*name, sender, [this](const platform::Notification&) { reloadItems(); }));
    }
    reloadItems();
}

VariantsSidebarController::~VariantsSidebarController()
{
    // The callbacks capture this, so they are cut off before the members they use are destroyed.
    m_compatibilityObserver.cancel();
    m_observers.clear();
    m_context.reset();
    // A sidebar nobody took in goes with its controller; a hosted one belongs to its window.
    if (m_outline && !m_outline->parent())
        delete m_outline.data();
}

void VariantsSidebarController::setCompatibilityMonitor(std::shared_ptr<CompatibilityMonitor> monitor)
{
    // Setting the same monitor again costs no reload, whereas bind registers and reloads each time
    // it is called.
    if (monitor == m_monitor)
        return;
    bind(monitor);
}

void VariantsSidebarController::bind(const std::shared_ptr<CompatibilityMonitor>& monitor)
{
    m_monitor = monitor;
    // The old monitor's observer goes first, so its reports no longer reload the rows. A null
    // monitor leaves no observer, and the rows are rebuilt without warning signs.
    m_compatibilityObserver.cancel();
    if (m_monitor) {
        m_compatibilityObserver = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(CompatibilityMonitor::didChangeNotification), m_monitor.get(),
            [this](const platform::Notification&) { reloadItems(); });
    }
    reloadItems();
}

void VariantsSidebarController::reloadItems()
{
    const auto viewModel = m_viewModel.lock();
    // A notification sent while setActiveAlternate runs would otherwise clear the tree and delete
    // the row whose click is still being handled.
    if (!m_outline || m_choosing)
        return;
    m_outline->clear();
    m_rows.clear();
    // Checked only after clearing, so a sidebar that outlives its view model ends up empty instead
    // of showing old rows.
    if (!viewModel)
        return;
    const auto active = viewModel->activeAlternate();
    QTreeWidgetItem* activeRow = nullptr;
    const auto addRow = [&](QTreeWidgetItem* row, const std::shared_ptr<AlternateModel>& alternate) {
        // The index is taken before the push, so it names the slot filled next. With a
        // single-alternate variant followed by one with two alternates, the rows carry 0, then 1
        // for the second variant and 2 and 3 for its children.
        row->setData(0, alternateRole, static_cast<qulonglong>(m_rows.size()));
        m_rows.push_back(alternate);
        // A variant's own row and one of its children can stand for the same alternate. Both then
        // turn bold, and the child, added later, becomes the current row.
        if (alternate && alternate == active) {
            activeRow = row;
            QFont font = row->font(0);
            font.setBold(true);
            row->setFont(0, font);
        }
    };
    for (const auto& variant : viewModel->orderedVariants()) {
        const auto alternates = variant->orderedAlternates();
        auto* row = new QTreeWidgetItem(m_outline.data(), QStringList {variantTitle(*variant)});
        if (m_monitor)
            markWarnings(*row, m_monitor->warnings(variant.get()));
        // A variant without alternates still takes a slot in m_rows, holding an empty reference,
        // so that indices and rows stay in step; clicking it does nothing.
        if (alternates.size() < 2) {
            addRow(row, alternates.empty() ? nullptr : alternates.front());
            continue;
        }
        addRow(row, variant->primaryAlternate());
        for (std::size_t index = 0; index < alternates.size(); ++index) {
            const auto& alternate = alternates[index];
            auto* child
                = new QTreeWidgetItem(row, QStringList {QStringLiteral("Alternate %1").arg(index + 1)});
            if (m_monitor) {
                const auto& byAlternate = m_monitor->warningsByAlternateID();
                const auto found = byAlternate.find(alternate->id());
                // An alternate the monitor does not list counts as having no warnings.
                markWarnings(
                    *child, found == byAlternate.end() ? std::vector<OrvaneWarning> {} : found->second);
            }
            addRow(child, alternate);
        }
        row->setExpanded(true);
    }
    if (activeRow)
        m_outline->setCurrentItem(activeRow);
}

void VariantsSidebarController::rowChosen(QTreeWidgetItem* row)
{
    const auto viewModel = m_viewModel.lock();
    if (!row || !viewModel)
        return;
    const auto index = row->data(0, alternateRole).toULongLong();
    // The lock fails when the alternate has gone since the rows were built, and the click is then
    // ignored.
    const auto alternate = index < m_rows.size() ? m_rows[index].lock() : nullptr;
    if (!alternate)
        return;
    // The rows are made again once the click has been handled, never under it.
    m_choosing = true;
    viewModel->setActiveAlternate(alternate);
    m_choosing = false;
    // Makes up for the reloads m_choosing held back. With m_context as its receiver, the call is
    // dropped if the controller is destroyed before the event loop gets to it.
    QTimer::singleShot(0, m_context.get(), [this] { reloadItems(); });
}

} // namespace OrvaneAppKit
