// Opening and saving a document of 1,000 shapes in both container forms: the single zip file and
// the folder package, each from the model to the disk and back, and the check opening adds that it
// saves back; the autosave of the editor's
// 1,000-icon drag document split into its main thread's part (the package built from the live
// model) and its worker's (packing and writing it); and opening hostile documents and the largest
// ones the limits allow.
#include "IconDragDocument.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UndoManager.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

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

// What opening adds to the read: the document encoded as a save would encode it and measured
// against the limits, so that a file that opens also saves back.
void openCheckThatItSavesBack(benchmark::State& state)
{
    platform::UndoManager undo(platform::UndoManager::GroupsByEvent::No);
    auto controller = thousandShapeDocument(undo);
    if (!controller) {
        state.SkipWithError("the document did not read");
        return;
    }
    const auto path = benchPath("check");
    for (auto _ : state) {
        auto package = controller->makeFileWrapper();
        if (!package) {
            state.SkipWithError("the document did not write");
            break;
        }
        DocumentContainer::checkSavesBack(*package, path, DocumentContainer::Format::singleFile);
        benchmark::DoNotOptimize(package);
    }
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
BENCHMARK(openCheckThatItSavesBack)->Unit(benchmark::kMillisecond);

// What an autosave of the 1,000 stroked icons reads of the live model on the main thread.
void autosavePackageOnTheMainThread(benchmark::State& state)
{
    const OrvaneBench::IconDragDocument document(true, true);
    for (auto _ : state) {
        auto package = document.controller->makeFileWrapper();
        if (!package) {
            state.SkipWithError("the document did not write");
            break;
        }
        benchmark::DoNotOptimize(package);
    }
}

// And what is left to the worker: packing that package into the single file and writing it.
void autosaveWriteOnAWorker(benchmark::State& state)
{
    const OrvaneBench::IconDragDocument document(true, true);
    auto package = document.controller->makeFileWrapper();
    if (!package) {
        state.SkipWithError("the document did not write");
        return;
    }
    const auto path = benchPath("autosave");
    for (auto _ : state)
        DocumentContainer::write(*package, path, DocumentContainer::Format::singleFile);
    std::filesystem::remove_all(path);
}

BENCHMARK(autosavePackageOnTheMainThread)->Unit(benchmark::kMillisecond);
BENCHMARK(autosaveWriteOnAWorker)->Unit(benchmark::kMillisecond);

} // namespace

// Hostile and largest-allowed documents: how long a refusal or an open takes, and the process's
// peak resident memory after it (run each on its own, --benchmark_filter=<name>, for a figure of
// that case alone). The files are written once, streamed to disk so that making them costs
// little memory.
namespace hostile {

// Writes a zip entry by entry, each deflated (or stored when empty) as it streams.
class StreamedZip {
public:
    explicit StreamedZip(const std::filesystem::path& path)
        : m_file(std::fopen(path.c_str(), "wb"))
    {
    }
    ~StreamedZip() { finish(); }

    // `fill` gives the entry's bytes piece by piece (an empty piece ends it).
    template<typename Fill> void add(const std::string& name, Fill fill)
    {
        const long offset = std::ftell(m_file);
        writeLocalHeader(name, 0, 0, 0);
        z_stream stream {};
        deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        std::uint32_t crc = crc32(0, nullptr, 0);
        std::uint64_t size = 0;
        std::uint64_t compressed = 0;
        std::vector<unsigned char> out(1 << 16);
        for (std::string piece = fill();; piece = fill()) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
            size += piece.size();
            stream.next_in = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_in = static_cast<uInt>(piece.size());
            const int flush = piece.empty() ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                deflate(&stream, flush);
                const std::size_t produced = out.size() - stream.avail_out;
                std::fwrite(out.data(), 1, produced, m_file);
                compressed += produced;
            } while (stream.avail_out == 0);
            if (piece.empty())
                break;
        }
        deflateEnd(&stream);
        const long end = std::ftell(m_file);
        std::fseek(m_file, offset, SEEK_SET);
        writeLocalHeader(name, crc, static_cast<std::uint32_t>(compressed), static_cast<std::uint32_t>(size));
        std::fseek(m_file, end, SEEK_SET);
        m_entries.push_back({name, crc, static_cast<std::uint32_t>(compressed),
            static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(offset)});
    }

    void finish()
    {
        if (!m_file)
            return;
        const long start = std::ftell(m_file);
        for (const Entry& entry : m_entries) {
            put32(0x02014b50);
            put16(20);
            put16(20);
            put16(0);
            put16(8);
            put16(0);
            put16(0x21);
            put32(entry.crc);
            put32(entry.compressed);
            put32(entry.size);
            put16(static_cast<std::uint16_t>(entry.name.size()));
            put16(0);
            put16(0);
            put16(0);
            put16(0);
            put32(0);
            put32(entry.offset);
            std::fwrite(entry.name.data(), 1, entry.name.size(), m_file);
        }
        const long end = std::ftell(m_file);
        const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(m_entries.size(), 0xFFFF));
        put32(0x06054b50);
        put16(0);
        put16(0);
        put16(count);
        put16(count);
        put32(static_cast<std::uint32_t>(end - start));
        put32(static_cast<std::uint32_t>(start));
        put16(0);
        std::fclose(m_file);
        m_file = nullptr;
    }

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint32_t compressed;
        std::uint32_t size;
        std::uint32_t offset;
    };

    void put16(std::uint16_t value)
    {
        const unsigned char bytes[] {
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
        std::fwrite(bytes, 1, 2, m_file);
    }
    void put32(std::uint32_t value)
    {
        put16(static_cast<std::uint16_t>(value));
        put16(static_cast<std::uint16_t>(value >> 16));
    }
    void writeLocalHeader(
        const std::string& name, std::uint32_t crc, std::uint32_t compressed, std::uint32_t size)
    {
        put32(0x04034b50);
        put16(20);
        put16(0);
        put16(8);
        put16(0);
        put16(0x21);
        put32(crc);
        put32(compressed);
        put32(size);
        put16(static_cast<std::uint16_t>(name.size()));
        put16(0);
        std::fwrite(name.data(), 1, name.size(), m_file);
    }

    std::FILE* m_file;
    std::vector<Entry> m_entries;
};

