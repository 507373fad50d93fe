/*
 * Moves whole subpaths between the path being edited and the pasteboard, through an archive that
 * holds one new shape. The element selection is resolved to subpath identifiers and these to
 * positions, from which copying fills the archived shape. Cutting copies first, then removes the
 * same subpaths. Pasting decodes the root shapes, carries their subpaths into the host's
 * coordinates at three weights and inserts them. An edit that keeps the shape changes the model
 * first, then the host's own path, then the selection, and last sends the model change.
 */
#include "OrvaneAppKit/Commands/SubpathClipboard.h"

#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/NativeClipboardType.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/ModelInsertion.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;

namespace {

// Null when the geometry is not a path. The pointer comes from the argument, so callers that take
// a model's geometry keep it in a local for as long as they read the path.
const PathGeometry* pathOf(const ShapeGeometry& geometry)
{
    return geometry.as<PathGeometry>();
}

// Gives ascending indices in path order, whatever the order of the identifiers; those the path
// does not have are dropped. With subpaths A, B, C and the identifiers C, A the result is 0, 2.
std::vector<std::size_t> positionsOf(const PathGeometry& path, const std::vector<platform::UUID>& ids)
{
    std::vector<std::size_t> positions;
    for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
        if (std::ranges::find(ids, path.subpaths[index].id) != ids.end())
            positions.push_back(index);
    }
    return positions;
}

platform::AffineTransform ownMatrix(const ShapeModel& shape, Weight weight)
{
    // The bounds stand in when the transform has no center of its own: a box from x 10 to 30 and y
    // 0 to 40 gives (20, 20). Both are read at the same weight.
    const platform::Rect bounds = shape.geometry(weight).bounds();
    return ModelCanvasTransforms::ownMatrix(shape.transform(weight),
        shape.transform(weight).center.value_or(platform::Point {bounds.midX(), bounds.midY()}));
}

} // namespace

std::shared_ptr<ShapeItem> SubpathClipboard::pathHost() const
{
    auto host = std::dynamic_pointer_cast<ShapeItem>(m_viewModel.engine()->selection().activeElementHost());
    if (!host || !host->model() || !pathOf(host->baseGeometry()))
        return nullptr;
    return host;
}

std::vector<platform::UUID> SubpathClipboard::selectedSubpathIDs(const ShapeItem& host) const
{
    const auto* path = pathOf(host.baseGeometry());
    if (!path)
        return {};
    // A selected node stands for its whole subpath, and the set folds repeated hits: two nodes of
    // A plus B itself give just A and B.
    std::unordered_set<platform::UUID> taken;
    for (const auto& id : m_viewModel.engine()->selection().selectedSelectionIDs()) {
        if (!id.isElement() || id.host != host.id())
            continue;
        // The identifier is tried as a subpath first and as a node second; one that is neither
        // adds nothing.
        if (const auto subpath = path->locateSubpath(id.element))
            taken.insert(path->subpaths[static_cast<std::size_t>(*subpath)].id);
        else if (const auto node = path->locate(id.element))
            taken.insert(path->subpaths[static_cast<std::size_t>(node->sub)].id);
    }
    // The set has no order, so the path is walked once more to list the subpaths as they lie in
    // it. The search keeps an identifier that occurs twice in the path from being listed twice.
    std::vector<platform::UUID> ordered;
    for (const auto& subpath : path->subpaths) {
        if (taken.contains(subpath.id) && std::ranges::find(ordered, subpath.id) == ordered.end())
            ordered.push_back(subpath.id);
    }
    return ordered;
}

std::optional<platform::Data> SubpathClipboard::subpathArchiveData(const ShapeItem& host) const
{
    const auto model = host.model();
    if (!model)
        return std::nullopt;
    const ShapeGeometry geometry = model->geometry();
    const auto* path = pathOf(geometry);
    if (!path)
        return std::nullopt;
    // The selection is resolved against the host's base geometry but the positions against the
    // model's, so a subpath that only the host has is left out.
    const auto positions = positionsOf(*path, selectedSubpathIDs(host));
    if (positions.empty())
        return std::nullopt;
    // The copy gets an identifier of its own and the look of the source, so that it can stand as
    // an object where no path is being edited.
    auto copy = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    copy->setName(model->name());
    copy->setFill(model->fill());
    copy->setStroke(model->stroke());
    copy->setCornersLinked(model->cornersLinked());
    OrvaneCore::copySubpaths(*model, std::vector<int>(positions.begin(), positions.end()), *copy);
    // The single object is also the root; pasteSubpaths reads nothing but root shapes.
    KQFile::ModelSubtreeArchive::Objects objects {{copy->id(), copy}};
    return KQFile::ModelSubtreeArchive::encode(objects, {copy->id()});
}

