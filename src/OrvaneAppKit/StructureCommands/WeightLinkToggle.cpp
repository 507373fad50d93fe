/*
 * Reads and changes whether the selected thing shares its geometry across weights. One subject is
 * chosen first: a selected guide if guideTakesPrecedence() says so, otherwise the item from
 * linkSubjectItem(); queries and the link setter then act on that subject alone. The helpers for
 * items branch on the exact item class and go to its model, so a new item kind needs a branch in
 * each helper that should support it. The reset works differently: it takes every selected item
 * and ignores guides.
 */
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"

#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ProxyScopeState.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <typeinfo>

namespace OrvaneAppKit {

using GuideSelection = CanvasPresentation::GuideSelection;
using KQCanvasCore::LayoutItem;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// Subclasses of the editor's item classes show other things; only the classes themselves count.
template<class Item> const Item* exactly(const LayoutItem& item)
{
    // The typeid comparison makes the static_cast valid and turns any other class, subclasses
    // included, into null, so the helpers can test one class after another.
    return typeid(item) == typeid(Item) ? static_cast<const Item*>(&item) : nullptr;
}

// Returns a copy, since the guide list is a local that ends with this function. No active
// alternate and an unknown id both give nothing.
std::optional<OrvaneCore::GuideLine> userGuide(const OrvaneViewModel& viewModel, const platform::UUID& id)
{
    const auto alternate = viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    const auto guides = alternate->customGuides();
    const auto found = std::ranges::find_if(guides, [&](const auto& guide) { return guide.id == id; });
    if (found == guides.end())
        return std::nullopt;
    return *found;
}

// A guide or alternate that cannot be found reads as linked, so weightEditStatusMessage() shows
// nothing for it. The left and right margins share one flag on the alternate, so either margin
// gives the same answer.
bool guideWeightsLinked(const OrvaneViewModel& viewModel, const GuideSelection& selection)
{
    if (selection.kind == GuideSelection::Kind::userGuide) {
        const auto guide = userGuide(viewModel, selection.guide);
        return !guide || guide->weightsLinked;
    }
    const auto alternate = viewModel.activeAlternate();
    return !alternate || alternate->marginsLinkedAcrossWeights();
}

// Reports whether values really differ between weights, independently of the link flag. For a
// margin selection one variable margin is enough, even if it is the other one. A missing guide or
// alternate counts as not diverging.
bool guideWeightsDiverge(const OrvaneViewModel& viewModel, const GuideSelection& selection)
{
    if (selection.kind == GuideSelection::Kind::userGuide) {
        const auto guide = userGuide(viewModel, selection.guide);
        return guide && guide->positions.isVariable();
    }
    const auto alternate = viewModel.activeAlternate();
    return alternate && (alternate->leftMargin().isVariable() || alternate->rightMargin().isVariable());
}

void setGuideWeightsLinked(OrvaneViewModel& viewModel, const GuideSelection& selection, bool linked)
{
    const auto& controller = viewModel.controller();
    auto changeGroup = controller->openChangeGroup();
    if (const auto alternate = viewModel.activeAlternate()) {
        if (selection.kind == GuideSelection::Kind::userGuide) {
            // The guides are edited in a local list, so the change takes effect only when the list
            // is set back on the alternate.
            auto guides = alternate->customGuides();
            const auto found = std::ranges::find_if(
                guides, [&](const auto& guide) { return guide.id == selection.guide; });
            if (found != guides.end()) {
                found->weightsLinked = linked;
                alternate->setCustomGuides(guides);
            }
        } else {
            alternate->setMarginsLinkedAcrossWeights(linked);
        }
    }
    // Closed by hand instead of at the end of the function, so that the group is finished before
    // the step is named.
    changeGroup.close();
    nameUndoStep(*controller, linked ? "Link Weights" : "Unlink Weights");
}

// Gives the link flag, or nothing for an unsupported class as well as for an item whose model is
// missing. Shapes, texts and groups keep the flag under a different name from the other kinds.
// setLinkState() has the same branches, so whatever can be read here can also be set.
std::optional<bool> linkState(const LayoutItem& item)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (const auto model = shape->model())
            return model->linkGeometryAcrossWeights();
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (const auto model = text->model())
            return model->linkGeometryAcrossWeights();
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (const auto model = group->model())
            return model->linkGeometryAcrossWeights();
    } else if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (const auto model = proxy->model())
            return model->linkedAcrossWeights();
    } else if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (const auto model = adornment->model())
            return model->linkedAcrossWeights();
    } else if (const auto* slash = exactly<SlashItem>(item)) {
        if (const auto model = slash->model())
            return model->linkedAcrossWeights();
    } else if (const auto* sourceLayer = exactly<ProxySourceLayerItem>(item)) {
        if (const auto model = sourceLayer->model())
            return model->linkedAcrossWeights();
    }
    return std::nullopt;
}

