// Runs one test of this very program again, alone, in a child process, and reports what the child's
// own accounting says it cost: how far its peak resident memory (getrusage in the child, as the
// kernel keeps it) rose while the test ran, above the peak it had reached before, so that a test
// bounds one operation apart from all the parent holds and from the program's own start. The child test is a
// DISABLED_ test that does the work when the parent asks for it, reading what it needs from the environment
// and leaving its answer with reportToParent().
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace OrvaneTestSupport {

struct ChildTestRun {
    // Whether the child ended by itself, reporting; false when it crashed, or when it passed the
    // ceiling and was stopped (then `stoppedAtCeiling`).
    bool reported = false;
    bool stoppedAtCeiling = false;
    // What the child reported.
    std::string answer;
    // The child's peak resident memory when the measured work began, and when it ended.
    long startKiB = 0;
    long peakKiB = 0;

    long growthKiB() const { return peakKiB - startKiB; }
};

// Runs `test` ("Suite.DISABLED_Name") of this program with the variables added to its environment;
// a child whose resident memory passes `ceilingKiB` is stopped, so that a regression costs the suite
// no more than that.
ChildTestRun runTestInChild(const std::string& test,
    const std::vector<std::pair<std::string, std::string>>& environment, long ceilingKiB);

// In the child: whether this run was asked for by runTestInChild.
bool isChildTestRun();
// In the child: the variable the parent set.
std::string childVariable(const std::string& name);
// In the child: notes the peak resident memory so far, as the start of what is measured.
void markChildStart();
// In the child: leaves the answer and the peak resident memory since markChildStart for the parent.
void reportToParent(const std::string& answer);

} // namespace OrvaneTestSupport
