// A bound on the work of path booleans, counted in pairs of segments examined rather than in time
// so that the same input always gives the same result. Readers of outside artwork set one per
// operation and one per page or document: a hostile file then costs at most a known amount of work.
//
// A budget takes effect for the booleans run on its thread while a Scope of it lives. Once it is
// spent, the booleans stop looking for crossings and finish quickly with an incomplete result,
// which the caller must discard; exhausted() says whether that happened.
#pragma once

#include <cstdint>

namespace KQCanvasCore {

class BooleanWorkBudget {
public:
    // Work spent on this budget is also spent on the enclosing one (a page's budget around an
    // operation's), and the budget runs out when either does.
    explicit BooleanWorkBudget(std::int64_t limit, BooleanWorkBudget* enclosing = nullptr);
    BooleanWorkBudget(const BooleanWorkBudget&) = delete;
    BooleanWorkBudget& operator=(const BooleanWorkBudget&) = delete;

    std::int64_t limit() const { return m_limit; }
    std::int64_t spent() const { return m_spent; }
    bool exhausted() const;
    // Counts the work; false once this budget or an enclosing one is exhausted.
    bool spend(std::int64_t pairs);

    // Makes a budget the one the booleans of this thread spend, until the scope ends and the
    // previous one (if any) is current again.
    class Scope {
    public:
        explicit Scope(BooleanWorkBudget& budget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BooleanWorkBudget* m_previous;
    };

    // Without a current budget the booleans are unbounded: spendCurrent always succeeds. Inline,
    // as the crossing searches ask them for nearly every pair of segments, mostly without a budget.
    static bool spendCurrent(std::int64_t pairs) { return !s_current || s_current->spend(pairs); }
    static bool currentExhausted() { return s_current && s_current->exhausted(); }
    // Whether a budget is current on this thread. Without one, work whose only outcome is what it
    // spends may be left out.
    static bool hasCurrent() { return s_current != nullptr; }

private:
    static inline thread_local BooleanWorkBudget* s_current = nullptr;

    std::int64_t m_limit;
    std::int64_t m_spent = 0;
    BooleanWorkBudget* m_enclosing;
};

// End points compared for equality or nearness, far cheaper than a pair of segments searched for
// crossings: this many count as one pair.
inline constexpr std::int64_t cheapComparisonsPerPair = 8;

} // namespace KQCanvasCore
