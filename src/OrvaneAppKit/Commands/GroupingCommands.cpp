/*
 * Groups selected top-level items under a new group, and dissolves selected groups into their
 * parents, without moving anything on the canvas. Grouping needs no geometry change because the
 * new group has a neutral transform; ungrouping folds the group's transform into each member
 * before the group is deleted. Around every reparenting of an item, the shapes under it are
 * checked for colour overrides they come to inherit, so their paints can be seeded. Both commands
 * make their model changes in one change group, then select the result, announce the change and
 * name the undo step.
 */
#include "OrvaneAppKit/Commands/GroupingCommands.h"

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "OrvaneCore/Package/OverrideParticipation.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <limits>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutItems;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerChildModel;
using OrvaneCore::ShapeModel;

namespace {

// Keeps a member where it is on the canvas once it leaves a container with this content
// transform. Items that cannot fold it themselves are shapes and texts: their geometry takes it.
void bake(KQCanvasCore::LayoutItem& item, const platform::AffineTransform& transform)
{
    // An identity transform returns early, so no geometry is rewritten for nothing.
    if (transform.isIdentity())
        return;
    if (auto* groupable = dynamic_cast<KQCanvasCore::GroupableItem*>(&item)) {
        groupable->bakeContainerTransform(transform);
        return;
    }
    if (const auto shape = std::dynamic_pointer_cast<ShapeModel>(backingModel(item))) {
        // Every weight gets the same transform; baking only one would pull the shape's outlines
        // apart between weights.
        shape->applyToAllWeights([&](const OrvaneCore::ShapeGeometry& geometry, OrvaneCore::Weight) {
            return geometry.applying(transform);
        });
    }
}

template<class Model>
void rehome(const std::vector<std::shared_ptr<Model>>& children, const std::shared_ptr<GroupModel>& group,
    const std::shared_ptr<OrvaneCore::LayerModel>& layer, const platform::AffineTransform& transform)
{
    // Where the transform sends the origin is its translation part, and only that is passed on: a
    // transform with scale 2 and offset (10, 5) moves the child by (10, 5) and leaves its size
    // alone.
    const platform::Point origin = transform.apply(platform::Point {0, 0});
    for (const auto& child : children) {
        // Both links are written each time, so a null group or layer clears the old one and no
        // child keeps pointing at the container it left.
        child->setParentGroupID(group ? std::optional(group->id()) : std::nullopt);
        child->setParentLayerID(layer ? std::optional(layer->id()) : std::nullopt);
        if (origin != platform::Point {})
            child->translateAsObject(origin);
    }
}

// Appends the shape itself, or the shapes at any depth under a container. A null model, or one
// that is neither shape nor container, adds nothing.
void collectShapes(const std::shared_ptr<KQFile::CollectableModelObject>& model,
    std::vector<std::shared_ptr<ShapeModel>>& shapes)
{
    if (auto shape = std::dynamic_pointer_cast<ShapeModel>(model)) {
        shapes.push_back(std::move(shape));
        return;
    }
    const auto* container = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(model.get());
    if (!container)
        return;
    for (const auto& shape : container->childShapes())
        shapes.push_back(shape);
    for (const auto& group : container->childGroups())
        collectShapes(group, shapes);
    for (const auto& clip : container->childClips())
        collectShapes(clip, shapes);
}

// The shapes under an object about to move, each with whether a colour override already reaches
// it. After the move, the ones an override newly reaches take part in it with the paints they
// show in the mode being viewed, so that moving them does not change how they look.
class OverrideSeeding {
public:
    explicit OverrideSeeding(const std::shared_ptr<KQFile::CollectableModelObject>& model)
    {
        std::vector<std::shared_ptr<ShapeModel>> shapes;
        collectShapes(model, shapes);
        for (auto& shape : shapes) {
            // Recorded at construction, so the object must be built before the move; afterwards
            // the old parent's override could no longer be told from the new one's.
            const bool overridden = OrvaneCore::inheritedColourOverride(*shape).has_value();
            m_shapes.emplace_back(std::move(shape), overridden);
        }
    }

    // Call this after the move, since it asks again what each shape inherits. A shape already
    // under an override is left untouched, as is one that inherits none now.
    void seedNewlyOverridden(OrvaneCore::RenderMode viewedMode) const
    {
        for (const auto& [shape, wasOverridden] : m_shapes) {
            if (!wasOverridden && OrvaneCore::inheritedColourOverride(*shape))
                OrvaneCore::OverrideParticipation::seed(*shape, viewedMode);
        }
    }

private:
    std::vector<std::pair<std::shared_ptr<ShapeModel>, bool>> m_shapes;
};

} // namespace

// Grouping and its availability check share this filter, so the command is offered for just the
// selections it would act on. The kept items stay in selection order, which later decides the
// layer.
LayoutItems GroupingCommands::topLevelGroupableItems() const
{
    LayoutItems kept;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        const auto* groupable = dynamic_cast<const GroupableItem*>(item.get());
        if (groupable && !groupable->groupModel() && !groupable->clipMaskModel() && backingModel(*item))
            kept.push_back(item);
    }
    return kept;
}

