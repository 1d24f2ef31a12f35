// A started Vekt for the window tests: a fresh database and settings file, and start-up run
// against them, so the run state, the database and the message table are those of a real run.
#pragma once

#include "Database.h"
#include "MsgBox.h"
#include "TestEnv.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class Sesion {
public:
    // `preparar` adds the rows the test needs before start-up runs (start-up refreshes the
    // registrations' names from Cont, as it does at every start).
    explicit Sesion(const std::string &usuario = "DEMO", const std::function<void(TestEnv &)> &preparar = {});
    ~Sesion();
    Sesion(const Sesion &) = delete;
    Sesion &operator=(const Sesion &) = delete;

    bool iniciada() const { return iniciada_; }
    TestEnv env;

private:
    bool iniciada_ = false;
    QString carpeta_;
};

// Rows of the fixtures. Declarants are RUCs (document type 6); the form is "9572" unless given.
void Agrega_Contribuyente(const TestEnv &env, const std::string &usuario, const std::string &ruc,
                          const std::string &nombre, int tipo = 6);
void Agrega_Registro(const TestEnv &env, const std::string &usuario, const std::string &ruc, const std::string &anio,
                     const std::string &formulario = "9572");
// One row of the declarant-year in `tabla` (one of the ten tables of a declaration).
void Agrega_Fila(const TestEnv &env, const std::string &tabla, const std::string &ruc, const std::string &anio);
// One counterpart of the declarant in each directory.
void Agrega_Directorios(const TestEnv &env, const std::string &ruc);
// The declarant's rows in `tabla`, of the year when one is given.
long long Cuenta(const TestEnv &env, const std::string &tabla, const std::string &ruc, const std::string &anio = {});

// The ten tables of a declaration-year.
extern const char *const Tablas_Declaracion[10];

class frmSeleccionar;
class frmmenu;
// Makes the registration of `ruc` and `anio` the current row of the selection's grid.
bool Posiciona(frmSeleccionar &seleccion, const std::string &ruc, const std::string &anio);
// Activates that registration through the selection window, as the user does.
void Activa(frmmenu &menu, const std::string &ruc, const std::string &anio);

// The text of a coded message as Muestra_Mensaje shows it is the stored text first.
bool Es_Mensaje(const TestEnv &env, const msgbox::Shown &caja, const std::string &tipo, const std::string &codigo);

// Runs `accion` on the modal dialog of type D once its exec() has started.
template <class D>
void Cuando_Abra(std::function<void(D *)> accion)
{
    QTimer::singleShot(0, [accion] {
        auto *dialogo = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialogo) {
            QFAIL("the expected dialog did not open");
        }
        accion(dialogo);
    });
}

// Every column of the first row of a query over one table, in the table's order; empty when
// there is no row.
std::vector<db::Value> Fila_Completa(const TestEnv &env, const std::string &sql, const db::Params &params = {});
// True when the row's last column, cNumero, is the check number of its other columns.
bool Sello_Correcto(const std::vector<db::Value> &fila, int n);
