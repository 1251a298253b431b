#pragma once

// The process entry: preparation (locale, name, folders, system-files storage, single-instance lock,
// command line), then the engine's start, run and ordered shut-down.

constexpr const char* kApplicationName = "Brindlemoor Ledgerwyn";
constexpr const char* kGameVersion = "1.0.52.0";
constexpr const char* kGameBuildDate = "May 2012";

/// Exit codes besides 0.
constexpr int kExitStorageInaccessible = 123;
constexpr int kExitInstanceLocked = -1;

/// Opens the system-files storage: "system.dat" in the working folder with its key, else the "system/"
/// folder; false when neither passes the storage's test.
bool OpenSystemFilesStorage();
/// Writes the performance counter report to the log.
void ReportPerformanceCounters();
/// The whole run; the process's exit code.
int RunGame(int argc, char** argv);
