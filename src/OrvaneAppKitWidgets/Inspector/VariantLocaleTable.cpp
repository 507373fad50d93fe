/*
 * Shows the locale sets of the active alternate's parent variant, one per row, and lets the user
 * add, edit or remove a set. Edits don't touch the rows directly: each builds a plan with
 * AlternateChangePlanner, passes it to confirmAndApplyAlternatePlan and then refreshes the proxy,
 * whose change notice is what reloads the table. Adding and editing first collect codes in a
 * LocalePickerSheet and continue in its callback. Row numbers are indexes into m_localeSets, the
 * copy taken at the last reload.
 */
#include "OrvaneAppKitWidgets/Inspector/VariantLocaleTable.h"

#include "OrvaneAppKit/Inspection/AlternatePlanConfirmation.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/VariantKeys.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Inspector/LocalePickerSheet.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/SymbolLocale.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace OrvaneAppKitWidgets {

VariantLocaleTable::VariantLocaleTable(SelectionProxy& proxy, QWidget* parent)
    : QWidget(parent)
    , m_proxy(proxy)
    , m_table(new QListWidget(this))
    , m_add(new QPushButton(QStringLiteral("+"), this))
    , m_remove(new QPushButton(QStringLiteral("\u2212"), this))
{
    setObjectName(QStringLiteral("variantLocaleTable"));
    m_table->setObjectName(QStringLiteral("variantLocaleSets"));
    m_table->setAccessibleName(QStringLiteral("Locale Sets"));
    m_table->setMaximumHeight(90);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_add->setObjectName(QStringLiteral("variantLocaleAddButton"));
    m_remove->setObjectName(QStringLiteral("variantLocaleRemoveButton"));
    m_add->setAccessibleName(QStringLiteral("Add Locales"));
    m_remove->setAccessibleName(QStringLiteral("Remove Locales"));
    for (auto* button : {m_add, m_remove})
        button->setFixedSize(24, 22);
    connect(m_add, &QPushButton::clicked, this, [this] { addLocales(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeLocaleSet(m_table->currentRow()); });
    connect(m_table, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(m_table, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { editLocaleSet(m_table->row(item)); });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // Away from any row itemAt gives null, for which row returns -1; contextMenu then returns
        // a menu without actions, and it isn't shown.
        auto* menu = contextMenu(m_table->row(m_table->itemAt(at)));
        if (!menu->actions().isEmpty())
            menu->popup(m_table->viewport()->mapToGlobal(at));
    });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // Rebuilding the rows loses the table's selection, so it happens only when the locale sets
    // changed. Other changes can still affect whether there is a variant, so the buttons are
    // updated.
    m_observation = proxy.observe([this](const InspectorKeySource::Change& change) {
        if (change.changedKeys.contains(VariantKeys::variantLocaleSetsToken))
            reloadLocaleSets();
        else
            updateButtons();
    });
    reloadLocaleSets();
}

// Null without a document, without an active alternate, or when that alternate has no parent
// variant; callers treat all three as nothing to edit.
std::shared_ptr<OrvaneCore::VariantModel> VariantLocaleTable::currentVariant() const
{
    auto viewModel = m_proxy.tracker().currentViewModel();
    if (!viewModel)
        return nullptr;
    auto alternate = viewModel->activeAlternate();
    return alternate ? alternate->parentVariant() : nullptr;
}

// The lookup returns an untyped pointer and the cast from void checks nothing, so it has to supply
// the address of the QWidget itself, not of another base of the same window.
QWidget* VariantLocaleTable::documentWindow() const
{
    auto viewModel = m_proxy.tracker().currentViewModel();
    const auto& lookup = InspectorServices::shared().windowShowing;
    if (!viewModel || !lookup)
        return nullptr;
    // The program's lookup answers the document's main window.
    return static_cast<QWidget*>(const_cast<void*>(lookup(*viewModel)));
}

// The codes de and fr become "de + fr"; an empty set gives an empty text.
QString VariantLocaleTable::rowText(const std::vector<std::string>& codes)
{
    QStringList parts;
    for (const auto& code : codes)
        parts.push_back(QString::fromStdString(code));
    return parts.join(QStringLiteral(" + "));
}

QString VariantLocaleTable::rowToolTip(const std::vector<std::string>& codes)
{
    QStringList names;
    for (const auto& code : codes)
        names.push_back(
            QString::fromStdString(OrvaneCore::SymbolLocale::displayNameFor(code).value_or(code)));
    return names.join(QStringLiteral(", "));
}

