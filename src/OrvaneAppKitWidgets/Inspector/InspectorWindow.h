// A floating inspector window: a tool window 280 points wide holding one inspector content, titled
// after the pane shown. It writes its pending edits before it closes, and once placed it stores
// every move the user makes under "Orvane.inspector.lastTopLeft".
#pragma once

#include "OrvaneAppKitWidgets/Inspector/BuildOrderHost.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

class SideDrawer;
class ValueDrivenBuildOrderView;

class InspectorWindow final : public QWidget, public BuildOrderHost {
public:
    static constexpr const char* lastTopLeftKey = "Orvane.inspector.lastTopLeft";
    static constexpr int cascadeOffset = 22;

    InspectorWindow(InspectorContentView::Services services, int scriptingID);
    ~InspectorWindow() override;

    InspectorContentView& content() const { return *m_content; }
    int scriptingID() const { return m_scriptingID; }
    bool tracksPosition() const { return m_tracksPosition; }

    // Where a first inspector of that frame size goes (its top-left corner), or none for centred.
    using FirstPlacement = std::function<std::optional<QPoint>(QSize)>;

    // Places the window 22 points right of and below the one to cascade from; else at the stored
    // corner when that is on a visible screen; else where the first placement answers when one is
    // given (centred when it answers none), or beside the document window; else centred.
    void show(const QWidget* cascadingFrom, QWidget* documentWindow, const FirstPlacement& first = {});

    // Reloads the build-order table and opens or closes its drawer on the window's right side.
    void showValueDrivenBuildOrder() override;
    ValueDrivenBuildOrderView* buildOrderView() const { return m_buildOrder; }
    SideDrawer* buildOrderDrawer() const { return m_buildOrderDrawer.get(); }

    // Told once the window has closed.
    std::function<void(InspectorWindow&)> onClose;

    // The stored corner's text form, "{x, y}", and its reading.
    static std::string pointText(QPoint point);
    static std::optional<QPoint> pointFromText(std::string_view text);
    // Whether enough of a frame's title strip lies on one of the screens to grab it.
    static bool isReachable(const QRect& frame, const std::vector<QRect>& screens);
    // The top-left corner beside a document window: right of it, or left of it where the right
    // side leaves no room on its screen.
    static QPoint besideDocument(const QRect& document, QSize size, const QRect& screen);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    InspectorContentView::Services m_services;
    InspectorContentView* m_content = nullptr;
    int m_scriptingID;
    bool m_tracksPosition = false;
    ValueDrivenBuildOrderView* m_buildOrder = nullptr;
    std::unique_ptr<SideDrawer> m_buildOrderDrawer;
};

} // namespace OrvaneAppKitWidgets
