/*
 * Draws the fill and stroke wells and turns clicks, menu choices and colour picks into paint
 * changes. The bound fields are copies of proxy values, taken by reloadFromProxy at construction
 * and again when a change names one of the wells' keys; drawing, tool tips, menus and
 * accessibility values read those copies. Changes leave through m_services: an index to the proxy,
 * a multicolour assignment to applyPaint, swap and reset to the current view model. regionRect is
 * the one geometry behind drawing, hit testing and accessibility frames, so editing it moves them
 * together.
 */
#include "OrvaneAppKitWidgets/Palettes/PaintWellsControl.h"

#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"
#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/PaintKeys.h"
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneCore/Values/CanvasColorScheme.h"
#include "OrvaneCore/Values/PaintAssignment.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Responder.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// The filter for proxy notifications. It has to name each key that reloadFromProxy reads: a key
// read there but absent here would leave the wells stale when it alone changes.
constexpr std::string_view paintWellKeys[]
    = {PaintKeys::fillSwatches, PaintKeys::strokeSwatches, PaintKeys::fillSelectedIndex,
        PaintKeys::strokeSelectedIndex, PaintKeys::fillDisclosureIndex, PaintKeys::strokeDisclosureIndex,
        PaintKeys::swatchTooltips, PaintKeys::fillSupported, PaintKeys::strokeSupported};

// Positions in the result must match the proxy's swatch indexes. So one entry that is not a
// colour, or has fewer than four components, empties the whole result; skipping it would shift the
// later swatches under the wrong index. A value that is not a list gives an empty result too.
std::vector<QColor> paintWellColours(const InspectorValue& value)
{
    std::vector<QColor> colours;
    const auto* list = std::get_if<InspectorValue::List>(&value.storage);
    if (!list)
        return colours;
    for (const auto& entry : *list) {
        const auto* colour = std::get_if<platform::Color>(&entry.storage);
        if (!colour)
            return {};
        // The components are read by position as red, green, blue and alpha, so the colour has to
        // be in sRGB before they are taken.
        const auto c = colour->convertedToSRGB();
        const auto& components = c.components();
        if (components.size() < 4)
            return {};
        colours.push_back(
            QColor::fromRgbF(static_cast<float>(components[0]), static_cast<float>(components[1]),
                static_cast<float>(components[2]), static_cast<float>(components[3])));
    }
    return colours;
}

// All or nothing, as for the colours: string i names swatch i, so dropping a single bad entry
// would misname the ones after it.
std::vector<std::string> paintWellStrings(const InspectorValue& value)
{
    std::vector<std::string> strings;
    const auto* list = std::get_if<InspectorValue::List>(&value.storage);
    if (!list)
        return strings;
    for (const auto& entry : *list) {
        const auto* text = std::get_if<std::string>(&entry.storage);
        if (!text)
            return {};
        strings.push_back(*text);
    }
    return strings;
}

// The caller picks the fallback for markers, none and anything that is not a number: mixedIndex
// for a selection, -1 for a disclosure index.
std::int64_t paintWellIndex(const InspectorValue& value, std::int64_t otherwise)
{
    if (value.isMarker() || value.isNone() || !value.isNumber())
        return otherwise;
    return static_cast<std::int64_t>(*value.number());
}

// The label colour at a tenth of its strength. The palette is read on each call, so a changed
// application palette shows at the next repaint.
QColor paintWellTertiaryFill()
{
    QColor colour = QApplication::palette().color(QPalette::WindowText);
    colour.setAlphaF(0.1F);
    return colour;
}

QColor paintWellSeparator()
{
    QColor colour = QApplication::palette().color(QPalette::WindowText);
    colour.setAlphaF(0.3F);
    return colour;
}

