/*
 * Sits between the save helper and its system calls, so that a test can freeze the game at a
 * chosen step of a save. install_save_stop keeps the old call table and puts wrappers in its
 * place. Each wrapper runs before, which watches for the trigger file, then counts matching calls,
 * then raises SIGSTOP. After that it forwards to the kept call.
 */
#include "save_stop.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame_report.h"
#include "save_file_calls.h"

namespace test_hooks {

namespace {

// Moves only forward, from for_file to counting or done. done is final, so the file is read at
// most once.
enum class Watch { for_file, counting, done };

struct SaveStop {
    E2::io::SaveCalls inner{};
    Watch watch = Watch::for_file;
    // 16 bytes hold the 15 characters %15s can read plus its terminator.
    char call[16] = "";
    unsigned left = 0;
};

SaveStop& save_stop() {
    static SaveStop s;
    return s;
}

// Before each call named `name`: a look for the file until it is there, then the calls it
// names counted down, the game stopped before the last. The call's errno is left as it was.
void before(char const* name) {
    SaveStop& s = save_stop();
    if (s.watch == Watch::done) return;
    int const e = errno;
    if (s.watch == Watch::for_file) {
        // Built once, on the first look.
        static std::string const path = folder() + "/save-stop";
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) {
            s.watch = Watch::done;
            if (FILE* f = std::fopen(path.c_str(), "r")) {
                // A file with fewer than two fields or a count of 0 leaves the watch at done, so
                // it never stops the game.
                if (std::fscanf(f, "%15s %u", s.call, &s.left) == 2 && s.left > 0) s.watch = Watch::counting;
                std::fclose(f);
            }
        }
    }
    // Only calls whose name matches exactly count. The stop comes before the call is forwarded.
    if (s.watch == Watch::counting && std::strcmp(name, s.call) == 0 && --s.left == 0) {
        s.watch = Watch::done;
        std::raise(SIGSTOP);
    }
    errno = e;
}

int link_call(char const* from, char const* to) {
    before("link");
    return save_stop().inner.link(from, to);
}

int rename_call(char const* from, char const* to, unsigned flags) {
    before("rename");
    return save_stop().inner.rename(from, to, flags);
}

int fsync_call(int fd) {
    before("fsync");
    return save_stop().inner.fsync(fd);
}

int close_call(int fd) {
    before("close");
    return save_stop().inner.close(fd);
}

int flock_call(int fd, int operation) {
    before("flock");
    return save_stop().inner.flock(fd, operation);
}

ssize_t getrandom_call(void* buf, std::size_t size, unsigned flags) {
    before("getrandom");
    return save_stop().inner.getrandom(buf, size, flags);
}

}  // namespace

void install_save_stop() {
    static bool installed = false;
    // Installs at most once, and only when folder() names a folder.
    if (installed || folder().empty()) return;
    installed = true;
    E2::io::SaveCalls& calls = E2::io::save_calls();
    // The previous calls are kept so that each wrapper can forward to them.
    save_stop().inner = calls;
    calls = {link_call, rename_call, fsync_call, close_call, flock_call, getrandom_call};
}

}  // namespace test_hooks
