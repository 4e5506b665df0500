// Work over the items of a long list, done in blocks on several processors at once.
#pragma once

#include <QThreadPool>
#include <QtGlobal>

#include <functional>
#include <future>
#include <memory>
#include <vector>

// How many threads Qt's pool runs at once; work is handed to it only where that is more than one.
inline qsizetype PoolThreads() {
    return QThreadPool::globalInstance()->maxThreadCount();
}

// Tasks handed to Qt's thread pool, whose results are taken in the order they were started.
// Whatever is thrown, none is left running once the tasks go: they look into their caller's
// data.
template <typename TResult> class TPoolTasks {
public:
    TPoolTasks() = default;
    TPoolTasks(const TPoolTasks&) = delete;
    TPoolTasks& operator=(const TPoolTasks&) = delete;
    ~TPoolTasks() {
        for (const std::future<TResult>& result : FResults) {
            if (result.valid())
                result.wait();
        }
    }

    template <typename TTask> void Start(TTask task) {
        auto packaged = std::make_shared<std::packaged_task<TResult()>>(std::move(task));
        FResults.push_back(packaged->get_future());
        QThreadPool::globalInstance()->start([packaged] { (*packaged)(); });
    }

    qsizetype size() const { return qsizetype(FResults.size()); }
    // Waits for task 'i' and gives its result, or rethrows what it threw.
    TResult Take(qsizetype i) { return FResults[std::size_t(i)].get(); }

private:
    std::vector<std::future<TResult>> FResults;
};

// Starts 'count' runs of 'work' on Qt's pool, each run starting up to two more before it works,
// as does the caller: waking a thread takes long on some machines, and so the caller wakes two,
// not all. The runs may go on after the caller has returned: 'work' keeps alive what it looks
// into.
void StartOnPool(qsizetype count, std::function<void()> work);

// Calls work(begin, end) for blocks of [0, count) of 'leastPerBlock' items at least, as many as
// the pool has threads at most, taken one at a time by the calling thread and by the pool's;
// returns once every block has ended, rethrowing what the first of the blocks that threw, in
// their order, threw. The blocks run at once: 'work' writes only what belongs to its own
// items.
void ForEachBlock(qsizetype count, qsizetype leastPerBlock,
                  const std::function<void(qsizetype begin, qsizetype end)>& work);