// `total` bytes of one character, in pieces of a megabyte.
auto repeated(char character, std::uint64_t total)
{
    return [character, left = total]() mutable {
        const std::uint64_t size = std::min<std::uint64_t>(left, 1 << 20);
        left -= size;
        return std::string(static_cast<std::size_t>(size), character);
    };
}

auto once(std::string text)
{
    return [text = std::move(text), given = false]() mutable {
        if (given)
            return std::string();
        given = true;
        return text;
    };
}

double peakMegabytes()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Opens the document as the editor does, container then model; refusals are what is expected of
// the hostile ones.
void open(benchmark::State& state, const std::filesystem::path& path, bool mayOpen)
{
    platform::UndoManager undo(platform::UndoManager::GroupsByEvent::No);
    for (auto _ : state) {
        try {
            const auto contents = DocumentContainer::read(path);
            auto controller = OrvaneCore::OrvaneModelController::create(&undo);
            const bool read = controller->read(contents.package, {}).has_value();
            if (!mayOpen)
                state.SkipWithError("a hostile document was not refused");
            benchmark::DoNotOptimize(read);
        } catch (const platform::DocumentError& error) {
            if (mayOpen)
                state.SkipWithError(error.what());
        }
    }
    state.counters["peakMB"] = peakMegabytes();
    std::filesystem::remove_all(path);
}

const std::string emptyDocument = R"({"objects":{},"settings":{},"version":13})";

void sparseFolder(benchmark::State& state)
{
    const auto path = benchPath("sparse");
    std::filesystem::create_directories(path / "content");
    std::ofstream(path / "data.json") << emptyDocument;
    std::ofstream(path / "content" / "large");
    std::filesystem::resize_file(
        path / "content" / "large", static_cast<std::uintmax_t>(state.range(0)) << 30);
    open(state, path, false);
}

void whitespaceData(benchmark::State& state)
{
    const auto path = benchPath("whitespace");
    {
        StreamedZip zip(path);
        zip.add("mimetype", once(DocumentContainer::mimeType));
        zip.add("data.json", repeated(' ', std::uint64_t {1} << 30));
    }
    open(state, path, false);
}

void manyAttachments(benchmark::State& state)
{
    const auto path = benchPath("attachments");
    {
        StreamedZip zip(path);
        zip.add("mimetype", once(DocumentContainer::mimeType));
        zip.add("data.json", once(emptyDocument));
        for (int i = 0; i < state.range(0); ++i)
            zip.add("content/" + std::to_string(i), repeated('x', 100'000));
    }
    open(state, path, state.range(0) * 100'000 < (std::int64_t {128} << 20));
}

void millionEntries(benchmark::State& state)
{
    const auto path = benchPath("million");
    {
        StreamedZip zip(path);
        zip.add("mimetype", once(DocumentContainer::mimeType));
        zip.add("data.json", once(emptyDocument));
        for (int i = 0; i < 1'000'000; ++i)
            zip.add("content/" + std::to_string(i), once(""));
    }
    open(state, path, false);
}

// A data.json of the given megabytes (8: the largest allowed) of the JSON that costs most memory
// once parsed: empty objects.
void largestDataFile(benchmark::State& state)
{
    const auto path = benchPath("largest-data");
    {
        StreamedZip zip(path);
        zip.add("mimetype", once(DocumentContainer::mimeType));
        const std::string head = R"({"objects":{"ShapeModel":[{})";
        const std::uint64_t total = (static_cast<std::uint64_t>(state.range(0)) << 20) - 64;
        zip.add("data.json", [&, left = total - head.size(), started = false, ended = false]() mutable {
            if (!started) {
                started = true;
                return head;
            }
            if (left == 0) {
                if (ended)
                    return std::string();
                ended = true;
                return std::string(R"(]},"settings":{},"version":13})");
            }
            const std::uint64_t pieces = std::min<std::uint64_t>(left / 3, 1 << 18);
            left = pieces == 0 ? 0 : left - pieces * 3;
            std::string text;
            for (std::uint64_t i = 0; i < pieces; ++i)
                text += ",{}";
            return text.empty() ? std::string(" ") : text;
        });
    }
    open(state, path, true);
}

BENCHMARK(sparseFolder)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(whitespaceData)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(manyAttachments)->Arg(9'990)->Arg(1'300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(millionEntries)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(largestDataFile)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace hostile
