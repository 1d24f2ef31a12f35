// A valid SQLite database of another program, written by another program (Python's sqlite3): its
// own tables with a row each, none of the shared database's, in the journal mode it was given.
#pragma once

#include "BytesAparte.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Writes the database at `ruta` (replacing any file there); `diario` "delete" or "wal". True
// when it was written.
inline bool Escribe_Base_Ajena(const QString &ruta, const QString &diario = "delete",
                               const QStringList &tablas = {"clientes"})
{
    QFile::remove(ruta);
    const QString script = "import sqlite3, sys\n"
                           "c = sqlite3.connect(sys.argv[1])\n"
                           "c.execute('PRAGMA journal_mode=' + sys.argv[2])\n"
                           "for t in sys.argv[3:]:\n"
                           "    c.execute('CREATE TABLE ' + t + ' (a TEXT)')\n"
                           "    c.execute('INSERT INTO ' + t + \" VALUES ('x')\")\n"
                           "c.commit()\n"
                           "c.close()\n";
    return QProcess::execute("/usr/bin/python3", QStringList{"-c", script, ruta, diario} + tablas) == 0 &&
           QFile::exists(ruta) && !QFile::exists(ruta + "-wal");
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray Contenido_Archivo(const QString &ruta) { return Bytes_Leidos_Aparte(ruta); }
