/*
 * Keeps a button's menu and title in step with the selected proxy. The constructor subscribes to
 * the selection's changes and then fills both once; afterwards a changed menu token rebuilds the
 * menu, and that token or a changed display name refreshes the title. Choosing an item only writes
 * an id under proxyTargetID. The button's text is not set by the choice but follows when the
 * change is reported back.
 */
#include "OrvaneAppKitWidgets/Inspector/ProxyTargetPopup.h"

#include "OrvaneAppKit/Inspection/InspectorFamily.h"
#include "OrvaneAppKit/Inspection/ProxyTargetKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"
#include "OrvaneAppKit/ViewModel/DetachSelection.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

namespace OrvaneAppKitWidgets {

// The selection proxy is held by reference and used by every later refresh and choice, so it must
// outlive this widget.
ProxyTargetPopup::ProxyTargetPopup(SelectionProxy& proxy, QWidget* parent)
    : QWidget(parent)
    , m_proxy(proxy)
    , m_button(new QToolButton(this))
{
    setObjectName(QStringLiteral("proxyTargetPopup"));
    m_button->setObjectName(QString::fromUtf8(ProxyTargetKeys::proxyTargetID.c_str()));
    m_button->setAccessibleName(QStringLiteral("Proxy Target"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_observation = proxy.observe([this](const InspectorKeySource::Change& change) {
        // A refresh that did not read the proxy target's family has nothing for the pop-up.
        if (!change.families.contains(InspectorFamily::proxyTarget))
            return;
        if (change.changedKeys.contains(ProxyTargetKeys::proxyTargetMenuToken))
            rebuildMenu();
        if (change.changedKeys.contains(ProxyTargetKeys::proxyTargetMenuToken)
            || change.changedKeys.contains(ProxyTargetKeys::proxyTargetDisplayName))
            refreshDisplay();
    });
    // The first fill, so the button has its menu and title without waiting for a change.
    rebuildMenu();
    refreshDisplay();
}

void ProxyTargetPopup::refreshDisplay()
{
    const InspectorValue name = m_proxy.value(ProxyTargetKeys::proxyTargetDisplayName);
    // A value without text clears the title instead of leaving the previous target's name.
    m_button->setText(name.text() ? QString::fromStdString(*name.text()) : QString());
}

// Walks from the selected proxy to its layer, alternate and variant. If any link is missing the
// menu stays empty, but it is still installed, so items of an earlier selection do not linger.
void ProxyTargetPopup::rebuildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("proxyTargetMenu"));
    // The id is captured by value because the action outlives the variants and alternates listed
    // in this call.
    const auto choose = [this](QAction* action, const std::string& id) {
        connect(action, &QAction::triggered, this,
            [this, id] { m_proxy.setValue(ProxyTargetKeys::proxyTargetID, InspectorValue(id)); });
    };
    auto viewModel = m_proxy.tracker().currentViewModel();
    const auto detach = viewModel ? viewModel->detachSelection() : std::nullopt;
    // Both the pointer and the proxy it points to can be null, hence the double test in the next
    // step.
    const auto* selected = detach ? detach->proxy() : nullptr;
    const auto layer = selected && *selected ? (*selected)->owningLayer() : nullptr;
    const auto alternate = layer ? layer->alternate() : nullptr;
    const auto ownVariant = alternate ? alternate->parentVariant() : nullptr;
    if (ownVariant) {
        auto document = viewModel->controller()->documentIfLoaded();
        // Without a loaded document the titles consist of the variant's suffix alone.
        const std::string base = document ? document->symbolName() : std::string();
        const auto targets = viewModel->validProxyTargets(*ownVariant);
        const auto siblings = viewModel->proxyableSiblingAlternates(*alternate);
        auto variants = viewModel->controller()->variants()->all();
        // The sort is stable, so variants with equal z-order keep the order in which the
        // controller lists them.
        std::stable_sort(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
            const bool aPrimary = a->role() == OrvaneCore::VariantRole::primary;
            const bool bPrimary = b->role() == OrvaneCore::VariantRole::primary;
            if (aPrimary != bPrimary)
                return aPrimary;
            return a->zOrder() < b->zOrder();
        });
        for (const auto& variant : variants) {
            const bool own = variant == ownVariant;
            // The proxy's own variant is judged by its siblings and left out when there are none.
            // Any other variant must be among the valid targets.
            if (own ? siblings.empty() : std::find(targets.begin(), targets.end(), variant) == targets.end())
                continue;
            const QString title = QString::fromStdString(base + variant->nameSuffix());
            if (own || variant->hasMultipleAlternates()) {
                auto* submenu = menu->addMenu(title);
                for (const auto& each : own ? siblings : variant->orderedAlternates()) {
                    auto* item = submenu->addAction(QString::fromStdString(alternateDisplayName(*each)));
                    // In another variant, the primary alternate stands for the variant itself and
                    // writes the variant's id; its other alternates write their own. In the
                    // proxy's own variant each item writes the alternate's id, even for the
                    // primary one.
                    choose(item,
                        !own && each->isPrimary() ? variant->id().stringValue() : each->id().stringValue());
                }
                continue;
            }
            choose(menu->addAction(title), variant->id().stringValue());
        }
    }
    // The new menu is installed before the old one is released. The old one goes through
    // deleteLater because choosing one of its items writes to the proxy, and the resulting change
    // can lead back here while that item's signal is still being handled.
    m_button->setMenu(menu);
    if (m_menu)
        m_menu->deleteLater();
    m_menu = menu;
}

} // namespace OrvaneAppKitWidgets
