#pragma once

#include "resources/FileFaults.h"

#include <string>
#include <vector>

// Every call the program makes on the files below a few roots, seen where it enters the C library: this test program
// defines the library's file functions itself (FileCallFaults.cpp), so that the engine's own code, the C++ library's
// file system and the document library all come through here before the system's call. While a sweep is armed, those
// calls are counted in order and one of them fails with an error of the system's, or every change from one of them on
// fails as if the process had been killed there. A document's content, which the document library prints through its
// stream, is one write, seen at the document writer's step that prints it (WriteStep). Any thread.
namespace FileCallFaults
{

enum class Call
{
    Stat,       ///< stat: what a path names, links followed
    LinkStat,   ///< lstat: what stands at a path itself
    Open,       ///< a file or a folder opened (fopen, open, openat, opendir)
    ReadFolder, ///< one entry of a folder read (readdir)
    Read,       ///< bytes read (read, fread)
    ReadLink,   ///< a link's target read
    Rename,
    Remove,       ///< a file or a link removed (unlink, unlinkat, remove)
    RemoveFolder, ///< rmdir, or unlinkat of a folder
    MakeFolder,
    Create, ///< a file opened to be made or written
    Write,
    Sync
};

const char* NameOf(Call call);
/// Whether the call changes the disk: a kill stops every such call.
bool IsChange(Call call);

struct Seen
{
    Call call;
    std::string path;
};

/// Only calls on paths below these folders are seen (each taken as given and as its real path).
void SetRoots(const std::vector<std::string>& roots);
/// From now on every call is counted, from 1, and kept (Calls); none fails.
void Count();
/// As Count, and the call numbered `at` fails with `error`; the others go through.
void FailAt(int at, int error);
/// As Count, and from the call numbered `at` on every change fails (with EIO) and reaches nothing, as after a kill
/// there.
void KillAt(int at);
/// As Count, and right before the call numbered `at` is made, `action` runs (on the calling thread); every call goes
/// through. A quit given at that moment of the way, say.
void ActAt(int at, void (*action)());
/// A fault for each call: the error `fault` gives it (0 lets it through).
using Fault = int (*)(Call call, const std::string& path);
/// As Count, and every call fails with the error `fault` gives it.
void FailWhere(Fault fault);
/// Nothing more is counted or failed.
void Stop();
/// The calls seen since the last Count, FailAt or KillAt, in order.
std::vector<Seen> Calls();
/// Whether the call that FailAt, KillAt or ActAt named was reached.
bool Reached();

/// The document writer's file-step hook that sees its print of a document as the document's write (a sweep installs
/// it; it lets every step through while nothing is armed).
bool WriteStep(FileSystem::FileStep step, const std::string& path);

} // namespace FileCallFaults
