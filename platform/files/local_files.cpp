// Provisional file services without a lock between users; replaced by the real module.
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

class Provisional final : public FileServices {
public:
    bool exists(const std::string& p) override {
        std::error_code ec;
        return fs::is_regular_file(p, ec);
    }
    std::optional<std::uint64_t> size(const std::string& p) override {
        std::error_code ec;
        auto s = fs::file_size(p, ec);
        if (ec) return std::nullopt;
        return s;
    }
    bool clearReadOnly(const std::string& p) override {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
        return !ec;
    }
    bool remove(const std::string& p) override {
        std::error_code ec;
        return fs::remove(p, ec);
    }
    bool rename(const std::string& a, const std::string& b) override {
        std::error_code ec;
        fs::rename(a, b, ec);
        return !ec;
    }
    std::optional<std::uint64_t> freeSpace(const std::string& p) override {
        std::error_code ec;
        auto s = fs::space(p.empty() ? "." : p, ec);
        if (ec) return std::nullopt;
        return s.available;
    }
    LockResult tryLock(const std::string&) override { return {LockStatus::Unavailable, nullptr}; }
};
}  // namespace

FileServices& localFiles() {
    static Provisional files;
    return files;
}
}  // namespace plat
