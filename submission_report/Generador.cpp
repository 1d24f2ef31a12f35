// The run of 9572Rep: request, settings, database, the two files of the proof, their copies.
#include "Generador.h"

#include "ArchivoReporte.h"
#include "BaseCompartida.h"
#include "Consultas.h"
#include "DbError.h"
#include "ErrorSistema.h"
#include "MsgBox.h"
#include "PrivateProfile.h"
#include "Reloj.h"
#include "Spool.h"
#include "TextoReporte.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

namespace submission_report {

namespace {

namespace fs = std::filesystem;

constexpr const char *Titulo = "9572Rep";

std::string Numero_Spool(const std::string &archivoSpool)
{
    return archivoSpool.substr(0, archivoSpool.find('.'));
}

// Why a file could not be written, in the words of the suite.
std::string Motivo(const std::error_code &ec)
{
    if (ec == std::errc::no_such_file_or_directory) return "la carpeta no existe.";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        return "no se permite escribir en la carpeta.";
    if (ec == std::errc::no_space_on_device) return "el disco está lleno.";
    std::string motivo = Motivo_Sistema(ec);
    if (!motivo.empty() && motivo[0] >= 'A' && motivo[0] <= 'Z') motivo[0] = static_cast<char>(motivo[0] - 'A' + 'a');
    return motivo + ".";
}

void Copia(Entrega &entrega, const std::string &origen, const std::string &destino)
{
    try {
        entrega.Copia(origen, destino);
    } catch (const fs::filesystem_error &e) {
        throw Falla("No se pudo copiar el archivo '" + origen + "' en '" + destino + "': " + Motivo(e.code()));
    }
}

// The numbered files of a run that failed: the spool row that names them is not kept, and the
// write lock still held keeps any other program from taking the same number meanwhile.
void Retira_Numerados(Corrida &c)
{
    c.entrega = Entrega();
    if (c.PS_Archivo_Spool.empty()) return;
    const std::string n = Numero_Spool(c.PS_Archivo_Spool);
    std::error_code ignorado;
    for (const std::string &ruta : {c.PS_Archivo_PRN, c.PS_Dir_Tmp + "/" + n + ".TXT", c.PS_Dir_Rpt + "/" + n + ".PRN"})
        fs::remove(ruta, ignorado);
}

// The final names of the generator's files: Envio, and a spool number or file identifier
// (letters and digits) with ".PRN" or ".TXT".
bool Nombre_Propio(const std::string &nombre)
{
    if (nombre == "Envio") return true;
    const size_t punto = nombre.find('.');
    if (punto == 0 || punto == std::string::npos) return false;
    const std::string extension = nombre.substr(punto);
    return (extension == ".PRN" || extension == ".TXT") &&
           std::all_of(nombre.begin(), nombre.begin() + static_cast<std::ptrdiff_t>(punto),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

// What the user reads when the run ends early.
int Termina_Con_Error(const std::string &texto)
{
    msgbox::show(texto, msgbox::OkOnly | msgbox::Critical, Titulo);
    return 1;
}

int Termina_Con_Error(const std::string &numero, const std::string &texto)
{
    return Termina_Con_Error("Se ha producido el error '" + numero + "' en tiempo de ejecución:\n\n" + texto);
}

} // namespace

void Lee_Ini(Corrida &c)
{
    c.PS_Formulario = "9572";
    const std::string ini = ini::resolve(Archivo_Ini);
    std::error_code ec;
    if (!fs::is_regular_file(ini, ec))
        throw Falla("No se encuentra el archivo de configuración '" + ini + "'.");
    c.dbPath = Lee_Opcion("DBPath");
    c.baseDatos = c.dbPath + Lee_Opcion("DBName");
    c.usuario = Lee_Opcion("SysUser");
    if (c.usuario.empty()) c.usuario = " ";
    c.PS_Dir_Rpt = c.dbPath + "RPT";
    c.PS_Dir_Tmp = c.dbPath + "TMP";
}

void Abre_BaseDatos(Corrida &c)
{
    c.motor.IniPath = Archivo_Ini;
    c.motor.SystemDB = c.dbPath + "ZQ000.MDW";
    // The workgroup's default account comes from the settings, never from the code.
    c.motor.DefaultUser = Lee_Opcion("WorkgroupUser");
    c.motor.DefaultPassword = Lee_Opcion("WorkgroupPassword");
    c.base = Abre_Base_Compartida(c.baseDatos);
}

Datos_Constancia Lee_Datos_Constancia(Corrida &c)
{
    c.PS_Nombre = Obtiene_Nombre(*c.base, c.solicitud);
    Datos_Constancia d;
    d.docId = c.solicitud.PS_DocId;
    d.nombre = c.PS_Nombre;
    d.formulario = c.PS_Formulario;
    d.ejercicio = c.solicitud.PS_Ejercicio;
    d.descripcion044 = Obtiene_Descripcion(*c.base, "044", c.solicitud.PS_TipDoc);
    for (size_t i = 0; i < Columnas_Totales.size(); ++i)
        d.totales[i] = Suma_Importe(*c.base, c.solicitud, Columnas_Totales[i]);
    const vb::Momento ahora = vb::Ahora();
    d.fecha = reportes::Fecha_Reporte(ahora);
    d.hora = reportes::Hora_Reporte(ahora);
    return d;
}

void Genera_Constancia(Corrida &c, const Datos_Constancia &d)
{
    Genera_PRN(c, d);
    Genera_Envio(c, d);
}

void Genera_PRN(Corrida &c, const Datos_Constancia &d)
{
    c.PS_Archivo_Spool = reportes::Registra_Spool(
        *c.base, reportes::CodRep_Constancia, static_cast<std::int16_t>(c.solicitud.tipDoc), c.solicitud.docIdRecortado(),
        c.usuario, c.PS_Dir_Tmp, [&](const std::string &ruta) {
            reportes::EscritorPRN w(Limites_Constancia);
            w.iAnchoLinea = Ancho_Constancia;
            w.Fija_Cabecera([&] { Cabecera_PRN(w, d); });
            w.Abre(ruta);
            Cabecera_PRN(w, d);
            Resumen_PRN(w, d);
            w.Cierra();
        });
    c.PS_Archivo_PRN = c.PS_Dir_Tmp + "/" + c.PS_Archivo_Spool;
}

void Genera_Envio(Corrida &c, const Datos_Constancia &d)
{
    c.PS_Archivo_Envio = c.PS_Dir_Tmp + "/Envio";
    reportes::ArchivoReporte &archivo = c.entrega.Nuevo(c.PS_Archivo_Envio);
    Escritor_Texto e([&](const std::string &linea) { archivo.Escribe(linea); },
                     [&](Escritor_Texto &w) { Cabecera_Texto(w, d); });
    Cabecera_Texto(e, d);
    Resumen_Texto(e, d);
    archivo.Termina();
}

void Copia_Archivos(Corrida &c)
{
    const std::string n = Numero_Spool(c.PS_Archivo_Spool);
    const std::string &id = c.solicitud.PS_IdArchivo;
    Copia(c.entrega, c.PS_Archivo_PRN, c.PS_Dir_Tmp + "/" + n + ".TXT");
    Copia(c.entrega, c.PS_Archivo_PRN, c.PS_Dir_Rpt + "/" + n + ".PRN");   // the file the host's report manager reads
    Copia(c.entrega, c.PS_Archivo_PRN, c.PS_Dir_Rpt + "/" + id + ".PRN");
    Copia(c.entrega, c.PS_Archivo_Envio, c.PS_Dir_Tmp + "/" + id + ".TXT");
    Copia(c.entrega, c.PS_Archivo_Envio, c.PS_Dir_Rpt + "/" + id + ".TXT");
    c.entrega.Coloca();
}

void Elimina_Temporales_Abandonados(const Corrida &c)
{
    for (const std::string &carpeta : {c.PS_Dir_Tmp, c.PS_Dir_Rpt})
        reportes::Elimina_Temporales_Abandonados(carpeta, Nombre_Propio);
}

int Main(int argc, const char *const *argv)
{
    Corrida c;
    try {
        c.solicitud = Lee_Linea_Comando(Une_Argumentos(argc, argv));
        if (!IdArchivo_Valido(c.solicitud.PS_IdArchivo))
            return Termina_Con_Error("La línea de comando no es válida: el identificador de archivo \"" +
                                     Texto_Visible(c.solicitud.PS_IdArchivo) +
                                     "\" (posiciones 18 a 36) debe tener solo letras y dígitos.");
        Lee_Ini(c);
        Elimina_Temporales_Abandonados(c);
        Abre_BaseDatos(c);
        const Datos_Constancia d = Lee_Datos_Constancia(c);
        // The spool row and its number are taken in one write transaction that ends only when all
        // seven files are written: no other program takes the same number meanwhile, and a run
        // that fails leaves the host's report manager no row without its file, and no file of its
        // own. While another program writes, the run waits for it up to the engine's busy
        // timeout, then ends saying so.
        db::Transaction registro(*c.base, db::err::SaveLocked);
        try {
            Genera_Constancia(c, d);
            Copia_Archivos(c);
            registro.commit();
        } catch (...) {
            Retira_Numerados(c);
            throw;
        }
        return 0;
    } catch (const db::DbError &e) {
        const db::Causa causa = db::causaGeneral(e);
        if (causa != db::Causa::Ninguna)
            return Termina_Con_Error(db::describeCausa(causa, c.baseDatos) + "\n" +
                                     db::aconsejaCausa(causa, "vuelva a pedir la constancia"));
        return Termina_Con_Error(std::to_string(e.number()), e.description());
    } catch (const std::filesystem::filesystem_error &e) {
        return Termina_Con_Error("No se pudo escribir el archivo '" + e.path1().string() + "': " + Motivo(e.code()));
    } catch (const Falla &e) {
        return Termina_Con_Error(e.what());
    } catch (const std::exception &e) {
        return Termina_Con_Error("0", e.what());
    }
}

} // namespace submission_report
