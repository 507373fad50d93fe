// Reads a symbol template SVG (weight artboards, guides, margin lines and layer classes) back into
// model objects: one variant whose alternate holds layers and shapes, each shape with its Regular
// outline and, where they differ, its Ultralight and Black outlines. Both layouts are read: one
// layer per annotated drawable, or a layer tree naming the subpaths of each layer by index.
// Opens no change group; callers wrap the import in their own edit. Main thread only.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneCore/Values/Weight.h"

#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
class ShapeModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class TemplateSheet;

struct SFSymbolImporter {
    // Import into this alternate, or (none) as the primary variant of a new document; only the
    // latter touches the document itself.
    struct Destination {
        std::shared_ptr<OrvaneCore::AlternateModel> alternate;
        static Destination newPrimary() { return {}; }
        static Destination into(std::shared_ptr<OrvaneCore::AlternateModel> alternate)
        {
            return {std::move(alternate)};
        }
    };

    static bool looksLikeSFSymbol(std::string_view data);

    // The variant made; data that is not well-formed fails as unreadable, with the SVG reader's words.
    static std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> import(
        std::string_view data, OrvaneCore::OrvaneModelController& controller, const std::string& name,
        const Destination& destination, std::vector<std::string>& warnings);
    static std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> import(
        std::string_view data, OrvaneCore::OrvaneModelController& controller, const std::string& name);

    static std::pair<std::shared_ptr<OrvaneCore::VariantModel>, std::shared_ptr<OrvaneCore::AlternateModel>>
    prepareDestination(const Destination& destination, OrvaneCore::OrvaneModelController& controller,
        const std::string& name, TemplateSheet& sheet);
    // Gives the other weights Regular's identities, drops those within 0.01 of Regular, and stores
    // the rest as the shape's own outlines at their weights.
    static void setMasterGeometries(OrvaneCore::ShapeModel& shape, const KQCanvasPaths::PathGeometry& regular,
        std::map<OrvaneCore::Weight, KQCanvasPaths::PathGeometry> others);
};

} // namespace OrvaneAppKit
