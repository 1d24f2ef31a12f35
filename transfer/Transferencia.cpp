// The run of one import kind and the delimited-text engines.
#include "Transferencia.h"

#include "Bitacora_Transferencia.h"
#include "Database.h"
#include "Formatos.h"
#include "Fuente_DBase.h"
#include "Fuente_Texto.h"
#include "Globals.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "Padron_Transferencia.h"
#include "Reglas_Transferencia.h"
#include "ReporteErrores.h"
#include "Statement.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmPreview.h"

#include <filesystem>
#include <stdexcept>

namespace {

// How a layout field is stored: the database keeps numbers in these columns.
enum class Tipo_Columna { Texto, Entero, Monto };

Tipo_Columna Tipo_De(const char *columna)
{
    const std::string c = columna;
    if (c == "tip_doc_d") return Tipo_Columna::Entero;
    if (c == "IMPORTE_TOTAL" || c == "num_transacc") return Tipo_Columna::Monto;
    return Tipo_Columna::Texto;
}

db::Value Valor_Columna(Tipo_Columna tipo, const std::string &dato)
{
    switch (tipo) {
    case Tipo_Columna::Entero: return db::Value(static_cast<long long>(vb::Val(dato)));
    case Tipo_Columna::Monto: return db::Value(static_cast<double>(Reglas_Transferencia::Monto(dato)));
    default: return db::Value(dato);
    }
}

// The register column of layout field k (from 1): the declarant's three fields fill the
// columns before Formulario, every later field the column of its own position.
size_t Columna_De(size_t k) { return k <= 3 ? k - 1 : k; }

// The columns of a register as the import writes them: the layout's, Formulario, ruc_estado,
// cNumero.
std::vector<std::string> Columnas(bool tarjetas)
{
    const auto &estructura = Estructura_Transferencia(tarjetas);
    std::vector<std::string> columnas(estructura.size() + 2);
    for (size_t k = 1; k < estructura.size(); ++k) columnas[Columna_De(k)] = estructura[k].columna;
    columnas[3] = "Formulario";
    columnas[estructura.size()] = "ruc_estado";
    columnas[estructura.size() + 1] = "cNumero";
    return columnas;
}

std::string Inserta_Sql(const std::string &tabla, const std::vector<std::string> &columnas)
{
    std::string nombres, marcas;
    for (const std::string &c : columnas) {
        nombres += (nombres.empty() ? "" : ", ") + c;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + marcas + ")";
}

const char *const Intente = "Intente nuevamente por favor.";

} // namespace

Transferencia::Transferencia(Estado_Transferencia &estado, Vista_Transferencia &vista) : e_(estado), vista_(vista) {}

Transferencia::~Transferencia() = default;

std::string Transferencia::Ruta_Log(const std::string &base) { return PS_Ruta_Rpt + "/" + base + ".log"; }
std::string Transferencia::Ruta_Err(const std::string &base) { return PS_Ruta_Rpt + "/" + base + ".Err"; }

void Transferencia::Transferencia_Compras_Vts_Segs(const std::string &sName)
{
    if (const Clase_Transferencia *clase = Busca_Clase(sName); clase && !clase->tarjetas)
        Ejecuta(*clase, Formato::Texto);
}

void Transferencia::Transferencia_Tarjetas(const std::string &sName)
{
    if (const Clase_Transferencia *clase = Busca_Clase(sName); clase && clase->tarjetas)
        Ejecuta(*clase, Formato::Texto);
}

void Transferencia::Transf_MDB_DBF_Compras_Vtas_Segs(std::string &sName)
{
    if (const Clase_Transferencia *clase = Busca_Clase(sName); clase && !clase->tarjetas) {
        sName = clase->base;
        Ejecuta(*clase, Formato::DBase);
    }
}

void Transferencia::Transf_MDB_DBF_Tarjetas(std::string &sName)
{
    if (const Clase_Transferencia *clase = Busca_Clase(sName); clase && clase->tarjetas)
        Ejecuta(*clase, Formato::DBase);
}

void Transferencia::Ejecuta(const Clase_Transferencia &clase, Formato formato)
{
    clase_ = &clase;
    guardada_ = false;
    fallida_ = false;
    nombreFuente_ = std::string(clase.base) + (formato == Formato::DBase ? ".dbf" : ".txt");
    e_.bDetener = false;
    e_.bFilaSinError = true;
    e_.nTransferidos = 0;
    e_.nRechazados = 0;
    e_.bHuboRechazos = false;
    e_.cyTransferidos = 0;
    std::unique_ptr<Fuente_Transferencia> fuente;
    rutaFuente_.clear();
    try {
        transaccion_ = std::make_unique<db::Transaction>(*PDb_Base);
        vista_.Habilita_Aceptar(false);
        e_.bEnTransaccion = true;

        inserta_ = std::make_unique<db::Statement>(*PDb_Base, Inserta_Sql(clase.sName, Columnas(clase.tarjetas)));
        padron_ = std::make_unique<Padron_Transferencia>(*PDb_Base);
        reglas_ = std::make_unique<Reglas_Transferencia>(e_, parametros_, *padron_);
        parametros_.Inicia(e_.sCodOperacion);
        arcPla_ = Ruta_Log(clase.base);
        e_.sArcErr = Ruta_Err(clase.base);
        e_.Total(clase.sName) = 0;

        if (formato == Formato::DBase) {
            rutaFuente_ = Busca_Archivo(e_.sDirectorio, nombreFuente_);
            fuente = std::make_unique<Fuente_DBase>(rutaFuente_, clase.tarjetas, e_.sCodError);
        } else {
            const auto &estructura = Estructura_Transferencia(clase.tarjetas);
            std::vector<bool> vacios;
            for (size_t k = 1; k < estructura.size(); ++k) vacios.push_back(estructura[k].vacioPermitido);
            rutaFuente_ = Busca_Archivo(e_.sDirectorio, nombreFuente_);
            fuente = std::make_unique<Fuente_Texto>(
                rutaFuente_, vacios,
                std::string("Cada línea del archivo debe terminar con el ") +
                    (clase.tarjetas ? "separador" : "separarador") + " | y no deben existir lineas en blanco");
        }

        if (!fuente->Abre()) {
            // Refused as a whole before any row was read: nothing was written.
            fallida_ = true;
            vista_.Habilita_Aceptar(true);
            e_.bEnTransaccion = false;
            Deshace();
            return;
        }

        Fila_Fuente fila;
        while (fuente->Lee(fila)) {
            e_.bSinDocumento = false;
            PBy_Ruc_Estado = 0;
            bFilaValida_ = true;
            vista_.Procesa_Eventos();
            if (e_.bCancelado) {
                // Salir: the kind leaves nothing behind.
                fuente->Cierra();
                Deshace();
                e_.bEnTransaccion = false;
                Muestra_Deshecha();
                return;
            }
            if (!Procesa_Fila(fila)) {
                fuente->Cierra();
                return;
            }
            Muestra_Contadores();
            if (!bFilaValida_) e_.bHuboRechazos = true;
        }
        fuente->Cierra();
        Fin_Clase(fuente->Nombre(), formato);
    } catch (...) {
        if (fuente) fuente->Cierra();
        Errores_Transferencia();
    }
    inserta_.reset();
    reglas_.reset();
    padron_.reset();
}

bool Transferencia::Procesa_Fila(const Fila_Fuente &fila)
{
    if (!fila.ordenValido) {
        e_.sCodError = "0200";
        return Rechaza(fila);
    }
    const bool tarjetas = clase_->tarjetas;
    const auto &estructura = Estructura_Transferencia(tarjetas);
    std::vector<db::Value> valores(estructura.size() + 2);
    for (size_t k = 1; k < estructura.size(); ++k) {
        const auto &campo = fila.campos[k - 1];
        if (!campo) {
            e_.sCodError = "0201";
            return Rechaza(fila);
        }
        std::string dato = *campo;
        const auto posicion = static_cast<std::uint8_t>(k - 1);
        const bool valido =
            tarjetas ? reglas_->Val_Transf_Tarjetas(dato, posicion) : reglas_->Val_Transf_CVS(dato, posicion);
        if (!valido) return Rechaza(fila);
        valores[Columna_De(k)] = Valor_Columna(Tipo_De(estructura[k].columna), dato);
        if (k == 4) valores[3] = "9572";
    }
    return Guarda_Fila(fila, valores);
}

bool Transferencia::Guarda_Fila(const Fila_Fuente &fila, std::vector<db::Value> &valores)
{
    const bool tarjetas = clase_->tarjetas;
    const size_t n = Estructura_Transferencia(tarjetas).size();
    const size_t nombres = tarjetas ? 10 : 8;   // ap_paterno ... razon_social
    const size_t importe = tarjetas ? 9 : 7;

    if (!tarjetas) {
        if (e_.bSinDocumento) {
            e_.gs_NumDoc = padron_->Correl_EnSinRUC(valores[nombres + 4].toString(), valores[nombres].toString(),
                                                    valores[nombres + 1].toString(), valores[nombres + 2].toString(),
                                                    valores[nombres + 3].toString(), valores[4].toString());
            e_.bSinDocumento = false;
        }
        valores[6] = e_.gs_NumDoc;
    }
    valores[n] = static_cast<int>(PBy_Ruc_Estado);
    ++e_.nTransferidos;

    // A registered counterpart keeps the directory's names: the row takes them before it is
    // written, so its check number covers them.
    const std::string numero = valores[6].toString();
    const std::string tipoDoc = e_.sTipoDoc;
    const std::string tipoPersona = valores[4].toString();
    Nombres_Fila nombresFila{valores[nombres], valores[nombres + 1], valores[nombres + 2], valores[nombres + 3],
                             valores[nombres + 4]};
    bool registrado = false;
    if (tipoDoc != "-") {
        registrado = padron_->Nombres_Registrados(numero, tipoDoc, tipoPersona, nombresFila);
        if (registrado) {
            valores[nombres] = nombresFila.ap_paterno;
            valores[nombres + 1] = nombresFila.ap_materno;
            valores[nombres + 2] = nombresFila.nombre1;
            valores[nombres + 3] = nombresFila.nombre2;
            valores[nombres + 4] = nombresFila.razon_social;
        }
    }
    valores[n + 1] = Calcula_cNumero(valores, Grupo_cNumero(tarjetas));
    e_.cyMontoFila = static_cast<std::int64_t>(valores[importe].toDouble());
    e_.bSumarMonto = true;

    try {
        inserta_->execute(valores);
    } catch (const db::DbError &error) {
        if (error.number() != db::err::DuplicateKey) throw;
        // The register already holds the counterpart for this year: the row is rejected.
        ++e_.nRechazados;
        --e_.nTransferidos;
        e_.bSumarMonto = false;
        e_.sCodError = "0228";
        GraboLog(fila.lineaLog, fila.orden);
        bFilaValida_ = false;
        if (e_.bDetener) return false;
        e_.bFilaSinError = false;
    }

    if (e_.bSumarMonto) {
        std::int64_t &total = e_.Total(clase_->sName);
        if (__builtin_add_overflow(total, e_.cyMontoFila, &total)) throw std::overflow_error("Desbordamiento");
    }
    if (e_.bFilaSinError && tipoDoc != "-" && !registrado)
        padron_->InsertaEnPadron(numero, tipoDoc, tipoPersona, nombresFila, e_.iPosIndicador, PBy_Ruc_Estado);
    e_.bFilaSinError = true;
    return true;
}

bool Transferencia::Rechaza(const Fila_Fuente &fila)
{
    bFilaValida_ = false;
    ++e_.nRechazados;
    GraboLog(fila.lineaLog, fila.orden);
    return !e_.bDetener;
}

void Transferencia::GraboLog(const std::string &lineaLog, std::string xsOrden)
{
    try {
        bitacora_.Graba(arcPla_, lineaLog, e_.sArcErr, xsOrden, e_.sCodError, e_.bLogIniciado);
    } catch (...) {
        const Error_Pendiente error = Error_Actual();
        // The file that could not be written is the one named: the listing when it was the
        // listing, so the user frees or closes the right one.
        std::string archivo;
        try {
            throw;
        } catch (const Error_Bitacora &bitacora) {
            archivo = bitacora.ruta;
        } catch (...) {
        }
        fallida_ = true;
        // The kinds this run stored before are named, and no longer offered for the new try.
        std::string guardadas = Aviso_Guardadas();
        if (!guardadas.empty()) guardadas += "\n";
        std::string texto;
        if (error.numero == 70)
            texto = error.descripcion + "\nCierre el Archivo " + (archivo.empty() ? arcPla_ : archivo) + "\n" +
                    guardadas + Intente;
        else
            texto = "Error tecnico:  " + std::to_string(error.numero) + "\n" + error.descripcion + "\n" +
                    (archivo.empty() ? "" : "No se pudo escribir el archivo '" + archivo + "'.\n") + guardadas +
                    Intente;
        // Rolled back before the box opens, so that the counters under it say what is stored.
        if (e_.bEnTransaccion) {
            Deshace();
            Muestra_Deshecha();
        }
        Mensaje(texto, msgbox::Critical | msgbox::OkOnly, "Error");
        vista_.Habilita_Aceptar(true);
        e_.bCancelado = false;
        e_.bEnTransaccion = false;
        e_.bDetener = true;
    }
}

bool Transferencia::Errores_Transferencia()
{
    if (guardada_) {
        fallida_ = true;
        Error_Tras_Guardar();
        return false;
    }
    std::string texto;
    int estilo = msgbox::Critical | msgbox::OkOnly;
    std::string titulo = "Error";
    bool avisadas = false;   // the kinds already stored are named in the text
    try {
        throw;
    } catch (const Archivo_Repetido &repetido) {
        texto = repetido.what();
    } catch (...) {
        const Error_Pendiente error = Error_Actual();
        if (error.numero == 0) return false;
        switch (error.numero) {
        case 5:
            texto = "Seleccionar directorio donde se encuentran\nlos archivos a transferir";
            estilo = msgbox::Information | msgbox::OkOnly;
            titulo = "Mensaje";
            break;
        case 53:
        case 3011:
        case 3024: texto = "En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"; break;
        case 3051: texto = std::string("El archivo se encuentra abierto!!\n") + Intente; break;
        default:
            texto = "Error Tecnico: " + std::to_string(error.numero) + " " + error.descripcion;
            // A source found but not readable (no permission, a read error): the user is told which.
            if ((error.numero == 57 || error.numero == 75) && !rutaFuente_.empty())
                texto += "\nNo se pudo leer el archivo '" + rutaFuente_ + "'.";
            // Which file and kind failed, and the kinds of the run already stored, before what
            // to do: trying again must not import those a second time.
            texto += "\n" + Clase_No_Guardada();
            if (const std::string guardadas = Aviso_Guardadas(); !guardadas.empty()) texto += "\n" + guardadas;
            avisadas = true;
            // A database that cannot be written (full disk, disk error, read-only): what to do.
            if (error.causa != db::Causa::Ninguna)
                texto += "\n" + db::aconsejaCausa(error.causa, "intente nuevamente por favor");
        }
    }
    if (!avisadas)
        if (const std::string guardadas = Aviso_Guardadas(); !guardadas.empty()) texto += "\n" + guardadas;
    fallida_ = true;
    // Rolled back before the box opens, so that the counters under it say what is stored.
    const bool enTransaccion = e_.bEnTransaccion;
    if (enTransaccion) {
        Deshace();
        Muestra_Deshecha();
    }
    Mensaje(texto, estilo, titulo);
    if (enTransaccion) vista_.Habilita_Aceptar(true);
    e_.bEnTransaccion = false;
    return false;
}

void Transferencia::Fin_Clase(const std::string &fuente, Formato formato)
{
    // The declaration header's state is written in the kind's transaction: the rows and the state
    // that says the year holds them are stored together or not at all, so that no failure after
    // the commit (a disk that fills just then) leaves the header saying the year is empty.
    Actualiza_Estado_CAB();
    transaccion_->commit();
    transaccion_.reset();
    guardada_ = true;
    std::erase_if(guardadas_, [this](const Clase_Guardada &g) { return g.clase == clase_; });
    guardadas_.push_back({clase_, fuente});
    vista_.Habilita_Aceptar(true);
    e_.bEnTransaccion = false;
    // The rows are in: the summary says so whatever happens to the messages and the report that
    // follow.
    e_.cyTransferidos = e_.nTransferidos;
    // The boxes below open over the kind's own final counts (an empty source has shown none yet).
    Muestra_Contadores();

    if (e_.bHuboRechazos) {
        const std::string primera = formato == Formato::Texto && !clase_->tarjetas
                                        ? "¡Algunos registros han sido rechazados!"
                                        : "Algunos registros han sido rechazados!!";
        const int respuesta = Mensaje(primera + "\nVerifique Archivo Log: " + arcPla_ +
                                          "\n¿Desea Visualizar Reporte de errores?",
                                      msgbox::Question | msgbox::YesNo | msgbox::DefaultButton2, "Confirmar");
        if (respuesta == msgbox::Yes) Reporte_Errores();
    } else {
        Mensaje("Archivo : " + fuente + " transferido", msgbox::Information | msgbox::OkOnly, "Mensaje");
    }
}

// A failure after the kind's commit: its rows stay stored, and the user is told so, with what did
// not follow (the report of its rejections), and never to import the file again, which would
// reject every stored row as a duplicate.
void Transferencia::Error_Tras_Guardar()
{
    const Error_Pendiente error = Error_Actual();
    db::Causa causa = error.causa;
    if (error.numero == 61) causa = db::Causa::DiscoLleno;        // the report's file on a full disk
    else if (error.numero == 57) causa = db::Causa::ErrorDisco;   // ... or on a failing one
    const std::string consejo =
        causa == db::Causa::Ninguna
            ? "Los registros rechazados están en el archivo log '" + arcPla_ + "'."
            : db::aconsejaCausa(causa, "lea los registros rechazados en el archivo log '" + arcPla_ + "'");
    Mensaje("La transferencia del archivo '" + rutaFuente_ + "' quedó guardada: " + std::to_string(e_.nTransferidos) +
                " Transferidos, " + std::to_string(e_.nRechazados) + " Rechazados. No vuelva a transferir el archivo.\n" +
                "No se pudo hacer el reporte de errores: Error Tecnico: " + std::to_string(error.numero) + " " +
                error.descripcion + "\n" + consejo,
            msgbox::Critical | msgbox::OkOnly, "Error");
}

void Transferencia::Reporte_Errores()
{
    // The kind's listing as the import-error report, spooled for the host and previewed.
    const long rechazados = e_.nRechazados;
    Define_Reporte_Errores([rechazados] { return std::to_string(rechazados) + " Rechazados"; });
    PI_Tipo_Reporte = reportes::Tipo_Errores;
    PS_Destino = "ARCHIVO";
    const std::string listado = e_.sArcErr;
    std::string F;
    try {
        F = Registra_Spool(reportes::CodRep_Errores_Importacion, PI_TipDoc_Declarante, vb::Trim(PS_DocId_Declarante),
                           [&listado](const std::string &ruta) {
                               PS_Archivo_Reporte = ruta;
                               Genera_Reporte(listado);
                           });
    } catch (const reportes::Reporte_Cancelado &) {
        // The user gave up the report, not the import: the kind stays committed, with neither a
        // spool row nor a report file, and nothing is previewed, as after "No".
        return;
    }
    Muestra_Reporte(F, "Vprevia");
}

void Transferencia::Deshace()
{
    if (!transaccion_) return;
    try {
        transaccion_->rollback();
    } catch (const db::DbError &) {
        // The engine already ended it (a failed commit): nothing is left to undo.
    }
    transaccion_.reset();
}

void Transferencia::Muestra_Contadores()
{
    vista_.Muestra_Contadores(std::to_string(e_.nTransferidos) + " Transferidos",
                              std::to_string(e_.nRechazados) + " Rechazados");
}

// After a roll-back: nothing of the kind is stored.
void Transferencia::Muestra_Deshecha() { vista_.Muestra_Contadores("0 Transferidos", "0 Rechazados  "); }

std::string Transferencia::Enumera(const std::vector<std::string> &partes)
{
    std::string texto;
    for (size_t i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            const std::string &p = partes[i];
            const bool sonidoI = p.rfind('I', 0) == 0 || p.rfind('i', 0) == 0 || p.rfind("Hi", 0) == 0;
            texto += i + 1 < partes.size() ? ", " : sonidoI ? " e " : " y ";
        }
        texto += partes[i];
    }
    return texto;
}

