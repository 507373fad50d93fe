// The background compile's result for one alternate: its layers, the compiler's advisories, whether
// its weights differ in point structure, and the template masters, written at most once and kept.
// Nothing changes after creation but the written masters, which the symbol's own lock guards; the
// writer runs outside the lock and the first list stored wins, so every caller sees the same one.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class CompiledSymbol {
public:
    using Masters = std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>;
    using MasterWriter = std::function<Masters(const OrvaneCore::SFSymbolExporter::MasterInput&)>;

    CompiledSymbol(KQFile::ModelID alternateID,
        std::shared_ptr<const OrvaneCore::SnapshotAlternate> alternate,
        std::vector<OrvaneCore::CompiledSFLayer> layers, std::vector<std::string> advisories,
        bool pointStructureDiverges, std::optional<OrvaneCore::SFSymbolExporter::MasterInput> input,
        MasterWriter write);

    const KQFile::ModelID& alternateID() const { return m_alternateID; }
    const std::shared_ptr<const OrvaneCore::SnapshotAlternate>& alternate() const { return m_alternate; }
    const std::vector<OrvaneCore::CompiledSFLayer>& layers() const { return m_layers; }
    const std::vector<std::string>& advisories() const { return m_advisories; }
    bool pointStructureDiverges() const { return m_pointStructureDiverges; }
    // Absent when the alternate compiled to no layers.
    const std::optional<OrvaneCore::SFSymbolExporter::MasterInput>& input() const { return m_input; }

    // The masters once written; any thread.
    std::optional<Masters> written() const;
    // Whether they are, without copying them; any thread.
    bool isWritten() const;
    // The written masters, writing them first when needed; nothing without input. Any thread.
    std::optional<Masters> writeIfNeeded();

private:
    const KQFile::ModelID m_alternateID;
    const std::shared_ptr<const OrvaneCore::SnapshotAlternate> m_alternate;
    const std::vector<OrvaneCore::CompiledSFLayer> m_layers;
    const std::vector<std::string> m_advisories;
    const bool m_pointStructureDiverges;
    const std::optional<OrvaneCore::SFSymbolExporter::MasterInput> m_input;
    const MasterWriter m_write;
    mutable std::mutex m_lock;
    std::optional<Masters> m_written;
};

} // namespace OrvaneAppKit
