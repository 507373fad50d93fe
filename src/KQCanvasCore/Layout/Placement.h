// How an item's local bounds map into its parent's coordinates: an axis-aligned layout part
// (scale, then translation) whose image is the item's frame, and an own transform (rotation and
// shear) applied on top of it about a pivot, the footprint centre unless a pivot is pinned.
#pragma once

#include "KQCanvasCore/Geometry/ShearFactors.h"
#include "platform/foundation/StandardCodings.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>

namespace KQCanvasCore {

class LayoutItem;

// A model object that keeps an item's own transform between sessions.
class TransformPersistable {
public:
    virtual ~TransformPersistable() = default;
    virtual double rotation() const = 0;
    virtual void setRotation(double rotation) = 0;
    virtual platform::Point rotationCenter() const = 0;
    virtual void setRotationCenter(platform::Point center) = 0;
    virtual double shearX() const = 0;
    virtual void setShearX(double shear) = 0;
    virtual double shearY() const = 0;
    virtual void setShearY(double shear) = 0;

    // The centre only matters while something turns or shears, and only when it is a real point.
    std::optional<platform::Point> pinnedCenter() const;
};

struct Placement {
    platform::Point translation;
    platform::Size scale {1, 1};
    double rotation = 0;
    ShearFactors shear;
    std::optional<platform::Point> pinnedPivot;

    struct OwnTransform {
        double rotation = 0;
        ShearFactors shear;
        std::optional<platform::Point> pinnedCenter;

        explicit OwnTransform(double rotation = 0, ShearFactors shear = {},
            std::optional<platform::Point> pinnedCenter = std::nullopt)
            : rotation(rotation)
            , shear(shear)
            , pinnedCenter(pinnedCenter)
        {
        }
        explicit OwnTransform(const TransformPersistable& persisted);

        // About the pinned centre, or the centre of the local bounds themselves.
        platform::AffineTransform matrix(const platform::Rect& localBounds) const;
        // Writes only the values that differ, so unchanged models record no edits.
        void write(TransformPersistable& object) const;

        friend bool operator==(const OwnTransform&, const OwnTransform&) = default;
    };

    static Placement identity() { return {}; }

    // A scale component as matrices use it: never zero (at least 1e-6 away), never non-finite.
    static double usableScaleComponent(double component);

    platform::AffineTransform layoutMatrix() const;
    bool isTransformed() const;
    std::optional<platform::Point> effectivePinnedPivot() const;
    OwnTransform ownTransform() const;

    platform::Rect frame(const platform::Rect& localBounds) const;
    platform::Point footprintCentre(const platform::Rect& localBounds) const;
    platform::Point pivot(const platform::Rect& localBounds) const;
    // The shear, then the rotation.
    static platform::AffineTransform linearPart(double rotation, ShearFactors shear);
    platform::AffineTransform ownMatrix(const platform::Rect& localBounds) const;
    platform::AffineTransform matrix(const platform::Rect& localBounds) const;

    void translate(platform::Point offset);
    // Scale magnitudes and translation change so that the footprint becomes frame; rotation,
    // shear and a pinned pivot stay as they are.
    void setFrame(const platform::Rect& frame, const platform::Rect& localBounds);
    void flip(bool horizontal, double about, const platform::Rect& localBounds);
    void normalize();
    // Absent for a matrix with a vanishing column or determinant; the vertical shear is always 0.
    static std::optional<Placement> decompose(const platform::AffineTransform& matrix);

    friend bool operator==(const Placement& a, const Placement& b);
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::Placement> {
    std::size_t operator()(const KQCanvasCore::Placement& placement) const noexcept;
};

namespace platform {

template<> struct Coding<KQCanvasCore::ShearFactors> {
    static void encode(Encoder& encoder, const KQCanvasCore::ShearFactors& shear);
    static KQCanvasCore::ShearFactors decode(const Decoder& decoder);
};

template<> struct Coding<KQCanvasCore::Placement> {
    static void encode(Encoder& encoder, const KQCanvasCore::Placement& placement);
    static KQCanvasCore::Placement decode(const Decoder& decoder);
};

} // namespace platform
