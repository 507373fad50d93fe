// The drawable shape of a symbol: its Regular geometry (the base) with optional Ultralight and
// Black overrides, its fill, stroke and knockout, corner and animation settings, and its place
// under a layer, a group or a clip mask. Compound values are held as sorted-key JSON text and read
// through the decode cache; every override is kept point-compatible with the base geometry.
#pragma once

#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/CanvasObjectRecord.h"
#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Geometry/PerWeightOverrides.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Geometry/WeightGestureDelta.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/GeometryStoreReading.h"
#include "OrvaneCore/Shape/StoredGeometryReading.h"
#include "OrvaneCore/Shape/TopologyConform.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

struct ShapeFields : CanvasObjectFields {
    std::string name = "Shape";
    bool canPulse = false;
    bool canRotate = false;
    bool isValueDrivenShadingStep = false;
    std::int64_t anchorPoint = 0;
    bool linkGeometryAcrossWeights = true;
    bool linkDashRatiosAcrossWeights = true;
    bool hasFill = true;
    bool hasStroke = true;
    bool cornersLinked = false;
    CornerStyle cornerStyle = CornerStyle::circular;
    std::vector<std::string> tags;
    JSONText geometryJSON;
    JSONText fillJSON;
    JSONText strokeJSON;
    JSONText knockoutJSON;
    JSONText weightValuesJSON;
};

class ShapeModel final : public CanvasObjectRecord<ShapeModel, ShapeFields>, public StrokeStyleCarrying {
public:
    using TopologyConform = OrvaneCore::TopologyConform;
    // Receives every reported difference instead of the log; main thread only.
    using TopologyConformHandler = std::function<void(const ShapeModel&, Weight, const TopologyConform&)>;
    using GeometryEdit = std::function<ShapeGeometry(const ShapeGeometry&)>;
    using WeightedGeometryEdit = std::function<ShapeGeometry(const ShapeGeometry&, Weight)>;
    using DisplayedValue = WeightGestureDelta::Replayed;

    struct ConformedGeometry {
        ShapeGeometry geometry;
        std::vector<TopologyConform> differences;
    };

    using CanvasObjectRecord::CanvasObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ShapeModel"); }
    static const FieldTable<ShapeFields>& fieldTable();

    // The stroke a shape shows while its stroke text is empty or unreadable.
    static StrokeStyle defaultStroke();
    // The geometry a shape shows while its geometry text is empty or unreadable.
    static ShapeGeometry defaultGeometry() { return ShapeGeometry::rectangle(platform::Rect {}); }

