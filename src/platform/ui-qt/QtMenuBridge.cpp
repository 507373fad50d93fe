#include "platform/ui-qt/QtMenuBridge.h"

#include "platform/ui-qt/QtEventTranslation.h"
#include "platform/ui/MnemonicTitles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace platform {

namespace {

QString menuText(const std::string& title)
{
    // Model titles have no mnemonics; an ampersand is a character.
    return QString::fromStdString(title).replace('&', "&&");
}

// The title as shown, without its access key's mark.
QString menuTitleWithoutMnemonic(QString text)
{
    text.replace("&&", QString(QChar(0xFFFF)));
    text.remove('&');
    return text.replace(QChar(0xFFFF), '&');
}

// Qt actions have no mixed state; a dash in the check column stands for it.
QIcon mixedStateIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QApplication::palette().color(QPalette::Text), 2));
    painter.drawLine(4, 8, 12, 8);
    return QIcon(pixmap);
}

} // namespace

QtMenuBridge::QtMenuBridge(std::shared_ptr<Menu> mainMenu, CommandDispatcher& dispatcher)
    : m_mainMenu(std::move(mainMenu))
    , m_dispatcher(dispatcher)
{
}

QtMenuBridge::~QtMenuBridge()
{
    if (m_watching && qApp)
        qApp->removeEventFilter(this);
    for (auto& shown : m_shown) {
        if (shown->qtMenu)
            QObject::disconnect(shown->qtMenu, nullptr, this, nullptr);
    }
}

void QtMenuBridge::install(QMenuBar& bar)
{
    bar.clear();
    // Alt and a menu's underlined letter open it, as on every desktop here.
    std::vector<std::shared_ptr<Menu>> menus;
    std::vector<std::string> titles;
    for (const auto& item : m_mainMenu->items()) {
        if (!item->submenu())
            continue;
        menus.push_back(item->submenu());
        titles.push_back(item->submenu()->title());
    }
    const auto marked = withMnemonics(titles);
    for (std::size_t index = 0; index < menus.size(); ++index) {
        auto* qtMenu = bar.addMenu(QString::fromStdString(marked[index]));
        attach(menus[index], *qtMenu);
    }
}

std::unique_ptr<QMenu> QtMenuBridge::makeMenu(const std::shared_ptr<Menu>& menu)
{
    auto qtMenu = std::make_unique<QMenu>(menuText(menu->title()));
    attach(menu, *qtMenu);
    return qtMenu;
}

QAction* QtMenuBridge::actionFor(const MenuItem& item) const
{
    const auto found = m_actions.find(&item);
    return found == m_actions.end() ? nullptr : found->second.action.data();
}

QMenu* QtMenuBridge::qtMenuFor(const Menu& menu) const
{
    for (const auto& shown : m_shown) {
        if (shown->menu.get() == &menu)
            return shown->qtMenu;
    }
    return nullptr;
}

void QtMenuBridge::attach(const std::shared_ptr<Menu>& menu, QMenu& qtMenu)
{
    auto shown = std::make_unique<Shown>();
    shown->menu = menu;
    shown->qtMenu = &qtMenu;
    Shown* raw = shown.get();
    shown->subscription = menu->changes().subscribe([this, raw](MenuItem* item) {
        if (!item) {
            rebuild(*raw);
            return;
        }
        if (QAction* action = actionFor(*item)) {
            sync(*item, *action);
            markMnemonics(*raw);
        }
    });
    QObject::connect(&qtMenu, &QMenu::aboutToShow, this, [this, raw] { m_dispatcher.update(*raw->menu); });
    QObject::connect(&qtMenu, &QObject::destroyed, this, [this, raw] { forget(raw->qtMenu); });
    m_shown.push_back(std::move(shown));
    rebuild(*raw);
}

void QtMenuBridge::forget(QMenu* qtMenu)
{
    std::erase_if(m_actions, [&](const auto& entry) { return entry.second.owner == qtMenu; });
    std::erase_if(m_shown, [&](const auto& shown) { return shown->qtMenu == qtMenu; });
}

void QtMenuBridge::rebuild(Shown& shown)
{
    QMenu& qtMenu = *shown.qtMenu;
    // The title keeps the access key its parent gave it.
    if (menuTitleWithoutMnemonic(qtMenu.title()) != QString::fromStdString(shown.menu->title()))
        qtMenu.setTitle(menuText(shown.menu->title()));
    std::erase_if(m_actions, [&](const auto& entry) { return entry.second.owner == &qtMenu; });
    for (QAction* action : qtMenu.actions()) {
        if (QMenu* submenu = action->menu())
            delete submenu;
    }
    qtMenu.clear();
    for (const auto& item : shown.menu->items()) {
        if (item->isSeparator()) {
            qtMenu.addSeparator()->setVisible(!item->isHidden());
            continue;
        }
        QAction* action = nullptr;
        if (item->submenu()) {
            auto* submenu = new QMenu(menuText(item->title()), &qtMenu);
            action = qtMenu.addMenu(submenu);
            attach(item->submenu(), *submenu);
        } else {
            action = qtMenu.addAction(QString());
            std::weak_ptr<MenuItem> weakItem = item;
            QObject::connect(action, &QAction::triggered, this, [this, weakItem] {
                if (auto item = weakItem.lock())
                    m_dispatcher.performMenuItem(*item);
            });
        }
        m_actions[item.get()] = ShownAction {action, &qtMenu};
        sync(*item, *action);
    }
    markMnemonics(shown);
}

