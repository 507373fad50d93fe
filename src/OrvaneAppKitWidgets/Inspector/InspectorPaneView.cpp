/*
 * Turns a table of rows into one pane's bound controls and keeps them in step with the key source.
 * The constructor runs build, which makes the sub-tabs, then walks the rows in order, adding each
 * control to the form that the last page or section opened, and ends with the scroll area and, for
 * the stroke and colour panes, the empty state. Values reach the controls through m_binder; input
 * goes back through the binder's handlers or straight to m_source. Several handlers, such as those
 * of pop-ups and colour wells, first commit pending text edits, so that typed text is not left
 * behind.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Inspection/AnimationKeys.h"
#include "OrvaneAppKit/Inspection/AnimationObjectKeys.h"
#include "OrvaneAppKit/Inspection/ColourKeys.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/DocumentKeys.h"
#include "OrvaneAppKit/Inspection/GeometryKeys.h"
#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"
#include "OrvaneAppKit/Inspection/LayerKeys.h"
#include "OrvaneAppKit/Inspection/PaintKeys.h"
#include "OrvaneAppKit/Inspection/PathNodeKeys.h"
#include "OrvaneAppKit/Inspection/PreviewKeys.h"
#include "OrvaneAppKit/Inspection/ProxyTargetKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/ShapeOptionKeys.h"
#include "OrvaneAppKit/Inspection/TextKeys.h"
#include "OrvaneAppKit/Inspection/TextScaleKeys.h"
#include "OrvaneAppKit/Inspection/VariantKeys.h"
#include "OrvaneAppKitWidgets/Controls/ChainLinkButton.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Controls/WrappingRowLayout.h"
#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"
#include "OrvaneAppKitWidgets/Inspector/BuildOrderHost.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/FontFamilyPopup.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
#include "OrvaneAppKitWidgets/Inspector/PaneDashControls.h"
#include "OrvaneAppKitWidgets/Inspector/ProxyTargetPopup.h"
#include "OrvaneAppKitWidgets/Inspector/ShowAllValuesPopover.h"
#include "OrvaneAppKitWidgets/Inspector/VariantLocaleTable.h"
#include "OrvaneAppKitWidgets/Inspector/VariantNameInspectorField.h"
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

// Decides between the rows and the empty-state label: build watches for this key in notifications
// and applyEmptyState reads it.
constexpr InspectorKey hasSelectionKey = PaintKeys::fillStrokeHasSelection;

// Says what build makes of a row. Number, percent, text, check, flag, link, popup and colourWell
// reach the switch at the end of build's loop and share the naming, enabling, variation and
// placing steps after it. The others have a branch of their own that ends in continue, so a member
// of Row has an effect on them only where that branch reads it.
enum class Kind {
    number,
    percent,
    text,
    check,
    flag,
    link,
    paint,
    colourWell,
    note,
    assetCatalog,
    anchor,
    variantName,
    locales,
    fontFamily,
    proxyTarget,
    buildOrder,
    resetAspectRatio,
    popup,
    // A fixed sentence across the pane; the key only names the label.
    caption,
    // Starts the next sub-tab of a pane that has them; its label is the segment's title.
    page,
    // Starts a group of rows shown and hidden together by the row's shownBy and hiddenBy keys.
    section
};

// The titles of a pop-up's items, in the order of the indexes its key serves.
std::vector<QString> popupTitles(const std::string& key)
{
    // Built once, on the first call. A title's place is the index that popupControl shows and
    // writes, so moving a title changes what a choice means: for the stroke alignment, index 1 is
    // "Inside".
    static const std::map<std::string, std::vector<const char*>> titles {
        {PathNodeKeys::nodeHandleMode, {"Corner", "Smooth", "Symmetric"}},
        {ShapeOptionKeys::cornerStyle, {"Circular", "Continuous"}},
        {ShapeOptionKeys::wavePhase, {"Crest", "Falling", "Trough", "Rising"}},
        {ColourKeys::strokeAlignment, {"Centre", "Inside", "Outside"}},
        {ColourKeys::strokeEndcapStyle, {"Butt", "Round", "Square"}},
        {ColourKeys::strokeCornerStyle, {"Miter", "Round", "Bevel"}},
        {TextKeys::textAlignment, {"Left", "Centre", "Right"}},
        {LayerKeys::layerRoleIndex, {"None", "Badge", "Slash", "Enclosure"}},
        {VariantKeys::variantDirectionIndex, {"Fixed", "Left to Right", "Right to Left", "Both"}},
        {PreviewKeys::canvasBackground, {"System", "Light", "Dark", "Custom"}},
        {PreviewKeys::previewWeight, {"Ultralight", "Regular", "Black"}},
        {PreviewKeys::previewSize, {"Small", "Medium", "Large"}},
        {PreviewKeys::previewMode, {"Monochrome", "Hierarchical", "Palette", "Multicolour"}},
        {PreviewKeys::previewValueInactiveStyle, {"Dim", "Hide"}},
        {AnimationKeys::animDefaultStyle, {"Colour", "Draw"}},
        {AnimationKeys::animLayout, {"Open Loop", "Closed Loop"}},
        {AnimationKeys::animOrder, {"Back to Front", "Front to Back"}},
        {AnimationKeys::animWiggleDirection,
            {"None", "Up", "Down", "Left", "Right", "Forwards", "Backwards", "Custom", "Clockwise",
                "Anticlockwise"}},
        {AnimationKeys::animRotateDirection, {"Clockwise", "Anticlockwise"}},
    };
    std::vector<QString> result;
    // A key that is not in the map yields no titles, and its pop-up then has no items to select.
    if (auto found = titles.find(key); found != titles.end())
        for (const char* title : found->second)
            result.push_back(QString::fromUtf8(title));
    return result;
}

// One line of a pane's description. rowsOf fills the members by position, with nullptr for each
// one skipped before a later one, so a member added or moved here shifts the meaning of every
// longer row.
struct Row {
    // The key the row's control binds; a row that binds none (a page, section, paint, caption or
    // button) gives its own name here.
    std::string_view key;
    // The form's label, and also the accessible name of the controls made in build's switch.
    const char* label;
    Kind kind;
    // The key that enables the control, when it has one.
    InspectorKey enabledBy = nullptr;
    // The per-weight aspect of a number whose variation button opens the per-weight values.
    const char* aspect = nullptr;
    // Feeds the variation button its state and also becomes that button's object name. Read only
    // for a row that has an aspect.
    InspectorKey variationKey = nullptr;
    // The key whose truth shows the row; rows without one always show.
    InspectorKey shownBy = nullptr;
    // The key whose truth hides the row.
    InspectorKey hiddenBy = nullptr;
};

QString rowName(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Rows appear in the order given here. A page or section row governs the rows after it, up to the
// next page or section, so moving a row across one changes where it is placed and when it is
// visible.
std::vector<Row> rowsOf(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        // A pane with pages has to begin with a page row, because build makes no form of its own
        // for such a pane and an earlier control would have none to go into. The page rows of a
        // pane share one key, from which addSubTabs makes the name of the setting.
        return {{"documentSubTab", "Document", Kind::page},
            {DocumentKeys::symbolName, "Name", Kind::text, SelectionProxy::documentLoaded},
            {DocumentKeys::leftMarginValue, "Left Margin", Kind::number, nullptr, "margins",
                DocumentKeys::marginsVariationState},
            {DocumentKeys::rightMarginValue, "Right Margin", Kind::number},
            {DocumentKeys::marginsWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                DocumentKeys::marginsWeightNoteHidden},
            {DocumentKeys::syncedAssetCatalogPath, "Asset Catalog", Kind::assetCatalog},
            {"documentSubTab", "Appearance", Kind::page}, {PreviewKeys::previewWeight, "Weight", Kind::popup},
            {PreviewKeys::previewSize, "Scale", Kind::popup},
            {PreviewKeys::previewMode, "Rendering", Kind::popup},
            {PreviewKeys::previewTextEnabled, "Preview Text", Kind::check},
            {PreviewKeys::previewText, "Text", Kind::text, PreviewKeys::previewTextFieldEnabled},
            {PreviewKeys::canvasBackground, "Background", Kind::popup},
            {PreviewKeys::canvasCustomBackground, "Custom", Kind::colourWell,
                PreviewKeys::canvasCustomEnabled},
            {PreviewKeys::previewMonochromeColour, "Monochrome", Kind::colourWell},
            {PreviewKeys::previewHierarchicalColour, "Hierarchical", Kind::colourWell},
            {PreviewKeys::previewMulticolourColour, "Tint", Kind::colourWell},
            {PreviewKeys::previewPalettePrimary, "Primary", Kind::colourWell},
            {PreviewKeys::previewPaletteSecondary, "Secondary", Kind::colourWell},
            {PreviewKeys::previewPaletteTertiary, "Tertiary", Kind::colourWell},
            {PreviewKeys::previewValue, "Value", Kind::number, PreviewKeys::previewValueEnabled},
            {PreviewKeys::previewValueInactiveStyle, "Inactive", Kind::popup,
                PreviewKeys::previewValueEnabled}};
    case InspectorPane::layer:
        return {{LayerKeys::layerName, "Name", Kind::text, LayerKeys::layerEnabled},
            {LayerKeys::layerRoleIndex, "Role", Kind::popup, LayerKeys::layerEnabled},
            {LayerKeys::layerColour, "Label Colour", Kind::colourWell, LayerKeys::layerEnabled},
            {LayerKeys::layerLocked, "Locked", Kind::check, LayerKeys::layerEnabled},
            {LayerKeys::layerAnimateChildren, "Animate Together", Kind::check, LayerKeys::layerEnabled},
            {LayerKeys::layerCompositesAsUnit, "Composite as Unit", Kind::check,
                LayerKeys::layerCompositeEnabled},
            {"layer", "Layer Colour", Kind::paint}};
    case InspectorPane::variant:
        return {{"variantName", "Name", Kind::variantName},
            {VariantKeys::variantIsPrimary, "Primary", Kind::flag},
            {VariantKeys::variantDirectionIndex, "Direction", Kind::popup, VariantKeys::variantEnabled},
            {"variantLocaleTable", "Locales", Kind::locales}};
    case InspectorPane::sizeMetrics:
        // The row before the first section stays in the pane's first form, outside both sections.
        // The sections hang on the same key, one hidden and the other shown by it, so one of them
        // is visible at a time: 0 or a marker gives the shape's rows, another number the points'
        // rows.
        return {{ProxyTargetKeys::proxyTargetID, "Shows", Kind::proxyTarget},
            // The shape's rows while no point is selected, the points' rows while some are.
            {"shapeSection", "", Kind::section, nullptr, nullptr, nullptr, nullptr,
                PathNodeKeys::sizePaneTab},
            {GeometryKeys::geomX, "X", Kind::number, GeometryKeys::geomEnabled, "positionSize",
                GeometryKeys::positionVariationState},
            {GeometryKeys::geomY, "Y", Kind::number, GeometryKeys::geomEnabled},
            {GeometryKeys::geomAnchor, "Anchor", Kind::anchor, GeometryKeys::geomAnchorEnabled},
            {GeometryKeys::geomWidth, "Width", Kind::number, GeometryKeys::geomSizeEnabled},
            {GeometryKeys::sizeLinked, "Link", Kind::link, GeometryKeys::geomSizeEnabled},
            {GeometryKeys::geomHeight, "Height", Kind::number, GeometryKeys::geomSizeEnabled},
            {GeometryKeys::geomRotation, "Rotation", Kind::number, GeometryKeys::geomRotationEnabled,
                "rotation", GeometryKeys::rotationVariationState},
            {GeometryKeys::geomShearX, "Skew X", Kind::number, GeometryKeys::geomTransformEnabled, "skew",
                GeometryKeys::skewVariationState},
            {GeometryKeys::geomShearY, "Skew Y", Kind::number, GeometryKeys::geomTransformEnabled},
            {GeometryKeys::linkGeometryAcrossWeights, "Link Weights", Kind::check,
                GeometryKeys::linkGeometryEnabled},
            {GeometryKeys::geomPaneWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                GeometryKeys::geomPaneWeightNoteRowHidden},
            {GeometryKeys::cornerRadius, "Corner Radius", Kind::number, GeometryKeys::cornerRoundingEnabled,
                "cornerRadius", GeometryKeys::cornerVariationState},
            {ShapeOptionKeys::cornerStyle, "Rounding", Kind::popup, GeometryKeys::cornerRoundingEnabled,
                nullptr, nullptr, GeometryKeys::cornerRoundingVisible},
            {ShapeOptionKeys::polygonSides, "Sides", Kind::number, GeometryKeys::polygonSidesEnabled, nullptr,
                nullptr, GeometryKeys::polygonSidesVisible},
            {ShapeOptionKeys::starPoints, "Points", Kind::number, ShapeOptionKeys::starOptionsEnabled,
                nullptr, nullptr, ShapeOptionKeys::starOptionsVisible},
            {ShapeOptionKeys::starInnerRadius, "Inner Radius", Kind::percent,
                ShapeOptionKeys::starOptionsEnabled, nullptr, nullptr, ShapeOptionKeys::starOptionsVisible},
            {ShapeOptionKeys::starCurvature, "Curvature", Kind::percent, ShapeOptionKeys::starOptionsEnabled,
                nullptr, nullptr, ShapeOptionKeys::starOptionsVisible},
            {ShapeOptionKeys::starPointRounding, "Point Rounding", Kind::number,
                ShapeOptionKeys::starOptionsEnabled, nullptr, nullptr, ShapeOptionKeys::starOptionsVisible},
            {ShapeOptionKeys::starNotchRounding, "Notch Rounding", Kind::number,
                ShapeOptionKeys::starOptionsEnabled, nullptr, nullptr, ShapeOptionKeys::starOptionsVisible},
            {ShapeOptionKeys::waveCycles, "Cycles", Kind::number, ShapeOptionKeys::waveOptionsEnabled,
                nullptr, nullptr, ShapeOptionKeys::waveOptionsVisible},
            {ShapeOptionKeys::waveFlatness, "Flatness", Kind::number, ShapeOptionKeys::waveOptionsEnabled,
                nullptr, nullptr, ShapeOptionKeys::waveOptionsVisible},
            {ShapeOptionKeys::wavePhase, "Phase", Kind::popup, ShapeOptionKeys::waveOptionsEnabled, nullptr,
                nullptr, ShapeOptionKeys::waveOptionsVisible},
            {TextScaleKeys::textScaleX, "Text Width", Kind::percent, nullptr, "textScale",
                TextScaleKeys::textScaleVariationState, TextScaleKeys::textScaleVisible},
            {TextScaleKeys::textScaleY, "Text Height", Kind::percent, nullptr, nullptr, nullptr,
                TextScaleKeys::textScaleVisible},
            {"resetAspectRatio", "Aspect Ratio", Kind::resetAspectRatio,
                TextScaleKeys::resetAspectRatioEnabled, nullptr, nullptr,
                TextScaleKeys::resetAspectRatioVisible},
            {TextScaleKeys::inkSmoothing, "Smoothness", Kind::number, nullptr, nullptr, nullptr,
                TextScaleKeys::inkSmoothingEnabled},
            {"pointSection", "", Kind::section, nullptr, nullptr, nullptr, PathNodeKeys::sizePaneTab},
            {PathNodeKeys::nodeX, "Point X", Kind::number, PathNodeKeys::nodeEnabled, "nodePosition",
                PathNodeKeys::nodePositionVariationState},
            {PathNodeKeys::nodeY, "Point Y", Kind::number, PathNodeKeys::nodeEnabled},
            {PathNodeKeys::nodeHandleMode, "Point Type", Kind::popup, PathNodeKeys::nodeEnabled},
            {PathNodeKeys::nodeHandleInOn, "Handle 1", Kind::check, PathNodeKeys::nodeHandleInAvailable},
            {PathNodeKeys::nodeHandleInDistance, "Distance 1", Kind::number,
                PathNodeKeys::nodeHandleInFieldsEnabled, "nodeHandles",
                PathNodeKeys::nodeHandlesVariationState},
            {PathNodeKeys::nodeHandleInAngle, "Angle 1", Kind::number,
                PathNodeKeys::nodeHandleInFieldsEnabled},
            {PathNodeKeys::nodeHandleOutOn, "Handle 2", Kind::check, PathNodeKeys::nodeHandleOutAvailable},
            {PathNodeKeys::nodeHandleOutDistance, "Distance 2", Kind::number,
                PathNodeKeys::nodeHandleOutFieldsEnabled},
            {PathNodeKeys::nodeHandleOutAngle, "Angle 2", Kind::number,
                PathNodeKeys::nodeHandleOutFieldsEnabled}};
    case InspectorPane::stroke:
        // The colour pane has a row for this key as well. Each pane view has its own binder, and
        // both re-read the key when it is notified, so the two check boxes follow each other.
        return {{ColourKeys::shapeHasStroke, "Stroke", Kind::check, PaintKeys::strokeSupported},
            {ColourKeys::strokeWidth, "Width", Kind::number, ColourKeys::strokeWidthEnabled, "strokeWidth",
                ColourKeys::strokeWidthVariationState, nullptr, ColourKeys::strokeWidthRowHidden},
            {ColourKeys::strokeWidthWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                ColourKeys::strokeWidthWeightNoteRowHidden},
            {ColourKeys::strokeAlignment, "Alignment", Kind::popup, ColourKeys::strokeAlignmentEnabled,
                nullptr, nullptr, nullptr, ColourKeys::strokeDetailHidden},
            {ColourKeys::strokeEndcapStyle, "End Cap", Kind::popup, ColourKeys::strokeWidthEnabled, nullptr,
                nullptr, nullptr, ColourKeys::strokeDetailHidden},
            {ColourKeys::strokeCornerStyle, "Join", Kind::popup, ColourKeys::strokeWidthEnabled, nullptr,
                nullptr, nullptr, ColourKeys::strokeDetailHidden},
            {ColourKeys::knockoutOn, "Knockout", Kind::check, ColourKeys::knockoutSupported, nullptr, nullptr,
                nullptr, ColourKeys::knockoutSectionHidden},
            {ColourKeys::knockoutWidth, "Outset", Kind::number, ColourKeys::knockoutWidthEnabled,
                "knockoutWidth", ColourKeys::knockoutWidthVariationState, nullptr,
                ColourKeys::knockoutOutsetHidden},
            {ColourKeys::knockoutWidthWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                ColourKeys::knockoutWidthWeightNoteRowHidden},
            {ColourKeys::strokeMinInnerRadiusOn, "Inner Radius", Kind::check,
                ColourKeys::strokeMinInnerRadiusEnabled},
            {ColourKeys::strokeMinInnerRadius, "Minimum", Kind::number,
                ColourKeys::strokeMinInnerRadiusEnabled, "strokeMinInnerRadius",
                ColourKeys::strokeMinInnerRadiusVariationState, nullptr,
                ColourKeys::strokeMinInnerRadiusRowHidden},
            {DashKeys::dashEnabled, "Dashed", Kind::check, ColourKeys::dashCheckboxEnabled},
            {DashKeys::dashScopeNote, "", Kind::note},
            {DashKeys::dashPhase, "Dash Phase", Kind::number, DashKeys::dashOptionsEnabled, nullptr, nullptr,
                nullptr, DashKeys::dashPhaseRowHidden}};
    case InspectorPane::colour:
        // The override row's two keys say the same; both are shown so that neither goes unread.
        return {{PaintKeys::overrideChildColours, "Override Colours", Kind::check,
                    PaintKeys::overrideChildColoursEnabled, nullptr, nullptr, PaintKeys::selectionIsGroup,
                    PaintKeys::overrideRowHidden},
            {"overrideCaption", "An enclosing group or clip mask decides these colours.", Kind::caption,
                nullptr, nullptr, nullptr, PaintKeys::descendantOfOverride, PaintKeys::overrideCaptionHidden},
            {ColourKeys::shapeHasFill, "Fill", Kind::check, PaintKeys::fillSupported, nullptr, nullptr,
                nullptr, PaintKeys::fillSectionHidden},
            {"fill", "Fill Colour", Kind::paint, nullptr, nullptr, nullptr, nullptr,
                PaintKeys::fillSectionHidden},
            {ColourKeys::shapeHasStroke, "Stroke", Kind::check, PaintKeys::strokeSupported, nullptr, nullptr,
                nullptr, PaintKeys::strokeTitleRowHidden},
            {"stroke", "Stroke Colour", Kind::paint, nullptr, nullptr, nullptr, nullptr,
                PaintKeys::strokeSectionHidden}};
    case InspectorPane::text:
        // This row names no enabling key because build binds textEnabled itself for a font family,
        // as it does variantEnabled for a variant name.
        return {{TextKeys::textFontFamily, "Font", Kind::fontFamily},
            {TextKeys::textFontSize, "Size", Kind::number, nullptr, "textSize", TextKeys::textVariationSize},
            {TextKeys::textKerning, "Kerning", Kind::number, nullptr, "textKerning",
                TextKeys::textVariationKerning},
            {TextKeys::textTracking, "Tracking", Kind::number, TextKeys::textEnabled, "textTracking",
                TextKeys::textVariationTracking},
            {TextKeys::textAlignment, "Alignment", Kind::popup, TextKeys::textEnabled},
            {TextKeys::textLigatures, "Ligatures", Kind::check, TextKeys::textEnabled},
            {TextKeys::textUnderline, "Underline", Kind::check, TextKeys::textEnabled},
            {TextKeys::textStrikethrough, "Strikethrough", Kind::check, TextKeys::textEnabled},
            {TextKeys::textPaneWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                TextKeys::textPaneWeightNoteRowHidden}};
    case InspectorPane::animation:
        return {{"animationSubTab", "Object", Kind::page},
            {AnimationObjectKeys::animPulse, "Pulse", Kind::check, AnimationObjectKeys::animObjectEnabled},
            {AnimationObjectKeys::animRotate, "Rotate", Kind::check, AnimationObjectKeys::animObjectEnabled},
            {AnimationObjectKeys::animVDSStep, "Rendering Step", Kind::check,
                AnimationObjectKeys::animVDSStepEnabled},
            {"animationSubTab", "Document", Kind::page},
            {AnimationKeys::animVariableRendering, "Variable Rendering", Kind::check},
            {AnimationKeys::animDefaultStyle, "Style", Kind::popup, AnimationKeys::animVariableSubEnabled},
            {AnimationKeys::animLayout, "Layout", Kind::popup, AnimationKeys::animVariableSubEnabled},
            {AnimationKeys::animOrder, "Order", Kind::popup},
            {AnimationKeys::animRotateDirection, "Rotate", Kind::popup},
            {AnimationKeys::animWiggleDirection, "Wiggle", Kind::popup},
            {AnimationKeys::animWiggleAngle, "Wiggle Angle", Kind::number,
                AnimationKeys::animWiggleCustomEnabled},
            {AnimationKeys::animRotationAnchorEditing, "Rotation Anchor", Kind::check, nullptr,
                "rotationAnchor", AnimationKeys::animRotationAnchorVariationState},
            {AnimationKeys::animRotationAnchorWeightNote, "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                AnimationKeys::animRotationAnchorWeightNoteHidden},
            {"showValueDrivenBuildOrder", "Build Order", Kind::buildOrder}};
    }
    // Reached only by a value outside the enumerators, which gives a pane without rows.
    return {};
}

QColor shownColour(const InspectorValue& value)
{
    // An invalid QColor is the answer for "no colour to show": the value holds none, or its sRGB
    // form has fewer than four components. The colour well tests isValid to tell this from a real
    // colour, even a fully transparent one.
    const auto* colour = value.colour();
    if (!colour)
        return {};
    // Converted first, because QColor::fromRgbF expects red, green, blue and alpha, and a colour
    // in another space may have other components.
    const auto rgba = colour->convertedToSRGB().components();
    if (rgba.size() < 4)
        return {};
    return QColor::fromRgbF(float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]));
}

} // namespace

bool InspectorPaneView::isServed(const std::string& key)
{
    // Asks SelectionProxy for the key, whatever source a particular view was given.
    return SelectionProxy::facet(key) != nullptr;
}

InspectorPaneView::InspectorPaneView(InspectorPane pane, InspectorKeySource& source, QWidget* parent)
    : InspectorPaneView(pane, source, Services {}, parent)
{
}

InspectorPaneView::InspectorPaneView(
    InspectorPane pane, InspectorKeySource& source, Services services, QWidget* parent)
    : QWidget(parent)
    , m_pane(pane)
    , m_source(source)
    , m_services(std::move(services))
    , m_binder(source)
{
    // The pane's raw value becomes the object name, just as keys become the names of the controls
    // inside.
    setObjectName(QString::fromUtf8(InspectorPanes::rawValue(pane).data(),
        static_cast<qsizetype>(InspectorPanes::rawValue(pane).size())));
    // Runs last because it binds controls through m_binder and reads m_services, which have to be
    // set up by then.
    build();
}

QWidget* InspectorPaneView::withVariationButton(QWidget* field, const char* aspect, InspectorKey variationKey)
{
    // Field and button share one wrapper, so that the form places, shows and hides them as a
    // single row. The field was bound while it was still a child of m_content; moving it here
    // keeps that binding, which holds the widget itself. Its stretch of 1 gives it the width the
    // button does not need.
    auto* row = new QWidget(m_content);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    field->setParent(row);
    layout->addWidget(field, 1);
    layout->addWidget(variationButton(row, aspect, variationKey, variationKey.c_str()));
    return row;
}

WeightVariationButton* InspectorPaneView::variationButton(
    QWidget* parent, const char* aspect, InspectorKey variationKey, const char* name)
{
    auto* button = new WeightVariationButton(parent);
    // The name is passed separately from the key because the font row has two buttons on
    // textVariationFont, which need different names to be found apart. bindValue does not rename
    // the widget, so the name set here stays.
    button->setObjectName(QString::fromUtf8(name));
    button->setAspect(QString::fromUtf8(aspect));
    m_binder.bindValue(button, variationKey,
        [button](const InspectorValue& value) { button->setBoundVariationState(value); });
    connect(button, &QToolButton::clicked, this, [this, button] { showAllValues(*button); });
    return button;
}

void InspectorPaneView::showAllValues(WeightVariationButton& button)
{
    auto* proxy = dynamic_cast<SelectionProxy*>(&m_source);
    const auto aspect = InspectorWeightAspects::fromRawValue(button.aspect().toStdString());
    // The per-weight values need a SelectionProxy and a known aspect. With another source, or an
    // aspect text that matches none, the click does nothing.
    if (!proxy || !aspect)
        return;
    // Comes before the popover is made, so that it opens on what was typed and not on the values
    // from before the edit.
    m_binder.commitPendingEdits();
    // An earlier popover is closed first, so the pane shows one at a time.
    if (m_allValues)
        m_allValues->close();
    m_allValues = new ShowAllValuesPopover(*proxy, *aspect, this);
    m_allValues->showBeside(button);
}

PaneColourControls* InspectorPaneView::colourRow(const QString& paintTarget) const
{
    // The list holds the paint rows in the order build made them; a target without a row in this
    // pane gives null.
    for (auto* row : m_colourRows) {
        if (row->chooser()->paintTarget == paintTarget)
            return row;
    }
    return nullptr;
}

QWidget* InspectorPaneView::control(const std::string& key) const
{
    // Searches every level below this view by object name, so it also finds a control that was
    // moved into a wrapper with its variation button. It relies on build naming controls by their
    // row's key, and gives null when the pane has no such name.
    return findChild<QWidget*>(QString::fromStdString(key));
}

// Adds a row and ties its visibility to its keys. The widget passed must be the one the form
// itself holds, which is the wrapper when there is a variation button, because setRowVisible looks
// the row up by it. The row has to be in the form before the keys are bound, as bindValue runs the
// callback at once.
void InspectorPaneView::placeRow(
    QFormLayout* form, const char* label, QWidget* placed, InspectorKey shownBy, InspectorKey hiddenBy)
{
    // Without a label the widget is in the form already.
    if (label)
        form->addRow(QString::fromUtf8(label), placed);
    // Only a number other than 0 shows the row; a marker, or a value without a number, hides it.
    // setRowVisible takes the label along, which hiding the widget alone would not do.
    if (shownBy) {
        m_binder.bindValue(placed, shownBy, [form, placed](const InspectorValue& value) {
            form->setRowVisible(placed, !value.isMarker() && value.number().value_or(0) != 0);
        });
    }
    // The mirror image: a marker, or a value without a number, shows the row. With both keys
    // given, each callback sets the visibility alone and the last to run decides, so the two keys
    // have to agree.
    if (hiddenBy) {
        m_binder.bindValue(placed, hiddenBy, [form, placed](const InspectorValue& value) {
            form->setRowVisible(placed, value.isMarker() || value.number().value_or(0) == 0);
        });
    }
}

QWidget* InspectorPaneView::assetCatalogRow()
{
    auto* row = new QWidget(m_content);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* path = new QLabel(row);
    path->setObjectName(QString::fromUtf8(DocumentKeys::syncedAssetCatalogPath.c_str()));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setWordWrap(true);
    // Bound as a custom value because the label only displays the path; the document actions
    // behind the buttons change it.
    m_binder.bindValue(path, DocumentKeys::syncedAssetCatalogPath,
        [path](const InspectorValue& value) { path->setText(InspectorKeyBinder::displayText(value)); });
    layout->addWidget(path);
    // The buttons go on in a second row when a larger font leaves no room for them all in one.
    auto* buttons = new WrappingRowLayout(4);
    layout->addLayout(buttons);
    // Makes one button of the row. The helper may capture everything by reference since it is used
    // only inside this method, but the click handler outlives the call and so copies the member
    // function pointer.
    auto button
        = [&](const char* name, const QString& title, void (InspectorPaneView::*action)(), bool linkedOnly) {
              auto* made = new QPushButton(title, row);
              made->setObjectName(QString::fromUtf8(name));
              connect(made, &QPushButton::clicked, this, [this, action] {
                  // Writes text still being typed in another field before the document is acted
                  // on, so that a sync, for example, comes after the edit.
                  m_binder.commitPendingEdits();
                  (this->*action)();
              });
              // Choose stays visible, as it is the way to link a catalog; the other three
              // disappear while the key says there is nothing for them to act on.
              if (linkedOnly)
                  m_binder.bindHidden(made, DocumentKeys::syncedAssetCatalogButtonsHidden);
              buttons->addWidget(made);
          };
    button("chooseSyncedAssetCatalog", QStringLiteral("Choose\u2026"), &InspectorPaneView::chooseAssetCatalog,
        false);
    button(
        "revealSyncedAssetCatalog", QStringLiteral("Reveal"), &InspectorPaneView::revealAssetCatalog, true);
    button("clearSyncedAssetCatalog", QStringLiteral("Clear"), &InspectorPaneView::clearAssetCatalog, true);
    button("syncAssetCatalogNow", QStringLiteral("Sync Now"), &InspectorPaneView::syncAssetCatalogNow, true);
    return row;
}

OrvaneDocument* InspectorPaneView::frontmostDocument() const
{
    // Asked anew on each click, because another document may have come to the front since. Without
    // the callback the answer is null, which each of the four actions treats as nothing to do.
    return m_services.frontmostDocument ? m_services.frontmostDocument() : nullptr;
}

void InspectorPaneView::chooseAssetCatalog()
{
    if (auto* document = frontmostDocument())
        document->chooseAndLinkAssetCatalog();
}

void InspectorPaneView::revealAssetCatalog()
{
    auto* document = frontmostDocument();
    if (!document || !m_services.revealInFileViewer)
        return;
    // The link may not resolve to a location, in which case nothing is shown.
    if (auto catalog = document->resolvedAssetCatalogURL())
        m_services.revealInFileViewer(*catalog);
}

void InspectorPaneView::clearAssetCatalog()
{
    if (auto* document = frontmostDocument())
        document->unlinkAssetCatalog();
}

void InspectorPaneView::syncAssetCatalogNow()
{
    if (auto* document = frontmostDocument())
        document->syncToAssetCatalog();
}

QWidget* InspectorPaneView::colourWell(std::string_view key, const char* label)
{
    auto* well = new QToolButton(m_content);
    well->setObjectName(rowName(key));
    well->setAccessibleName(QString::fromUtf8(label));
    well->setFixedSize(44, 20);
    // Runs at once and after every notification of the key, so the swatch and the remembered
    // colour are set before the first click.
    m_binder.bindValue(well, key, [well](const InspectorValue& value) {
        const QColor colour = shownColour(value);
        // Kept on the button for the click handler, which starts the colour panel from it.
        well->setProperty("orvaneShownColour", colour);
        QPixmap swatch(36, 12);
        swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
        // A missing colour is drawn as a red diagonal from the bottom left to the top right on a
        // clear swatch, so that it does not look like an ordinary transparent colour.
        if (!colour.isValid()) {
            QPainter painter(&swatch);
            painter.setPen(QPen(Qt::red, 1.5));
            painter.drawLine(0, 12, 36, 0);
        }
        well->setIconSize(swatch.size());
        well->setIcon(QIcon(swatch));
    });
    // The handlers run long after this call and need their own copy of the key, which arrives as a
    // view.
    const std::string written(key);
    connect(well, &QToolButton::clicked, this, [this, well, written] {
        m_binder.commitPendingEdits();
        const QColor shown = well->property("orvaneShownColour").value<QColor>();
        // The panel is shared by the whole process, so each click hands it a new starting colour
        // and a new callback. An invalid colour is passed as no colour at all. What the panel
        // reports is written to this well's key as sRGB, and the swatch changes when the source
        // notifies that key.
        ColourPanelSession::shared().begin(shown.isValid() ? std::optional<QColor>(shown) : std::nullopt,
            [this, written](double red, double green, double blue, double alpha) {
                m_source.setValue(written, InspectorValue(platform::Color::sRGB(red, green, blue, alpha)));
            });
    });
    return well;
}

QWidget* InspectorPaneView::popupControl(const std::string& key, const char* label)
{
    auto* popup = new QComboBox(m_content);
    popup->setObjectName(QString::fromStdString(key));
    popup->setAccessibleName(QString::fromUtf8(label));
    for (const auto& title : popupTitles(key))
        popup->addItem(title);
    // Several different values, or none, select no item.
    m_binder.bindValue(popup, key, [popup](const InspectorValue& value) {
        // The selection set here comes from the source, so listeners of the combo box are not told
        // of it as if the user had chosen.
        const QSignalBlocker quiet(popup);
        const auto index = value.isMarker() ? std::nullopt : value.number();
        // Checks the range before narrowing to int. In a pop-up of three items 2 selects the last,
        // while 3, -1 or a marker gives -1, which Qt shows as no selection.
        popup->setCurrentIndex(index && *index >= 0 && *index < popup->count() ? int(*index) : -1);
    });
    // Qt emits activated only for a choice the user makes, so showing a value does not write it
    // back. It also comes when the user picks the item already selected, which then writes the
    // same index again.
    connect(popup, &QComboBox::activated, this, [this, key](int index) {
        m_binder.commitPendingEdits();
        m_source.setValue(key, InspectorValue(std::int64_t {index}));
    });
    return popup;
}

void InspectorPaneView::addSubTabs(
    QVBoxLayout* layout, const std::string& defaultsKey, const QStringList& titles)
{
    m_subTabs = new SegmentedControl(m_content);
    m_subTabs->setObjectName(QString::fromStdString(defaultsKey));
    std::vector<SegmentedControl::Segment> segments;
    for (const auto& title : titles)
        segments.push_back({QIcon(), title, title, title});
    m_subTabs->setSegments(segments, 96);
    layout->addWidget(m_subTabs, 0, Qt::AlignHCenter);
    // The page rows' key becomes part of the setting's name: "animationSubTab" is stored under
    // "Orvane.inspector.animationSubTab".
    const std::string key = "Orvane.inspector." + defaultsKey;
    std::int64_t stored = 0;
    if (m_services.defaults)
        stored = m_services.defaults->integerValue(key).value_or(0);
    // A stored index that no longer fits falls back to the first page: with two titles 0 and 1 are
    // kept, while 2 or -1 gives 0.
    m_subTabs->setSelectedSegment(stored >= 0 && stored < titles.size() ? int(stored) : 0);
    m_subTabs->action = [this, key] {
        // Fields on the page being left are written before it is hidden.
        m_binder.commitPendingEdits();
        const int chosen = m_subTabs->selectedSegment();
        // A missing isTerminating callback counts as not quitting, so the choice is stored.
        if (m_services.defaults && !(m_services.isTerminating && m_services.isTerminating()))
            m_services.defaults->set(key, std::int64_t {chosen});
        showSubTab(chosen);
    };
}

// Compares two truths for each page. With index 1, page 0 gives true == false and is hidden, page
// 1 gives false == false and is shown. All pages after the first would show together, so a pane
// can have two pages but not three.
void InspectorPaneView::showSubTab(int index)
{
    // The first page shows for the first segment, the second for every other.
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        m_pages[page]->setVisible((page == 0) == (index == 0));
}

int InspectorPaneView::subTab() const
{
    // -1 means that the pane has no sub-tabs at all.
    return m_subTabs ? m_subTabs->selectedSegment() : -1;
}

// Goes over the rows twice: once for the page titles, because the sub-tab row stands above the
// pages, and once to make the controls. `form` is the state carried through the second pass; it is
// replaced at each page and section, and every other row is added to whichever form it points at
// then.
void InspectorPaneView::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 8);
    m_content = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(8);
    const auto rows = rowsOf(m_pane);
    QStringList pageTitles;
    std::string pageKey;
    for (const auto& row : rows) {
        if (row.kind == Kind::page) {
            pageTitles << QString::fromUtf8(row.label);
            pageKey = std::string(row.key);
        }
    }
    if (!pageTitles.isEmpty())
        addSubTabs(contentLayout, pageKey, pageTitles);
    // A page is a widget with its own form, and not just a layout, so that showSubTab can show or
    // hide it as a whole.
    auto newPage = [&] {
        auto* page = new QWidget(m_content);
        auto* made = new QFormLayout(page);
        made->setContentsMargins(0, 0, 0, 0);
        made->setLabelAlignment(Qt::AlignRight);
        contentLayout->addWidget(page);
        m_pages.push_back(page);
        return made;
    };
    QFormLayout* form = nullptr;
    // A pane without pages starts with a form of its own, which takes the rows that come before
    // any section. With pages, form stays null until the first page row.
    if (pageTitles.isEmpty()) {
        form = new QFormLayout;
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight);
        contentLayout->addLayout(form);
    }
    for (const auto& row : rows) {
        if (row.kind == Kind::page) {
            form = newPage();
            continue;
        }
        if (row.kind == Kind::section) {
            auto* section = new QWidget(m_content);
            section->setObjectName(rowName(row.key));
            form = new QFormLayout(section);
            form->setContentsMargins(0, 0, 0, 0);
            form->setLabelAlignment(Qt::AlignRight);
            contentLayout->addWidget(section);
            // Captures the pointer by value, since the bindings call it long after this turn of
            // the loop.
            const auto shows = [section](bool shown) { section->setVisible(shown); };
            if (row.shownBy)
                m_binder.bindValue(section, row.shownBy, [shows](const InspectorValue& value) {
                    // The same rules as in placeRow, so a marker hides a section with a shownBy
                    // key and shows one with a hiddenBy key. Here the whole widget is hidden, with
                    // all the rows inside it.
                    shows(!value.isMarker() && value.number().value_or(0) != 0);
                });
            if (row.hiddenBy)
                m_binder.bindValue(section, row.hiddenBy, [shows](const InspectorValue& value) {
                    shows(value.isMarker() || value.number().value_or(0) == 0);
                });
            continue;
        }
        if (row.kind == Kind::anchor) {
            auto* anchor = new AnchorPointControl(m_content);
            anchor->setObjectName(rowName(row.key));
            m_binder.bindValue(anchor, row.key,
                [anchor](const InspectorValue& value) { anchor->setBoundAnchorIndex(value); });
            // An anchor row must name its enabling key, which is bound here without asking whether
            // there is one.
            m_binder.bindEnabled(anchor, row.enabledBy);
            const std::string key(row.key);
            // Clicks on the anchor go straight to the source; the binding above brings the value
            // back when the key is notified.
            anchor->writeBack
                = [this, key](std::int64_t index) { m_source.setValue(key, InspectorValue(index)); };
            form->addRow(QString::fromUtf8(row.label), anchor);
            continue;
        }
        if (row.kind == Kind::variantName) {
            auto* name = new VariantNameInspectorField(m_source, m_content);
            m_binder.bindEnabled(name, VariantKeys::variantEnabled);
            form->addRow(QString::fromUtf8(row.label), name);
            continue;
        }
        if (row.kind == Kind::fontFamily) {
            auto* family = new FontFamilyPopup(m_source, m_content);
            m_binder.bindEnabled(family, TextKeys::textEnabled);
            // The family and the face each vary by weight with the runs' font.
            family->addBeside(
                variationButton(family, "textFamily", TextKeys::textVariationFont, "textVariationFont"),
                variationButton(family, "textStyle", TextKeys::textVariationFont, "textVariationFontStyle"));
            form->addRow(QString::fromUtf8(row.label), family);
            continue;
        }
        if (row.kind == Kind::proxyTarget) {
            // The target pop-up works on the proxy itself, not through a key. With any other
            // source the row is left out, label included.
            auto* proxy = dynamic_cast<SelectionProxy*>(&m_source);
            if (!proxy)
                continue;
            auto* target = new ProxyTargetPopup(*proxy, m_content);
            // Added before its visibility is bound, because the callback runs inside bindValue and
            // can only hide a row the form already has.
            form->addRow(QString::fromUtf8(row.label), target);
            m_binder.bindValue(
                target, GeometryKeys::proxyTargetRowVisible, [form, target](const InspectorValue& value) {
                    form->setRowVisible(target, !value.isMarker() && value.number().value_or(0) != 0);
                });
            continue;
        }
        if (row.kind == Kind::buildOrder) {
            auto* button = new QPushButton(QStringLiteral("Show Build Order"), m_content);
            button->setObjectName(rowName(row.key));
            // Only an inspector window has the drawer; a pane shown elsewhere does nothing.
            connect(button, &QPushButton::clicked, this, [this] {
                // The window is looked up at the click, because the pane is built before it has to
                // be inside its final window.
                if (auto* inspector = dynamic_cast<BuildOrderHost*>(window()))
                    inspector->showValueDrivenBuildOrder();
            });
            form->addRow(QString::fromUtf8(row.label), button);
            continue;
        }
        if (row.kind == Kind::resetAspectRatio) {
            auto* button = new QPushButton(QStringLiteral("Reset Aspect Ratio"), m_content);
            button->setObjectName(rowName(row.key));
            m_binder.bindEnabled(button, row.enabledBy);
            connect(button, &QPushButton::clicked, this, [this] {
                if (auto* proxy = dynamic_cast<SelectionProxy*>(&m_source)) {
                    // Writes typed sizes first, so that the reset works on them and is not
                    // overwritten by a later commit.
                    m_binder.commitPendingEdits();
                    proxy->resetAspectRatio();
                }
            });
            // No hiddenBy key is passed on, so one set on such a row would have no effect.
            placeRow(form, row.label, button, row.shownBy, nullptr);
            continue;
        }
        if (row.kind == Kind::locales) {
            // Like the target pop-up, the table exists only for a SelectionProxy.
            if (auto* proxy = dynamic_cast<SelectionProxy*>(&m_source))
                form->addRow(QString::fromUtf8(row.label), new VariantLocaleTable(*proxy, m_content));
            continue;
        }
        if (row.kind == Kind::paint) {
            // The controls share this view's binder, get a null proxy when the source is of
            // another type, and are given a callback that commits the pane's pending edits.
            auto* paint = new PaneColourControls(
                rowName(row.key), m_binder, dynamic_cast<SelectionProxy*>(&m_source),
                [this] { m_binder.commitPendingEdits(); }, m_content);
            // Kept for colourRow, which finds a row by its paint target.
            m_colourRows.push_back(paint);
            placeRow(form, row.label, paint, row.shownBy, row.hiddenBy);
            continue;
        }
        if (row.kind == Kind::assetCatalog) {
            form->addRow(QString::fromUtf8(row.label), assetCatalogRow());
            continue;
        }
        if (row.kind == Kind::note) {
            auto* note = new QLabel(m_content);
            note->setObjectName(rowName(row.key));
            note->setWordWrap(true);
            note->setForegroundRole(QPalette::PlaceholderText);
            // A note without a key of its own to hide it shows only while it says something.
            const bool hidesWhenEmpty = !row.shownBy && !row.hiddenBy;
            // Joins the form before the binding below, whose callback may hide the row at once.
            form->addRow(QString::fromUtf8(row.label), note);
            m_binder.bindValue(note, row.key, [form, note, hidesWhenEmpty](const InspectorValue& value) {
                note->setText(InspectorKeyBinder::displayText(value));
                // A note with keys of its own must not touch the visibility here, or each change
                // of its text could undo what those keys decided.
                if (hidesWhenEmpty)
                    form->setRowVisible(note, !note->text().isEmpty());
            });
            // The null label tells placeRow to bind the visibility only, as the row was added
            // above.
            placeRow(form, nullptr, note, row.shownBy, row.hiddenBy);
            continue;
        }
        if (row.kind == Kind::caption) {
            auto* caption = new QLabel(QString::fromUtf8(row.label), m_content);
            caption->setObjectName(rowName(row.key));
            caption->setWordWrap(true);
            caption->setForegroundRole(QPalette::PlaceholderText);
            // Added without a label, so it takes the full width; the row's label is the sentence
            // itself.
            form->addRow(caption);
            placeRow(form, nullptr, caption, row.shownBy, row.hiddenBy);
            continue;
        }
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::number:
        case Kind::percent: {
            auto* field = new SteppableTextField(m_content);
            // Rounds what is shown to two decimals for both kinds; a percent field differs from a
            // number field only in its suffix.
            field->maximumFractionDigits = 2;
            if (row.kind == Kind::percent)
                field->suffix = QStringLiteral("%");
            // A value kept per weight takes what its per-weight fields take.
            if (const auto aspect = InspectorWeightAspects::fromRawValue(row.key);
                aspect && InspectorWeightAspects::componentTitles(*aspect).size() <= 1) {
                // The aspect is looked up by the row's key and not by its aspect member. Only an
                // aspect with at most one component sets the limits, since the bounds of component
                // 0 need not fit the others. A field without such an aspect keeps its own
                // defaults.
                const auto bounds = InspectorWeightAspects::bounds(*aspect, 0);
                field->minimumValue = bounds.minimum;
                field->maximumValue = bounds.maximum;
                field->increment = bounds.increment;
            }
            // Bound after the digits, suffix and limits are set, because bind shows the value at
            // once and formats it with them.
            m_binder.bind(field, row.key);
            widget = field;
            break;
        }
        case Kind::text: {
            auto* field = new QLineEdit(m_content);
            m_binder.bind(field, row.key);
            widget = field;
            break;
        }
        case Kind::check:
        case Kind::flag: {
            auto* box = new QCheckBox(m_content);
            m_binder.bind(box, row.key);
            // A flag only shows what the selection is; another control changes it.
            if (row.kind == Kind::flag) {
                // Shuts out mouse and keyboard while the box stays enabled, so it is not greyed as
                // a disabled one would be.
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
                box->setFocusPolicy(Qt::NoFocus);
            }
            widget = box;
            break;
        }
        case Kind::link: {
            auto* link = new ChainLinkButton(m_content);
            // The cast picks the toggle overload of bind by name.
            m_binder.bind(static_cast<QAbstractButton*>(link), row.key);
            widget = link;
            break;
        }
        case Kind::popup:
            widget = popupControl(std::string(row.key), row.label);
            break;
        case Kind::colourWell:
            widget = colourWell(row.key, row.label);
            break;
        default:
            // Continues the loop over the rows, so a kind without a case leaves no row and the
            // null widget does not reach the lines below.
            continue;
        }
        // The binder names only the controls whose key is served; naming here covers the rest.
        widget->setObjectName(rowName(row.key));
        widget->setAccessibleName(QString::fromUtf8(row.label));
        if (row.enabledBy)
            m_binder.bindEnabled(widget, row.enabledBy);
        // Enabling is bound to the control itself and visibility to what is placed. With a
        // variation button these differ: disabling the field leaves the button usable, while
        // hiding the row takes both away.
        QWidget* placed = widget;
        if (row.aspect)
            placed = withVariationButton(widget, row.aspect, row.variationKey);
        placeRow(form, row.label, placed, row.shownBy, row.hiddenBy);
    }
    // The minimum inner radius can vary by weight only while every target keeps it linked.
    if (auto* button = m_content->findChild<QWidget*>(
            QString::fromUtf8(ColourKeys::strokeMinInnerRadiusVariationState.c_str())))
        m_binder.bindEnabled(button, ColourKeys::strokeMinInnerRadiusVariationEnabled);
    if (m_pane == InspectorPane::stroke) {
        // Added after the loop, so the dash controls close the pane's last form, below the dash
        // rows, across its full width.
        m_dashControls = new PaneDashControls(
            m_binder, dynamic_cast<SelectionProxy*>(&m_source), [this] { m_binder.commitPendingEdits(); },
            m_content);
        form->addRow(m_dashControls);
    }
    // Waits until here because showSubTab works on m_pages, which was still empty when the stored
    // segment was selected.
    if (m_subTabs)
        showSubTab(m_subTabs->selectedSegment());
    // Takes up the spare height, so that a short pane keeps its rows together at the top.
    contentLayout->addStretch(1);
    // A pane longer than the inspector's pane area scrolls instead of being cut off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("paneScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, so wrapped labels and rows of buttons
    // break to fit; there is no horizontal bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Called once the content has its layout, as Qt requires for the widget to show. The scroll
    // area becomes the owner of m_content here.
    scroll->setWidget(m_content);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the background filling of its widget on.
    m_content->setAutoFillBackground(false);
    m_scroll = scroll;
    outer->addWidget(scroll, 1);

    // The other panes get no empty label and no observation, so applyEmptyState, which uses the
    // label without a test, must not be called for them.
    if (m_pane != InspectorPane::stroke && m_pane != InspectorPane::colour)
        return;
    m_emptyLabel = new QLabel(QStringLiteral("Nothing is selected"), this);
    m_emptyLabel->setObjectName(QStringLiteral("emptyStateLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    // Goes above the scroll area with the same stretch. Since only one of the two is visible at a
    // time, the label is centred in the whole pane.
    outer->insertWidget(0, m_emptyLabel, 1);
    m_emptyStateObservation = m_source.observe([this](const InspectorKeySource::Change& change) {
        // Other keys are passed over, so an ordinary edit does not switch the visibility again.
        if (std::find(change.notifiedKeys.begin(), change.notifiedKeys.end(), hasSelectionKey.name())
            != change.notifiedKeys.end())
            applyEmptyState();
    });
    // Sets the first state without waiting for a notification.
    applyEmptyState();
}

void InspectorPaneView::applyEmptyState()
{
    const InspectorValue value = m_source.value(hasSelectionKey);
    // Only a number other than 0 counts as a selection; a marker or a value of another kind shows
    // the label instead of the rows.
    const bool hasSelection = value.isNumber() && value.number().value_or(0) != 0;
    m_emptyLabel->setVisible(!hasSelection);
    m_content->setVisible(hasSelection);
    m_scroll->setVisible(hasSelection);
}

} // namespace OrvaneAppKitWidgets
