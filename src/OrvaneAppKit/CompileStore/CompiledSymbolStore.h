// The compiled symbol of every alternate of one document, kept up to date in the background. Each
// model change (and each change of the output settings) re-arms a 0.25 s delay on the main queue;
// the pass that follows snapshots every alternate on the main thread, the edited one first, and
// compiles them in parallel on the compile executor. A generation counter decides which results
// count: a result is accepted only while the pass that made it is current, so a stale compile never
// replaces a newer one. Each accepted result is announced on didChange with its alternate.
// Main thread only; lives in a std::shared_ptr (create()).
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsWarmer.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/ScheduledWork.h"
#include "platform/foundation/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

class CompiledSymbolStore : public std::enable_shared_from_this<CompiledSymbolStore> {
    struct CreationToken { };

public:
    static constexpr double debounceSeconds = 0.25;

    // Document keys whose changes never alter a compile.
    static const std::set<std::string, std::less<>>& ignoredDocumentKeys();

    CompiledSymbolStore(CreationToken, std::weak_ptr<CompiledSymbolHost> host);
    ~CompiledSymbolStore();
    // Subscribes to the host's model and the output settings and schedules the first refresh.
    static std::shared_ptr<CompiledSymbolStore> create(const std::shared_ptr<CompiledSymbolHost>& host);
    // The host's store, made and kept in its slot when it has none.
    static std::shared_ptr<CompiledSymbolStore> of(const std::shared_ptr<CompiledSymbolHost>& host);

    // An alternate's result was accepted, or its masters written.
    platform::Signal<const KQFile::ModelID&>& didChange() { return m_didChange; }
    // isBusy() changed.
    platform::Signal<>& refreshStateDidChange() { return m_refreshStateDidChange; }

    void scheduleRefresh();
    void refresh();
    void close();

    std::shared_ptr<CompiledSymbol> symbol(const KQFile::ModelID& alternate) const;
    bool isUpToDate(const KQFile::ModelID& alternate) const;
    void requestWrite(const KQFile::ModelID& alternate);

    // Waiting for the delay, compiling, or writing masters.
    bool isBusy() const { return m_postedRefreshing; }
    bool isClosed() const { return m_isClosed; }
    std::int64_t generation() const { return m_generation; }
    std::int64_t lastRefreshJobCount() const { return m_lastRefreshJobCount; }
    std::size_t resultCount() const { return m_results.size(); }
    const std::shared_ptr<OrvaneCore::ShapeProductCache>& productCache() const { return m_productCache; }
    const OrvaneCore::SnapshotShapeCache& snapshotShapes() const { return m_snapshotShapes; }
    const std::shared_ptr<InnerFilletsWarmer>& filletWarmer() const { return m_filletWarmer; }

private:
    struct Result {
        std::int64_t generation = 0;
        std::shared_ptr<CompiledSymbol> symbol;
    };

    void subscribe(const CompiledSymbolHost& host);
    void accept(std::shared_ptr<CompiledSymbol> symbol, std::int64_t generation);
    void finishPass(std::int64_t generation, bool lostResults);
    void updateRefreshState();

    std::weak_ptr<CompiledSymbolHost> m_host;
    platform::Signal<const KQFile::ModelID&> m_didChange;
    platform::Signal<> m_refreshStateDidChange;
    std::vector<platform::Cancellable> m_cancellables;
    platform::ScheduledWork m_pending;
    bool m_hasPending = false;
    std::shared_ptr<platform::CancellationSource> m_task;
    std::int64_t m_generation = 0;
    std::unordered_map<KQFile::ModelID, Result> m_results;
    bool m_postedRefreshing = false;
    std::int64_t m_lastRefreshJobCount = 0;
    std::shared_ptr<OrvaneCore::ShapeProductCache> m_productCache;
    // The shapes the passes captured, shared by the next pass's snapshots while they are unchanged.
    OrvaneCore::SnapshotShapeCache m_snapshotShapes;
    std::shared_ptr<InnerFilletsWarmer> m_filletWarmer;
    std::map<const CompiledSymbol*, std::shared_ptr<CompiledSymbol>> m_mastersInFlight;
    bool m_isClosed = false;
};

} // namespace OrvaneAppKit
