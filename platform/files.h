// File services and the lock between users of one data file. The implementation is
// platform/files (Qt Core); every platform implementation hands out that same module, so tests of
// storing and locking run against real files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// Held for as long as the object lives; destroying it unlocks.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

enum class LockStatus {
    Acquired,     // the lock is ours
    InUse,        // a live peer (this or another computer) holds it
    Unavailable,  // no lock can be made here (e.g. a read-only folder); the caller decides
    NotALockFile  // something no program makes lies at the lock's name; it must be removed
};

// What lies at the lock's name when it is NotALockFile.
enum class LockJunk { None, Folder, Link, Special };

struct LockResult {
    LockResult(LockStatus s = LockStatus::Unavailable, std::unique_ptr<FileLock> l = nullptr)
        : status(s), lock(std::move(l)) {}
    LockStatus status;
    std::unique_ptr<FileLock> lock;  // set only when Acquired
    std::string path;                // the lock file's name
    int error = 0;                   // Unavailable: why (EACCES, EROFS, ENOSPC, ...), 0 unknown
    LockJunk junk = LockJunk::None;  // NotALockFile: what lies there
};

class FileServices {
  public:
    virtual ~FileServices() = default;
    virtual bool exists(const std::string& path) = 0;  // an existing regular file (or link to one)
    virtual std::optional<std::uint64_t> size(const std::string& path) = 0;
    virtual bool clearReadOnly(const std::string& path) = 0;  // grants the owner write permission
    virtual bool remove(const std::string& path) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;  // atomic replace
    // Bytes available to this program on the file system that holds path (a file or a folder).
    virtual std::optional<std::uint64_t> freeSpace(const std::string& path) = 0;
    // The lock between users, kept in a lock file beside dataFile. Never blocks, whatever lies
    // at the lock's name.
    virtual LockResult tryLock(const std::string& dataFile) = 0;
};

}  // namespace plat

namespace plat {
// The file services of this machine (platform/files).
FileServices& localFiles();
}  // namespace plat
