// A ghost of one shape or text at another master weight while the user edits the current one:
// that weight's outline in a tint, following the target live as it is dragged, resized or
// reshaped. A gesture on the current weight is carried over as the same move, scale, turn and
// shear of the ghost's own geometry, and only for shapes linked across weights. A ghost that would
// show nothing different from the current weight draws nothing.
#pragma once

#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Color.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class ShapeItem;

// Equal within 1e-6 in the linear part and 1e-4 in the translation.
bool approximatelyEqual(const platform::AffineTransform& a, const platform::AffineTransform& b);

class OnionSkinItem final : public KQCanvasCore::LayoutItem,
                            public KQCanvasCore::RenderDescribable,
                            public KQCanvasCore::LayoutDependent,
                            public KQCanvasCore::PersistentGeometryOutlining,
                            public EditorItemRoleProviding {
public:
    // The glyph outline of a text shape's geometry at a weight.
    using TextOutline = std::function<platform::GraphicsPath(
        const OrvaneCore::ShapeModel&, OrvaneCore::Weight, const OrvaneCore::ShapeGeometry&)>;

    // What the onion skin decides for a new ghost.
    struct Setup {
        platform::Color tint = platform::Color::black();
        platform::UUID targetID;
        OrvaneCore::Weight weight = OrvaneCore::Weight::regular;
        OrvaneCore::Weight currentWeight = OrvaneCore::Weight::regular;
        std::shared_ptr<OrvaneCore::ShapeModel> model;
        bool pathHost = false;
        std::optional<platform::Color> fillColour;
        std::optional<platform::Color> strokeColour;
        double strokeWidth = 0;
        platform::LineCap lineCap = platform::LineCap::round;
        platform::LineJoin lineJoin = platform::LineJoin::round;
        double miterLimit = 10;
        std::optional<std::vector<double>> dashPattern;
        double dashPhase = 0;
        std::optional<OrvaneCore::StrokeStyle> stroke;
        OrvaneCore::Weight strokeWeight = OrvaneCore::Weight::regular;
        std::map<OrvaneCore::Weight, platform::AffineTransform> ancestorByWeight;
        bool ancestorDiverges = false;
        bool divergingGeometry = true;
        bool nonGeometricDifference = false;
        platform::UUID parentContainerID;
        TextOutline textOutline;
        // Whether an area the ghost works out as it follows its target, outside a drag, is left
        // to takeInkJob() too.
        bool inkInBackground = false;
    };

    // The inked area last worked out and what it was worked out from. Uniting a fill with its
    // stroke band is the costly part of a ghost, and a drag only moves the outline: a moved
    // outline's inked area is the old area moved. A refresh of the onion skin hands the memo of
    // each old ghost to its successor, so that a drop costs no more than a drag step.
    struct InkMemo {
        platform::GraphicsPath source;
        bool filled = false;
        std::optional<KQCanvasCore::StrokeAttributes> stroke;
        // Shared with the ghosts showing it: the area of an outline of many strokes runs to
        // thousands of segments, too many to copy for a move.
        std::shared_ptr<const KQCanvasCore::Path> inked;
    };

    // An inked area left to be worked out away from the main thread: the outline it is worked
    // out from, how it is inked, and the revision of the ghost's outline it belongs to. `stale`
    // turns true once the ghost no longer wants it, so that work not yet started can be skipped.
    struct InkJob {
        std::uint64_t revision = 0;
        platform::GraphicsPath source;
        bool filled = false;
        std::optional<KQCanvasCore::StrokeAttributes> stroke;
        std::shared_ptr<const std::atomic<bool>> stale;
    };
    // When apply works out a new inked area: at once, or left to takeInkJob() while the outline
    // itself stands in for it.
    enum class InkTiming { now, later };

    explicit OnionSkinItem(Setup setup);
    ~OnionSkinItem() override;
    OnionSkinItem(const OnionSkinItem&) = delete;
    OnionSkinItem& operator=(const OnionSkinItem&) = delete;

    // The fill united with the stroke band of the outline, or the band's visible edge alone; pure,
    // so any thread may call it.
    static KQCanvasCore::Path inkedArea(const platform::GraphicsPath& drawn, bool filled,
        const std::optional<KQCanvasCore::StrokeAttributes>& stroke);
    // Whether two setups make the same ghost (a text outliner counts only by being there).
    static bool setupsMatch(const Setup& a, const Setup& b);

    const Setup& setup() const { return m_setup; }

    const platform::UUID& targetID() const { return m_setup.targetID; }
    OrvaneCore::Weight weight() const { return m_setup.weight; }
    // The weight whose geometry the ghost shows.
    OrvaneCore::Weight geometryWeight() const;
    const platform::GraphicsPath& localOutline() const { return m_localOutline; }
    // The inked area in the container's coordinates.
    std::optional<KQCanvasCore::Path> edgePath() const;
    bool isHidden() const override { return !m_edge && !m_pendingInk; }
    KQCanvasCore::StrokeAttributes strokeAttributes() const;
    const std::optional<InkMemo>& inkMemo() const { return m_inkMemo; }
    // Called before the first apply with the memo of the ghost this one replaces.
    void adoptInkMemo(std::optional<InkMemo> memo) { m_inkMemo = std::move(memo); }

    // Recomputes the outline, frame, own transform and inked area from the ghost geometry (in
    // container coordinates) and transform, compared with the current weight's.
    void apply(const OrvaneCore::ShapeGeometry& geometry, const OrvaneCore::ObjectTransform& transform,
        const OrvaneCore::ShapeGeometry& currentGeometry, const OrvaneCore::ObjectTransform& currentTransform,
        InkTiming timing = InkTiming::now);
    // apply() from the model's values as a new ghost gets them: what the ghost learnt from
    // following its target live is forgotten first.
    void reapply(const OrvaneCore::ShapeGeometry& geometry, const OrvaneCore::ObjectTransform& transform,
        const OrvaneCore::ShapeGeometry& currentGeometry, const OrvaneCore::ObjectTransform& currentTransform,
        InkTiming timing);
    // Whether the last apply had these values and nothing moved the ghost since: it then shows
    // what applying them again would.
    bool shows(const OrvaneCore::ShapeGeometry& geometry, const OrvaneCore::ObjectTransform& transform,
        const OrvaneCore::ShapeGeometry& currentGeometry,
        const OrvaneCore::ObjectTransform& currentTransform) const;

    // Whether the inked area is still to come; the outline stands in for it until then.
    bool awaitsInk() const { return m_pendingInk.has_value(); }
    // The area still to be worked out, handed out once.
    std::optional<InkJob> takeInkJob();
    // How many areas to be worked out any ghost has made ready for takeInkJob, over the process:
    // while it stays the same, no ghost has one that was not handed out yet.
    static std::uint64_t inkJobsMade();
    // Shows the area worked out for the job of that revision; false, changing nothing, when the
    // ghost has had another outline since. The area's drawing elements, when they were made with
    // it away from the main thread, are drawn as they are rather than made again there.
    bool acceptInkedArea(std::uint64_t revision, std::shared_ptr<const KQCanvasCore::Path> area,
        std::optional<platform::GraphicsPath> outline = std::nullopt);

    // Called once the ghost was applied from what its target shows now, under the given ancestor
    // transform: a later move of the target then moves the ghost as a whole, from the first step
    // on, wherever a move of the target moves a ghost of its kind by the same offset.
    void followTarget(const KQCanvasCore::LayoutItemRef& target, const platform::AffineTransform& ancestor);

    // Looks up the target the ghost follows: while it is the engine's item under its id, and no
    // item comes or goes, the next step of a drag takes it from the ghost without a look-up.
    void findFollowedTarget(const KQCanvasCore::BaseLayoutEngine& engine);

    bool drawsSelectionOutline() const override { return false; }
    double renderOutset(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    EditorItemRole editorItemRole() const override { return EditorItemRole::onionGhost; }

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    KQCanvasCore::UUIDSet layoutDependencies() const override { return {m_setup.targetID}; }
    bool layoutDependenciesAreFixed() const override { return true; }
    void layoutDependenciesDidUpdate(KQCanvasCore::BaseLayoutEngine& engine) override;
    void layoutDependencyRemoved(const KQCanvasCore::UUIDSet&, KQCanvasCore::BaseLayoutEngine&) override { }

    std::optional<KQCanvasCore::Path> selectionGeometryPath(
        const KQCanvasCore::BaseLayoutEngine&) const override
    {
        return edgePath();
    }
    std::optional<platform::GraphicsPath> selectionGeometryOutline(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::optional<PlacedOutline> placedSelectionOutline(const KQCanvasCore::BaseLayoutEngine&) const override;
    std::optional<double> persistentOutlineAlpha(const KQCanvasCore::BaseLayoutEngine&) const override;
    std::optional<platform::Color> persistentOutlineColor(
        const KQCanvasCore::BaseLayoutEngine&) const override
    {
        return m_setup.tint;
    }

private:
    platform::AffineTransform ancestorTransform(OrvaneCore::Weight weight) const;
    platform::GraphicsPath outline(
        const OrvaneCore::ShapeGeometry& geometry, OrvaneCore::Weight weight) const;
    // Sets the edge to the inked area of the drawn outline, reusing the memo's where it only moved.
    void setInkedArea(const platform::GraphicsPath& drawn, InkTiming timing);
    // Forgets the area still to come; a job already handed out is told it is no longer wanted.
    void dropPendingInk();
    // Moves the ghost by the offset by which the target only moved since the ghost last followed
    // it, when the ghost then moves by the same offset and nothing else about it changes, and
    // gives that offset; none, changing nothing, otherwise. A target known to be the engine's
    // item (registered) is not asked whether it still lives.
    std::optional<platform::Point> followMove(
        const KQCanvasCore::LayoutItem& target, const platform::AffineTransform& ancestor, bool registered);
    void moveBy(platform::Point offset);

    // What the ghost last followed, kept while a move of the target moves the ghost with it: the
    // target's placement and the revision of the working geometry it resolves from.
    struct Followed {
        std::weak_ptr<const KQCanvasCore::LayoutItem> target;
        // The target's address and its shape, which the steps of a drag compare and read without
        // a cast or a lock of the reference while it lives.
        const KQCanvasCore::LayoutItem* address = nullptr;
        const ShapeItem* shape = nullptr;
        KQCanvasCore::Placement placement;
        platform::Rect frame;
        platform::Rect localBounds;
        platform::AffineTransform ancestor;
        std::uint64_t geometryRevision = 0;
        // The engine and its item generation at which the target was last found registered under
        // its id: while they stay, a step takes the target from here instead of looking it up.
        const KQCanvasCore::BaseLayoutEngine* registeredIn = nullptr;
        std::optional<std::uint64_t> registeredGeneration;
    };

    // The values of the last apply; no longer what the ghost shows once it has moved since. Kept
    // rather than freed then: a drag's first step moves thousands of ghosts at once, and the next
    // apply copies over it.
    struct Applied {
        OrvaneCore::ShapeGeometry geometry;
        OrvaneCore::ObjectTransform transform;
        OrvaneCore::ShapeGeometry currentGeometry;
        OrvaneCore::ObjectTransform currentTransform;
    };
    struct PendingInk {
        std::uint64_t revision = 0;
        platform::GraphicsPath source;
        bool filled = false;
        std::optional<KQCanvasCore::StrokeAttributes> stroke;
        std::shared_ptr<std::atomic<bool>> stale;
        bool handedOut = false;
        // The outline's own area, shown until the inked one arrives.
        std::shared_ptr<const KQCanvasCore::Path> standIn;
    };

    // What every step of a drag reads and writes of a ghost, first and side by side: a drag moves
    // thousands of ghosts at each step, and each line of a ghost it touches is a cache miss.
    std::optional<Followed> m_followed;
    // The inked area's offset from where it was worked out, in the container's coordinates.
    platform::Point m_edgeOffset {0, 0};
    // Whether the ghost shows the values of the last apply: false once it has moved since.
    bool m_showsApplied = false;
    Setup m_setup;
    platform::AffineTransform m_ancestorTransform;
    std::optional<std::vector<double>> m_dashSubpathScales;
    platform::GraphicsPath m_localOutline;
    // The inked area, placed by m_edgeOffset; none when the ghost shows nothing.
    std::shared_ptr<const KQCanvasCore::Path> m_edge;
    // The drawing elements of the inked area (or of its stand-in), unplaced, and the area they were
    // made from: a ghost keeps its area while it follows a move, so the outline drawn at every
    // drop is made once.
    mutable std::weak_ptr<const KQCanvasCore::Path> m_edgeOutlineSource;
    mutable platform::GraphicsPath m_edgeOutline;
    std::optional<platform::AffineTransform> m_liveAncestor;
    std::optional<InkMemo> m_inkMemo;
    std::optional<Applied> m_applied;
    // The area being worked out elsewhere, placed by the edge offset like the edge.
    std::optional<PendingInk> m_pendingInk;
    std::uint64_t m_inkRevision = 0;
};

} // namespace OrvaneAppKit
