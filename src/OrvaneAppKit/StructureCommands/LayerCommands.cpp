/*
 * Adds, duplicates, reorders, renames and recolours layers, and derives the names of duplicates.
 * duplicateLayer is built from the other commands: it selects the layer's items, copies them
 * through a private pasteboard, calls addLayer, pastes, and lets reorderLayers put the result in
 * place. Palette indices run front first while zOrder grows towards the front, so paletteLayers is
 * the shared order in which positions are counted. Commands that call others name their undo step
 * last, after the inner commands have set theirs.
 */
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"

#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UndoManager.h"
#include "platform/ui/Pasteboard.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;

namespace {

// Splits at spaces and drops empty pieces, so runs of spaces count as one. For "Layer copy" the
// first space is at 5, giving "Layer"; the next search finds none and is capped at 10, giving
// "copy"; start becomes 11 and the loop ends. The pieces are views into name, which must outlive
// them.
std::vector<std::string_view> pieces(std::string_view name)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto end = std::min(name.find(' ', start), name.size());
        if (end > start)
            result.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Accepts one leading plus, which from_chars would reject itself, so "+5" is 5 and "++5" is
// nothing. The whole text has to be a number: "2b" fails, and so does a value too large for 64
// bits.
std::optional<std::int64_t> decimal(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Text made up of blanks gives an empty view. For "  ab " the first hit is 2 and the last is 3, so
// the length is 3 - 2 + 1 = 2.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

// "Layer copy 2" splits into "Layer", "copy" and "2"; the first two are put back with a space
// after each, and 3 is appended. This path rebuilds the name from its pieces, so runs of spaces
// shrink to one, while the path below keeps the name untouched. A last piece that is not a usable
// number makes "Layer copy x" into "Layer copy x copy".
std::string LayerCommands::duplicateName(std::string_view name)
{
    const auto parts = pieces(name);
    if (parts.size() >= 2 && parts[parts.size() - 2] == "copy") {
        if (const auto number = decimal(parts.back())) {
            std::string result;
            for (std::size_t index = 0; index + 1 < parts.size(); ++index) {
                result.append(parts[index]);
                result.push_back(' ');
            }
            // Past the largest number the counter wraps, so the next duplicate still gets a name of
            // its own instead of repeating the source's.
            const auto next = static_cast<std::int64_t>(static_cast<std::uint64_t>(*number) + 1U);
            // The longest 64-bit value, with its minus sign, takes 20 characters, so the
            // conversion cannot run out of room.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, next);
            result.append(digits, written.ptr);
            return result;
        }
    }
    std::string result(name);
    if (!parts.empty() && parts.back() == "copy")
        result.append(" 2");
    else
        result.append(" copy");
    return result;
}

// duplicateLayer takes its position from this order and reorderLayers counts its target in it, so
// both must keep using the same sort. The sort works on a local list and writes no zOrder.
std::vector<std::shared_ptr<LayerModel>> LayerCommands::paletteLayers(
    const OrvaneCore::AlternateModel& alternate)
{
    auto layers = alternate.orderedLayers();
    std::stable_sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    return layers;
}

// The qualified call is needed because this member hides the free function of the same name.
void LayerCommands::nameUndoStep(const std::string& name) const
{
    OrvaneAppKit::nameUndoStep(m_viewModel.controller()->undoManager(), name);
}

std::shared_ptr<LayerModel> LayerCommands::addLayer()
{
    auto& controller = *m_viewModel.controller();
    auto alternate = m_viewModel.activeAlternate();
    // With no active alternate, a primary variant and its alternate are created first, so the new
    // layer has something to belong to.
    if (!alternate) {
        const auto variant = controller.variants()->newObject(std::nullopt,
            [](OrvaneCore::VariantModel& variant) { variant.setRole(OrvaneCore::VariantRole::primary); });
        alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(controller, *variant);
    }
    const auto existing = alternate->orderedLayers();
    // One above the highest zOrder, which need not equal the layer count: layers at 0 and 4 give
    // 5. The first layer gets 0.
    std::int64_t zOrder = 0;
    if (!existing.empty()) {
        zOrder = (*std::max_element(existing.begin(), existing.end(),
                      [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); }))
                     ->zOrder()
            + 1;
    }
    const auto colour = alternate->nextLayerColour();
    auto layer = controller.layers()->newObject(std::nullopt, [&](LayerModel& layer) {
        // The number comes from the layer count, not from the names in use: two existing layers
        // give "Layer 3" whatever they are called.
        layer.setName("Layer " + std::to_string(existing.size() + 1));
        layer.setAlternateID(alternate->id());
        layer.setZOrder(zOrder);
        layer.setColourRed(colour.red);
        layer.setColourGreen(colour.green);
        layer.setColourBlue(colour.blue);
    });
    ActiveLayer(m_viewModel).setActiveLayer(*layer);
    nameUndoStep("Add Layer");
    return layer;
}

// The position is looked up before addLayer changes the list, and stays 0 if the layer is not
// found. The copy is taken while the source layer is active; addLayer then makes the new layer
// active before the paste.
std::shared_ptr<LayerModel> LayerCommands::duplicateLayer(const std::shared_ptr<LayerModel>& layer)
{
    if (!layer || !layer->isVisible() || layer->isLocked())
        return nullptr;
    const auto alternate = m_viewModel.activeAlternate();
    std::ptrdiff_t position = 0;
    if (alternate) {
        const auto order = paletteLayers(*alternate);
        if (const auto found = std::find(order.begin(), order.end(), layer); found != order.end())
            position = found - order.begin();
    }
    auto& controller = *m_viewModel.controller();
    auto& engine = *m_viewModel.engine();
    auto changeGroup = controller.openChangeGroup();
    engine.scopes().exitAllEditingScopes();
    ActiveLayer(m_viewModel).setActiveLayer(*layer);
    if (const auto items = SelectionCommands(m_viewModel).selectableItemsOnActiveLayer(); !items.empty())
        engine.selection().select(items, false);
    // A named pasteboard of its own keeps whatever the user has on the general clipboard. It is
    // cleared first so that nothing from an earlier duplicate remains.
    auto& scratch = platform::Pasteboard::withName(duplicateScratchPasteboard);
    scratch.clearContents();
    ClipboardCommands clipboard(m_viewModel);
    const bool copied = clipboard.canCopyToClipboard();
    if (copied)
        clipboard.copySelection(scratch);
    const auto duplicate = addLayer();
    duplicate->setName(duplicateName(layer->name()));
    duplicate->setColourRed(layer->colourRed());
    duplicate->setColourGreen(layer->colourGreen());
    duplicate->setColourBlue(layer->colourBlue());
    duplicate->setRole(layer->role());
    duplicate->setAnimateContentsTogether(layer->animateContentsTogether());
    duplicate->setCompositePaint(layer->compositePaint());
    if (copied)
        clipboard.paste(PastePlacement::inPlace(), platform::Point {0, 0}, scratch);
    engine.selection().select(KQCanvasCore::LayoutItems {}, false);
    // addLayer put the duplicate in front, so the source now sits at position + 1. Duplicating B
    // in A, B, C gives B', A, B, C with target 2; one moving entry lies before the target, so it
    // lands at index 1: A, B', B, C.
    reorderLayers({duplicate}, position + 1);
    changeGroup.close();
    m_viewModel.modelDidChange().send();
    nameUndoStep("Duplicate Layer");
    return duplicate;
}

void LayerCommands::reorderLayers(
    const std::vector<std::shared_ptr<LayerModel>>& layers, std::ptrdiff_t target)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    std::unordered_set<KQFile::ModelID> moving;
    for (const auto& layer : layers)
        moving.insert(layer->id());
    const auto order = reordered(paletteLayers(*alternate), layers, target,
        [&](const std::shared_ptr<LayerModel>& layer) { return moving.contains(layer->id()); });
    auto& controller = *m_viewModel.controller();
    auto changeGroup = controller.openChangeGroup();
    // Front gets the highest number; layers already holding theirs are not written again.
    auto zOrder = static_cast<std::int64_t>(order.size());
    for (const auto& layer : order) {
        // Decremented before use, so the numbers run from size - 1 down to 0: three layers get 2,
        // 1, 0 from front to back.
        --zOrder;
        if (layer->zOrder() != zOrder)
            layer->setZOrder(zOrder);
    }
    changeGroup.close();
    m_viewModel.modelDidChange().send();
    nameUndoStep("Reorder Layers");
}

