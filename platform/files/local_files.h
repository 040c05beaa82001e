// The file services of this machine, on Qt Core. plat::localFiles() hands out the one instance the
// programs use; tests make their own to choose a short limit for stale locks.
#pragma once

#include <chrono>
#include <memory>

#include "platform/files.h"

namespace plat {

// A lock is stale, and is taken over, when the program that left it has died on this computer, or
// when it comes from another computer (whose processes cannot be seen from here) and is older
// than this. Far above the time any store holds the lock.
inline constexpr std::chrono::milliseconds kStaleLockAge = std::chrono::minutes(5);

// The lock file's name for a data file: beside it, the data file's name with ".lck" appended, the
// name as the file system resolves it (links followed), so that users who reach one file by
// different names share one lock.
std::string lockFileName(const std::string& dataFile);

std::unique_ptr<FileServices> makeLocalFiles(
    std::chrono::milliseconds staleLockAge = kStaleLockAge);

}  // namespace plat
