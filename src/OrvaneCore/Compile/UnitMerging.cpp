/*
 * Collapses the layers a unit compiled itself into as few layers as their paints allow, leaving
 * proxied content unmerged. mergeUnit finds the unit's own layers among the outputs, takes their
 * merge from a cache or has mergedLayers sort them into erasers, fills and strokes, and puts the
 * result where the last own layer stood. mergePieces joins the outlines weight by weight under the
 * non-zero rule, so subpaths must first be wound to agree, or overlaps would cancel into holes.
 * Warnings are gathered along the way and nothing stops the merge.
 */
#include "OrvaneCore/Compile/UnitMerging.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CachedContainment.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <optional>

namespace OrvaneCore {

namespace {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using ChildOutput = SFSymbolCompiler::ChildOutput;

std::vector<CompiledLayer> concatenated(
    std::vector<CompiledLayer> first, const std::vector<CompiledLayer>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The outline with its flagged subpaths reversed, or unchanged when no flag is set or the outline
// has another number of subpaths than the flags were decided for.
platform::GraphicsPath rewound(const platform::GraphicsPath& outline, const std::vector<bool>& flags)
{
    // Empty flags also end here, which is how a piece that no rewinding can fix keeps its outline
    // as drawn.
    if (std::find(flags.begin(), flags.end(), true) == flags.end())
        return outline;
    const Path path(outline, FillRule::nonZero);
    if (path.subpaths.size() != flags.size())
        return outline;
    return Path(applyingReversals(path.subpaths, flags), FillRule::nonZero).graphicsPath();
}

} // namespace

// The template supplies the paint and everything else that is not reset below; the pieces supply
// only outlines and names for warnings. Callers pass a non-empty list and one of its members as
// the template.
CompiledLayer mergePieces(const std::vector<CompiledLayer>& pieces, const CompiledLayer& templateLayer,
    const std::string& unitName, std::vector<std::string>& warnings)
{
    std::vector<std::vector<bool>> flags;
    flags.reserve(pieces.size());
    std::vector<std::string> unwindable;
    for (const CompiledLayer& piece : pieces) {
        // Reversals are decided once, on the regular outline, and applied to every weight, so a
        // subpath is not reversed in one weight and left alone in another. A piece without a
        // regular outline gets the answer for no subpaths.
        const auto regular = piece.pathsByWeight.find(Weight::regular);
        std::optional<std::vector<bool>> reversals = regular != piece.pathsByWeight.end()
            ? cachedSubpathContainment(regular->second)
            : subpathContainment({});
        if (reversals) {
            flags.push_back(std::move(*reversals));
            continue;
        }
        // The empty entry keeps flags in step with pieces, since the merge below reads both with
        // the same index.
        flags.emplace_back();
        const std::string name = piece.unitPiece ? piece.unitPiece->shapeName : unitName;
        // Several pieces can share a shape name, for instance a fill and a stroke; the shape is
        // then warned about once, in order of first appearance.
        if (std::find(unwindable.begin(), unwindable.end(), name) == unwindable.end())
            unwindable.push_back(name);
    }
    for (const std::string& name : unwindable) {
        warnings.push_back("“" + name + "” in “" + unitName
            + "” has overlapping parts wound in opposite directions, which no rewinding can make agree, so "
              "the "
              "group's merged SF Symbols layer may show a hole where it overlaps the group's other shapes. "
              "If it "
              "is made of several subpaths, reversing one fixes it; a single path that crosses itself needs "
              "redrawing as separate paths.");
    }

    CompiledLayer merged = templateLayer;
    merged.pathsByWeight.clear();
    for (Weight weight : allWeights) {
        platform::GraphicsPathBuilder builder;
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            const auto outline = pieces[index].pathsByWeight.find(weight);
            if (outline != pieces[index].pathsByWeight.end())
                builder.addPath(rewound(outline->second, flags[index]));
        }
        // Every weight gets an entry, with an empty path when no piece has an outline for it.
        merged.pathsByWeight.emplace(weight, builder.build());
    }
    // These fields describe a single piece, so the template's values would not match the joined
    // outline.
    merged.strokeSource.reset();
    merged.clipStrokeKeyframesByWeight.reset();
    merged.unitPiece.reset();
    return merged;
}

namespace {

// The unit's own layers merged: its eraser pieces as they are, then the fill and stroke pieces.
std::vector<CompiledLayer> mergedLayers(
    std::vector<ChildOutput>& outputs, const std::string& unitName, std::vector<std::string>& warnings)
{
    std::vector<CompiledLayer> fills;
    std::vector<CompiledLayer> erasers;
    std::vector<CompiledLayer> strokes;
    for (ChildOutput& output : outputs) {
        CompiledLayer* own = std::get_if<CompiledLayer>(&output);
        if (!own)
            continue;
        const std::optional<UnitPiece::Kind> kind
            = own->unitPiece ? std::optional(own->unitPiece->kind) : std::nullopt;
        // A layer without a unitPiece has no kind and falls through to the strokes.
        if (kind == UnitPiece::Kind::fill)
            fills.push_back(std::move(*own));
        else if (kind == UnitPiece::Kind::eraser)
            erasers.push_back(std::move(*own));
        else
            strokes.push_back(std::move(*own));
    }

    std::vector<CompiledLayer> merged = std::move(erasers);
    if (!fills.empty()) {
        // Only the first paint of each list is compared. Two fills and one stroke of equal paint
        // give one layer of three pieces; with different paints they give a fill layer followed by
        // a stroke layer.
        if (!strokes.empty() && fills.front().paint == strokes.front().paint) {
            // The strokes are copied, not moved, because strokes.front() is still needed as the
            // template.
            merged.push_back(
                mergePieces(concatenated(std::move(fills), strokes), strokes.front(), unitName, warnings));
        } else {
            merged.push_back(mergePieces(fills, fills.front(), unitName, warnings));
            if (!strokes.empty())
                merged.push_back(mergePieces(strokes, strokes.front(), unitName, warnings));
        }
    } else if (!strokes.empty()) {
        merged.push_back(mergePieces(strokes, strokes.front(), unitName, warnings));
    }
    return merged;
}

std::vector<ChildOutput> mergeUnit(std::vector<ChildOutput> outputs, const std::string& unitName,
    std::vector<std::string>& warnings, const UnitMergeKeeping* keeping)
{
    std::optional<std::size_t> lastOwn;
    bool holdsProxied = false;
    std::vector<const CompiledLayer*> own;
    own.reserve(outputs.size());
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        if (const CompiledLayer* layer = std::get_if<CompiledLayer>(&outputs[index])) {
            own.push_back(layer);
            lastOwn = index;
        } else {
            holdsProxied = true;
        }
    }
    // With no own layer there is nothing to merge, so the outputs go back untouched and without
    // the warning below.
    if (!lastOwn)
        return outputs;
    if (holdsProxied) {
        // Added before the cache is consulted and never stored in it, so it appears once per call
        // whether or not the merge is reused.
        warnings.push_back("“" + unitName
            + "” overrides its children's colour mode and contains a proxy, adornment or slash. That isn't "
              "recommended: its shapes export as a single SF Symbols layer above them, which changes the "
              "order of "
              "the exported SF Symbols layers.");
    }