// The half-pixel inset puts a line of width 1 wholly inside the rectangle under antialiasing. For
// a rectangle from x 8 to 38 the line runs at 8.5 and 37.5 and fills the pixel columns 8 and 37;
// without the inset it would blur across two columns.
void paintWellBorder(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(paintWellSeparator(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A red diagonal from the inset bottom left to the inset top right.
void paintWellNoPaintSlash(QPainter& painter, const QRectF& rect)
{
    // The inset of 2 keeps the ends of the 2 wide line within the rectangle. In a 30 by 30 well at
    // the origin it runs from (2, 28) to (28, 2).
    const QRectF inset = rect.adjusted(2, 2, -2, -2);
    painter.setPen(QPen(QColor(255, 59, 48), 2));
    painter.drawLine(inset.bottomLeft(), inset.topRight());
}

// An eraser drawn in the label colour into a square of 0.62 of the rectangle's height.
void paintWellEraserMark(QPainter& painter, const QRectF& rect)
{
    // For a 30 high well the side is 18.6, which makes the body about 15.6 by 8.2.
    const double side = 0.62 * rect.height();
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    // With the origin at the box's centre, the rotation turns the body about its own middle. The
    // save and restore around it keep the transform from reaching what is drawn next.
    painter.translate(box.center());
    painter.rotate(-35);
    const QRectF body(-side * 0.42, -side * 0.22, side * 0.84, side * 0.44);
    painter.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 1.5, 1.5);
    painter.drawLine(QPointF(body.left() + body.width() * 0.4, body.top()),
        QPointF(body.left() + body.width() * 0.4, body.bottom()));
    painter.restore();
}

// A 16 by 16 icon with a clear margin of one pixel. The outline is given as 13 by 13 because
// drawRect with a pen of width 1 covers one pixel more than the size it is given, so it ends on
// the same pixels as the 14 by 14 fill.
QIcon paintWellSwatchIcon(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(1, 1, 14, 14), colour);
    painter.setPen(paintWellSeparator());
    painter.drawRect(QRect(1, 1, 13, 13));
    return QIcon(pixmap);
}

// The target name passed to applyPaint, which takes a string and not a Side.
const char* paintWellTarget(PaintWellsControl::Side side)
{
    return side == PaintWellsControl::Side::fill ? "fill" : "stroke";
}

} // namespace

// The observer is registered before the first load, and both use m_services because the services
// argument has been moved from. Without a proxy nothing is loaded: the indexes stay mixed and both
// sides stay disabled.
PaintWellsControl::PaintWellsControl(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    // Before anything asks for the control's accessible interface (naming it does), which is then
    // kept for the control's life.
    installControlRegionGroupAccessibility();
    setObjectName(QStringLiteral("paintWells"));
    setFixedSize(56, 48);
    setAccessibleName(QStringLiteral("Fill and Stroke"));
    setMouseTracking(false);
    if (m_services.proxy) {
        m_observation = m_services.proxy->observe([this](const InspectorKeySource::Change& change) {
            for (const auto& key : change.notifiedKeys)
                if (std::find(std::begin(paintWellKeys), std::end(paintWellKeys), key)
                    != std::end(paintWellKeys)) {
                    // One reload reads the whole set of keys, so the loop stops at the first match
                    // however many of them the change names.
                    reloadFromProxy();
                    return;
                }
        });
        reloadFromProxy();
    }
}

// The colour panel is shared, so it is touched only if this control ever began a custom colour,
// and its target is cleared only while that is still this control. Another control may have taken
// the panel over since.
PaintWellsControl::~PaintWellsControl()
{
    if (!m_customColourSide)
        return;
    auto& panel = SharedColourPanel::shared();
    if (panel.target() == this)
        panel.clearTarget();
}

// Replaces the bound fields as a set and schedules a repaint. A menu that is already open is not
// rebuilt: it keeps the titles and check marks it was made with. The tool tips are one list used
// by both sides.
void PaintWellsControl::reloadFromProxy()
{
    auto* proxy = m_services.proxy;
    if (!proxy)
        return;
    fillSwatches = paintWellColours(proxy->value(PaintKeys::fillSwatches));
    strokeSwatches = paintWellColours(proxy->value(PaintKeys::strokeSwatches));
    fillSelectedIndex = paintWellIndex(proxy->value(PaintKeys::fillSelectedIndex), mixedIndex);
    strokeSelectedIndex = paintWellIndex(proxy->value(PaintKeys::strokeSelectedIndex), mixedIndex);
    // A negative disclosure index makes paintMenu list the plain swatches, so a missing value
    // falls back to that form and not to the multicolour one.
    fillDisclosureIndex = paintWellIndex(proxy->value(PaintKeys::fillDisclosureIndex), -1);
    strokeDisclosureIndex = paintWellIndex(proxy->value(PaintKeys::strokeDisclosureIndex), -1);
    tooltips = paintWellStrings(proxy->value(PaintKeys::swatchTooltips));
    // Support may arrive as a bool or as a number, where anything but 0 means yes. Other values,
    // such as none, disable the side.
    const auto flag = [](const InspectorValue& value) {
        const auto* held = std::get_if<bool>(&value.storage);
        return held ? *held : (value.isNumber() && *value.number() != 0);
    };
    fillEnabled = flag(proxy->value(PaintKeys::fillSupported));
    strokeEnabled = flag(proxy->value(PaintKeys::strokeSupported));
    update();
}

QRect PaintWellsControl::regionRect(Region region) const
{
    // The regions are given with the origin at the bottom left; the widget's is at the top left.
    const int w = width();
    const int h = height();
    // Turns a y measured from the bottom into one measured from the top. At the fixed size of 56
    // by 48 this gives fill (8, 0, 30, 30), stroke (26, 18, 30, 30), swap (41, 1, 14, 14) and
    // defaults (0, 33, 15, 15), each as x, y, width, height.
    const auto flipped
        = [h](int x, int y, int width, int height) { return QRect(x, h - y - height, width, height); };
    switch (region) {
    case Region::fill:
        return flipped(8, h - 30, 30, 30);
    case Region::stroke:
        return flipped(w - 30, 0, 30, 30);
    case Region::swap:
        return flipped(w - 15, h - 15, 14, 14);
    case Region::defaults:
        break;
    }
    return flipped(0, 0, 15, 15);
}

std::optional<PaintWellsControl::Region> PaintWellsControl::regionAt(QPoint point) const
{
    // The order settles overlaps. The wells share the square from (26, 18) to (37, 29), so a click
    // at (30, 20) is in both and goes to fill, which paintEvent draws on top.
    for (const Region region : {Region::swap, Region::defaults, Region::fill, Region::stroke})
        if (regionRect(region).contains(point))
            return region;
    return std::nullopt;
}

// An empty string means that the point is in no region; event() relies on this both to hide the
// tip and to know that regionAt has a value. Disabled regions still have a tip.
std::string PaintWellsControl::toolTip(QPoint point) const
{
    const auto region = regionAt(point);
    if (!region)
        return "";
    switch (*region) {
    case Region::swap:
        return "Swap Fill and Stroke (\u21E7X)";
    case Region::defaults:
        return "Default Fill and Stroke (D)";
    case Region::fill:
        return "Fill";
    case Region::stroke:
        break;
    }
    return "Stroke";
}

// The two special indexes are tested before the range check, which would otherwise report them as
// mixed. mixedIndex, being negative, ends there, and so does an index past the names: with three
// tool tips, 2 gives the third and 3 gives "Mixed".
std::string PaintWellsControl::accessibilityValue(std::int64_t selectedIndex) const
{
    if (selectedIndex == -2)
        return "None";
    if (selectedIndex == -1)
        return "Erase";
    if (selectedIndex < 0 || selectedIndex >= static_cast<std::int64_t>(tooltips.size()))
        return "Mixed";
    return tooltips[static_cast<std::size_t>(selectedIndex)];
}

QString PaintWellsControl::accessibilityGroupName() const
{
    return QStringLiteral("Fill and Stroke");
}

