// The document windows of the editor: each made for its document, placed where the user last left
// one and stepped clear of those shown, and tracked until the document lets go of it; which one is
// in front, and bringing them forward.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <map>
#include <memory>

class QObject;
class QMainWindow;
class QWidget;

namespace platform {
class Document;
class Responder;
class UserDefaults;
} // namespace platform

namespace OrvaneAppKitWidgets {

class TrackedWindow;

class ApplicationWindows final {
public:
    using Factory
        = std::function<std::shared_ptr<ShellWindow>(OrvaneDocument&, std::shared_ptr<OrvaneViewModel>)>;
    using Shown = std::map<const platform::Document*, ShellWindow*>;

    // Makes windows through the factory (the window module's document window when none) and keeps
    // their frames in the settings; `gone` hears of each window its document let go of.
    ApplicationWindows(Factory factory, platform::UserDefaults& defaults,
        std::function<void(const platform::Document&)> gone);
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    // The document's new window, kept here and the last one shown.
    std::shared_ptr<TrackedWindow> make(OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel);
    // The document's window is no longer kept; what it showed, to tell the front-window tracker.
    std::shared_ptr<OrvaneViewModel> forget(const platform::Document& document);
    // The front-window tracker hears that the window closed, and which are left, front first.
    void tellClosed(const OrvaneViewModel& closing) const;
    // A document window came to the front.
    void noteActivated(const QObject* watched) const;

    const Shown& shown() const { return m_windows; }
    bool empty() const { return m_windows.empty(); }
    ShellWindow* windowOf(const platform::Document& document) const;
    // The window with the keyboard, else the last one shown.
    ShellWindow* frontmost() const;
    // The last window made, none once it went.
    ShellWindow* lastShown() const { return m_lastShown; }
    // The frontmost window's own widget, none without one.
    QMainWindow* frontmostWidget() const;
    // The widget of the window whose own widget is that one, none when none is ours.
    QWidget* widgetOf(const void* identity) const;
    // The window showing the view model, for sheets.
    const void* windowShowing(const OrvaneViewModel& viewModel) const;
    // The first responder of the window showing the view model.
    platform::Responder* responderShowing(const std::shared_ptr<OrvaneViewModel>& viewModel) const;
    // What the menus act on: the front document window's chain while it or a palette has the
    // keyboard (or nothing does), else the fallback.
    platform::Responder& firstResponder(platform::Responder& fallback) const;

    // Every document window comes forward, minimised ones restored; the frontmost stays in front.
    void bringAllToFront() const;
    static void bringForward(ShellWindow& window);
    void minimiseAll() const;
    bool anyMinimised() const;

private:
    Factory m_factory;
    platform::UserDefaults& m_defaults;
    std::function<void(const platform::Document&)> m_gone;
    Shown m_windows;
    ShellWindow* m_lastShown = nullptr;
};

} // namespace OrvaneAppKitWidgets
