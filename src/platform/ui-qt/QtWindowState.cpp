#include "platform/ui-qt/QtWindowState.h"

#include "platform/ui-qt/QtFrameExtents.h"
#include "platform/ui-qt/QtWindowPlacement.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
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
            keepOnScreen(*static_cast<QWidget*>(watched));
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

std::vector<Rect> visibleScreenAreas()
{
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(rectFromQt(screen->availableGeometry()));
    return areas;
}

bool autosaveWindowFrame(QWidget& window, std::string autosaveName, UserDefaults& defaults)
{
    // What is saved is the window inside its frame; the frame around it, title bar included, is
    // what must come back on a screen.
    const auto saved = WindowFrameAutosave::saved(defaults, autosaveName);
    if (saved) {
        const QRect inside(static_cast<int>(saved->minX()), static_cast<int>(saved->minY()),
            static_cast<int>(saved->width()), static_cast<int>(saved->height()));
        const QRect frame = inside.marginsAdded(frameExtents(window));
        const auto screens = visibleScreenAreas();
        const Rect kept = screens.empty() ? rectFromQt(frame)
                                          : WindowFrameAutosave::constrained(rectFromQt(frame), screens);
        setWindowFrame(window,
            QRect(static_cast<int>(kept.minX()), static_cast<int>(kept.minY()),
                static_cast<int>(kept.width()), static_cast<int>(kept.height())));
    }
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