std::vector<ControlRegionAccessibilityElement> PaintWellsControl::accessibilityChildren()
{
    // A press may come after the control is gone or after its values changed, since the elements
    // are held by the caller. The closures therefore go through a guarded pointer and test the
    // enabled flags again instead of trusting the enabled state stored in the element.
    const QPointer<PaintWellsControl> self(this);
    const auto element
        = [](const char* label, const QRect& frame, bool enabled, std::function<void()> press) {
              ControlRegionAccessibilityElement made;
              made.role = ControlRegionAccessibilityElement::Role::button;
              made.label = QString::fromUtf8(label);
              made.frame = QRectF(frame);
              made.enabled = enabled;
              made.onPress = std::move(press);
              return made;
          };
    const QRect fill = regionRect(Region::fill);
    const QRect stroke = regionRect(Region::stroke);
    const bool either = fillEnabled || strokeEnabled;
    std::vector<ControlRegionAccessibilityElement> regions {
        element("Fill", fill, fillEnabled,
            [self, fill] {
                if (self && self->fillEnabled)
                    self->popUpPaintMenu(Side::fill, fill.center());
            }),
        element("Stroke", stroke, strokeEnabled,
            [self, stroke] {
                if (self && self->strokeEnabled)
                    self->popUpPaintMenu(Side::stroke, stroke.center());
            }),
        element("Swap Fill and Stroke", regionRect(Region::swap), either,
            [self] {
                if (self && (self->fillEnabled || self->strokeEnabled))
                    self->swapPaints();
            }),
        element("Default Fill and Stroke", regionRect(Region::defaults), either,
            [self] {
                if (self && (self->fillEnabled || self->strokeEnabled))
                    self->resetPaints();
            }),
    };
    // The positions used from here on follow the order of the list above: fill, stroke, swap,
    // defaults. Reordering that list means changing these too.
    regions[0].valueText = QString::fromStdString(accessibilityValue(fillSelectedIndex));
    regions[1].valueText = QString::fromStdString(accessibilityValue(strokeSelectedIndex));
    // The swap and default controls lie over the wells' corners.
    regions[2].liesOnTop = regions[3].liesOnTop = true;
    return regions;
}

// The side whose context menu belongs at the point. The swap and default controls, a disabled well
// and the space between regions have none. Where the wells overlap the answer is fill's alone: if
// fill is disabled there, the stroke well is not tried.
std::optional<PaintWellsControl::Side> PaintWellsControl::menuSide(QPoint point) const
{
    const auto region = regionAt(point);
    if (region == Region::fill && fillEnabled)
        return Side::fill;
    if (region == Region::stroke && strokeEnabled)
        return Side::stroke;
    return std::nullopt;
}

// The view model is asked for at the time of the call, so the swap goes to the document that is
// current then, and the shared pointer holds it through the command. The enabled flags are not
// tested here; mouse and accessibility presses test them before calling.
void PaintWellsControl::swapPaints()
{
    const auto viewModel = m_services.currentViewModel ? m_services.currentViewModel() : nullptr;
    if (!m_services.proxy || !viewModel)
        return;
    WholeStylePaintCommands(*viewModel).swapFillAndStroke();
}

void PaintWellsControl::resetPaints()
{
    const auto viewModel = m_services.currentViewModel ? m_services.currentViewModel() : nullptr;
    if (!m_services.proxy || !viewModel)
        return;
    WholeStylePaintCommands(*viewModel).resetToDefaultPaints();
    // The refresh has to follow the command, so that the keys are read from the paints it has set.
    if (m_services.refreshAllKeys)
        m_services.refreshAllKeys();
}

// Writes the index and leaves the control's own fields alone. They follow when the proxy reports
// the key as changed and the observer reloads.
void PaintWellsControl::choose(Side side, std::int64_t index)
{
    if (m_services.proxy)
        m_services.proxy->setValue(
            side == Side::fill ? PaintKeys::fillSelectedIndex : PaintKeys::strokeSelectedIndex, index);
}

