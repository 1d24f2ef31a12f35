// The field rules of imported rows, position by position.
#include "Reglas_Transferencia.h"

#include "Ansi.h"
#include "Estado_Transferencia.h"
#include "Globals.h"
#include "Padron_Transferencia.h"
#include "Parametros_Transferencia.h"
#include "Utilitario.h"
#include "VbRuntime.h"

#include "Reloj.h"

#include <QList>
#include <QString>

namespace {

const Utilitario &Componente()
{
    static const Utilitario propio;
    return PO_Utilitario ? *PO_Utilitario : propio;
}

bool Es_Ascii(const std::string &texto)
{
    for (char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Length in characters.
int Largo(const std::string &texto)
{
    return Es_Ascii(texto) ? static_cast<int>(texto.size()) : static_cast<int>(QString::fromStdString(texto).size());
}

// The characters of the value, each offered to the component's key filter.
template <typename Filtro>
bool Cada_Caracter(const std::string &dato, Filtro acepta)
{
    if (Es_Ascii(dato)) {
        for (char c : dato)
            if (!acepta(static_cast<char32_t>(static_cast<unsigned char>(c)))) return false;
        return true;
    }
    for (char32_t c : QString::fromStdString(dato).toUcs4())
        if (!acepta(c)) return false;
    return true;
}

// Every character a digit; an empty value passes.
bool Prueba_Digitos(const std::string &dato)
{
    return Cada_Caracter(dato, [](char32_t c) {
        return c != Utilitario::Retroceso && Componente().Filtra_Numero(c, 0, 0, 0);
    });
}

// Every character a letter or digit of a document number; an empty value passes.
bool Prueba_Alfanumerica(const std::string &dato)
{
    return Cada_Caracter(dato, [](char32_t c) { return Componente().Filtra_Alfanumerico(c, true, 0); });
}

std::string Convierte(const std::string &dato)
{
    return Componente().Convierte_Texto(QString::fromStdString(dato)).toStdString();
}

bool Tiene_Enie(const std::string &dato)
{
    const QString t = QString::fromStdString(dato);
    return t.contains(u'Ñ') || t.contains(u'ñ');
}

// The first `n` characters.
std::string Primeros(const std::string &dato, int n) { return QString::fromStdString(dato).left(n).toStdString(); }

bool Es_Juridica(const std::string &t) { return t == "02" || t == "03" || t == "04"; }

// A character no one can see: a control character (NUL, BEL, ESC, Ctrl+Z, a tab ...) or a format
// character (a zero-width space, a soft hyphen, a stray byte-order mark). No entry box lets one in.
bool Tiene_Invisible(const std::string &dato)
{
    for (size_t i = 0; i < dato.size();) {
        const auto b = static_cast<unsigned char>(dato[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F) return true;
            ++i;
            continue;
        }
        char32_t c = 0;
        const size_t n = vb::Secuencia_Utf8(dato, i, c);
        if (n == 0) return true;
        const QChar::Category categoria = QChar::category(c);
        if (categoria == QChar::Other_Control || categoria == QChar::Other_Format) return true;
        i += n;
    }
    return false;
}

} // namespace

Reglas_Transferencia::Reglas_Transferencia(Estado_Transferencia &estado, Parametros_Transferencia &parametros,
                                           Padron_Transferencia &padron)
    : e_(estado), param_(parametros), padron_(padron)
{
}

bool Reglas_Transferencia::Falla(const char *codigo)
{
    e_.sCodError = codigo;
    return false;
}

std::int64_t Reglas_Transferencia::Monto(const std::string &dato)
{
    std::int64_t valor = 0;
    for (char c : dato)
        if (c >= '0' && c <= '9') valor = valor * 10 + (c - '0');
    return valor;
}

bool Reglas_Transferencia::Val_Transf_CVS(std::string &Dato, std::uint8_t Posicion)
{
    Dato = vb::Trim(Dato);
    // A name or business name holding a character no one can see is not stored (a NUL would
    // also end it for the database): an invalid character. The other fields' rules refuse them.
    if (Posicion >= 7 && Posicion <= 11 && Tiene_Invisible(Dato)) return Falla("0239");
    if (Posicion <= 5) return Comunes(Dato, Posicion, false);
    switch (Posicion) {
    case 6: return Importe(Dato);
    case 7: e_.sCodError = "0008"; return Nombre(Dato, true, false);
    case 8: e_.sCodError = "0214"; return Nombre(Dato, false, false);
    case 9: e_.sCodError = "0008"; return Nombre(Dato, true, false);
    case 10: e_.sCodError = "0214"; return Nombre(Dato, false, false);
    case 11: return Razon_Social(Dato, false);
    default: return true;
    }
}

bool Reglas_Transferencia::Val_Transf_Tarjetas(std::string &Dato, std::uint8_t Posicion)
{
    Dato = vb::Trim(Dato);
    if (Posicion >= 9 && Posicion <= 13 && Tiene_Invisible(Dato)) return Falla("0239");
    if (Posicion <= 5) return Comunes(Dato, Posicion, true);
    switch (Posicion) {
    case 6: {
        e_.sCodError = "0216";
        const int largo = Largo(Dato);
        return largo >= 1 && largo <= 9 && Prueba_Digitos(Dato) && Monto(Dato) != 0;
    }
    case 7: e_.sCodError = "0217"; return Dato == "1" || Dato == "2";
    case 8: return Importe(Dato);
    case 9: e_.sCodError = "0008"; return Nombre(Dato, true, true);
    case 10: e_.sCodError = "0214"; return Nombre(Dato, false, true);
    case 11: e_.sCodError = "0008"; return Nombre(Dato, true, true);
    case 12: e_.sCodError = "0214"; return Nombre(Dato, false, true);
    case 13: return Razon_Social(Dato, true);
    default: return true;
    }
}

bool Reglas_Transferencia::Comunes(std::string &Dato, std::uint8_t Posicion, bool tarjetas)
{
    switch (Posicion) {
    case 0:   // D_TIPODOC
        e_.sCodError = "0223";
        if (vb::Val(Dato) != PI_TipDoc_Declarante || Largo(Dato) != 1 || !param_.Es_Codigo("044", Dato)) return false;
        e_.sTipoDocInf = Dato;
        return true;
    case 1: return D_NumDoc(Dato, tarjetas);
    case 2: return Periodo_Valido(Dato);
    case 3:   // TIPO_PER
        e_.sCodError = "0202";
        if (Largo(Dato) != 2 || !param_.Es_Codigo("896", Dato)) return false;
        e_.sTipoPer = Dato;
        // Ticket buyers have no cost or expense.
        return tarjetas || !(Dato == "04" && e_.sCodOperacion == "01");
    case 4:   // TIPO_DOC
        e_.sCodError = "0009";
        if (Largo(Dato) != 1 || !param_.Es_Codigo("044", Dato)) return false;
        e_.sTipoDoc = Dato;
        return param_.Pares().find(e_.sTipoPer + e_.sTipoDoc) != std::string::npos;
    default: return Num_Doc(Dato, tarjetas);
    }
}

bool Reglas_Transferencia::D_NumDoc(const std::string &Dato, bool tarjetas)
{
    e_.sCodError = "0224";
    if (Dato != PS_DocId_Declarante) return Falla("0225");
    const int largo = Largo(Dato);
    if (e_.sTipoDocInf == "6") return (largo == 11 || largo == 8) && Prueba_Digitos(Dato);
    if (!tarjetas && (e_.sTipoDocInf == "9" || e_.sTipoDocInf == "1"))
        return largo == param_.Longitud_Documento(e_.sTipoDocInf) && Prueba_Digitos(Dato);
    return Prueba_Alfanumerica(Dato);
}

bool Reglas_Transferencia::Periodo_Valido(const std::string &Dato)
{
    e_.sCodError = "0227";
    if (Dato != Periodo() || Largo(Dato) != 4) return false;
    const double anio = vb::Val(Dato);
    if (anio > vb::Anio_Actual()) return Falla("0226");
    return anio >= 1998;
}

bool Reglas_Transferencia::Num_Doc(const std::string &Dato, bool tarjetas)
{
    e_.sCodError = "0010";
    if (Dato == PS_DocId_Declarante) return Falla("0221");

    bool forma = true;
    if (e_.sTipoDoc == "6") {
        const QString ruc = QString::fromStdString(Dato);
        // RUCs of eight digits were still valid before 2001.
        const bool largoValido =
            vb::Trim(PS_Periodo) < "2001" ? Componente().Evalua_Ruc(ruc) != 5 : Largo(Dato) == 11;
        forma = largoValido && Prueba_Digitos(Dato);
        // A RUC whose check digit fails is kept, marked as such.
        if (largoValido) PBy_Ruc_Estado = Componente().Verifica_Ruc(ruc) ? 0 : 1;
    } else if (e_.sTipoDoc == "-") {
        e_.bSinDocumento = true;
    } else {
        if (tarjetas && (e_.sTipoDoc == "9" || e_.sTipoDoc == "1") && Largo(Dato) != param_.Longitud_Documento(e_.sTipoDoc))
            forma = false;
        else
            forma = param_.Valida_NroDocumento(e_.sTipoDoc, Dato);
    }
    // Not even a number without document type is kept with a character no one can see.
    if (Tiene_Invisible(Dato)) forma = false;
    if (!tarjetas) e_.gs_NumDoc = Dato;

    // Checked even when the form failed: a counterpart registered under another person type
    // is the reason given.
    if (!e_.bSinDocumento && padron_.TipoDistinto(Dato, e_.sTipoDoc, e_.sTipoPer)) return Falla("001");
    return forma;
}

bool Reglas_Transferencia::Importe(const std::string &Dato)
{
    e_.sCodError = "0212";
    const int largo = Largo(Dato);
    if (largo < 1 || largo > 15 || !Prueba_Digitos(Dato)) return false;
    const std::int64_t monto = Monto(Dato);
    const std::uint8_t n = param_.Minimo_UIT();
    if (n > 0 && PS_Minimo_Obligatorio == "1") {
        if (static_cast<double>(monto) <= n * param_.Valor_UIT()) return Falla("0220");
        return true;
    }
    return monto > 0;
}

bool Reglas_Transferencia::Nombre(std::string &Dato, bool principal, bool tarjetas)
{
    const std::string &tipo = e_.sTipoPer;
    if (Es_Juridica(tipo)) {
        Dato.clear();
        return true;
    }
    if (tipo != "01") return true;

    const int largo = Largo(Dato);
    if (largo == 0) return !principal;

    // The steps after a cut, and for some fields after the conversion: convert when the value
    // holds Ñ, then the character and blank tests.
    auto pruebas = [&] {
        if (Tiene_Enie(Dato)) Dato = Convierte(Dato);
        const bool caracteres = Componente().Valida_Caracteres(QString::fromStdString(Dato), 0);
        if (!caracteres) e_.sCodError = "0239";
        return caracteres && !vb::Trim(Dato).empty();
    };
    if (largo > 20) {
        Dato = Primeros(Dato, 20);
        return pruebas();
    }
    if (!tarjetas && principal) {
        Dato = Convierte(Dato);
        return pruebas();
    }
    if (tarjetas && !principal) return pruebas();
    Dato = Convierte(Dato);
    return true;
}

bool Reglas_Transferencia::Razon_Social(std::string &Dato, bool tarjetas)
{
    e_.sCodError = "0003";
    const std::string &tipo = e_.sTipoPer;
    if (tipo == "01") {
        Dato.clear();
        return true;
    }
    if (!tarjetas && tipo == "04") {
        Dato = "ADQUIRENTE-TICKET";
        return true;
    }
    if (!(tarjetas ? Es_Juridica(tipo) : (tipo == "02" || tipo == "03"))) return true;

    const int largo = Largo(Dato);
    if (largo == 0) return false;
    if (!tarjetas) {
        const bool cortado = largo > 40;
        if (cortado) Dato = vb::Trim(Primeros(Dato, 40));
        Dato = Convierte(Dato);
        if (vb::Trim(Dato).empty()) return false;
        // A long name of a counterpart without document, while the declarant keeps such
        // counterparts under other names.
        if (cortado && e_.bSinDocumento && padron_.EncontroRuc(Dato)) return Falla("000");
        return true;
    }
    if (largo > 40)
        Dato = Primeros(Dato, 40);
    else
        Dato = Convierte(Dato);
    if (Tiene_Enie(Dato)) Dato = Convierte(Dato);
    const bool caracteres = Componente().Valida_Caracteres(QString::fromStdString(Dato), 0);
    if (!caracteres) e_.sCodError = "0239";
    return caracteres && !vb::Trim(Dato).empty();
}
