// Prints how long the text import takes for 100,000 valid lines of one kind, against a plain
// prepared INSERT of the same rows in one transaction in the same run. Run by hand.
#include "Importacion.h"

#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    Importacion im;
    if (!im.valido) return 1;

    std::vector<std::string> lineas;
    lineas.reserve(static_cast<size_t>(filas));
    for (int i = 1; i <= filas; ++i)
        lineas.push_back(Linea_CVS(std::to_string(i), "02", "6", Ruc_Numero(100000 + i), std::to_string(1000 + i), "",
                                   "", "", "", "EMPRESA NÚMERO " + std::to_string(i)));
    im.Escribe("Costos.txt", lineas);

    QElapsedTimer reloj;
    reloj.start();
    im.Importa("Compras");
    const double importacion = reloj.nsecsElapsed() / 1e9;
    const long long guardadas = Cuenta("SELECT count(*) FROM Compras");

    // The same rows, as stored, through one prepared INSERT in one transaction.
    std::vector<db::Params> valores;
    {
        db::Statement todas(*PDb_Base, "SELECT * FROM Compras");
        for (bool hay = todas.query(); hay; hay = todas.next()) {
            db::Params fila;
            for (int c = 0; c < todas.columnCount(); ++c) fila.push_back(todas.column(c));
            valores.push_back(std::move(fila));
        }
    }
    PDb_Base->execute("DELETE FROM Compras");
    reloj.restart();
    {
        db::Transaction tx(*PDb_Base);
        db::Statement inserta(*PDb_Base, "INSERT INTO Compras VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const db::Params &fila : valores) inserta.execute(fila);
        tx.commit();
    }
    const double plano = reloj.nsecsElapsed() / 1e9;

    std::printf("text import of %d lines (%lld stored): %.3f s\n", filas, guardadas, importacion);
    std::printf("plain prepared INSERT of the same rows:   %.3f s\n", plano);
    std::printf("ratio: %.2fx (aim: within 3x)\n", plano > 0 ? importacion / plano : 0.0);
    return 0;
}
