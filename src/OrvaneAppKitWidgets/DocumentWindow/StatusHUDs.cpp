/*
 * Creates five canvas displays and decides which are visible. refresh() reads the current state
 * from the view model and tests each display by itself, so several can show at once. Nothing here
 * watches for changes, so refresh() has to be called whenever that state may have changed. The
 * clip-slot switch is the one input: it goes through clipSlotChanged() to the clip commands and
 * then to the callback.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/StatusHUDs.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"


namespace OrvaneAppKitWidgets {

StatusHUDs::StatusHUDs(OrvaneViewModel& viewModel, std::function<void()> clipSlotFocused)
    : m_viewModel(viewModel)
    , m_clipSlotFocused(std::move(clipSlotFocused))
{
    // The order of the segments is a contract: index 0 is the mask and 1 the contents, both in
    // refresh() and in clipSlotChanged().
    m_clipSlotControl = new SegmentedControl;
    m_clipSlotControl->setSegments(
        {{{}, QStringLiteral("Mask"), QStringLiteral("Mask"), QStringLiteral("Mask")},
            {{}, QStringLiteral("Contents"), QStringLiteral("Contents"), QStringLiteral("Contents")}},
        72);
    m_clipSlotControl->action = [this] { clipSlotChanged(); };
    m_clipHUD = new CanvasHUD;
    m_clipHUD->setContent(m_clipSlotControl, CanvasHUD::ContentKind::control);

    m_variableHUD = new CanvasHUD;
    m_variableHUD->setContent(
        CanvasHUD::makeLabel(QStringLiteral("Some items are hidden due to Variable Rendering preview")));
    // Created with empty text; refresh() fills the label before it shows the display.
    m_weightEditHUD = new CanvasHUD;
    m_weightEditLabel = CanvasHUD::makeLabel({});
    m_weightEditHUD->setContent(m_weightEditLabel);
    m_marginHUD = new CanvasHUD;
    m_marginLabel = CanvasHUD::makeLabel({});
    m_marginHUD->setContent(m_marginLabel);
    m_pathScopeHUD = new CanvasHUD;
    m_pathScopeLabel = CanvasHUD::makeLabel({});
    m_pathScopeHUD->setContent(m_pathScopeLabel);
}

void StatusHUDs::hideAll()
{
    for (QWidget* display : displays())
        display->hide();
}

void StatusHUDs::refresh()
{
    if (const auto clip = m_viewModel.currentClipSlotScope()) {
        m_clipSlotControl->setSelectedSegment(clip->isMask ? 0 : 1);
        m_clipHUD->show();
    } else {
        m_clipHUD->hide();
    }
    if (const auto weightEdit = WeightLinkToggle(m_viewModel).weightEditStatusMessage()) {
        m_weightEditLabel->setText(QString::fromStdString(*weightEdit));
        m_weightEditHUD->show();
    } else {
        m_weightEditHUD->hide();
    }
    if (const auto margin = m_viewModel.presentation().marginGuideStatusMessage()) {
        m_marginLabel->setText(QString::fromStdString(*margin));
        m_marginHUD->show();
    } else {
        m_marginHUD->hide();
    }
    const auto host = m_viewModel.engine()->selection().activeElementHost();
    // The null test must come before the type test, which dereferences host; with no active host
    // the hint is hidden.
    const bool editsPath = host && isExactly<ShapeItem>(*host);
    if (GeneralPreferences::showModifierKeyHints() && editsPath) {
        // Built from pointer and length, so the hint need not end in a null character.
        m_pathScopeLabel->setText(QString::fromUtf8(
            CanvasPresentation::addNodesHint.data(), qsizetype(CanvasPresentation::addNodesHint.size())));
        m_pathScopeHUD->show();
    } else {
        m_pathScopeHUD->hide();
    }
    m_variableHUD->setVisible(m_viewModel.variablePreviewHidesItems());
}

void StatusHUDs::clipSlotChanged()
{
    const auto role = m_clipSlotControl->selectedSegment() == 0 ? KQCanvasCore::ClipRole::mask
                                                                : KQCanvasCore::ClipRole::content;
    // The focus moves first, so the callback runs after the slot command. The callback is called
    // without a test and must therefore be set.
    ClipMaskCommands(m_viewModel).focusClipSlot(role);
    m_clipSlotFocused();
}

} // namespace OrvaneAppKitWidgets
