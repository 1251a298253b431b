/*
 * Interposes the C library's stat, open, directory, read, write, readlink, rename, remove, mkdir
 * and fsync functions so that a sweep can count, fail or act on each file call whose path lies
 * under chosen roots. Each wrapper reduces its arguments to a Call kind and a path, asks Decide
 * against one shared State, then either forwards to the next definition found through
 * dlsym(RTLD_NEXT) or returns the failure the system call would give. Count, FailAt, KillAt, ActAt
 * and FailWhere each reset the count and log before arming a mode, and Stop disarms; Calls and
 * Reached report afterwards. Paths outside every root set by SetRoots always pass.
 */
#include "tests/game/sweep/FileCallFaults.h"

#include "resources/FileFaults.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>

// The C library's file functions, defined here so that every caller in the program reaches them first (the
// executable's definitions come before every shared library's); each hands on to the next definition (the sanitizer's
// interceptor, or the C library itself) unless the sweep fails it.

namespace FileCallFaults
{

namespace
{

// Off passes everything; Count only numbers and logs calls; Fail fails call number `at` with
// `error`; Kill fails every change from call `at` onward with EIO while reads still work; Act
// hands out `action` before call `at`; Where asks `fault` about every call.
enum class Mode
{
    Off,
    Count,
    Fail,
    Kill,
    Act,
    Where
};

// All fields except `armed` are read and written only under `mutex`.
struct State
{
    std::mutex mutex;
    // Read by every wrapper without taking the mutex, so that unarmed calls cost one atomic load.
    std::atomic<bool> armed{false};
    Mode mode = Mode::Off;
    // Calls are numbered from 1, since Decide uses ++count after Arm resets count to 0.
    int at = 0;
    int error = 0;
    int count = 0;
    // Set once the chosen call has come, or in Where mode once `fault` has failed any call.
    bool reached = false;
    Fault fault = nullptr;
    void (*action)() = nullptr;
    std::vector<std::string> roots;
    // Each counted call in order; a continuing run of reads or writes of one path is not appended
    // again.
    std::vector<Seen> calls;
};

// Never destroyed: calls come until the process ends.
State& Shared()
{
    // A function-local static is initialised once, even if the first calls arrive from several
    // threads.
    static State* s_state = new State();
    return *s_state;
}

template <typename Function> Function Next(const char* name)
{
    // RTLD_NEXT finds the next definition after this executable in the search order, so the
    // wrappers below never call themselves.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

ssize_t RealReadLink(const char* path, char* buffer, size_t size)
{
    // Goes straight to the next readlink, so that resolving a descriptor's path is never counted
    // or failed itself.
    static const auto real = Next<ssize_t (*)(const char*, char*, size_t)>("readlink");
    return real(path, buffer, size);
}

std::string PathOfDescriptor(int descriptor)
{
    // The /proc link of a descriptor names the file it is open on; readlink does not add a
    // terminator, so the length it returns bounds the string, and a failure gives an empty path.
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char buffer[PATH_MAX];
    const ssize_t length = RealReadLink(link.c_str(), buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string PathAt(int folder, const char* name)
{
    if (!name)
        return std::string();
    // An absolute name, or one relative to the current folder, is used as given; only a name
    // relative to a folder descriptor is joined to that folder's path.
    if (name[0] == '/' || folder == AT_FDCWD)
        return name;
    return PathOfDescriptor(folder) + "/" + name;
}

bool IsBelow(const std::string& path, const std::vector<std::string>& roots)
{
    // Matches whole path components: root "/a/u" takes "/a/u" and "/a/u/1" but not "/a/user".
    for (const std::string& root : roots)
        if (path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/'))
            return true;
    return false;
}

// The error the call fails with; 0 lets it go through. `act` is set to the action due before it.
int Decide(Call call, const std::string& path, void (*&act)())
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.mode == Mode::Off || !IsBelow(path, state.roots))
        return 0;
    // A run of reads or writes of one file (a folder's entries read one by one, a document printed piece by piece)
    // is one call: it fails as a whole or not at all.
    const bool sameRun = !state.calls.empty() && state.calls.back().call == call && state.calls.back().path == path &&
                         (call == Call::Read || call == Call::ReadFolder || call == Call::Write);
    if (sameRun)
        return state.mode == Mode::Kill && state.count >= state.at && IsChange(call) ? EIO : 0;
    const int number = ++state.count;
    state.calls.push_back({call, path});
    if (state.mode == Mode::Fail && number == state.at)
    {
        state.reached = true;
        return state.error;
    }
    if (state.mode == Mode::Kill && number >= state.at)
    {
        state.reached = true;
        // Kill lets reads after the point go on but fails each change, so nothing more reaches the
        // disk.
        return IsChange(call) ? EIO : 0;
    }
    if (state.mode == Mode::Act && number == state.at)
    {
        state.reached = true;
        // The action is only handed out here: running it under the held, non-recursive mutex would
        // deadlock as soon as it made a file call.
        act = state.action;
    }
    if (state.mode == Mode::Where)
    {
        // Where still numbers and logs each call, and its `fault` alone chooses the error.
        const int error = state.fault(call, path);
        state.reached = state.reached || error != 0;
        return error;
    }
    return 0;
}

// As above, with the action due run outside the lock (it may make calls of its own).
int Decide(Call call, const std::string& path)
{
    void (*act)() = nullptr;
    const int error = Decide(call, path, act);
    if (act)
        act();
    return error;
}

bool Armed()
{
    // Acquire pairs with the release store in Arm.
    return Shared().armed.load(std::memory_order_acquire);
}

int OnPath(Call call, const char* path)
{
    // A null path passes untouched, so the real call reports its own error.
    return Armed() && path ? Decide(call, path) : 0;
}

int OnDescriptor(Call call, int descriptor)
{
    return Armed() ? Decide(call, PathOfDescriptor(descriptor)) : 0;
}

int OnPathAt(Call call, int folder, const char* name)
{
    return Armed() ? Decide(call, PathAt(folder, name)) : 0;
}

Call OfOpen(int flags)
{
    // Any write, create or truncate flag counts as Create: O_RDONLY gives Open, O_WRONLY|O_APPEND
    // gives Create.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 ? Call::Create : Call::Open;
}

Call OfMode(const char* mode)
{
    // "r" and "rb" give Open; "r+", "w", "a" and a null mode give Create.
    return mode && mode[0] == 'r' && !std::strchr(mode, '+') ? Call::Open : Call::Create;
}

} // namespace

// Lets the file layer's write steps be failed like write calls; steps other than Write always
// pass, and a failure sets errno and returns false.
bool WriteStep(FileSystem::FileStep step, const std::string& path)
{
    if (step != FileSystem::FileStep::Write)
        return true;
    // Decide is called without the Armed check; it still returns 0 once the mode is Off.
    if (const int error = Decide(Call::Write, path))
    {
        errno = error;
        return false;
    }
    return true;
}

namespace
{

// Resets the count, log and reached flag under the lock, then publishes `armed` last so that a
// wrapper seeing it set finds the new mode.
void Arm(Mode mode, int at, int error, Fault fault = nullptr, void (*action)() = nullptr)
{
    State& state = Shared();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.mode = mode;
        state.at = at;
        state.error = error;
        state.fault = fault;
        state.action = action;
        state.count = 0;
        state.reached = false;
        state.calls.clear();
    }
    state.armed.store(mode != Mode::Off, std::memory_order_release);
}

} // namespace

const char* NameOf(Call call)
{
    switch (call)
    {
    case Call::Stat:
        return "stat";
    case Call::LinkStat:
        return "lstat";
    case Call::Open:
        return "open";
    case Call::ReadFolder:
        return "readdir";
    case Call::Read:
        return "read";
    case Call::ReadLink:
        return "readlink";
    case Call::Rename:
        return "rename";
    case Call::Remove:
        return "unlink";
    case Call::RemoveFolder:
        return "rmdir";
    case Call::MakeFolder:
        return "mkdir";
    case Call::Create:
        return "create";
    case Call::Write:
        return "write";
    case Call::Sync:
        return "fsync";
    }
    return "?";
}

// True for calls that change the disk; stat, lstat, open, reads and readlink are not changes.
bool IsChange(Call call)
{
    switch (call)
    {
    case Call::Rename:
    case Call::Remove:
    case Call::RemoveFolder:
    case Call::MakeFolder:
    case Call::Create:
    case Call::Write:
    case Call::Sync:
        return true;
    default:
        return false;
    }
}

// Trailing slashes are stripped, though "/" itself is kept, so "/tmp/x/" becomes "/tmp/x"; the
// resolved real path is added as well when it differs, so paths reached through a symbolic link
// still match.
void SetRoots(const std::vector<std::string>& roots)
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.roots.clear();
    for (std::string root : roots)
    {
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        state.roots.push_back(root);
        char real[PATH_MAX];
        // realpath fails for a missing root, and then only the given form is kept.
        if (realpath(root.c_str(), real) && root != real)
            state.roots.push_back(real);
    }
}

void Count()
{
    Arm(Mode::Count, 0, 0);
}

void FailAt(int at, int error)
{
    Arm(Mode::Fail, at, error);
}

void KillAt(int at)
{
    Arm(Mode::Kill, at, 0);
}

void ActAt(int at, void (*action)())
{
    Arm(Mode::Act, at, 0, nullptr, action);
}

void FailWhere(Fault fault)
{
    Arm(Mode::Where, 0, 0, fault);
}

// `armed` is cleared first so new calls stop entering Decide, and then the mode is set Off for any
// call already inside; the log and reached flag stay readable through Calls and Reached.
void Stop()
{
    State& state = Shared();
    state.armed.store(false, std::memory_order_release);
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.mode = Mode::Off;
    }
}

