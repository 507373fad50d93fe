// Imports one to three SVG files as the master weights of one symbol: the file nearest the regular
// weight becomes the shapes, and the others give those shapes their outlines at the ultralight and
// black weights, shape by shape in document order. A weight is read from a file's name ("_wght"
// and a number, as in "arrow_wght700"); a file without one counts as regular.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Data.h"
#include "vector-scene/VectorScene.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

class OrvaneVectorImportMapper;

class MultiWeightImportError : public std::exception {
public:
    explicit MultiWeightImportError(std::string message)
        : m_message(std::move(message))
    {
    }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

struct MultiWeightSVGImporter {
    MultiWeightSVGImporter() = delete;

    // A file name and its contents.
    using File = std::pair<std::string, platform::Data>;

    // The weight the name without its extension announces ("_wght700", "-Bold", "thin"); none
    // without one.
    static std::optional<int> weightHint(const std::string& fileName);
    // The master a weight value stands for: the nearest of 100, 400 and 900.
    static OrvaneCore::Weight master(int weightValue);
    // "untitled" without files; else the name, without extension and weight hint, of the file
    // nearest regular.
    static std::string suggestedName(const std::vector<File>& files);

    // The created roots; the warnings of every file are appended. Throws MultiWeightImportError
    // when no file or more than three are given, two stand for the same master, or the regular
    // one cannot be read; nothing is created then. Whatever fails once objects exist removes them
    // before the error passes on.
    static std::vector<KQFile::ModelID> import(const std::vector<File>& files,
        OrvaneCore::OrvaneModelController& controller, const KQFile::ObjectDictionary& destination,
        KQCanvasCore::BaseLayoutEngine& engine, bool inferHierarchy, bool strokeWidthsVaryPerWeight,
        std::vector<std::string>& warnings);

    // Deletes what the mapper created, shapes first, so that a failed import leaves the document
    // as it was.
    static void removeCreatedObjects(
        OrvaneCore::OrvaneModelController& controller, const OrvaneVectorImportMapper& mapper);

private:
    static std::vector<KQFile::ModelID> importWeights(
        const std::map<OrvaneCore::Weight, const File*>& byMaster, const File& base,
        const KQVectorScene::VectorScene& baseScene, OrvaneVectorImportMapper& mapper,
        OrvaneCore::OrvaneModelController& controller, KQCanvasCore::BaseLayoutEngine& engine,
        std::vector<std::string>& warnings);
};

} // namespace OrvaneAppKit
