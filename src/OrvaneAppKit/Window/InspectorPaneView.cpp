#include "OrvaneAppKit/Window/InspectorPaneView.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Window/AnchorPointControl.h"
#include "OrvaneAppKit/Window/ChainLinkButton.h"
#include "OrvaneAppKit/Window/ColourChooserControl.h"
#include "OrvaneAppKit/Window/FontFamilyPopup.h"
#include "OrvaneAppKit/Window/InspectorWindow.h"
#include "OrvaneAppKit/Window/PaneColourControls.h"
#include "OrvaneAppKit/Window/PaneDashControls.h"
#include "OrvaneAppKit/Window/ProxyTargetPopup.h"
#include "OrvaneAppKit/Window/ShowAllValuesPopover.h"
#include "OrvaneAppKit/Window/SteppableTextField.h"
#include "OrvaneAppKit/Window/VariantLocaleTable.h"
#include "OrvaneAppKit/Window/VariantNameInspectorField.h"
#include "OrvaneAppKit/Window/WeightVariationButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace OrvaneAppKit {

namespace {

constexpr const char* hasSelectionKey = "fillStrokeHasSelection";

enum class Kind {
    number,
    text,
    check,
    link,
    paint,
    anchor,
    variantName,
    locales,
    fontFamily,
    proxyTarget,
    buildOrder,
    resetAspectRatio,
    popup
};

// The titles of a pop-up's items, in the order of the indexes its key serves.
std::vector<QString> popupTitles(const std::string& key)
{
    if (key == "nodeHandleMode")
        return {QStringLiteral("Corner"), QStringLiteral("Smooth"), QStringLiteral("Symmetric")};
    return {};
}

struct Row {
    const char* key;
    const char* label;
    Kind kind;
    // The key that enables the control, when it has one.
    const char* enabledBy = nullptr;
    // The per-weight aspect of a number whose variation button opens the per-weight values.
    const char* aspect = nullptr;
    const char* variationKey = nullptr;
    // The key whose truth shows the row; rows without one always show.
    const char* shownBy = nullptr;
};

std::vector<Row> rowsOf(InspectorPane pane)
{
    switch (pane) {
    case InspectorPane::document:
        return {{"symbolName", "Name", Kind::text},
            {"leftMarginValue", "Left Margin", Kind::number, nullptr, "margins", "marginsVariationState"},
            {"rightMarginValue", "Right Margin", Kind::number},
            {"previewTextEnabled", "Preview Text", Kind::check},
            {"previewText", "Text", Kind::text, "previewTextFieldEnabled"}};
    case InspectorPane::layer:
        return {{"layerName", "Name", Kind::text, "layerEnabled"},
            {"layerLocked", "Locked", Kind::check, "layerEnabled"},
            {"layerAnimateChildren", "Animate Together", Kind::check, "layerEnabled"},
            {"layerCompositesAsUnit", "Composite as Unit", Kind::check, "layerCompositeEnabled"},
            {"layer", "Layer Colour", Kind::paint}};
    case InspectorPane::variant:
        return {{"variantName", "Name", Kind::variantName}, {"variantLocaleTable", "Locales", Kind::locales}};
    case InspectorPane::sizeMetrics:
        return {{"proxyTargetID", "Shows", Kind::proxyTarget},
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
            {"cornerRadius", "Corner Radius", Kind::number, "cornerRoundingEnabled", "cornerRadius",
                "cornerVariationState"},
            {"textScaleX", "Text Width %", Kind::number, nullptr, "textScale", "textScaleVariationState",
                "textScaleVisible"},
            {"textScaleY", "Text Height %", Kind::number, nullptr, nullptr, nullptr, "textScaleVisible"},
            {"resetAspectRatio", "Aspect Ratio", Kind::resetAspectRatio, "resetAspectRatioEnabled", nullptr,
                nullptr, "resetAspectRatioVisible"},
            {"inkSmoothing", "Smoothness", Kind::number, nullptr, nullptr, nullptr, "inkSmoothingEnabled"},
            {"nodeX", "Point X", Kind::number, "nodeEnabled", "nodePosition", "nodePositionVariationState"},
            {"nodeY", "Point Y", Kind::number, "nodeEnabled"},
            {"nodeHandleMode", "Point Type", Kind::popup, "nodeEnabled", nullptr, nullptr, "nodeEnabled"},
            {"nodeHandleInOn", "Handle 1", Kind::check, "nodeHandleInAvailable", nullptr, nullptr,
                "nodeEnabled"},
            {"nodeHandleInDistance", "Distance 1", Kind::number, "nodeHandleInFieldsEnabled", "nodeHandles",
                "nodeHandlesVariationState", "nodeEnabled"},
            {"nodeHandleInAngle", "Angle 1", Kind::number, "nodeHandleInFieldsEnabled", nullptr, nullptr,
                "nodeEnabled"},
            {"nodeHandleOutOn", "Handle 2", Kind::check, "nodeHandleOutAvailable", nullptr, nullptr,
                "nodeEnabled"},
            {"nodeHandleOutDistance", "Distance 2", Kind::number, "nodeHandleOutFieldsEnabled", nullptr,
                nullptr, "nodeEnabled"},
            {"nodeHandleOutAngle", "Angle 2", Kind::number, "nodeHandleOutFieldsEnabled", nullptr, nullptr,
                "nodeEnabled"}};
    case InspectorPane::stroke:
        return {{"shapeHasStroke", "Stroke", Kind::check, "strokeSupported"},
            {"strokeWidth", "Width", Kind::number, "strokeWidthEnabled", "strokeWidth",
                "strokeWidthVariationState"},
            {"knockoutOn", "Knockout", Kind::check, "knockoutSupported"},
            {"knockoutWidth", "Outset", Kind::number, "knockoutWidthEnabled", "knockoutWidth",
                "knockoutWidthVariationState"},
            {"strokeMinInnerRadiusOn", "Inner Radius", Kind::check, "strokeMinInnerRadiusEnabled"},
            {"strokeMinInnerRadius", "Minimum", Kind::number, "strokeMinInnerRadiusEnabled",
                "strokeMinInnerRadius", "strokeMinInnerRadiusVariationState"},
            {"dashEnabled", "Dashed", Kind::check, "dashCheckboxEnabled"},
            {"dashPhase", "Dash Phase", Kind::number, "dashOptionsEnabled"}};
    case InspectorPane::colour:
        return {{"overrideChildColours", "Override Colours", Kind::check, "overrideChildColoursEnabled",
                    nullptr, nullptr, "selectionIsGroup"},
            {"shapeHasFill", "Fill", Kind::check, "fillSupported"}, {"fill", "Fill Colour", Kind::paint},
            {"shapeHasStroke", "Stroke", Kind::check, "strokeSupported"},
            {"stroke", "Stroke Colour", Kind::paint}};
    case InspectorPane::text:
        return {{"textFontFamily", "Font", Kind::fontFamily},
            {"textFontSize", "Size", Kind::number, nullptr, "textSize", "textVariationSize"},
            {"textKerning", "Kerning", Kind::number, nullptr, "textKerning", "textVariationKerning"}};
    case InspectorPane::animation:
        return {{"animPulse", "Pulse", Kind::check, "animObjectEnabled"},
            {"animRotate", "Rotate", Kind::check, "animObjectEnabled"},
            {"animVariableRendering", "Variable Rendering", Kind::check},
            {"animVDSStep", "Rendering Step", Kind::check, "animVDSStepEnabled"},
            {"animWiggleAngle", "Wiggle Angle", Kind::number, "animWiggleCustomEnabled"},
            {"animRotationAnchorEditing", "Rotation Anchor", Kind::check, nullptr, "rotationAnchor",
                "animRotationAnchorVariationState"},
            {"showValueDrivenBuildOrder", "Build Order", Kind::buildOrder}};
    }
    return {};
}

} // namespace

