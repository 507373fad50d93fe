/*
 * Each command gathers its targets with strokeTargets, hands edit a plain function that changes
 * one shape, and then names the undo step. edit runs that function over the targets inside one
 * change, through a CommitDiscipline or as a bare change group, depending on the engine.
 */
#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>

namespace OrvaneAppKit {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;

namespace {

bool isLineOrWave(const ShapeModel& shape)
{
    const ShapeGeometry geometry = shape.geometry();
    return geometry.kind() == ShapeGeometry::Kind::line || geometry.kind() == ShapeGeometry::Kind::wave;
}

void swapPaints(ShapeModel& shape)
{
    if (isLineOrWave(shape))
        return;
    // Both paints are copied out before either setter runs; otherwise the new fill would be read
    // back as the old one. Only the stroke's paint is replaced, so its widths, cap and join stay
    // with the shape.
    const Paint oldFill = shape.fill();
    StrokeStyle stroke = shape.stroke();
    const Paint oldStroke = stroke.paint;
    stroke.paint = oldFill;
    shape.setFill(oldStroke);
    shape.setStroke(stroke);
}

void resetPaints(ShapeModel& shape)
{
    shape.setFill(Paint::noneEverywhere());
    // The whole style is replaced, not just its paint, so custom widths, caps and joins go too.
    // Lines and waves are reset like other shapes.
    shape.setStroke(StrokeStyle(Paint::defaultPaint(), StrokeStyle::defaultWidths(),
        OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10, std::nullopt,
        OrvaneCore::StrokeAlignment::center, std::nullopt, true));
}

} // namespace

std::vector<std::shared_ptr<ShapeModel>> WholeStylePaintCommands::strokeTargets() const
{
    const auto& engine = m_viewModel.engine();
    const auto selected = engine->selection().selectedItems();
    const auto host = engine->selection().activeElementHost();
    // While text is being typed with no selection and no host, this test fails and the list stays
    // empty, so the drawing attributes are left alone.
    if (selected.empty() && !host && !engine->textEditing().activeTextEditor())
        return {m_viewModel.drawingAttributes()};
    std::vector<std::shared_ptr<ShapeModel>> targets;
    for (const auto& item : selected) {
        // Exactly shape items: text items and the other kinds keep their paints.
        if (!item || !isExactly<ShapeItem>(*item))
            continue;
        if (auto model = static_cast<const ShapeItem&>(*item).model())
            targets.push_back(std::move(model));
    }
    // The host counts only when the selection gave no shape, which includes a selection of text
    // items alone.
    if (targets.empty() && host) {
        const auto* hostItem = dynamic_cast<const KQCanvasCore::LayoutItem*>(host.get());
        if (hostItem && isExactly<ShapeItem>(*hostItem))
            if (auto model = static_cast<const ShapeItem&>(*hostItem).model())
                targets.push_back(std::move(model));
    }
    return targets;
}

void WholeStylePaintCommands::edit(
    const std::vector<std::shared_ptr<ShapeModel>>& targets, void (*change)(ShapeModel&))
{
    const auto run = [&] {
        for (const auto& shape : targets)
            change(*shape);
    };
    const auto& controller = m_viewModel.controller();
    if (auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel.engine())) {
        CommitDiscipline discipline(controller, engine, m_viewModel.modelDidChange());
        // The hook is set before applyInspectorEdit runs, and captures the attributes and the
        // engine by value.
        discipline.applyDrawingAttributesToProvisionalItems
            = [attributes = m_viewModel.drawingAttributes(), engine] {
                  DrawingAttributeSeed(attributes, engine).applyDrawingAttributesToProvisionalItems();
              };
        // No name is passed here; the callers name the step once edit has returned.
        discipline.applyInspectorEdit(std::nullopt, run);
    } else {
        controller->performChangeGroup(run);
    }
}

void WholeStylePaintCommands::swapFillAndStroke()
{
    edit(strokeTargets(), swapPaints);
    nameUndoStep(*m_viewModel.controller(), swapActionName);
}

void WholeStylePaintCommands::resetToDefaultPaints()
{
    const auto targets = strokeTargets();
    if (targets.empty())
        return;
    edit(targets, resetPaints);
    nameUndoStep(*m_viewModel.controller(), resetActionName);
}

} // namespace OrvaneAppKit