// Answers a copy taken under the lock, so the log can keep growing while the caller reads it.
std::vector<Seen> Calls()
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.calls;
}

bool Reached()
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.reached;
}

} // namespace FileCallFaults

using FileCallFaults::Call;

namespace
{

// The call through `real` unless the sweep fails it: then -1 with errno set, as the system's call fails.
template <typename Real, typename... Arguments> int Through(int error, Real real, Arguments... arguments)
{
    // The real call sets errno itself; only an injected failure sets it here, with -1 as the
    // result.
    if (error == 0)
        return real(arguments...);
    errno = error;
    return -1;
}

// The same for calls that answer a pointer (a stream, a folder, an entry): null on failure.
template <typename Real, typename... Arguments> auto PointerThrough(int error, Real real, Arguments... arguments)
{
    if (error == 0)
        return real(arguments...);
    errno = error;
    return decltype(real(arguments...))(nullptr);
}

// The same for the stream calls that answer a count: 0 with the stream marked failed, as a read or write error of the
// system's leaves it.
template <typename Real, typename Buffer>
size_t StreamThrough(int error, Real real, Buffer buffer, size_t size, size_t count, FILE* stream)
{
    if (error == 0)
        return real(buffer, size, count, stream);
    // _IO_ERR_SEEN is glibc's error flag of a stream, so a later ferror reports the failure.
    stream->_flags |= _IO_ERR_SEEN;
    errno = error;
    return 0;
}

// open's mode, given only when a file may be made.
mode_t ModeOf(int flags, va_list arguments)
{
    // open's varargs carry a mode only with O_CREAT or O_TMPFILE, so reading it in any other case
    // would be undefined.
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
}

} // namespace