bool InspectorPaneView::isServed(const std::string& key)
{
    return SelectionProxy::facet(key) != nullptr;
}

InspectorPaneView::InspectorPaneView(InspectorPane pane, InspectorKeySource& source, QWidget* parent)
    : QWidget(parent)
    , m_pane(pane)
    , m_source(source)
    , m_binder(source)
{
    setObjectName(QString::fromUtf8(InspectorPanes::rawValue(pane).data(),
        static_cast<qsizetype>(InspectorPanes::rawValue(pane).size())));
    build();
}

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

void InspectorPaneView::showAllValues(WeightVariationButton& button)
{
    auto* proxy = dynamic_cast<SelectionProxy*>(&m_source);
    const auto aspect = InspectorWeightAspects::fromRawValue(button.aspect().toStdString());
    if (!proxy || !aspect)
        return;
    m_binder.commitPendingEdits();
    if (m_allValues)
        m_allValues->close();
    m_allValues = new ShowAllValuesPopover(*proxy, *aspect, this);
    m_allValues->showBeside(button);
}

PaneColourControls* InspectorPaneView::colourRow(const QString& paintTarget) const
{
    for (auto* row : m_colourRows) {
        if (row->chooser()->paintTarget == paintTarget)
            return row;
    }
    return nullptr;
}

QWidget* InspectorPaneView::control(const std::string& key) const
{
    return findChild<QWidget*>(QString::fromStdString(key));
}

