// Prints how long the import takes for 100,000 valid rows of one kind, from a text file and from
// a dBASE table (declaring its code page, and declaring none, whose reading is chosen first),
// against a plain prepared INSERT of the same rows in one transaction in the same
// run, and that INSERT against the same one into the same tables, indexes and triggers with the
// engine's own NOCASE in place of the programs' collation. Each import starts from a fresh
// database. Run by hand; an argument changes the row count.
#include "Importacion.h"
#include "TablaPrueba.h"

#include "PaginaProbable.h"
#include "Statement.h"
#include "TablaDbf.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Fila = std::vector<std::string>;

// The rows of the run as field values in layout order: valid purchases of distinct counterparts.
std::vector<Fila> Filas(int cuantas)
{
    std::vector<Fila> filas;
    filas.reserve(static_cast<size_t>(cuantas));
    for (int i = 1; i <= cuantas; ++i)
        filas.push_back({std::to_string(i), "6", Declarante, "2003", "02", "6", Ruc_Numero(100000 + i),
                         std::to_string(1000 + i), "", "", "", "", "EMPRESA NÚMERO " + std::to_string(i)});
    return filas;
}

// The rows as a table's values, in Windows-1252.
std::vector<Fila_Dbf> Valores_Tabla(const std::vector<Fila> &filas)
{
    std::vector<Fila_Dbf> valores;
    valores.reserve(filas.size());
    for (const Fila &f : filas) {
        Fila_Dbf v;
        for (const std::string &texto : f) v.push_back(vb::A_Ansi(texto));
        valores.push_back(std::move(v));
    }
    return valores;
}

double Segundos(const QElapsedTimer &reloj) { return static_cast<double>(reloj.nsecsElapsed()) / 1e9; }

// The best of the rounds' times, and what the last round stored.
struct Cifras {
    double texto = 1e9, plano = 1e9, nocase = 1e9, tabla = 1e9, escritura = 1e9, sinPagina = 1e9, lectura = 1e9;
    long long guardadasTexto = 0, guardadasTabla = 0, guardadasSinPagina = 0;
};

// The time of one prepared INSERT of `valores` into the register, in one transaction.
double Inserta_Todas(db::Database &base, const std::vector<db::Params> &valores)
{
    QElapsedTimer reloj;
    reloj.start();
    db::Transaction tx(base);
    db::Statement inserta(base, "INSERT INTO Compras VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const db::Params &fila : valores) inserta.execute(fila);
    tx.commit();
    return Segundos(reloj);
}

// A new database beside the test's with the test's tables, indexes and triggers, every
// VEKT_NOCASE in them replaced by the engine's NOCASE.
std::unique_ptr<db::Database> Base_Nocase(const std::string &ruta)
{
    std::string esquema;
    {
        db::Statement objetos(*PDb_Base, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        for (bool hay = objetos.query(); hay; hay = objetos.next()) {
            std::string sql = objetos.column(0).toString();
            for (size_t en; (en = sql.find("VEKT_NOCASE")) != std::string::npos;) sql.replace(en, 11, "NOCASE");
            esquema += sql + ";\n";
        }
    }
    QFile::remove(QString::fromStdString(ruta));
    auto base = db::Database::create(ruta);
    base->executeScript(esquema);
    return base;
}

// One round of the text path in a fresh database, then the plain INSERT of the rows it stored,
// into the register and into the same register under NOCASE.
bool Ronda_Texto(const std::vector<Fila> &filas, Cifras &cifras)
{
    Importacion im;
    if (!im.valido) return false;
    std::vector<std::string> lineas;
    lineas.reserve(filas.size());
    for (const Fila &f : filas) {
        std::string l;
        for (const std::string &v : f) l += v + "|";
        lineas.push_back(std::move(l));
    }
    im.Escribe("Costos.txt", lineas);

    QElapsedTimer reloj;
    reloj.start();
    im.Importa("Compras");
    cifras.texto = std::min(cifras.texto, Segundos(reloj));
    cifras.guardadasTexto = Cuenta("SELECT count(*) FROM Compras");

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
    cifras.plano = std::min(cifras.plano, Inserta_Todas(*PDb_Base, valores));
    cifras.nocase = std::min(cifras.nocase, Inserta_Todas(*Base_Nocase(im.env->path() + "nocase.mdb"), valores));
    return true;
}

// One round of the dBASE path in a fresh database, the table written first: declaring
// Windows-1252 in its header, or declaring nothing (as spreadsheets save it), when its reading is
// chosen over the whole table before the first row; that choice is also timed alone.
bool Ronda_Tabla(const std::vector<Fila_Dbf> &valores, Cifras &cifras, bool declarada)
{
    Importacion im;
    if (!im.valido) return false;
    const std::string tabla = im.Origen("Costos");
    QElapsedTimer reloj;
    reloj.start();
    if (!Escribe_Dbf_Calc(tabla, Campos_Dbf(false), valores, declarada ? 0x03 : 0)) return false;
    if (declarada) cifras.escritura = std::min(cifras.escritura, Segundos(reloj));
    if (!declarada) {
        reloj.restart();
        const int pagina = dbf::Pagina_Sin_Declarar(*dbf::Tabla::Abre(tabla + ".dbf"));
        cifras.lectura = std::min(cifras.lectura, Segundos(reloj));
        if (pagina != 1252) return false;
    }

    reloj.restart();
    im.Importa_Dbf("Compras");
    double &tiempo = declarada ? cifras.tabla : cifras.sinPagina;
    tiempo = std::min(tiempo, Segundos(reloj));
    (declarada ? cifras.guardadasTabla : cifras.guardadasSinPagina) = Cuenta("SELECT count(*) FROM Compras");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cuantas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rondas = 3;
    const std::vector<Fila> filas = Filas(cuantas);
    const std::vector<Fila_Dbf> valores = Valores_Tabla(filas);

    Cifras c;
    for (int r = 0; r < rondas; ++r)
        if (!Ronda_Texto(filas, c) || !Ronda_Tabla(valores, c, true) || !Ronda_Tabla(valores, c, false)) {
            std::fprintf(stderr, "the test database or the table could not be made\n");
            return 1;
        }

    std::printf("best of %d rounds\n", rondas);
    std::printf("text import of %d lines (%lld stored):    %.3f s\n", cuantas, c.guardadasTexto, c.texto);
    std::printf("dBASE import of %d records (%lld stored): %.3f s (the table written in %.3f s)\n", cuantas,
                c.guardadasTabla, c.tabla, c.escritura);
    std::printf("the same table without a code page (%lld stored): %.3f s, of which choosing its reading %.3f s\n",
                c.guardadasSinPagina, c.sinPagina, c.lectura);
    std::printf("plain prepared INSERT of the same rows:      %.3f s\n", c.plano);
    std::printf("the same INSERT under the engine's NOCASE:   %.3f s\n", c.nocase);
    std::printf("ratio to the same INSERT under NOCASE: plain INSERT %.2fx (aim: within 1.5x), text import %.2fx\n",
                c.plano / c.nocase, c.texto / c.nocase);
    std::printf("ratio to the plain INSERT: text %.2fx, dBASE %.2fx (aim: within 3x)\n", c.texto / c.plano,
                c.tabla / c.plano);
    return 0;
}
