// Coded messages of the message table and the boxes that turn a trapped error into a message.
#include "Mensajes.h"

#include "Database.h"
#include "ErrorSistema.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "VbRuntime.h"

#include <QGuiApplication>

#include <cerrno>
#include <new>

namespace {

const char *const Sin_Contenido = "*** Mensaje sin contenido ***";
const char *const Sin_Codigo =
    "*** ERROR. No se encontro código para Mensaje. *** | *** Verifique la tabla t99gphlp *** ";
const char *const Intente = "Intente nuevamente por favor.";

// The message table, opened once and kept open with its index (start-up opens it; a
// program that has not yet done so opens it at its first message).
db::Recordset &Tabla_Errores()
{
    if (!PRs_Error || !PRs_Error->isOpen())
        PRs_Error = std::make_unique<db::Recordset>(PDb_Base->openRecordset("error", db::RecordsetType::Table));
    return *PRs_Error;
}

// "|" marks a line break: each piece trimmed, the pieces joined by a blank and CR LF.
std::string Parte_Lineas(const std::string &texto)
{
    if (texto.find('|') == std::string::npos) return texto;
    std::string resultado;
    size_t inicio = 0;
    while (true) {
        const size_t fin = texto.find('|', inicio);
        resultado += vb::Trim(std::string_view(texto).substr(inicio, fin - inicio));
        if (fin == std::string::npos) break;
        resultado += " \r\n";
        inicio = fin + 1;
    }
    return resultado;
}

// The run time's Str of a whole number: a leading blank for a positive number.
std::string Str(int numero) { return (numero >= 0 ? " " : "") + std::to_string(numero); }


} // namespace

std::string Error_Tecnico(const Error_Pendiente &error)
{
    const std::string consejo =
        error.causa == db::Causa::Ninguna ? Intente : db::aconsejaCausa(error.causa, "intente nuevamente por favor");
    return "Error tecnico: " + Str(error.numero) + "\n" + error.descripcion + "\n" + consejo;
}

std::string Busca_Error(std::int16_t codigo)
{
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM error WHERE CodError = ?", db::RecordsetType::Snapshot,
                                               {vb::Format(codigo, "0000")});
    if (rs.eof()) return {};
    const db::Value &texto = rs.field("DescError");
    return texto.isNull() ? Sin_Contenido : texto.toString();
}

std::uint8_t Muestra_Mensaje(const std::string &tipo, const std::string &codigo)
{
    struct Clase {
        const char *tipo;
        int estilo;
        const char *titulo;
        const char *cola;
    };
    static const Clase clases[] = {
        {"ER", msgbox::Critical | msgbox::OkOnly, " Error ", "\r\n\n"},
        {"ME", msgbox::Information | msgbox::OkOnly, " Mensaje ", "\r\n\n"},
        {"PR", msgbox::Question | msgbox::YesNo | msgbox::DefaultButton1, " Confirmar ", "\r\n\n¿ Desea Continuar ?"},
    };
    const Clase *clase = nullptr;
    for (const Clase &c : clases)
        if (tipo == c.tipo) clase = &c;
    if (!clase) return 0;

    db::Recordset &tabla = Tabla_Errores();
    tabla.setIndex("PK_ERROR");
    tabla.seek("=", {codigo});

    std::string mensaje = Busca_Error(static_cast<std::int16_t>(vb::CInt(vb::Val(codigo))));
    if (mensaje.empty()) {
        mensaje = Sin_Codigo;
    } else if (!tabla.noMatch()) {
        // A code written without its leading zeros finds no row by the seek; the text of the
        // look-up, which pads the code, stands in for it.
        const db::Value &texto = tabla.field("DescError");
        mensaje = texto.isNull() ? Sin_Contenido : texto.toString();
    }
    return static_cast<std::uint8_t>(msgbox::show(Parte_Lineas(mensaje) + clase->cola, clase->estilo, clase->titulo));
}

int Numero_Error_Archivo(std::error_code ec, const std::filesystem::path &ruta)
{
    if (ec == std::errc::no_such_file_or_directory) {
        std::error_code ignorado;
        const std::filesystem::path carpeta = ruta.parent_path();
        if (!carpeta.empty() && !std::filesystem::is_directory(carpeta, ignorado)) return 76;
        return 53;
    }
    if (ec == std::errc::not_a_directory) return 76;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system || ec == std::errc::device_or_resource_busy ||
        ec == std::errc::text_file_busy)
        return 70;
    // A file that may not grow any further (the file size this process is allowed) is a full disk
    // to the user, as the database layer tells it.
    if (ec == std::errc::no_space_on_device || ec.value() == EDQUOT || ec == std::errc::file_too_large) return 61;
    if (ec == std::errc::io_error) return 57;
    if (ec == std::errc::no_such_device || ec == std::errc::no_such_device_or_address) return 68;
    if (ec == std::errc::file_exists) return 58;
    return 75;
}