// Builds a menu from the values bound at this moment. It has no parent, so the returned pointer is
// its owner, while the connections use the control as context and end with it. The index of a
// choice is what choose() writes: a swatch position, -1 for Erase or -2 for None.
std::unique_ptr<QMenu> PaintWellsControl::paintMenu(Side side)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("paintMenu"));
    const auto& swatches = side == Side::fill ? fillSwatches : strokeSwatches;
    const auto selected = side == Side::fill ? fillSelectedIndex : strokeSelectedIndex;
    const auto disclosure = side == Side::fill ? fillDisclosureIndex : strokeDisclosureIndex;
    const auto swatchIcon = paintWellSwatchIcon;
    const auto addChoice
        = [&](const QString& title, std::int64_t index, const std::optional<QColor>& colour) {
              auto* action = menu->addAction(title);
              if (colour)
                  action->setIcon(swatchIcon(*colour));
              action->setCheckable(true);
              // With a mixed selection no choice matches and nothing is checked, which
              // popUpPaintMenu also handles.
              action->setChecked(index == selected);
              connect(action, &QAction::triggered, this, [this, side, index] { choose(side, index); });
          };
    // Without a disclosure index each swatch gets an item, with an empty title if the names run
    // short. With one, only the first swatch is offered by index; the system colours and the
    // custom colour follow as assignments.
    if (disclosure < 0) {
        for (std::size_t index = 0; index < swatches.size(); ++index)
            addChoice(index < tooltips.size() ? QString::fromStdString(tooltips[index]) : QString(),
                static_cast<std::int64_t>(index), swatches[index]);
    } else {
        addChoice(
            tooltips.empty() ? QStringLiteral("Accent (tint)") : QString::fromStdString(tooltips.front()), 0,
            swatches.empty() ? std::nullopt : std::optional<QColor>(swatches.front()));
        appendMulticolourChoices(*menu, side);
    }
    menu->addSeparator();
    addChoice(QStringLiteral("Erase"), -1, std::nullopt);
    addChoice(QStringLiteral("None"), -2, QColor(Qt::white));
    return menu;
}

std::shared_ptr<OrvaneViewModel> PaintWellsControl::viewModel() const
{
    return m_services.currentViewModel ? m_services.currentViewModel() : nullptr;
}

// Compares each paint with the first one, so a single different object is enough for no common
// value. The result only decides which multicolour item is checked.
std::optional<OrvaneCore::MultiAssignment> PaintWellsControl::commonAssignment(Side side) const
{
    const auto viewModel = this->viewModel();
    if (!m_services.proxy || !viewModel)
        return std::nullopt;
    const auto paints = PaintEditing::shownPaints(
        *viewModel, side == Side::fill ? PaintEditing::Side::fill : PaintEditing::Side::stroke);
    if (paints.empty())
        return std::nullopt;
    for (const auto& paint : paints)
        if (!(paint.multicolour == paints.front().multicolour))
            return std::nullopt;
    return paints.front().multicolour;
}

// Falls back to light without a view model. A custom background is judged by its weighted
// brightness, in which green counts most: pure blue gives 0.0722 and is dark, pure green gives
// 0.7152 and is light.
bool PaintWellsControl::showsDarkColours() const
{
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return false;
    const auto presentation = viewModel->presentation().resolvedPresentation();
    if (presentation.canvasColourScheme == OrvaneCore::CanvasColorScheme::dark)
        return true;
    if (presentation.canvasColourScheme != OrvaneCore::CanvasColorScheme::custom)
        return false;
    const auto& background = presentation.canvasCustomBackground;
    return 0.2126 * background.red + 0.7152 * background.green + 0.0722 * background.blue < 0.5;
}