// Answers whether the values differ between weights, with nothing for unsupported items. Shapes
// and texts also look at text styling, because a font size that changes with weight is a
// difference even where the geometry has none.
std::optional<bool> divergence(const LayoutItem& item)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (const auto model = shape->model())
            return model->hasGeometryDivergence() || WeightLinkToggle::textStylingDiverges(*model);
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (const auto model = text->model())
            return model->hasGeometryDivergence() || WeightLinkToggle::textStylingDiverges(*model);
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (const auto model = group->model())
            return model->hasGeometryDivergence();
    } else if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (const auto model = proxy->model())
            return model->placement().isVariable();
    } else if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (const auto model = adornment->model())
            return model->placement().isVariable();
    } else if (const auto* slash = exactly<SlashItem>(item)) {
        if (const auto model = slash->model())
            return model->geometry().isVariable();
    } else if (const auto* sourceLayer = exactly<ProxySourceLayerItem>(item)) {
        if (const auto model = sourceLayer->model()) {
            // A source layer diverges through the proxy's placement or through any one layer
            // override. The overrides are kept in a local so that the range lives through the
            // search.
            const auto overrides = model->layerOverrides();
            return model->placement().isVariable() || std::ranges::any_of(overrides, [](const auto& entry) {
                return entry.second.isVariable();
            });
        }
    }
    return std::nullopt;
}

// Writes the flag only and leaves the values as they are: linking does not make differing values
// equal, which is the work of resetAcrossWeights(). The caller supplies the change group.
void setLinkState(const LayoutItem& item, bool linked)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (const auto model = shape->model())
            model->setLinkGeometryAcrossWeights(linked);
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (const auto model = text->model())
            model->setLinkGeometryAcrossWeights(linked);
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (const auto model = group->model())
            model->setLinkGeometryAcrossWeights(linked);
    } else if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (const auto model = proxy->model())
            model->setLinkedAcrossWeights(linked);
    } else if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (const auto model = adornment->model())
            model->setLinkedAcrossWeights(linked);
    } else if (const auto* slash = exactly<SlashItem>(item)) {
        if (const auto model = slash->model())
            model->setLinkedAcrossWeights(linked);
    } else if (const auto* sourceLayer = exactly<ProxySourceLayerItem>(item)) {
        if (const auto model = sourceLayer->model())
            model->setLinkedAcrossWeights(linked);
    }
}

// Builds a value from the one held at the given weight. With 10, 14 and 20 at three weights, a
// reset from the second keeps 14 and drops the others.
template<typename T> Weighted<T> sharedFrom(const Weighted<T>& value, Weight weight)
{
    return Weighted<T>(value.value(weight));
}

// Makes the value at the given weight the shared one. Shapes, texts and groups leave this to their
// model; for the other kinds the value is replaced here and the link flag switched on, so that
// both agree afterwards. A proxy's source layer has no branch here, nor in
// itemHasPerWeightGeometry(), so the reset passes over it.
void resetAcrossWeights(const LayoutItem& item, Weight weight)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (const auto model = shape->model())
            model->resetGeometryAcrossWeights(weight);
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (const auto model = text->model())
            model->resetGeometryAcrossWeights(weight);
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (const auto model = group->model())
            model->resetGeometryAcrossWeights(weight);
    } else if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (const auto model = proxy->model()) {
            model->setPlacement(sharedFrom(model->placement(), weight));
            model->setLinkedAcrossWeights(true);
        }
    } else if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (const auto model = adornment->model()) {
            model->setPlacement(sharedFrom(model->placement(), weight));
            model->setLinkedAcrossWeights(true);
        }
    } else if (const auto* slash = exactly<SlashItem>(item)) {
        if (const auto model = slash->model()) {
            model->setGeometry(sharedFrom(model->geometry(), weight));
            model->setLinkedAcrossWeights(true);
        }
    }
}

} // namespace

// Callers dereference selectedGuide() once this is true, so the has_value() test must stay part of
// it. While a pen path is being drawn the guide is ignored, and linkSubjectItem() returns null as
// well, so there is no link subject at all.
bool WeightLinkToggle::guideTakesPrecedence() const
{
    return !m_viewModel.tools().penDrawingInProgress()
        && m_viewModel.presentation().selectedGuide().has_value();
}

