// Turns the compiled layers of one alternate into one Android vector drawable per master weight
// for one rendering mode: one transform fits the drawn artwork of all three weights into the 24dp
// viewport, and what the format cannot express is reported as warnings.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Template/AndroidVectorDrawableWriter.h"
#include "OrvaneCore/Values/PaletteColors.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class AlternateModel;

struct AndroidVectorDrawableExporter {
    struct File {
        // A bare resource file name such as ic_star_fill_regular.xml: only a-z, 0-9, "_" and the
        // extension, so it names a file directly inside whatever folder it is written to.
        std::string fileName;
        std::string xml;
    };

    SFSymbolCompiler compiler;
    AndroidVectorDrawableWriter writer;

    AndroidVectorDrawableExporter(SFSymbolCompiler compiler, AndroidVectorDrawableWriter writer)
        : compiler(std::move(compiler))
        , writer(writer)
    {
    }

    // The alternate captured (main thread) and compiled with the exporter's compiler, its warnings
    // first; then as for compiled layers, with the alternate's baseline and capline.
    std::vector<File> files(const std::shared_ptr<AlternateModel>& alternate, const std::string& symbolName,
        RenderMode mode, CompileSnapshotBuilder::Transform transform,
        CompileSnapshotBuilder::TextOutline textOutline, const PaletteColors& paletteColours,
        std::vector<std::string>& warnings) const;
    std::vector<File> files(const CompileSnapshot& snapshot, const std::string& symbolName, RenderMode mode,
        const PaletteColors& paletteColours, std::vector<std::string>& warnings) const;

    // The drawables of layers already compiled, ultralight, regular, black; baseline and capline
    // are the alternate's (y down). Empty, with a warning, when nothing is drawn in the mode;
    // layers empty at every weight are left out with a warning.
    std::vector<File> files(const std::vector<CompiledSFLayer>& layers, double baseline, double capline,
        const std::string& symbolName, RenderMode mode, const PaletteColors& paletteColours,
        std::vector<std::string>& warnings) const;

    // Lower case, a-z and 0-9 kept, other runs one "_" between kept characters, "symbol" when
    // nothing is left, "ic_" in front unless already there.
    static std::string resourceName(const std::string& symbolName);

    // The union of the path bounding boxes of what draws in the mode, at all three weights; null
    // when nothing does.
    static platform::Rect drawnBounds(const std::vector<CompiledSFLayer>& layers, RenderMode mode);

    // The one transform of all three drawables: the cap height made 18 viewport units tall and the
    // artwork centred, scaled down further (with a warning) when it would cross the edge margin.
    static std::optional<platform::AffineTransform> fitTransform(
        const platform::Rect& bounds, double baseline, double capline, std::vector<std::string>& warnings);

    // "Monochrome", "Hierarchical", "Palette", "Multicolor".
    static std::string_view modeName(RenderMode mode);
};

} // namespace OrvaneCore
