// The libFuzzer entry point for the single-file document container: the bytes are an .orv file,
// read with the limits a document open has. A container that reads is packed again and must read
// back as the same tree. Nothing may crash, hang, exhaust memory or reach outside the document.
// scripts/fuzz.sh runs it under libFuzzer.

#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// One file per process, rewritten for every input.
const std::filesystem::path& scratchFile()
{
    static const std::filesystem::path path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        return std::filesystem::path(folder) / "Fuzzed.orv";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& path = scratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    try {
        const auto contents = platform::DocumentContainer::read(path);
        const auto packed = platform::DocumentContainer::encodeArchive(contents.package, path);
        file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(packed.data(), 1, packed.size(), file) != packed.size()
            || std::fclose(file) != 0)
            std::abort();
        if (!(platform::DocumentContainer::read(path).package == contents.package))
            std::abort();
    } catch (const platform::DocumentError&) {
    }
    // Nothing may appear beside the document: no entry of it is ever written out.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path() != path)
            std::abort();
    return 0;
}
