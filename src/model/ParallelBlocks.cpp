#include "model/ParallelBlocks.h"

#include <algorithm>
#include <atomic>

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

void ForEachBlock(qsizetype count, qsizetype leastPerBlock,
                  const std::function<void(qsizetype begin, qsizetype end)>& work) {
    const qsizetype blocks = std::min(count / std::max<qsizetype>(leastPerBlock, 1), PoolThreads());
    if (blocks < 2) {
        work(0, count);
        return;
    }
    const auto blockBegin = [count, blocks](qsizetype block) { return count * block / blocks; };
    TPoolTasks<void> others;
    for (qsizetype block = 1; block < blocks; ++block)
        others.Start(
            [&work, begin = blockBegin(block), end = blockBegin(block + 1)] { work(begin, end); });
    work(0, blockBegin(1));
    for (qsizetype block = 0; block < others.size(); ++block)
        others.Take(block);
}
