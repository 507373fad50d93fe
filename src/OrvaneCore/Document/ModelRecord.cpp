#include "OrvaneCore/Document/ModelRecord.h"

#include "platform/foundation/CodingPath.h"

#include <atomic>

namespace OrvaneCore::recordDetail {

void reportRefusedJSON(std::string_view key, std::string_view typeName, const platform::EncodingError& error)
{
    KQFile::KQValueCoding::reportDiagnostic("encoding '" + std::string(key) + "' (" + std::string(typeName)
        + ") failed: " + error.debugDescription() + "; the stored value was kept");
}

std::uint64_t nextRevision()
{
    static std::atomic<std::uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace OrvaneCore::recordDetail
