/*
 * Decides whether a fill can be drawn as a finished picture, and makes that picture when it may. A
 * request is reduced to a position within one pixel, hashed together with its path, colour, rule
 * and box, and looked up among the remembered fills; a first request only records the fill, and a
 * later one may rasterise it within the pixel budgets. Path hashes are remembered separately, so
 * that an unchanged path is not hashed again. Both tables mark what is asked for, and endFrame
 * drops whatever stayed unmarked since its previous call, so it has to run between frames.
 */
#include "KQCanvasRenderer/FillSpriteCache.h"

#include "KQCanvasRenderer/FrameDigest.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/HashCombine.h"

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

std::size_t FillSpriteCache::pathHash(const platform::GraphicsPath& path)
{
    const platform::PathElement* storage = path.elements().data();
    const auto known = m_pathHashes.find(storage);
    if (known != m_pathHashes.end()) {
        known->second.used = true;
        return known->second.hash;
    }
    const std::size_t hash = path.hash();
    m_pathHashes.emplace(storage, PathHash {path, hash, true});
    return hash;
}

std::optional<FillSpriteCache::Sprite> FillSpriteCache::sprite(const platform::GraphicsPath& path,
    const platform::AffineTransform& transform, const platform::Color& colour, platform::FillRule rule,
    const platform::Rect& box)
{
    // Written as !(x > 0), the size tests also turn away NaN. An infinite translation would leave
    // NaN after its floor is subtracted, and NaN never compares equal to a stored entry.
    if (!hasCurves(path) || box.isNull() || !(box.width() > 0) || !(box.height() > 0)
        || box.width() > largestSide || box.height() > largestSide || !std::isfinite(transform.tx)
        || !std::isfinite(transform.ty))
        return std::nullopt;
    // Moving a path by whole pixels moves its coverage by them exactly, so the picture is made
    // at the translation's fraction of a pixel and laid where the whole pixels put it.
    const double shiftX = std::floor(transform.tx);
    const double shiftY = std::floor(transform.ty);
    // For example, tx = 12.75 gives a shift of 12 and leaves 0.75, and a box starting at 10
    // becomes one at -2. Dragged on to tx = 15.75, the box starts at 13 and both reduce to the
    // same values, so the entry is found again. With floor, -0.25 also leaves 0.75.
    platform::AffineTransform placed = transform;
    placed.tx -= shiftX;
    placed.ty -= shiftY;
    const platform::Rect placedBox = box.offsetBy(-shiftX, -shiftY);
    // Works on a copy: the stored picture keeps its reduced box, and only the returned one is
    // moved to the current place.
    const auto shifted = [&](std::optional<Sprite> sprite) -> std::optional<Sprite> {
        if (sprite)
            sprite->box = sprite->box.offsetBy(shiftX, shiftY);
        return sprite;
    };

    std::size_t key = pathHash(path);
    for (double value : {placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty, placedBox.minX(),
             placedBox.minY(), placedBox.width(), placedBox.height()})
        platform::hashCombineDouble(key, value);
    platform::hashCombine(key, std::hash<platform::Color> {}(colour));
    platform::hashCombine(key, static_cast<std::size_t>(rule));
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        Entry& entry = found->second;
        // Equal hashes do not prove equal fills, so every part of the key is compared before a
        // picture is handed out.
        if (entry.transform == placed && entry.colour == colour && entry.rule == rule
            && entry.box == placedBox && entry.source == path) {
            entry.used = true;
            // A picture refused by a budget is tried again at each later request.
            if (!entry.sprite && m_makesPictures)
                entry.sprite = make(path, placed, colour, rule, placedBox);
            return shifted(entry.sprite);
        }
        // Must go before the emplace below, which would leave an existing entry of this key in
        // place.
        forget(found);
    }
    // A fill seen for the first time is drawn as a fill: while the view scrolls or zooms every
    // frame is new, and making pictures on the recording thread would only slow those frames.
    m_entries.emplace(key, Entry {path, placed, colour, rule, placedBox, std::nullopt, true});
    return std::nullopt;
}

std::optional<FillSpriteCache::Sprite> FillSpriteCache::make(const platform::GraphicsPath& path,
    const platform::AffineTransform& transform, const platform::Color& colour, platform::FillRule rule,
    const platform::Rect& box)
{
    const int width = static_cast<int>(std::lround(box.width()));
    const int height = static_cast<int>(std::lround(box.height()));
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Four 256 by 256 pictures use up one frame's 262144 pixels exactly; a fifth waits for a later
    // frame.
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
    // Counted only once the image exists, so a failed attempt uses no budget.
    m_pixels += pixels;
    m_pixelsMade += pixels;
    FrameDigest content;
    content.add(path);
    content.add(transform);
    content.add(colour);
    content.add(static_cast<std::uint64_t>(rule));
    content.add(box);
    return Sprite {std::move(*image), box, content.value};
}

// Gives the picture's pixels back to the budget; the iterator passed in is invalid afterwards.
void FillSpriteCache::forget(std::unordered_map<std::size_t, Entry>::iterator entry)
{
    if (const auto& sprite = entry->second.sprite)
        m_pixels -= static_cast<std::size_t>(sprite->image.width())
            * static_cast<std::size_t>(sprite->image.height());
    m_entries.erase(entry);
}

void FillSpriteCache::endFrame()
{
    m_pixelsMade = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        // Taken before forget can erase the current entry; erasing leaves iterators to other
        // entries valid.
        const auto next = std::next(entry);
        if (entry->second.used)
            entry->second.used = false;
        else
            forget(entry);
        entry = next;
    }
    for (auto known = m_pathHashes.begin(); known != m_pathHashes.end();) {
        if (known->second.used) {
            known->second.used = false;
            ++known;
        } else {
            known = m_pathHashes.erase(known);
        }
    }
}

} // namespace KQCanvasRenderer
