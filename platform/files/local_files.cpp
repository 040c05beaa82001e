// File services and the lock between users on Qt Core.
#include "platform/files/local_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace plat {
namespace {

QString q(const std::string& s) {
    return QFile::decodeName(QByteArray::fromStdString(s));
}

class HeldLock final : public FileLock {
  public:
    explicit HeldLock(std::unique_ptr<QLockFile> lock) : lock_(std::move(lock)) {}
    ~HeldLock() override { lock_->unlock(); }

  private:
    std::unique_ptr<QLockFile> lock_;
};

// The owner is a live process of this computer, as far as can be seen from here.
bool ownerAliveHere(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app)) return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

class LocalFiles final : public FileServices {
  public:
    explicit LocalFiles(std::chrono::milliseconds staleAge) : staleAge_(staleAge) {}

    bool exists(const std::string& p) override { return !p.empty() && QFileInfo(q(p)).isFile(); }

    std::optional<std::uint64_t> size(const std::string& p) override {
        QFileInfo fi(q(p));
        if (p.empty() || !fi.isFile()) return std::nullopt;
        return static_cast<std::uint64_t>(fi.size());
    }

    bool clearReadOnly(const std::string& p) override {
        if (p.empty()) return false;
        QFile f(q(p));
        return f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    }

    bool remove(const std::string& p) override { return !p.empty() && QFile::remove(q(p)); }

    // QFile::rename refuses to replace; the system's rename replaces in one step.
    bool rename(const std::string& from, const std::string& to) override {
        return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
    }

    std::optional<std::uint64_t> freeSpace(const std::string& p) override {
        QString path = p.empty() ? QStringLiteral(".") : q(p);
        QFileInfo fi(path);
        if (!fi.exists()) path = fi.absolutePath();  // a file yet to be made: its folder
        QStorageInfo si(path);
        if (!si.isValid() || !si.isReady() || si.bytesAvailable() < 0) return std::nullopt;
        return static_cast<std::uint64_t>(si.bytesAvailable());
    }

    LockResult tryLock(const std::string& dataFile) override {
        if (dataFile.empty()) return {LockStatus::Unavailable, nullptr};
        QString name = q(lockFileName(dataFile));
        // First without an age limit: a lock of a live program on this computer is never taken,
        // however long it has been held; one whose program has died is taken over.
        auto lock = std::make_unique<QLockFile>(name);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) return acquired(std::move(lock));
        if (lock->error() != QLockFile::LockFailedError) return {LockStatus::Unavailable, nullptr};
        if (ownerAliveHere(*lock)) return {LockStatus::InUse, nullptr};
        // Another computer's lock, or one that cannot be read: stale once older than the limit.
        auto aged = std::make_unique<QLockFile>(name);
        aged->setStaleLockTime(static_cast<int>(staleAge_.count()));
        if (aged->tryLock(0)) return acquired(std::move(aged));
        if (aged->error() != QLockFile::LockFailedError) return {LockStatus::Unavailable, nullptr};
        return {LockStatus::InUse, nullptr};
    }

  private:
    static LockResult acquired(std::unique_ptr<QLockFile> lock) {
        return {LockStatus::Acquired, std::make_unique<HeldLock>(std::move(lock))};
    }

    std::chrono::milliseconds staleAge_;
};

}  // namespace

std::string lockFileName(const std::string& dataFile) {
    // One lock for every name of the file: through a link, or a folder reached by two paths.
    const QFileInfo fil(q(dataFile));
    QString ekte = fil.canonicalFilePath();
    if (ekte.isEmpty() && !dataFile.empty()) {
        // A file yet to be made, or a dangling link: beside the name, in the folder's real place.
        const QString mappe = QFileInfo(fil.absolutePath()).canonicalFilePath();
        if (!mappe.isEmpty()) ekte = mappe + QLatin1Char('/') + fil.fileName();
    }
    if (ekte.isEmpty()) return dataFile + ".lck";
    return QFile::encodeName(ekte).toStdString() + ".lck";
}

std::unique_ptr<FileServices> makeLocalFiles(std::chrono::milliseconds staleLockAge) {
    return std::make_unique<LocalFiles>(staleLockAge);
}

FileServices& localFiles() {
    static const std::unique_ptr<FileServices> files = makeLocalFiles();
    return *files;
}

}  // namespace plat
