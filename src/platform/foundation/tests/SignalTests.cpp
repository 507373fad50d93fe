#include "platform/foundation/Signal.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Cancellable;
using platform::Signal;

TEST(SignalTest, DeliversArgumentsInConnectionOrderWhileConnected)
{
    Signal<const std::string&, int> signal;
    std::vector<std::string> seen;
    auto first = signal.connect(
        [&](const std::string& text, int n) { seen.push_back("1" + text + std::to_string(n)); });
    std::optional<Cancellable> second = signal.connect(
        [&](const std::string& text, int n) { seen.push_back("2" + text + std::to_string(n)); });

    signal.send("a", 1);
    second.reset();
    signal.send("b", 2);
    Cancellable moved = std::move(first);
    signal.send("c", 3);
    moved.cancel();
    signal.send("d", 4);

    EXPECT_EQ(seen, (std::vector<std::string> {"1a1", "2a1", "1b2", "1c3"}));
    EXPECT_EQ(signal.connectionCount(), 0u);
}

TEST(SignalTest, SlotsMayDisconnectThemselvesAndOthersAndConnectDuringEmission)
{
    Signal<> signal;
    std::vector<std::string> seen;
    std::optional<Cancellable> first;
    std::optional<Cancellable> second;
    std::optional<Cancellable> added;
    first = signal.connect([&] {
        seen.push_back("first");
        // Destroys the very slot that is running: its captures must stay valid until it returns.
        first.reset();
        second.reset();
        added = signal.connect([&] { seen.push_back("added"); });
        seen.push_back("first still running");
    });
    second = signal.connect([&] { seen.push_back("second"); });

    signal.send();
    EXPECT_EQ(seen, (std::vector<std::string> {"first", "first still running"}));
    signal.send();
    EXPECT_EQ(seen, (std::vector<std::string> {"first", "first still running", "added"}));
}

TEST(SignalTest, NestedEmissionIsDeliveredAtOnce)
{
    Signal<int> signal;
    std::vector<std::string> seen;
    auto outer = signal.connect([&](int depth) {
        seen.push_back("outer" + std::to_string(depth));
        if (depth == 0)
            signal.send(1);
    });
    auto inner = signal.connect([&](int depth) { seen.push_back("inner" + std::to_string(depth)); });

    signal.send(0);
    EXPECT_EQ(seen, (std::vector<std::string> {"outer0", "outer1", "inner1", "inner0"}));
}

TEST(SignalTest, SenderMayDieDuringEmissionAndBeforeItsConnections)
{
    struct Sender {
        Signal<const int&> changed;
        int value = 7;
    };
    auto sender = std::make_unique<Sender>();
    std::vector<int> seen;
    auto killer = sender->changed.connect([&](const int& value) {
        seen.push_back(value);
        sender.reset();
    });
    // Would read the destroyed sender's value if the emission went on.
    auto late = sender->changed.connect([&](const int& value) { seen.push_back(value); });

    sender->changed.send(sender->value);
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(seen, std::vector<int> {7});

    // Both connections outlive the signal; ending them does nothing.
    killer.cancel();
    EXPECT_FALSE(killer.isActive());
}

} // namespace
