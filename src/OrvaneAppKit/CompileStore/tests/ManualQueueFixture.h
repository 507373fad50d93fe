// Tests of background work run on the manual main queue: the fixture installs one for the test and
// puts the previous queue back after it; pumpUntil runs what background threads hand back until a
// condition holds.
#pragma once

#include "platform/foundation/ManualMainQueue.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace OrvaneAppKitTests {

class ManualQueueFixture : public ::testing::Test {
protected:
    ManualQueueFixture()
        : queue(std::make_shared<platform::ManualMainQueue>())
        , previous(platform::MainQueue::install(queue))
    {
    }
    ~ManualQueueFixture() override { platform::MainQueue::install(previous); }

    // True once the condition holds; false after ten seconds of waiting for it.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            queue->runUntilIdle();
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<platform::ManualMainQueue> queue;
    std::shared_ptr<platform::MainQueue> previous;
};

} // namespace OrvaneAppKitTests