    std::vector<CompiledLayer> merged;
    // When reuse is off the lookup is skipped, but the fresh result is still stored further down.
    const auto kept
        = keeping && keeping->reuses ? keeping->cache.find(keeping->unitID, unitName, own) : nullptr;
    if (kept) {
        // The layers are copied because the cache keeps its entry, and the stored warnings are
        // replayed so that a reused merge reports the same as a fresh one.
        merged = kept->layers;
        warnings.insert(warnings.end(), kept->warnings.begin(), kept->warnings.end());
    } else if (keeping) {
        // The pieces are copied before the merge moves them, to be compared with the next compile's.
        std::vector<CompiledLayer> pieces;
        pieces.reserve(own.size());
        for (const CompiledLayer* layer : own)
            pieces.push_back(*layer);
        // The merge writes to its own warning list, so the cache stores only what this merge
        // raised and not what the caller had already gathered.
        UnitMergingCache::Merged fresh;
        fresh.layers = mergedLayers(outputs, unitName, fresh.warnings);
        merged = fresh.layers;
        warnings.insert(warnings.end(), fresh.warnings.begin(), fresh.warnings.end());
        keeping->cache.store(keeping->unitID, unitName, std::move(pieces), std::move(fresh));
    } else {
        merged = mergedLayers(outputs, unitName, warnings);
    }

    std::vector<ChildOutput> result;
    result.reserve(outputs.size() - own.size() + merged.size());
    // Moved-from layers still hold the CompiledLayer alternative, so this test works after the
    // merge. For outputs A, proxy, B, proxy, the last own index is 2 and the result is proxy,
    // merged layers, proxy; A's place is dropped.
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        if (!std::holds_alternative<CompiledLayer>(outputs[index]))
            result.push_back(std::move(outputs[index]));
        else if (index == *lastOwn)
            result.insert(
                result.end(), std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
    }
    return result;
}

} // namespace

// Without a cache to keep results in, each call merges afresh.
std::vector<ChildOutput> mergeUnit(
    std::vector<ChildOutput> outputs, const std::string& unitName, std::vector<std::string>& warnings)
{
    return mergeUnit(std::move(outputs), unitName, warnings, nullptr);
}

std::vector<ChildOutput> mergeUnit(std::vector<ChildOutput> outputs, const std::string& unitName,
    std::vector<std::string>& warnings, const UnitMergeKeeping& keeping)
{
    return mergeUnit(std::move(outputs), unitName, warnings, &keeping);
}

} // namespace OrvaneCore
