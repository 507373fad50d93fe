/*
 * Shows a symbol with its animated effect, following an AnimationPreviewState. Changes of the
 * state come in through stateChanged(), which brings the plan, the shown symbol and the animator
 * up to date; painting then samples the animator at the current time. The timer only asks for
 * repaints and stops once the animator is at rest, so whatever starts a motion has to call
 * startTicking(). A new generation rebuilds everything without animating, while other changes
 * touch only what they affect.
 */
#include "OrvaneAppKitWidgets/Previews/SymbolStageView.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "OrvaneAppKit/PreviewPalette/SymbolColours.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace OrvaneAppKitWidgets {

namespace {

using Field = AnimationPreviewState::Field;

// The renderer's cap height per point of size: the unit of an effect's offsets.
constexpr double stageCapHeightPerPoint = 0.70454;

double stageSteadySeconds()
{
    using namespace std::chrono;
    // A steady clock never jumps when the system time is set. Its zero point is arbitrary, so only
    // differences between readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::size_t stageLayerCount(const LoadedSymbolRef& symbol)
{
    return symbol && symbol->renderer ? symbol->renderer->layers().size() : 0;
}

std::vector<bool> stageVariableLayers(const LoadedSymbolRef& symbol)
{
    return symbol && symbol->renderer ? symbol->renderer->variableLayers() : std::vector<bool> {};
}

} // namespace

SymbolStageView::SymbolStageView(AnimationPreviewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_clock(stageSteadySeconds)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("symbolStage"));
    setFixedHeight(stageHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_timer->setInterval(frameInterval);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    // The callback captures this; the subscription is kept in m_subscriptions, a member of the
    // view.
    m_state.changes()
        .subscribe([this](const Field& field) { stateChanged(static_cast<int>(field)); })
        .store(m_subscriptions);
    rebuild();
}

SymbolStageView::~SymbolStageView() = default;

void SymbolStageView::setClock(Clock clock)
{
    // An empty clock brings back the steady one. Times already given to the animator are not
    // converted.
    m_clock = clock ? std::move(clock) : Clock(stageSteadySeconds);
}

double SymbolStageView::now() const
{
    return m_clock();
}

bool SymbolStageView::isTicking() const
{
    return m_timer->isActive();
}

void SymbolStageView::startTicking()
{
    // Starting an active QTimer again would restart its interval, so triggers in quick succession
    // could hold back the next frame.
    if (!m_timer->isActive())
        m_timer->start();
    update();
}

void SymbolStageView::tick()
{
    // Asked for before the check below, so the resting look is still painted after the last tick.
    update();
    // An effect at rest needs no frames: the canvas keeps them.
    if (!m_animator.isAnimating(now()))
        m_timer->stop();
}

// Starts over from the state: the outgoing symbol is dropped, and the animator gets its layers,
// then the effect, then the flag, set without animation so that an effect already switched on
// appears in its end state.
void SymbolStageView::rebuild()
{
    m_generation = m_state.generation();
    m_replaceFlipped = m_state.replaceFlipped();
    m_shown = m_state.displayedSymbol();
    m_outgoing.reset();
    m_plan = SymbolStagePlan::of(m_state);
    m_animator.setLayers(stageLayerCount(m_shown), stageVariableLayers(m_shown));
    m_animator.setEffect(m_plan.effect, m_plan.options);
    // A scale effect follows toggledActive; the others driven by a flag follow transitionHidden.
    // For any other driver the flag is ignored and the animator is set inactive.
    const bool flag = m_plan.effect.kind == SymbolEffect::Kind::scale ? m_state.toggledActive()
                                                                      : m_state.transitionHidden();
    m_animator.setActive(m_plan.driver == SymbolStagePlan::Driver::activeFlag && flag, now(), false);
    m_timer->stop();
    update();
}

void SymbolStageView::updateEffect()
{
    const SymbolStagePlan plan = SymbolStagePlan::of(m_state);
    if (plan == m_plan)
        return;
    // The animator is set up again only when the effect, its options or its driver differ. If just
    // another part of the plan changed, such as the variable value, a repaint is enough and a
    // running motion goes on.
    const bool effectChanged = !(plan.effect == m_plan.effect) || !(plan.options == m_plan.options)
        || plan.driver != m_plan.driver;
    m_plan = plan;
    if (effectChanged) {
        // Read before setEffect(), so the active state carries over to the new effect; it is
        // dropped when the new plan is not driven by a flag.
        const bool flag = m_animator.isActive();
        m_animator.setEffect(m_plan.effect, m_plan.options);
        m_animator.setActive(flag && m_plan.driver == SymbolStagePlan::Driver::activeFlag, now(), false);
    }
    update();
}

// Cases that return leave the shown symbol alone or, for a new generation, have replaced it
// already. The rest go on below the switch to compare it with the state's displayed symbol.
void SymbolStageView::stateChanged(int raw)
{
    const auto field = static_cast<Field>(raw);
    switch (field) {
    case Field::generation:
        rebuild();
        return;
    case Field::trigger:
        if (m_plan.driver == SymbolStagePlan::Driver::value && m_shown) {
            m_animator.play(now());
            startTicking();
        }
        return;
    case Field::toggledActive:
    case Field::transitionHidden: {
        if (m_plan.driver != SymbolStagePlan::Driver::activeFlag)
            return;
        const bool flag = m_plan.effect.kind == SymbolEffect::Kind::scale ? m_state.toggledActive()
                                                                          : m_state.transitionHidden();
        m_animator.setActive(flag, now(), true);
        startTicking();
        return;
    }
    case Field::choice:
    case Field::continuousRunning:
        // Runs first because the replacement check below depends on the new plan's driver.
        updateEffect();
        break;
    // These only enter the style, which is built afresh at each paint.
    case Field::weight:
    case Field::mode:
    case Field::presentation:
        update();
        return;
    default:
        break;
    }
    // The shown symbol: a flip of the replace pair plays the replacement; any other change of it
    // swaps it without animating.
    const LoadedSymbolRef displayed = m_state.displayedSymbol();
    const bool flipped = m_state.replaceFlipped() != m_replaceFlipped;
    // Stored before the early return, so a flip that leaves the same symbol on show is not
    // mistaken for a new one at a later change.
    m_replaceFlipped = m_state.replaceFlipped();
    if (displayed == m_shown)
        return;
    if (flipped && m_plan.driver == SymbolStagePlan::Driver::contentTransition && m_shown && displayed) {
        // The old symbol's layers are counted before m_shown is overwritten; the animator then
        // needs both counts, the new one through setLayers() and the old one through replace().
        const std::size_t outgoing = stageLayerCount(m_shown);
        m_outgoing = m_shown;
        m_shown = displayed;
        m_animator.setLayers(stageLayerCount(m_shown), stageVariableLayers(m_shown));
        m_animator.replace(outgoing, now());
        startTicking();
        return;
    }
    m_shown = displayed;
    m_outgoing.reset();
    m_animator.setLayers(stageLayerCount(m_shown), stageVariableLayers(m_shown));
    update();
}

SymbolStyle SymbolStageView::styleFor(double pointSize) const
{
    // A temporary configuration lets the stage take its colours and mode through
    // previewSymbolStyle(), the same function the preview cells use.
    PreviewConfig config;
    config.title.clear();
    config.weight = m_state.weight();
    config.scale = PreviewScale::large;
    config.mode = m_state.mode();
    config.textAlongside = false;
    config.colourSource = PreviewColourSource::document;
    config.symbolAlongside = false;
    // Dark is judged from the window colour: a lightness under one half counts as dark.
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    SymbolStyle style
        = previewSymbolStyle(config, config.resolvedColours(m_state.presentation()), pointSize, dark);
    style.variableValue = m_plan.variableValue;
    return style;
}

SymbolStyle SymbolStageView::currentStyle() const
{
    SymbolStyle style = styleFor(SymbolStagePlan::pointSize);
    if (!m_plan.fitsStage || !m_shown || !m_shown->renderer)
        return style;
    // A fitted image fills the padded stage whatever the font size, with room for the effect's
    // motion: a bounce at its height, a wiggle at its widest, a turn at its corners stay in sight.
    const auto ink = m_shown->renderer->measure(style).inkBounds;
    if (ink.isNull() || !(ink.width() > 0) || !(ink.height() > 0))
        return style;
    const double cap = style.pointSize * stageCapHeightPerPoint;
    double reachWidth = ink.width();
    double reachHeight = ink.height();
    // The reach covers the looks of the whole run, not just the current one, so the size is not
    // fitted to a single frame. Ink of 80 by 40 turned by 90 degrees needs 40 by 80, so the reach
    // becomes 80 by 80; in a room of 200 by 100 the fit is min(2.5, 1.25) = 1.25.
    for (const auto& look : m_animator.runAppearances()) {
        const double turn = look.rotation * std::numbers::pi / 180;
        const double cos = std::abs(std::cos(turn));
        const double sin = std::abs(std::sin(turn));
        const double scale = std::abs(look.scale);
        // One infinite value would push the reach to infinity and the fit to zero, so such a look
        // is left out.
        if (!std::isfinite(scale) || !std::isfinite(turn) || !std::isfinite(look.offsetX)
            || !std::isfinite(look.offsetY))
            continue;
        // The offset counts twice because the symbol stays centred: moving it by d to one side
        // needs d of room on both.
        reachWidth = std::max(
            reachWidth, 2 * std::abs(look.offsetX) * cap + scale * (cos * ink.width() + sin * ink.height()));
        reachHeight = std::max(
            reachHeight, 2 * std::abs(look.offsetY) * cap + scale * (sin * ink.width() + cos * ink.height()));
    }
    // At least one point of room, so a stage narrower than its padding still gives a positive fit.
    const double roomWidth = std::max(1.0, width() - 2 * SymbolStagePlan::padding);
    const double roomHeight = std::max(1.0, height() - 2 * SymbolStagePlan::padding);
    const double fit = std::min(roomWidth / reachWidth, roomHeight / reachHeight);
    // Ink and offsets both grow in step with the point size, so one factor fits them together.
    if (std::isfinite(fit) && fit > 0)
        style.pointSize *= fit;
    return style;
}

void SymbolStageView::paintStage(QPainter& painter, const QRectF& area)
{
    if (!m_shown) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No Symbol"));
        return;
    }
    if (!m_shown->renderer)
        return;
    const double pixels = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int pixelWidth = static_cast<int>(std::ceil(area.width() * pixels));
    const int pixelHeight = static_cast<int>(std::ceil(area.height() * pixels));
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;
    // Drawn into a bitmap in device pixels, with the context scaled so that the code below works
    // in points.
    auto context = platform::CairoGraphicsContext::createImage(pixelWidth, pixelHeight);
    if (!context)
        return;
    context->scale(pixels, pixels);
    // One style and one sample serve both symbols: they share the same instant, and the outgoing
    // one is drawn at the size fitted to the shown one.
    const SymbolStyle style = currentStyle();
    const auto frame = m_animator.sample(now());
    const auto drawCentred = [&](const LoadedSymbolRef& symbol, const std::vector<LayerAppearance>& looks) {
        if (!symbol || !symbol->renderer)
            return;
        const auto ink = symbol->renderer->measure(style).inkBounds;
        if (ink.isNull())
            return;
        // The stage is y up here; the ink's middle goes to the stage's middle.
        const platform::Point pen {area.width() / 2 - ink.midX(), area.height() / 2 - ink.midY()};
        symbol->renderer->draw(style, *context, pen, looks);
    };
    // Drawn first, so the incoming symbol lies on top.
    if (m_outgoing && !frame.outgoing.empty())
        drawCentred(m_outgoing, frame.outgoing);
    drawCentred(m_shown, frame.layers);
    const auto image = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (!image)
        return;
    // Wraps the pixels without a copy, so the image has to stay alive until drawImage returns.
    QImage bits(image->premultipliedARGB32().data(), image->width(), image->height(),
        static_cast<qsizetype>(image->stride()), QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(area, bits);
}

void SymbolStageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStage(painter, rect());
}

// Paints the stage as it stands at the clock's current time, without touching the timer. The pixel
// ratio is set before the painter opens because paintStage() takes its resolution from it.
QImage SymbolStageView::renderedImage(double scale)
{
    QImage result(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)),
        QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paintStage(painter, QRectF(0, 0, width(), height()));
    return result;
}

} // namespace OrvaneAppKitWidgets
