// Work in blocks on several threads: every item is worked on once, in one block, whatever the
// number of threads; what a block throws reaches the caller once every block has ended.
#include "model/ParallelBlocks.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Runs the test's body with the pool at 'threads' threads, and gives the pool its own back.
template <typename TBody> void WithThreads(int threads, TBody body) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(before); });
    pool->setMaxThreadCount(threads);
    body();
}

} // namespace

TEST(ParallelBlocks, everyItemIsWorkedOnOnce) {
    for (const int threads : {1, 3, 8}) {
        for (const qsizetype count : {0, 1, 99, 100, 101, 1000, 4097}) {
            WithThreads(threads, [&] {
                std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
                std::atomic<int> blocks = 0;
                ForEachBlock(count, 100, [&](qsizetype begin, qsizetype end) {
                    ++blocks;
                    for (qsizetype i = begin; i < end; ++i)
                        ++visits[std::size_t(i)];
                });
                for (qsizetype i = 0; i < count; ++i)
                    ASSERT_EQ(visits[std::size_t(i)], 1) << i << " of " << count;
                // A block is 100 items at least, and no more blocks than threads.
                EXPECT_LE(blocks,
                          std::max<qsizetype>(1, std::min<qsizetype>(count / 100, threads)));
            });
        }
    }
}

TEST(ParallelBlocks, blockThatThrowsThrowsToTheCallerOnceAllHaveEnded) {
    WithThreads(4, [] {
        for (const qsizetype failing : {0, 200, 399}) {
            std::atomic<int> ended = 0;
            EXPECT_THROW(ForEachBlock(400, 100,
                                      [&](qsizetype begin, qsizetype end) {
                                          const bool fails = begin <= failing && failing < end;
                                          ++ended;
                                          if (fails)
                                              throw std::runtime_error("out of memory");
                                      }),
                         std::runtime_error);
            EXPECT_EQ(ended, 4) << "failing " << failing;
        }
    });
}

// Runs started on the pool, each starting more: as many run as were asked for, whatever the
// pool's size, and they may outlive the caller's frame.
TEST(ParallelBlocks, startOnPoolRunsTheWorkAsOftenAsAsked) {
    for (const int threads : {1, 2, 15}) {
        for (const qsizetype count : {0, 1, 2, 3, 14, 40}) {
            WithThreads(threads, [&] {
                const auto runs = std::make_shared<std::atomic<qsizetype>>(0);
                StartOnPool(count, [runs] { ++*runs; });
                QThreadPool::globalInstance()->waitForDone();
                EXPECT_EQ(*runs, count) << count << " runs on " << threads << " threads";
            });
        }
    }
}
