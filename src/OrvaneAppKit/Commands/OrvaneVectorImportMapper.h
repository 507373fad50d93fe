// Turns the graphics of a read vector scene (pasted or imported SVG and PDF) into shape models at
// the paste destination: every outline becomes a free-form path shape at its place on the canvas,
// painted or left unpainted as the scene paints it. Groups are flattened into the destination
// unless the hierarchy is to be kept, when a group of two or more graphics becomes a group; text and embedded
// images cannot become shapes and are skipped with a warning. Hidden content and a page-background
// rectangle are imported with their fill set to none, so that nothing is dropped and nothing shows
// that the artwork did not show. An even-odd outline is turned into its non-zero equivalent. Each
// import's objects are created inside one change group of the shape, group and clip-mask collections,
// closed when the import ends or, should it end by an error, when the mapper goes. Made per import
// and dropped afterwards.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneAppKit/Commands/BackgroundDetection.h"
#include "vector-scene/Canvas/VectorImportDriver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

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
    // Every group created, nested ones included, in creation order.
    const std::vector<KQFile::ModelID>& createdGroupIDs() const { return m_createdGroupIDs; }
    const std::vector<std::string>& warnings() const { return m_warnings; }
    int hiddenImportCount() const { return m_hiddenImportCount; }

    void willBeginImport(KQVectorScene::VectorImportContext& context) override;
    void didEndImport(const KQVectorScene::VectorImportResult&, KQVectorScene::VectorImportContext&) override;
    std::optional<KQVectorScene::VectorMapResult> map(
        const KQVectorScene::VectorGraphic& graphic, KQVectorScene::VectorImportContext& context) override;
    KQVectorScene::VectorUnsupportedDisposition disposition(const KQVectorScene::VectorUnsupportedFeature&,
        const KQVectorScene::VectorGraphic&, KQVectorScene::VectorImportContext&) override;

private:
    enum class Presence { shown, background, invisible };
    KQVectorScene::VectorMapResult mapShape(
        const KQVectorScene::VectorShape& shape, KQVectorScene::VectorImportContext& context);
    Presence presence(const KQVectorScene::VectorShape& shape);
    KQFile::ObjectDictionary destinationFields(const KQVectorScene::VectorImportContext& context) const;
    void warnOnce(bool& noted, std::string text);
    void closeChangeGroups();

    OrvaneCore::OrvaneModelController& m_controller;
    KQFile::ObjectDictionary m_destination;
    bool m_inferHierarchy;
    bool m_strokeWidthsVaryPerWeight;
    std::int64_t m_zBase;
    std::vector<KQFile::ModelID> m_createdShapeIDs;
    std::vector<KQFile::ModelID> m_createdRootIDs;
    std::vector<KQFile::ModelID> m_createdGroupIDs;
    std::vector<std::string> m_warnings;
    int m_hiddenImportCount = 0;
    BackgroundDetection::Facts m_facts;
    BackgroundDetection::HiddenMembership m_hidden;
    bool m_backgroundApplied = false;
    bool m_changeGroupsOpen = false;
    bool m_notedText = false;
    bool m_notedImage = false;
    bool m_notedClip = false;
    bool m_notedGradient = false;
};

} // namespace OrvaneAppKit
