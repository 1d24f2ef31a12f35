// Start-up against a fresh database, and the rows the window tests build on.
#include "Sesion.h"

#include "Globals.h"
#include "Inicio.h"
#include "Recordset.h"
#include "cNumero.h"
#include "frmSeleccionar.h"
#include "frmmenu.h"
#include "WindowList.h"

#include <QDir>
#include <QTableView>
#include <QtTest>

namespace {
// Sets up start-up against a test database and gives the window tests helpers that write and read
// it. Sesion builds the environment for a user, lets the caller fill it in, then runs start-up
// with message boxes scripted silent and a window list holding one top-level window; it records
// whether start-up chose to go on. Its destructor resets the shared program state and restores the
// folder that was current at construction. The other helpers insert rows, count them, match a
// shown box against the error table and select a row in the chooser grid.
class Escritorio : public WindowList {
public:
    std::vector<TopLevelWindow> topLevelWindows() const override { return {{true, "Brennix"}}; }
};
} // namespace

const char *const Tablas_Declaracion[10] = {"Arrendatarios", "Compras", "Seguros", "Tarjetas", "Ventas",
                                            "Inmuebles", "CAB", "t782arta", "t783cing", "t784ding"};

Sesion::Sesion(const std::string &usuario, const std::function<void(TestEnv &)> &preparar) : env(usuario)
{
    carpeta_ = QDir::currentPath();
    // With an invalid environment, neither the preparation nor start-up runs.
    if (!env.isValid()) return;
    if (preparar) preparar(env);
    msgbox::Script silencio;   // start-up shows nothing when it succeeds
    iniciada_ = Main(Escritorio()).continuar;
}

Sesion::~Sesion()
{
    // Shared state is reset before the instance is freed, and the saved folder is restored last,
    // so the next session starts from the same place.
    Reinicia_Estado();
    Libera_Instancia();
    QDir::setCurrent(carpeta_);
}

void Agrega_Contribuyente(const TestEnv &env, const std::string &usuario, const std::string &ruc,
                          const std::string &nombre, int tipo)
{
    env.exec("INSERT INTO Cont (tip_doc_d, Doc_id_d, Nombre, apellido_p, apellido_m, nombre_1, nombre_2, Usuario) "
             "VALUES (?, ?, ?, '', '', '', '', ?)",
             {tipo, ruc, nombre, usuario});
}

void Agrega_Registro(const TestEnv &env, const std::string &usuario, const std::string &ruc, const std::string &anio,
                     const std::string &formulario)
{
    env.exec("INSERT INTO RegDeclarante (tip_doc_d, Doc_id_d, Periodo, Formulario, Usuario, razon_social, cNumero) "
             "VALUES (6, ?, ?, ?, ?, '', '000000')",
             {ruc, anio, formulario, usuario});
}

void Agrega_Fila(const TestEnv &env, const std::string &tabla, const std::string &ruc, const std::string &anio)
{
    env.exec("INSERT INTO " + tabla + " (tip_doc_d, Doc_id_d, Periodo, Formulario) VALUES (6, ?, ?, '9572')",
             {ruc, anio});
}

void Agrega_Directorios(const TestEnv &env, const std::string &ruc)
{
    env.exec("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona) VALUES ('00000001', 6, ?, '01')",
             {ruc});
    env.exec("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, indicador, estado) "
             "VALUES (?, 6, '40123456', 1, '0010000000', 0)",
             {ruc});
}

// An empty year counts the taxpayer's rows in every period; otherwise only those whose Periodo
// matches.
long long Cuenta(const TestEnv &env, const std::string &tabla, const std::string &ruc, const std::string &anio)
{
    if (anio.empty())
        return env.scalar("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = 6 AND Doc_id_d = ?", {ruc}).toInt();
    return env.scalar("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ?",
                      {ruc, anio})
        .toInt();
}

bool Es_Mensaje(const TestEnv &env, const msgbox::Shown &caja, const std::string &tipo, const std::string &codigo)
{
    // A stored text of several lines ("|") is shown line by line: its first line starts the box.
    std::string texto = env.scalar("SELECT DescError FROM error WHERE CodError = ?", {codigo}).toString();
    // Stored text "Falta dato  |Revise" becomes "Falta dato" once the trailing spaces go, and the
    // box text only has to begin with it.
    texto = texto.substr(0, texto.find('|'));
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    // Any type other than "ER" or "ME" is checked as a confirmation with the question icon.
    const std::string titulo = tipo == "ER" ? " Error " : tipo == "ME" ? " Mensaje " : " Confirmar ";
    const int icono = tipo == "ER" ? msgbox::Critical : tipo == "ME" ? msgbox::Information : msgbox::Question;
    // A code with no stored text, or a blank one, never matches.
    return !texto.empty() && caja.title == titulo && caja.icon() == icono && caja.text.rfind(texto, 0) == 0;
}

std::vector<db::Value> Fila_Completa(const TestEnv &env, const std::string &sql, const db::Params &params)
{
    auto base = env.open();
    db::Recordset rs = base->openRecordset(sql, db::RecordsetType::Snapshot, params);
    std::vector<db::Value> fila;
    // Only the first row is read; a query that finds nothing gives an empty vector.
    if (rs.eof()) return fila;
    for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
    return fila;
}

bool Sello_Correcto(const std::vector<db::Value> &fila, int n)
{
    // The last column is the six-character stamp, which must equal the one computed from the row
    // with the given n.
    return !fila.empty() && fila.back().toString().size() == 6 && Calcula_cNumero(fila, n) == fila.back().toString();
}

bool Posiciona(frmSeleccionar &seleccion, const std::string &ruc, const std::string &anio)
{
    auto *grid = seleccion.findChild<QTableView *>("gridSeleccionar");
    const QAbstractItemModel *m = grid->model();
    // Column 0 holds the RUC and column 2 the year; the first row matching both becomes current.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString().toStdString() == ruc && m->index(r, 2).data().toString().toStdString() == anio) {
            grid->setCurrentIndex(m->index(r, 0));
            return true;
        }
    return false;
}

void Activa(frmmenu &menu, const std::string &ruc, const std::string &anio)
{
    frmSeleccionar seleccion(menu);
    // If no row matches, QVERIFY returns here, so the taxpayer is never selected.
    QVERIFY(Posiciona(seleccion, ruc, anio));
    seleccion.Seleccionar_Informante();
}
