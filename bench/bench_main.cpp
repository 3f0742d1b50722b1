// The lunerra_bench main: notes the library and the video driver, runs every registered
// group, prints the figures and then the ratios. Options: --quick (fewer, shorter
// batches), --filter TEXT (only the groups whose name contains TEXT), --help.

#include "bench.h"

#include <SDL/SDL.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace bench {

// Enters the folder two levels above the running executable (for /x/build/bench/lunerra_bench,
// /x/build), found through /proc/self/exe; true only when data/q.dat is readable there.
bool enter_build_folder() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    std::string dir(exe, size_t(n));
    dir = dir.substr(0, dir.rfind('/'));
    dir = dir.substr(0, dir.rfind('/'));
    return chdir(dir.c_str()) == 0 && access("data/q.dat", R_OK) == 0;
}

namespace {

struct Group {
    int order;
    std::string name;
    GroupFn fn;
};

// Built on first use and never freed, so a Registrar running during another file's static
// initialisation finds the list already constructed, whatever order the statics are built in.
std::vector<Group>& groups() {
    static std::vector<Group>* g = new std::vector<Group>();
    return *g;
}

Settings& mutable_settings() {
    static Settings s;
    return s;
}

class PrintingReporter : public Reporter {
public:
    // A later figure with the same name replaces the earlier one in the map, so ratios use the
    // last value reported.
    void figure(const std::string& name, double ms) override {
        m_figures[name] = ms;
        std::printf("%s: %.6f\n", name.c_str(), ms);
        std::fflush(stdout);
    }
    // Only stored: its figures may be reported later, even by another group, so print_ratios
    // computes ratios once all groups have run.
    void ratio(const std::string& name, const std::string& num, const std::string& den) override {
        m_ratios.push_back({name, num, den});
    }
    void note(const std::string& text) override { std::fprintf(stderr, "# %s\n", text.c_str()); }
    void print_ratios() const {
        for (const Ratio& r : m_ratios) {
            auto n = m_figures.find(r.num), d = m_figures.find(r.den);
            // A ratio is dropped without a word when either figure never came, for example from a
            // group that was filtered out or skipped, or when the denominator is not positive.
            if (n == m_figures.end() || d == m_figures.end() || d->second <= 0) continue;
            std::printf("ratio.%s: %.4f\n", r.name.c_str(), n->second / d->second);
        }
    }

private:
    struct Ratio {
        std::string name, num, den;
    };
    std::map<std::string, double> m_figures;
    std::vector<Ratio> m_ratios;
};

}  // namespace

Registrar::Registrar(int order, const char* name, GroupFn fn) {
    groups().push_back(Group{order, name, fn});
}

const Settings& settings() {
    return mutable_settings();
}

// Returns each operation's fastest time per call in ms; zero or negative batches or batch_ms take
// the value from the settings.
std::vector<double> time_ms_each(const std::vector<std::function<void()>>& ops, int batches,
                                 double batch_ms) {
    typedef std::chrono::steady_clock clock;
    if (batches <= 0) batches = settings().batches;
    if (batch_ms <= 0) batch_ms = settings().batch_ms;
    auto run = [](const std::function<void()>& op, long n) {
        const auto t0 = clock::now();
        for (long i = 0; i < n; ++i) op();
        return std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    };
    // Calibrate each operation to batches of about batch_ms.
    std::vector<long> counts;
    for (const auto& op : ops) {
        op();  // warm up caches, pools and lazily built tables
        long n = 1;
        double t = run(op, n);
        // Doubles n until one run lasts a quarter of batch_ms, at most 2^30 calls. For a 0.01 ms
        // operation and batch_ms 20, n reaches 512 (5.12 ms), so the count is 512*20/5.12 = 2000.
        while (t < batch_ms / 4 && n < (1L << 30)) {
            n *= 2;
            t = run(op, n);
        }
        // The 1e-6 floor keeps an operation too fast to measure from dividing by zero, and the
        // count never drops below one call.
        counts.push_back(std::max(1L, long(double(n) * batch_ms / std::max(t, 1e-6))));
    }
    std::vector<double> best(ops.size(), 1e300);
    // The operations take turns within each batch, so a slow spell touches each of them alike; the
    // minimum per-call time over the batches is kept.
    for (int b = 0; b < batches; ++b)
        for (std::size_t i = 0; i < ops.size(); ++i)
            best[i] = std::min(best[i], run(ops[i], counts[i]) / double(counts[i]));
    return best;
}

double time_ms(const std::function<void()>& op, int batches, double batch_ms) {
    return time_ms_each({op}, batches, batch_ms)[0];
}

}  // namespace bench

int main(int argc, char** argv) {
    bench::Settings& s = bench::mutable_settings();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--quick")) {
            s.batches = 3;
            s.batch_ms = 5.0;
        } else if (!std::strcmp(argv[i], "--filter") && i + 1 < argc) {
            s.filter = argv[++i];
        } else {
            std::printf("usage: %s [--quick] [--filter TEXT]\n", argv[0]);
            // Any other argument, including --filter with no text after it, prints the usage; the
            // exit status is 0 for --help and 2 otherwise.
            return std::strcmp(argv[i], "--help") ? 2 : 0;
        }
    }
    // Software surfaces only. Without a display the dummy driver keeps the program
    // headless; with one (DISPLAY set, not empty) the presentation is timed on it.
    const char* display = std::getenv("DISPLAY");
    // The last argument 0 keeps an SDL_VIDEODRIVER already set in the environment.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);

    // Sorting a copy leaves the registry as it is; stable_sort keeps registration order among
    // groups with equal order.
    std::vector<bench::Group> gs = bench::groups();
    std::stable_sort(gs.begin(), gs.end(),
                     [](const bench::Group& a, const bench::Group& b) { return a.order < b.order; });
    bench::PrintingReporter rep;
    SDL_version const* v = SDL_Linked_Version();
    // sdl12-compat reports 1.2.50 or later; the classic library 1.2.15.
    rep.note("SDL " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) +
             (v->patch >= 50 ? " (sdl12-compat)" : " (classic)"));
    char driver[32] = "none";
    SDL_VideoDriverName(driver, sizeof driver);
    rep.note(std::string("video driver ") + driver + (display && *display ? std::string(" on display ") + display : ""));
    rep.note("milliseconds per operation (load.rss_mb: MB), fastest of " + std::to_string(s.batches) + " batches");
    for (const bench::Group& g : gs) {
        // An empty filter runs every group; otherwise the group's name must contain the filter
        // text.
        if (!s.filter.empty() && g.name.find(s.filter) == std::string::npos) continue;
        g.fn(rep);
    }
    rep.print_ratios();
    SDL_Quit();
    return 0;
}
