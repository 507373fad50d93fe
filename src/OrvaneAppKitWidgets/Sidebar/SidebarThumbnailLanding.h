// When finished thumbnail renders may land, and what they leave behind. A render counts only
// while it belongs to the sidebar's current view model and to the newest full render (its
// generation), and only for alternates whose compile result is still the very object it was drawn
// from; a picture drawn from an older result is dropped, and the picture it would have replaced
// stays until the newer result's own render lands. Pure; the picture type is the caller's.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailRendering.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKitWidgets::SidebarThumbnailLanding {

template<typename Picture> struct Thumbnails {
    std::unordered_map<KQFile::ModelID, Picture> pictures;
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const CompiledSymbol>> sources;
    std::unordered_map<KQFile::ModelID, std::optional<CompiledSymbolImage::CanvasWindow>> windows;
};

using LatestResult = std::function<std::shared_ptr<const CompiledSymbol>(const KQFile::ModelID&)>;

inline bool isCurrent(std::int64_t renderGeneration, std::int64_t currentGeneration, bool sameViewModel)
{
    return sameViewModel && renderGeneration == currentGeneration;
}

// The thumbnails after a full render: what it drew for alternates whose result is unchanged, the
// previous picture for those whose result changed meanwhile, nothing for the rest.
template<typename Picture>
Thumbnails<Picture> afterFullRender(const Thumbnails<Picture>& current,
    const std::vector<SidebarThumbnailRendering::RenderItem>& items,
    std::vector<std::optional<Picture>> pictures, const LatestResult& latest)
{
    Thumbnails<Picture> next;
    for (std::size_t index = 0; index < items.size() && index < pictures.size(); ++index) {
        if (!pictures[index])
            continue;
        const auto& item = items[index];
        const auto newest = latest(item.id);
        if (newest && newest.get() == item.symbol.get()) {
            next.pictures.insert_or_assign(item.id, std::move(*pictures[index]));
            next.sources[item.id] = item.symbol;
            next.windows[item.id] = item.window;
            continue;
        }
        if (const auto kept = current.pictures.find(item.id); kept != current.pictures.end()) {
            next.pictures.insert_or_assign(item.id, kept->second);
            if (const auto source = current.sources.find(item.id); source != current.sources.end())
                next.sources[item.id] = source->second;
            if (const auto window = current.windows.find(item.id); window != current.windows.end())
                next.windows[item.id] = window->second;
        }
    }
    return next;
}

// Whether one alternate's render may replace its thumbnail.
inline bool landsSingle(const SidebarThumbnailRendering::RenderItem& item, const LatestResult& latest)
{
    const auto newest = latest(item.id);
    return newest && newest.get() == item.symbol.get();
}

} // namespace OrvaneAppKitWidgets::SidebarThumbnailLanding
