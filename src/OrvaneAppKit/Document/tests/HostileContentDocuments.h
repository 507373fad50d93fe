// Documents of a few kilobytes whose content costs far more to lay out and draw than to store, for
// the tests of the content budget's readers: one text of 100,000 characters (or as many as asked), and one
// shape of 100,000 two-node subpaths stored without node identifiers, as a hand-made file would be.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/ui/DocumentContainer.h"

#include <filesystem>
#include <string>

namespace OrvaneAppKitTests::HostileContent {

inline OrvaneCore::ShapeGeometry longText(std::size_t characters = 100'000)
{
    OrvaneCore::TextGeometry text;
    text.string = std::string(characters, 'W');
    text.fontSize = 10;
    text.baseline = {10, 50};
    return OrvaneCore::ShapeGeometry::text(text);
}

// A document of one layer holding one shape of the geometry, whose stored text `geometryJSON`
// replaces when given.
inline std::filesystem::path writeDocument(const std::filesystem::path& path,
    const OrvaneCore::ShapeGeometry& geometry, const std::string& geometryJSON = {})
{
    auto model = OrvaneCore::OrvaneModelController::create();
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*model, "hostile");
    model->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setGeometry(geometry);
        shape.setParentLayer(skeleton.layer);
    });
    auto package = *model->makeFileWrapper();
    if (!geometryJSON.empty()) {
        auto root = platform::JSONSerialization::parse(
            platform::stringView(*package.child("data.json")->regularFileContents()));
        root["objects"]["ShapeModel"][0]["geometryJSON"] = geometryJSON;
        package.setChild("data.json",
            platform::FileWrapper::regularFile(
                platform::dataFromString(platform::JSONSerialization::serialize(root))));
    }
    platform::DocumentContainer::write(package, path, platform::DocumentContainer::Format::singleFile);
    return path;
}

inline std::filesystem::path writeLongText(
    const std::filesystem::path& path, std::size_t characters = 100'000)
{
    return writeDocument(path, longText(characters));
}

inline std::filesystem::path writeManySubpaths(const std::filesystem::path& path)
{
    std::string subpaths;
    for (int index = 0; index < 100'000; ++index) {
        const std::string x = std::to_string(index % 100);
        subpaths += std::string(index ? "," : "") + R"({"isClosed":false,"nodes":[{"point":[)" + x
            + R"(,1]},{"point":[)" + x + ",2]}]}";
    }
    return writeDocument(path, OrvaneCore::ShapeGeometry::line({0, 0}, {1, 1}),
        R"({"path":{"_0":{"subpaths":[)" + subpaths + "]}}}");
}

} // namespace OrvaneAppKitTests::HostileContent
