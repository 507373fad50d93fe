#include "KQCanvasRenderer/FillSpriteCache.h"

#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace KQCanvasRenderer {

namespace {

bool hasCurves(const platform::GraphicsPath& path)
{
    using Type = platform::PathElement::Type;
    const auto elements = path.elements();
    return std::any_of(elements.begin(), elements.end(), [](const platform::PathElement& element) {
        return element.type == Type::curveTo || element.type == Type::quadCurveTo;
    });
}

} // namespace

std::optional<FillSpriteCache::Sprite> FillSpriteCache::sprite(const platform::GraphicsPath& path,
    const platform::AffineTransform& transform, const platform::Color& colour, platform::FillRule rule,
    const platform::Rect& box)
{
    if (!hasCurves(path) || box.isNull() || !(box.width() > 0) || !(box.height() > 0)
        || box.width() > largestSide || box.height() > largestSide)
        return std::nullopt;
    // Shapes map their paths afresh each frame, so the key is the path's elements; a path whose
    // storage an entry keeps alive is that entry's, and skips the hashing (outlines come from
    // a cache of their own, the same storage each frame).
    const platform::PathElement* storage = path.elements().data();
    const auto known = m_keys.find(storage);
    const std::size_t key = known != m_keys.end() ? known->second : path.hash();
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        Entry& entry = found->second;
        if (entry.transform == transform && entry.colour == colour && entry.rule == rule && entry.box == box
            && entry.source == path) {
            entry.used = true;
            if (!entry.sprite)
                entry.sprite = make(path, transform, colour, rule, box);
            return entry.sprite;
        }
        forget(found);
    }
    // A fill seen for the first time is drawn as a fill: while the view scrolls or zooms every
    // frame is new, and making pictures on the recording thread would only slow those frames.
    m_entries.emplace(key, Entry {path, transform, colour, rule, box, std::nullopt, true});
    m_keys.insert_or_assign(storage, key);
    return std::nullopt;
}

std::optional<FillSpriteCache::Sprite> FillSpriteCache::make(const platform::GraphicsPath& path,
    const platform::AffineTransform& transform, const platform::Color& colour, platform::FillRule rule,
    const platform::Rect& box)
{
    const int width = static_cast<int>(std::lround(box.width()));
    const int height = static_cast<int>(std::lround(box.height()));
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (m_pixels + pixels > pixelBudget || m_pixelsMade + pixels > pixelsMadePerFrame)
        return std::nullopt;
    auto bitmap = platform::CairoGraphicsContext::createImage(width, height);
    if (!bitmap)
        return std::nullopt;
    bitmap->concatenate(platform::AffineTransform::translation(-box.minX(), -box.minY()));
    bitmap->concatenate(transform);
    bitmap->setFillColor(colour);
    bitmap->fill(path, rule);
    auto image = platform::CairoGraphicsContext::takeImage(std::move(bitmap));
    if (!image)
        return std::nullopt;
    m_pixels += pixels;
    m_pixelsMade += pixels;
    return Sprite {std::move(*image), box};
}

void FillSpriteCache::forget(std::unordered_map<std::size_t, Entry>::iterator entry)
{
    if (const auto& sprite = entry->second.sprite)
        m_pixels -= static_cast<std::size_t>(sprite->image.width())
            * static_cast<std::size_t>(sprite->image.height());
    m_keys.erase(entry->second.source.elements().data());
    m_entries.erase(entry);
}

void FillSpriteCache::endFrame()
{
    m_pixelsMade = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const auto next = std::next(entry);
        if (entry->second.used)
            entry->second.used = false;
        else
            forget(entry);
        entry = next;
    }
}

} // namespace KQCanvasRenderer
