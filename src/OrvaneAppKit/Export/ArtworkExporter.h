// The drawing of one alternate at one weight and rendering mode as a plain vector scene, and that
// scene as SVG or PDF data: the alternate is laid out on a private canvas of its own, exactly as
// the editor shows it, and its visible layers are mapped bottom to top through the editor's export
// mapper. The document's own editor state is not touched. Main thread.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQVectorScene {
struct VectorScene;
}
namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
} // namespace OrvaneCore

namespace OrvaneAppKit::ArtworkExporter {

// None when the alternate draws nothing exportable; the warning names the format ("SVG", "PDF")
// that was not written. The mapper's warnings are added either way.
std::optional<KQVectorScene::VectorScene> scene(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings,
    std::string_view formatName = "SVG");

std::optional<platform::Data> svgData(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings);
// None also when the PDF writer cannot encode the scene.
std::optional<platform::Data> pdfData(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings);

} // namespace OrvaneAppKit::ArtworkExporter
