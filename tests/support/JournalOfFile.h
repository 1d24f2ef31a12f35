// How a database file is journaled, read from its own header without opening it (opening it
// would put it in write-ahead-log mode): bytes 18 and 19 are 2 in write-ahead-log mode and 1
// with the rollback journal; 0 when the file cannot be read.
#pragma once

#include <fstream>
#include <string>

inline int journalOfFile(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return 0;
    return header[18] == header[19] ? header[18] : -1;
}

inline constexpr int WriteAheadLogHeader = 2;
inline constexpr int RollbackJournalHeader = 1;
