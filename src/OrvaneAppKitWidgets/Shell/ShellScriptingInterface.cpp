/*
 * Carries out what scripts ask of the editor's windows, turning a window description or an
 * inspector id into the widget or controller that stands for it now. Nothing found is kept between
 * calls: each one looks it up again through the host, and a window or document that has gone gives
 * null, an empty answer or no action. Geometry and focus work on the widget itself, while showing
 * and hiding go through the controllers that own that state, except for the symbol library. The
 * symbol library is one shared window, reached directly and not through the host.
 */
#include "OrvaneAppKitWidgets/Shell/ShellScriptingInterface.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/AnimationPreview/SymbolStagePlan.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/ShellScriptingHost.h"

#include <QLineEdit>
#include <QWidget>

namespace OrvaneAppKitWidgets {

namespace {

using ScriptPane = ScriptingEnums::InspectorPane;

// Pairs with shellScriptPane, its inverse; a new pane needs a case in both. The variant case
// leaves the switch and shares the final return, which also answers for a value outside the
// enumeration.
InspectorPane shellInspectorPane(ScriptPane pane)
{
    switch (pane) {
    case ScriptPane::document:
        return InspectorPane::document;
    case ScriptPane::layer:
        return InspectorPane::layer;
    case ScriptPane::sizeMetrics:
        return InspectorPane::sizeMetrics;
    case ScriptPane::stroke:
        return InspectorPane::stroke;
    case ScriptPane::colour:
        return InspectorPane::colour;
    case ScriptPane::text:
        return InspectorPane::text;
    case ScriptPane::animation:
        return InspectorPane::animation;
    case ScriptPane::variant:
        break;
    }
    return InspectorPane::variant;
}

// Must stay the exact inverse of shellInspectorPane, so that a pane a script reads can be set
// again unchanged.
ScriptPane shellScriptPane(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        return ScriptPane::document;
    case InspectorPane::layer:
        return ScriptPane::layer;
    case InspectorPane::sizeMetrics:
        return ScriptPane::sizeMetrics;
    case InspectorPane::stroke:
        return ScriptPane::stroke;
    case InspectorPane::colour:
        return ScriptPane::colour;
    case InspectorPane::text:
        return ScriptPane::text;
    case InspectorPane::animation:
        return ScriptPane::animation;
    case InspectorPane::variant:
        break;
    }
    return ScriptPane::variant;
}

// A plain search over the inspectors open now. Null means that no open inspector has the id, which
// is normal for a script holding the id of a closed one.
InspectorWindow* shellInspector(InspectorManager& manager, std::int64_t id)
{
    for (auto* inspector : manager.inspectors())
        if (inspector->scriptingID() == id)
            return inspector;
    return nullptr;
}

// Null in three cases: no document, no window for it, or a window that is not a
// DocumentWindowAdapter. Callers need one test for all of them. The pointer is borrowed, so use it
// within the call.
OrvaneWindowController* shellDocumentWindow(ShellScriptingHost& application, const OrvaneDocument* document)
{
    auto* window = document ? dynamic_cast<DocumentWindowAdapter*>(application.windowOf(*document)) : nullptr;
    return window ? window->controller().get() : nullptr;
}

} // namespace

ShellScriptingInterface::ShellScriptingInterface(ShellScriptingHost& application)
    : m_application(application)
{
}

// With make, a window that does not exist yet may be created; without it, the call only looks. The
// two preview kinds pass on what the palette shell holds either way, and an unknown inspector
// gives null even with make, so callers must test the result.
QWidget* ShellScriptingInterface::widget(const InterfaceWindow& window, bool make)
{
    auto& palettes = m_application.palettes();
    switch (window.kind) {
    case InterfaceWindowKind::tools:
    case InterfaceWindowKind::layers:
    case InterfaceWindowKind::align:
        if (make)
            palettes.makePanelsIfNeeded();
        if (window.kind == InterfaceWindowKind::tools)
            return palettes.toolsPanel();
        if (window.kind == InterfaceWindowKind::layers)
            return palettes.layersPanel();
        return palettes.alignPanel();
    case InterfaceWindowKind::preview:
        return m_application.previewPalette().panel();
    case InterfaceWindowKind::animation:
        return m_application.previewPalette().animationPanel();
    case InterfaceWindowKind::inspector:
        return shellInspector(m_application.inspectorManager(), window.inspectorID);
    case InterfaceWindowKind::symbolLibrary:
        // Without make, a hidden library counts as absent, and shared() is not called for it.
        return make || SymbolBrowserWindow::isSharedVisible() ? &SymbolBrowserWindow::shared() : nullptr;
    case InterfaceWindowKind::warnings:
        // The warnings panel belongs to one document's window, so without that window there is
        // none, even with make.
        if (auto* controller = shellDocumentWindow(m_application, window.document))
            return make ? &controller->ensureWarningsPanel() : controller->warningsPanel();
        return nullptr;
    }
    return nullptr;
}

