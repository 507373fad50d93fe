// The compatibility indicator in the canvas's bottom-left corner: a warning triangle in a round
// bubble, shown while the active variant has export-compatibility warnings or the chosen size only
// approximates the output; its tip lists them and a click shows them in the warnings panel.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>
#include <vector>

class QToolButton;
class QWidget;

namespace OrvaneAppKit {
class CompatibilityMonitor;
class CompiledSymbolHost;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class CanvasHUD;

class CompatibilityIndicator final {
public:
    struct Services {
        // The document's compile side; without it only the approximate-size notice shows.
        std::shared_ptr<CompiledSymbolHost> compileHost;
        // Shows the warnings a click asks for.
        std::function<void(const std::vector<OrvaneWarning>&)> showWarnings;
        // Lays the canvas's displays out again once the bubble shows or hides.
        std::function<void()> bubbleChanged;
    };

    // The bubble is the pane's child and goes with it.
    CompatibilityIndicator(OrvaneViewModel& viewModel, QWidget& pane, Services services);
    CompatibilityIndicator(const CompatibilityIndicator&) = delete;
    CompatibilityIndicator& operator=(const CompatibilityIndicator&) = delete;

    CanvasHUD& bubble() const { return *m_bubble; }
    QToolButton* button() const { return m_button; }
    // None without a compile side.
    const std::shared_ptr<CompatibilityMonitor>& monitor() const { return m_monitor; }

    std::vector<OrvaneWarning> warnings() const;
    void refresh();
    void clicked();

private:
    OrvaneViewModel& m_viewModel;
    Services m_services;
    CanvasHUD* m_bubble = nullptr;
    QToolButton* m_button = nullptr;
    std::shared_ptr<CompatibilityMonitor> m_monitor;
};

} // namespace OrvaneAppKitWidgets
