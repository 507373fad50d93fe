#include "OrvaneAppKit/Inspection/WeightAspectValues.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Commands/CommitDiscipline.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::WeightAspectValues {

namespace {

using Aspect = InspectorWeightAspect;
using OrvaneCore::AffectedWeights;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

// The one value all readings share; nothing when there is none or they differ.
std::optional<double> weightAspectCommon(const std::vector<double>& values)
{
    if (values.empty())
        return std::nullopt;
    for (double value : values) {
        if (!(value == values.front()))
            return std::nullopt;
    }
    return values.front();
}

void weightAspectNotifyMargins(OrvaneViewModel& viewModel)
{
    KQCanvasCore::LayoutContext context;
    context.customReasons = {OrvaneViewModel::marginsReason()};
    viewModel.engine()->notifyChange(context);
}

} // namespace

bool serves(Aspect aspect)
{
    return aspect == Aspect::strokeWidth || aspect == Aspect::knockoutWidth || aspect == Aspect::margins;
}

std::optional<double> read(
    const OrvaneViewModel& viewModel, Aspect aspect, std::size_t component, Weight weight)
{
    std::vector<double> values;
    switch (aspect) {
    case Aspect::strokeWidth:
        for (const auto& each : SelectionTargets::strokeStyleCarriers(viewModel))
            values.push_back(each.carrier->stroke().width().value(weight));
        return weightAspectCommon(values);
    case Aspect::knockoutWidth:
        for (const auto& each : SelectionTargets::knockoutCarriers(viewModel))
            values.push_back(each.carrier->knockout().width().value(weight));
        return weightAspectCommon(values);
    case Aspect::margins: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate || component > 1)
            return std::nullopt;
        return (component == 0 ? alternate->leftMargin() : alternate->rightMargin()).value(weight);
    }
    default:
        return std::nullopt;
    }
}

void write(OrvaneViewModel& viewModel, Aspect aspect, std::size_t component, Weight weight, double value)
{
    if (!std::isfinite(value))
        return;
    switch (aspect) {
    case Aspect::strokeWidth: {
        const auto carriers = SelectionTargets::strokeStyleCarriers(viewModel);
        if (carriers.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Stroke Width"), [&] {
            for (const auto& each : carriers) {
                auto stroke = each.carrier->stroke();
                Weighted<double> width = stroke.width();
                width.set(std::max(value, 0.0), AffectedWeights::only(weight));
                stroke.setWidth(width);
                each.carrier->setStroke(stroke);
            }
        });
        return;
    }
    case Aspect::knockoutWidth: {
        const auto carriers = SelectionTargets::knockoutCarriers(viewModel);
        if (carriers.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Knockout Outset"), [&] {
            for (const auto& each : carriers) {
                auto knockout = each.carrier->knockout();
                Weighted<double> width = knockout.width();
                width.set(std::max(value, 0.0), AffectedWeights::only(weight));
                knockout.setWidth(width);
                each.carrier->setKnockout(knockout);
            }
        });
        return;
    }
    case Aspect::margins: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate || component > 1)
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
            Weighted<double> margin = component == 0 ? alternate->leftMargin() : alternate->rightMargin();
            margin.set(value, AffectedWeights::only(weight));
            if (component == 0)
                alternate->setLeftMargin(margin);
            else
                alternate->setRightMargin(margin);
        });
        nameUndoStep(*viewModel.controller(), "Move Margin");
        weightAspectNotifyMargins(viewModel);
        return;
    }
    default:
        return;
    }
}

bool resetMarginsAcrossWeights(OrvaneViewModel& viewModel)
{
    auto alternate = viewModel.activeAlternate();
    if (!alternate)
        return false;
    const Weight weight = SelectionTargets::presentedWeight(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::string("Reset Margins Across Weights"), [&] {
        alternate->setLeftMargin(Weighted<double> {alternate->leftMargin().value(weight)});
        alternate->setRightMargin(Weighted<double> {alternate->rightMargin().value(weight)});
    });
    weightAspectNotifyMargins(viewModel);
    return true;
}

} // namespace OrvaneAppKit::WeightAspectValues
