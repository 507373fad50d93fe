/*
 * Records drawing calls as a list of operations and plays them, shifted and clipped to a window,
 * into another context, leaving out what cannot touch that window. While recording it follows the
 * transform, clip box, path box and some settings, to give drawing operations a reach: a box in
 * frame pixels that bounds what they may touch. m_stack and m_blocks move in step, one entry each
 * per open save or layer. digest and replay walk the list by the same skipping rules, so a change
 * to what one leaves out must be made in the other, or a band could be kept when its picture has
 * changed.
 */
#include "KQCanvasRenderer/DisplayList.h"

#include "KQCanvasRenderer/FrameDigest.h"
#include "platform/graphics/Finite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace KQCanvasRenderer {

using platform::AffineTransform;
using platform::Rect;

namespace {

// The bitmap context's rule: nothing is drawn or added through a collapsed or non-finite
// transform.
bool isInvertible(const AffineTransform& t)
{
    // A non-finite a, b, c or d makes the determinant non-finite, but tx and ty do not enter it
    // and need their own test.
    const double det = t.determinant();
    return det != 0 && std::isfinite(det) && std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Where a box may be drawn once antialiasing has spread it, in whole pixels; anything that
// cannot be bounded reaches everywhere.
Rect pixelReach(const Rect& box)
{
    // Null means nothing to draw and must stay null; it is tested first so that it cannot be taken
    // for a box without bounds.
    if (box.isNull())
        return box;
    if (!platform::isFinite(box))
        return Rect::infinite();
    // A box from 10.4 to 20.2 grows to 9.4 to 21.2 and then to whole pixels, 9 to 22.
    return box.insetBy(-1, -1).integral();
}

// Joins a set of lambdas into one visitor for std::visit. An operation type that no lambda accepts
// fails to compile, so a new one has to be dealt with in both digest and replay.
template<class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

// A null rectangle gives the default reach, the same one a new block starts from in saveState.
DisplayList::Reach DisplayList::Reach::of(const Rect& rect)
{
    if (rect.isNull())
        return {};
    return {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()};
}

DisplayList::Reach DisplayList::Reach::everywhere()
{
    constexpr double far = std::numeric_limits<double>::infinity();
    return {-far, -far, far, far};
}

// Takes the box around both, gaps included: rows 0 to 10 and 90 to 100 become 0 to 100, so a band
// at 40 to 50 plays such a block without need, but no band that needs it misses it.
void DisplayList::Reach::add(const Reach& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

// Negative sizes count as zero. reset sets up the state of the first frame.
DisplayList::DisplayList(int pixelWidth, int pixelHeight)
    : m_pixelWidth(std::max(pixelWidth, 0))
    , m_pixelHeight(std::max(pixelHeight, 0))
{
    reset();
}

// Starts a new frame: the old operations go, saves and layers left open are forgotten, and the
// clip is the whole frame again.
void DisplayList::reset()
{
    // Destroying a frame of every shape of a large document costs the main thread a few
    // milliseconds (one pass over the list, a release of each path); a drag's first step would
    // pay it for the full frame before it.
    constexpr std::size_t operationsDestroyedElsewhere = 4096;
    // Read before the list is emptied, since it sizes the storage reserved below. clear keeps the
    // capacity, so that reserve matters only once the storage has gone with the retired
    // operations.
    const std::size_t recorded = m_operations.size();
    if (m_destroysLargeFramesElsewhere && recorded >= operationsDestroyedElsewhere) {
        m_retiredOperations.retire(m_operations);
    } else {
        m_operationsDestroyedInReset += m_operations.size();
        m_operations.clear();
    }
    // Until the pool gives storage back, the next frame has room for one like this, rather than
    // growing its list step by step.
    if (auto storage = m_retiredOperations.takeLargerThan(m_operations.capacity()))
        m_operations = std::move(*storage);
    else if (m_operations.capacity() < recorded)
        m_operations.reserve(recorded);
    m_stack.clear();
    m_blocks.clear();
    m_state = State {};
    m_state.clipBox = Rect::make(0, 0, m_pixelWidth, m_pixelHeight);
    m_pathBox = Rect::null();
    m_pathIsEmpty = true;
    m_pathAdditions.clear();
    m_sprites.endFrame();
    // The request to keep boxes holds for the frame that ends here only, hence the flag is lowered
    // right after use.
    m_hullBoxes.endFrame(m_keepsHullBoxesLeftOut);
    m_keepsHullBoxesLeftOut = false;
    // The counter is shared by all lists of the process, so two frames do not get the same number,
    // even from different lists. digest relies on this where images are drawn.
    static std::atomic<std::uint64_t> frames {0};
    m_frameNumber = ++frames;
}

bool DisplayList::canDraw() const
{
    return isInvertible(m_state.transform);
}

// The entry is marked as a plain save, which restoreState accepts and endTransparencyLayer
// discards on its way to a layer. The block notes where its Save stands in the list, so that
// restoreState can fill in the skip later, and whether a path was already under way.
void DisplayList::saveState()
{
    State saved = m_state;
    saved.beginsLayer = false;
    m_stack.push_back(saved);
    m_blocks.push_back({m_operations.size(), Reach {}, m_pathAdditions.empty()});
    m_operations.emplace_back(Save {});
}

// Only the innermost block is told; restoreState hands a closed block's reach on to the one around
// it.
void DisplayList::reachInBlock(const Reach& reach)
{
    if (!m_blocks.empty())
        m_blocks.back().reach.add(reach);
}

void DisplayList::restoreState()
{
    // Refused restores are not kept: played into a band they would undo the band's own save.
    if (m_stack.empty() || m_stack.back().beginsLayer)
        return;
    m_state = m_stack.back();
    m_stack.pop_back();
    const Block block = m_blocks.back();
    m_blocks.pop_back();
    // A block can be skipped only if no path crosses either of its ends. With a path added before
    // the save and filled inside it, skipping would leave that path in the target, to be drawn by
    // a later fill. Such a Save keeps no reach and is played for every window.
    if (block.pathWasEmpty && m_pathAdditions.empty()) {
        auto& save = std::get<Save>(m_operations[block.operationIndex]);
        save.reach = block.reach;
        // This is the index the Restore appended below will have. The walking loops set i to it
        // and their ++i steps past: with Save at 10 and Restore at 15, they go on at 16, and
        // neither of the pair is played.
        save.restoreIndex = m_operations.size();
    }
    reachInBlock(block.reach);
    m_operations.emplace_back(Restore {});
}

void DisplayList::concatenate(const AffineTransform& transform)
{
    // The new transform applies before those already in force: after a shift by 100, a scale of 2
    // takes 5 to 10 and then to 110.
    m_state.transform = transform.concatenating(m_state.transform);
    m_operations.emplace_back(Concatenate {transform});
}

void DisplayList::beginPath()
{
    consumePath(std::nullopt);
    m_operations.emplace_back(BeginPath {});
}

// The box is mapped through the transform of this moment, because later changes do not move points
// already in the path. The operation is recorded even when nothing is added to the box, and its
// reach stays open until the path is used.
void DisplayList::addPath(const platform::GraphicsPath& path)
{
    if (!path.isEmpty() && canDraw()) {
        if (const auto box = m_hullBoxes.box(path)) {
            m_pathIsEmpty = false;
            m_pathBox = m_pathBox.unionWith(box->applying(m_state.transform));
        }
    }
    m_pathAdditions.push_back(m_operations.size());
    m_operations.emplace_back(AddPath {path, std::nullopt, m_state.transform});
}

// Ends the current path. Given the reach of the fill or stroke that uses it, each addition takes
// that reach, so the path is left out wherever its drawing is. Without one the additions keep no
// reach and are played for every window, unless a skipped block holds them.
void DisplayList::consumePath(std::optional<Reach> reach)
{
    if (reach) {
        for (std::size_t index : m_pathAdditions)
            std::get<AddPath>(m_operations[index]).reach = reach;
    }
    m_pathAdditions.clear();
    m_pathBox = Rect::null();
    m_pathIsEmpty = true;
}

void DisplayList::fillPath(platform::FillRule rule)
{
    // The box and the sprite must be taken before consumePath, which clears the path's box and the
    // list of its additions.
    const Rect box = pixelReach(m_pathBox);
    const Reach reach = Reach::of(box);
    if (auto sprite = spriteForFill(rule, box)) {
        consumePath(reach);
        reachInBlock(reach);
        m_operations.emplace_back(DrawSprite {std::move(sprite->image), sprite->box, reach, sprite->content});
        return;
    }
    consumePath(reach);
    reachInBlock(reach);
    m_operations.emplace_back(FillPath {rule, reach});
}

std::optional<FillSpriteCache::Sprite> DisplayList::spriteForFill(platform::FillRule rule, const Rect& box)
{
    // One path added through one transform, a plain colour laid over what is there: the
    // picture then gives the fill's own pixels.
    if (m_pathAdditions.size() != 1 || !m_state.fillColor || m_state.alpha != 1
        || m_state.blendMode != platform::BlendMode::normal || box.isNull() || !platform::isFinite(box)
        || !canDraw())
        return std::nullopt;
    // The transform may have changed since the path was added, so the one stored with the addition
    // is checked as well as the current one.
    auto& addition = std::get<AddPath>(m_operations[m_pathAdditions.front()]);
    if (!isInvertible(addition.transform))
        return std::nullopt;
    auto sprite = m_sprites.sprite(addition.path, addition.transform, *m_state.fillColor, rule, box);
    // The picture replaces the path, whose recorded copy is emptied. The operation itself stays in
    // the list, because blocks and saves refer to others by index.
    if (sprite)
        addition.path = platform::GraphicsPath();
    return sprite;
}

void DisplayList::strokePath()
{
    // Half the line width reaches out from the path, a miter up to the limit times that, a
    // square cap √2 times; a whole line width times the limit bounds all of them. The scale is
    // the transform's largest stretch or more. Width 0 is one device pixel.
    const AffineTransform& t = m_state.transform;
    // A plain scale of 3 gives √18 ≈ 4.24. With line width 2 and a miter limit of 10 the outset is
    // about 85 pixels, with round joins about 8.5.
    const double stretch = std::sqrt(t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d);
    const double joinFactor
        = m_state.lineJoin == platform::LineJoin::miter ? std::max(1.0, m_state.miterLimit) : 1.0;
    const double outset = m_state.lineWidth > 0 ? m_state.lineWidth * joinFactor * stretch : 1;
    Rect box = m_pathBox;
    if (!box.isNull())
        box = std::isfinite(outset) ? box.insetBy(-outset, -outset) : Rect::infinite();
    const Reach reach = Reach::of(pixelReach(box));
    consumePath(reach);
    reachInBlock(reach);
    m_operations.emplace_back(StrokePath {reach});
}

void DisplayList::clip(platform::FillRule rule)
{
    // An empty path, like a collapsed transform, clips to nothing.
    const Rect box = canDraw() && !m_pathIsEmpty ? pixelReach(m_pathBox) : Rect::null();
    // Only the path's box narrows the clip box, not its shape, so the clip box may be larger than
    // the true clip.
    const Rect clipped = box.isNull() ? Rect::null() : m_state.clipBox.intersection(box);
    // An empty clip is stored as the zero rectangle. clipBoundingBox likewise answers zero for an
    // empty clip and keeps null for a transform that cannot be inverted.
    m_state.clipBox = clipped.isNull() ? Rect::zero() : clipped;
    // No reach is given to a clip's path: a window the path misses needs the clip too, since it
    // shuts out what follows there.
    consumePath(std::nullopt);
    m_operations.emplace_back(Clip {rule});
}

Rect DisplayList::clipBoundingBox() const
{
    if (!canDraw())
        return Rect::null();
    if (m_state.clipBox.isEmpty())
        return Rect::zero();
    // Callers get the box in their current coordinates, while the state keeps it in frame pixels.
    return m_state.clipBox.applying(m_state.transform.inverted());
}

void DisplayList::setFillColor(const platform::Color& color)
{
    m_state.fillColor = color;
    m_operations.emplace_back(FillColor {color});
}

void DisplayList::setStrokeColor(const platform::Color& color)
{
    // Recorded but not followed in the state, as neither reaches nor sprites depend on it. The
    // same goes for the line cap and the dash.
    m_operations.emplace_back(StrokeColor {color});
}

void DisplayList::setLineWidth(double width)
{
    // A width that is negative or not finite is followed as 0, which strokePath bounds by one
    // pixel. The target still receives the value as given.
    m_state.lineWidth = std::isfinite(width) && width > 0 ? width : 0;
    m_operations.emplace_back(LineWidth {width});
}

void DisplayList::setLineCap(platform::LineCap cap)
{
    m_operations.emplace_back(LineCapSetting {cap});
}

void DisplayList::setLineJoin(platform::LineJoin join)
{
    m_state.lineJoin = join;
    m_operations.emplace_back(LineJoinSetting {join});
}

void DisplayList::setMiterLimit(double limit)
{
    // A limit that is not finite leaves the followed one as it was.
    if (std::isfinite(limit))
        m_state.miterLimit = std::max(limit, 0.0);
    m_operations.emplace_back(MiterLimit {limit});
}

void DisplayList::setLineDash(double phase, std::span<const double> lengths)
{
    // The lengths are copied, as the caller's span need not outlive the call.
    m_operations.emplace_back(LineDash {phase, std::vector<double>(lengths.begin(), lengths.end())});
}

void DisplayList::setAlpha(double alpha)
{
    m_state.alpha = alpha;
    m_operations.emplace_back(Alpha {alpha});
}

void DisplayList::setBlendMode(platform::BlendMode mode)
{
    m_state.blendMode = mode;
    m_operations.emplace_back(Blend {mode});
}

void DisplayList::beginTransparencyLayer(std::optional<Rect> bounds)
{
    State saved = m_state;
    saved.beginsLayer = true;
    m_stack.push_back(saved);
    // A layer starts opaque and in the normal mode, as the bitmap context's do.
    m_state.alpha = 1;
    m_state.blendMode = platform::BlendMode::normal;
    // What a layer draws is not followed; the blocks around it are played whole.
    reachInBlock(Reach::everywhere());
    // Pushed only after the block around it has been told, because endTransparencyLayer drops this
    // entry without passing its reach on. In the other order an enclosing save could be skipped in
    // windows the layer draws into.
    m_blocks.push_back({m_operations.size(), Reach::everywhere(), false});
    if (bounds) {
        // The layer's bounds narrow the clip box until the layer ends, when the saved state brings
        // the old one back.
        const Rect box = canDraw() ? pixelReach(bounds->applying(m_state.transform)) : Rect::null();
        const Rect clipped = box.isNull() ? Rect::null() : m_state.clipBox.intersection(box);
        m_state.clipBox = clipped.isNull() ? Rect::zero() : clipped;
    }
    m_operations.emplace_back(BeginLayer {bounds});
}

void DisplayList::endTransparencyLayer()
{
    // The innermost open layer is looked for; an end without one is ignored and not recorded.
    const auto layer
        = std::find_if(m_stack.rbegin(), m_stack.rend(), [](const State& s) { return s.beginsLayer; });
    if (layer == m_stack.rend())
        return;
    // Saves left open inside the layer end with it.
    while (!m_stack.back().beginsLayer) {
        // These saves never get a reach or a restore index, so the walking loops do not try to
        // skip from them.
        m_stack.pop_back();
        m_blocks.pop_back();
    }
    m_state = m_stack.back();
    m_state.beginsLayer = false;
    m_stack.pop_back();
    m_blocks.pop_back();
    m_operations.emplace_back(EndLayer {});
}

void DisplayList::drawLinearGradient(const platform::Gradient& gradient, platform::Point start,
    platform::Point end, platform::GradientExtension extension)
{
    // A gradient has no path of its own and can colour whatever the clip lets through, so the clip
    // box is its bound.
    const Reach reach = Reach::of(m_state.clipBox);
    reachInBlock(reach);
    m_operations.emplace_back(LinearGradient {gradient, start, end, extension, reach});
}

void DisplayList::drawRadialGradient(const platform::Gradient& gradient, platform::Point startCenter,
    double startRadius, platform::Point endCenter, double endRadius, platform::GradientExtension extension)
{
    const Reach reach = Reach::of(m_state.clipBox);
    reachInBlock(reach);
    m_operations.emplace_back(
        RadialGradient {gradient, startCenter, startRadius, endCenter, endRadius, extension, reach});
}

void DisplayList::drawImage(const platform::Image& image, const Rect& rect)
{
    const Reach reach = Reach::of(pixelReach(rect.applying(m_state.transform)));
    reachInBlock(reach);
    m_operations.emplace_back(DrawImage {image, rect, reach});
}

// Sums up what replay would do for this window. The offset and the window go in first, so the same
// operations placed elsewhere give another value.
std::uint64_t DisplayList::digest(const AffineTransform& offset, const Rect& window) const
{
    // Walks the operations as replay plays them, leaving out what it leaves out.
    const Reach band = Reach::of(window);
    const auto reaches = [&](const Reach& reach) { return reach.meets(band); };
    FrameDigest digest;
    digest.add(offset);
    digest.add(window);
    // The tag tells apart operations that carry equal values: a line width of 2 adds 11 and 2, a
    // miter limit of 2 adds 14 and 2.
    enum Tag : std::uint64_t {
        save = 1,
        restore,
        concatenate,
        beginPath,
        addPath,
        fillPath,
        strokePath,
        clip,
        fillColor,
        strokeColor,
        lineWidth,
        lineCap,
        lineJoin,
        miterLimit,
        lineDash,
        alpha,
        blend,
        beginLayer,
        endLayer,
        linearGradient,
        radialGradient,
        image,
        sprite,
    };
    const auto gradient = [&](const platform::Gradient& g) {
        // The count goes before the stops, so that they cannot run together with the values that
        // follow. The dash lengths are handled alike.
        digest.add(static_cast<std::uint64_t>(g.stops().size()));
        for (const platform::GradientStop& stop : g.stops())
            for (double v : {stop.location, stop.red, stop.green, stop.blue, stop.alpha})
                digest.add(v);
    };
    const Overloaded add {
        [&](const Save&) { digest.add(save); },
        [&](const Restore&) { digest.add(restore); },
        [&](const Concatenate& op) {
            digest.add(concatenate);
            digest.add(op.transform);
        },
        [&](const BeginPath&) { digest.add(beginPath); },
        [&](const AddPath& op) {
            if (!op.reach || reaches(*op.reach)) {
                digest.add(addPath);
                digest.add(op.path);
            }
        },
        [&](const FillPath& op) {
            // Out of reach, the fill counts as a mere end of the path, which is how replay plays
            // it.
            digest.add(reaches(op.reach) ? fillPath : beginPath);
            digest.add(static_cast<std::uint64_t>(op.rule));
        },
        [&](const StrokePath& op) { digest.add(reaches(op.reach) ? strokePath : beginPath); },
        [&](const Clip& op) {
            digest.add(clip);
            digest.add(static_cast<std::uint64_t>(op.rule));
        },
        [&](const FillColor& op) {
            digest.add(fillColor);
            digest.add(op.color);
        },
        [&](const StrokeColor& op) {
            digest.add(strokeColor);
            digest.add(op.color);
        },
        [&](const LineWidth& op) {
            digest.add(lineWidth);
            digest.add(op.width);
        },
        [&](const LineCapSetting& op) {
            digest.add(lineCap);
            digest.add(static_cast<std::uint64_t>(op.cap));
        },
        [&](const LineJoinSetting& op) {
            digest.add(lineJoin);
            digest.add(static_cast<std::uint64_t>(op.join));
        },
        [&](const MiterLimit& op) {
            digest.add(miterLimit);
            digest.add(op.limit);
        },
        [&](const LineDash& op) {
            digest.add(lineDash);
            digest.add(op.phase);
            digest.add(static_cast<std::uint64_t>(op.lengths.size()));
            for (double length : op.lengths)
                digest.add(length);
        },
        [&](const Alpha& op) {
            digest.add(alpha);
            digest.add(op.alpha);
        },
        [&](const Blend& op) {
            digest.add(blend);
            digest.add(static_cast<std::uint64_t>(op.mode));
        },
        [&](const BeginLayer& op) {
            digest.add(beginLayer);
            digest.add(op.bounds.value_or(Rect::null()));
            // Added on its own so that a layer without bounds differs from one whose bounds are
            // null.
            digest.add(static_cast<std::uint64_t>(op.bounds.has_value()));
        },
        [&](const EndLayer&) { digest.add(endLayer); },
        [&](const LinearGradient& op) {
            if (!reaches(op.reach))
                return;
            digest.add(linearGradient);
            gradient(op.gradient);
            digest.add(op.start);
            digest.add(op.end);
            digest.add(static_cast<std::uint64_t>(op.extension));
        },
        [&](const RadialGradient& op) {
            if (!reaches(op.reach))
                return;
            digest.add(radialGradient);
            gradient(op.gradient);
            digest.add(op.startCenter);
            digest.add(op.startRadius);
            digest.add(op.endCenter);
            digest.add(op.endRadius);
            digest.add(static_cast<std::uint64_t>(op.extension));
        },
        [&](const DrawImage& op) {
            if (!reaches(op.reach))
                return;
            // An image's pixels are not looked at: the frame is taken to be new.
            digest.add(image);
            digest.add(m_frameNumber);
        },
        [&](const DrawSprite& op) {
            // The sprite stands for a fill and ends the path even where it is not drawn. Its
            // content value is added in place of its pixels.
            digest.add(beginPath);
            if (!reaches(op.reach))
                return;
            digest.add(sprite);
            digest.add(op.content);
            digest.add(op.box);
        },
    };
    for (std::size_t i = 0; i < m_operations.size(); ++i) {
        if (const auto* saved = std::get_if<Save>(&m_operations[i]);
            saved && saved->reach && !reaches(*saved->reach)) {
            i = saved->restoreIndex;
            continue;
        }
        std::visit(add, m_operations[i]);
    }
    for (const State& open : m_stack)
        digest.add(open.beginsLayer ? endLayer : restore);
    return digest.value;
}

// The window is in frame pixels, and the offset takes those to the target's coordinates: with an
// offset of -100 rows, a window of rows 100 to 200 lands on the target's rows 0 to 100.
void DisplayList::replay(
    platform::GraphicsContext& target, const AffineTransform& offset, const Rect& window) const
{
    const Reach band = Reach::of(window);
    const auto reaches = [&](const Reach& reach) { return reach.meets(band); };
    // Taken before the offset is concatenated below; afterwards the current transform would
    // already hold the offset and it would count twice.
    const AffineTransform frameToTarget = offset.concatenating(target.currentTransform());
    target.saveState();
    target.concatenate(offset);
    target.clipToRect(window);
    // The list's first path must start empty, whatever path the target held before.
    target.beginPath();
    const Overloaded play {
        [&](const Save&) { target.saveState(); },
        [&](const Restore&) { target.restoreState(); },
        [&](const Concatenate& op) { target.concatenate(op.transform); },
        [&](const BeginPath&) { target.beginPath(); },
        [&](const AddPath& op) {
            if (!op.reach || reaches(*op.reach))
                target.addPath(op.path);
        },
        // A fill or stroke that cannot reach the window had its path left out: only the
        // path's end is played.
        [&](const FillPath& op) {
            if (reaches(op.reach))
                target.fillPath(op.rule);
            else
                target.beginPath();
        },
        [&](const StrokePath& op) {
            if (reaches(op.reach))
                target.strokePath();
            else
                target.beginPath();
        },
        [&](const Clip& op) { target.clip(op.rule); },
        [&](const FillColor& op) { target.setFillColor(op.color); },
        [&](const StrokeColor& op) { target.setStrokeColor(op.color); },
        [&](const LineWidth& op) { target.setLineWidth(op.width); },
        [&](const LineCapSetting& op) { target.setLineCap(op.cap); },
        [&](const LineJoinSetting& op) { target.setLineJoin(op.join); },
        [&](const MiterLimit& op) { target.setMiterLimit(op.limit); },
        [&](const LineDash& op) { target.setLineDash(op.phase, op.lengths); },
        [&](const Alpha& op) { target.setAlpha(op.alpha); },
        [&](const Blend& op) { target.setBlendMode(op.mode); },
        [&](const BeginLayer& op) { target.beginTransparencyLayer(op.bounds); },
        [&](const EndLayer&) { target.endTransparencyLayer(); },
        [&](const LinearGradient& op) {
            if (reaches(op.reach))
                target.drawLinearGradient(op.gradient, op.start, op.end, op.extension);
        },
        [&](const RadialGradient& op) {
            if (reaches(op.reach))
                target.drawRadialGradient(
                    op.gradient, op.startCenter, op.startRadius, op.endCenter, op.endRadius, op.extension);
        },
        [&](const DrawImage& op) {
            if (reaches(op.reach))
                target.drawImage(op.image, op.rect);
        },
        [&](const DrawSprite& op) {
            // Done before the save, as the sprite takes the place of a fill, which would have used
            // up the path.
            target.beginPath();
            if (!reaches(op.reach))
                return;
            target.saveState();
            // Cancels the transform in force and puts frameToTarget in its place, since the
            // sprite's box is in frame pixels. Under a recorded scale of 2 and an offset of -100
            // rows, a box at (10, 120) still lands at (10, 20). The inverse exists because
            // spriteForFill accepts invertible transforms only.
            target.concatenate(frameToTarget.concatenating(target.currentTransform().inverted()));
            target.drawImage(op.image, op.box);
            target.restoreState();
        },
    };
    for (std::size_t i = 0; i < m_operations.size(); ++i) {
        if (const auto* save = std::get_if<Save>(&m_operations[i]);
            save && save->reach && !reaches(*save->reach)) {
            i = save->restoreIndex;
            continue;
        }
        std::visit(play, m_operations[i]);
    }
    // Saves and layers still open in the recording are closed here, innermost first. Otherwise the
    // last restoreState would undo one of them rather than the save made at the top of replay.
    for (auto open = m_stack.rbegin(); open != m_stack.rend(); ++open) {
        if (open->beginsLayer)
            target.endTransparencyLayer();
        else
            target.restoreState();
    }
    // Drops a path the recording left unused, so that the target's next fill does not include it.
    target.beginPath();
    target.restoreState();
}

} // namespace KQCanvasRenderer
