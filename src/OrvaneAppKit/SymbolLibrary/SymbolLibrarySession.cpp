/*
 * Loads the icons of one provider page by page and keeps the grid's state in step. A new provider,
 * category or search text leads to reload(), which abandons pending work and asks for the first
 * page, while loadNextPage() goes on from the stored cursor. Both end in load(), where the
 * runner's work fills a shared page and the completion moves it into the state before the
 * callbacks run. Timers and completions hold only a weak pointer to the session, so they may fire
 * after it is gone.
 */
#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"

#include "icon-source-contract/IconSourceError.h"

#include "platform/foundation/MainQueue.h"

namespace OrvaneAppKit {

using namespace KQIconSourceContract;

namespace {

// The text shown for a failed first page: the contract's description for its own errors.
std::string messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const IconSourceFailure& failure) {
        return failure.what();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        // Reached for thrown values not derived from std::exception, which carry no text to show.
        return "The icon source failed.";
    }
}

// Cancellation comes in two forms, the platform's own exception and a contract failure of the
// cancelled kind. The pointer must not be null, since rethrowing a null one is undefined; the
// caller tests it first.
bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError&) {
        return true;
    } catch (const IconSourceFailure& failure) {
        return failure.error().kind == IconSourceError::Kind::cancelled;
    } catch (...) {
        return false;
    }
}

} // namespace

// m_self holds this object's address and is owned by the session alone, so locking a weak copy
// fails once the session is destroyed.
SymbolLibrarySession::SymbolLibrarySession(double debounceInterval, std::int64_t pageSize,
    std::int64_t prefetchThreshold, std::shared_ptr<ProviderCallRunner> runner)
    : m_debounceInterval(debounceInterval)
    , m_pageSize(pageSize)
    , m_prefetchThreshold(prefetchThreshold)
    , m_runner(std::move(runner))
    , m_self(std::make_shared<SymbolLibrarySession*>(this))
{
}

SymbolLibrarySession::~SymbolLibrarySession()
{
    cancelPageTask();
    m_debounceTask.cancel();
}

// A null provider is accepted and empties the grid. The style selections have to be in place
// before the reload, because the query is built from them.
void SymbolLibrarySession::setProvider(std::shared_ptr<IconSourceProvider> provider,
    IconSourceLatency latency, std::map<std::string, std::string> styleSelections)
{
    m_provider = std::move(provider);
    m_latency = latency;
    m_styleSelections = std::move(styleSelections);
    m_selectedCategoryID.reset();
    m_searchText.clear();
    reload();
}

void SymbolLibrarySession::setCategory(std::optional<IconCategoryID> category)
{
    if (category == m_selectedCategoryID)
        return;
    m_selectedCategoryID = std::move(category);
    reload();
}

void SymbolLibrarySession::setSearchText(std::string text)
{
    if (text == m_searchText)
        return;
    m_searchText = std::move(text);
    // Each change of text drops the timer of the one before, so a remote source is asked only once
    // typing has paused for the whole interval.
    m_debounceTask.cancel();
    if (m_latency != IconSourceLatency::remote) {
        reload();
        return;
    }
    std::weak_ptr<SymbolLibrarySession*> self = m_self;
    m_debounceTask = platform::MainQueue::shared()->after(m_debounceInterval, [self] {
        if (auto session = self.lock())
            (*session)->reload();
    });
}

void SymbolLibrarySession::cancelPageTask()
{
    if (m_pageTask)
        m_pageTask->cancel();
    m_pageTask.reset();
}

void SymbolLibrarySession::statusChanged()
{
    if (onStatusChange)
        onStatusChange();
}

void SymbolLibrarySession::reload()
{
    // Raised even when no provider is left, so a page still on its way cannot fill the emptied
    // grid.
    ++m_generation;
    cancelPageTask();
    // The reload already uses the current search text, so a waiting timer would only load the same
    // page again.
    m_debounceTask.cancel();
    if (!m_provider) {
        m_state = {};
        if (onReplace)
            onReplace();
        return;
    }
    // Entries and cursor stay until the new first page arrives, so the old icons remain in the
    // state. The next-page flag is cleared here because the abandoned load's completion will no
    // longer do it.
    m_state.isLoadingFirstPage = true;
    m_state.isLoadingNextPage = false;
    m_state.errorMessage.reset();
    statusChanged();
    load(std::nullopt);
}

