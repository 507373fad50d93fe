/*
 * Sets, clears and lists the lock and hidden flags of shapes, groups, images and clip masks, and
 * keeps the selection and editing scopes in step with them. The public commands come in lock and
 * visibility pairs that pass a Flag to one shared routine each. Two readings of a flag are used:
 * an object's own flag decides what is listed and released, while the effective one, which
 * includes its containers, decides what may stay selected or open. Model edits go through edit,
 * and selection or scope changes follow it, because they test the flags just written.
 */
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>

namespace OrvaneAppKit {

using KQFile::CollectableModelObject;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::ShapeModel;

namespace {

using Objects = std::vector<std::shared_ptr<CollectableModelObject>>;

// Calls the visitor with the object as its own class when it is a shape, group, image or clip mask.
template<class Visit> bool visitContent(CollectableModelObject& object, Visit&& visit)
{
    // The comma runs the visitor, drops its result and returns true, so the return value tells
    // whether the class was recognised, not what the visitor found.
    if (auto* shape = dynamic_cast<ShapeModel*>(&object))
        return visit(*shape), true;
    if (auto* group = dynamic_cast<GroupModel*>(&object))
        return visit(*group), true;
    if (auto* image = dynamic_cast<ImageModel*>(&object))
        return visit(*image), true;
    if (auto* clip = dynamic_cast<ClipMaskModel*>(&object))
        return visit(*clip), true;
    return false;
}

// Every shape, group, image and clip mask is a canvas child, which carries both flags.
bool isLockedFlag(const CollectableModelObject& object)
{
    const auto* child = dynamic_cast<const OrvaneCore::CanvasChildModel*>(&object);
    return child && child->isLocked();
}

// Looks at the object's own flag alone; containers are left to isEffectivelyHidden. The sense is
// inverted, since the model stores visibility. An object that is no canvas child counts as not
// hidden.
bool isHiddenFlag(const CollectableModelObject& object)
{
    const auto* child = dynamic_cast<const OrvaneCore::CanvasChildModel*>(&object);
    return child && !child->isVisible();
}

// Whether the object or a container above it passes the test. The test reads the flag through
// the canvas child itself: every canvas child is a shape, group, image or clip mask, and asking
// it directly spares a cast to each of those classes at every level of every row's walk.
template<class Test> bool effectively(const CollectableModelObject* object, Test&& test)
{
    // Owns the container being looked at. The parent getters hand back shared pointers, and the
    // raw pointer that drives the loop would have no owner behind it without this.
    std::shared_ptr<CollectableModelObject> keep;
    while (object) {
        const auto* child = dynamic_cast<const OrvaneCore::CanvasChildModel*>(object);
        if (!child)
            return false;
        if (test(*child))
            return true;
        // Climbs to the parent group, or to the clip mask if there is no group, and ends when
        // there is neither. A shape in a group inside a locked clip mask is reached in three
        // steps: shape, group, clip, which passes. The parent layer is not asked, so a layer's own
        // lock or visibility has no influence here.
        if (auto group = child->parentGroup())
            keep = group;
        else
            keep = child->clipMask();
        object = keep.get();
    }
    return false;
}

// Declared ahead because it and appendSubtree call each other.
void appendFlagged(const OrvaneCore::CanvasContainerModel& container, bool withShapes, Objects& out,
    const std::function<bool(const CollectableModelObject&)>& test);

// The container is listed before its contents, and the walk goes on below it whether or not it
// passes the test, so a locked shape inside an unlocked group is still found.
template<class Container>
void appendSubtree(const std::shared_ptr<Container>& container, Objects& out,
    const std::function<bool(const CollectableModelObject&)>& test)
{
    if (test(*container))
        out.push_back(container);
    appendFlagged(*container, true, out, test);
}

void appendFlagged(const OrvaneCore::CanvasContainerModel& container, bool withShapes, Objects& out,
    const std::function<bool(const CollectableModelObject&)>& test)
{
    // The switch covers images as well as shapes, and just at this level: appendSubtree passes
    // true for everything below.
    if (withShapes) {
        for (const auto& shape : container.childShapes()) {
            if (test(*shape))
                out.push_back(shape);
        }
        for (const auto& image : container.childImages()) {
            if (test(*image))
                out.push_back(image);
        }
    }
    for (const auto& clip : container.childClips())
        appendSubtree(clip, out, test);
    for (const auto& group : container.childGroups())
        appendSubtree(group, out, test);
}

} // namespace

bool isEffectivelyLocked(const CollectableModelObject* object)
{
    return effectively(object, [](const OrvaneCore::CanvasChildModel& child) { return child.isLocked(); });
}

bool isEffectivelyHidden(const CollectableModelObject* object)
{
    return effectively(object, [](const OrvaneCore::CanvasChildModel& child) { return !child.isVisible(); });
}

// Goes by the exact class, so an item of a derived or any other class gives null. Callers take
// null to mean that the item has no content whose flags could be read or set.
std::shared_ptr<CollectableModelObject> contentModel(const KQCanvasCore::LayoutItem& item)
{
    const auto& type = typeid(item);
    if (type == typeid(ShapeItem))
        return static_cast<const ShapeItem&>(item).model();
    if (type == typeid(OrvaneTextItem))
        return static_cast<const OrvaneTextItem&>(item).model();
    if (type == typeid(OrvaneGroupItem))
        return static_cast<const OrvaneGroupItem&>(item).model();
    if (type == typeid(OrvaneImageItem))
        return static_cast<const OrvaneImageItem&>(item).model();
    if (type == typeid(OrvaneClipMaskItem))
        return static_cast<const OrvaneClipMaskItem&>(item).model();
    return nullptr;
}

// Counts by the same test with which applySelection gathers, so the number matches the objects a
// lock or hide command would act on.
std::size_t LockAndVisibility::lockableSelectionCount() const
{
    std::size_t count = 0;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        if (contentModel(*item))
            ++count;
    }
    return count;
}

void LockAndVisibility::lockSelection()
{
    applySelection(Flag::lock);
}

void LockAndVisibility::hideSelection()
{
    applySelection(Flag::visibility);
}

Objects LockAndVisibility::lockedObjects() const
{
    return flagged(Flag::lock);
}

Objects LockAndVisibility::hiddenObjects() const
{
    return flagged(Flag::visibility);
}

void LockAndVisibility::unlockAllItems()
{
    releaseAll(Flag::lock);
}

void LockAndVisibility::showAllItems()
{
    releaseAll(Flag::visibility);
}

void LockAndVisibility::toggleLock(CollectableModelObject& object)
{
    toggle(Flag::lock, object);
}

void LockAndVisibility::toggleVisibility(CollectableModelObject& object)
{
    toggle(Flag::visibility, object);
}

void LockAndVisibility::deselectLockedItems()
{
    deselect(Flag::lock);
}

void LockAndVisibility::deselectHiddenItems()
{
    deselect(Flag::visibility);
}

void LockAndVisibility::exitLockedEditingScopes()
{
    exitScopes(Flag::lock);
}

void LockAndVisibility::exitHiddenEditingScopes()
{
    exitScopes(Flag::visibility);
}

// The reverse of contentModel. A shape model may be shown by a shape item or by a text item, so
// the text items are tried when the first lookup finds nothing. The result is null when no item
// stands for the object.
KQCanvasCore::LayoutItemRef LockAndVisibility::contentItem(const CollectableModelObject& object) const
{
    const auto& id = object.id();
    if (dynamic_cast<const ShapeModel*>(&object)) {
        if (auto item = m_viewModel.items().shapeItemsByID()[id])
            return item;
        return m_viewModel.items().textItemsByID()[id];
    }
    if (dynamic_cast<const GroupModel*>(&object))
        return m_viewModel.items().groupItemsByID()[id];
    if (dynamic_cast<const ImageModel*>(&object))
        return m_viewModel.items().imageItemsByID()[id];
    if (dynamic_cast<const ClipMaskModel*>(&object))
        return m_viewModel.items().clipItemsByID()[id];
    return nullptr;
}