void VariantLocaleTable::reloadLocaleSets()
{
    auto variant = currentVariant();
    // Replaced before the rows are, because clear can already run updateButtons through the
    // selection signal, and that reads the size of this list.
    m_localeSets = variant ? variant->localeSets() : std::vector<std::vector<std::string>> {};
    m_table->clear();
    for (const auto& set : m_localeSets) {
        auto* item = new QListWidgetItem(rowText(set), m_table);
        item->setToolTip(rowToolTip(set));
    }
    updateButtons();
}

void VariantLocaleTable::updateButtons()
{
    const bool hasVariant = currentVariant() != nullptr;
    const int row = m_table->currentRow();
    const bool selected = !m_table->selectedItems().isEmpty();
    m_add->setEnabled(hasVariant);
    // A current row can remain while nothing is selected, so both are checked.
    m_remove->setEnabled(hasVariant && selected && row >= 0 && row < int(m_localeSets.size()));
}

void VariantLocaleTable::addLocales()
{
    auto variant = currentVariant();
    if (!variant)
        return;
    std::set<std::string> used;
    for (const auto& set : variant->localeSets())
        used.insert(set.begin(), set.end());
    SelectionProxy* proxy = &m_proxy;
    // The callback captures the proxy rather than the table, so it doesn't need the table to be
    // alive, but the proxy has to outlive the sheet. The variant is held weakly, and codes that
    // arrive after it is gone are dropped.
    LocalePickerSheet::present(documentWindow(), QStringLiteral("Add Locales"), {}, used,
        [proxy, weak = std::weak_ptr(variant)](const std::vector<std::string>& codes) {
            auto viewModel = proxy->tracker().currentViewModel();
            auto variant = weak.lock();
            if (!viewModel || !variant)
                return;
            confirmAndApplyAlternatePlan(
                AlternateChangePlanner(*viewModel).planAddingLocaleSet(codes, variant), *viewModel,
                "Add Locales");
            proxy->refresh(SelectionProxy::allKeys());
        });
}

void VariantLocaleTable::editLocaleSet(int row)
{
    auto variant = currentVariant();
    if (!variant || row < 0 || row >= int(m_localeSets.size()))
        return;
    // Copied because a reload while the sheet is up can replace m_localeSets. The plan then names
    // the old set by its content, not by a row that may have shifted.
    const auto edited = m_localeSets[std::size_t(row)];
    std::set<std::string> usedElsewhere;
    for (const auto& set : variant->localeSets()) {
        // With the sets {de} and {fr, nl}, editing the second passes only de as used elsewhere, so
        // its own codes don't count as taken.
        if (set != edited)
            usedElsewhere.insert(set.begin(), set.end());
    }
    SelectionProxy* proxy = &m_proxy;
    LocalePickerSheet::present(documentWindow(), QStringLiteral("Edit Locales"), edited, usedElsewhere,
        [proxy, edited, weak = std::weak_ptr(variant)](const std::vector<std::string>& codes) {
            auto viewModel = proxy->tracker().currentViewModel();
            auto variant = weak.lock();
            if (!viewModel || !variant)
                return;
            confirmAndApplyAlternatePlan(
                AlternateChangePlanner(*viewModel).planReplacingLocaleSet(edited, codes, variant), *viewModel,
                "Edit Locales");
            proxy->refresh(SelectionProxy::allKeys());
        });
}

void VariantLocaleTable::removeLocaleSet(int row)
{
    auto variant = currentVariant();
    auto viewModel = m_proxy.tracker().currentViewModel();
    // The row can be -1, since the remove button passes currentRow on unchecked.
    if (!variant || !viewModel || row < 0 || row >= int(m_localeSets.size()))
        return;
    confirmAndApplyAlternatePlan(
        AlternateChangePlanner(*viewModel).planRemovingLocaleSet(m_localeSets[std::size_t(row)], variant),
        *viewModel, "Remove Locales");
    m_proxy.refresh(SelectionProxy::allKeys());
}

// For an invalid row or no variant the menu comes back without actions, which the caller has to
// check before showing it. Once shown, it deletes itself on closing.
QMenu* VariantLocaleTable::contextMenu(int row)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!currentVariant() || row < 0 || row >= int(m_localeSets.size()))
        return menu;
    // Moves the selection to the clicked row, so that the highlighted row is the one the actions
    // work on.
    if (!m_table->item(row)->isSelected())
        m_table->setCurrentRow(row);
    connect(menu->addAction(QStringLiteral("Edit Locales\u2026")), &QAction::triggered, this,
        [this, row] { editLocaleSet(row); });
    connect(menu->addAction(QStringLiteral("Remove")), &QAction::triggered, this,
        [this, row] { removeLocaleSet(row); });
    return menu;
}

} // namespace OrvaneAppKitWidgets
