/*
 * Tests worker threads: passing a result to the main thread, waiting for workers at a reset or on
 * quitting, and reporting a worker's exception. Shared data is held by shared_ptr, so it outlives
 * whichever side ends first.
 */
#include "engine/core/Application.h"
#include "engine/core/Statics.h"
#include "engine/core/Thread.h"
#include "support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace thread_test {

using engine::Thread;

// What a worker and the main thread share: plain data, and a flag the worker sets last.
struct Job {
  int input = 0;
  int result = 0;
  std::atomic<bool> done{false};
};

void Square(std::shared_ptr<Job> job) {
  job->result = job->input * job->input;
  // Release here pairs with the acquire in the test's loop: once done is seen as true, the plain
  // write to result is visible as well. Setting the flag before the result would break that.
  job->done.store(true, std::memory_order_release);
}

using ThreadTest = lantern_test::EngineTest;

TEST_F(ThreadTest, AWorkersFlagIsSeenByTheMainThreadWhileFramesRun) {
  auto job = std::make_shared<Job>();
  job->input = 12;
  Thread worker = Thread::Start(&Square, job);
  // The frame loop goes on meanwhile; a generous bound only keeps a broken worker from hanging the suite.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!job->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < give_up)
    engine::Application::Step();
  // The loop also ends when time runs out, so the flag is checked again before result is read.
  ASSERT_TRUE(job->done.load(std::memory_order_acquire));
  EXPECT_EQ(job->result, 144);
  worker.Join();
  EXPECT_FALSE(worker.IsAlive());
  EXPECT_FALSE(Thread().IsAlive());
}

TEST_F(ThreadTest, TheResetAndQuitJoinRunningWorkers) {
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto slow = [](std::shared_ptr<std::atomic<bool>> flag) {
    // The flag is set after the sleep, so a caller that did not wait would most likely still find
    // it false.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    flag->store(true);
  };
  Thread worker = Thread::Start(slow, finished);
  EXPECT_EQ(Thread::pendingCount(), 1);
  engine::Statics::ResetAll();
  EXPECT_TRUE(finished->load()) << "the reset waited for the worker";
  EXPECT_FALSE(worker.IsAlive());
  EXPECT_EQ(Thread::pendingCount(), 0);

  finished->store(false);
  // The returned handle is dropped at once; the worker must be waited for all the same.
  Thread::Start(slow, finished);
  engine::Application::Quit();
  engine::Application::Step();
  EXPECT_TRUE(finished->load()) << "quitting waited for the worker";
  EXPECT_EQ(Thread::pendingCount(), 0);
}

TEST_F(ThreadTest, AWorkerThatThrowsIsReportedOnTheMainThread) {
  Thread worker = Thread::Start([](int) { throw std::runtime_error("no mesh"); }, 0);
  worker.Join();
  EXPECT_EQ(log.ErrorCount(), 0) << "the worker never writes the log";
  // Join alone leaves the log empty. The exception is kept until JoinAll, called on the main
  // thread, reports it.
  Thread::JoinAll();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("no mesh"));
}

}  // namespace thread_test