Error_Pendiente Error_Actual()
{
    const std::exception_ptr pendiente = std::current_exception();
    if (!pendiente) return {};
    try {
        std::rethrow_exception(pendiente);
    } catch (const db::DbError &e) {
        return {e.number(), e.description(), db::causaGeneral(e)};
    } catch (const Error_Ejecucion &e) {
        return {e.numero(), e.what()};
    } catch (const std::filesystem::filesystem_error &e) {
        return {Numero_Error_Archivo(e.code(), e.path1()), Texto_Error_Archivo_Sistema(e)};
    } catch (const std::system_error &e) {
        return {Numero_Error_Archivo(e.code()), Texto_Error_Sistema(e)};
    } catch (const std::bad_alloc &) {
        return {7, "Memoria insuficiente"};
    } catch (const std::overflow_error &e) {
        return {6, e.what()};
    } catch (const std::out_of_range &e) {
        return {9, e.what()};
    } catch (const std::invalid_argument &e) {
        return {5, e.what()};
    } catch (const std::exception &e) {
        return {51, e.what()};
    } catch (...) {
        return {51, "Error interno"};
    }
}

void Errores_Grabacion(bool &en_transaccion) { Errores_Grabacion(en_transaccion, Error_Actual()); }

void Errores_Grabacion(bool &en_transaccion, const Error_Pendiente &error)
{
    if (error.numero <= 0) return;
    if (en_transaccion) {
        // The caller's flag may outlive its transaction (an error in the commit itself):
        // only a transaction that is really open is rolled back.
        if (PDb_Base && PDb_Base->transactionDepth() > 0) PDb_Base->rollback();
        en_transaccion = false;
    }

    switch (error.numero) {
    case 3020:
    case 3167: Muestra_Mensaje("ER", "0555"); break;
    case 3022:
        if (PB_Grabo_SinRuc) {
            msgbox::show("No coincide el tipo de persona.", msgbox::Critical | msgbox::OkOnly, "Error");
            PB_Grabo_SinRuc = false;
        } else {
            Muestra_Mensaje("ER", "0534");
        }
        break;
    case 3186: Muestra_Mensaje("ER", "0553"); break;
    case 3197: Muestra_Mensaje("ER", "0554"); break;
    case 3260: Muestra_Mensaje("ER", "0552"); break;
    default: msgbox::show(Error_Tecnico(error), msgbox::Information | msgbox::OkOnly, "Mensaje");
    }
}

void Errores_Archivo() { Errores_Archivo(Error_Actual()); }

void Errores_Archivo(const Error_Pendiente &error)
{
    if (error.numero <= 0) return;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();

    // The routine is given no drive, so the drive part of the texts is empty.
    const std::string unidad;
    std::string texto;
    switch (error.numero) {
    case 5:
        texto = std::string("Llamada a función equivocada.\nSiga correctamente los pasos que se le indica.\n") + Intente;
        break;
    case 53: texto = std::string("Archivo no existente.\n") + Intente; break;
    case 57:
        texto = std::string("Driver esta protegido contra escritura.\n"
                            "Retire el disquete , desprotéjalo y coloquelo en el driver .\n") +
                Intente;
        break;
    case 61:
        texto = "El disquete del Driver " + unidad + " esta lleno.\n" +
                "Retire el disquete y cámbielo por otro disquete en blanco.\n" + Intente;
        break;
    case 68:
        texto = "Driver " + unidad + " seleccionado no esta disponible.\n" +
                "Esta seleccionando un driver que no existe.\n" + Intente;
        break;
    case 70:
        texto = "El disquete " + unidad + " esta protegido contra escritura. \n" +
                "Verifique la correcta disposición del disquete.\n" + Intente;
        break;
    case 71: texto = "El disquete no esta listo.Verifique"; break;
    case 76:
        texto = "Ruta de Directorio no encontrado en Driver:" + unidad + "\n" +
                "Verifique el correcto colocado del disquete.\n" + Intente;
        break;
    default: texto = Error_Tecnico(error);
    }
    msgbox::show(texto, msgbox::Critical | msgbox::OkOnly, "Error");
}