std::optional<InterfaceWindowFrame> ShellScriptingInterface::frame(const InterfaceWindow& window, bool make)
{
    auto* shown = widget(window, make);
    if (!shown)
        return std::nullopt;
    const QRect frame = shown->frameGeometry();
    // The title bar and borders, as the difference between outer and inner size: an outer 410 by
    // 330 around an inner 400 by 300 gives 10 by 30. Scripts see outer sizes, so an inner minimum
    // of 200 by 100 is reported as 210 by 130.
    const QSize decoration = frame.size() - shown->size();
    const QSize minimum = shown->minimumSize() + decoration;
    const QSize maximum = shown->maximumSize().boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    return InterfaceWindowFrame {platform::Rect::make(frame.x(), frame.y(), frame.width(), frame.height()),
        {static_cast<double>(minimum.width()), static_cast<double>(minimum.height())},
        {static_cast<double>(maximum.width()), static_cast<double>(maximum.height())}};
}

// The reverse of frame: the size given is the outer one. With a decoration of 10 by 30, a frame of
// 500 by 400 resizes the inside to 490 by 370. Fractions are cut off, so 100.9 becomes 100. The
// window is made if needed, and stays hidden if it was.
void ShellScriptingInterface::setFrame(const InterfaceWindow& window, const platform::Rect& frame)
{
    auto* shown = widget(window, true);
    if (!shown)
        return;
    const QSize decoration = shown->frameGeometry().size() - shown->size();
    shown->resize(static_cast<int>(frame.width()) - decoration.width(),
        static_cast<int>(frame.height()) - decoration.height());
    // No decoration is taken off here, because move() on a window already places its outer corner.
    shown->move(static_cast<int>(frame.minX()), static_cast<int>(frame.minY()));
}

// Asks the controllers rather than the widgets, so that the question makes no window and gets the
// state that setShown changes.
bool ShellScriptingInterface::isShown(const InterfaceWindow& window)
{
    auto& palettes = m_application.palettes();
    switch (window.kind) {
    case InterfaceWindowKind::tools:
        return palettes.isToolsVisible();
    case InterfaceWindowKind::layers:
        return palettes.isLayersVisible();
    case InterfaceWindowKind::align:
        return palettes.isAlignVisible();
    case InterfaceWindowKind::preview:
        return m_application.previewPalette().controller().isOpen();
    case InterfaceWindowKind::animation:
        return m_application.previewPalette().animationController().isOpen();
    case InterfaceWindowKind::symbolLibrary:
        return SymbolBrowserWindow::isSharedVisible();
    case InterfaceWindowKind::warnings: {
        auto* controller = shellDocumentWindow(m_application, window.document);
        // Reports the panel's intent, which is asked of the panel separately from whether the
        // widget is on the screen. A missing controller or panel counts as not shown.
        return controller && controller->warningsPanel() && controller->warningsPanel()->isVisibleIntent();
    }
    // Inspectors have no show state of their own here, so the widget is looked up without making
    // one and its visibility answers.
    case InterfaceWindowKind::inspector:
        break;
    }
    auto* shown = widget(window, false);
    return shown && shown->isVisible();
}

// Goes through the same controllers that isShown asks, so that the two agree. Calling show() on a
// palette's widget directly would bypass them.
void ShellScriptingInterface::setShown(const InterfaceWindow& window, bool shown)
{
    auto& palettes = m_application.palettes();
    switch (window.kind) {
    case InterfaceWindowKind::tools:
        palettes.setToolsVisible(shown);
        return;
    case InterfaceWindowKind::layers:
        palettes.setLayersVisible(shown);
        return;
    case InterfaceWindowKind::align:
        palettes.setAlignVisible(shown);
        return;
    case InterfaceWindowKind::preview:
        m_application.previewPalette().controller().setVisible(shown);
        return;
    case InterfaceWindowKind::animation: {
        // Saving happens before the palette is closed, and only when it was open, so hiding a
        // closed palette writes nothing.
        auto& animation = m_application.previewPalette().animationController();
        // The palette's choices belong to the document; closing must not lose them.
        if (!shown && animation.isOpen())
            animation.persistPaletteSettings();
        animation.setVisible(shown);
        return;
    }
    case InterfaceWindowKind::symbolLibrary:
        // Hiding tests the visibility first, so that a request to hide does not call shared() for
        // a library that is not on the screen.
        if (shown)
            SymbolBrowserWindow::shared().showWindow();
        else if (SymbolBrowserWindow::isSharedVisible())
            SymbolBrowserWindow::shared().hide();
        return;
    case InterfaceWindowKind::warnings:
        if (auto* controller = shellDocumentWindow(m_application, window.document))
            controller->ensureWarningsPanel().setVisible(shown);
        return;
    // Inspectors are left alone here; a script ends one with closeInspector.
    case InterfaceWindowKind::inspector:
        return;
    }
}