void QtMenuBridge::markMnemonics(const Shown& shown) const
{
    std::vector<std::string> titles;
    std::vector<QAction*> actions;
    for (const auto& item : shown.menu->items()) {
        QAction* action = item->isSeparator() || item->isHidden() ? nullptr : actionFor(*item);
        if (!action)
            continue;
        titles.push_back(item->title());
        actions.push_back(action);
    }
    const auto marked = withMnemonics(titles);
    for (std::size_t index = 0; index < actions.size(); ++index)
        actions[index]->setText(QString::fromStdString(marked[index]));
}

void QtMenuBridge::sync(const MenuItem& item, QAction& action) const
{
    action.setText(menuText(item.title()));
    action.setEnabled(item.isEnabled());
    action.setVisible(!item.isHidden());
    action.setCheckable(item.state() == ControlState::on);
    action.setChecked(item.state() == ControlState::on);
    action.setIcon(item.state() == ControlState::mixed ? mixedStateIcon() : QIcon());
    // Shown beside the title only: the bridge fires key equivalents itself.
    action.setShortcut(keySequence(item.keyEquivalent()));
    action.setShortcutContext(Qt::WidgetShortcut);
}

void QtMenuBridge::watchKeyEquivalents()
{
    if (m_watching || !qApp)
        return;
    qApp->installEventFilter(this);
    m_watching = true;
}

bool QtMenuBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        noteRelease(static_cast<const QKeyEvent&>(*event));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !pressedHere(static_cast<const QKeyEvent&>(*event)))
        return false;
    if (!watched->isWidgetType() || QApplication::activePopupWidget())
        return false;
    // Each key press reaches the filter once per object it passes through; only the first counts.
    if (watched != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (QWidget* focus = QApplication::focusWidget(); focus && focusTakesKey(*focus, key))
        return false;
    const InputEvent input = inputEventFromQt(key);
    return m_dispatcher.performKeyEquivalent(input, *m_mainMenu)
        != CommandDispatcher::KeyEquivalentResult::notFound;
}

void QtMenuBridge::noteRelease(const QKeyEvent& key)
{
    // Keys made up by a program carry no scan code to follow.
    if (key.nativeScanCode() == 0)
        return;
    // A release reaches the filter once for each object it passes through.
    const KeyRelease release {key.nativeScanCode(), key.timestamp(), false};
    if (m_lastRelease && m_lastRelease->scanCode == release.scanCode && m_lastRelease->time == release.time)
        return;
    m_lastRelease = release;
    m_lastRelease->ofAKeyPressedHere = m_pressedKeys.erase(release.scanCode) > 0;
}

bool QtMenuBridge::pressedHere(const QKeyEvent& key)
{
    // A key held down repeats as a release and a press at the same moment; the toolkit does not
    // always say so (not for the first repeat of a key it never saw pressed).
    if (key.nativeScanCode() == 0)
        return true;
    const bool repeat = key.isAutoRepeat()
        || (m_lastRelease && m_lastRelease->scanCode == key.nativeScanCode()
            && m_lastRelease->time == key.timestamp());
    if (repeat) {
        const bool ours = m_lastRelease && m_lastRelease->scanCode == key.nativeScanCode()
            ? m_lastRelease->ofAKeyPressedHere
            : m_pressedKeys.contains(key.nativeScanCode());
        if (!ours)
            return false;
    }
    m_pressedKeys.insert(key.nativeScanCode());
    return true;
}

bool QtMenuBridge::isTextEntry(const QWidget& widget)
{
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget)
        || qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(&widget);
    return combo && combo->isEditable();
}

bool QtMenuBridge::focusTakesKey(QWidget& focus, const QKeyEvent& key)
{
    // The menus belong to the document windows: a modal dialog keeps every key to itself.
    if (QApplication::activeModalWidget())
        return true;
    // A field being typed in takes the keys that type (digits, Tab to the next field) ...
    constexpr auto commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (isTextEntry(focus) && !(key.modifiers() & commandKeys))
        return true;
    // ... and the keys it claims as its own editing commands (select all, paste, undo), as Qt
    // offers every widget a key before the shortcuts.
    QKeyEvent claim(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.nativeScanCode(),
        key.nativeVirtualKey(), key.nativeModifiers(), key.text(), key.isAutoRepeat(),
        static_cast<quint16>(key.count()));
    claim.ignore();
    QCoreApplication::sendEvent(&focus, &claim);
    return claim.isAccepted();
}

} // namespace platform