// These items do not go through choose(): they hand applyPaint an assignment, and a system colour
// is passed as itself and not as the red, green and blue shown in its icon. The icons use the form
// that suits the canvas and are always opaque.
void PaintWellsControl::appendMulticolourChoices(QMenu& menu, Side side)
{
    menu.addSeparator();
    const auto common = commonAssignment(side);
    const bool dark = showsDarkColours();
    for (const auto& [colour, raw] : platform::RawValueCases<OrvaneCore::SystemColor>::cases) {
        const auto rgba = OrvaneCore::rgba(colour, dark);
        auto* action
            = menu.addAction(paintWellSwatchIcon(QColor::fromRgbF(static_cast<float>(rgba.red),
                                 static_cast<float>(rgba.green), static_cast<float>(rgba.blue), 1.0F)),
                QString::fromStdString(OrvaneCore::displayName(colour)));
        action->setCheckable(true);
        action->setChecked(common && common->kind() == OrvaneCore::MultiAssignment::Kind::system
            && common->systemColour() == colour);
        // A plain copy for the lambda, because capturing a structured binding directly is not
        // allowed before C++20.
        const OrvaneCore::SystemColor chosen = colour;
        connect(action, &QAction::triggered, this, [this, side, chosen] {
            if (m_services.proxy && m_services.applyPaint)
                m_services.applyPaint(OrvaneCore::MultiAssignment::system(chosen), paintWellTarget(side));
        });
    }
    auto* custom = menu.addAction(QStringLiteral("Custom\u2026"));
    custom->setCheckable(true);
    custom->setChecked(common && common->kind() == OrvaneCore::MultiAssignment::Kind::colour);
    connect(custom, &QAction::triggered, this, [this, side] { beginCustomColour(side); });
}

// Sends the shared panel's colours to one side. The side is stored because the panel's callback
// brings nothing but a colour; starting again for the other side redirects later picks there.
// Without a view model the panel opens with the colour it already has.
void PaintWellsControl::beginCustomColour(Side side)
{
    if (!m_services.proxy)
        return;
    m_customColourSide = side;
    auto& panel = SharedColourPanel::shared();
    // The panel may outlive the control; a colour picked after it went is dropped.
    panel.setTarget(this, [self = QPointer<PaintWellsControl>(this)](const QColor& colour) {
        if (self)
            self->customColourPicked(colour);
    });
    // The panel starts on the colour the side's paints show in multicolour.
    if (const auto viewModel = this->viewModel()) {
        const auto colour = SwatchColours::commonMulticolourColour(
            PaintEditing::shownPaints(
                *viewModel, side == Side::fill ? PaintEditing::Side::fill : PaintEditing::Side::stroke),
            viewModel->presentation().resolvedPresentation());
        // The alpha is clamped because fromRgbF returns an invalid colour when alpha is outside 0
        // to 1.
        panel.setColour(QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue),
            float(std::clamp(colour.alpha, 0.0, 1.0))));
    }
    panel.orderFront();
}

// Runs for each colour the panel reports and applies it to the side chosen last. The colour may
// come in another model such as HSV, so it is converted to RGB before its components are read.
void PaintWellsControl::customColourPicked(const QColor& colour)
{
    if (!m_customColourSide || !colour.isValid() || !m_services.proxy || !m_services.applyPaint)
        return;
    const QColor rgb = colour.toRgb();
    if (!rgb.isValid())
        return;
    m_services.applyPaint(
        OrvaneCore::MultiAssignment::colour({rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()}),
        paintWellTarget(*m_customColourSide));
}

// Extends paintMenu with commands that concern both paints or the whole style. Swap and reset are
// not disabled here, since contextMenuEvent opens this menu only over an enabled well.
std::unique_ptr<QMenu> PaintWellsControl::contextMenu(Side side)
{
    auto menu = paintMenu(side);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Swap Fill and Stroke")), &QAction::triggered, this,
        [this] { swapPaints(); });
    connect(menu->addAction(QStringLiteral("Reset to Defaults")), &QAction::triggered, this,
        [this] { resetPaints(); });
    menu->addSeparator();
    auto* target = m_services.styleCommandTarget ? m_services.styleCommandTarget() : nullptr;
    for (const auto& [title, action] :
        {std::pair {"Copy Style", "copyStyle:"}, std::pair {"Paste Style", "pasteStyle:"}}) {
        auto* item = menu->addAction(QString::fromLatin1(title));
        item->setEnabled(target != nullptr);
        // The target is looked up again when the item is triggered, as it may have changed or gone
        // since the menu was built. The action name is copied into a string that the lambda owns.
        connect(item, &QAction::triggered, this, [this, name = std::string(action)] {
            if (auto* responder = m_services.styleCommandTarget ? m_services.styleCommandTarget() : nullptr) {
                platform::MenuItem sender("", name);
                responder->performAction(name, &sender);
            }
        });
    }
    return menu;
}

