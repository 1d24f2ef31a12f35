// Private-profile settings files read and written with the rules the programs rely on.
#include "PrivateProfile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ini {

namespace {
std::string trim(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool sameText(const std::string &a, const std::string &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::vector<std::string> readLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "[name]" -> name; anything else -> nullopt-like empty with ok=false.
bool sectionName(const std::string &line, std::string &name)
{
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

bool keyLine(const std::string &line, std::string &key, std::string &value)
{
    std::string t = trim(line);
    if (t.empty() || t[0] == ';') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}
} // namespace

namespace {
// The current directory when the program started: where the settings file is looked for
// without WINDIR, also after a program has changed its current directory.
const std::string startDirectory = [] {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}();
} // namespace

std::string windowsDirectory()
{
    const char *w = std::getenv("WINDIR");
    if (w && *w) return w;
    return startDirectory;
}

std::string resolve(const std::string &fileName)
{
    if (fileName.find('/') != std::string::npos) return fileName;
    return (std::filesystem::path(windowsDirectory()) / fileName).string();
}

int getPrivateProfileString(const std::string &section, const std::string &key, const std::string &defaultValue,
                            std::string &out, int bufferSize, const std::string &fileName)
{
    std::string value = trim(defaultValue);
    std::string current;
    bool inSection = false;
    for (const std::string &line : readLines(resolve(fileName))) {
        std::string name, k, v;
        if (sectionName(line, name)) {
            inSection = sameText(name, section);
            continue;
        }
        if (inSection && keyLine(line, k, v) && sameText(k, key)) {
            value = v;
            break;
        }
    }
    // A value in double quotes is given without them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    int room = bufferSize > 0 ? bufferSize - 1 : 0;
    if (static_cast<int>(value.size()) > room) value.resize(static_cast<size_t>(room));
    out = value;
    return static_cast<int>(out.size());
}

namespace {

// The file a write goes to: a symbolic link's final target, so the link itself stays.
std::string writeTarget(const std::string &path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

// Holds the advisory lock that serialises the writers of one settings file, in this process
// and in every other. The lock is taken on the file itself; a writer that got it on a file
// another writer has meanwhile replaced takes it again on the new one.
class WriteLock {
public:
    explicit WriteLock(const std::string &path)
    {
        // Each new try follows a write another writer completed, so the tries come to an end.
        for (;;) {
            fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd_ < 0) return;
            while (::flock(fd_, LOCK_EX) != 0)
                if (errno != EINTR) {
                    close();
                    return;
                }
            struct stat held{}, now{};
            if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
                held.st_dev == now.st_dev) {
                mode_ = held.st_mode & 07777;
                uid_ = held.st_uid;
                gid_ = held.st_gid;
                return;
            }
            close();
        }
    }
    ~WriteLock() { close(); }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    bool held() const { return fd_ >= 0; }
    mode_t mode() const { return mode_; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    void close()
    {
        if (fd_ >= 0) ::close(fd_);   // closing the descriptor releases the lock
        fd_ = -1;
    }
    int fd_ = -1;
    mode_t mode_ = 0600;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

bool writeAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file with `text` at once: a reader sees the old file or the new one, whole. The
// new file is made under a name of its own beside the old one and takes the old one's
// permissions and owner, since the file holds the workgroup's password.
bool replaceFile(const std::string &path, const std::string &text, const WriteLock &lock)
{
    const std::filesystem::path target(path);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const std::string tmp(name.data());
    bool ok = ::fchmod(fd, lock.mode()) == 0;
    if (ok && (lock.uid() != ::geteuid() || lock.gid() != ::getegid()))
        (void)!::fchown(fd, lock.uid(), lock.gid());   // only the owner or root can give it away
    ok = ok && writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

} // namespace

bool writePrivateProfileString(const std::string &section, const std::string &key, const std::string &value,
                               const std::string &fileName)
{
    const std::string path = writeTarget(resolve(fileName));
    WriteLock lock(path);
    if (!lock.held()) return false;
    std::vector<std::string> lines = readLines(path);
    bool inSection = false, written = false;
    int sectionEnd = -1;
    for (size_t i = 0; i < lines.size() && !written; ++i) {
        std::string name, k, v;
        if (sectionName(lines[i], name)) {
            if (inSection) break;
            inSection = sameText(name, section);
            if (inSection) sectionEnd = static_cast<int>(i);
            continue;
        }
        if (!inSection) continue;
        if (!trim(lines[i]).empty()) sectionEnd = static_cast<int>(i);
        if (keyLine(lines[i], k, v) && sameText(k, key)) {
            lines[i] = k + "=" + value;
            written = true;
        }
    }
    if (!written) {
        if (sectionEnd < 0) {
            if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back("");
            lines.push_back("[" + section + "]");
            lines.push_back(key + "=" + value);
        } else {
            lines.insert(lines.begin() + sectionEnd + 1, key + "=" + value);
        }
    }
    std::string text;
    for (const auto &l : lines) text += l + "\r\n";
    return replaceFile(path, text, lock);
}

} // namespace ini
