/*
 * Holds one alternate's compile result and creates its masters on demand, with the lock covering
 * only the stored list.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"

namespace OrvaneAppKit {

CompiledSymbol::CompiledSymbol(KQFile::ModelID alternateID,
    std::shared_ptr<const OrvaneCore::SnapshotAlternate> alternate,
    std::vector<OrvaneCore::CompiledSFLayer> layers, std::vector<std::string> advisories,
    bool pointStructureDiverges, std::optional<OrvaneCore::SFSymbolExporter::MasterInput> input,
    MasterWriter write)
    : m_alternateID(std::move(alternateID))
    , m_alternate(std::move(alternate))
    , m_layers(std::move(layers))
    , m_advisories(std::move(advisories))
    , m_pointStructureDiverges(pointStructureDiverges)
    , m_input(std::move(input))
    , m_write(std::move(write))
{
}

std::optional<CompiledSymbol::Masters> CompiledSymbol::written() const
{
    std::lock_guard lock(m_lock);
    return m_written;
}

bool CompiledSymbol::isWritten() const
{
    std::lock_guard lock(m_lock);
    return m_written.has_value();
}

std::optional<CompiledSymbol::Masters> CompiledSymbol::writeIfNeeded()
{
    // The input is const, so it is read without the lock.
    if (!m_input)
        return std::nullopt;
    {
        std::lock_guard lock(m_lock);
        if (m_written)
            return m_written;
    }
    // Without a writer the result is an empty list, which still counts as written.
    auto masters = m_write ? m_write(*m_input) : Masters {};
    std::lock_guard lock(m_lock);
    // Checked again because another thread may have stored its list while this writer ran; the
    // later list is dropped and the stored one returned.
    if (!m_written)
        m_written = std::move(masters);
    return m_written;
}

} // namespace OrvaneAppKit
