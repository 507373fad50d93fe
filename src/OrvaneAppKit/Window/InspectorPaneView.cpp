/*
 * Builds one inspector pane from a table: `rowsOf` gives the pane's keys, labels, control kinds
 * and condition keys, and `build` turns them into controls. Values reach the controls from the key
 * source through `m_binder`, and edits return as `setValue` calls from the binder or from a
 * control's own handler. Pop-ups, colour wells, sub-tabs and asset-catalog buttons first commit
 * text still being typed, so they act on current values. Some rows need the source to be a
 * `SelectionProxy` and are left out otherwise.
 */
#include "OrvaneAppKit/Window/InspectorPaneView.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Window/AnchorPointControl.h"
#include "OrvaneAppKit/Window/ChainLinkButton.h"
#include "OrvaneAppKit/Window/ColourChooserControl.h"
#include "OrvaneAppKit/Window/ColourPanelSession.h"
#include "OrvaneAppKit/Window/FontFamilyPopup.h"
#include "OrvaneAppKit/Window/InspectorWindow.h"
#include "OrvaneAppKit/Window/PaneColourControls.h"
#include "OrvaneAppKit/Window/PaneDashControls.h"
#include "OrvaneAppKit/Window/ProxyTargetPopup.h"
#include "OrvaneAppKit/Window/SegmentedControl.h"
#include "OrvaneAppKit/Window/ShowAllValuesPopover.h"
#include "OrvaneAppKit/Window/SteppableTextField.h"
#include "OrvaneAppKit/Window/VariantLocaleTable.h"
#include "OrvaneAppKit/Window/VariantNameInspectorField.h"
#include "OrvaneAppKit/Window/WeightVariationButton.h"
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

