#include "OrvaneAppKit/StructureCommands/ScopeBarCrumbs.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/PathElementSelectables.h"
#include "OrvaneAppKit/Commands/SelectedModels.h"
#include "OrvaneAppKit/EditorEngine/ProxyScopeItem.h"
#include "OrvaneAppKit/EditorEngine/ProxySourceLayerItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <typeinfo>

namespace OrvaneAppKit {

using Target = ScopeBarCrumb::Target;

namespace {

constexpr std::size_t textNameLength = 40;

std::string_view adornmentSymbol(std::optional<OrvaneCore::AdornmentKind> kind, std::string_view plain)
{
    if (!kind)
        return plain;
    switch (*kind) {
    case OrvaneCore::AdornmentKind::slash:
        return "circle.slash";
    case OrvaneCore::AdornmentKind::badgePlate:
        return "app.badge";
    case OrvaneCore::AdornmentKind::enclosure:
        break;
    }
    return "circle.square";
}

std::string_view layerSymbol(const OrvaneCore::LayerModel& layer)
{
    switch (layer.role()) {
    case OrvaneCore::LayerRole::badge:
        return "app.badge";
    case OrvaneCore::LayerRole::slash:
        return "circle.slash";
    case OrvaneCore::LayerRole::enclosure:
        return "circle.square";
    case OrvaneCore::LayerRole::none:
        break;
    }
    return "square.stack.3d.up";
}

// The first characters of a UTF-8 text, counted by code point.
std::string leadingCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// The names and icons the layers palette shows for a model object.
std::string paletteName(const KQFile::CollectableModelObject& object)
{
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&object))
        return layer->name();
    if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&object))
        return group->name();
    if (dynamic_cast<const OrvaneCore::ClipMaskModel*>(&object))
        return "Clipping Group";
    if (const auto* image = dynamic_cast<const OrvaneCore::ImageModel*>(&object))
        return image->name();
    if (const auto* proxy = dynamic_cast<const OrvaneCore::ProxyModel*>(&object))
        return proxy->name();
    if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(&object))
        return adornment->name();
    if (const auto* slash = dynamic_cast<const OrvaneCore::SlashModel*>(&object))
        return slash->name();
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(&object)) {
        const OrvaneCore::ShapeGeometry geometry = shape->geometry();
        if (const auto* text = geometry.as<OrvaneCore::TextGeometry>(); text && !text->string.empty())
            return leadingCharacters(text->string, textNameLength);
        return shape->name();
    }
    return "?";
}

std::string paletteSymbol(const KQFile::CollectableModelObject& object)
{
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&object))
        return std::string(layerSymbol(*layer));
    if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&object))
        return std::string(adornmentSymbol(group->adornmentKind(), "folder"));
    if (dynamic_cast<const OrvaneCore::ClipMaskModel*>(&object))
        return "rectangle.on.rectangle";
    if (dynamic_cast<const OrvaneCore::ImageModel*>(&object))
        return "photo";
    if (dynamic_cast<const OrvaneCore::ProxyModel*>(&object))
        return "arrow.triangle.2.circlepath";
    if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(&object))
        return std::string(adornmentSymbol(adornment->kind(), "app.badge"));
    if (dynamic_cast<const OrvaneCore::SlashModel*>(&object))
        return "circle.slash";
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(&object)) {
        const OrvaneCore::ShapeGeometry geometry = shape->geometry();
        return std::string(geometry.symbolName());
    }
    return "square";
}

ScopeBarCrumb modelCrumb(const KQFile::CollectableModelObject& object, Target target,
    KQCanvasCore::EditingScopeRef scope = nullptr)
{
    return {paletteName(object), paletteSymbol(object), target, std::move(scope), nullptr};
}

} // namespace

std::vector<ScopeBarCrumb> ScopeBarCrumbs::crumbs() const
{
    const auto layer = m_viewModel.activeLayer();
    if (!layer)
        return {};
    std::vector<ScopeBarCrumb> result {modelCrumb(*layer, Target::layer)};
    for (const auto& scope : m_viewModel.engine()->scopeStack()) {
        auto more = crumbs(scope);
        result.insert(result.end(), more.begin(), more.end());
    }
    auto selection = selectionCrumbs();
    result.insert(result.end(), selection.begin(), selection.end());
    return result;
}

std::vector<ScopeBarCrumb> ScopeBarCrumbs::crumbs(const KQCanvasCore::EditingScopeRef& scope) const
{
    if (!scope)
        return {};
    const auto item = scope->scopeItem();
    if (item && typeid(*item) == typeid(KQCanvasCore::ClipSlotItem)) {
        for (const auto& [id, clip] : m_viewModel.clipItemsByID()) {
            if (!clip)
                continue;
            const bool isMask = clip->maskSlotID() == item->id();
            if (!isMask && clip->contentSlotID() != item->id())
                continue;
            return {{"Clipping Group", "rectangle.on.rectangle", Target::clipGroup, scope, clip},
                isMask ? ScopeBarCrumb {"Mask", "viewfinder", Target::scope, scope, nullptr}
                       : ScopeBarCrumb {"Contents", "square.on.square", Target::scope, scope, nullptr}};
        }
    }
    if (item && typeid(*item) == typeid(ProxyScopeItem)) {
        const auto& proxyID = static_cast<const ProxyScopeItem&>(*item).proxyID();
        if (const auto proxy = m_viewModel.controller()->proxies()->objectWithID(proxyID))
            return {modelCrumb(*proxy, Target::scope, scope)};
    }
    if (item) {
        if (const auto model = backingModel(*item))
            return {modelCrumb(*model, Target::scope, scope)};
    }
    return {{scope->displayName(), "square", Target::scope, scope, nullptr}};
}

std::vector<ScopeBarCrumb> ScopeBarCrumbs::selectionCrumbs() const
{
    const auto& engine = *m_viewModel.engine();
    const auto selected = engine.selectedItems();
    if (selected.size() > 1)
        return {};
    if (selected.size() == 1) {
        const auto& item = selected.front();
        if (!item)
            return {};
        if (const auto model = backingModel(*item))
            return {modelCrumb(*model, Target::selection)};
        if (typeid(*item) != typeid(ProxySourceLayerItem))
            return {};
        const auto& sourceLayer = static_cast<const ProxySourceLayerItem&>(*item);
        const auto proxy = sourceLayer.model();
        if (!proxy)
            return {};
        auto alternate = proxy->targetAlternate();
        if (!alternate) {
            if (const auto variant = proxy->target())
                alternate = variant->primaryAlternate();
        }
        if (!alternate)
            return {};
        for (const auto& layer : alternate->orderedLayers()) {
            if (layer->id() == sourceLayer.sourceLayerID())
                return {modelCrumb(*layer, Target::selection)};
        }
        return {};
    }
    if (!engine.activeElementHost())
        return {};
    std::optional<ScopeBarCrumb> only;
    int count = 0;
    for (const auto& selectable : engine.selectedSelectables()) {
        if (dynamic_cast<const SubpathSelectable*>(selectable.get())) {
            only = ScopeBarCrumb {"Segment", "point.topleft.down.curvedto.point.bottomright.up",
                Target::selection, nullptr, nullptr};
            ++count;
        } else if (dynamic_cast<const AnchorSelectable*>(selectable.get())) {
            only = ScopeBarCrumb {"Node", "smallcircle.filled.circle", Target::selection, nullptr, nullptr};
            ++count;
        }
    }
    if (count != 1)
        return {};
    return {*only};
}

} // namespace OrvaneAppKit
