// Private-profile settings files: sections and keys without case, values trimmed.
#pragma once

#include <string>

namespace ini {

// Where a settings file named without a directory is looked for: the directory named
// by the environment variable WINDIR, or, when it is unset, the current directory the program
// started in (a later change of the current directory does not move the settings file).
std::string windowsDirectory();
std::string resolve(const std::string &fileName);

// Copies the value of `key` in `section` (or `defaultValue` when the key is missing)
// into `out`, at most bufferSize - 1 characters, trailing and leading blanks removed,
// and returns the number of characters copied.
int getPrivateProfileString(const std::string &section, const std::string &key,
                            const std::string &defaultValue, std::string &out, int bufferSize,
                            const std::string &fileName);

// Writes `key` = `value` in `section`, creating the file, section or key when missing.
// Writers in several programs at once are serialised by an advisory lock; the file is replaced
// whole, keeping its permissions, and a symbolic link is written through to its target.
// Returns false when the file cannot be written.
bool writePrivateProfileString(const std::string &section, const std::string &key,
                               const std::string &value, const std::string &fileName);

} // namespace ini
