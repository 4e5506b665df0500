#include "model/ParallelBlocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace {

struct TSpreadRuns {
    TSpreadRuns(qsizetype count, std::function<void()> work)
        : ToStart(count), Work(std::move(work)) {}
    std::atomic<qsizetype> ToStart;
    const std::function<void()> Work;
};

void StartTwoMore(const std::shared_ptr<TSpreadRuns>& runs);

void Run(const std::shared_ptr<TSpreadRuns>& runs) {
    StartTwoMore(runs);
    runs->Work();
}

void StartTwoMore(const std::shared_ptr<TSpreadRuns>& runs) {
    for (int i = 0; i < 2 && runs->ToStart.fetch_sub(1) > 0; ++i)
        QThreadPool::globalInstance()->start([runs] { Run(runs); });
}

} // namespace

void StartOnPool(qsizetype count, std::function<void()> work) {
    if (count <= 0)
        return;
    StartTwoMore(std::make_shared<TSpreadRuns>(count, std::move(work)));
}

namespace {

// The blocks of one ForEachBlock, taken one at a time by the caller and by the runs on the pool.
// A run that starts once all are taken finds nothing to do: the caller may have returned.
class TBlocks {
public:
    TBlocks(qsizetype count, qsizetype blocks,
            const std::function<void(qsizetype begin, qsizetype end)>& work)
        : FCount(count), FBlocks(blocks), FWork(work), FErrors(std::size_t(blocks)),
          FUnfinished(blocks) {}

    void WorkOnBlocks() {
        for (qsizetype block = FNext++; block < FBlocks; block = FNext++) {
            try {
                FWork(Begin(block), Begin(block + 1));
            } catch (...) {
                FErrors[std::size_t(block)] = std::current_exception();
            }
            const std::lock_guard lock(FMutex);
            if (--FUnfinished == 0)
                FEnded.notify_all();
        }
    }

    // Once every block has ended: what the first that threw threw.
    void WaitAndRethrow() {
        std::unique_lock lock(FMutex);
        FEnded.wait(lock, [this] { return FUnfinished == 0; });
        for (const std::exception_ptr& error : FErrors) {
            if (error)
                std::rethrow_exception(error);
        }
    }

private:
    qsizetype Begin(qsizetype block) const { return FCount * block / FBlocks; }

    const qsizetype FCount;
    const qsizetype FBlocks;
    const std::function<void(qsizetype begin, qsizetype end)>& FWork;
    std::vector<std::exception_ptr> FErrors;
    std::atomic<qsizetype> FNext = 0;
    std::mutex FMutex;
    std::condition_variable FEnded;
    qsizetype FUnfinished;
};

} // namespace

void ForEachBlock(qsizetype count, qsizetype leastPerBlock,
                  const std::function<void(qsizetype begin, qsizetype end)>& work) {
    const qsizetype blocks = std::min(count / std::max<qsizetype>(leastPerBlock, 1), PoolThreads());
    if (blocks < 2) {
        work(0, count);
        return;
    }
    const auto shared = std::make_shared<TBlocks>(count, blocks, work);
    StartOnPool(blocks - 1, [shared] { shared->WorkOnBlocks(); });
    // The caller works too: where the pool is busy, it does all blocks itself.
    shared->WorkOnBlocks();
    shared->WaitAndRethrow();
}
