// The developer run that writes the twelve small documents the tool icons are drawn from: one
// document per tool, built from ordinary model objects so they open and compile like any other,
// written as "<tool>.orv" into a folder. The program runs it at launch when the setting
// "ORVGenerateToolIcons" names a folder, and ends with its status.
#pragma once

#include "OrvaneAppKit/CanvasItems/ToolKind.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

struct ToolIconSeed {
    ToolIconSeed() = delete;

    static constexpr const char* settingKey = "ORVGenerateToolIcons";

    // A controller without an undo manager holding the tool's document.
    static std::shared_ptr<OrvaneCore::OrvaneModelController> makeDocument(ToolKind tool);
    // Writes every tool's document into the folder (made with its parents), replacing what is
    // there, one line per file on `out`; the first failure stops the run with one line on `err`.
    // Answers the exit status: 0 after success, 1 after a failure.
    static int generate(
        const std::filesystem::path& folder, std::FILE* out = stdout, std::FILE* err = stderr);
};

} // namespace OrvaneAppKit
