// The run of one import kind, shared by both source formats: its transaction, counters, the
// rejection and error paths, storing rows with their directory steps, and the end of the kind.
#pragma once

#include "Bitacora_Transferencia.h"
#include "Estado_Transferencia.h"
#include "Parametros_Transferencia.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Clase_Transferencia;
struct Fila_Fuente;
class Fuente_Transferencia;
class Padron_Transferencia;
class Reglas_Transferencia;
namespace db {
class Value;
class Statement;
class Transaction;
}

// What a running kind shows and asks of the window around it. The import dialog implements it;
// a test may implement it to act between rows.
class Vista_Transferencia {
public:
    virtual ~Vista_Transferencia() = default;
    // The counters' captions: "n Transferidos", "n Rechazados". The window may show them at its
    // next pause ...
    virtual void Muestra_Contadores(const std::string &transferidos, const std::string &rechazados) {}
    // ... and shows the last ones now: a box of the kind is about to open over them.
    virtual void Refresca_Contadores() {}
    virtual void Habilita_Aceptar(bool habilitado) {}
    // Called before every row: the window processes its pending events (Salir among them).
    virtual void Procesa_Eventos() {}
    // A later kind failed and its message is about to ask for another try: the window stops
    // offering `clase`, which this run has already stored, so that the next run does not import
    // it twice. True when it did (its box is no longer ticked).
    virtual bool Desmarca_Clase(const Clase_Transferencia &clase) { return false; }
};

class Transferencia {
public:
    Transferencia(Estado_Transferencia &estado, Vista_Transferencia &vista);
    ~Transferencia();

    // The text engines: `sName` "Compras", "Ventas" or "Seguros", and "Tarjetas". Before the
    // call the state holds the directory, operation code and indicator position of the kind.
    void Transferencia_Compras_Vts_Segs(const std::string &sName);
    void Transferencia_Tarjetas(const std::string &sName);
    // The dBASE engines. The first replaces `sName` by the kind's base name ("Compras" becomes
    // "Costos", "Ventas" "Ingresos").
    void Transf_MDB_DBF_Compras_Vtas_Segs(std::string &sName);
    void Transf_MDB_DBF_Tarjetas(std::string &sName);

    // How the last kind ended: its rows committed (whatever followed), and whether a failure was
    // told (a kind refused or rolled back, or a failure after its commit). A kind that Salir
    // cancelled is neither.
    bool Guardada() const { return guardada_; }
    bool Fallida() const { return fallida_; }

    // The parts as a Spanish list: "A", "A y B", "A, B y C" ("e" before the sound of i).
    static std::string Enumera(const std::vector<std::string> &partes);

    // The kind's log and listing paths: the report directory and the base name.
    static std::string Ruta_Log(const std::string &base);
    static std::string Ruta_Err(const std::string &base);

private:
    enum class Formato { Texto, DBase };
    void Ejecuta(const Clase_Transferencia &clase, Formato formato);
    bool Procesa_Fila(const Fila_Fuente &fila);
    bool Guarda_Fila(const Fila_Fuente &fila, std::vector<db::Value> &valores);
    bool Rechaza(const Fila_Fuente &fila);
    void GraboLog(const std::string &lineaLog, std::string xsOrden);
    bool Errores_Transferencia();
    void Error_Tras_Guardar();
    void Fin_Clase(const std::string &fuente, Formato formato);
    void Reporte_Errores();
    void Deshace();
    void Muestra_Contadores();
    void Muestra_Deshecha();
    int Mensaje(const std::string &texto, int estilo, const std::string &titulo);
    std::string Fuente_Clase() const;
    std::string Clase_No_Guardada() const;
    std::string Aviso_Guardadas();

    Estado_Transferencia &e_;
    Vista_Transferencia &vista_;
    Parametros_Transferencia parametros_;
    Bitacora_Transferencia bitacora_;

    // The kind that runs.
    const Clase_Transferencia *clase_ = nullptr;
    std::string arcPla_;
    std::string rutaFuente_;   // the source file of the kind being imported, once found
    bool bFilaValida_ = true;
    bool guardada_ = false;   // the kind's rows are committed: what fails now leaves them stored
    bool fallida_ = false;    // a failure of the kind was told
    std::string nombreFuente_;   // the source's name in its format ("Costos.txt"), before it is found
    // The kinds this engine has stored, in order, with their sources: the kinds of one run of the
    // dialog.
    struct Clase_Guardada {
        const Clase_Transferencia *clase;
        std::string fuente;
    };
    std::vector<Clase_Guardada> guardadas_;
    std::unique_ptr<db::Transaction> transaccion_;
    std::unique_ptr<Padron_Transferencia> padron_;
    std::unique_ptr<Reglas_Transferencia> reglas_;
    std::unique_ptr<db::Statement> inserta_;
};
