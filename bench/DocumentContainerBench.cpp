// Opening and saving a document of 1,000 shapes in both container forms: the single zip file and
// the folder package, each from the model to the disk and back.

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UndoManager.h"
#include "platform/ui/DocumentContainer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using platform::DocumentContainer;
using platform::JSONValue;

std::string identifier(const char* type, unsigned number)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s/00000000-0000-0000-0000-%012X", type, number);
    return text;
}

// A version-9 package read once, so that the benchmarks work on a document at today's version.
std::shared_ptr<OrvaneCore::OrvaneModelController> thousandShapeDocument(platform::UndoManager& undo)
{
    const std::string ellipse = R"({"ellipse":{"_0":[[0,0],[10,10]]}})";
    const std::string weighted = R"({"black":2,"isVariable":false,"regular":2,"ultralight":2})";
    JSONValue objects = JSONValue::object();
    objects["DocumentModel"].push_back({{"_id", identifier("DocumentModel", 1)}});
    objects["VariantModel"].push_back({{"_id", identifier("VariantModel", 1)}});
    objects["AlternateModel"].push_back({{"_id", identifier("AlternateModel", 1)},
        {"parentVariantID", identifier("VariantModel", 1)}, {"leftMarginJSON", weighted}});
    objects["LayerModel"].push_back({{"_id", identifier("LayerModel", 0)}, {"name", "Layer"},
        {"alternateID", identifier("AlternateModel", 1)}});
    for (unsigned group = 0; group < 20; ++group)
        objects["GroupModel"].push_back({{"_id", identifier("GroupModel", group)},
            {"name", "Group " + std::to_string(group)}, {"parentLayerID", identifier("LayerModel", 0)}});
    for (unsigned shape = 0; shape < 1000; ++shape)
        objects["ShapeModel"].push_back(
            {{"_id", identifier("ShapeModel", shape)}, {"name", "Shape " + std::to_string(shape)},
                {"parentGroupID", identifier("GroupModel", shape % 20)}, {"geometryJSON", ellipse},
                {"zOrder", shape % 7}});
    const JSONValue root = {{"version", 9}, {"settings", JSONValue::object()}, {"objects", objects}};
    const auto package = platform::FileWrapper::directory({{"data.json",
        platform::FileWrapper::regularFile(
            platform::dataFromString(platform::JSONSerialization::serialize(root)))}});
    auto controller = OrvaneCore::OrvaneModelController::create(&undo);
    if (!controller->read(package, {}))
        return nullptr;
    return controller;
}

std::filesystem::path benchPath(const char* name)
{
    return std::filesystem::temp_directory_path()
        / (std::string(name) + "-" + std::to_string(::getpid()) + ".orv");
}

void saveDocument(benchmark::State& state, DocumentContainer::Format format)
{
    platform::UndoManager undo(platform::UndoManager::GroupsByEvent::No);
    auto controller = thousandShapeDocument(undo);
    if (!controller) {
        state.SkipWithError("the document did not read");
        return;
    }
    const auto path = benchPath("save");
    for (auto _ : state) {
        auto package = controller->makeFileWrapper();
        if (!package) {
            state.SkipWithError("the document did not write");
            break;
        }
        DocumentContainer::write(*package, path, format);
    }
    std::filesystem::remove_all(path);
}

void openDocument(benchmark::State& state, DocumentContainer::Format format)
{
    platform::UndoManager undo(platform::UndoManager::GroupsByEvent::No);
    auto source = thousandShapeDocument(undo);
    const auto path = benchPath("open");
    std::optional<platform::FileWrapper> package;
    if (source) {
        if (auto made = source->makeFileWrapper())
            package = std::move(*made);
    }
    if (!package) {
        state.SkipWithError("the document did not build");
        return;
    }
    DocumentContainer::write(*package, path, format);
    for (auto _ : state) {
        const auto contents = DocumentContainer::read(path);
        auto controller = OrvaneCore::OrvaneModelController::create(&undo);
        if (!controller->read(contents.package, {}))
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(controller);
    }
    std::filesystem::remove_all(path);
}

void saveSingleFile(benchmark::State& state)
{
    saveDocument(state, DocumentContainer::Format::singleFile);
}
void saveFolder(benchmark::State& state)
{
    saveDocument(state, DocumentContainer::Format::directory);
}
void openSingleFile(benchmark::State& state)
{
    openDocument(state, DocumentContainer::Format::singleFile);
}
void openFolder(benchmark::State& state)
{
    openDocument(state, DocumentContainer::Format::directory);
}

BENCHMARK(saveSingleFile)->Unit(benchmark::kMillisecond);
BENCHMARK(saveFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(openSingleFile)->Unit(benchmark::kMillisecond);
BENCHMARK(openFolder)->Unit(benchmark::kMillisecond);

} // namespace
