// Reads a report file back as its raw lines, checking that every line ends in CR LF.
#pragma once

#include <QFile>
#include <QString>
#include <QtTest>

#include <string>
#include <vector>

// Returns an empty list and leaves `*crlf` untouched when the file cannot be opened.
inline std::vector<std::string> lineasArchivo(const QString &ruta, bool *crlf = nullptr)
{
    QFile f(ruta);
    std::vector<std::string> lineas;
    if (!f.open(QIODevice::ReadOnly)) return lineas;
    const QByteArray todo = f.readAll();
    // An empty file counts as well ended.
    bool bien = todo.endsWith("\r\n") || todo.isEmpty();
    qsizetype desde = 0;
    while (desde < todo.size()) {
        const qsizetype fin = todo.indexOf('\n', desde);
        // A last line with no LF is still kept, but the file no longer counts as CR LF.
        if (fin < 0) {
            lineas.emplace_back(todo.constData() + desde, todo.size() - desde);
            bien = false;
            break;
        }
        if (fin == desde || todo[fin - 1] != '\r') bien = false;
        // Only the CR just before the LF is dropped, so "AB\r\n" gives "AB", while a bare "\n"
        // gives an empty line and clears `bien`.
        const qsizetype largo = fin - desde - (fin > desde && todo[fin - 1] == '\r' ? 1 : 0);
        lineas.emplace_back(todo.constData() + desde, largo);
        desde = fin + 1;
    }
    if (crlf) *crlf = bien;
    return lineas;
}
