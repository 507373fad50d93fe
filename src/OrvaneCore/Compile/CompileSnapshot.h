// The input of a symbol compile: an immutable, self-contained copy of one alternate, and of every
// alternate its proxies reach, taken on the main thread. It holds no model object, only
// identifiers, value types and path copies with every per-weight geometry, container transform,
// text outline and clip mask already resolved, so any number of threads may compile it while the
// document goes on changing. Nodes are shared by reference: an alternate shown by several proxies
// is stored once.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledShapeMemo.h"
#include "OrvaneCore/Document/InstancePlacement.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace OrvaneCore {

struct SnapshotAlternate;
struct SnapshotGroup;
struct SnapshotShape;
struct SnapshotClip;
struct SnapshotProxy;
struct SnapshotAdornment;
struct SnapshotSlash;

// One child of a layer, group, clipping group or adornment definition.
struct SnapshotNode {
    enum class Kind { group, shape, clip, proxy, adornment, slash };
    using Payload = std::variant<std::shared_ptr<const SnapshotGroup>, std::shared_ptr<const SnapshotShape>,
        std::shared_ptr<const SnapshotClip>, std::shared_ptr<const SnapshotProxy>,
        std::shared_ptr<const SnapshotAdornment>, std::shared_ptr<const SnapshotSlash>>;

    Payload payload;

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    // The payload when the node is of that kind, else null.
    template<typename Node> const Node* as() const
    {
        const auto* held = std::get_if<std::shared_ptr<const Node>>(&payload);
        return held ? held->get() : nullptr;
    }
};

// The settings under which a colour-overriding group or clipping group compiles its content as
// one unit.
struct SnapshotUnit {
    KQFile::ModelID id;
    // The group's name; "Clipping Group" for a clipping group.
    std::string name;
    ColorOverride override;
    Knockout knockout = Knockout::none();
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    bool isValueDrivenShadingStep = false;

    friend bool operator==(const SnapshotUnit&, const SnapshotUnit&) = default;
};

struct SnapshotShape {
    KQFile::ModelID id;
    std::string name;
    // The Regular geometry.
    ShapeGeometry geometry;
    // The weights with geometry of their own; every other weight shows `geometry`. Read it
    // through `geometryFor`.
    std::map<Weight, ShapeGeometry> geometryByWeight;
    CornerStyle cornerStyle = CornerStyle::circular;
    Paint fill;
    StrokeStyle stroke;
    bool hasFill = true;
    bool hasStroke = true;
    Knockout knockout = Knockout::none();
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    bool isValueDrivenShadingStep = false;
    // The caller's container transform of the shape at each weight.
    PerWeight<platform::AffineTransform> transforms;
    // A text shape's glyph outlines at the weights the outliner gave a path for; empty otherwise.
    std::map<Weight, platform::GraphicsPath> textOutlines;
    bool hasTextOutliner = false;
    // The revision of the model shape's stored values this was captured from: every other member
    // but the transforms and the text outlines follows from the shape at that revision. 0 when it
    // was not captured from a model shape.
    std::uint64_t revision = 0;
    // What the shape compiled to last, for the compiles that follow.
    CompiledShapeMemo compiled {};

    // The weight's entry, else the Regular geometry.
    const ShapeGeometry& geometryFor(Weight weight) const;
};

struct SnapshotGroup {
    KQFile::ModelID id;
    std::string name;
    // Present only when the group overrides its children's colours.
    std::optional<SnapshotUnit> unit;
    std::vector<SnapshotNode> children;
};

struct SnapshotClip {
    KQFile::ModelID id;
    std::optional<SnapshotUnit> unit;
    std::vector<SnapshotNode> content;
    // The mask's outline at each master weight: always three entries, each possibly empty.
    std::map<Weight, platform::GraphicsPath> mask;
    // Notes for the user on mask members left out of the mask.
    std::vector<std::string> maskNotes;
};

struct SnapshotProxy {
    std::string name;
    // Absent when the proxy resolves to no alternate.
    std::optional<KQFile::ModelID> targetID;
    // Keyed by the identifier text of a layer of the target.
    std::map<std::string, Weighted<ProxyLayerOverride>> layerOverrides;
    Weighted<InstancePlacement> placement;
};

struct SnapshotAdornment {
    std::string name;
    // Null when the adornment has no definition group.
    std::shared_ptr<const SnapshotGroup> definition;
    Weighted<InstancePlacement> placement;
};

// A slash, as the line shape stroked with the slash's stroke that stands for it.
struct SnapshotSlash {
    std::shared_ptr<const SnapshotShape> shape;
};

struct SnapshotLayer {
    KQFile::ModelID id;
    std::string name;
    LayerRole role = LayerRole::none;
    std::optional<Paint> compositePaint;
    bool animateContentsTogether = false;
    // Top-level children in drawing order.
    std::vector<SnapshotNode> children;
};

struct SnapshotAlternate {
    KQFile::ModelID id;
    // The owning variant's name suffix; empty without a variant.
    std::string nameSuffix;
    // The visible layers in ascending z-order.
    std::vector<std::shared_ptr<const SnapshotLayer>> layers;
    Weighted<double> leftMargin;
    Weighted<double> rightMargin;
    double baseline = 0;
    double capline = 0;
    std::optional<Weighted<platform::Point>> customRotationAnchor;
};

struct CompileSnapshot {
    // The alternate to compile; null only in a snapshot that captured nothing.
    std::shared_ptr<const SnapshotAlternate> alternate;
    // Every captured alternate, the root and each one reachable through proxies, once each.
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const SnapshotAlternate>> alternates;
    bool hasTextOutliner = false;
    // Captured through a shape cache: an unchanged shape is then the very node an earlier capture
    // took, which is what lets a compile recognise a whole unchanged layer.
    bool sharesUnchangedShapes = false;
};

} // namespace OrvaneCore
