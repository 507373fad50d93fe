// The fill and stroke wells at the foot of the tools palette: the fill well (a square), the stroke
// well (a square ring), the swap control and the default-paints control. What they show comes from
// the selection proxy's keys; a click on a well opens its paint menu, whose choice is written back
// through the proxy, and swap and reset go to the frontmost document. The regions, tool tips and
// accessibility values are plain functions of the bound values, so tests read them directly.
#pragma once

#include "OrvaneAppKitWidgets/Controls/ControlRegionProvider.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace platform {
class Responder;
}

namespace OrvaneCore {
class MultiAssignment;
}

namespace OrvaneAppKit {
class InspectorKeySource;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class PaintWellsControl final : public QWidget, public ControlRegionProvider {
public:
    enum class Side { fill, stroke };
    enum class Region { fill, stroke, swap, defaults };
    static constexpr std::int64_t mixedIndex = std::numeric_limits<std::int64_t>::min();

    struct Services {
        // The proxy whose keys the wells show and write; none leaves them unbound.
        InspectorKeySource* proxy = nullptr;
        std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel;
        // The target of "Copy Style" and "Paste Style": the frontmost document window.
        std::function<platform::Responder*()> styleCommandTarget;
        // Called after a reset, so that every bound control shows the defaults.
        std::function<void()> refreshAllKeys;
        // Puts a multicolour assignment into the selection's "fill" or "stroke" paint: the system
        // colours and the custom colour of the multicolour menu.
        std::function<void(const OrvaneCore::MultiAssignment&, const std::string& target)> applyPaint;
    };

    explicit PaintWellsControl(Services services, QWidget* parent = nullptr);
    ~PaintWellsControl() override;

    QSize sizeHint() const override { return {56, 48}; }
    QSize minimumSizeHint() const override { return {56, 48}; }

    // The bound values.
    std::vector<QColor> fillSwatches, strokeSwatches;
    std::int64_t fillSelectedIndex = mixedIndex, strokeSelectedIndex = mixedIndex;
    std::int64_t fillDisclosureIndex = -1, strokeDisclosureIndex = -1;
    std::vector<std::string> tooltips;
    bool fillEnabled = false, strokeEnabled = false;
    // Reads the nine keys from the proxy again.
    void reloadFromProxy();

    // Regions in widget coordinates (origin top left), tested swap, defaults, fill, stroke.
    QRect regionRect(Region region) const;
    std::optional<Region> regionAt(QPoint point) const;
    std::string toolTip(QPoint point) const;
    std::string accessibilityValue(std::int64_t selectedIndex) const;
    // "Fill", "Stroke", "Swap Fill and Stroke" and "Default Fill and Stroke", built anew on each
    // request: pressing a well pops up its paint menu at its centre, pressing the others swaps or
    // resets, each only while the wells it acts on are enabled.
    std::vector<ControlRegionAccessibilityElement> accessibilityChildren() override;
    // "Fill and Stroke".
    QString accessibilityGroupName() const override;
    std::optional<Side> menuSide(QPoint point) const;

    void swapPaints();
    void resetPaints();
    // The paint menu of a side, and with the context menu's extra items.
    std::unique_ptr<QMenu> paintMenu(Side side);
    std::unique_ptr<QMenu> contextMenu(Side side);
    // The last menu popped up, while it is open (for tests).
    QMenu* shownMenu() const { return m_shownMenu.get(); }
    void popUpPaintMenu(Side side, QPoint at);
    // The multicolour paint every selected object of the side shares, none when they differ or
    // nothing is selected.
    std::optional<OrvaneCore::MultiAssignment> commonAssignment(Side side) const;
    // Whether the system colours show in their dark forms: on a dark canvas.
    bool showsDarkColours() const;
    // "Custom…": the colour panel reports to the side from now on, each change one paint.
    void beginCustomColour(Side side);
    void customColourPicked(const QColor& colour);
    std::optional<Side> customColourSide() const { return m_customColourSide; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void choose(Side side, std::int64_t index);
    void appendMulticolourChoices(QMenu& menu, Side side);
    std::shared_ptr<OrvaneViewModel> viewModel() const;
    void drawStrokeWell(QPainter& painter, const QRect& rect);
    void drawFillWell(QPainter& painter, const QRect& rect);
    void drawSwapControl(QPainter& painter, const QRect& rect);
    void drawDefaultControl(QPainter& painter, const QRect& rect);

    Services m_services;
    platform::Cancellable m_observation;
    std::unique_ptr<QMenu> m_shownMenu;
    std::optional<Side> m_customColourSide;
};

} // namespace OrvaneAppKitWidgets