// popup() returns at once, so the menu has to be held by the control while it is open. Assigning
// the new one destroys the menu shown before.
void PaintWellsControl::popUpPaintMenu(Side side, QPoint at)
{
    m_shownMenu = paintMenu(side);
    QAction* placed = nullptr;
    for (auto* action : m_shownMenu->actions())
        if (action->isChecked()) {
            placed = action;
            break;
        }
    // popup() puts the given action at the given position. Moving that position left by 24 and up
    // by 11 brings the checked item under the pointer instead of its corner: a click at (23, 15)
    // places it at (-1, 4). With nothing checked the menu opens at the click.
    const QPoint where = placed ? at + QPoint(-24, -11) : at;
    m_shownMenu->popup(mapToGlobal(where), placed);
}

void PaintWellsControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Accepted before any test, so that a press on a gap, on a disabled region or with another
    // button does not go on to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const auto region = regionAt(at);
    if (!region)
        return;
    const bool either = fillEnabled || strokeEnabled;
    switch (*region) {
    case Region::swap:
        if (either)
            swapPaints();
        return;
    case Region::defaults:
        if (either)
            resetPaints();
        return;
    case Region::fill:
        if (fillEnabled)
            popUpPaintMenu(Side::fill, at);
        return;
    case Region::stroke:
        if (strokeEnabled)
            popUpPaintMenu(Side::stroke, at);
        return;
    }
}

void PaintWellsControl::contextMenuEvent(QContextMenuEvent* event)
{
    const auto side = menuSide(event->pos());
    // Accepted even where no menu is due, which keeps the parent from showing its own menu over
    // the wells.
    event->accept();
    if (!side)
        return;
    m_shownMenu = contextMenu(*side);
    m_shownMenu->popup(event->globalPos());
}

bool PaintWellsControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto tip = toolTip(help->pos());
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(
                help->globalPos(), QString::fromStdString(tip), this, regionRect(*regionAt(help->pos())));
        return true;
    }
    return QWidget::event(event);
}

void PaintWellsControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke well goes first because the fill well lies over its upper left corner.
    drawStrokeWell(painter, regionRect(Region::stroke));
    drawFillWell(painter, regionRect(Region::fill));
    drawSwapControl(painter, regionRect(Region::swap));
    drawDefaultControl(painter, regionRect(Region::defaults));
}

void PaintWellsControl::drawStrokeWell(QPainter& painter, const QRect& well)
{
    painter.save();
    painter.setOpacity(strokeEnabled ? 1.0 : 0.4);
    const QRectF outer(well);
    // The 8 wide band leaves a hole of 14 by 14 in the 30 by 30 well. With the odd-even rule the
    // area inside both rectangles counts as outside, so the hole is not painted.
    const QRectF hole = outer.adjusted(8, 8, -8, -8);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(outer);
    ring.addRect(hole);
    const auto index = strokeSelectedIndex;
    if (index == -2) {
        painter.fillPath(ring, Qt::white);
        paintWellNoPaintSlash(painter, outer);
    } else if (index >= 0 && index < static_cast<std::int64_t>(strokeSwatches.size())) {
        // The range check keeps an index that has run ahead of the swatch list from reading past
        // its end; such an index, mixed and Erase share the faint fill below.
        painter.fillPath(ring, strokeSwatches[static_cast<std::size_t>(index)]);
    } else {
        painter.fillPath(ring, paintWellTertiaryFill());
    }
    paintWellBorder(painter, outer);
    paintWellBorder(painter, hole);
    // Drawn after the borders so that the mark lies over the ring and the hole's outline. It is
    // also what tells Erase from a mixed stroke, as both have the same faint fill.
    if (index == -1)
        paintWellEraserMark(painter, outer);
    painter.restore();
}