// Makes the window if needed but does not show it: neither raising nor activating makes a hidden
// window visible, so show it first with setShown.
void ShellScriptingInterface::focus(const InterfaceWindow& window)
{
    if (auto* shown = widget(window, true)) {
        shown->raise();
        shown->activateWindow();
    }
}

// A snapshot in the manager's order. An id may go out of date as soon as its inspector closes; the
// methods that take one then answer nothing or do nothing.
std::vector<std::int64_t> ShellScriptingInterface::inspectorIDs()
{
    std::vector<std::int64_t> ids;
    for (auto* inspector : m_application.inspectorManager().inspectors())
        ids.push_back(inspector->scriptingID());
    return ids;
}

// Empty for an unknown id, which sets it apart from every real pane.
std::optional<ScriptPane> ShellScriptingInterface::inspectorPane(std::int64_t id)
{
    auto* inspector = shellInspector(m_application.inspectorManager(), id);
    if (!inspector)
        return std::nullopt;
    return shellScriptPane(inspector->content().currentPane());
}

void ShellScriptingInterface::showInspectorPane(std::int64_t id, ScriptPane pane)
{
    if (auto* inspector = shellInspector(m_application.inspectorManager(), id))
        inspector->content().showPane(shellInspectorPane(pane));
}

// Closed through the manager that lists the inspectors, not through the widget. An unknown id is
// ignored.
void ShellScriptingInterface::closeInspector(std::int64_t id)
{
    if (auto* inspector = shellInspector(m_application.inspectorManager(), id))
        m_application.inspectorManager().close(*inspector);
}

// Uses the shared library window even while it is hidden, unlike a widget lookup without make. An
// empty answer means either an empty field or no field.
std::string ShellScriptingInterface::symbolSearchText()
{
    auto* field = SymbolBrowserWindow::shared().searchField();
    return field ? field->text().toStdString() : std::string();
}

void ShellScriptingInterface::setSymbolSearchText(const std::string& text)
{
    // The field hands its text to the library's session, which filters again.
    if (auto* field = SymbolBrowserWindow::shared().searchField())
        field->setText(QString::fromStdString(text));
}

// Unwraps the optional id into its raw text; no selected category stays an empty optional and does
// not become an empty string.
std::optional<std::string> ShellScriptingInterface::selectedCategoryID()
{
    const auto& id = SymbolBrowserWindow::shared().session().selectedCategoryID();
    return id ? std::optional(id->rawValue) : std::nullopt;
}

bool ShellScriptingInterface::selectCategory(const std::string& id)
{
    return SymbolBrowserWindow::shared().selectCategory(id);
}

std::optional<std::string> ShellScriptingInterface::activeSourceID()
{
    return SymbolBrowserWindow::shared().activeSourceID();
}

void ShellScriptingInterface::selectSource(const std::string& id)
{
    SymbolBrowserWindow::shared().activate(id);
}

// Reads the effect stored in the animation controller, whether or not its panel is open.
AnimationEffectKind ShellScriptingInterface::currentEffectKind()
{
    return m_application.previewPalette().animationController().storedEffectKind();
}

bool ShellScriptingInterface::selectEffectKind(AnimationEffectKind kind)
{
    return m_application.previewPalette().animationController().storeEffectKind(kind);
}

// Answered from the stage plan alone, with no window or document consulted.
bool ShellScriptingInterface::systemDrawsEffects() const
{
    return SymbolStagePlan::systemDrawsEffects;
}

// Uses the same lookup as the warnings panel, so true means that a request for this document's
// warnings will find its controller.
bool ShellScriptingInterface::hasDocumentWindow(const OrvaneDocument& document)
{
    return shellDocumentWindow(m_application, &document) != nullptr;
}

} // namespace OrvaneAppKitWidgets
