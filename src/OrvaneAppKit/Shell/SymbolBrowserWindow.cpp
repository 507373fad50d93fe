/*
 * Shows the registry's icon sources in a list, or a label in its place when there are none, with
 * an import button that follows the selected row. An observer registered in the constructor
 * refills the list when the registry reports a change, and showWindow restarts discovery each
 * time. The shared window is made on demand and forgotten again when it is destroyed.
 */
#include "OrvaneAppKit/Shell/SymbolBrowserWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace OrvaneAppKit {

namespace {

// Returns the pointer by reference, so that shared can fill it and the destructor can clear it.
SymbolBrowserWindow*& sharedWindow()
{
    static SymbolBrowserWindow* window = nullptr;
    return window;
}

} // namespace

SymbolBrowserWindow::SymbolBrowserWindow(IconSourceRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_registry(registry)
{
    setWindowTitle("Symbol Library");
    setObjectName("SymbolLibrary");
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    m_sources = new QListWidget(this);
    m_empty = new QLabel("No icon sources are available.", this);
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_sources, 1);
    layout->addWidget(m_empty, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_importButton = new QPushButton("Import", this);
    buttons->addWidget(m_importButton);
    layout->addLayout(buttons);
    connect(m_sources, &QListWidget::currentRowChanged, this,
        [this](int row) { m_importButton->setEnabled(row >= 0); });
    m_observer = m_registry.observeSources([this] { refreshSources(); });
    refreshSources();
}

SymbolBrowserWindow::~SymbolBrowserWindow()
{
    // The observer captures this, so it must not stay registered after the window is gone.
    m_registry.removeObserver(m_observer);
    if (sharedWindow() == this)
        sharedWindow() = nullptr;
}

SymbolBrowserWindow& SymbolBrowserWindow::shared()
{
    if (!sharedWindow())
        sharedWindow() = new SymbolBrowserWindow(IconSourceRegistry::shared());
    return *sharedWindow();
}

bool SymbolBrowserWindow::isSharedVisible()
{
    return sharedWindow() && sharedWindow()->isVisible();
}

void SymbolBrowserWindow::setMode(SymbolLibraryMode mode)
{
    m_mode = mode;
    m_importButton->setText(mode == SymbolLibraryMode::newDocument ? "Import" : "Place");
}

void SymbolBrowserWindow::showWindow()
{
    setMode(m_mode);
    show();
    raise();
    activateWindow();
    m_registry.restartDiscovery();
}

void SymbolBrowserWindow::refreshSources()
{
    m_sources->clear();
    for (const auto& source : m_registry.sources()) {
        auto* item = new QListWidgetItem(QString::fromStdString(source.displayName), m_sources);
        // Keeps the id with the row, since the displayed name need not be unique.
        item->setData(Qt::UserRole, QString::fromStdString(source.id));
    }
    const bool none = m_registry.sources().empty();
    m_sources->setVisible(!none);
    m_empty->setVisible(none);
    if (!none)
        m_sources->setCurrentRow(0);
    // Set here as well as by the row signal, because clearing an already empty list changes no row
    // and emits nothing.
    m_importButton->setEnabled(!none);
}

void SymbolBrowserWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKit
