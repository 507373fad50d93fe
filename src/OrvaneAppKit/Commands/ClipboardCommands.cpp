/*
 * Carries out copy, cut, paste, duplicate and repeated transforms on the canvas selection, and is
 * itself the handler that the canvas clipboard calls back for each format. While there is a path
 * host, copy and cut act on its subpaths and a paste tries subpaths first; otherwise whole model
 * objects are archived together with what they own. The native, image and text makers share one
 * sequence: insert models in a change group, rebuild, place the new items, close the group,
 * rebuild again and select the result. Duplicating sends the same copy and paste through a scratch
 * pasteboard. Undo names are given after the changes they describe.
 */
#include "OrvaneAppKit/Commands/ClipboardCommands.h"

#include "KQCanvasAppKit/Clipboard/CanvasVectorExport.h"
#include "KQCanvasCore/Interaction/TransformAgain.h"
#include "KQCanvasCore/Operations/SelectAllOperation.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/NativeClipboardType.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/Commands/PasteDestination.h"
#include "OrvaneAppKit/Commands/PastedItemsPlacement.h"
#include "OrvaneAppKit/Commands/ScopeSelectableItems.h"
#include "OrvaneAppKit/Commands/SubpathClipboard.h"
#include "OrvaneAppKit/Export/OrvaneVectorExportMapper.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "canvas-pdf/PDFExporter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using KQFile::CollectableModelObject;
using KQFile::ModelID;
using KQFile::ModelObjectCoding;
using KQFile::ModelType;
using KQFile::ObjectDictionary;
using OrvaneCore::AdornmentModel;
using OrvaneCore::CanvasContainerModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerChildModel;
using OrvaneCore::LayerModel;
using OrvaneCore::OrvaneModelController;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

namespace {

// Declared ahead because the two functions call each other: a list leads to its objects, and each
// object to its own lists.
template<class List> void collectAll(const List& list, KQFile::ModelSubtreeArchive::Objects& objects);

// The object and everything it owns; each object once.
void collectModelSubtree(
    const std::shared_ptr<CollectableModelObject>& object, KQFile::ModelSubtreeArchive::Objects& objects)
{
    const auto coding = std::dynamic_pointer_cast<const ModelObjectCoding>(object);
    // An object that is already in the map ends the recursion. It is entered before its children
    // are visited, so a path that leads back to it stops here. An object that cannot be archived
    // is left out along with everything below it.
    if (!coding || objects.contains(object->id()))
        return;
    objects.emplace(object->id(), coding);
    if (const auto* container = dynamic_cast<const CanvasContainerModel*>(object.get())) {
        collectAll(container->childShapes(), objects);
        collectAll(container->childGroups(), objects);
        collectAll(container->childClips(), objects);
        collectAll(container->childImages(), objects);
        // Proxies, adornments and slashes are found through the reference they hold to their
        // parent, looked up by the field name given here, and not through the four child lists
        // above.
        if (dynamic_cast<const GroupModel*>(object.get())) {
            collectAll(object->inverse<ProxyModel>("parentGroup"), objects);
            collectAll(object->inverse<AdornmentModel>("parentGroup"), objects);
            collectAll(object->inverse<SlashModel>("parentGroup"), objects);
        } else if (dynamic_cast<const LayerModel*>(object.get())) {
            collectAll(object->inverse<SlashModel>("parentLayer"), objects);
        }
    } else if (dynamic_cast<const AdornmentModel*>(object.get())) {
        // An adornment brings along the groups that name it as their parent, and through them
        // their content.
        collectAll(object->inverse<GroupModel>("parentAdornment"), objects);
    }
}

template<class List> void collectAll(const List& list, KQFile::ModelSubtreeArchive::Objects& objects)
{
    for (const auto& child : list)
        collectModelSubtree(child, objects);
}

std::int64_t archivedZOrder(const ObjectDictionary& fields)
{
    // A missing, structured or non-integer value counts as 0, so an odd entry still gets a place
    // in the sorting instead of failing the paste.
    const auto found = fields.find("zOrder");
    if (found == fields.end() || !found->second.scalar())
        return 0;
    const auto& value = *found->second.scalar();
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

// Every object whose direct container is the given one.
std::vector<std::shared_ptr<LayerChildModel>> siblingsIn(
    const OrvaneModelController& controller, const ModelID& containerID)
{
    // Gathered kind by kind, so the result is not in stacking order; restack sorts it. Each
    // collection is searched in full, which makes a call cost one pass over all objects of these
    // seven kinds.
    std::vector<std::shared_ptr<LayerChildModel>> siblings;
    auto take = [&](const auto& collection) {
        for (const auto& object : collection->all()) {
            const auto parent = object->parentContainer();
            if (parent && parent->id() == containerID)
                siblings.push_back(object);
        }
    };
    take(controller.shapes());
    take(controller.groups());
    take(controller.clipMasks());
    take(controller.images());
    take(controller.proxies());
    take(controller.adornments());
    take(controller.slashes());
    return siblings;
}

// Puts the pasted objects directly in front of (or behind) the anchors in the anchors' common
// container; the other objects keep their order. Pasted objects elsewhere are left as they are.
void restack(const OrvaneModelController& controller,
    const std::vector<std::shared_ptr<LayerChildModel>>& pasted,
    const std::vector<std::shared_ptr<LayerChildModel>>& anchors, bool inFront)
{
    if (anchors.empty() || pasted.empty())
        return;
    // The first anchor decides the container. Anchors that sit in another one match none of the
    // siblings and have no influence.
    const auto container = anchors.front()->parentContainer();
    if (!container)
        return;
    auto byZOrder = [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); };
    auto siblings = siblingsIn(controller, container->id());
    // The sort is stable, so objects that share a z order stay in the order they were gathered in.
    std::ranges::stable_sort(siblings, byZOrder);
    auto isIn
        = [](const auto& list, const auto& object) { return std::ranges::find(list, object) != list.end(); };
    std::vector<std::shared_ptr<LayerChildModel>> moving;
    std::vector<std::shared_ptr<LayerChildModel>> others;
    for (const auto& sibling : siblings)
        (isIn(pasted, sibling) ? moving : others).push_back(sibling);
    if (moving.empty() || others.empty())
        return;
    // The position is an index into the objects that stay. With A, B, C, D staying and B and C as
    // anchors, in front takes the larger of 2 and 3 and gives A B C, pasted, D; behind takes the
    // smaller of 1 and 2 and gives A, pasted, B C D. The start value of -1 remains when in front
    // finds no anchor, and nothing is moved then.
    std::ptrdiff_t position = inFront ? -1 : static_cast<std::ptrdiff_t>(others.size());
    for (std::ptrdiff_t index = 0; index < static_cast<std::ptrdiff_t>(others.size()); ++index) {
        if (!isIn(anchors, others[static_cast<std::size_t>(index)]))
            continue;
        position = inFront ? std::max(position, index + 1) : std::min(position, index);
    }
    if (position < 0)
        return;
    std::vector<std::shared_ptr<LayerChildModel>> order(others.begin(), others.begin() + position);
    order.insert(order.end(), moving.begin(), moving.end());
    order.insert(order.end(), others.begin() + position, others.end());
    // Numbering begins at the lowest z order among the siblings and runs on without gaps: objects
    // at 3, 7 and 9 become 3, 4 and 5 in their new order. Only values that differ are written, so
    // an object that is already right records no change.
    std::int64_t z = siblings.front()->zOrder();
    for (const auto& object : order) {
        if (object->zOrder() != z)
            object->setZOrder(z);
        ++z;
    }
}

std::vector<std::shared_ptr<LayerChildModel>> layerChildren(const LayoutItems& items)
{
    std::vector<std::shared_ptr<LayerChildModel>> models;
    for (const auto& item : items) {
        // Items whose model is not a layer child are dropped, so the result can be shorter than
        // the selection.
        if (auto model = std::dynamic_pointer_cast<LayerChildModel>(backingModel(*item)))
            models.push_back(std::move(model));
    }
    return models;
}

// Keeps the items whose model can be archived. The copy check and the SVG, PDF and PNG renditions
// use this filter, and nativeData applies the same condition, so they agree on what a copy
// contains.
LayoutItems codableItems(const LayoutItems& items)
{
    LayoutItems codable;
    for (const auto& item : items) {
        if (std::dynamic_pointer_cast<ModelObjectCoding>(backingModel(*item)))
            codable.push_back(item);
    }
    return codable;
}

} // namespace

const std::string& ClipboardCommands::nativeTypeName()
{
    // Static because the handler interface hands out a reference, which must outlive the call.
    static const std::string name = nativeClipboardType;
    return name;
}

void ClipboardCommands::nameStep(std::string_view name) const
{
    nameUndoStep(*m_viewModel.controller(), name);
}

void ClipboardCommands::postModelDidChange() const
{
    m_viewModel.modelDidChange().send();
}

bool ClipboardCommands::canCopyToClipboard() const
{
    const SubpathClipboard subpaths(m_viewModel);
    // While there is a path host only its selected subpaths count: with none selected there is
    // nothing to copy, even if items are selected on the canvas.
    if (const auto host = subpaths.pathHost())
        return !subpaths.selectedSubpathIDs(*host).empty();
    return !codableItems(m_viewModel.engine()->selection().selectedItems()).empty();
}

PasteAvailability ClipboardCommands::pasteAvailability(const platform::Pasteboard& pasteboard)
{
    return KQCanvasAppKit::CanvasClipboard(*this).availability(pasteboard);
}

void ClipboardCommands::copySelection(platform::Pasteboard& pasteboard)
{
    const SubpathClipboard subpaths(m_viewModel);
    if (const auto host = subpaths.pathHost()) {
        subpaths.copySelectedSubpaths(*host, pasteboard);
        return;
    }
    auto& engine = *m_viewModel.engine();
    KQCanvasAppKit::CanvasClipboard(*this).write(engine.selection().selectedItems(), engine, pasteboard);
}

void ClipboardCommands::cutSelection(platform::Pasteboard& pasteboard)
{
    // The copy reports no failure, so without this check a selection that cannot be copied would
    // still be deleted.
    if (!canCopyToClipboard())
        return;
    SubpathClipboard subpaths(m_viewModel);
    if (const auto host = subpaths.pathHost()) {
        subpaths.cutSelectedSubpaths(host, pasteboard);
        return;
    }
    // The copy reads the models and therefore has to come before the deletion. The name is given
    // last, so that it covers the whole step.
    copySelection(pasteboard);
    DeleteCommands(m_viewModel).deleteSelection();
    nameStep("Cut");
}

bool ClipboardCommands::paste(
    const PastePlacement& placement, platform::Point viewportCenter, const platform::Pasteboard& pasteboard)
{
    const auto name = placement.kind == PastePlacement::Kind::inPlace ? "Paste in Place" : "Paste";
    // A false result, whether for want of a host, of native data or of subpaths in it, lets the
    // paste go on to whole objects. Subpaths are tried before the check for a destination because
    // they go into the host path.
    if (pasteSubpaths(placement, viewportCenter, pasteboard)) {
        nameStep(name);
        return true;
    }
    if (!canAddItems())
        return false;
    auto& engine = *m_viewModel.engine();
    const auto created = KQCanvasAppKit::CanvasClipboard(*this).paste(
        pasteboard, engine.scopes().currentContainerID(), placement, viewportCenter, engine);
    if (created.empty())
        return false;
    nameStep(name);
    return true;
}

bool ClipboardCommands::pasteRelative(
    bool inFront, platform::Point viewportCenter, const platform::Pasteboard& pasteboard)
{
    const auto name = inFront ? "Paste in Front" : "Paste Behind";
    if (pasteSubpaths(PastePlacement::inPlace(), viewportCenter, pasteboard)) {
        nameStep(name);
        return true;
    }
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    // Taken before the paste, because the makers replace the selection with the items they create.
    const auto anchors = layerChildren(engine.selection().selectedItems());
    // This group spans both the paste and the restacking; the groups that the makers open nest
    // inside it.
    auto changeGroup = controller.openChangeGroup();
    LayoutItems created;
    if (canAddItems()) {
        created = KQCanvasAppKit::CanvasClipboard(*this).paste(pasteboard,
            engine.scopes().currentContainerID(), PastePlacement::inPlace(), viewportCenter, engine);
    }
    if (created.empty())
        return false;
    restack(controller, layerChildren(created), anchors, inFront);
    changeGroup.close();
    postModelDidChange();
    // The restacking rebuilt nothing; the items of the pasted models are the same ones.
    engine.selection().select(created, false);
    nameStep(name);
    return true;
}

bool ClipboardCommands::pasteSubpaths(
    const PastePlacement& placement, platform::Point viewportCenter, const platform::Pasteboard& pasteboard)
{
    SubpathClipboard subpaths(m_viewModel);
    const auto host = subpaths.pathHost();
    if (!host)
        return false;
    // Only the native type is read here, so SVG, images or text on the pasteboard go on to the
    // item paste even while there is a path host.
    const auto data = pasteboard.data(nativeTypeName());
    return data && subpaths.pasteSubpaths(*data, host, placement, viewportCenter);
}

bool ClipboardCommands::duplicateSelection()
{
    if (!canCopyToClipboard() || !canAddItems())
        return false;
    // A scratch pasteboard keeps the duplicate away from whatever the user has copied. It is
    // cleared first, so that a copy that writes nothing cannot leave an earlier duplicate behind
    // to be pasted again.
    auto& scratch = platform::Pasteboard::withName(duplicateScratchName);
    scratch.clearContents();
    copySelection(scratch);
    if (!paste(PastePlacement::offsetBy({10, 10}), {}, scratch))
        return false;
    // paste has already called the step "Paste", so the name is given again here.
    nameStep("Duplicate");
    // This has to be the same offset as the paste above used, since it is recorded as the
    // transform to repeat.
    m_viewModel.engine()->setLastRecordedTransform(RecordedTransform::translate({10, 10}, true));
    return true;
}

bool ClipboardCommands::duplicateSelectionInPlace()
{
    if (!canCopyToClipboard() || !canAddItems())
        return false;
    auto& engine = *m_viewModel.engine();
    auto& scratch = platform::Pasteboard::withName(duplicateScratchName);
    scratch.clearContents();
    copySelection(scratch);
    // Goes straight to the clipboard and not through paste, which would try subpaths first and
    // name the step. transformAgain calls this inside its own change group and names the whole
    // afterwards.
    const auto created = KQCanvasAppKit::CanvasClipboard(*this).paste(
        scratch, engine.scopes().currentContainerID(), PastePlacement::inPlace(), {}, engine);
    if (created.empty())
        return false;
    engine.selection().select(created, false);
    return true;
}

bool ClipboardCommands::canTransformAgain() const
{
    // The flag tells whether a duplicate could be made at all, using the same two conditions that
    // duplicateSelectionInPlace starts with.
    return TransformAgain::canPerform(*m_viewModel.engine(), canCopyToClipboard() && canAddItems());
}

void ClipboardCommands::transformAgain()
{
    if (!canTransformAgain())
        return;
    auto& controller = *m_viewModel.controller();
    // Held weakly so that the callback can see whether the view model is still there before it
    // touches this object, which holds only a plain reference to it.
    const std::weak_ptr<OrvaneViewModel> weakViewModel = m_viewModel.weak_from_this();
    const bool performed = controller.performChangeGroup([&] {
        return TransformAgain::perform(*m_viewModel.engine(),
            [this, weakViewModel] { return !weakViewModel.expired() && duplicateSelectionInPlace(); });
    });
    // A transform that was not performed announces no change and names no step.
    if (!performed)
        return;
    postModelDidChange();
    nameStep("Transform Again");
}

LayoutItems ClipboardCommands::selectableItemsInCurrentScope() const
{
    return scopeSelectableItems(m_viewModel);
}

void ClipboardCommands::selectAllInScope()
{
    auto& engine = *m_viewModel.engine();
    // shared_from_this requires that the view model is owned by a shared pointer.
    OrvaneOperationContext context(m_viewModel.shared_from_this());
    KQCanvasCore::SelectAllOperation().execute(engine.selection().selectedItems(), engine, context);
}

bool ClipboardCommands::canAddItems() const
{
    return PasteDestination(m_viewModel).canAddItems();
}

std::shared_ptr<LayerModel> ClipboardCommands::ensureActiveLayer()
{
    return PasteDestination(m_viewModel).ensureActiveLayer();
}

// Changes the dictionary in place. The native paste hands in the archived fields of a root; the
// image and text makers hand in an empty dictionary and then decode it into the new object.
void ClipboardCommands::applyPasteDestination(const ModelType& type, ObjectDictionary& fields)
{
    PasteDestination(m_viewModel).apply(type, fields);
}

void ClipboardCommands::placePastedItems(
    const LayoutItems& items, const PastePlacement& placement, platform::Point viewportCenter)
{
    OrvaneAppKit::placePastedItems(m_viewModel, items, placement, viewportCenter);
}

// Each item's model becomes a root and brings its subtree along. An object selected together with
// its parent is stored once but is still marked as a root.
std::optional<platform::Data> ClipboardCommands::nativeData(const LayoutItems& items, BaseLayoutEngine&)
{
    KQFile::ModelSubtreeArchive::Objects objects;
    std::unordered_set<ModelID> roots;
    for (const auto& item : items) {
        const auto model = backingModel(*item);
        if (!std::dynamic_pointer_cast<ModelObjectCoding>(model))
            continue;
        roots.insert(model->id());
        collectModelSubtree(model, objects);
    }
    if (roots.empty())
        return std::nullopt;
    return KQFile::ModelSubtreeArchive::encode(objects, roots);
}

// Builds the same archive as nativeData for callers that hold models and not canvas items, so a
// change to how roots are chosen belongs in both. Null pointers and models that cannot be archived
// are passed over, and with no roots left there is no data.
std::optional<platform::Data> ClipboardCommands::nativeDataOfModels(
    const std::vector<std::shared_ptr<CollectableModelObject>>& roots)
{
    KQFile::ModelSubtreeArchive::Objects objects;
    std::unordered_set<ModelID> rootIDs;
    for (const auto& model : roots) {
        if (!std::dynamic_pointer_cast<ModelObjectCoding>(model))
            continue;
        rootIDs.insert(model->id());
        collectModelSubtree(model, objects);
    }
    if (rootIDs.empty())
        return std::nullopt;
    return KQFile::ModelSubtreeArchive::encode(objects, rootIDs);
}

// Works from IDs: the decoded models are inserted first, and their canvas items are looked up
// after each rebuild. The container ID passed in is ignored, because applyPasteDestination settles
// the parent of each root. Data that cannot be decoded gives no items.
LayoutItems ClipboardCommands::makeItemsFromNative(const platform::Data& data, const platform::UUID&,
    PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine& engine)
{
    auto decoded = KQFile::ModelSubtreeArchive::decode(data);
    if (!decoded)
        return {};
    auto& controller = *m_viewModel.controller();
    // Counted before anything is made: a few kilobytes on the clipboard can hold a text or an
    // outline that costs gigabytes to lay out and draw.
    OrvaneCore::ContentTally pasted;
    for (const auto& entry : *decoded)
        pasted += decodedContent(entry.type, entry.fields);
    // The limit applies to the document's present content and the pasted content together.
    // Refusing here, before the mutation scope and the change group open, leaves the document as
    // it was.
    if (const auto reason = controller.contentTally().exceededAdding(pasted)) {
        ForeignImport::raise(
            m_viewModel, {{"The artwork couldn\u2019t be pasted", "It is too complex: " + *reason + "."}});
        return {};
    }
    MutationScope mutating(m_viewModel);
    auto changeGroup = controller.openChangeGroup();

    std::vector<std::size_t> rootOrder;
    for (std::size_t index = 0; index < decoded->size(); ++index) {
        if ((*decoded)[index].isRoot)
            rootOrder.push_back(index);
    }
    // Roots are lined up by the z order they were archived with, and ties keep the archive's
    // order.
    std::ranges::stable_sort(rootOrder, [&](std::size_t a, std::size_t b) {
        return archivedZOrder((*decoded)[a].fields) < archivedZOrder((*decoded)[b].fields);
    });
    // The roots go above everything present and keep their order among themselves: with a base of
    // 40, roots archived at 12, 5 and 9 get 42, 40 and 41. The map is keyed by archive index
    // because the insertion loop below runs in archive order.
    const std::int64_t base = controller.nextTopZOrder();
    std::unordered_map<std::size_t, std::int64_t> rootZOrders;
    for (std::size_t position = 0; position < rootOrder.size(); ++position)
        rootZOrders[rootOrder[position]] = base + static_cast<std::int64_t>(position);

    std::vector<ModelID> rootIDs;
    for (std::size_t index = 0; index < decoded->size(); ++index) {
        auto& entry = (*decoded)[index];
        if (entry.type == ClipMaskModel::modelType()) {
            // A pasted mask gets slot IDs of its own, as the mask it was copied from may be in the
            // same document and still use the archived ones.
            entry.fields["maskSlotIDString"] = platform::UUID::random().uuidString();
            entry.fields["contentSlotIDString"] = platform::UUID::random().uuidString();
        }
        // Only roots get a new parent and z order. Objects below them keep the archived values,
        // which place them within their own parent.
        if (entry.isRoot) {
            applyPasteDestination(entry.type, entry.fields);
            entry.fields["zOrder"] = rootZOrders[index];
        }
        // A root that cannot be inserted is missing from the result, but the remaining entries are
        // still tried.
        if (insertDecodedModel(controller, entry.type, entry.id, entry.fields) && entry.isRoot)
            rootIDs.push_back(entry.id);
    }

    auto rootItems = [&] {
        LayoutItems items;
        for (const auto& id : rootIDs) {
            if (auto item = m_viewModel.items().item(id))
                items.push_back(std::move(item));
        }
        return items;
    };
    // Placement works on canvas items, so the new models need a rebuild before it. It runs while
    // the change group is open, which makes the move part of the same change as the insertion.
    m_viewModel.rebuild();
    placePastedItems(rootItems(), placement, viewportCenter);
    // The order matters: the group closes, the mutation scope ends, and only then does the last
    // rebuild run on the finished state. The items are looked up again after it and not carried
    // across.
    changeGroup.close();
    mutating.end();
    m_viewModel.rebuild();
    LayoutItems result = rootItems();
    // With no items to show, the tool and the selection stay as they were.
    if (!result.empty()) {
        m_viewModel.tools().setCurrentTool(ToolKind::select);
        engine.selection().select(result, false);
    }
    return result;
}

std::optional<platform::Data> ClipboardCommands::svgData(const LayoutItems& items, BaseLayoutEngine& engine)
{
    const auto codable = codableItems(items);
    if (codable.empty())
        return std::nullopt;
    // Other programs get what the canvas shows: text as outlines, proxies as their compiled
    // content, strokes and paints as resolved for the weight and mode, and no paint where the
    // canvas paints none (rather than the format's default black). Pasting inside the editor reads
    // the native rendition, which keeps every shape exactly. What the format cannot express is
    // dropped with nobody to warn.
    OrvaneVectorExportMapper mapper;
    return KQCanvasSVG::SVGExporter {}.exportData(codable, engine, &mapper);
}

std::optional<platform::Data> ClipboardCommands::pdfData(const LayoutItems& items, BaseLayoutEngine& engine)
{
    const auto codable = codableItems(items);
    if (codable.empty())
        return std::nullopt;
    // The page is the scene's own box, as in the SVG rendition: it holds the whole of every
    // stroke, where the items' visual bounds stop at their paths and would cut the strokes off.
    OrvaneVectorExportMapper mapper;
    // Uses the SVG exporter's scene and the same mapper, so both renditions show the same content.
    return KQCanvasPDF::PDFExporter {}.data(KQCanvasSVG::SVGExporter {}.makeScene(codable, engine, &mapper));
}

std::optional<platform::Data> ClipboardCommands::pngData(const LayoutItems& items, BaseLayoutEngine& engine)
{
    const auto codable = codableItems(items);
    const auto found = KQCanvasAppKit::CanvasVectorExport::renderBounds(codable, engine);
    if (!found)
        return std::nullopt;
    const platform::Rect bounds = *found;
    // Twice the canvas size, as a high-resolution screen shows it; an enormous selection gets no
    // picture rather than a bitmap of unbounded size.
    constexpr double scale = 2;
    constexpr double largestSide = 8192;
    // Rounding up keeps a partly covered pixel at the edge: 10.3 units make 20.6 and so 21 pixels.
    // A side of 4096 units just reaches the limit of 8192. The comparison is made on doubles,
    // before the casts to int, so a huge size is turned away before it could overflow.
    const double width = std::ceil(bounds.width() * scale);
    const double height = std::ceil(bounds.height() * scale);
    if (width > largestSide || height > largestSide)
        return std::nullopt;
    auto context
        = platform::CairoGraphicsContext::createImage(static_cast<int>(width), static_cast<int>(height));
    if (!context)
        return std::nullopt;
    // Canvas y grows downwards; the bitmap context's grows upwards.
    context->scale(scale, scale);
    // The last call acts first on a point: y is negated, then shifted by the bottom edge, then
    // doubled. For bounds from y = 10 to 30, the top edge becomes -10 + 30 = 20 and then 40, the
    // upper end of a bitmap 40 pixels high, while the bottom edge becomes 0.
    context->translate(-bounds.minX(), bounds.maxY());
    context->scale(1, -1);
    KQCanvasRenderer::ImmediateModeRenderer().drawItems(codable, *context, engine);
    const auto image = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (!image)
        return std::nullopt;
    return image->pngData(72 * scale);
}

LayoutItems ClipboardCommands::makeItemsFromSVG(const platform::Data& data, const platform::UUID&,
    PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine&)
{
    return ForeignImport(m_viewModel).makeItemsFromSVG(data, placement, viewportCenter);
}

LayoutItems ClipboardCommands::makeItemsFromPDF(const platform::Data& data, const platform::UUID&,
    PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine&)
{
    return ForeignImport(m_viewModel).makeItemsFromPDF(data, placement, viewportCenter);
}

LayoutItems ClipboardCommands::makeItemsFromImage(const platform::Data& data, const std::string&,
    const platform::UUID&, PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine&)
{
    // The type is not passed on, so the decoder has only the bytes to go by.
    return placeImage(data, "Image", placement, viewportCenter);
}

// Fits the image into the space between the regular weight's margins, from capline to baseline, or
// into a 70 by 70 square without an active alternate. The smaller ratio wins, so the proportions
// hold: 200 by 100 pixels in the square scale by 0.35 to 70 by 35, centred at y = 17.5. Small
// images are enlarged in the same way. Both pixel sides must be above zero, which placeImage
// checks.
platform::Rect ClipboardCommands::fittedImageFrame(platform::Size pixelSize) const
{
    platform::Rect box = platform::Rect::make(0, 0, 70, 70);
    if (const auto alternate = m_viewModel.activeAlternate()) {
        const double left = alternate->leftMargin()[OrvaneCore::Weight::regular];
        const double right = alternate->rightMargin()[OrvaneCore::Weight::regular];
        // At least 1 on each side, because margins that meet or cross would otherwise give a scale
        // of zero or below.
        box = platform::Rect::make(left, alternate->capline(), std::max(1.0, right - left),
            std::max(1.0, alternate->baseline() - alternate->capline()));
    }
    const double scale = std::min(box.height() / pixelSize.height, box.width() / pixelSize.width);
    const double width = pixelSize.width * scale;
    const double height = pixelSize.height * scale;
    return platform::Rect::make(box.midX() - width / 2, box.midY() - height / 2, width, height);
}

