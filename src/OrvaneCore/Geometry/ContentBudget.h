// What one document may hold of the content that costs work to lay out and draw: the characters of
// its texts, the subpaths and nodes of its outlines, its objects. Each costs far more drawn than
// stored (one stored byte of text is laid out as a glyph outline of a dozen nodes, and a document of
// a few kilobytes can hold a million of them), so every reader counts what it was handed before it
// makes or draws any of it, and refuses what passes a limit, saying which and by how much. The limits
// hold the largest real symbols many times over and keep any document within about 512 MB to open,
// draw and edit.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneCore {

struct ShapeGeometry;

struct ContentBudget {
    ContentBudget() = delete;

    // Characters of text, counted as code points. Laid out and drawn at the three weights, each
    // costs about 10 kB.
    static constexpr std::size_t maximumCharacters = 10'000;
    // Subpaths and nodes of every outline (a rectangle is one subpath of four nodes). A two-node
    // subpath costs about 3 kB to draw, a node about 1 kB.
    static constexpr std::size_t maximumSubpaths = 20'000;
    static constexpr std::size_t maximumNodes = 100'000;
    // Objects of every kind: shapes, groups, clipping groups, layers, variants and the rest.
    static constexpr std::size_t maximumObjects = 10'000;
    // The bytes of the symbol's name: it becomes file names, titles and menu items. A longer
    // stored name is cut to this length when it is read.
    static constexpr std::size_t maximumNameBytes = 255;

    // A count with thousands separated by commas: "100,000".
    static std::string figure(std::size_t count);
};

// How much of that content something holds; a reader adds up what it was handed and asks exceeded().
struct ContentTally {
    std::size_t characters = 0;
    std::size_t subpaths = 0;
    std::size_t nodes = 0;
    std::size_t objects = 0;

    // The outline of one shape's geometry, or its text (the object itself is not counted).
    void add(const ShapeGeometry& geometry);
    void addText(std::string_view utf8);
    ContentTally& operator+=(const ContentTally& other);

    // Why this is more than a document may hold, with the figures: "its text has 1,000,000
    // characters, more than the 10,000 a document may hold"; none when it is within every limit.
    std::optional<std::string> exceeded() const;
    // Why adding `added` to a document that holds this is more than it may hold: what `added`
    // alone passes, else "with what the document holds, …" of the sum; none when both are within.
    std::optional<std::string> exceededAdding(const ContentTally& added) const;
    // The same when `removed`, part of this, gives way to `added` (a text that is rewritten).
    std::optional<std::string> exceededReplacing(
        const ContentTally& removed, const ContentTally& added) const;

    friend bool operator==(const ContentTally&, const ContentTally&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::ContentTally> {
    std::size_t operator()(const OrvaneCore::ContentTally& tally) const noexcept
    {
        const std::hash<std::size_t> hash;
        return hash(tally.characters) ^ (hash(tally.subpaths) << 1) ^ (hash(tally.nodes) << 2)
            ^ (hash(tally.objects) << 3);
    }
};
