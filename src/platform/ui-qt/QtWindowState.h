#pragma once

// Connects top-level widgets to the window model: frames saved under an autosave name whenever the
// window moves or resizes and restored on a visible screen, activation order in the registry, and
// the appearance taken from the application palette, read again when the palette changes.

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/WindowRegistry.h"

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// Restores the widget's remembered frame (when there is one) and remembers it from now on.
// Returns whether a frame was restored. The widget must be a top-level window.
bool autosaveWindowFrame(QWidget& window, std::string autosaveName, UserDefaults& defaults);

// Keeps the registry in step with the application's windows that it is given.
class QtWindowTracker final : public QObject {
public:
    explicit QtWindowTracker(WindowRegistry& registry);
    ~QtWindowTracker() override;

    void track(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowRegistry& m_registry;
};

// Watches the application palette for the appearance.
class QtAppearanceWatcher final : public QObject {
public:
    explicit QtAppearanceWatcher(AppearanceProvider& provider);
    ~QtAppearanceWatcher() override;
    // Reads the palette now.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppearanceProvider& m_provider;
};

} // namespace platform
