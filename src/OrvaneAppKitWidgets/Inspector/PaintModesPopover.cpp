/*
 * Builds three menus from the paint the selection proxy reports and writes each choice back
 * through the same proxy. A rebuild fills each box together with a list of effects, one per row; a
 * user's choice looks up the effect by row, runs it and rebuilds. The effects edit one field of
 * the paint, so the other modes keep their values. The custom colour is the exception in timing:
 * it arrives through callbacks from the shared colour panel, possibly after the popover is gone.
 */
#include "OrvaneAppKitWidgets/Inspector/PaintModesPopover.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"
#include "OrvaneCore/Values/SystemColor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::RGBAColor;
using OrvaneCore::TierAssignment;

enum class PaintModesContent { colour, erase, none };

// The colour argument counts only for the colour content; the other two have fixed pictures. The
// border is drawn after the content, which fills the whole 16 by 16 square and would hide it.
QImage paintModesSwatch(PaintModesContent content, const QColor& colour = {})
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF rect(0, 0, 16, 16);
    switch (content) {
    case PaintModesContent::colour:
        PaintGlyphs::drawColourSwatch(painter, colour, rect);
        break;
    case PaintModesContent::erase:
        PaintGlyphs::drawEraserSwatch(painter, rect);
        break;
    case PaintModesContent::none:
        PaintGlyphs::drawNoPaintSwatch(painter, rect);
        break;
    }
    PaintGlyphs::drawSwatchBorder(painter, rect, QPalette());
    return image;
}

// Expects at least three components, red, green and blue in that order. A fourth is taken as
// alpha; with only three the colour is opaque.
QColor paintModesColour(const platform::Color& colour)
{
    const auto& c = colour.components();
    return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c.size() > 3 ? c[3] : 1));
}

// Decides which variant of the system colours the swatches show. Without a presentation, or with a
// scheme that is neither dark nor custom, the canvas counts as light.
bool paintModesDarkCanvas(const std::optional<OrvaneCore::PresentationContext>& presentation)
{
    if (!presentation)
        return false;
    if (presentation->canvasColourScheme == OrvaneCore::CanvasColorScheme::dark)
        return true;
    if (presentation->canvasColourScheme != OrvaneCore::CanvasColorScheme::custom)
        return false;
    const auto& b = presentation->canvasCustomBackground;
    // A custom background is judged by its weighted brightness, in which green counts most: pure
    // green gives 0.7152 and is light, pure red gives 0.2126 and is dark. Its alpha plays no part.
    return 0.2126 * b.red + 0.7152 * b.green + 0.0722 * b.blue < 0.5;
}

} // namespace

PaintModesPopover::PaintModesPopover(SelectionProxy& proxy, Target target, QWidget* parent)
    : InspectorPopover(parent)
    , m_proxy(proxy)
    , m_target(target)
    , m_mono(new QComboBox(this))
    , m_tier(new QComboBox(this))
    , m_multi(new QComboBox(this))
{
    setObjectName(QStringLiteral("paintModesPopover"));
    // Closing destroys the popover, so whoever keeps a pointer to it needs a guarded one, as the
    // colour row and the custom colour callback have.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const std::array<std::pair<const char*, QComboBox*>, 3> rows {
        {{"Monochrome", m_mono}, {"Hierarchical \u00b7 Palette", m_tier}, {"Multicolour", m_multi}}};
    int line = 0;
    for (const auto& [title, popup] : rows) {
        auto* label = new QLabel(QString::fromUtf8(title), this);
        label->setForegroundRole(QPalette::PlaceholderText);
        popup->setAccessibleName(QString::fromUtf8(title));
        popup->setIconSize(QSize(16, 16));
        // The activated signal comes only from a user's choice, not from setCurrentIndex, so the
        // rebuild that follows a choice cannot start another one. The popup is captured by value
        // because the loop variable is gone when the signal arrives.
        connect(
            popup, &QComboBox::activated, this, [this, popup = popup](int index) { choose(popup, index); });
        grid->addWidget(label, line, 0);
        grid->addWidget(popup, line, 1);
        ++line;
    }
    auto* text = new QLabel(note(target), this);
    text->setWordWrap(true);
    text->setMaximumWidth(260);
    text->setForegroundRole(QPalette::PlaceholderText);
    // After the loop the line is 3, so the note takes the fourth row, across both columns.
    grid->addWidget(text, line, 0, 1, 2);
    outer->addLayout(grid);
    rebuildMenus();
}

QString PaintModesPopover::note(Target target)
{
    switch (target) {
    case Target::fill:
        return QStringLiteral(
            "One value per render mode for the selection's fill. Rows here set only their own "
            "mode; the chooser on the pane applies the standard cross-mode rules.");
    case Target::stroke:
        return QStringLiteral(
            "One value per render mode for the selection's stroke. Rows here set only their "
            "own mode; the chooser on the pane applies the standard cross-mode rules.");
    case Target::compositeLayer:
        break;
    }
    return QStringLiteral(
        "One colour per render mode for the whole layer. Erase makes the composed unit punch through the "
        "layers below in that mode.");
}