bool GroupingCommands::canGroup() const
{
    return topLevelGroupableItems().size() >= 2;
}

bool GroupingCommands::canUngroup() const
{
    // One group in a mixed selection is enough, because ungrouping passes over the other items.
    return std::ranges::any_of(m_viewModel.engine()->selection().selectedItems(),
        [](const auto& item) { return dynamic_cast<const OrvaneGroupItem*>(item.get()) != nullptr; });
}

void GroupingCommands::groupSelection()
{
    const LayoutItems kept = topLevelGroupableItems();
    if (kept.size() < 2)
        return;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    // The first item that has a parent layer decides for the whole group, so members from other
    // layers move to that one. An active layer is only asked for when no item has any.
    for (const auto& item : kept) {
        if ((layer = dynamic_cast<const GroupableItem&>(*item).parentLayerModel()))
            break;
    }
    if (!layer)
        layer = ClipboardCommands(m_viewModel).ensureActiveLayer();
    auto& controller = *m_viewModel.controller();
    std::shared_ptr<GroupModel> group;
    controller.performChangeGroup([&] {
        // Starting from the lowest value lets negative z orders count. Members at 3, 7 and 5 give
        // a group at 7, the level of its topmost member.
        std::int64_t zOrder = std::numeric_limits<std::int64_t>::min();
        for (const auto& item : kept)
            zOrder = std::max(zOrder, item->zIndex());
        group = controller.groups()->newObject(std::nullopt, [&](GroupModel& model) {
            model.setParentLayerID(layer ? std::optional(layer->id()) : std::nullopt);
            model.setZOrder(zOrder);
            // With no offset and unit scale the group displaces nothing, so members can join
            // without having their geometry baked.
            model.setOffset({0, 0});
            model.setScale({1, 1});
        });
        const auto mode = m_viewModel.presentation().presentation().renderMode;
        for (const auto& item : kept) {
            const OverrideSeeding seeding(backingModel(*item));
            // A member gets the group as its parent and no layer of its own; the group alone
            // carries the layer link. The seeding must be built before this line and applied after
            // it.
            dynamic_cast<GroupableItem&>(*item).reparentModel(group, nullptr);
            seeding.seedNewlyOverridden(mode);
        }
    });
    if (const auto groupItem = m_viewModel.items().groupItemsByID()[group->id()])
        m_viewModel.engine()->selection().select(LayoutItems {groupItem}, false);
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Group");
}

void GroupingCommands::ungroupSelection()
{
    // The list is collected up front and shares ownership, so the group items stay alive while
    // their models are deleted and the canvas changes.
    std::vector<std::shared_ptr<OrvaneGroupItem>> groupItems;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        if (auto group = std::dynamic_pointer_cast<OrvaneGroupItem>(item))
            groupItems.push_back(std::move(group));
    }
    if (groupItems.empty())
        return;
    auto& controller = *m_viewModel.controller();
    auto& engine = *m_viewModel.engine();
    std::unordered_set<KQFile::ModelID> toSelect;
    controller.performChangeGroup([&] {
        for (const auto& groupItem : groupItems) {
            const auto group = groupItem->model();
            if (!group)
                continue;
            // The transform and both parents are read before any member moves or the group is
            // deleted, since every member below needs them.
            const platform::AffineTransform transform = engine.contentTransform(*groupItem);
            const auto parentLayer = group->parentLayer();
            const auto parentGroup = group->parentGroup();
            for (const auto& child : engine.children(groupItem->id())) {
                auto* groupable = dynamic_cast<GroupableItem*>(child.get());
                if (!groupable)
                    continue;
                // Folding the transform in first lets the child keep its place once the group no
                // longer applies it.
                bake(*child, transform);
                const OverrideSeeding seeding(backingModel(*child));
                groupable->reparentModel(parentGroup, parentLayer);
                seeding.seedNewlyOverridden(m_viewModel.presentation().presentation().renderMode);
                if (const auto model = backingModel(*child))
                    toSelect.insert(model->id());
            }
            // Proxies, adornments and slashes are found through the model's inverse relationships
            // rather than the canvas children. They must move before the group is deleted, or they
            // would be left without a parent.
            rehome(
                group->inverse<OrvaneCore::ProxyModel>("parentGroup"), parentGroup, parentLayer, transform);
            rehome(group->inverse<OrvaneCore::AdornmentModel>("parentGroup"), parentGroup, parentLayer,
                transform);
            rehome(
                group->inverse<OrvaneCore::SlashModel>("parentGroup"), parentGroup, parentLayer, transform);
            controller.groups()->deleteObject(group);
        }
    });
    // Selection goes by model ID, collected from the members as they left their groups, so the
    // freed items end up selected in place of the group.
    m_viewModel.selectItems(toSelect);
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Ungroup");
}

} // namespace OrvaneAppKit
