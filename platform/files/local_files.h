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

// A lock file whose owner cannot be read (empty, or not a lock file's text) is what a program
// killed between creating the lock file and writing its owner into it leaves; a live program is
// in that state only for the moment between those two steps, and holds the file's system lock
// all the while. Such a lock that nobody holds is stale at once when it is older than this; a
// younger one is looked at once more after kUnreadableLockPause, and is stale when it is still
// the same unreadable file that nobody holds. A held one is never taken, however old.
inline constexpr std::chrono::milliseconds kUnreadableLockAge = std::chrono::seconds(2);
inline constexpr std::chrono::milliseconds kUnreadableLockPause = std::chrono::milliseconds(50);

// The lock file's name for a data file: beside it, the data file's name with ".lck" appended, the
// name as the file system resolves it (links followed), so that users who reach one file by
// different names share one lock.
std::string lockFileName(const std::string& dataFile);

std::unique_ptr<FileServices> makeLocalFiles(
    std::chrono::milliseconds staleLockAge = kStaleLockAge);

}  // namespace plat
