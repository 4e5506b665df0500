#include "model/ParallelBlocks.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

void ForEachBlock(qsizetype count, qsizetype leastPerBlock,
                  const std::function<void(qsizetype begin, qsizetype end)>& work) {
    const qsizetype threads = QThreadPool::globalInstance()->maxThreadCount();
    const qsizetype blocks = std::min(count / std::max<qsizetype>(leastPerBlock, 1), threads);
    if (blocks < 2) {
        work(0, count);
        return;
    }
    const auto blockBegin = [count, blocks](qsizetype block) { return count * block / blocks; };
    std::vector<std::future<void>> others;
    others.reserve(std::size_t(blocks - 1));
    // Whatever is thrown, no block is left running on 'work'.
    const auto waitForAll = qScopeGuard([&others] {
        for (const std::future<void>& block : others) {
            if (block.valid())
                block.wait();
        }
    });
    for (qsizetype block = 1; block < blocks; ++block) {
        auto task = std::make_shared<std::packaged_task<void()>>(
            [&work, begin = blockBegin(block), end = blockBegin(block + 1)] { work(begin, end); });
        others.push_back(task->get_future());
        QThreadPool::globalInstance()->start([task] { (*task)(); });
    }
    work(0, blockBegin(1));
    for (std::future<void>& block : others)
        block.get();
}