// The next definition of the function, looked up once.
#define NEXT(name, type) static const auto real = FileCallFaults::Next<type>(name)
// An open of a path relative to a folder's descriptor (AT_FDCWD for none), with its mode.
#define OPEN_AT(name, folder, path, flags)                                                                             \
    NEXT(name, int (*)(int, const char*, int, ...));                                                                   \
    va_list arguments;                                                                                                 \
    va_start(arguments, flags);                                                                                        \
    const mode_t mode = ModeOf(flags, arguments);                                                                      \
    va_end(arguments);                                                                                                 \
    return Through(FileCallFaults::OnPathAt(FileCallFaults::OfOpen(flags), folder, path), real, folder, path, flags,   \
                   mode)

// C linkage gives these functions the C library's own symbol names, so every call by name reaches
// them.
extern "C"
{

    int stat(const char* __restrict path, struct stat* __restrict status) noexcept
    {
        NEXT("stat", int (*)(const char*, struct stat*));
        return Through(FileCallFaults::OnPath(Call::Stat, path), real, path, status);
    }

    int stat64(const char* __restrict path, struct stat64* __restrict status) noexcept
    {
        NEXT("stat64", int (*)(const char*, struct stat64*));
        return Through(FileCallFaults::OnPath(Call::Stat, path), real, path, status);
    }

    int lstat(const char* __restrict path, struct stat* __restrict status) noexcept
    {
        NEXT("lstat", int (*)(const char*, struct stat*));
        return Through(FileCallFaults::OnPath(Call::LinkStat, path), real, path, status);
    }

    int lstat64(const char* __restrict path, struct stat64* __restrict status) noexcept
    {
        NEXT("lstat64", int (*)(const char*, struct stat64*));
        return Through(FileCallFaults::OnPath(Call::LinkStat, path), real, path, status);
    }

    int open(const char* path, int flags, ...)
    {
        // open is passed to the next openat with AT_FDCWD, which resolves the path the same way
        // open does.
        OPEN_AT("openat", AT_FDCWD, path, flags);
    }

    int open64(const char* path, int flags, ...)
    {
        OPEN_AT("openat64", AT_FDCWD, path, flags);
    }

    int openat(int folder, const char* path, int flags, ...)
    {
        OPEN_AT("openat", folder, path, flags);
    }

    int openat64(int folder, const char* path, int flags, ...)
    {
        OPEN_AT("openat64", folder, path, flags);
    }

    FILE* fopen(const char* __restrict path, const char* __restrict mode)
    {
        NEXT("fopen", FILE * (*)(const char*, const char*));
        return PointerThrough(FileCallFaults::OnPath(FileCallFaults::OfMode(mode), path), real, path, mode);
    }

    FILE* fopen64(const char* __restrict path, const char* __restrict mode)
    {
        NEXT("fopen64", FILE * (*)(const char*, const char*));
        return PointerThrough(FileCallFaults::OnPath(FileCallFaults::OfMode(mode), path), real, path, mode);
    }

    DIR* opendir(const char* path)
    {
        NEXT("opendir", DIR * (*)(const char*));
        return PointerThrough(FileCallFaults::OnPath(Call::Open, path), real, path);
    }

    struct dirent* readdir(DIR* folder)
    {
        NEXT("readdir", struct dirent * (*)(DIR*));
        // Each readdir is decided by the path of its folder's descriptor, so reading one folder
        // entry by entry counts as one call.
        return PointerThrough(FileCallFaults::OnDescriptor(Call::ReadFolder, dirfd(folder)), real, folder);
    }

    struct dirent64* readdir64(DIR* folder)
    {
        NEXT("readdir64", struct dirent64 * (*)(DIR*));
        return PointerThrough(FileCallFaults::OnDescriptor(Call::ReadFolder, dirfd(folder)), real, folder);
    }

    ssize_t read(int descriptor, void* buffer, size_t size)
    {
        NEXT("read", ssize_t(*)(int, void*, size_t));
        if (const int error = FileCallFaults::OnDescriptor(Call::Read, descriptor))
        {
            errno = error;
            return -1;
        }
        // The check comes before the real read, so a failed read never consumes data.
        return real(descriptor, buffer, size);
    }

    size_t fread(void* __restrict buffer, size_t size, size_t count, FILE* __restrict stream)
    {
        NEXT("fread", size_t(*)(void*, size_t, size_t, FILE*));
        // Stream reads and writes are decided by the path of the stream's descriptor.
        return StreamThrough(FileCallFaults::OnDescriptor(Call::Read, fileno(stream)), real, buffer, size, count,
                             stream);
    }

    size_t fwrite(const void* __restrict buffer, size_t size, size_t count, FILE* __restrict stream)
    {
        NEXT("fwrite", size_t(*)(const void*, size_t, size_t, FILE*));
        return StreamThrough(FileCallFaults::OnDescriptor(Call::Write, fileno(stream)), real, buffer, size, count,
                             stream);
    }

    ssize_t readlink(const char* __restrict path, char* __restrict buffer, size_t size) noexcept
    {
        if (const int error = FileCallFaults::OnPath(Call::ReadLink, path))
        {
            errno = error;
            return -1;
        }
        // Shares the looked-up pointer with RealReadLink.
        return FileCallFaults::RealReadLink(path, buffer, size);
    }

    int rename(const char* from, const char* to) noexcept
    {
        NEXT("rename", int (*)(const char*, const char*));
        // Only the source path is checked; the destination's path plays no part in the decision.
        return Through(FileCallFaults::OnPath(Call::Rename, from), real, from, to);
    }

    int unlink(const char* path) noexcept
    {
        NEXT("unlink", int (*)(const char*));
        return Through(FileCallFaults::OnPath(Call::Remove, path), real, path);
    }

    int unlinkat(int folder, const char* path, int flags) noexcept
    {
        NEXT("unlinkat", int (*)(int, const char*, int));
        // unlinkat with AT_REMOVEDIR counts as a folder removal, any other unlinkat as a file
        // removal.
        const Call call = (flags & AT_REMOVEDIR) != 0 ? Call::RemoveFolder : Call::Remove;
        return Through(FileCallFaults::OnPathAt(call, folder, path), real, folder, path, flags);
    }

    int remove(const char* path) noexcept
    {
        NEXT("remove", int (*)(const char*));
        // remove always counts as Remove, even when the path names a folder.
        return Through(FileCallFaults::OnPath(Call::Remove, path), real, path);
    }

    int rmdir(const char* path) noexcept
    {
        NEXT("rmdir", int (*)(const char*));
        return Through(FileCallFaults::OnPath(Call::RemoveFolder, path), real, path);
    }

    int mkdir(const char* path, mode_t mode) noexcept
    {
        NEXT("mkdir", int (*)(const char*, mode_t));
        return Through(FileCallFaults::OnPath(Call::MakeFolder, path), real, path, mode);
    }

    int fsync(int descriptor)
    {
        NEXT("fsync", int (*)(int));
        // fsync is decided by the descriptor's path and counts as a change, so Kill mode fails it.
        return Through(FileCallFaults::OnDescriptor(Call::Sync, descriptor), real, descriptor);
    }

} // extern "C"
