// Imports one to three SVG files as the master weights of one symbol. One file is an ordinary SVG
// import. With several, every file is read on its own first: its weight comes from its name
// ("_wght700", "-Bold") or, when the names do not tell, from how much ink it holds; the file of the
// regular weight (else the lightest) gives the shapes, and every other file gives each of them its
// outline and stroke width at that file's weight, matched shape by shape, and each group its
// placement there. Files that cannot be told apart or matched fail before the document is touched.
// Failures are returned, never thrown.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Data.h"
#include "vector-scene/VectorScene.h"

#include <expected>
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

// Why an import of SVG files failed, with the text shown to the user and, for some of the cases, a
// suggestion of what to do about it.
class MultiWeightImportError {
public:
    enum class Kind {
        // The SVG reader could not read a file; the description is the reader's own words.
        unreadable,
        tooManyFiles,
        nothingImportable,
        shapeCountMismatch,
        topologyMismatch,
        ambiguousWeightOrder,
        // The file would make more than an import may make (ImportBudget).
        tooComplex
    };

    static MultiWeightImportError unreadable(std::string readerMessage);
    static MultiWeightImportError tooManyFiles(std::size_t count);
    static MultiWeightImportError nothingImportable(std::string fileName);
    static MultiWeightImportError shapeCountMismatch(
        std::string nameA, std::size_t countA, std::string nameB, std::size_t countB);
    static MultiWeightImportError topologyMismatch(std::string nameA, std::string nameB);
    static MultiWeightImportError ambiguousWeightOrder(std::string nameA, std::string nameB);
    // `reason` as ImportBudget words it: "its outlines have more than 250,000 points".
    static MultiWeightImportError tooComplex(std::string fileName, std::string reason);

    Kind kind() const { return m_kind; }
    const std::string& description() const { return m_description; }
    // Empty for the cases without one.
    const std::string& recoverySuggestion() const { return m_recoverySuggestion; }

    // The same case with the same names and counts.
    friend bool operator==(const MultiWeightImportError& a, const MultiWeightImportError& b)
    {
        return a.m_kind == b.m_kind && a.m_description == b.m_description;
    }

private:
    MultiWeightImportError(Kind kind, std::string description, std::string recoverySuggestion = {})
        : m_kind(kind)
        , m_description(std::move(description))
        , m_recoverySuggestion(std::move(recoverySuggestion))
    {
    }

    Kind m_kind;
    std::string m_description;
    std::string m_recoverySuggestion;
};

struct MultiWeightSVGImporter {
    MultiWeightSVGImporter() = delete;

    // A file name and its contents.
    using File = std::pair<std::string, platform::Data>;

    // The weight the name without its extension announces ("_wght700", "-Bold", "thin"); none
    // without one.
    static std::optional<int> weightHint(const std::string& fileName);
    // The master a weight named in a file name stands for: up to 250 ultralight, from 600 black.
    static OrvaneCore::Weight master(int weightValue);
    // "untitled" without files; one file's name; for several, when every name has a weight, the
    // name without it of the file nearest regular, else the first file's name. Names are taken
    // without directory and extension.
    static std::string suggestedName(const std::vector<File>& files);

    // The created roots, none for no files; the warnings of the import that writes into the
    // document are appended. A file the SVG reader cannot read fails as unreadable; anything found
    // wrong before the regular file is imported leaves the document untouched, and whatever fails
    // after removes what was created before the error is returned. A file that would make more
    // than the import budget allows fails as tooComplex, each file counted on its own.
    static std::expected<std::vector<KQFile::ModelID>, MultiWeightImportError> import(
        const std::vector<File>& files, OrvaneCore::OrvaneModelController& controller,
        const KQFile::ObjectDictionary& destination, KQCanvasCore::BaseLayoutEngine& engine,
        bool inferHierarchy, bool strokeWidthsVaryPerWeight, std::vector<std::string>& warnings);

    // Deletes what the mapper created, shapes first, so that a failed import leaves the document
    // as it was.
    static void removeCreatedObjects(
        OrvaneCore::OrvaneModelController& controller, const OrvaneVectorImportMapper& mapper);
};

} // namespace OrvaneAppKit