// The source of the running kind as found, or as it was looked for when it was not.
std::string Transferencia::Fuente_Clase() const
{
    if (!rutaFuente_.empty()) return rutaFuente_;
    if (e_.sDirectorio.empty()) return nombreFuente_;
    return (std::filesystem::path(e_.sDirectorio) / nombreFuente_).string();
}

// The kind that failed and its source: nothing of it stays.
std::string Transferencia::Clase_No_Guardada() const
{
    return "No se transfirió el archivo '" + Fuente_Clase() + "' (" + clase_->titulo +
           "): no quedó guardado ninguno de sus registros.";
}

// The kinds stored earlier in this run, which a new try must leave out: the window unticks them,
// and the text names them with their sources and says so. Empty when there are none.
std::string Transferencia::Aviso_Guardadas()
{
    if (guardadas_.empty()) return {};
    std::vector<std::string> archivos;
    bool desmarcadas = true;
    for (const Clase_Guardada &g : guardadas_) {
        archivos.push_back("'" + g.fuente + "' (" + g.clase->titulo + ")");
        if (!vista_.Desmarca_Clase(*g.clase)) desmarcadas = false;
    }
    const bool uno = guardadas_.size() == 1;
    std::string texto = (uno ? "Ya se transfirió el archivo " : "Ya se transfirieron los archivos ") +
                        Enumera(archivos) + ". ";
    if (desmarcadas)
        texto += uno ? "Su casilla quedó desmarcada, para que no se transfiera de nuevo."
                     : "Sus casillas quedaron desmarcadas, para que no se transfieran de nuevo.";
    else
        texto += uno ? "No lo transfiera de nuevo." : "No los transfiera de nuevo.";
    return texto;
}

int Transferencia::Mensaje(const std::string &texto, int estilo, const std::string &titulo)
{
    vista_.Refresca_Contadores();
    return msgbox::show(texto, estilo, titulo);
}