// These strings are the proxy's names for the targets, and the same ones by which the colour row
// is told its target.
std::string PaintModesPopover::targetName(Target target)
{
    switch (target) {
    case Target::fill:
        return "fill";
    case Target::stroke:
        return "stroke";
    case Target::compositeLayer:
        break;
    }
    return "layer";
}

std::optional<Paint> PaintModesPopover::currentPaint() const
{
    return m_proxy.shownPaint(targetName(m_target));
}

// The edit works on the paint handed in by the proxy, and the whole paint goes back. A field the
// edit leaves alone therefore keeps its value, which is what limits a row to its own mode.
void PaintModesPopover::change(const std::function<void(Paint&)>& edit)
{
    m_proxy.changePaint(targetName(m_target), [&](Paint paint) {
        edit(paint);
        return paint;
    });
}

// Refills a box and its effect list in step: row n of the box must match entry n of the list,
// because choose() looks effects up by row index.
void PaintModesPopover::fill(QComboBox* popup, std::vector<Item> items)
{
    auto& effects = popup == m_mono ? m_monoEffects : popup == m_tier ? m_tierEffects : m_multiEffects;
    // Clearing and refilling move the current index; the blocker keeps those passing changes from
    // being signalled.
    const QSignalBlocker blocker(popup);
    popup->clear();
    effects.clear();
    int selected = -1;
    int firstItem = -1;
    for (auto& item : items) {
        if (item.separator) {
            popup->insertSeparator(popup->count());
            // A separator takes up a row of the box, so it needs an empty effect; without it every
            // later row would run the effect of its neighbour.
            effects.emplace_back();
            continue;
        }
        // The tick is only in the shown text. The item's data holds the plain title, so it is the
        // same whether the item is on or off.
        const QString title = item.on ? item.title + QStringLiteral("  \u2713") : item.title;
        if (item.image)
            popup->addItem(QIcon(QPixmap::fromImage(*item.image)), title, item.title);
        else
            popup->addItem(title, item.title);
        effects.push_back(std::move(item.run));
        const int index = popup->count() - 1;
        if (firstItem < 0)
            firstItem = index;
        // If several items are on, the first one becomes current.
        if (item.on && selected < 0)
            selected = index;
    }
    // With nothing on, the first real item is shown, though without a tick. An empty menu gives
    // index 0, which the box has no row for.
    popup->setCurrentIndex(selected >= 0 ? selected : std::max(firstItem, 0));
}

