// Turns the graphics of a read vector scene (pasted or imported SVG and PDF) into model objects at
// the destination: groups keep their transforms as group placements, clipped groups and shapes
// become clip masks with their clip outlines as mask shapes, outlines become path shapes and text
// runs text shapes, painted with the scene's colours, opacities and stroke attributes. Nothing
// fails: every loss of fidelity becomes one warning text. Hidden content and a page-background
// rectangle are imported with their fill set to none, so that nothing is dropped and nothing shows
// that the artwork did not show. An even-odd outline is turned into its non-zero equivalent. Each
// import's objects are created inside one change group of the shape, group and clip-mask
// collections, closed when the import ends or, should it end by an error, when the mapper goes.
// A scene past the import budget makes nothing, and tooComplex() says why, for the caller to
// refuse the import. Outlines and placements with coordinates too
// large to store are left out, and stroke widths too large to draw reduced, each with a warning.
// Made per import and dropped afterwards.
#pragma once

#include "KQFile/AnyModelCollection.h"
#include "KQFile/ChangeGroupScope.h"
#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneAppKit/Commands/BackgroundDetection.h"
#include "OrvaneAppKit/Commands/ImportBudget.h"
#include "OrvaneCore/Values/Paint.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"
#include "vector-scene/Canvas/VectorImportDriver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace KQVectorScene {
struct VectorGroup;
struct VectorText;
} // namespace KQVectorScene

namespace OrvaneCore {
class ClipMaskModel;
class OrvaneModelController;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneVectorImportMapper final : public KQVectorScene::VectorImportMapper {
public:
    // destination holds the container fields every new root takes ("parentLayerID", or
    // "parentGroupID", or "clipMaskID" with "clipRole"); zBase is the first stacking value.
    OrvaneVectorImportMapper(OrvaneCore::OrvaneModelController& controller,
        KQFile::ObjectDictionary destination, bool inferHierarchy, bool strokeWidthsVaryPerWeight,
        std::int64_t zBase);
    ~OrvaneVectorImportMapper() override;
    OrvaneVectorImportMapper(const OrvaneVectorImportMapper&) = delete;
    OrvaneVectorImportMapper& operator=(const OrvaneVectorImportMapper&) = delete;

    const std::vector<KQFile::ModelID>& createdRootIDs() const { return m_createdRootIDs; }
    const std::vector<KQFile::ModelID>& createdShapeIDs() const { return m_createdShapeIDs; }
    // Every group and clip mask created, nested ones included, in creation order.
    const std::vector<KQFile::ModelID>& createdGroupIDs() const { return m_createdGroupIDs; }
    const std::vector<KQFile::ModelID>& createdClipMaskIDs() const { return m_createdClipMaskIDs; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    int hiddenImportCount() const { return m_hiddenImportCount; }
    // Why the scene imported last is too much to import (ImportBudget); none when it was not.
    const std::optional<std::string>& tooComplex() const { return m_tooComplex; }

    void willBeginImport(KQVectorScene::VectorImportContext& context) override;
    void didEndImport(const KQVectorScene::VectorImportResult&, KQVectorScene::VectorImportContext&) override;
    std::optional<KQVectorScene::VectorMapResult> map(
        const KQVectorScene::VectorGraphic& graphic, KQVectorScene::VectorImportContext& context) override;
    KQVectorScene::VectorUnsupportedDisposition disposition(const KQVectorScene::VectorUnsupportedFeature&,
        const KQVectorScene::VectorGraphic&, KQVectorScene::VectorImportContext&) override;

    // A container transform split into the placement fields of a group or clip mask: scale, then
    // offset, then a shear of x by y, then rotation. None when the transform squashes a dimension.
    struct ContainerPlacement {
        platform::Point offset;
        platform::Size scale {1, 1};
        double rotation = 0;
        double shearX = 0;
        friend bool operator==(const ContainerPlacement&, const ContainerPlacement&) = default;
    };
    static std::optional<ContainerPlacement> decompose(const platform::AffineTransform& transform);

private:
    enum class Presence { shown, background, invisible };
    KQVectorScene::VectorMapResult mapGroup(
        const KQVectorScene::VectorGroup& group, KQVectorScene::VectorImportContext& context);
    KQVectorScene::VectorMapResult mapClippedGroup(
        const KQVectorScene::VectorGroup& group, KQVectorScene::VectorImportContext& context);
    KQVectorScene::VectorMapResult mapShape(
        const KQVectorScene::VectorShape& shape, KQVectorScene::VectorImportContext& context);
    void mapText(const KQVectorScene::VectorText& text, KQVectorScene::VectorImportContext& context);
    std::shared_ptr<OrvaneCore::ClipMaskModel> makeShapeClip(const KQVectorScene::VectorShape& shape,
        std::int64_t zOrder, KQVectorScene::VectorImportContext& context);
    void makeMaskShapes(const std::vector<KQVectorScene::VectorGraphic>& clipPath,
        const platform::AffineTransform& placement, const OrvaneCore::ClipMaskModel& clip,
        KQVectorScene::VectorImportContext& context);
    std::optional<OrvaneCore::Paint> convertPaint(const KQVectorScene::VectorPaint& paint, bool secondary,
        double opacity, const KQVectorScene::VectorImportContext& context);
    Presence presence(const KQVectorScene::VectorShape& shape);
    // Sets the parent link of a new object: the container being walked, else the destination.
    // Returns whether the object is a root of the import.
    template<class Model> bool attach(Model& model, const KQVectorScene::VectorImportContext& context) const;
    void addWarning(std::string text);
    void closeChangeGroups();

    OrvaneCore::OrvaneModelController& m_controller;
    KQFile::ObjectDictionary m_destination;
    bool m_inferHierarchy;
    bool m_strokeWidthsVaryPerWeight;
    std::int64_t m_zBase;
    std::vector<KQFile::ModelID> m_createdShapeIDs;
    std::vector<KQFile::ModelID> m_createdRootIDs;
    std::vector<KQFile::ModelID> m_createdGroupIDs;
    std::vector<KQFile::ModelID> m_createdClipMaskIDs;
    // The clip masks made here as containers; any other container is a group.
    std::unordered_set<const void*> m_clipContainers;
    std::vector<std::string> m_warnings;
    int m_hiddenImportCount = 0;
    std::optional<std::string> m_tooComplex;
    BackgroundDetection::Facts m_facts;
    BackgroundDetection::HiddenMembership m_hidden;
    bool m_backgroundApplied = false;
    // The shape, group and clip-mask collections' groups while an import runs, in that order.
    std::vector<KQFile::ChangeGroupScope<KQFile::AnyModelCollection>> m_changeGroups;
};

} // namespace OrvaneAppKit
