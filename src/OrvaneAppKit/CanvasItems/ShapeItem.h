// The canvas item of one shape model at one master weight. Gestures change a private working copy
// of the geometry; the model is touched only when the item writes itself back, at the weight the
// engine presents, and only where the values differ.
#pragma once

#include "KQCanvasCore/Layout/ElementTransformHost.h"
#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasCore/Layout/SelectionTransformable.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Layout/VertexCornerRoundable.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "KQCanvasPaths/EditablePathHost.h"
#include "OrvaneAppKit/CanvasItems/FrozenContainers.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/LineEndpointsEditable.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeHitOutline.h"
#include "OrvaneAppKit/CanvasItems/ShapeItemEditingDelegate.h"
#include "OrvaneAppKit/CanvasItems/StarNotchEditable.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsKey.h"
#include "OrvaneCore/Geometry/CornerRadii.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/StoredGeometryReading.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace OrvaneAppKit {

class ShapeItem : public KQCanvasCore::LayoutItem,
                  public KQCanvasCore::Movable,
                  public KQCanvasCore::Resizable,
                  public KQCanvasCore::Rotatable,
                  public KQCanvasCore::Shearable,
                  public KQCanvasCore::Flippable,
                  public KQCanvasCore::GroupableItem,
                  public KQCanvasCore::SelectionTransformable,
                  public KQCanvasCore::PathRepresentable,
                  public KQCanvasCore::Duplicatable,
                  public KQCanvasCore::RenderDescribable,
                  public KQCanvasCore::PartRenderable,
                  public KQCanvasCore::HandleProvider,
                  public KQCanvasPaths::EditablePathHost,
                  public KQCanvasCore::ElementTransformHost,
                  public KQCanvasCore::SelectionGeometryHighlighting,
                  public KQCanvasCore::VertexCornerMinimumRoundable,
                  public KQCanvasCore::SnapFeatureProviding,
                  public ModelMembership<OrvaneCore::ShapeModel>,
                  public ModelWritingItem,
                  public LineEndpointsEditable,
                  public StarNotchEditable,
                  public std::enable_shared_from_this<ShapeItem> {
public:
    // The shape's paints resolved against one presentation: what is drawn, with which stroke, and
    // what erases.
    struct ResolvedAppearance {
        std::optional<platform::Color> fillColour;
        std::optional<platform::Color> strokeColour;
        double strokeWidth = 0;
        platform::LineCap lineCap = platform::LineCap::round;
        platform::LineJoin lineJoin = platform::LineJoin::round;
        double miterLimit = 10;
        std::optional<std::vector<double>> dashPattern;
        double dashPhase = 0;
        std::optional<std::vector<double>> dashSubpathScales;
        bool dashDropsLeadingPartial = false;
        KQCanvasCore::StrokeAlignment strokeAlignment = KQCanvasCore::StrokeAlignment::center;
        bool fillErases = false;
        bool strokeErases = false;
        bool knockoutOn = false;
        bool fillParticipates = false;
        bool strokeParticipates = false;
        bool fillAndStrokeMerge = false;
        double knockoutMoat = 0;
        bool supportsFill = true;
        bool inCompositeLayer = false;

        // The stroke as drawn; dashes always fit closed subpaths.
        KQCanvasCore::StrokeAttributes strokeAttributes() const;

        friend bool operator==(const ResolvedAppearance&, const ResolvedAppearance&) = default;
    };

    // The undo name of a write-back that had to give every weight its own geometry.
    static constexpr const char* unlinkedWeightsActionName = "Unlink Weights";
    // The undo name of a write-back that had to replace the geometry of every weight.
    static constexpr const char* replacedWeightsActionName = "Replace Geometry of All Weights";

    ShapeItem(const std::shared_ptr<OrvaneCore::ShapeModel>& model, platform::UUID parentContainerID,
        OrvaneCore::Weight weight);

    // A provisional item for a shape being dragged out with a drawing tool: no model yet, the
    // tool's unit geometry, paints and options, and a zero-size frame at the press point.
    ShapeItem(ToolKind creating, platform::Point at, platform::UUID parentContainerID,
        std::int64_t polygonSides, std::int64_t waveQuarterCycles, OrvaneCore::WavePhase wavePhase,
        std::int64_t starPoints, double starInnerRatio, double starCurvature);
    struct PenPathStart {
        platform::Point point;
    };
    // A provisional open path of one node, which the pen then extends.
    ShapeItem(PenPathStart penPathStartingAt, platform::UUID parentContainerID);

    // The fill and stroke a new shape of the tool starts with.
    static std::optional<OrvaneCore::Paint> defaultFill(ToolKind tool);
    static std::optional<OrvaneCore::StrokeStyle> defaultStroke(ToolKind tool);
    // While the item is provisional, the tool options may still change the unit geometry of its
    // kind; the frame stays.
    void setProvisionalPolygonSides(std::optional<std::int64_t> sides);
    void setProvisionalStarPoints(std::optional<std::int64_t> points);
    void setProvisionalWaveQuarterCycles(std::optional<std::int64_t> quarterCycles);

    std::shared_ptr<OrvaneCore::ShapeModel> model() const { return m_model.lock(); }
    const std::optional<ToolKind>& creationKind() const { return m_creationKind; }
    std::shared_ptr<ShapeItemEditingDelegate> editingDelegate() const { return m_editingDelegate.lock(); }
    void setEditingDelegate(const std::shared_ptr<ShapeItemEditingDelegate>& delegate)
    {
        m_editingDelegate = delegate;
    }
    const std::optional<OrvaneCore::Paint>& provisionalFill() const { return m_provisionalFill; }
    void setProvisionalFill(std::optional<OrvaneCore::Paint> fill) { m_provisionalFill = std::move(fill); }
    const std::optional<OrvaneCore::StrokeStyle>& provisionalStroke() const { return m_provisionalStroke; }
    void setProvisionalStroke(std::optional<OrvaneCore::StrokeStyle> stroke)
    {
        m_provisionalStroke = std::move(stroke);
    }
    const std::optional<std::string>& provisionalName() const { return m_provisionalName; }
    void setProvisionalName(std::optional<std::string> name) { m_provisionalName = std::move(name); }

    const OrvaneCore::CornerRadii& cornerRadii() const { return m_cornerRadii; }
    void setCornerRadii(const OrvaneCore::CornerRadii& radii)
    {
        m_cornerRadii = radii;
        reviseGeometry();
    }
    bool cornersLinked() const override { return m_cornersLinked; }
    void setCornersLinked(bool linked) override { m_cornersLinked = linked; }
    OrvaneCore::CornerStyle cornerStyle() const { return m_cornerStyle; }
    platform::Point lineStart() const override { return m_lineStart; }
    platform::Point lineEnd() const override { return m_lineEnd; }
    void setLineEndpoints(platform::Point start, platform::Point end) override;
    KQCanvasCore::LayoutItemRef editedItem() override { return shared_from_this(); }
    const OrvaneCore::ShapeGeometry& baseGeometry() const override { return m_baseGeometry; }
    const platform::Rect& baseBounds() const { return m_baseBounds; }
    bool isLine() const { return m_baseGeometry.kind() == OrvaneCore::ShapeGeometry::Kind::line; }
    // Moves on, to a number no item has had, whenever the working geometry, its bounds, corner
    // radii, corner style or line ends change, but not for a move, turn or shear of the frame: a
    // ghost that finds the number it last followed knows that its target at most moved.
    std::uint64_t geometryRevision() const { return m_geometryRevision; }

    // Corner rounding: the corners of rectangles, polygons and stars by index, the sharp nodes of
    // a node path by node (never the ends of an open subpath). Only the working geometry changes.
    // A corner with its neighbouring vertices, in the parent's coordinates.
    struct ResolvedCorner {
        KQCanvasCore::CornerID id;
        platform::Point position;
        platform::Point prev;
        platform::Point next;
    };
    std::vector<KQCanvasCore::RoundableVertex> roundableVertices() const override;
    double cornerRadius(const KQCanvasCore::CornerID& corner) const override;
    // A negative radius is stored as 0; an id that names no corner changes nothing.
    void setCornerRadius(double radius, const KQCanvasCore::CornerID& corner) override;
    double maxCornerRadius(const KQCanvasCore::CornerID& corner) const override;
    // Corner minimums: the smallest inner radius a stroke keeps where it turns at a corner. Per-
    // corner values travel in the working geometry; a shared value or a change of linking waits
    // as a pending edit for the write-back.
    bool cornerMinimumsAvailable(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    bool cornerMinimumsLinked(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    double cornerMinimum(
        const KQCanvasCore::CornerID& corner, const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // A negative minimum is stored as 0.
    void setCornerMinimum(
        double value, const KQCanvasCore::CornerID& corner, KQCanvasCore::BaseLayoutEngine& engine) override;
    void setSharedCornerMinimum(double value, KQCanvasCore::BaseLayoutEngine& engine) override;
    // Unlinking seeds every corner with the stroke's minimum at the presented weight.
    void setCornerMinimumsLinked(
        bool linked, const KQCanvasCore::CornerID& from, KQCanvasCore::BaseLayoutEngine& engine) override;
    // The notch depth of a star, brought into its range; nothing for other kinds.
    void setStarInnerRatio(std::optional<double> ratio) override;

    // Reloads everything from the model at the weight.
    void update(const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    // Replaces the working geometry after an operation rebuilt it; rotation and shear start over.
    void setBaseGeometry(const OrvaneCore::ShapeGeometry& geometry);

    // The current geometry in the parent's coordinates.
    OrvaneCore::ShapeGeometry resolvedGeometry() const override;
    // The accumulated placement of the shape's enclosing groups and clip masks at the weight, the
    // innermost first.
    static platform::AffineTransform containerTransform(
        const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    // The outline with its origin at the frame's origin.
    platform::GraphicsPath localCGPath() const;

    bool drawsSelectionOutline() const override { return !isLine(); }

    // Appearance, hit testing and outset.

    ResolvedAppearance resolvedAppearance(const OrvaneCore::PresentationContext& presentation) const;
    // For the engine's resolved presentation, with the dash scales of the weight shown.
    ResolvedAppearance resolvedAppearance(const KQCanvasCore::BaseLayoutEngine& engine) const;
    // How many times the engine's appearance of any shape was resolved since launch (for
    // measuring what a hit test costs).
    static std::size_t engineAppearancesResolved();
    // Per subpath, how much longer the path is than the same subpath at the regular weight, so that
    // dashes keep their count; none at the regular weight.
    static std::optional<std::vector<double>> dashSubpathScales(
        const platform::GraphicsPath& path, const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    double renderOutset(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // How far beyond the frame contains reaches at most: half the shape's own stroke at its widest
    // weight, or the hit tolerance, for every kind whose frame spans its outline.
    std::optional<double> hitReach(const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // A line offers a handle at each end; other shapes the box handles. While the item's path is
    // open for node editing its node handles come first.
    std::vector<KQCanvasCore::HandleRef> handles(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // A handle on every node, and the control handles of the selected nodes; nothing unless the
    // geometry is a node path.
    std::vector<KQCanvasCore::HandleRef> pathEditingHandles(
        const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::vector<KQCanvasCore::HandleConnector> handleConnectors(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // The outlines of the subpaths that are selected or hold a selected node.
    std::vector<KQCanvasCore::Path> selectionHighlightPaths(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::optional<KQCanvasCore::Path> selectionGeometryPath(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::optional<platform::GraphicsPath> selectionGeometryOutline(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::optional<PlacedOutline> placedSelectionOutline(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::unique_ptr<KQCanvasCore::MouseEventContext> dragContext(
        const KQCanvasCore::Handle& handle, KQCanvasCore::BaseLayoutEngine& engine) override;

    // Path editing of a node path: nodes and subpaths are the elements; every live edit replaces
    // the base geometry, and the editing delegate commits it to the model.

    std::optional<KQCanvasPaths::PathGeometry> editablePathGeometry() const override;
    void replacePathGeometry(const KQCanvasPaths::PathGeometry& geometry) override;
    void commitPathEdit() override;
    std::optional<Endpoints> penExtensionEndpoints() const override;
    // Bakes a pending move or resize of the frame into the nodes, so that node work starts from the
    // path as shown.
    void reloadPathGeometry();
    std::optional<platform::Point> localPoint(const platform::UUID& node) const;
    std::optional<platform::Point> firstNodePoint(const platform::UUID& subpath) const;
    void reverseSubpath(const platform::UUID& subpath);
    std::optional<platform::UUID> element(platform::Point atLocal, double tolerance) const override;
    std::vector<platform::UUID> elements(const platform::Rect& intersectingLocal) const override;
    std::shared_ptr<KQCanvasCore::Selectable> selectable(const platform::UUID& element) const override;
    // Removes the nodes and subpaths, and subpaths left without nodes, then commits; refused as a
    // whole when fewer than two nodes would remain.
    void deleteElements(
        const std::vector<platform::UUID>& elements, KQCanvasCore::BaseLayoutEngine& engine) override;

    // Whole subpaths transformed with the selection box; selected single nodes take no part.
    struct SubpathTransform {
        KQCanvasPaths::PathGeometry snapshot;
        std::vector<platform::UUID> subpathIDs;
        platform::AffineTransform local;
    };
    const std::optional<SubpathTransform>& subpathTransform() const { return m_subpathTransform; }
    std::optional<platform::Rect> elementTransformBounds(const std::vector<platform::UUID>& elements,
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    void beginElementTransform(
        const std::vector<platform::UUID>& elements, KQCanvasCore::BaseLayoutEngine& engine) override;
    void applyElementTransform(
        const platform::AffineTransform& transform, KQCanvasCore::BaseLayoutEngine& engine) override;
    void endElementTransform(bool commit, KQCanvasCore::BaseLayoutEngine& engine) override;
    // The subpaths with those in the set mapped node by node.
    static std::vector<KQCanvasPaths::PathSubpath> transformElements(
        const std::vector<KQCanvasPaths::PathSubpath>& subpaths,
        const std::unordered_set<platform::UUID>& selected, const platform::AffineTransform& transform);
    // Within 8 screen points of the outline, or inside it when the fill shows.
    bool scopeContains(
        platform::Point point, double tolerance, const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // Takes the first subpath of a path just drawn while this one is edited.
    bool absorbDrawing(const KQCanvasCore::LayoutItem& drawing, KQCanvasCore::BaseLayoutEngine& engine);

    // In canvas coordinates: a line's ends and middle, a path's centre, nodes and the middles of its
    // straight segments, and the frame's corners, middles, centre and edges for every other kind.
    std::vector<KQCanvasCore::SnapFeature> snapFeatures(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // Folds a container's transform into the model's geometry, with the item's own rotation and
    // shear. Every weight keeps its own geometry, each baked with its own rotation and shear.
    bool bakeContainerTransform(const platform::AffineTransform& transform) override;
    bool canBakeContainerTransform(const platform::AffineTransform&) const override { return true; }
    // Mirrors the working geometry about the canvas point; the model follows at write back.
    void flip(bool horizontal, platform::Point about, KQCanvasCore::BaseLayoutEngine& engine) override;

    // RenderDescribable: in render coordinates, the frame's origin at zero.
    // The inner-corner fillets of the stroke and of the knockout moat at a weight, in the item's own
    // space: from the editor engine's store for an item with a model, else from the item's own
    // four newest solutions. None for dashed or outside strokes or without a minimum inner radius.
    InnerFilletsSolution innerFilletPaths(OrvaneCore::Weight weight,
        const KQCanvasCore::StrokeAttributes& attributes, const KQCanvasCore::BaseLayoutEngine& engine,
        double moat) const;
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // PartRenderable: inside a group or clip mask that draws its content as one colour unit, the
    // shape is drawn in the unit's passes, one part at a time, instead of by itself.
    bool participatesInRenderParts(const KQCanvasCore::BaseLayoutEngine& engine) const override;
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::RenderPart& part) const override;

    // PathRepresentable
    KQCanvasCore::PathConversion pathConversion() const override;
    KQCanvasCore::Path path() const override;

    // ModelWritingItem
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    // Where the item lies, as writeBack places its geometry there.
    struct WriteBackPlace {
        platform::Rect frame;
        platform::Point lineStart;
        platform::Point lineEnd;
    };
    // Where writeBack places the geometry it stores, when that can be told before the write-back
    // begins (no corner minimum edit waits to be written first). Read on the main thread; the
    // geometry placed there may then be made on any thread while nothing changes the item, so a
    // drop makes and encodes every moved shape's geometry at once, off the main thread, before
    // writing them back one by one with writeBackEncoded.
    std::optional<WriteBackPlace> placeToWriteBack() const;
    OrvaneCore::ShapeGeometry geometryToWriteBack(const WriteBackPlace& place) const
    {
        return geometryPlacedAt(place.frame, place.lineStart, place.lineEnd);
    }
    // writeBack into the item's model (model()) given that geometry, the geometry encoded
    // (OrvaneCore::EncodedGeometry::of) and what its store reads of the model read with them
    // (OrvaneCore::ShapeModel::geometryStoreReading), at the weight the engine presents, which the
    // caller reads once for every shape it writes.
    void writeBackEncoded(OrvaneCore::ShapeModel& model, OrvaneCore::Weight presentedWeight,
        OrvaneCore::ShapeGeometry geometry, const OrvaneCore::EncodedGeometry& encoded,
        const std::optional<OrvaneCore::GeometryStoreReading>& storeReading);
    std::optional<std::string> provisionalActionName() const override;
    bool restoreIfFrozen(OrvaneCore::Weight weight) override;
    // The same, told by what the memo keeps of the containers of the items asked before.
    bool restoreIfFrozen(OrvaneCore::Weight weight, FrozenContainers& frozen);

    // Duplicatable: a provisional copy at the presented weight that owns its cloned model until the
    // gesture commits it into the document.
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;
    const std::shared_ptr<OrvaneCore::ShapeModel>& ownedClone() const { return m_ownedClone; }
    void releaseOwnedClone() { m_ownedClone.reset(); }

    // Movable
    void applyMove(platform::Point offset) override;
    void revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine& engine) override;

    // Resizable and Shearable
    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<KQCanvasCore::ShearFactors> proposeShear(
        KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine& engine) override;

    // SelectionTransformable, taken up by lines only: their endpoints move, the frame follows.
    bool prefersSelectionTransform() const override { return isLine(); }
    void beginSelectionTransform(KQCanvasCore::BaseLayoutEngine& engine) override;
    void applySelectionTransform(
        const platform::AffineTransform& transform, KQCanvasCore::BaseLayoutEngine& engine) override;
    void endSelectionTransform(bool commit, KQCanvasCore::BaseLayoutEngine& engine) override;

protected:
    std::shared_ptr<OrvaneCore::ShapeModel> membershipModel() const override { return m_model.lock(); }

private:
    struct LineEndpoints {
        platform::Point start;
        platform::Point end;
    };
    // The last outline made in the frame's coordinates, with what it was made from: the geometry's
    // revision, the frame's size and the line's ends relative to the frame's origin.
    struct LocalOutline {
        std::uint64_t geometryRevision = 0;
        platform::Size size;
        platform::Point lineStart;
        platform::Point lineEnd;
        platform::GraphicsPath path;
    };

    void loadGeometry(const OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    // Called by every write of the working geometry, bounds, corner radii, corner style or line ends.
    void reviseGeometry();
    static std::uint64_t freshGeometryRevision();
    OrvaneCore::ObjectTransform currentTransform() const;
    void writeResolved(OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight,
        OrvaneCore::ShapeGeometry geometry, const OrvaneCore::EncodedGeometry& encoded,
        const std::optional<OrvaneCore::GeometryStoreReading>& storeReading = std::nullopt);
    void writeGeometry(OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight,
        const OrvaneCore::ShapeGeometry& geometry, const OrvaneCore::ObjectTransform& transform,
        const OrvaneCore::EncodedGeometry& encoded,
        const std::optional<OrvaneCore::GeometryStoreReading>& storeReading);
    // Makes the geometry the item shows now (its resolvedGeometry) the one it starts from.
    void rebase(OrvaneCore::ShapeGeometry geometry);
    bool isActiveElementHost(const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::vector<ResolvedCorner> resolvedCorners() const;
    std::vector<KQCanvasCore::HandleRef> cornerHandles(
        const std::vector<KQCanvasCore::RoundableVertex>& vertices,
        const KQCanvasCore::BaseLayoutEngine& engine, KQCanvasCore::HandleVisibility visibility) const;
    std::vector<KQCanvasCore::HandleRef> shapeCornerHandles(
        const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::vector<KQCanvasCore::HandleRef> pathCornerHandles(
        const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::vector<KQCanvasCore::HandleRef> starInnerRadiusHandles() const;
    // The corner minimums were linked or unlinked from a corner, or one shared minimum was set.
    struct PendingMinimumLink {
        bool linked = true;
        KQCanvasCore::CornerID from;
    };
    using PendingMinimumEdit = std::variant<PendingMinimumLink, double>;
    // The working geometry with its rounding as the corner minimums see it.
    OrvaneCore::ShapeGeometry minimumGeometry() const;
    void setMinimumGeometry(const OrvaneCore::ShapeGeometry& geometry);
    void applyPendingMinimumEdit(OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight);
    void setUnitGeometry(const OrvaneCore::ShapeGeometry& geometry);
    void spanLineFrame();
    // The geometry laid into box, with a line running between the given ends.
    OrvaneCore::ShapeGeometry geometryPlacedAt(
        const platform::Rect& box, platform::Point lineStart, platform::Point lineEnd) const;
    std::optional<OrvaneCore::StrokeStyle> strokeStyle() const;
    OrvaneCore::Knockout effectiveKnockout() const;

    std::weak_ptr<OrvaneCore::ShapeModel> m_model;
    std::shared_ptr<OrvaneCore::ShapeModel> m_ownedClone;
    std::optional<ToolKind> m_creationKind;
    std::weak_ptr<ShapeItemEditingDelegate> m_editingDelegate;
    std::optional<OrvaneCore::Paint> m_provisionalFill;
    std::optional<OrvaneCore::StrokeStyle> m_provisionalStroke;
    mutable std::vector<std::pair<InnerFilletsKey, InnerFilletsSolution>> m_innerFilletsCache;
    std::optional<std::string> m_provisionalName;
    OrvaneCore::CornerRadii m_cornerRadii = OrvaneCore::CornerRadii::zero();
    bool m_cornersLinked = false;
    OrvaneCore::CornerStyle m_cornerStyle = OrvaneCore::CornerStyle::circular;
    platform::Point m_lineStart;
    platform::Point m_lineEnd;
    OrvaneCore::ShapeGeometry m_baseGeometry;
    platform::Rect m_baseBounds;
    // What the model's stored geometry was when the item last read it, for telling a moved
    // shape's geometry apart from it at write-back without decoding the text again.
    std::optional<OrvaneCore::StoredGeometryReading> m_storedGeometryReading;
    std::optional<LineEndpoints> m_capturedLineEndpoints;
    std::optional<SubpathTransform> m_subpathTransform;
    std::optional<PendingMinimumEdit> m_pendingMinimumEdit;
    std::uint64_t m_geometryRevision = freshGeometryRevision();
    mutable std::optional<LocalOutline> m_localOutline;
    mutable ShapeHitOutline m_hitOutline;
    // The widest the model's own stroke is at any weight, with the stored text it was read from:
    // while the field holds that very text, hitReach reads no stroke.
    struct WidestStroke {
        OrvaneCore::JSONText text;
        double width = 0;
    };
    mutable std::optional<WidestStroke> m_widestStroke;
};

} // namespace OrvaneAppKit