    // Plain attributes.

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&ShapeFields::name, std::move(value)); }
    bool canPulse() const { return m_fields.canPulse; }
    void setCanPulse(bool value) { set(&ShapeFields::canPulse, value); }
    bool canRotate() const { return m_fields.canRotate; }
    void setCanRotate(bool value) { set(&ShapeFields::canRotate, value); }
    bool isValueDrivenShadingStep() const { return m_fields.isValueDrivenShadingStep; }
    void setValueDrivenShadingStep(bool value) { set(&ShapeFields::isValueDrivenShadingStep, value); }
    std::int64_t anchorPoint() const { return m_fields.anchorPoint; }
    void setAnchorPoint(std::int64_t value) { set(&ShapeFields::anchorPoint, value); }
    // The anchor cell (0 to 8, row by row, clamped) as fractions of the bounds.
    platform::Point anchorFractions() const;

    bool linkGeometryAcrossWeights() const { return m_fields.linkGeometryAcrossWeights; }
    // Changes the flag alone; `setLinkGeometryAcrossWeights` also seeds the overrides on unlinking.
    void setLinkGeometryAcrossWeightsFlag(bool value) { set(&ShapeFields::linkGeometryAcrossWeights, value); }
    bool linkDashRatiosAcrossWeights() const { return m_fields.linkDashRatiosAcrossWeights; }
    void setLinkDashRatiosAcrossWeights(bool value) { set(&ShapeFields::linkDashRatiosAcrossWeights, value); }
    bool hasFill() const { return m_fields.hasFill; }
    void setHasFill(bool value) { set(&ShapeFields::hasFill, value); }
    bool hasStroke() const { return m_fields.hasStroke; }
    void setHasStroke(bool value) { set(&ShapeFields::hasStroke, value); }
    bool cornersLinked() const { return m_fields.cornersLinked; }
    void setCornersLinked(bool value) { set(&ShapeFields::cornersLinked, value); }
    CornerStyle cornerStyle() const { return m_fields.cornerStyle; }
    void setCornerStyle(CornerStyle value) { set(&ShapeFields::cornerStyle, value); }
    const std::vector<std::string>& tags() const { return m_fields.tags; }
    void setTags(std::vector<std::string> value) { set(&ShapeFields::tags, std::move(value)); }

    // Compound values. A value that has no JSON form (a non-finite number) is refused: the stored
    // text stays, nothing else changes, and the refusal is logged.

    // The Regular geometry; a zero-frame rectangle while the text is empty or unreadable.
    ShapeGeometry geometry() const;
    // Also links the corners of a shape that becomes rectangular, centres a stroke the geometry
    // cannot align, and clears the fill of a line or wave and the stroke paint of text.
    void setGeometry(const ShapeGeometry& value);
    // setGeometry given the value encoded beforehand (EncodedGeometry::of(value)), or empty to
    // have it encoded here, and what the store reads of the shape read ahead
    // (geometryStoreReading), used while the shape still has the revision it was read at.
    void setEncodedGeometry(const ShapeGeometry& value, const EncodedGeometry& encoded,
        const std::optional<GeometryStoreReading>& ahead = std::nullopt);
    // What setGeometry reads of the shape besides the geometry it stores. It changes nothing, not
    // even the shape's memos, so any thread may read it while no thread writes the shape.
    GeometryStoreReading geometryStoreReading() const;
    // How many geometry stores in the process so far read those values of the shape themselves,
    // without a reading made ahead.
    static std::size_t geometryStoresReadingTheShape();
    // Whether the Regular geometry equals the value, compared without copying the stored one when
    // its decoded form is at hand.
    bool geometryEquals(const ShapeGeometry& value) const;
    // The same given the value encoded with its frame, and what a reader found the stored geometry
    // to be: while the shape holds the text read, a value of another frame differs undecoded.
    bool geometryEquals(const ShapeGeometry& value, const EncodedGeometry& encoded,
        const std::optional<StoredGeometryReading>& reading) const;
    // The stored geometry as a reader that decoded it finds it, given its frame in the shape's
    // corner style; none while weights override it, where the Regular value is not what weights read.
    std::optional<StoredGeometryReading> storedGeometryReading(const platform::Rect& frame) const;
    // None everywhere for a line or wave.
    Paint fill() const;
    void setFill(const Paint& value);
    // The stroke paint of text is none everywhere.
    StrokeStyle stroke() const override;
    void setStroke(const StrokeStyle& value) override;
    Knockout knockout() const override;
    void setKnockout(const Knockout& value) override;

    // Read, change in place, write back through the setter (so its rules apply).
    template<class Change> void modifyGeometry(Change&& change)
    {
        ShapeGeometry value = geometry();
        change(value);
        setGeometry(value);
    }
    template<class Change> void modifyFill(Change&& change)
    {
        Paint value = fill();
        change(value);
        setFill(value);
    }
    template<class Change> void modifyStroke(Change&& change)
    {
        StrokeStyle value = stroke();
        change(value);
        setStroke(value);
    }
    template<class Change> void modifyKnockout(Change&& change)
    {
        Knockout value = knockout();
        change(value);
        setKnockout(value);
    }

    // The Ultralight and Black overrides, conformed to the Regular geometry's structure on every
    // read (path overrides paired node by node, pending node values applied). Storing conforms
    // them again, drops pending node values and centres a stroke an override cannot align.
    PerWeightShapeValues weightValues() const;
    void setWeightValues(const PerWeightShapeValues& values);

    // The stored texts as they are, and raw setters that write them without any rule (undo
    // restores a text exactly through these).
    const JSONText& geometryJSON() const { return m_fields.geometryJSON; }
    void setGeometryJSON(JSONText text) { set(&ShapeFields::geometryJSON, std::move(text)); }
    const JSONText& fillJSON() const { return m_fields.fillJSON; }
    void setFillJSON(JSONText text) { set(&ShapeFields::fillJSON, std::move(text)); }
    const JSONText& strokeJSON() const { return m_fields.strokeJSON; }
    void setStrokeJSON(JSONText text) { set(&ShapeFields::strokeJSON, std::move(text)); }
    const JSONText& knockoutJSON() const { return m_fields.knockoutJSON; }
    void setKnockoutJSON(JSONText text) { set(&ShapeFields::knockoutJSON, std::move(text)); }
    const JSONText& weightValuesJSON() const { return m_fields.weightValuesJSON; }
    void setWeightValuesJSON(JSONText text) { set(&ShapeFields::weightValuesJSON, std::move(text)); }

    // Whether the stored geometry text is that of a text geometry (a prefix test, no decoding).
    bool isTextShape() const;
    // The kind of `geometry()`, read without copying the geometry when its decoded form is at hand.
    ShapeGeometry::Kind geometryKind() const;
    // `geometry()` as a shared value that stays as it is: the decoded form the model keeps when it
    // has one, so that a reader of every shape copies nothing.
    std::shared_ptr<const ShapeGeometry> sharedGeometry() const;

    // Per-weight geometry and transforms. Regular is the base; a weight without an override
    // shows the base. Linked edits reach the base and every present override (each edited from
    // its own geometry); unlinked edits reach the current weight only, seeding its override from
    // the base when it has none. Operations given a non-finite number change nothing.

    ShapeGeometry geometry(Weight weight) const;
    // The weight's own geometry when it has an override; none for Regular and for a weight that
    // shows the base.
    std::optional<ShapeGeometry> overrideGeometry(Weight weight) const;
    // Works out what the next read of the per-weight values gives (nothing when they have been
    // read since their texts were stored) and keeps it for that read: the texts decoded, the
    // overrides made to follow the base. The differences that conforming found are reported by
    // that read, on its thread. Any thread may call it while no other thread reads or writes the
    // shape, as a capture does for many shapes side by side, one task per shape, before it reads
    // them in order: a document's first compile otherwise conformed every shape one after
    // another on the main thread.
    void decodeWeightValuesAhead() const;
    // The bounds of that weight's geometry in the shape's corner style (what
    // `frameRectangle(geometry(weight), cornerStyle())` gives), remembered until the geometry
    // texts or the corner style change: the inspectors read every selected shape's frames at each
    // weight on every change they hear of, a canvas drag included.
    platform::Rect weightFrame(Weight weight) const;
    ObjectTransform transform(Weight weight) const;
    // A non-finite rotation centre reads as none; writing none stores (NaN, NaN).
    ObjectTransform baseTransform() const;
    void setBaseTransform(const ObjectTransform& transform);

    void setGeometry(const ShapeGeometry& value, Weight currentWeight);
    void setTransform(const ObjectTransform& value, Weight currentWeight);
    // The governed edit: the link rule decides which weights the edit reaches.
    void editGeometryPerWeight(Weight currentWeight, const GeometryEdit& edit);
    void applyGeometryDelta(const platform::AffineTransform& transform, Weight currentWeight);
    // The all-weights edit: the base and every present override, whatever the link flag; the edit
    // is told the weight so that it can use per-weight parameters.
    void applyToAllWeights(const WeightedGeometryEdit& edit);

    // Commits a canvas gesture; each weight scales about its own anchor point.
    void apply(const WeightGestureDelta& delta, Weight currentWeight);
    // What a weight shows while a gesture runs: it follows the gesture only while linked.
    DisplayedValue displayedValue(Weight weight, const WeightGestureDelta& delta) const;
    // Moves every weight by the offset, whatever the link flag.
    void translateAsObject(platform::Point delta) override;

    // Unlinking first gives both weights an override, so later edits reach one weight only.
    void setLinkGeometryAcrossWeights(bool linked);
    void seedMissingOverrides();
    // Sets the base and removes every override; the link flag stays.
    void setGeometryCollapsingWeights(const ShapeGeometry& value);
    // Makes one weight's geometry and transform the base, removes every override and links.
    void resetGeometryAcrossWeights(Weight toCurrent);
    // An override is made only for a master that differs (exactly) from Regular, unless the
    // weight already has one, whose geometry is then replaced.
    void setMasterGeometries(
        const ShapeGeometry& regular, const ShapeGeometry& ultralight, const ShapeGeometry& black);

    bool hasPerWeightGeometry() const;
    // Some override differs exactly from the base in geometry or transform (NaN differs).
    bool hasGeometryDivergence() const;

    // Topology conformance.

    // The override made to follow the base's structure, with every difference in the order found.
    // Without identity pairing a subpath is only reversed when its area says so; with it, nodes
    // are paired by identifier first.
    static ConformedGeometry conformTopology(
        const ShapeGeometry& override, const ShapeGeometry& base, bool pairingByIdentity);
    // Read-time conformance: pending node values applied onto the Regular path, path overrides
    // paired without identity. A given difference is reported once per shape and weight.
    PerWeightShapeValues conformingToBaseTopology(const PerWeightShapeValues& values) const;
    // The same with the differences handed back instead of reported.
    struct UnreportedConform {
        Weight weight;
        TopologyConform conform;
    };
    PerWeightShapeValues conformingToBaseTopology(
        const PerWeightShapeValues& values, std::vector<UnreportedConform>& unreported) const;
    // Store-time conformance: pending node values dropped, every override conformed with
    // identity pairing (another kind becomes the Regular geometry).
    PerWeightShapeValues conformingForStore(const PerWeightShapeValues& values) const;
    // To the handler when one is installed; otherwise writer bugs are logged at fault level.
    void reportTopologyConform(const TopologyConform& conform, Weight weight) const;
    // Reports those of the differences not yet reported for this shape and weight.
    void reportOnce(const std::vector<UnreportedConform>& differences) const;
    // Every weight has Regular's kind and, for paths, its subpath and node identifiers, closedness
    // and handle modes.
    bool topologyIsShared() const;

    static const TopologyConformHandler& topologyConformHandler();
    static void setTopologyConformHandler(TopologyConformHandler handler);

    // The kind's name as the JSON form writes it ("roundedRectangle").
    static std::string_view caseName(const ShapeGeometry& geometry);

