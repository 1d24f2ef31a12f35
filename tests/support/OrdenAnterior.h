// A database as the versions that ordered text by code point leave it, written by another program
// (Python's sqlite3 through orden_anterior.py): its indexes in that order and no record of the
// order. The test program defines VEKT_ORDEN_ANTERIOR as the script's path.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QtTest>

#include <optional>
#include <string>

// Rebuilds the indexes of the database at `ruta` in the earlier order and runs `sentencias` as an
// earlier version would; the rows of the last one, or nothing when the script failed.
inline std::optional<QStringList> Deja_Orden_Anterior(const std::string &ruta, const QStringList &sentencias = {})
{
    QProcess python;
    python.start("/usr/bin/python3",
                 QStringList{QStringLiteral(VEKT_ORDEN_ANTERIOR), QString::fromStdString(ruta)} + sentencias);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