void SubpathClipboard::copySelectedSubpaths(const ShapeItem& host, platform::Pasteboard& pasteboard) const
{
    auto data = subpathArchiveData(host);
    // The pasteboard is cleared only once there is data, so a copy with nothing selected leaves
    // its former contents in place.
    if (!data)
        return;
    platform::PasteboardItem item;
    item.setData(nativeClipboardType, std::move(*data));
    pasteboard.clearContents();
    pasteboard.writeObjects({std::move(item)});
}

void SubpathClipboard::cutSelectedSubpaths(
    const std::shared_ptr<ShapeItem>& host, platform::Pasteboard& pasteboard)
{
    const auto model = host ? host->model() : nullptr;
    if (!model)
        return;
    const ShapeGeometry geometry = model->geometry();
    const auto* path = pathOf(geometry);
    if (!path)
        return;
    const auto ids = selectedSubpathIDs(*host);
    const auto positions = positionsOf(*path, ids);
    if (positions.empty())
        return;
    // Copying has to come before the removal, since it reads the subpaths from the model and finds
    // them through the selection.
    copySelectedSubpaths(*host, pasteboard);
    auto& engine = *m_viewModel.engine();
    // When nothing would be left, the whole shape goes: of 3 subpaths, 3 positions take this
    // branch and 2 do not. The scope is left and the host selected as an item first, because the
    // delete command works on the selection.
    if (static_cast<int>(positions.size()) >= OrvaneCore::pathSubpathCount(*model)) {
        engine.scopes().exitScope();
        engine.selection().select(KQCanvasCore::LayoutItems {host}, false);
        DeleteCommands(m_viewModel).deleteSelection();
        return;
    }
    {
        const MutationScope mutating(m_viewModel);
        m_viewModel.controller()->performChangeGroup(
            [&] { OrvaneCore::removeSubpaths(*model, OrvaneCore::SubpathIDSet(ids.begin(), ids.end())); });
    }
    // The model and the host's editable path are changed separately, so the same identifiers are
    // erased from both.
    if (auto base = host->editablePathGeometry()) {
        std::erase_if(
            base->subpaths, [&](const PathSubpath& s) { return std::ranges::find(ids, s.id) != ids.end(); });
        host->replacePathGeometry(*base);
    }
    // The old selection named subpaths or nodes that are now gone, so it is emptied before the
    // host is reported as modified.
    engine.selection().select(std::vector<KQCanvasCore::SelectionID> {}, false);
    engine.modified({host});
    m_viewModel.modelDidChange().send();
}