namespace OrvaneAppKit {

namespace {

// Decides between rows and the empty message. `build` observes this key and `applyEmptyState`
// reads it, so both must use the same one.
constexpr const char* hasSelectionKey = "fillStrokeHasSelection";

// Chooses the branch of `build` that makes a row's control. A new kind needs such a branch: one
// without it reaches the switch's default and its row is silently dropped.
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
    // The position in a list is the value read and written for the key: for `strokeAlignment`, 0
    // is Centre, 1 is Inside and 2 is Outside. Reordering titles therefore changes what a choice
    // means, and a new title has to match the index that the source uses.
    static const std::map<std::string, std::vector<const char*>> titles {
        {"nodeHandleMode", {"Corner", "Smooth", "Symmetric"}},
        {"cornerStyle", {"Circular", "Continuous"}},
        {"wavePhase", {"Crest", "Falling", "Trough", "Rising"}},
        {"strokeAlignment", {"Centre", "Inside", "Outside"}},
        {"strokeEndcapStyle", {"Butt", "Round", "Square"}},
        {"strokeCornerStyle", {"Miter", "Round", "Bevel"}},
        {"textAlignment", {"Left", "Centre", "Right"}},
        {"layerRoleIndex", {"None", "Badge", "Slash", "Enclosure"}},
        {"variantDirectionIndex", {"Fixed", "Left to Right", "Right to Left", "Both"}},
        {"canvasBackground", {"System", "Light", "Dark", "Custom"}},
        {"previewWeight", {"Ultralight", "Regular", "Black"}},
        {"previewSize", {"Small", "Medium", "Large"}},
        {"previewMode", {"Monochrome", "Hierarchical", "Palette", "Multicolour"}},
        {"previewValueInactiveStyle", {"Dim", "Hide"}},
        {"animDefaultStyle", {"Colour", "Draw"}},
        {"animLayout", {"Open Loop", "Closed Loop"}},
        {"animOrder", {"Back to Front", "Front to Back"}},
        {"animWiggleDirection",
            {"None", "Up", "Down", "Left", "Right", "Forwards", "Backwards", "Custom", "Clockwise",
                "Anticlockwise"}},
        {"animRotateDirection", {"Clockwise", "Anticlockwise"}},
    };
    std::vector<QString> result;
    // A key missing from the table yields a pop-up without items.
    if (auto found = titles.find(key); found != titles.end())
        for (const char* title : found->second)
            result.push_back(QString::fromUtf8(title));
    return result;
}

// The rows below fill these fields by position, so a new field belongs at the end and a skipped
// one is written as `nullptr`. Which of the optional fields count depends on the branch of `build`
// that handles the kind.
struct Row {
    // Names both the value in the source and the control's object name, by which `control` finds
    // it. For a page row it is the name under which the chosen sub-tab is stored.
    const char* key;
    const char* label;
    Kind kind;
    // The key that enables the control, when it has one.
    const char* enabledBy = nullptr;
    // The per-weight aspect of a number whose variation button opens the per-weight values.
    const char* aspect = nullptr;
    // Must be set whenever `aspect` is, because the variation button is bound to it and named
    // after it.
    const char* variationKey = nullptr;
    // The key whose truth shows the row; rows without one always show.
    const char* shownBy = nullptr;
    // The key whose truth hides the row.
    const char* hiddenBy = nullptr;
};

// The order here is the order on screen. A page or section row redirects the rows after it into a
// form of its own, so in a pane with pages the first row must be a page row: until then there is
// no form to add to.
std::vector<Row> rowsOf(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        // Both page rows carry the same key because one stored choice covers the two sub-tabs;
        // `build` keeps the key of the last page row it meets.
        return {{"documentSubTab", "Document", Kind::page},
            {"symbolName", "Name", Kind::text, "documentLoaded"},
            {"leftMarginValue", "Left Margin", Kind::number, nullptr, "margins", "marginsVariationState"},
            {"rightMarginValue", "Right Margin", Kind::number},
            {"marginsWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "marginsWeightNoteHidden"},
            {"syncedAssetCatalogPath", "Asset Catalog", Kind::assetCatalog},
            {"documentSubTab", "Appearance", Kind::page}, {"previewWeight", "Weight", Kind::popup},
            {"previewSize", "Scale", Kind::popup}, {"previewMode", "Rendering", Kind::popup},
            {"previewTextEnabled", "Preview Text", Kind::check},
            {"previewText", "Text", Kind::text, "previewTextFieldEnabled"},
            {"canvasBackground", "Background", Kind::popup},
            {"canvasCustomBackground", "Custom", Kind::colourWell, "canvasCustomEnabled"},
            {"previewMonochromeColour", "Monochrome", Kind::colourWell},
            {"previewHierarchicalColour", "Hierarchical", Kind::colourWell},
            {"previewMulticolourColour", "Tint", Kind::colourWell},
            {"previewPalettePrimary", "Primary", Kind::colourWell},
            {"previewPaletteSecondary", "Secondary", Kind::colourWell},
            {"previewPaletteTertiary", "Tertiary", Kind::colourWell},
            {"previewValue", "Value", Kind::number, "previewValueEnabled"},
            {"previewValueInactiveStyle", "Inactive", Kind::popup, "previewValueEnabled"}};
    case InspectorPane::layer:
        return {{"layerName", "Name", Kind::text, "layerEnabled"},
            {"layerRoleIndex", "Role", Kind::popup, "layerEnabled"},
            {"layerColour", "Label Colour", Kind::colourWell, "layerEnabled"},
            {"layerLocked", "Locked", Kind::check, "layerEnabled"},
            {"layerAnimateChildren", "Animate Together", Kind::check, "layerEnabled"},
            {"layerCompositesAsUnit", "Composite as Unit", Kind::check, "layerCompositeEnabled"},
            {"layer", "Layer Colour", Kind::paint}};
    case InspectorPane::variant:
        // The Primary box is a flag: it reflects the value but takes no clicks. The name row draws
        // its enabling key from `build`, not from this table.
        return {{"variantName", "Name", Kind::variantName}, {"variantIsPrimary", "Primary", Kind::flag},
            {"variantDirectionIndex", "Direction", Kind::popup, "variantEnabled"},
            {"variantLocaleTable", "Locales", Kind::locales}};
    case InspectorPane::sizeMetrics:
        // The target row comes before both sections and so stays outside them. `sizePaneTab` hides
        // the first section and shows the second when it is not zero, so one of the two is visible
        // at a time; a marker counts as zero and leaves the shape's rows in view.
        return {{"proxyTargetID", "Shows", Kind::proxyTarget},
            // The shape's rows while no point is selected, the points' rows while some are.
            {"shapeSection", "", Kind::section, nullptr, nullptr, nullptr, nullptr, "sizePaneTab"},
            {"geomX", "X", Kind::number, "geomEnabled", "positionSize", "positionVariationState"},
            {"geomY", "Y", Kind::number, "geomEnabled"},
            {"geomAnchor", "Anchor", Kind::anchor, "geomAnchorEnabled"},
            {"geomWidth", "Width", Kind::number, "geomSizeEnabled"},
            {"sizeLinked", "Link", Kind::link, "geomSizeEnabled"},
            {"geomHeight", "Height", Kind::number, "geomSizeEnabled"},
            {"geomRotation", "Rotation", Kind::number, "geomRotationEnabled", "rotation",
                "rotationVariationState"},
            {"geomShearX", "Skew X", Kind::number, "geomTransformEnabled", "skew", "skewVariationState"},
            {"geomShearY", "Skew Y", Kind::number, "geomTransformEnabled"},
            {"linkGeometryAcrossWeights", "Link Weights", Kind::check, "linkGeometryEnabled"},
            {"geomPaneWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "geomPaneWeightNoteRowHidden"},
            {"cornerRadius", "Corner Radius", Kind::number, "cornerRoundingEnabled", "cornerRadius",
                "cornerVariationState"},
            {"cornerStyle", "Rounding", Kind::popup, "cornerRoundingEnabled", nullptr, nullptr,
                "cornerRoundingVisible"},
            {"polygonSides", "Sides", Kind::number, "polygonSidesEnabled", nullptr, nullptr,
                "polygonSidesVisible"},
            {"starPoints", "Points", Kind::number, "starOptionsEnabled", nullptr, nullptr,
                "starOptionsVisible"},
            {"starInnerRadius", "Inner Radius", Kind::percent, "starOptionsEnabled", nullptr, nullptr,
                "starOptionsVisible"},
            {"starCurvature", "Curvature", Kind::percent, "starOptionsEnabled", nullptr, nullptr,
                "starOptionsVisible"},
            {"starPointRounding", "Point Rounding", Kind::number, "starOptionsEnabled", nullptr, nullptr,
                "starOptionsVisible"},
            {"starNotchRounding", "Notch Rounding", Kind::number, "starOptionsEnabled", nullptr, nullptr,
                "starOptionsVisible"},
            {"waveCycles", "Cycles", Kind::number, "waveOptionsEnabled", nullptr, nullptr,
                "waveOptionsVisible"},
            {"waveFlatness", "Flatness", Kind::number, "waveOptionsEnabled", nullptr, nullptr,
                "waveOptionsVisible"},
            {"wavePhase", "Phase", Kind::popup, "waveOptionsEnabled", nullptr, nullptr, "waveOptionsVisible"},
            {"textScaleX", "Text Width", Kind::percent, nullptr, "textScale", "textScaleVariationState",
                "textScaleVisible"},
            {"textScaleY", "Text Height", Kind::percent, nullptr, nullptr, nullptr, "textScaleVisible"},
            {"resetAspectRatio", "Aspect Ratio", Kind::resetAspectRatio, "resetAspectRatioEnabled", nullptr,
                nullptr, "resetAspectRatioVisible"},
            {"inkSmoothing", "Smoothness", Kind::number, nullptr, nullptr, nullptr, "inkSmoothingEnabled"},
            {"pointSection", "", Kind::section, nullptr, nullptr, nullptr, "sizePaneTab"},
            {"nodeX", "Point X", Kind::number, "nodeEnabled", "nodePosition", "nodePositionVariationState"},
            {"nodeY", "Point Y", Kind::number, "nodeEnabled"},
            {"nodeHandleMode", "Point Type", Kind::popup, "nodeEnabled"},
            {"nodeHandleInOn", "Handle 1", Kind::check, "nodeHandleInAvailable"},
            {"nodeHandleInDistance", "Distance 1", Kind::number, "nodeHandleInFieldsEnabled", "nodeHandles",
                "nodeHandlesVariationState"},
            {"nodeHandleInAngle", "Angle 1", Kind::number, "nodeHandleInFieldsEnabled"},
            {"nodeHandleOutOn", "Handle 2", Kind::check, "nodeHandleOutAvailable"},
            {"nodeHandleOutDistance", "Distance 2", Kind::number, "nodeHandleOutFieldsEnabled"},
            {"nodeHandleOutAngle", "Angle 2", Kind::number, "nodeHandleOutFieldsEnabled"}};
    case InspectorPane::stroke:
        // Rows that can vary by weight name an aspect and a variation key and get a button beside
        // their field. The dash note has no condition key and therefore depends on its own text.
        // `build` appends the dash controls after the last of these rows.
        return {{"shapeHasStroke", "Stroke", Kind::check, "strokeSupported"},
            {"strokeWidth", "Width", Kind::number, "strokeWidthEnabled", "strokeWidth",
                "strokeWidthVariationState", nullptr, "strokeWidthRowHidden"},
            {"strokeWidthWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "strokeWidthWeightNoteRowHidden"},
            {"strokeAlignment", "Alignment", Kind::popup, "strokeAlignmentEnabled", nullptr, nullptr, nullptr,
                "strokeDetailHidden"},
            {"strokeEndcapStyle", "End Cap", Kind::popup, "strokeWidthEnabled", nullptr, nullptr, nullptr,
                "strokeDetailHidden"},
            {"strokeCornerStyle", "Join", Kind::popup, "strokeWidthEnabled", nullptr, nullptr, nullptr,
                "strokeDetailHidden"},
            {"knockoutOn", "Knockout", Kind::check, "knockoutSupported", nullptr, nullptr, nullptr,
                "knockoutSectionHidden"},
            {"knockoutWidth", "Outset", Kind::number, "knockoutWidthEnabled", "knockoutWidth",
                "knockoutWidthVariationState", nullptr, "knockoutOutsetHidden"},
            {"knockoutWidthWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "knockoutWidthWeightNoteRowHidden"},
            {"strokeMinInnerRadiusOn", "Inner Radius", Kind::check, "strokeMinInnerRadiusEnabled"},
            {"strokeMinInnerRadius", "Minimum", Kind::number, "strokeMinInnerRadiusEnabled",
                "strokeMinInnerRadius", "strokeMinInnerRadiusVariationState", nullptr,
                "strokeMinInnerRadiusRowHidden"},
            {"dashEnabled", "Dashed", Kind::check, "dashCheckboxEnabled"}, {"dashScopeNote", "", Kind::note},
            {"dashPhase", "Dash Phase", Kind::number, "dashOptionsEnabled", nullptr, nullptr, nullptr,
                "dashPhaseRowHidden"}};
    case InspectorPane::colour:
        // The override row's two keys say the same; both are shown so that neither goes unread.
        return {{"overrideChildColours", "Override Colours", Kind::check, "overrideChildColoursEnabled",
                    nullptr, nullptr, "selectionIsGroup", "overrideRowHidden"},
            {"overrideCaption", "An enclosing group or clip mask decides these colours.", Kind::caption,
                nullptr, nullptr, nullptr, "descendantOfOverride", "overrideCaptionHidden"},
            {"shapeHasFill", "Fill", Kind::check, "fillSupported", nullptr, nullptr, nullptr,
                "fillSectionHidden"},
            {"fill", "Fill Colour", Kind::paint, nullptr, nullptr, nullptr, nullptr, "fillSectionHidden"},
            {"shapeHasStroke", "Stroke", Kind::check, "strokeSupported", nullptr, nullptr, nullptr,
                "strokeTitleRowHidden"},
            {"stroke", "Stroke Colour", Kind::paint, nullptr, nullptr, nullptr, nullptr,
                "strokeSectionHidden"}};
    case InspectorPane::text:
        // The font row lists no enabling key or aspect, since `build` binds `textEnabled` and adds
        // the two variation buttons for this kind itself.
        return {{"textFontFamily", "Font", Kind::fontFamily},
            {"textFontSize", "Size", Kind::number, nullptr, "textSize", "textVariationSize"},
            {"textKerning", "Kerning", Kind::number, nullptr, "textKerning", "textVariationKerning"},
            {"textTracking", "Tracking", Kind::number, "textEnabled", "textTracking",
                "textVariationTracking"},
            {"textAlignment", "Alignment", Kind::popup, "textEnabled"},
            {"textLigatures", "Ligatures", Kind::check, "textEnabled"},
            {"textUnderline", "Underline", Kind::check, "textEnabled"},
            {"textStrikethrough", "Strikethrough", Kind::check, "textEnabled"},
            {"textPaneWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "textPaneWeightNoteRowHidden"}};
    case InspectorPane::animation:
        // The aspect isn't limited to numbers: the rotation anchor's check box also gets a
        // variation button, because `build` adds it after the control is made, whatever its kind.
        return {{"animationSubTab", "Object", Kind::page},
            {"animPulse", "Pulse", Kind::check, "animObjectEnabled"},
            {"animRotate", "Rotate", Kind::check, "animObjectEnabled"},
            {"animVDSStep", "Rendering Step", Kind::check, "animVDSStepEnabled"},
            {"animationSubTab", "Document", Kind::page},
            {"animVariableRendering", "Variable Rendering", Kind::check},
            {"animDefaultStyle", "Style", Kind::popup, "animVariableSubEnabled"},
            {"animLayout", "Layout", Kind::popup, "animVariableSubEnabled"},
            {"animOrder", "Order", Kind::popup}, {"animRotateDirection", "Rotate", Kind::popup},
            {"animWiggleDirection", "Wiggle", Kind::popup},
            {"animWiggleAngle", "Wiggle Angle", Kind::number, "animWiggleCustomEnabled"},
            {"animRotationAnchorEditing", "Rotation Anchor", Kind::check, nullptr, "rotationAnchor",
                "animRotationAnchorVariationState"},
            {"animRotationAnchorWeightNote", "", Kind::note, nullptr, nullptr, nullptr, nullptr,
                "animRotationAnchorWeightNoteHidden"},
            {"showValueDrivenBuildOrder", "Build Order", Kind::buildOrder}};
    }
    // Reached only by a value outside the enumeration; the pane then has no rows.
    return {};
}

// An invalid colour stands for anything that can't be shown as one colour: a value without a
// colour, or one with fewer than four components after conversion. `colourWell` tests for this and
// draws its empty swatch.
QColor shownColour(const InspectorValue& value)
{
    const auto* colour = value.colour();
    if (!colour)
        return {};
    const auto rgba = colour->convertedToSRGB().components();
    if (rgba.size() < 4)
        return {};
    return QColor::fromRgbF(float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]));
}

} // namespace

// A key is served when `SelectionProxy` has a facet for it, whatever source a given pane was made
// with.
bool InspectorPaneView::isServed(const std::string& key)
{
    return SelectionProxy::facet(key) != nullptr;
}

// With empty services the asset-catalog buttons find no document and do nothing, and the chosen
// sub-tab is neither read nor stored.
InspectorPaneView::InspectorPaneView(InspectorPane pane, InspectorKeySource& source, QWidget* parent)
    : InspectorPaneView(pane, source, Services {}, parent)
{
}

// The source is kept by reference, here and in the binder, so it must outlive the pane. `build`
// comes last because it uses the source, the services and the binder.
InspectorPaneView::InspectorPaneView(
    InspectorPane pane, InspectorKeySource& source, Services services, QWidget* parent)
    : QWidget(parent)
    , m_pane(pane)
    , m_source(source)
    , m_services(std::move(services))
    , m_binder(source)
{
    setObjectName(QString::fromUtf8(InspectorPanes::rawValue(pane).data(),
        static_cast<qsizetype>(InspectorPanes::rawValue(pane).size())));
    build();
}

// Puts the field and its button side by side and returns the wrapper. The wrapper is what belongs
// in the form, while the field keeps its own object name, so `control` still returns the field and
// not the pair.
QWidget* InspectorPaneView::withVariationButton(QWidget* field, const char* aspect, const char* variationKey)
{
    auto* row = new QWidget(m_content);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    field->setParent(row);
    layout->addWidget(field, 1);
    layout->addWidget(variationButton(row, aspect, variationKey, variationKey));
    return row;
}

// The name is separate from the key because two buttons may read one key: the font family and the
// font style both follow `textVariationFont` but need different names to be found by.
WeightVariationButton* InspectorPaneView::variationButton(
    QWidget* parent, const char* aspect, const char* variationKey, const char* name)
{
    auto* button = new WeightVariationButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAspect(QString::fromUtf8(aspect));
    m_binder.bindValue(button, variationKey,
        [button](const InspectorValue& value) { button->setBoundVariationState(value); });
    connect(button, &QToolButton::clicked, this, [this, button] { showAllValues(*button); });
    return button;
}

// Does nothing unless the source is a `SelectionProxy` and the button's aspect text is a known
// one.
void InspectorPaneView::showAllValues(WeightVariationButton& button)
{
    auto* proxy = dynamic_cast<SelectionProxy*>(&m_source);
    const auto aspect = InspectorWeightAspects::fromRawValue(button.aspect().toStdString());
    if (!proxy || !aspect)
        return;
    // Text still being typed is written first, so the popover opens on the values as they now are.
    // An earlier popover is closed next, which leaves one open at a time.
    m_binder.commitPendingEdits();
    if (m_allValues)
        m_allValues->close();
    m_allValues = new ShowAllValuesPopover(*proxy, *aspect, this);
    m_allValues->showBeside(button);
}

// Compares with the paint target held by each row's chooser; a pane without a matching paint row
// gives null.
PaneColourControls* InspectorPaneView::colourRow(const QString& paintTarget) const
{
    for (auto* row : m_colourRows) {
        if (row->chooser()->paintTarget == paintTarget)
            return row;
    }
    return nullptr;
}

// Searches the whole tree below the pane, including controls inside pages, sections and wrappers.
// An unknown key gives null, as does a row that was left out for lack of a `SelectionProxy`.
QWidget* InspectorPaneView::control(const std::string& key) const
{
    return findChild<QWidget*>(QString::fromStdString(key));
}

// Adds a widget to the form and ties the whole row's visibility, label included, to its condition
// keys. `placed` must be the widget that sits in the form, so a field with a variation button is
// passed as its wrapper.
void InspectorPaneView::placeRow(
    QFormLayout* form, const char* label, QWidget* placed, const char* shownBy, const char* hiddenBy)
{
    // Without a label the widget is in the form already.
    if (label)
        form->addRow(QString::fromUtf8(label), placed);
    // A marker or a value without a number counts as false: the row shows for 1 and hides for 0,
    // for several values and for no selection.
    if (shownBy) {
        m_binder.bindValue(placed, shownBy, [form, placed](const InspectorValue& value) {
            form->setRowVisible(placed, !value.isMarker() && value.number().value_or(0) != 0);
        });
    }
    // The mirror of the case above, where doubt leaves the row visible. With both keys set, each
    // handler sets the visibility by itself and the one that ran last decides, so the two keys
    // have to agree.
    if (hiddenBy) {
        m_binder.bindValue(placed, hiddenBy, [form, placed](const InspectorValue& value) {
            form->setRowVisible(placed, value.isMarker() || value.number().value_or(0) == 0);
        });
    }
}

// The path label can be selected for copying but not edited. It follows its key in the source,
// while the buttons below act on the document that is frontmost when they are clicked.
QWidget* InspectorPaneView::assetCatalogRow()
{
    auto* row = new QWidget(m_content);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* path = new QLabel(row);
    path->setObjectName(QStringLiteral("syncedAssetCatalogPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setWordWrap(true);
    m_binder.bindValue(path, "syncedAssetCatalogPath",
        [path](const InspectorValue& value) { path->setText(InspectorKeyBinder::displayText(value)); });
    layout->addWidget(path);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    layout->addLayout(buttons);
    // Makes one button and connects it to a member function. The click handler copies `this` and
    // `action`, so it stays valid after this local helper is gone. Pending edits are committed
    // before the action, since a sync or a new link should work on the document as typed.
    auto button
        = [&](const char* name, const QString& title, void (InspectorPaneView::*action)(), bool linkedOnly) {
              auto* made = new QPushButton(title, row);
              made->setObjectName(QString::fromUtf8(name));
              connect(made, &QPushButton::clicked, this, [this, action] {
                  m_binder.commitPendingEdits();
                  (this->*action)();
              });
              // Reveal, Clear and Sync Now hide together through one key; Choose stays, as it is
              // the way to make the first link.
              if (linkedOnly)
                  m_binder.bindHidden(made, "syncedAssetCatalogButtonsHidden");
              buttons->addWidget(made);
          };
    button("chooseSyncedAssetCatalog", QStringLiteral("Choose\u2026"), &InspectorPaneView::chooseAssetCatalog,
        false);
    button(
        "revealSyncedAssetCatalog", QStringLiteral("Reveal"), &InspectorPaneView::revealAssetCatalog, true);
    button("clearSyncedAssetCatalog", QStringLiteral("Clear"), &InspectorPaneView::clearAssetCatalog, true);
    button("syncAssetCatalogNow", QStringLiteral("Sync Now"), &InspectorPaneView::syncAssetCatalogNow, true);
    buttons->addStretch(1);
    return row;
}

// Asked anew at each click and not kept, so the action follows a change of the front document.
// Null means there is no such service or no open document, and each caller checks for it.
OrvaneDocument* InspectorPaneView::frontmostDocument() const
{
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
    // Revealing needs a document, a function that can show a file and a catalog location that
    // resolves; if one of them is missing, the click has no effect.
    if (!document || !m_services.revealInFileViewer)
        return;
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

// Makes a small swatch button that opens the shared colour panel. While the panel is tied to this
// well, each colour it reports is written to the key at once, and the swatch changes when the
// source reports the new value.
QWidget* InspectorPaneView::colourWell(const char* key, const char* label)
{
    auto* well = new QToolButton(m_content);
    well->setObjectName(QString::fromUtf8(key));
    well->setAccessibleName(QString::fromUtf8(label));
    well->setFixedSize(44, 20);
    m_binder.bindValue(well, key, [well](const InspectorValue& value) {
        const QColor colour = shownColour(value);
        // Kept on the button so that a click can start the panel from the colour on show, without
        // reading the source again.
        well->setProperty("orvaneShownColour", colour);
        QPixmap swatch(36, 12);
        swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
        // No colour to show gives a clear swatch with a red line from the lower left to the upper
        // right corner. The click then passes no start colour, and the panel keeps the one it had.
        if (!colour.isValid()) {
            QPainter painter(&swatch);
            painter.setPen(QPen(Qt::red, 1.5));
            painter.drawLine(0, 12, 36, 0);
        }
        well->setIconSize(swatch.size());
        well->setIcon(QIcon(swatch));
    });
    // The handlers outlive this call, so they carry their own copy of the key.
    const std::string written = key;
    connect(well, &QToolButton::clicked, this, [this, well, written] {
        m_binder.commitPendingEdits();
        const QColor shown = well->property("orvaneShownColour").value<QColor>();
        ColourPanelSession::shared().begin(shown.isValid() ? std::optional<QColor>(shown) : std::nullopt,
            [this, written](double red, double green, double blue, double alpha) {
                m_source.setValue(written, InspectorValue(platform::Color::sRGB(red, green, blue, alpha)));
            });
    });
    return well;
}

// Fills the pop-up from `popupTitles` and exchanges the item's index with the source. The value is
// read through the binder, but the choice is written here.
QWidget* InspectorPaneView::popupControl(const std::string& key, const char* label)
{
    auto* popup = new QComboBox(m_content);
    popup->setObjectName(QString::fromStdString(key));
    popup->setAccessibleName(QString::fromUtf8(label));
    for (const auto& title : popupTitles(key))
        popup->addItem(title);
    // Several different values, or none, select no item.
    m_binder.bindValue(popup, key, [popup](const InspectorValue& value) {
        const QSignalBlocker quiet(popup);
        const auto index = value.isMarker() ? std::nullopt : value.number();
        // An index outside the list selects nothing: with three items, 2 picks the last and 3
        // gives -1, as does a marker.
        popup->setCurrentIndex(index && *index >= 0 && *index < popup->count() ? int(*index) : -1);
    });
    // `activated` reports the user's choices and not `setCurrentIndex`, so a refresh doesn't write
    // back. It also comes when the current item is picked again.
    connect(popup, &QComboBox::activated, this, [this, key](int index) {
        m_binder.commitPendingEdits();
        m_source.setValue(key, InspectorValue(std::int64_t {index}));
    });
    return popup;
}

// Makes the tabs and restores the stored choice, but switches no page, because the pages don't
// exist yet; `build` calls `showSubTab` once they do. The titles must be in the order in which the
// pages are added.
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
    // For the document pane this gives `Orvane.inspector.documentSubTab`. Changing the prefix or
    // the row's key loses the choices already stored.
    const std::string key = "Orvane.inspector." + defaultsKey;
    std::int64_t stored = 0;
    if (m_services.defaults)
        stored = m_services.defaults->integerValue(key).value_or(0);
    // A stored value that no longer fits falls back to the first tab: with two titles, 1 is
    // accepted, while 2 or -1 becomes 0.
    m_subTabs->setSelectedSegment(stored >= 0 && stored < titles.size() ? int(stored) : 0);
    m_subTabs->action = [this, key] {
        // Fields on the page that is about to hide are written first. As with the panes, the
        // choice isn't stored while the program is terminating.
        m_binder.commitPendingEdits();
        const int chosen = m_subTabs->selectedSegment();
        if (m_services.defaults && !(m_services.isTerminating && m_services.isTerminating()))
            m_services.defaults->set(key, std::int64_t {chosen});
        showSubTab(chosen);
    };
}

// Meant for two pages: the test only separates the first page from the rest, so a third page would
// appear together with the second.
void InspectorPaneView::showSubTab(int index)
{
    // The first page shows for the first segment, the second for every other.
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        m_pages[page]->setVisible((page == 0) == (index == 0));
}

// Gives -1 for a pane without sub-tabs.
int InspectorPaneView::subTab() const
{
    return m_subTabs ? m_subTabs->selectedSegment() : -1;
}

// Runs once, from the constructor. The sub-tabs go in first, then the rows in table order, then
// the scroll area around them; the stroke and colour panes also get their empty message. `form` is
// the form now being filled, and page and section rows replace it as the loop goes on.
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
    // A first pass gathers the titles, because the tabs stand above the pages and must be in the
    // layout before the first page is added.
    for (const auto& row : rows) {
        if (row.kind == Kind::page) {
            pageTitles << QString::fromUtf8(row.label);
            pageKey = row.key;
        }
    }
    if (!pageTitles.isEmpty())
        addSubTabs(contentLayout, pageKey, pageTitles);
    // Adds a page with its own form and returns the form. `m_pages` grows in table order, which
    // makes a page's index equal to its segment's.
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
    // A pane without pages starts with one form. With pages, `form` stays null until the first
    // page row sets it.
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
        // Later rows land in the section's form until another section or page row comes. Nothing
        // leads back to the earlier form, so rows that belong outside a section must stand before
        // it in the table.
        if (row.kind == Kind::section) {
            auto* section = new QWidget(m_content);
            section->setObjectName(QString::fromUtf8(row.key));
            form = new QFormLayout(section);
            form->setContentsMargins(0, 0, 0, 0);
            form->setLabelAlignment(Qt::AlignRight);
            contentLayout->addWidget(section);
            // The section lies directly in the content layout and isn't a row of a form, so its
            // visibility is set on the widget itself. Markers are treated as in `placeRow`.
            const auto shows = [section](bool shown) { section->setVisible(shown); };
            if (row.shownBy)
                m_binder.bindValue(section, row.shownBy, [shows](const InspectorValue& value) {
                    shows(!value.isMarker() && value.number().value_or(0) != 0);
                });
            if (row.hiddenBy)
                m_binder.bindValue(section, row.hiddenBy, [shows](const InspectorValue& value) {
                    shows(value.isMarker() || value.number().value_or(0) == 0);
                });
            continue;
        }
        // The anchor control isn't one of the binder's two-way widgets: its value and enabled
        // state are bound here, and its choice comes back through `writeBack`. This branch needs
        // an enabling key and ignores the visibility keys.
        if (row.kind == Kind::anchor) {
            auto* anchor = new AnchorPointControl(m_content);
            anchor->setObjectName(QString::fromUtf8(row.key));
            m_binder.bindValue(anchor, row.key,
                [anchor](const InspectorValue& value) { anchor->setBoundAnchorIndex(value); });
            m_binder.bindEnabled(anchor, row.enabledBy);
            const std::string key = row.key;
            anchor->writeBack
                = [this, key](std::int64_t index) { m_source.setValue(key, InspectorValue(index)); };
            form->addRow(QString::fromUtf8(row.label), anchor);
            continue;
        }
        // The field gets the source itself and handles its own value; the binder only enables it.
        if (row.kind == Kind::variantName) {
            auto* name = new VariantNameInspectorField(m_source, m_content);
            m_binder.bindEnabled(name, "variantEnabled");
            form->addRow(QString::fromUtf8(row.label), name);
            continue;
        }
        if (row.kind == Kind::fontFamily) {
            auto* family = new FontFamilyPopup(m_source, m_content);
            m_binder.bindEnabled(family, "textEnabled");
            // The family and the face each vary by weight with the runs' font.
            family->addBeside(variationButton(family, "textFamily", "textVariationFont", "textVariationFont"),
                variationButton(family, "textStyle", "textVariationFont", "textVariationFontStyle"));
            form->addRow(QString::fromUtf8(row.label), family);
            continue;
        }
        // The pop-up works on the `SelectionProxy` directly, so another source gets no such row.
        // Its visibility key is fixed here and not taken from the table.
        if (row.kind == Kind::proxyTarget) {
            auto* proxy = dynamic_cast<SelectionProxy*>(&m_source);
            if (!proxy)
                continue;
            auto* target = new ProxyTargetPopup(*proxy, m_content);
            form->addRow(QString::fromUtf8(row.label), target);
            m_binder.bindValue(target, "proxyTargetRowVisible", [form, target](const InspectorValue& value) {
                form->setRowVisible(target, !value.isMarker() && value.number().value_or(0) != 0);
            });
            continue;
        }
        if (row.kind == Kind::buildOrder) {
            auto* button = new QPushButton(QStringLiteral("Show Build Order"), m_content);
            button->setObjectName(QString::fromUtf8(row.key));
            // Only an inspector window has the drawer; a pane shown elsewhere does nothing.
            connect(button, &QPushButton::clicked, this, [this] {
                if (auto* inspector = dynamic_cast<InspectorWindow*>(window()))
                    inspector->showValueDrivenBuildOrder();
            });
            form->addRow(QString::fromUtf8(row.label), button);
            continue;
        }
        if (row.kind == Kind::resetAspectRatio) {
            auto* button = new QPushButton(QStringLiteral("Reset Aspect Ratio"), m_content);
            button->setObjectName(QString::fromUtf8(row.key));
            m_binder.bindEnabled(button, row.enabledBy);
            connect(button, &QPushButton::clicked, this, [this] {
                if (auto* proxy = dynamic_cast<SelectionProxy*>(&m_source)) {
                    // Values still being typed are committed first, or the reset would start from
                    // the old ones and the later commit could undo it.
                    m_binder.commitPendingEdits();
                    proxy->resetAspectRatio();
                }
            });
            placeRow(form, row.label, button, row.shownBy, nullptr);
            continue;
        }
        // The table of locales also works on the `SelectionProxy` directly, and the row is left
        // out when the source is something else.
        if (row.kind == Kind::locales) {
            if (auto* proxy = dynamic_cast<SelectionProxy*>(&m_source))
                form->addRow(QString::fromUtf8(row.label), new VariantLocaleTable(*proxy, m_content));
            continue;
        }
        // The controls receive a null proxy if the source isn't a `SelectionProxy`, and the row is
        // still added. The list kept here is the one `colourRow` searches.
        if (row.kind == Kind::paint) {
            auto* paint = new PaneColourControls(
                QString::fromUtf8(row.key), m_binder, dynamic_cast<SelectionProxy*>(&m_source),
                [this] { m_binder.commitPendingEdits(); }, m_content);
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
            note->setObjectName(QString::fromUtf8(row.key));
            note->setWordWrap(true);
            note->setForegroundRole(QPalette::PlaceholderText);
            // A note without a key of its own to hide it shows only while it says something.
            const bool hidesWhenEmpty = !row.shownBy && !row.hiddenBy;
            // The note joins the form here, so the `placeRow` call below passes no label; with
            // one, the same widget would be added again.
            form->addRow(QString::fromUtf8(row.label), note);
            m_binder.bindValue(note, row.key, [form, note, hidesWhenEmpty](const InspectorValue& value) {
                note->setText(InspectorKeyBinder::displayText(value));
                // Skipped when the row has a condition key, as a change of text could otherwise
                // show a row which that key hides.
                if (hidesWhenEmpty)
                    form->setRowVisible(note, !note->text().isEmpty());
            });
            placeRow(form, nullptr, note, row.shownBy, row.hiddenBy);
            continue;
        }
        if (row.kind == Kind::caption) {
            auto* caption = new QLabel(QString::fromUtf8(row.label), m_content);
            caption->setObjectName(QString::fromUtf8(row.key));
            caption->setWordWrap(true);
            caption->setForegroundRole(QPalette::PlaceholderText);
            // Added without a label of its own, so the sentence spans both columns.
            form->addRow(caption);
            placeRow(form, nullptr, caption, row.shownBy, row.hiddenBy);
            continue;
        }
        // The kinds left over share the steps after the switch: name, enabled state, variation
        // button and visibility. Each case only has to make the control and bind its value.
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::number:
        case Kind::percent: {
            auto* field = new SteppableTextField(m_content);
            // Both kinds show at most two decimals. A percentage differs here only in the sign
            // after the number; the value isn't scaled.
            field->maximumFractionDigits = 2;
            if (row.kind == Kind::percent)
                field->suffix = QStringLiteral("%");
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
                // Mouse clicks pass through and the keyboard can't reach the box, yet it keeps its
                // normal look, which disabling it would not.
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
                box->setFocusPolicy(Qt::NoFocus);
            }
            widget = box;
            break;
        }
        case Kind::link: {
            auto* link = new ChainLinkButton(m_content);
            // The cast picks the binder's overload for buttons in general.
            m_binder.bind(static_cast<QAbstractButton*>(link), row.key);
            widget = link;
            break;
        }
        case Kind::popup:
            widget = popupControl(row.key, row.label);
            break;
        case Kind::colourWell:
            widget = colourWell(row.key, row.label);
            break;
        // Kinds with a branch of their own have left the loop turn before this point.
        default:
            continue;
        }
        // Set for each control in one place, so that `control` finds it by its key however it was
        // made.
        widget->setObjectName(QString::fromUtf8(row.key));
        widget->setAccessibleName(QString::fromUtf8(row.label));
        if (row.enabledBy)
            m_binder.bindEnabled(widget, row.enabledBy);
        // The enabling key acts on the control alone, so the variation button beside it isn't
        // disabled by it. The visibility keys act on the wrapper and hide both.
        QWidget* placed = widget;
        if (row.aspect)
            placed = withVariationButton(widget, row.aspect, row.variationKey);
        placeRow(form, row.label, placed, row.shownBy, row.hiddenBy);
    }
    // The minimum inner radius can vary by weight only while every target keeps it linked.
    if (auto* button = m_content->findChild<QWidget*>(QStringLiteral("strokeMinInnerRadiusVariationState")))
        m_binder.bindEnabled(button, "strokeMinInnerRadiusVariationEnabled");
    // The stroke pane has neither pages nor sections, so `form` is still its single form and the
    // dash controls follow the last row.
    if (m_pane == InspectorPane::stroke) {
        m_dashControls = new PaneDashControls(
            m_binder, dynamic_cast<SelectionProxy*>(&m_source), [this] { m_binder.commitPendingEdits(); },
            m_content);
        form->addRow(m_dashControls);
    }
    // Waits until all pages exist; before this call they would be visible together.
    if (m_subTabs)
        showSubTab(m_subTabs->selectedSegment());
    // Takes up spare height, so a short pane keeps its rows at the top.
    contentLayout->addStretch(1);
    // A pane longer than the inspector's pane area scrolls instead of being cut off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("paneScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area. With the horizontal bar off, scrolling
    // is vertical only.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_content);
    // Neither the viewport nor the content paints a background, so the one behind the pane shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_scroll = scroll;
    outer->addWidget(scroll, 1);

    // The other panes end here without an empty message, and `m_emptyLabel` is never made for
    // them. Only the two panes that go on may call `applyEmptyState`, which uses the label
    // unchecked.
    if (m_pane != InspectorPane::stroke && m_pane != InspectorPane::colour)
        return;
    m_emptyLabel = new QLabel(QStringLiteral("Nothing is selected"), this);
    m_emptyLabel->setObjectName(QStringLiteral("emptyStateLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    // Placed above the scroll area with the same stretch. As only one of the two is visible, that
    // one gets the full height.
    outer->insertWidget(0, m_emptyLabel, 1);
    m_emptyStateObservation = m_source.observe([this](const InspectorKeySource::Change& change) {
        if (std::find(change.notifiedKeys.begin(), change.notifiedKeys.end(), hasSelectionKey)
            != change.notifiedKeys.end())
            applyEmptyState();
    });
    // Sets the first state now, without waiting for a change in the source.
    applyEmptyState();
}

// Shows either the message or the rows. The value has to be a real number other than zero: a
// marker or an empty value counts as nothing selected.
void InspectorPaneView::applyEmptyState()
{
    const InspectorValue value = m_source.value(hasSelectionKey);
    const bool hasSelection = value.isNumber() && value.number().value_or(0) != 0;
    m_emptyLabel->setVisible(!hasSelection);
    // The content and the scroll area change together, so the rows themselves are also hidden and
    // not merely covered.
    m_content->setVisible(hasSelection);
    m_scroll->setVisible(hasSelection);
}

} // namespace OrvaneAppKit