void InspectorPaneView::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 8);
    m_content = new QWidget(this);
    auto* form = new QFormLayout(m_content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight);
    for (const auto& row : rowsOf(m_pane)) {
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
            if (isServed("textVariationFont"))
                family->addBeside(variationButton(family, "textFamily", "textVariationFont", "textVariationFont"),
                    variationButton(family, "textStyle", "textVariationFont", "textVariationFontStyle"));
            form->addRow(QString::fromUtf8(row.label), family);
            continue;
        }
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
                    m_binder.commitPendingEdits();
                    proxy->resetAspectRatio();
                }
            });
            form->addRow(QString::fromUtf8(row.label), button);
            m_binder.bindValue(button, row.shownBy, [form, button](const InspectorValue& value) {
                form->setRowVisible(button, !value.isMarker() && value.number().value_or(0) != 0);
            });
            continue;
        }
        if (row.kind == Kind::popup) {
            auto* popup = new QComboBox(m_content);
            const std::string key = row.key;
            popup->setObjectName(QString::fromUtf8(row.key));
            popup->setAccessibleName(QString::fromUtf8(row.label));
            for (const auto& title : popupTitles(key))
                popup->addItem(title);
            // Several different values, or none, select no item.
            m_binder.bindValue(popup, key, [popup](const InspectorValue& value) {
                const QSignalBlocker quiet(popup);
                const auto index = value.isMarker() ? std::nullopt : value.number();
                popup->setCurrentIndex(index && *index >= 0 && *index < popup->count() ? int(*index) : -1);
            });
            m_binder.bindEnabled(popup, row.enabledBy);
            connect(popup, &QComboBox::activated, this, [this, key](int index) {
                m_binder.commitPendingEdits();
                m_source.setValue(key, InspectorValue(std::int64_t {index}));
            });
            form->addRow(QString::fromUtf8(row.label), popup);
            m_binder.bindValue(popup, row.shownBy, [form, popup](const InspectorValue& value) {
                form->setRowVisible(popup, !value.isMarker() && value.number().value_or(0) != 0);
            });
            continue;
        }
        if (row.kind == Kind::locales) {
            if (auto* proxy = dynamic_cast<SelectionProxy*>(&m_source))
                form->addRow(QString::fromUtf8(row.label), new VariantLocaleTable(*proxy, m_content));
            continue;
        }
        if (row.kind == Kind::paint) {
            auto* paint = new PaneColourControls(
                QString::fromUtf8(row.key), m_binder, dynamic_cast<SelectionProxy*>(&m_source),
                [this] { m_binder.commitPendingEdits(); }, m_content);
            m_colourRows.push_back(paint);
            form->addRow(QString::fromUtf8(row.label), paint);
            continue;
        }
        QWidget* widget = nullptr;
        const bool served = isServed(row.key);
        switch (row.kind) {
        case Kind::number:
        case Kind::text: {
            auto* field
                = row.kind == Kind::number ? new SteppableTextField(m_content) : new QLineEdit(m_content);
            if (served)
                m_binder.bind(field, row.key);
            widget = field;
            break;
        }
        case Kind::check: {
            auto* box = new QCheckBox(m_content);
            if (served)
                m_binder.bind(box, row.key);
            widget = box;
            break;
        }
        case Kind::paint:
        case Kind::anchor:
        case Kind::variantName:
        case Kind::locales:
        case Kind::fontFamily:
        case Kind::proxyTarget:
        case Kind::buildOrder:
        case Kind::resetAspectRatio:
        case Kind::popup:
            break;
        case Kind::link: {
            auto* link = new ChainLinkButton(m_content);
            if (served)
                m_binder.bind(static_cast<QAbstractButton*>(link), row.key);
            widget = link;
            break;
        }
        }
        widget->setObjectName(QString::fromUtf8(row.key));
        widget->setAccessibleName(QString::fromUtf8(row.label));
        if (!served)
            widget->setEnabled(false);
        else if (row.enabledBy && isServed(row.enabledBy))
            m_binder.bindEnabled(widget, row.enabledBy);
        QWidget* placed = widget;
        if (row.aspect && served)
            placed = withVariationButton(widget, row.aspect, row.variationKey);
        form->addRow(QString::fromUtf8(row.label), placed);
        if (row.shownBy) {
            m_binder.bindValue(placed, row.shownBy, [form, placed](const InspectorValue& value) {
                form->setRowVisible(placed, !value.isMarker() && value.number().value_or(0) != 0);
            });
        }
    }
    if (m_pane == InspectorPane::stroke) {
        m_dashControls = new PaneDashControls(
            m_binder, dynamic_cast<SelectionProxy*>(&m_source), [this] { m_binder.commitPendingEdits(); },
            m_content);
        form->addRow(m_dashControls);
    }
    outer->addWidget(m_content);
    outer->addStretch(1);

    if (m_pane != InspectorPane::stroke && m_pane != InspectorPane::colour)
        return;
    m_emptyLabel = new QLabel(QStringLiteral("Nothing is selected"), this);
    m_emptyLabel->setObjectName(QStringLiteral("emptyStateLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    outer->insertWidget(0, m_emptyLabel, 1);
    m_emptyStateObservation = m_source.observe([this](const InspectorKeySource::Change& change) {
        if (std::find(change.notifiedKeys.begin(), change.notifiedKeys.end(), hasSelectionKey)
            != change.notifiedKeys.end())
            applyEmptyState();
    });
    applyEmptyState();
}

void InspectorPaneView::applyEmptyState()
{
    const InspectorValue value = m_source.value(hasSelectionKey);
    const bool hasSelection = value.isNumber() && value.number().value_or(0) != 0;
    m_emptyLabel->setVisible(!hasSelection);
    m_content->setVisible(hasSelection);
}

} // namespace OrvaneAppKit
