// Report files for the viewer's tests: pages written through the line writer, or raw lines.
#pragma once

#include "EscritorPRN.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QString>

#include <string>

// A report of `paginas` pages at width 70 (85 lines a page): a header with the tags, then
// body lines "PAGINA n LINEA k" until the last page is reached.
inline void escribeInforme(const std::string &ruta, int paginas, const char *orientacion = reportes::Etiqueta_Orientacion)
{
    reportes::EscritorPRN w;
    auto cabecera = [&] {
        w.iPosY = 0;
        w.Imprime_Linea_PRN(reportes::Etiqueta_Font);
        w.Imprime_Linea_PRN(reportes::Etiqueta_NHojas(paginas));
        w.Imprime_Linea_PRN(orientacion);
        w.Imprime_Linea_PRN(reportes::Etiqueta_Color);
        w.Imprime_Linea_PRN("     CABECERA DE PAGINA " + std::to_string(w.iPagina));
    };
    w.Fija_Cabecera(cabecera);
    w.Abre(ruta);
    cabecera();
    int k = 0;
    while (w.iPagina < paginas || w.iLineas < 40)
        w.Imprime_Linea_PRN("     PAGINA " + std::to_string(w.iPagina) + " LINEA " + std::to_string(++k));
    w.Cierra();
}

inline void escribeCrudo(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(contenido);
}

// The text of a printed PDF file, one entry per page (pdftotext of poppler-utils).
inline QStringList paginasPdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}
