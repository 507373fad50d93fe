// The vendored icons that come in three weights (Material Symbols at 100, 400 and 700; Phosphor
// thin, regular and bold), each as its three files named so that the file-name hint finds every
// weight, lightest first.
#pragma once

#include "platform/foundation/Data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneAppKit::Testing {

struct WeightedIcon {
    std::string label;
    // The name the import is given and the file it reads, ultralight, regular, black.
    std::vector<std::pair<std::string, std::filesystem::path>> files;
};

inline std::vector<WeightedIcon> vendoredWeightedIcons()
{
    const std::filesystem::path fixtures(ORVANE_FIXTURES_DIR);
    std::vector<WeightedIcon> icons;
    const auto material = fixtures / "icons" / "material-symbols-weights";
    for (const auto& entry : std::filesystem::directory_iterator(material / "400")) {
        const std::string name = entry.path().stem().string();
        icons.push_back({"material " + name,
            {{name + "_wght100.svg", material / "100" / (name + ".svg")},
                {name + "_wght400.svg", material / "400" / (name + ".svg")},
                {name + "_wght700.svg", material / "700" / (name + ".svg")}}});
    }
    const auto phosphor
        = fixtures / "icon-sources" / "phosphor" / "phosphor-icons" / "core" / "main" / "assets";
    for (const auto& entry : std::filesystem::directory_iterator(phosphor / "regular")) {
        const std::string name = entry.path().stem().string();
        icons.push_back({"phosphor " + name,
            {{name + "-thin.svg", phosphor / "thin" / (name + "-thin.svg")},
                {name + ".svg", phosphor / "regular" / (name + ".svg")},
                {name + "-bold.svg", phosphor / "bold" / (name + "-bold.svg")}}});
    }
    std::ranges::sort(icons, {}, &WeightedIcon::label);
    return icons;
}

inline platform::Data fileData(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return platform::dataFromString(
        std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

} // namespace OrvaneAppKit::Testing