void LockAndVisibility::applySelection(Flag flag)
{
    // The models are gathered before the edit and held by shared pointer, so the edit does not
    // depend on the selection staying as it was. Selected items without a content model are passed
    // over; if nothing is left, no undo step is made.
    Objects gathered;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        if (auto model = contentModel(*item))
            gathered.push_back(std::move(model));
    }
    if (gathered.empty())
        return;
    // One object gives "Lock Object", three give "Lock Objects".
    const bool one = gathered.size() == 1;
    const std::string name = flag == Flag::lock ? (one ? "Lock Object" : "Lock Objects")
                                                : (one ? "Hide Object" : "Hide Objects");
    edit(name, [&] {
        for (const auto& object : gathered) {
            visitContent(*object, [&](auto& model) {
                if (flag == Flag::lock)
                    model.setLocked(true);
                else
                    model.setVisible(false);
            });
        }
    });
    // What was just locked or hidden must not stay selected. The scopes come after the edit
    // because exitScopes reads the new flags.
    selectExactly({});
    exitScopes(flag);
    postModelDidChange();
}

void LockAndVisibility::releaseAll(Flag flag)
{
    // A snapshot from before the edit: afterwards the flags are cleared and the same query would
    // come back empty, leaving nothing to select below.
    const auto released = flagged(flag);
    if (released.empty())
        return;
    edit(flag == Flag::lock ? "Unlock All" : "Show All", [&] {
        for (const auto& object : released) {
            visitContent(*object, [&](auto& model) {
                if (flag == Flag::lock)
                    model.setLocked(false);
                else
                    model.setVisible(true);
            });
        }
    });
    // Sent before the items are looked up, so the lookup sees the canvas as it is after the
    // listeners have run.
    postModelDidChange();
    KQCanvasCore::LayoutItems kept;
    for (const auto& object : released) {
        // Objects nested in a group or clip mask are released but not selected, as only items
        // directly in a layer qualify.
        const auto item = contentItem(*object);
        if (!item || !isTopLevel(*item))
            continue;
        // Showing an object does not unlock it, so one that is still locked, itself or through a
        // container, stays out of the selection.
        if (flag == Flag::visibility && isEffectivelyLocked(object.get()))
            continue;
        kept.push_back(item);
    }
    selectExactly(kept);
}

void LockAndVisibility::toggle(Flag flag, CollectableModelObject& object)
{
    // Read once before the edit and used for the undo name, the new value and the selection. An
    // object of another class ends the command here, with no undo step.
    bool wasSet = false;
    if (!visitContent(object,
            [&](auto& model) { wasSet = flag == Flag::lock ? model.isLocked() : !model.isVisible(); }))
        return;
    const std::string name = flag == Flag::lock ? (wasSet ? "Unlock Object" : "Lock Object")
                                                : (wasSet ? "Show Object" : "Hide Object");
    edit(name, [&] {
        visitContent(object, [&](auto& model) {
            // wasSet means locked for one flag and hidden for the other, hence the missing
            // negation for visibility: a hidden object has wasSet true and gets setVisible(true).
            if (flag == Flag::lock)
                model.setLocked(!wasSet);
            else
                model.setVisible(wasSet);
        });
    });
    const auto& engine = m_viewModel.engine();
    if (!wasSet) {
        // The effective flag is tested on every selected item, not just on the toggled object, so
        // locking a group also drops selected items inside it. Items without a content model stay
        // selected.
        KQCanvasCore::LayoutItems kept;
        for (const auto& item : engine->selection().selectedItems()) {
            const auto model = contentModel(*item);
            const bool excluded = model
                && (flag == Flag::lock ? isEffectivelyLocked(model.get()) : isEffectivelyHidden(model.get()));
            if (!excluded)
                kept.push_back(item);
        }
        selectExactly(kept);
        exitScopes(flag);
    } else {
        // Clearing the object's own flag may not be enough: a shape unlocked inside a locked group
        // is still locked in effect and is not selected. For visibility, the object must be free
        // of locks as well. If it is not free, the selection stays as it was.
        const bool free = flag == Flag::lock ? !isEffectivelyLocked(&object)
                                             : !isEffectivelyHidden(&object) && !isEffectivelyLocked(&object);
        if (free) {
            if (const auto item = contentItem(object); item && isTopLevel(*item))
                selectExactly({item});
        }
    }
    postModelDidChange();
}

