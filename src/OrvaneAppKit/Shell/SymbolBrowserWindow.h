// The symbol library browser's window: the icon sources found so far, or "No icon sources are
// available." when there are none, and the button that imports (a new document) or places (into
// the frontmost document) by the mode it was opened in. Each showing reads the sources again.
// One window for the process. Main thread.
#pragma once

#include "OrvaneAppKit/Application/IconSourceRegistry.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace OrvaneAppKit {

enum class SymbolLibraryMode { newDocument, placeIntoCurrentDocument };

class SymbolBrowserWindow final : public QWidget {
public:
    explicit SymbolBrowserWindow(IconSourceRegistry& registry, QWidget* parent = nullptr);
    ~SymbolBrowserWindow() override;

    // The window of the process over the shared registry, made on first use.
    static SymbolBrowserWindow& shared();
    // Whether the shared window has been made and is on screen.
    static bool isSharedVisible();

    SymbolLibraryMode mode() const { return m_mode; }
    void setMode(SymbolLibraryMode mode);
    // Shows the window with the button titled by the mode, reads the sources again and selects
    // the first.
    void showWindow();

    QPushButton* importButton() const { return m_importButton; }
    QListWidget* sourceList() const { return m_sources; }
    QLabel* emptyLabel() const { return m_empty; }

protected:
    // Escape closes the window, as it does a panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshSources();

    IconSourceRegistry& m_registry;
    SymbolLibraryMode m_mode = SymbolLibraryMode::newDocument;
    QListWidget* m_sources = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_importButton = nullptr;
    int m_observer = -1;
};

} // namespace OrvaneAppKit
