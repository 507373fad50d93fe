// The animation preview's stage: the shown symbol drawn large in the chosen weight and rendering
// mode with the document's colours, and the chosen effect played on it by the effect player as the
// preview state's run fields say. It ticks at display rate only while the effect moves, and reads
// the time from a clock that tests replace.
#pragma once

#include "OrvaneAppKit/AnimationPreview/SymbolStagePlan.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolEffectAnimator.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolStyle.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QTimer;

namespace OrvaneAppKit {
class AnimationPreviewState;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class SymbolStageView final : public QWidget {
public:
    static constexpr int stageHeight = 230;
    // Display rate.
    static constexpr int frameInterval = 16;

    // Seconds on some steady clock.
    using Clock = std::function<double()>;

    explicit SymbolStageView(AnimationPreviewState& state, QWidget* parent = nullptr);
    ~SymbolStageView() override;

    void setClock(Clock clock);
    // Samples and redraws at the clock's current time.
    void tick();

    const SymbolEffectAnimator& animator() const { return m_animator; }
    bool isTicking() const;
    // What the stage shows now at its own size, for tests and screenshots.
    QImage renderedImage(double scale = 1);
    // The symbol's style on the stage now.
    SymbolStyle currentStyle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void stateChanged(int field);
    void rebuild();
    void updateEffect();
    void startTicking();
    void paintStage(QPainter& painter, const QRectF& area);
    double now() const;
    SymbolStyle styleFor(double pointSize) const;

    AnimationPreviewState& m_state;
    Clock m_clock;
    QTimer* m_timer = nullptr;
    SymbolEffectAnimator m_animator;
    SymbolStagePlan m_plan;
    LoadedSymbolRef m_shown;
    LoadedSymbolRef m_outgoing;
    long m_generation = -1;
    bool m_replaceFlipped = false;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKitWidgets
