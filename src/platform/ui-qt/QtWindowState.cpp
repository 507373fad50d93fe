#include "platform/ui-qt/QtWindowState.h"

#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

Rect rectFromQt(const QRect& rect)
{
    return Rect::make(rect.x(), rect.y(), rect.width(), rect.height());
}

// Saves the frame of one window each time it settles in a new place or size, and keeps the window
// wholly on a screen each time it is shown: the screens may have changed while it was hidden.
class FrameSaver final : public QObject {
public:
    FrameSaver(QWidget& window, std::string name, UserDefaults& defaults)
        : QObject(&window)
        , m_name(std::move(name))
        , m_defaults(defaults)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            QtWindowGeometry(*static_cast<QWidget*>(watched)).keepOnScreen();
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::Close) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isVisible() && !window->isMinimized() && !window->isFullScreen())
                WindowFrameAutosave::save(m_defaults, m_name, rectFromQt(window->geometry()));
        }
        return false;
    }

private:
    std::string m_name;
    UserDefaults& m_defaults;
};

} // namespace

bool autosaveWindowFrame(QWidget& window, std::string autosaveName, UserDefaults& defaults)
{
    // What is saved is the window's own area, as the toolkit has it once the window manager has
    // framed the window; it comes back as that area, which needs no guess of the frame around it
    // (a new process knows no frame yet, and taking the area for the frame would move the window
    // down and shrink it by the title bar at every launch).
    const auto saved = WindowFrameAutosave::saved(defaults, autosaveName);
    if (saved)
        QtWindowGeometry(window).setClient(
            QRect(static_cast<int>(saved->minX()), static_cast<int>(saved->minY()),
                static_cast<int>(saved->width()), static_cast<int>(saved->height())));
    new FrameSaver(window, std::move(autosaveName), defaults);
    return saved.has_value();
}

QtWindowTracker::QtWindowTracker(WindowRegistry& registry)
    : m_registry(registry)
{
}

QtWindowTracker::~QtWindowTracker() = default;

void QtWindowTracker::track(QWidget& window)
{
    m_registry.add(&window, window.windowTitle().toStdString());
    window.installEventFilter(this);
    QObject::connect(&window, &QObject::destroyed, this,
        [this, identity = static_cast<const void*>(&window)] { m_registry.remove(identity); });
}

bool QtWindowTracker::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_registry.activate(window);
        break;
    case QEvent::WindowTitleChange:
        m_registry.setTitle(window, window->windowTitle().toStdString());
        break;
    default:
        break;
    }
    return false;
}

QtAppearanceWatcher::QtAppearanceWatcher(AppearanceProvider& provider)
    : m_provider(provider)
{
    qApp->installEventFilter(this);
    refresh();
}

QtAppearanceWatcher::~QtAppearanceWatcher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void QtAppearanceWatcher::refresh()
{
    const QColor background = QApplication::palette().color(QPalette::Window);
    m_provider.update(
        AppearanceProvider::fromBackground(background.redF(), background.greenF(), background.blueF()));
}

bool QtAppearanceWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return false;
}

} // namespace platform