// Reads the index as drawStrokeWell does: Erase, None, a swatch, and the faint fill without a mark
// for anything else, including mixed. Saving the painter keeps the dimming of an unsupported fill
// from the controls drawn after it.
void PaintWellsControl::drawFillWell(QPainter& painter, const QRect& well)
{
    painter.save();
    painter.setOpacity(fillEnabled ? 1.0 : 0.4);
    const QRectF rect(well);
    const auto index = fillSelectedIndex;
    if (index == -1) {
        painter.fillRect(rect, paintWellTertiaryFill());
        // Over the stroke well, the fill well hides what it covers.
        paintWellEraserMark(painter, rect);
    } else if (index == -2) {
        painter.fillRect(rect, Qt::white);
        paintWellNoPaintSlash(painter, rect);
    } else if (index >= 0 && index < static_cast<std::int64_t>(fillSwatches.size())) {
        painter.fillRect(rect, fillSwatches[static_cast<std::size_t>(index)]);
    } else {
        painter.fillRect(rect, paintWellTertiaryFill());
    }
    paintWellBorder(painter, rect);
    painter.restore();
}

void PaintWellsControl::drawSwapControl(QPainter& painter, const QRect& control)
{
    painter.save();
    const QColor colour = QApplication::palette().color(QPalette::PlaceholderText);
    // The arc's centre is the control's bottom-left corner moved in by 2, in y-up terms.
    const QPointF centre(control.left() + 2, control.bottom() + 1 - 2);
    const double radius = 7;
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // Angles start at three o'clock and grow anticlockwise, so the arc runs clockwise from the
    // top, (43, 6), to the right, (50, 13). Without arcMoveTo a line would be drawn from the
    // path's origin to the arc.
    arc.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90);
    arc.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90, -90);
    painter.drawPath(arc);
    // The direction must have length 1, as it scales the 4.5 long head and, turned by a right
    // angle, its half width of 2.25. The first head has its tip at (41, 6) and its base from
    // (45.5, 3.75) to (45.5, 8.25).
    const auto head = [&](QPointF tip, QPointF direction) {
        const QPointF normal(-direction.y(), direction.x());
        QPolygonF triangle(
            {tip, tip - 4.5 * direction + 2.25 * normal, tip - 4.5 * direction - 2.25 * normal});
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(triangle);
    };
    head(QPointF(centre.x() - 2, centre.y() - radius), QPointF(-1, 0));
    head(QPointF(centre.x() + radius, centre.y() + 2), QPointF(0, 1));
    painter.restore();
}

void PaintWellsControl::drawDefaultControl(QPainter& painter, const QRect& control)
{
    painter.save();
    painter.setOpacity(fillEnabled || strokeEnabled ? 1.0 : 0.4);
    // The back square sits right and lower, the front square left and higher.
    const QRectF back(control.left() + 3, control.bottom() + 1 - 9, 9, 9);
    const QRectF front(control.left(), control.bottom() + 1 - 3 - 9, 9, 9);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(back);
    ring.addRect(back.adjusted(3, 3, -3, -3));
    // The ring shows the first stroke swatch whatever stroke is selected, since it pictures the
    // defaults and not the current paint.
    painter.fillPath(ring, strokeSwatches.empty() ? paintWellTertiaryFill() : strokeSwatches.front());
    paintWellBorder(painter, back);
    painter.fillRect(front, Qt::white);
    paintWellNoPaintSlash(painter, front);
    paintWellBorder(painter, front);
    painter.restore();
}

} // namespace OrvaneAppKitWidgets
