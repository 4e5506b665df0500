#include "model/ParallelBlocks.h"

#include <algorithm>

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
