// Private-profile settings files read and written with the rules the programs rely on.
#include "PrivateProfile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

std::string windowsDirectory()
{
    const char *w = std::getenv("WINDIR");
    if (w && *w) return w;
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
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

bool writePrivateProfileString(const std::string &section, const std::string &key, const std::string &value,
                               const std::string &fileName)
{
    const std::string path = resolve(fileName);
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
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const auto &l : lines) out << l << "\r\n";
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

} // namespace ini
