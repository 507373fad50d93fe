// The thresholds of the canvas's variable-colour preview: when the preview applies (variable colour
// on with the colour style, an active alternate and some value-driven step), the table of each
// step shape's threshold taken from the alternate's compiled symbol, and a generation counter that
// drops a result arriving after a newer request.
#pragma once

#include "KQFile/ModelCollectionChange.h"
#include "KQFile/ModelID.h"
#include "platform/foundation/Cancellable.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class DocumentModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class CompiledSymbol;
class CompiledSymbolStore;
class OrvaneViewModel;

class VariablePreviewThresholds {
public:
    using Table = std::unordered_map<KQFile::ModelID, double>;

    // Follows the document's variable-colour settings while the view model is not itself changing
    // the model; the store, when given, is asked to compile again after such a change.
    explicit VariablePreviewThresholds(
        OrvaneViewModel& viewModel, std::shared_ptr<CompiledSymbolStore> store = nullptr);
    VariablePreviewThresholds(const VariablePreviewThresholds&) = delete;
    VariablePreviewThresholds& operator=(const VariablePreviewThresholds&) = delete;

    std::int64_t generation() const { return m_generation; }
    // The active alternate while the preview applies.
    std::shared_ptr<OrvaneCore::AlternateModel> previewAlternate() const;
    // A step shape, or a step group or clip mask that overrides its children's colours with a colour.
    bool documentHasValueDrivenSteps() const;

    // After a finished compile: only the preview alternate's result counts.
    void update(const CompiledSymbol& symbol);
    // From the store's current result, or compiled at once when there is none.
    void refresh();
    // False, changing nothing, for a generation that is not the current one. A table equal to the
    // engine's is not stored again, so that nothing redraws for nothing.
    bool apply(const Table& table, std::int64_t generation);

    static bool changeAffectsPreview(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change);

private:
    void documentsDidChange(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change);

    OrvaneViewModel& m_viewModel;
    std::shared_ptr<CompiledSymbolStore> m_store;
    std::int64_t m_generation = 0;
    std::vector<platform::Cancellable> m_cancellables;
};

} // namespace OrvaneAppKit
