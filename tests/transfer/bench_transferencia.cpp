// Prints how long the import takes for 100,000 valid rows of one kind, from a text file and from
// a dBASE table, against a plain prepared INSERT of the same rows in one transaction in the same
// run, and that INSERT against the same one into the same tables, indexes and triggers with the
// engine's own NOCASE in place of the programs' collation. Each import starts from a fresh
// database. Run by hand; an argument changes the row count.
#include "Importacion.h"
#include "TablaPrueba.h"

#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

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

void Pon_16(std::string &s, size_t en, unsigned v)
{
    s[en] = static_cast<char>(v & 0xFF);
    s[en + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Writes a dBASE III table of character fields ("NAME C(width)") as other programs write it: the
// header with the record count and the Windows-1252 language driver, one descriptor per field,
// the records (blank deletion flag, values blank-padded) and the end-of-file mark.
bool Escribe_Tabla(const std::string &ruta, const std::vector<std::string> &campos, const std::vector<Fila> &filas)
{
    std::vector<std::pair<std::string, unsigned>> definicion;
    unsigned largoRegistro = 1;
    for (const std::string &c : campos) {
        const size_t abre = c.find(" C(");
        const unsigned ancho = static_cast<unsigned>(std::stoi(c.substr(abre + 3)));
        definicion.emplace_back(c.substr(0, abre), ancho);
        largoRegistro += ancho;
    }
    const std::time_t ahora = std::time(nullptr);
    const std::tm *hoy = std::localtime(&ahora);
    std::string cabecera(32, '\0');
    cabecera[0] = 0x03;
    cabecera[1] = static_cast<char>(hoy->tm_year);
    cabecera[2] = static_cast<char>(hoy->tm_mon + 1);
    cabecera[3] = static_cast<char>(hoy->tm_mday);
    const auto n = static_cast<std::uint32_t>(filas.size());
    for (int b = 0; b < 4; ++b) cabecera[4 + b] = static_cast<char>((n >> (8 * b)) & 0xFF);
    Pon_16(cabecera, 8, static_cast<unsigned>(32 + 32 * definicion.size() + 1));
    Pon_16(cabecera, 10, largoRegistro);
    cabecera[29] = 0x03;   // language driver: Windows ANSI
    for (const auto &[nombre, ancho] : definicion) {
        std::string campo(32, '\0');
        campo.replace(0, nombre.size(), nombre);
        campo[11] = 'C';
        campo[16] = static_cast<char>(ancho);
        cabecera += campo;
    }
    cabecera += '\x0D';

    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida << cabecera;
    std::string registro;
    for (const Fila &fila : filas) {
        registro.assign(1, ' ');
        for (size_t k = 0; k < definicion.size(); ++k) {
            std::string valor = vb::A_Ansi(fila[k]);
            valor.resize(definicion[k].second, ' ');
            registro += valor;
        }
        salida << registro;
    }
    salida << '\x1A';
    return static_cast<bool>(salida.flush());
}

double Segundos(const QElapsedTimer &reloj) { return static_cast<double>(reloj.nsecsElapsed()) / 1e9; }

// The best of the rounds' times, and what the last round stored.
struct Cifras {
    double texto = 1e9, plano = 1e9, nocase = 1e9, tabla = 1e9, escritura = 1e9;
    long long guardadasTexto = 0, guardadasTabla = 0;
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

// One round of the dBASE path in a fresh database, the table written first.
bool Ronda_Tabla(const std::vector<Fila> &filas, Cifras &cifras)
{
    Importacion im;
    if (!im.valido) return false;
    QElapsedTimer reloj;
    reloj.start();
    if (!Escribe_Tabla(im.Origen("Costos") + ".dbf", Campos_Dbf(false), filas)) return false;
    cifras.escritura = std::min(cifras.escritura, Segundos(reloj));

    reloj.restart();
    im.Importa_Dbf("Compras");
    cifras.tabla = std::min(cifras.tabla, Segundos(reloj));
    cifras.guardadasTabla = Cuenta("SELECT count(*) FROM Compras");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cuantas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rondas = 3;
    const std::vector<Fila> filas = Filas(cuantas);

    Cifras c;
    for (int r = 0; r < rondas; ++r)
        if (!Ronda_Texto(filas, c) || !Ronda_Tabla(filas, c)) {
            std::fprintf(stderr, "the test database or the table could not be made\n");
            return 1;
        }

    std::printf("best of %d rounds\n", rondas);
    std::printf("text import of %d lines (%lld stored):    %.3f s\n", cuantas, c.guardadasTexto, c.texto);
    std::printf("dBASE import of %d records (%lld stored): %.3f s (the table written in %.3f s)\n", cuantas,
                c.guardadasTabla, c.tabla, c.escritura);
    std::printf("plain prepared INSERT of the same rows:      %.3f s\n", c.plano);
    std::printf("the same INSERT under the engine's NOCASE:   %.3f s\n", c.nocase);
    std::printf("ratio to the same INSERT under NOCASE: plain INSERT %.2fx (aim: within 1.5x), text import %.2fx\n",
                c.plano / c.nocase, c.texto / c.nocase);
    std::printf("ratio to the plain INSERT: text %.2fx, dBASE %.2fx (aim: within 3x)\n", c.texto / c.plano,
                c.tabla / c.plano);
    return 0;
}