// Each return of false comes before the change group, so a refused paste leaves the model and the
// host as they were.
bool SubpathClipboard::pasteSubpaths(const platform::Data& data, const std::shared_ptr<ShapeItem>& host,
    const PastePlacement& placement, platform::Point viewportCenter)
{
    const auto hostModel = host ? host->model() : nullptr;
    if (!hostModel)
        return false;
    const auto decoded = KQFile::ModelSubtreeArchive::decode(data);
    if (!decoded)
        return false;
    // The subpaths join a shape that is already there: they add outline, no object. Past the
    // budget they are not pasted here, and the paste of them as objects, which adds more, refuses
    // them with the reason.
    OrvaneCore::ContentTally outlines;
    for (const auto& entry : *decoded) {
        if (entry.isRoot && entry.type == ShapeModel::modelType())
            outlines += decodedContent(entry.type, entry.fields);
    }
    outlines.objects = 0;
    if (m_viewModel.controller()->contentTally().exceededAdding(outlines))
        return false;
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    for (const auto& entry : *decoded) {
        if (!entry.isRoot || entry.type != ShapeModel::modelType())
            continue;
        auto shape = std::make_shared<ShapeModel>(entry.id);
        (void)shape->decode(entry.fields);
        // Text is not turned into outlines here; a payload of text alone ends with no shapes and
        // returns false.
        if (shape->geometryKind() == ShapeGeometry::Kind::text)
            continue;
        // Other kinds become editable paths at all weights, with the host's corner style. A
        // geometry that has no such form stays as it is and fails the test that follows.
        if (!pathOf(shape->geometry())) {
            shape->applyToAllWeights([&](const ShapeGeometry& geometry, Weight) {
                return geometry.asEditablePath(host->cornerStyle()).value_or(geometry);
            });
        }
        if (pathOf(shape->geometry()))
            shapes.push_back(std::move(shape));
    }
    if (shapes.empty())
        return false;

    auto& engine = *m_viewModel.engine();
    const platform::AffineTransform toHost = engine.canvasToItemTransform(*host);
    // Each pasted subpath per weight, ultralight, regular, black.
    std::vector<std::array<PathSubpath, 3>> pasted;
    for (const auto& shape : shapes) {
        const ShapeGeometry baseGeometry = shape->geometry();
        const auto* base = pathOf(baseGeometry);
        for (std::size_t index = 0; index < base->subpaths.size(); ++index) {
            // The identifiers are drawn once for each subpath, outside the lambda, so its three
            // weights share them node by node, and pasting the same data twice gives separate
            // subpaths.
            const platform::UUID subpathID = platform::UUID::random();
            std::vector<platform::UUID> nodeIDs;
            for (std::size_t node = 0; node < base->subpaths[index].nodes.size(); ++node)
                nodeIDs.push_back(platform::UUID::random());
            // Builds the subpath at one weight in host coordinates. None when that weight has no
            // such subpath or another number of nodes: the identifiers are indexed by node, so 4
            // of them cannot serve an outline of 5.
            auto make = [&](Weight weight) -> std::optional<PathSubpath> {
                const ShapeGeometry geometry = shape->geometry(weight);
                const auto* path = pathOf(geometry);
                if (!path || index >= path->subpaths.size()
                    || path->subpaths[index].nodes.size() != nodeIDs.size())
                    return std::nullopt;
                // The shape's transform is read at each weight, so differences in placement
                // between the weights are kept.
                const auto matrix = ownMatrix(*shape, weight).concatenating(toHost);
                PathSubpath subpath = path->subpaths[index];
                subpath.id = subpathID;
                for (std::size_t node = 0; node < subpath.nodes.size(); ++node) {
                    subpath.nodes[node] = subpath.nodes[node].applying(matrix);
                    // Set after the transform, so that the shared identifier stands whatever the
                    // transformed node carries.
                    subpath.nodes[node].id = nodeIDs[node];
                }
                return subpath;
            };
            // Regular is required and fills in for an outer weight that does not match, so the
            // three outlines of an entry have equal node counts and the same identifiers.
            const auto regular = make(Weight::regular);
            if (!regular)
                continue;
            pasted.push_back({make(Weight::ultralight).value_or(*regular), *regular,
                make(Weight::black).value_or(*regular)});
        }
    }
    if (pasted.empty())
        return false;

    const Weight shown = m_viewModel.presentation().presentation().weight;
    // The index follows the order of the arrays above; a weight that is neither ultralight nor
    // regular takes black, at 2.
    const std::size_t shownIndex = shown == Weight::ultralight ? 0 : shown == Weight::regular ? 1 : 2;
    if (placement.kind == PastePlacement::Kind::viewportCentered) {
        std::optional<platform::Rect> bounds;
        for (const auto& each : pasted) {
            const platform::Rect box = ShapeGeometry::path(PathGeometry {{each[shownIndex]}}).bounds();
            // A null box is passed over so that it has no part in the union.
            if (!box.isNull())
                bounds = bounds ? bounds->unionWith(box) : box;
        }
        if (bounds) {
            // Target and bounds are both in host coordinates. Bounds from x 10 to 30 have their
            // middle at 20, so a target at 50 moves everything by 30. The move is measured on the
            // shown weight and applied to all three, which keeps their offsets to each other.
            const platform::Point target = toHost.apply(viewportCenter);
            const platform::Point delta {target.x - bounds->midX(), target.y - bounds->midY()};
            if (delta != platform::Point {}) {
                const auto move = platform::AffineTransform::translation(delta.x, delta.y);
                for (auto& each : pasted) {
                    for (auto& subpath : each) {
                        for (auto& node : subpath.nodes)
                            node = node.applying(move);
                    }
                }
            }
        }
    }

    {
        const MutationScope mutating(m_viewModel);
        m_viewModel.controller()->performChangeGroup([&] {
            std::vector<OrvaneCore::Weighted<PathSubpath>> subpaths;
            for (const auto& each : pasted) {
                // One outer weight that differs from regular is enough to make the subpath
                // variable.
                const bool isVariable = !(each[0] == each[1] && each[2] == each[1]);
                subpaths.emplace_back(isVariable, each[0], each[1], each[2]);
            }
            OrvaneCore::insertSubpaths(*hostModel, subpaths, std::nullopt);
        });
    }

    std::vector<KQCanvasCore::SelectionID> selection;
    // The host takes only the outlines of the shown weight, while the model has received all
    // three. The shared identifiers let the selection name the new subpaths.
    if (auto base = host->editablePathGeometry()) {
        for (const auto& each : pasted) {
            base->subpaths.push_back(each[shownIndex]);
            selection.push_back(KQCanvasCore::SelectionID::makeElement(host->id(), each[shownIndex].id));
        }
        host->replacePathGeometry(*base);
    }
    engine.modified({host});
    // Selecting waits until the host's path has been replaced, since the new identifiers are not
    // in it before.
    engine.selection().select(selection, false);
    m_viewModel.modelDidChange().send();
    return true;
}

} // namespace OrvaneAppKit
