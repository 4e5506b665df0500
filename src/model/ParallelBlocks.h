// Work over the items of a long list, done in blocks on several processors at once.
#pragma once

#include <QtGlobal>

#include <functional>

// Calls work(begin, end) for blocks of [0, count) of 'leastPerBlock' items at least, one block
// on the calling thread and the others on Qt's thread pool; returns once every block has ended,
// rethrowing what the first of the blocks that threw, in their order, threw. The blocks run at once: 'work' writes only
// what belongs to its own items.
void ForEachBlock(qsizetype count, qsizetype leastPerBlock,
                  const std::function<void(qsizetype begin, qsizetype end)>& work);
