/*
 * Builds the transport bar and ties its buttons to the preview state. Play and Stop call the state
 * directly, while the code menu puts a snippet for the chosen framework on the general pasteboard.
 * Each change notice runs refresh(), which enables the buttons from what the state reports at that
 * moment.
 */
#include "OrvaneAppKitWidgets/Previews/AnimationTransportBar.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace OrvaneAppKitWidgets {

AnimationTransportBar::AnimationTransportBar(AnimationPreviewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("animationTransportBar"));
    // Two rows laid over each other: the buttons centred, the code menu at the trailing end.
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_play = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Play"));
    m_play->setObjectName(QStringLiteral("play"));
    // A disabled button ignores its shortcut, so refresh() governs the Space key as well.
    m_play->setShortcut(QKeySequence(Qt::Key_Space));
    m_stop = new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), QStringLiteral("Stop"));
    m_stop->setObjectName(QStringLiteral("stop"));
    buttons->addWidget(m_play);
    buttons->addWidget(m_stop);
    buttons->addStretch();
    auto* trailing = new QHBoxLayout;
    trailing->addStretch();
    m_code = new QToolButton;
    m_code->setObjectName(QStringLiteral("codeCopyMenu"));
    m_code->setText(QStringLiteral("{ }"));
    m_code->setToolTip(QStringLiteral("Copy code that shows this symbol with this animation"));
    m_code->setPopupMode(QToolButton::InstantPopup);
    m_code->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // Parented to the button because setMenu() does not take ownership of the menu.
    auto* menu = new QMenu(m_code);
    // Each action captures its own copy of the framework, since the loop's pairs are gone by the
    // time the menu is used.
    for (const auto& [framework, name] : {std::pair {SnippetFramework::swiftUI, QStringLiteral("SwiftUI")},
             std::pair {SnippetFramework::appKit, QStringLiteral("AppKit")},
             std::pair {SnippetFramework::uiKit, QStringLiteral("UIKit")}})
        menu->addAction(QStringLiteral("Copy %1 Code").arg(name), this,
            [this, framework = framework] { copySnippet(framework); });
    m_code->setMenu(menu);
    trailing->addWidget(m_code);
    // Sharing cell 0,0 keeps Play and Stop centred on the whole bar; in a single row the code
    // button's width would push them off centre.
    stack->addLayout(buttons, 0, 0);
    stack->addLayout(trailing, 0, 0);
    // The state is asked again at the click, as the button's enabled look dates from the last
    // change notice.
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (m_state.canPlay())
            m_state.play();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { m_state.stop(); });
    m_state.changes().subscribe([this](const auto&) { refresh(); }).store(m_subscriptions);
    refresh();
}

AnimationTransportBar::~AnimationTransportBar() = default;

void AnimationTransportBar::refresh()
{
    m_play->setEnabled(m_state.canPlay());
    m_stop->setEnabled(m_state.isRunning());
    // Stricter than copySnippet(), which needs the name alone: the menu also waits for the symbol
    // itself.
    m_code->setEnabled(m_state.symbol() && m_state.symbolName());
}

void AnimationTransportBar::copySnippet(SnippetFramework framework)
{
    // The method is public, so it checks for itself instead of counting on a disabled menu.
    // Returning here leaves the pasteboard as it was.
    if (!m_state.symbolName())
        return;
    SymbolSnippetRequest request;
    request.symbolName = *m_state.symbolName();
    request.weight = m_state.weight();
    request.mode = m_state.mode();
    request.animation = m_state.choice();
    request.replaceWithName = m_state.replaceTargetName();
    auto& pasteboard = platform::Pasteboard::general();
    // Cleared first, so that what it held is gone even when the code comes out empty.
    pasteboard.clearContents();
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), request.code(framework));
}

} // namespace OrvaneAppKitWidgets
