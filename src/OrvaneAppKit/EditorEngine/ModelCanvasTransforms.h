// The arithmetic between where a model object is stored and where it shows on the canvas: the
// own transforms (shear first, then rotation, both about a centre) of shapes, groups, clip masks
// and images as the engine reads and writes them, the boxes their content covers at one weight,
// the pinning of a container's rotation centre to its content, and the accumulated canvas
// transform of every shape of an alternate at each master weight. Nothing is cached: every call
// reads the model as it is.
#pragma once

#include "KQCanvasCore/Layout/ClipRole.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "KQFile/ModelID.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class ClipMaskModel;
class GroupModel;
class ImageModel;
class ShapeModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

// The own transform of a model object as the engine persists it: each property reads the model's
// field and writes through the model's setter, which records the undoable change when the value
// differs. For shapes and groups these are the Regular master's fields.
template<class Model> class ModelTransformPersistence final : public KQCanvasCore::TransformPersistable {
public:
    explicit ModelTransformPersistence(Model& model)
        : m_model(model)
    {
    }

    double rotation() const override { return m_model.rotation(); }
    void setRotation(double rotation) override { m_model.setRotation(rotation); }
    platform::Point rotationCenter() const override { return m_model.rotationCenter(); }
    void setRotationCenter(platform::Point center) override { m_model.setRotationCenter(center); }
    double shearX() const override { return m_model.shearX(); }
    void setShearX(double shear) override { m_model.setShearX(shear); }
    double shearY() const override { return m_model.shearY(); }
    void setShearY(double shear) override { m_model.setShearY(shear); }

private:
    Model& m_model;
};

// For every shape, its transform from local geometry to the alternate's canvas at each weight.
using WeightTransforms
    = std::unordered_map<KQFile::ModelID, std::map<OrvaneCore::Weight, platform::AffineTransform>>;

// The same with one entry per shape holding all three weights: what a compile looks every shape up
// in, built without a tree of weights per shape.
using ShapeCanvasTransforms
    = std::unordered_map<KQFile::ModelID, OrvaneCore::PerWeight<platform::AffineTransform>>;

namespace ModelCanvasTransforms {

// The identity when rotation and both shears are exactly 0; otherwise shear, then rotation, about
// the centre.
platform::AffineTransform ownMatrix(const OrvaneCore::ObjectTransform& transform, platform::Point centre);
// How a group lays out its content at the weight: offset and scale, then its own turn and shear.
platform::AffineTransform groupContentMatrix(const OrvaneCore::GroupModel& group, OrvaneCore::Weight weight);
// The placement a group or clip mask lays its content out with.
KQCanvasCore::Placement containerPlacement(platform::Point offset, platform::Size scale);

// Each in its parent's content coordinates at the weight; hidden and locked members count.
platform::Rect memberBounds(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight);
platform::Rect memberBounds(const OrvaneCore::GroupModel& group, OrvaneCore::Weight weight);
platform::Rect memberBounds(const OrvaneCore::ClipMaskModel& clip, OrvaneCore::Weight weight);
platform::Rect memberBounds(const OrvaneCore::ImageModel& image, OrvaneCore::Weight weight);
// The union in the order shapes, groups, clip masks, images; the zero rectangle without members.
platform::Rect contentBounds(const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes,
    const std::vector<std::shared_ptr<OrvaneCore::GroupModel>>& groups,
    const std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>>& clips,
    const std::vector<std::shared_ptr<OrvaneCore::ImageModel>>& images, OrvaneCore::Weight weight);
// A group without children has a zero-size frame at its offset.
platform::Rect groupFrame(const OrvaneCore::GroupModel& group, OrvaneCore::Weight weight);
platform::Rect clipMemberBounds(
    const OrvaneCore::ClipMaskModel& clip, KQCanvasCore::ClipRole role, OrvaneCore::Weight weight);
// The middle of the mask members' box under the clip's placement, of the content members' when the
// mask has no area (a mask that is a line).
platform::Point contentFootprintCentre(const OrvaneCore::ClipMaskModel& clip);
platform::AffineTransform clipOwnMatrix(const OrvaneCore::ClipMaskModel& clip);
platform::AffineTransform imageOwnMatrix(const OrvaneCore::ImageModel& image);

// A turned or sheared container without a usable centre gets the middle of its content at the
// Regular weight; any other container is left as it is.
void pinRotationCentreToContent(OrvaneCore::GroupModel& group);
void pinRotationCentreToContent(OrvaneCore::ClipMaskModel& clip);

// The shapes of the alternate's layers, their groups and clip masks, and of the definitions of its
// adornments (those in the definition's own coordinates). Main thread.
WeightTransforms weightTransforms(const OrvaneCore::AlternateModel& alternate);
// The same table, flat.
ShapeCanvasTransforms shapeCanvasTransforms(const OrvaneCore::AlternateModel& alternate);

} // namespace ModelCanvasTransforms

} // namespace OrvaneAppKit
