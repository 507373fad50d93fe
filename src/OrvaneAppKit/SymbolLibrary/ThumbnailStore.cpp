/*
 * Answers thumbnail requests from a map in memory and starts a provider call for the first request
 * of a key it lacks. Requests that arrive meanwhile wait in m_waiting, and the runner's completion
 * gives them all one answer. That completion reaches the store through a weak pointer to m_self,
 * so it does nothing once the store is gone.
 */
#include "OrvaneAppKit/SymbolLibrary/ThumbnailStore.h"

#include <cmath>
#include <cstdint>

namespace OrvaneAppKit {

using namespace KQIconSourceContract;

namespace {

std::string whole(double value)
{
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

} // namespace

ThumbnailStore::ThumbnailStore(std::shared_ptr<IconSourceProvider> provider,
    std::shared_ptr<ProviderCallRunner> runner, std::size_t limit)
    : m_provider(std::move(provider))
    , m_runner(std::move(runner))
    , m_limit(limit == 0 ? 1 : limit)
    , m_self(std::make_shared<ThumbnailStore*>(this))
{
}

ThumbnailStore::~ThumbnailStore()
{
    // Tells calls still running to stop; m_self is then released with the members, which cuts off
    // completions that come anyway.
    m_cancellation.cancel();
}

std::optional<std::string> ThumbnailStore::key(const IconID& id, const ThumbnailSpec& spec)
{
    // Has to precede whole(), since casting a NaN or an out-of-range double to an integer is
    // undefined.
    if (!spec.isUsable())
        return std::nullopt;
    return id.rawValue + "|" + whole(spec.pointSize.width) + "x" + whole(spec.pointSize.height) + "@"
        + whole(spec.scale);
}

std::optional<IconRendition> ThumbnailStore::cached(const IconID& id, const ThumbnailSpec& spec) const
{
    const auto text = key(id, spec);
    if (!text)
        return std::nullopt;
    const auto found = m_cache.find(*text);
    if (found == m_cache.end())
        return std::nullopt;
    return found->second;
}

void ThumbnailStore::thumbnail(const IconID& id, const ThumbnailSpec& spec, Completion completion)
{
    const auto text = key(id, spec);
    if (!text || !m_provider) {
        completion(std::nullopt);
        return;
    }
    if (const auto found = m_cache.find(*text); found != m_cache.end()) {
        completion(found->second);
        return;
    }
    auto& waiting = m_waiting[*text];
    waiting.push_back(std::move(completion));
    // The first waiter starts the fetch; a later one is answered by that fetch's completion.
    if (waiting.size() > 1)
        return;
    auto provider = m_provider;
    auto result = std::make_shared<IconRendition>();
    std::weak_ptr<ThumbnailStore*> self = m_self;
    m_runner->run(
        m_cancellation.token(),
        [provider, id, spec, result](
            const platform::CancellationToken& token) { *result = provider->thumbnail(id, spec, token); },
        [self, key = *text, result](std::exception_ptr error) {
            auto alive = self.lock();
            if (!alive)
                return;
            ThumbnailStore& store = **alive;
            // The list is taken out before its callbacks run, so a callback that asks again after
            // a failure starts a new fetch.
            auto waiting = std::move(store.m_waiting[key]);
            store.m_waiting.erase(key);
            std::optional<IconRendition> answer;
            if (!error) {
                // Copies the rendition into the cache before the next line moves it away.
                store.store(key, *result);
                answer = std::move(*result);
            }
            for (auto& completion : waiting)
                completion(answer);
        });
}

void ThumbnailStore::store(const std::string& key, IconRendition rendition)
{
    // A key that is merely overwritten keeps its old place, so m_order holds no key twice.
    if (m_cache.insert_or_assign(key, std::move(rendition)).second)
        m_order.push_back(key);
    while (m_cache.size() > m_limit && !m_order.empty()) {
        m_cache.erase(m_order.front());
        m_order.pop_front();
    }
}

} // namespace OrvaneAppKit