private:
    // The geometry setter's rules; false, and nothing changed, when the geometry has no JSON form.
    // `encoded` is the value encoded beforehand, else empty; `ahead`, what the store reads of the
    // shape read beforehand, trusted at the revision it was read at only.
    bool storeGeometry(const ShapeGeometry& value, const EncodedGeometry& encoded = {},
        const GeometryStoreReading* ahead = nullptr);
    // Whether the stored geometry is a line or wave, told without decoding it when it can be.
    bool storedGeometryHasNoFill() const;
    ShapeWeightValue seededOverride() const;
    // Stores the base transform's four fields; a non-finite centre or none is (NaN, NaN).
    void assignBaseTransform(const ObjectTransform& transform);
    // Applies the centring rule for a geometry that cannot align a stroke.
    void centreStrokeAlignment();
    // The conformed overrides of the current texts, worked out once per pair of stored texts.
    const PerWeightShapeValues& conformedWeightValues() const;
    // Whether the memo holds the conformed values of the current texts.
    bool conformedMemoIsCurrent() const;

    // The path the geometry setter stored last, with the text it stored it as: while the field
    // still holds that very text object it is the text's decoded form, so reading the geometry
    // back decodes nothing. Undo, a decode, a raw setter or any other write puts another text
    // object in the field, which the kept one no longer shares storage with (redo may put this
    // very object back, which still reads as the value).
    struct KeptGeometry {
        JSONText text;
        std::shared_ptr<const ShapeGeometry> value;
    };
    std::optional<KeptGeometry> m_keptGeometry;
    // The kept value while the field still holds its text, else null.
    const std::shared_ptr<const ShapeGeometry>* keptGeometry() const;
    // The stored geometry's decoded form when one is at hand without decoding (the kept value or
    // the decode cache's most recent), else null.
    const ShapeGeometry* decodedGeometryAtHand() const;
    struct ConformedMemo {
        JSONText geometryText;
        JSONText valuesText;
        PerWeightShapeValues values;
    };
    mutable std::optional<ConformedMemo> m_conformedMemo;
    // What conforming the memo's values found, when it was worked out ahead; reported by the next
    // read of the memo.
    mutable std::vector<UnreportedConform> m_unreportedConforms;
    struct FrameMemo {
        JSONText geometryText;
        JSONText valuesText;
        CornerStyle cornerStyle;
        // By weight in its enumeration order; none until read.
        std::array<std::optional<platform::Rect>, 3> frames;
    };
    mutable std::optional<FrameMemo> m_frameMemo;
    // Differences already reported by read-time conformance, by weight and text.
    mutable std::unordered_set<std::string> m_reportedConforms;
};

} // namespace OrvaneCore