LayoutItems ClipboardCommands::placeImage(const platform::Data& data, const std::string& name,
    const PastePlacement& placement, platform::Point viewportCenter)
{
    if (!canAddItems())
        return {};
    const auto image = platform::Image::decode(data);
    // Checked before any change is opened, so data that does not decode leaves the document alone.
    // A side of zero would also make the fitting divide by zero.
    if (!image || image->width() <= 0 || image->height() <= 0)
        return {};
    const platform::Size pixelSize {
        static_cast<double>(image->width()), static_cast<double>(image->height())};
    auto& controller = *m_viewModel.controller();
    MutationScope mutating(m_viewModel);
    auto changeGroup = controller.openChangeGroup();
    ObjectDictionary parent;
    applyPasteDestination(ImageModel::modelType(), parent);
    const std::int64_t zOrder = controller.nextTopZOrder();
    // The destination fields are decoded first, so that the values set after them stand.
    const auto model = controller.images()->newObject(std::nullopt, [&](ImageModel& created) {
        (void)created.decode(parent);
        created.setName(name);
        created.setZOrder(zOrder);
        // Stores the bytes as they came; the decoded image served only to learn the size.
        created.setImageFile(KQFile::ModelFile {"image", platform::UUID::random().uuidString(), data, {}});
        created.setNaturalSize(pixelSize);
        created.setFrame(fittedImageFrame(pixelSize));
    });
    m_viewModel.rebuild();
    if (auto item = m_viewModel.items().item(model->id()))
        placePastedItems({item}, placement, viewportCenter);
    changeGroup.close();
    mutating.end();
    m_viewModel.rebuild();
    const auto item = m_viewModel.items().item(*model);
    if (!item)
        return {};
    m_viewModel.tools().setCurrentTool(ToolKind::select);
    m_viewModel.engine()->selection().select(LayoutItems {item}, false);
    // When the image came in through paste, the step is named again there, after this returns.
    nameStep("Place Image");
    return {item};
}

LayoutItems ClipboardCommands::makeItemsFromText(const std::string& text, const platform::UUID&,
    PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine&)
{
    // Every line break, CR LF counted once, becomes one space.
    std::string joined;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        // The CR of a pair is dropped and its LF makes the space. Two separate breaks in a row
        // therefore give two spaces.
        if (c == '\r' && index + 1 < text.size() && text[index + 1] == '\n')
            continue;
        joined += c == '\r' || c == '\n' ? ' ' : c;
    }
    // Trimmed after the joining, so that line breaks at either end, by now spaces, go as well.
    // Text made of nothing but blanks and breaks creates no object.
    const auto first = joined.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    joined = joined.substr(first, joined.find_last_not_of(" \t") - first + 1);
    if (!canAddItems())
        return {};

    auto& controller = *m_viewModel.controller();
    // Above every object, not only above the shapes: a text under a pasted image is hidden.
    const std::int64_t zOrder = controller.nextTopZOrder();
    MutationScope mutating(m_viewModel);
    auto changeGroup = controller.openChangeGroup();
    ObjectDictionary parent;
    applyPasteDestination(ShapeModel::modelType(), parent);
    OrvaneCore::TextGeometry geometry;
    geometry.string = joined;
    geometry.fontSize = 64;
    geometry.baseline = {25, 45};
    // As with images, the destination is decoded before the other values are set.
    const auto model = controller.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        (void)shape.decode(parent);
        shape.setName("Text");
        shape.setGeometry(OrvaneCore::ShapeGeometry::text(geometry));
        shape.setFill(OrvaneCore::Paint::defaultPaint());
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
            OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round,
            OrvaneCore::StrokeJoin::round, 10, std::nullopt, KQCanvasCore::StrokeAlignment::center,
            std::nullopt, true));
        shape.setZOrder(zOrder);
    });
    // Runs the same sequence as placeImage, for the same reasons, but leaves naming the step to
    // the caller.
    m_viewModel.rebuild();
    if (auto item = m_viewModel.items().item(model->id()))
        placePastedItems({item}, placement, viewportCenter);
    changeGroup.close();
    mutating.end();
    m_viewModel.rebuild();
    auto item = m_viewModel.items().item(model->id());
    if (!item)
        return {};
    m_viewModel.tools().setCurrentTool(ToolKind::select);
    m_viewModel.engine()->selection().select(LayoutItems {item}, false);
    return {item};
}

} // namespace OrvaneAppKit