// The name is stored without its surrounding blanks. Each class has its own setName, hence the
// chain of casts; an object that matches no branch keeps its name.
void LayerCommands::rename(KQFile::CollectableModelObject& object, std::string_view name)
{
    const auto text = std::string(trimmed(name));
    if (text.empty())
        return;
    auto& controller = *m_viewModel.controller();
    auto changeGroup = controller.openChangeGroup();
    if (auto* layer = dynamic_cast<LayerModel*>(&object))
        layer->setName(text);
    else if (auto* group = dynamic_cast<OrvaneCore::GroupModel*>(&object))
        group->setName(text);
    else if (auto* shape = dynamic_cast<OrvaneCore::ShapeModel*>(&object))
        shape->setName(text);
    else if (auto* image = dynamic_cast<OrvaneCore::ImageModel*>(&object))
        image->setName(text);
    else if (auto* proxy = dynamic_cast<OrvaneCore::ProxyModel*>(&object))
        proxy->setName(text);
    else if (auto* adornment = dynamic_cast<OrvaneCore::AdornmentModel*>(&object))
        adornment->setName(text);
    else if (auto* slash = dynamic_cast<OrvaneCore::SlashModel*>(&object))
        slash->setName(text);
    changeGroup.close();
    nameUndoStep("Rename");
}

void LayerCommands::setLayerColour(LayerModel& layer, double red, double green, double blue, double alpha)
{
    auto& controller = *m_viewModel.controller();
    {
        // The braces end both guards before the canvas is touched. The change group is declared
        // second, so it ends first, while the mutation scope still holds.
        const MutationScope mutating(m_viewModel);
        const auto changeGroup = controller.openChangeGroup();
        layer.setColourRed(red);
        layer.setColourGreen(green);
        layer.setColourBlue(blue);
    }
    // Alpha reaches just the canvas tint; the layer model is given red, green and blue.
    if (const auto canvasLayer = m_viewModel.layerSync()[layer.id()])
        canvasLayer->setTintColor(OrvaneCore::RGBAColor {red, green, blue, alpha}.color());
    nameUndoStep("Layer Colour");
}

bool LayerCommands::canAddItems() const
{
    return ClipboardCommands(m_viewModel).canAddItems();
}

} // namespace OrvaneAppKit