void PaintModesPopover::rebuildMenus()
{
    // Without a paint to show, the menus are still filled, with the default paint's assignments
    // ticked.
    const Paint paint = currentPaint().value_or(Paint::defaultPaint());
    std::optional<OrvaneCore::PresentationContext> presentation;
    if (auto viewModel = m_proxy.tracker().currentViewModel())
        presentation = viewModel->presentation().resolvedPresentation();
    // How a colour looks depends on the presentation, so without one the item gets no picture and
    // shows as text alone.
    const auto swatchOf = [&](RGBAColor colour) -> std::optional<QImage> {
        if (!presentation)
            return std::nullopt;
        return paintModesSwatch(
            PaintModesContent::colour, paintModesColour(SwatchColours::swatchColour(colour, *presentation)));
    };
    const QImage erase = paintModesSwatch(PaintModesContent::erase);
    const QImage none = paintModesSwatch(PaintModesContent::none);
    // Guards the custom colour callback, which can outlive the popover; it turns null when the
    // popover is destroyed.
    QPointer<PaintModesPopover> self(this);

    // The effects made here and in the two similar helpers below hold a plain pointer to the
    // popover. That suffices because they are stored in its own lists and run from choose().
    const auto mono = [&](MonoAssignment assignment) {
        return [this, assignment] { change([&](Paint& p) { p.monochrome = assignment; }); };
    };
    fill(m_mono,
        {{m_target == Target::compositeLayer ? QStringLiteral("Fill") : QStringLiteral("Solid"), false,
             paint.monochrome == MonoAssignment::solid,
             presentation ? swatchOf(presentation->monochromeColour) : std::nullopt,
             mono(MonoAssignment::solid)},
            {QStringLiteral("Erase"), false, paint.monochrome == MonoAssignment::erase, erase,
                mono(MonoAssignment::erase)},
            {QStringLiteral("None"), false, paint.monochrome == MonoAssignment::none, none,
                mono(MonoAssignment::none)}});

    const auto tier = [&](TierAssignment assignment) {
        return [this, assignment] { change([&](Paint& p) { p.hierarchical = assignment; }); };
    };
    const auto hierarchical = [&](double opacity) -> std::optional<QImage> {
        if (!presentation)
            return std::nullopt;
        RGBAColor colour = presentation->hierarchicalColour;
        // The tier scales the alpha the colour already has: at 0.8, secondary shows 0.4 and
        // tertiary 0.2.
        colour.alpha *= opacity;
        return swatchOf(colour);
    };
    fill(m_tier,
        {{QStringLiteral("Primary"), false, paint.hierarchical == TierAssignment::primary, hierarchical(1),
             tier(TierAssignment::primary)},
            {QStringLiteral("Secondary"), false, paint.hierarchical == TierAssignment::secondary,
                hierarchical(0.5), tier(TierAssignment::secondary)},
            {QStringLiteral("Tertiary"), false, paint.hierarchical == TierAssignment::tertiary,
                hierarchical(0.25), tier(TierAssignment::tertiary)},
            {QStringLiteral("Erase"), false, paint.hierarchical == TierAssignment::erase, erase,
                tier(TierAssignment::erase)},
            {QStringLiteral("None"), false, paint.hierarchical == TierAssignment::none, none,
                tier(TierAssignment::none)}});

    const auto multi = [&](MultiAssignment assignment) {
        return [this, assignment] { change([&](Paint& p) { p.multicolour = assignment; }); };
    };
    // Needed only for the system colours. They get a swatch even without a presentation, then in
    // the light variant.
    const bool dark = paintModesDarkCanvas(presentation);
    std::vector<Item> items;
    items.push_back({QStringLiteral("Accent (tint)"), false,
        paint.multicolour.kind() == MultiAssignment::Kind::tint,
        presentation ? swatchOf(presentation->tintColour) : std::nullopt, multi(MultiAssignment::tint())});
    // This separator is row 1, so n system colours fill rows 2 to n + 1. Custom follows at n + 2,
    // another separator at n + 3, Erase at n + 4 and None at n + 5.
    items.push_back({{}, true, false, std::nullopt, {}});
    for (const auto& [colour, raw] : platform::RawValueCases<OrvaneCore::SystemColor>::cases) {
        const auto rgba = OrvaneCore::rgba(colour, dark);
        items.push_back({ColourMenu::title(colour), false, paint.multicolour.systemColour() == colour,
            paintModesSwatch(PaintModesContent::colour,
                QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), 1)),
            multi(MultiAssignment::system(colour))});
    }
    const auto custom = paint.multicolour.colourValue();
    std::optional<QImage> customImage;
    if (custom)
        customImage = swatchOf(*custom);
    // The panel's callback takes the target name and the proxy's address rather than the popover,
    // so it can still write the paint after the popover has closed. The proxy itself has to live
    // as long as the callback can be called.
    const std::string target = targetName(m_target);
    SelectionProxy* proxy = &m_proxy;
    items.push_back({QStringLiteral("Custom\u2026"), false, custom.has_value(), customImage,
        [proxy, target, self, custom] {
            // Stays empty when the paint has no custom colour, so the panel is given no starting
            // colour.
            std::optional<QColor> initial;
            if (custom)
                initial = QColor::fromRgbF(
                    float(custom->red), float(custom->green), float(custom->blue), float(custom->alpha));
            ColourPanelSession::shared().begin(
                initial, [proxy, target, self](double r, double g, double b, double a) {
                    proxy->changePaint(target, [&](Paint paint) {
                        paint.multicolour = MultiAssignment::colour({r, g, b, a});
                        return paint;
                    });
                    // Only the refresh of the menus depends on the popover; the colour has been
                    // written by now either way.
                    if (self)
                        self->rebuildMenus();
                });
        }});
    items.push_back({{}, true, false, std::nullopt, {}});
    items.push_back({QStringLiteral("Erase"), false, paint.multicolour.kind() == MultiAssignment::Kind::erase,
        erase, multi(MultiAssignment::erase())});
    items.push_back({QStringLiteral("None"), false, paint.multicolour.kind() == MultiAssignment::Kind::none,
        none, multi(MultiAssignment::none())});
    fill(m_multi, std::move(items));
}

void PaintModesPopover::choose(QComboBox* popup, int index)
{
    const auto& effects = popup == m_mono ? m_monoEffects : popup == m_tier ? m_tierEffects : m_multiEffects;
    // An index outside the list runs nothing, and neither does a separator's empty effect.
    if (index >= 0 && std::size_t(index) < effects.size()) {
        // The effect may rebuild the menus, which replaces the list it came from.
        auto run = effects[std::size_t(index)];
        if (run)
            run();
    }
    // Runs even when nothing was changed: the box already shows the row the user picked, and the
    // rebuild sets it back to the assignment actually in force, for example while no custom colour
    // has been picked yet.
    rebuildMenus();
}

} // namespace OrvaneAppKitWidgets
