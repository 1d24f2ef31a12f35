// The bytes of a file read by another process: a test that holds a connection to a database must
// not open its files itself, since closing the descriptor would drop the engine's locks on them.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The first `count` bytes of the file at `ruta` (all of them when `count` is negative); empty when
// it cannot be read.
inline QByteArray Bytes_Leidos_Aparte(const QString &ruta, qint64 count = -1)
{
    QProcess p;
    if (count < 0) p.start("/bin/cat", {"--", ruta});
    else p.start("/usr/bin/head", {"-c", QString::number(count), "--", ruta});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}
