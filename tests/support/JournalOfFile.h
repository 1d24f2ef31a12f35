// How a database file is journaled, read from its own header without opening it (opening it
// would put it in write-ahead-log mode): bytes 18 and 19 are 2 in write-ahead-log mode and 1
// with the rollback journal; 0 when the file cannot be read.
#pragma once

#include "BytesAparte.h"

#include <string>

inline int journalOfFile(const std::string &file)
{
    const QByteArray header = Bytes_Leidos_Aparte(QString::fromStdString(file), 20);
    if (header.size() < 20) return 0;
    return header[18] == header[19] ? header[18] : -1;
}

inline constexpr int WriteAheadLogHeader = 2;
inline constexpr int RollbackJournalHeader = 1;
