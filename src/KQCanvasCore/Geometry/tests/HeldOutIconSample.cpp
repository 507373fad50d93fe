#include "HeldOutIconSample.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace KQCanvasCore::TestSupport {

std::vector<IconOutline> heldOutIconSample(std::initializer_list<const char*> sets)
{
    namespace fs = std::filesystem;
    const fs::path heldOut = fs::path(ORVANE_FIXTURES_DIR) / "icons" / "held-out";
    std::vector<IconOutline> icons;
    for (const char* set : sets) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(heldOut / set)) {
            if (entry.path().extension() == ".svg")
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (std::size_t k = 0; k < files.size(); k += 3) {
            if (auto icon = loadIcon(std::string("held-out/") + set + "/" + files[k].filename().string()))
                icons.push_back(std::move(*icon));
        }
    }
    return icons;
}

} // namespace KQCanvasCore::TestSupport