// Picks one item by a fixed order: the text being edited, the shape whose path elements are
// active, the single selected item, then the first item of the proxy scope. The first two come
// before the selection, so the controls follow what is being edited inside an item.
KQCanvasCore::LayoutItemRef WeightLinkToggle::linkSubjectItem() const
{
    if (m_viewModel.tools().penDrawingInProgress())
        return nullptr;
    const auto& engine = *m_viewModel.engine();
    if (auto text = std::dynamic_pointer_cast<OrvaneTextItem>(engine.textEditing().activeTextEditor()))
        return text;
    if (auto host = std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost()))
        return host;
    const auto& selected = engine.selection().selectedItemList();
    // With two or more items selected none is preferred, and the search goes on to the proxy scope
    // just as it does with none.
    if (selected.size() == 1)
        return selected.front();
    // When the callback is set it replaces the view model's own proxy scope altogether: an empty
    // list from it ends in null and does not fall back.
    if (m_proxyScopeItems) {
        const auto scoped = m_proxyScopeItems();
        if (!scoped.empty())
            return scoped.front();
    } else if (const auto& scope = m_viewModel.proxyScope(); scope && !scope->items.empty()) {
        return scope->items.front();
    }
    return nullptr;
}

// Three answers are possible: linked, unlinked, or nothing where there is no subject or it has no
// link flag. Callers must keep the last apart from unlinked.
std::optional<bool> WeightLinkToggle::selectedLinkAcrossWeights() const
{
    if (guideTakesPrecedence())
        return guideWeightsLinked(m_viewModel, *m_viewModel.presentation().selectedGuide());
    const auto subject = linkSubjectItem();
    return subject ? linkState(*subject) : std::nullopt;
}

std::optional<bool> WeightLinkToggle::selectedSubjectHasDivergence() const
{
    if (guideTakesPrecedence())
        return guideWeightsDiverge(m_viewModel, *m_viewModel.presentation().selectedGuide());
    const auto subject = linkSubjectItem();
    return subject ? divergence(*subject) : std::nullopt;
}

// Gives the point that stands for the upper left of the current subject: a place on the guide line
// for a guide, the corner of the transformed frame for an item.
std::optional<platform::Point> WeightLinkToggle::selectedItemCanvasTopLeft() const
{
    if (guideTakesPrecedence()) {
        const auto guides = m_viewModel.presentation().displayGuides();
        if (!guides)
            return std::nullopt;
        // The smaller y is taken whichever of the two lines holds it, in keeping with minY() for
        // items below. A baseline at 700 and a capline at 200 give 200.
        const double top = std::min(guides->baseline, guides->capline);
        const auto& selection = *m_viewModel.presentation().selectedGuide();
        switch (selection.kind) {
        case GuideSelection::Kind::leftMargin:
            return platform::Point {guides->leftX, top};
        case GuideSelection::Kind::rightMargin:
            return platform::Point {guides->rightX, top};
        case GuideSelection::Kind::userGuide:
            break;
        }
        const auto guide = userGuide(m_viewModel, selection.guide);
        if (!guide)
            return std::nullopt;
        // A guide may stand elsewhere at each weight, so its position is read at the weight now
        // presented. That number is an x for a vertical guide and a y for a horizontal one.
        const double line = guide->position(m_viewModel.presentation().presentation().weight);
        if (guide->axis == OrvaneCore::GuideLine::Axis::vertical)
            return platform::Point {line, top};
        // A horizontal guide has no x of its own and borrows that of the left margin.
        return platform::Point {guides->leftX, line};
    }
    const auto subject = linkSubjectItem();
    if (!subject)
        return std::nullopt;
    // The frame goes through the item's effective transform first. For a rotated item the result
    // is the corner of the box around it, which need not be a corner of the item itself.
    const platform::Rect box = subject->frame().applying(m_viewModel.engine()->effectiveTransform(*subject));
    return platform::Point {box.minX(), box.minY()};
}

std::optional<std::string> WeightLinkToggle::weightEditStatusMessage() const
{
    // Compares an optional with false, so only a definite "unlinked" passes: true and an empty
    // optional both differ from false and give no message. Testing it as a plain condition would
    // mix up "unlinked" and "no subject".
    if (selectedLinkAcrossWeights() != false)
        return std::nullopt;
    std::string message = "Editing only the ";
    message += OrvaneCore::displayName(m_viewModel.presentation().presentation().weight);
    message += " weight variant";
    return message;
}