// Changes no flags; it brings the selection and scopes into line with flags already set. Both the
// canvas item's own state and the model's effective flag are checked, and either one is enough to
// drop the item.
void LockAndVisibility::deselect(Flag flag)
{
    const auto& engine = m_viewModel.engine();
    const auto selected = engine->selection().selectedItems();
    KQCanvasCore::LayoutItems kept;
    for (const auto& item : selected) {
        const auto model = contentModel(*item);
        if (flag == Flag::lock) {
            if (item->isLocked() || (model && isEffectivelyLocked(model.get())))
                continue;
        } else if (engine->isEffectivelyHidden(*item) || (model && isEffectivelyHidden(model.get()))) {
            continue;
        }
        kept.push_back(item);
    }
    // Skipped when nothing was dropped, so an unaffected selection is not set again.
    if (kept.size() < selected.size())
        selectExactly(kept);
    exitScopes(flag);
}

void LockAndVisibility::exitScopes(Flag flag)
{
    const auto& engine = m_viewModel.engine();
    auto excluded = [&](const CollectableModelObject* model) {
        return flag == Flag::lock ? isEffectivelyLocked(model) : isEffectivelyHidden(model);
    };
    // Leaves scopes from the innermost outwards and stops at the first whose model is not
    // excluded. The test includes the containers above, so locking an outer group also closes a
    // scope nested in it. A scope whose item has no content model stops the loop too.
    while (const auto scope = engine->scopes().currentEditingScope()) {
        const auto model = contentModel(*scope);
        if (!model || !excluded(model.get()))
            break;
        engine->scopes().exitEditingScope();
    }
    // An element host is not an editing scope, so it needs its own exit. Just an exact ShapeItem
    // is handled.
    const auto host = std::dynamic_pointer_cast<ShapeItem>(engine->selection().activeElementHost());
    if (host && isExactly<ShapeItem>(*host)) {
        if (const auto model = host->model(); model && excluded(model.get()))
            engine->selection().exitElementHost();
    }
}

// Gathers own flags, not effective ones: an unlocked shape in a locked group is not listed, though
// the group is. Without an active alternate the list is empty, which makes releaseAll do nothing.
Objects LockAndVisibility::flagged(Flag flag) const
{
    Objects out;
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return out;
    const std::function<bool(const CollectableModelObject&)> test = flag == Flag::lock
        ? std::function<bool(const CollectableModelObject&)>(isLockedFlag)
        : std::function<bool(const CollectableModelObject&)>(isHiddenFlag);
    for (const auto& layer : alternate->orderedLayers())
        appendFlagged(*layer, true, out, test);
    return out;
}

void LockAndVisibility::edit(const std::string& actionName, const std::function<void()>& body)
{
    // With an OrvaneLayoutEngine the edit goes through CommitDiscipline, which is given the undo
    // name along with the body. Any other engine gets a plain change group, and the undo step is
    // named here once it has finished.
    if (auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel.engine())) {
        CommitDiscipline(m_viewModel.controller(), std::move(engine), m_viewModel.modelDidChange())
            .applyInspectorEdit(actionName, body);
        return;
    }
    m_viewModel.controller()->performChangeGroup(body);
    nameUndoStep(*m_viewModel.controller(), actionName);
}

void LockAndVisibility::selectExactly(const KQCanvasCore::LayoutItems& items)
{
    m_viewModel.engine()->selection().select(items, false);
}

// True when the parent container is one of the engine's layers; an item inside a group or a clip
// slot has another parent id and fails.
bool LockAndVisibility::isTopLevel(const KQCanvasCore::LayoutItem& item) const
{
    const auto& layers = m_viewModel.engine()->layersByID();
    return layers.contains(item.parentContainerID());
}

void LockAndVisibility::postModelDidChange() const
{
    m_viewModel.modelDidChange().send();
}

} // namespace OrvaneAppKit
