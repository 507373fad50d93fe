// The settings window: a toolbar of tabs over one pane at a time (General, Document Defaults,
// Output, Icon Sources, Updates), 560 points wide and as tall as the tallest pane, so that a change
// of tab neither moves nor resizes it. Every pane is made as the window first shows and kept. It
// first opens in the middle of the screen, then where the user left it, whole on the screen each
// time. One window for the process. Main thread.
#pragma once

#include "OrvaneAppKit/Application/SettingsPanes.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <functional>
#include <map>
#include <utility>

class QActionGroup;
class QToolBar;
class QVBoxLayout;

namespace OrvaneAppKit {
class IconSourceRegistry;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class SettingsWindow final : public QWidget {
public:
    explicit SettingsWindow(platform::UserDefaults& defaults, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The window of the process, made on first use.
    static SettingsWindow& shared();
    // Whom a change of the general preferences is told; the application applies it to every
    // open document.
    std::function<void()> onGeneralPreferencesChanged;
    // The sources the Icon Sources pane lists and enables; set before that pane is first shown,
    // and outliving the window.
    IconSourceRegistry* iconSources = nullptr;

    void showAndRaise();
    // The pane of the identifier; an unknown identifier is ignored.
    void showPane(std::string_view identifier);
    void select(SettingsPane pane);
    std::optional<SettingsPane> current() const { return m_selection.current(); }
    QWidget* pane(SettingsPane pane) const;
    QToolBar* toolbar() const { return m_toolbar; }

protected:
    // Escape closes the window, as it does a panel.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makePane(SettingsPane pane);
    QWidget* makeGeneralPane();
    QWidget* makeDocumentDefaultsPane();
    QWidget* makeOutputPane();
    QWidget* makeIconSourcesPane();
    QWidget* makeUpdatesPane();
    void showMade(SettingsPane pane);
    // Makes every pane and takes the height of the tallest, then the frame the user left it in
    // (or the middle of the screen); once, before the window first shows.
    void prepareFirstShow();

    platform::UserDefaults& m_defaults;
    QToolBar* m_toolbar = nullptr;
    QActionGroup* m_tabs = nullptr;
    QWidget* m_paneArea = nullptr;
    QVBoxLayout* m_container = nullptr;
    bool m_prepared = false;
    std::map<SettingsPane, QWidget*> m_panes;
    SettingsPaneSelection m_selection;
    // The Icon Sources pane's observation of the registry, ended with the window.
    std::pair<IconSourceRegistry*, int> m_iconSourcesObservation {nullptr, 0};
};

} // namespace OrvaneAppKitWidgets