// A guide is handled completely by its own helper, which opens its own change group and names the
// step. The item path below adds the onion skin update and the engine notification.
void WeightLinkToggle::setSelectedLinkAcrossWeights(bool linked)
{
    if (guideTakesPrecedence()) {
        setGuideWeightsLinked(m_viewModel, *m_viewModel.presentation().selectedGuide(), linked);
        return;
    }
    const auto subject = linkSubjectItem();
    if (!subject)
        return;
    const auto& controller = m_viewModel.controller();
    // The model is changed before the refresh and the notification further down, so both see the
    // new flag. A subject of an unsupported class passes through without a change to its model.
    controller->performChangeGroup([&] { setLinkState(*subject, linked); });
    nameUndoStep(*controller, linked ? "Link Weights" : "Unlink Weights");
    auto& engine = *m_viewModel.engine();
    // The refresh callback is optional and runs as a batch under the onion maintenance origin. The
    // notification after it goes out with or without the callback.
    if (m_onionSkinRefresh)
        engine.performBatchUpdates(OrvaneViewModel::onionMaintenanceOrigin(), m_onionSkinRefresh);
    engine.notifyChange({});
}

// Being unlinked is enough, even while the values at all weights are still equal; likewise values
// that vary are enough on an item that is linked. This makes it wider than divergence(), which
// ignores the flag. Unsupported items and missing models give false.
bool WeightLinkToggle::itemHasPerWeightGeometry(const LayoutItem& item)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (const auto model = shape->model())
            return model->hasPerWeightGeometry() || !model->linkGeometryAcrossWeights();
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (const auto model = text->model())
            return model->hasPerWeightGeometry() || !model->linkGeometryAcrossWeights();
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (const auto model = group->model())
            return model->hasPerWeightGeometry() || !model->linkGeometryAcrossWeights();
    } else if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (const auto model = proxy->model())
            return model->placement().isVariable() || !model->linkedAcrossWeights();
    } else if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (const auto model = adornment->model())
            return model->placement().isVariable() || !model->linkedAcrossWeights();
    } else if (const auto* slash = exactly<SlashItem>(item)) {
        if (const auto model = slash->model())
            return model->geometry().isVariable() || !model->linkedAcrossWeights();
    }
    return false;
}

bool WeightLinkToggle::textStylingDiverges(const OrvaneCore::ShapeModel& shape)
{
    // Kept in a local because the text pointer below refers into it.
    const OrvaneCore::ShapeGeometry geometry = shape.geometry();
    const auto* text = geometry.as<OrvaneCore::TextGeometry>();
    if (!text || !text->styling)
        return false;
    const auto& styling = *text->styling;
    // Tracking applies to the whole text, while font name, size and kerning are asked of each run;
    // one variable value in one run is enough. With no runs only the tracking counts.
    return styling.tracking.isVariable() || std::ranges::any_of(styling.runs, [](const auto& run) {
        return run.fontName.isVariable() || run.fontSize.isVariable() || run.kerning.isVariable();
    });
}

// One qualifying item is enough, null entries are skipped, and an empty selection gives false.
bool WeightLinkToggle::selectionHasPerWeightGeometry() const
{
    const auto& selected = m_viewModel.engine()->selection().selectedItemList();
    return std::ranges::any_of(
        selected, [](const auto& item) { return item && itemHasPerWeightGeometry(*item); });
}

void WeightLinkToggle::resetSelectedGeometryAcrossWeights()
{
    const auto selected = m_viewModel.engine()->selection().selectedItems();
    // Leaves before a change group is opened, so an empty selection causes no rebuild and no named
    // step.
    if (selected.empty())
        return;
    // Read once before the edits, so that all items are reset from the same weight.
    const Weight weight = m_viewModel.presentation().presentation().weight;
    const auto& controller = m_viewModel.controller();
    {
        // The braces limit both guards to the edits. They end in reverse order, the change group
        // before the mutation scope, and both are gone before the rebuild below.
        const MutationScope mutating(m_viewModel);
        const auto changeGroup = controller->openChangeGroup();
        for (const auto& item : selected) {
            if (item)
                resetAcrossWeights(*item, weight);
        }
    }
    // The rebuild runs after the whole batch, so it happens once however many items were reset.
    // The step is named after it.
    m_viewModel.rebuild();
    nameUndoStep(*controller, "Reset Position Across Weights");
}

} // namespace OrvaneAppKit