void SymbolLibrarySession::loadNextPage()
{
    if (!m_provider || !m_state.nextCursor)
        return;
    m_state.isLoadingNextPage = true;
    statusChanged();
    load(m_state.nextCursor);
}

// With 100 entries and a threshold of 20, index 80 is the first to ask for more. The size is cast
// to a signed type because, with fewer entries than the threshold, an unsigned difference would
// wrap; the negative limit lets every index ask.
bool SymbolLibrarySession::shouldPrefetch(std::int64_t index) const
{
    return m_state.nextCursor && !m_state.isLoadingFirstPage && !m_state.isLoadingNextPage
        && index >= static_cast<std::int64_t>(m_state.entries.size()) - m_prefetchThreshold;
}

IconQuery SymbolLibrarySession::makeQuery(std::optional<IconPageCursor> cursor) const
{
    IconQuery query;
    // An empty text is left out of the query instead of being sent as an empty string, and so are
    // empty style selections below.
    if (!m_searchText.empty())
        query.text = m_searchText;
    query.categoryID = m_selectedCategoryID;
    query.cursor = std::move(cursor);
    query.pageSize = m_pageSize;
    if (!m_styleSelections.empty())
        query.styleSelections = m_styleSelections;
    return query;
}

void SymbolLibrarySession::load(std::optional<IconPageCursor> cursor)
{
    const bool firstPage = !cursor;
    const std::uint64_t generation = m_generation;
    // The work may run on another thread, so it captures the provider and a finished query instead
    // of the session. The page is shared with the completion, which reads it only after the work
    // has ended.
    auto provider = m_provider;
    auto query = makeQuery(std::move(cursor));
    auto page = std::make_shared<IconPage>();
    // A following page replaces the handle without cancelling: only a reload abandons a load.
    m_pageTask.emplace();
    std::weak_ptr<SymbolLibrarySession*> self = m_self;
    m_runner->run(
        m_pageTask->token(),
        [provider, query, page](
            const platform::CancellationToken& token) { *page = provider->icons(query, token); },
        [self, generation, firstPage, page](std::exception_ptr error) {
            auto alive = self.lock();
            if (!alive)
                return;
            SymbolLibrarySession& session = **alive;
            if (session.m_generation != generation || (error && isCancellation(error)))
                return;
            GridState& state = session.m_state;
            if (error) {
                if (firstPage) {
                    state.isLoadingFirstPage = false;
                    state.errorMessage = messageOf(error);
                } else {
                    // A failed following page shows no message and keeps the cursor, so the same
                    // page can be asked for again.
                    state.isLoadingNextPage = false;
                }
                session.statusChanged();
                return;
            }
            if (firstPage) {
                state = {std::move(page->icons), std::move(page->nextCursor), page->approximateTotal, false,
                    false, std::nullopt};
                if (session.onReplace)
                    session.onReplace();
            } else {
                // The callback gets a half-open range: 50 entries followed by a page of 30 are
                // reported as 50 and 80.
                const std::size_t start = state.entries.size();
                for (auto& icon : page->icons)
                    state.entries.push_back(std::move(icon));
                state.nextCursor = std::move(page->nextCursor);
                state.isLoadingNextPage = false;
                // A page that brings no total leaves the earlier one standing.
                if (page->approximateTotal)
                    state.approximateTotal = page->approximateTotal;
                if (session.onAppend)
                    session.onAppend({start, state.entries.size()});
            }
            session.statusChanged();
        });
}

std::string SymbolLibrarySession::emptyGridMessage(bool sourceSearchesText) const
{
    const bool invites = m_latency == KQIconSourceContract::IconSourceLatency::remote && m_searchText.empty()
        && !m_selectedCategoryID && sourceSearchesText;
    return invites ? "Search, or pick a set from the sidebar." : "No icons found.";
}

} // namespace OrvaneAppKit
