// Places a vector scene on the canvas of a layout engine. The application's mapper turns each
// scene graphic into canvas items; the driver walks the scene, keeps the coordinate transforms,
// adds the items the mapper returns, deals with graphics the mapper declines according to the
// disposition the mapper chooses, and notes what happened in the import report.
//
// Only the disposition fail stops an import, by throwing VectorImportError. Items already added
// stay in the engine: callers import inside one change group and roll it back on failure.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"
#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorReadOptions.h"
#include "vector-scene/VectorScene.h"
#include "vector-scene/VectorShape.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace KQVectorScene {

struct VectorImportResult {
    VectorImportReport report;
    // Graphics set aside unmapped, in the order met.
    std::vector<VectorGraphic> preserved;
};

// The kind of graphic a mapper declined; foreignElement carries the element's local name.
struct VectorUnsupportedFeature {
    enum class Kind { foreignElement, unmappedShape, unmappedGroup, text, image };
    Kind kind = Kind::unmappedShape;
    std::string elementName;

    // "unmappedShape", or foreignElement("name").
    std::string description() const;

    friend bool operator==(const VectorUnsupportedFeature&, const VectorUnsupportedFeature&) = default;
};

enum class VectorUnsupportedDisposition { preserveOpaque, approximate, rasterize, skip, fail };

class VectorImportError : public std::exception {
public:
    explicit VectorImportError(VectorUnsupportedFeature feature);
    const VectorUnsupportedFeature& feature() const { return m_feature; }
    const char* what() const noexcept override { return m_message.c_str(); }
    friend bool operator==(const VectorImportError& a, const VectorImportError& b)
    {
        return a.m_feature == b.m_feature;
    }

private:
    VectorUnsupportedFeature m_feature;
    std::string m_message;
};

// The mapper's answer for one graphic.
struct VectorMapResult {
    // The mapper placed the graphic itself; a group's children are walked next, into the container
    // when it is a new one.
    struct Handled {
        std::shared_ptr<void> childContainer;
    };
    // Items for the driver to add; the graphic's children are not walked.
    struct Items {
        KQCanvasCore::LayoutItems items;
    };
    // The graphic and everything under it are done.
    struct ConsumedSubtree { };
    // Dropped, with an info diagnostic.
    struct Skip { };

    std::variant<Handled, Items, ConsumedSubtree, Skip> value;

    static VectorMapResult handled(std::shared_ptr<void> childContainer = nullptr)
    {
        return {Handled {std::move(childContainer)}};
    }
    static VectorMapResult items(KQCanvasCore::LayoutItems items) { return {Items {std::move(items)}}; }
    static VectorMapResult consumedSubtree() { return {ConsumedSubtree {}}; }
    static VectorMapResult skip() { return {Skip {}}; }
};

class VectorImportDriver;

// The state of one import as the mapper sees it during its calls.
class VectorImportContext {
public:
    // Made by importVectorScene for one import.
    VectorImportContext(KQCanvasCore::BaseLayoutEngine& engine, const VectorScene& scene,
        VectorReadOptions options, VectorImportReport report);

    KQCanvasCore::BaseLayoutEngine& engine() const { return m_engine; }
    const VectorScene& scene() const { return m_scene; }
    const VectorReadOptions& options() const { return m_options; }
    const platform::AffineTransform& rootTransform() const { return m_rootTransform; }
    const VectorImportReport& report() const { return m_report; }
    const std::vector<VectorGraphic>& preserved() const { return m_preserved; }
    // The container the current graphic goes into; null at the top level.
    const std::shared_ptr<void>& parent() const { return m_parent; }

    // The transform a container made for the current group carries inside parent().
    platform::AffineTransform containerTransform() const
    {
        return m_nodeTransform.concatenating(m_toParentSpace);
    }
    platform::AffineTransform transformInParent(const VectorShape& shape) const
    {
        return shape.transform.concatenating(m_toParentSpace);
    }
    platform::AffineTransform transformInCanvas(const VectorShape& shape) const
    {
        return shape.transform.concatenating(m_canvasTransform);
    }
    KQCanvasCore::Path pathInParent(const VectorShape& shape) const
    {
        return shape.path.applying(transformInParent(shape));
    }
    KQCanvasCore::Path pathInCanvas(const VectorShape& shape) const
    {
        return shape.path.applying(transformInCanvas(shape));
    }
    // 0, 1, 2, ... across the whole import, for stacking items in scene order.
    std::int64_t nextZ() { return m_zCounter++; }
    void note(VectorDiagnostic diagnostic) { m_report.note(std::move(diagnostic)); }

    // The transform from scene coordinates to the canvas for these options and view box.
    static platform::AffineTransform rootTransform(
        const VectorReadOptions& options, const platform::Rect& viewBox);

private:
    friend class VectorImportDriver;

    KQCanvasCore::BaseLayoutEngine& m_engine;
    const VectorScene& m_scene;
    VectorReadOptions m_options;
    platform::AffineTransform m_rootTransform;
    VectorImportReport m_report;
    std::vector<VectorGraphic> m_preserved;
    std::shared_ptr<void> m_parent;
    platform::AffineTransform m_nodeTransform;
    platform::AffineTransform m_toParentSpace;
    platform::AffineTransform m_canvasTransform;
    std::int64_t m_zCounter = 0;
};

// Adopted by the application to turn scene graphics into canvas items. None of its calls throws.
class VectorImportMapper {
public:
    virtual ~VectorImportMapper() = default;
    virtual void willBeginImport(VectorImportContext&) { }
    virtual void didEndImport(const VectorImportResult&, VectorImportContext&) { }
    // Absent when the mapper does not support the graphic.
    virtual std::optional<VectorMapResult> map(const VectorGraphic& graphic, VectorImportContext& context)
        = 0;
    virtual VectorUnsupportedDisposition disposition(
        const VectorUnsupportedFeature&, const VectorGraphic&, VectorImportContext&)
    {
        return VectorUnsupportedDisposition::preserveOpaque;
    }
};

// report is the report of reading the scene; the result lists its diagnostics first. Throws
// VectorImportError when the mapper's disposition for a declined graphic is fail.
VectorImportResult importVectorScene(const VectorScene& scene, KQCanvasCore::BaseLayoutEngine& engine,
    const VectorReadOptions& options, VectorImportReport report, VectorImportMapper& mapper);

} // namespace KQVectorScene
