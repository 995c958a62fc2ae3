// The platform's serial queues when the system gives no thread: no block is lost, none runs out of
// order, and the queue does not stop for good.

#include "NSOperationQueue.h"
#include "ThreadStartFailure.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;
using viewertest::ScopedThreadStartFailure;

// The blocks' numbers in the order they ran.
class RunOrder {
public:
    std::function<void()> block(int number) {
        return [this, number] {
            std::lock_guard<std::mutex> lock(mutex_);
            ran_.push_back(number);
        };
    }
    std::vector<int> ran() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return ran_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int> ran_;
};

// The queue's thread hands itself over to the process-wide joiner as it ends; the joiner's own
// thread starts with the first thread handed over.
TEST(FinishedThreadsTest, AJoinerThatCannotStartIsStartedByTheNextThreadHandedOver) {
    // Declared first, so that a run of the whole program gets here before any queue has run.
    if (viewertest::threadsStarted() != 0) {
        GTEST_SKIP() << "the process-wide joiner may run already; this test needs a process of its own, "
                        "as ctest gives it";
    }
    RunOrder order;
    ScopedThreadStartFailure failure;
    NSOperationQueue queue("joined queue");
    // The next start is the joiner's, once this block has run and the queue's thread ends.
    queue.addOperationWithBlock([&] {
        failure.refuseNext(1);
        order.block(1)();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failure.refused() == 1; }, 10s))
        << viewertest::threadsStarted() << " threads started";
    queue.addOperationWithBlock(order.block(2));
    // The queue's two threads, then the joiner.
    EXPECT_TRUE(testsupport::waitUntil([] { return viewertest::threadsStarted() == 3; }, 10s))
        << viewertest::threadsStarted() << " threads started";
    EXPECT_EQ(order.ran(), (std::vector<int>{1, 2}));
}

TEST(OperationQueueTest, BlocksWhoseThreadCannotStartRunWithTheNextOneInOrder) {
    RunOrder order;
    NSOperationQueue queue("refused queue");
    {
        ScopedThreadStartFailure failure(2);
        EXPECT_NO_THROW(queue.addOperationWithBlock(order.block(1)));
        EXPECT_NO_THROW(queue.addOperationWithBlock(order.block(2)));
        EXPECT_EQ(failure.refused(), 2U);
    }
    queue.addOperationWithBlock(order.block(3));
    queue.addOperationWithBlock(order.block(4));
    EXPECT_TRUE(testsupport::waitUntil([&] { return order.ran().size() == 4; }, 10s))
        << order.ran().size() << " blocks ran";
    EXPECT_EQ(order.ran(), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
