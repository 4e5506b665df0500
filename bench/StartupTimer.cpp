// Measures how long a program takes from its start until its first window is mapped on the
// X server, over several runs, and how much memory it had taken by then.
// Usage: quorbel_startup_timer RUNS PROGRAM [ARGUMENTS...]
// Prints one line: the median milliseconds, the fastest run's milliseconds and the median peak
// resident memory in KiB.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Waits until some window is mapped; false after 'timeoutMs' without one.
bool WaitForMap(xcb_connection_t* connection, int timeoutMs) {
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            return false;
    }
}

void DrainEvents(xcb_connection_t* connection) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
}

template <typename T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server (DISPLAY)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> millis;
    std::vector<long> peakKiB;
    for (int run = 0; run < runs; ++run) {
        DrainEvents(connection);
        const auto start = TClock::now();
        const pid_t child = fork();
        if (child == 0) {
            execv(argv[2], argv + 2);
            std::_Exit(127);
        }
        const bool shown = WaitForMap(connection, 30000);
        const auto end = TClock::now();
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!shown) {
            std::fprintf(stderr, "%s showed no window\n", argv[2]);
            return 1;
        }
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        peakKiB.push_back(usage.ru_maxrss);
        usleep(200000);
    }
    std::printf("%.1f %.1f %ld\n", Median(millis), *std::min_element(millis.begin(), millis.end()),
                Median(peakKiB));
    xcb_disconnect(connection);
    return 0;
}
