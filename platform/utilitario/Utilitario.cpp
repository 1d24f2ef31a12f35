// The input-validation component: keystroke filters, document and name checks, the RUC
// check, text fitting, a file test and its own message box.
#include "Utilitario.h"

#include "MsgBox.h"
#include "Ruc.h"

#include <QFileInfo>

#include <string>

namespace {

bool esDigito(char32_t c) { return c >= U'0' && c <= U'9'; }

bool esAlfanumerico(char32_t c)
{
    // Only ASCII letters count here; accented letters and Ñ pass only as name characters.
    return esDigito(c) || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool esCaracterNombre(char32_t c)
{
    static const std::u32string otros = U" .,;:-&'/()#\"+°ºªÁÉÍÓÚÜÑáéíóúüñ";
    return esAlfanumerico(c) || otros.find(c) != std::u32string::npos;
}

// Every character of the text, the blanks around it aside, passes `acepta`; a text with
// nothing but blanks passes only when `vacioValido`.
template <typename Pred>
bool todos(const QString &texto, bool vacioValido, Pred acepta)
{
    const QList<uint> codigos = texto.toUcs4();
    qsizetype b = 0, e = codigos.size();
    while (b < e && codigos[b] == u' ') ++b;
    while (e > b && codigos[e - 1] == u' ') --e;
    if (b == e) return vacioValido;
    for (qsizetype i = b; i < e; ++i)
        if (!acepta(static_cast<char32_t>(codigos[i]))) return false;
    return true;
}

} // namespace

char32_t Utilitario::Convierte_Tecla(char32_t KeyAscii) const
{
    // A code point without a capital comes back unchanged; 'ñ' gives 'Ñ'.
    return QChar::toUpper(KeyAscii);
}

QString Utilitario::Mayusculas(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (char32_t c : texto.toUcs4()) {
        const char32_t mayuscula = QChar::toUpper(c);
        // A capital outside the Basic Multilingual Plane would lengthen the text.
        const char32_t elegido = (QChar::requiresSurrogates(mayuscula) && !QChar::requiresSurrogates(c)) ? c : mayuscula;
        if (QChar::requiresSurrogates(elegido)) {
            resultado += QChar(QChar::highSurrogate(elegido));
            resultado += QChar(QChar::lowSurrogate(elegido));
        } else {
            resultado += QChar(static_cast<char16_t>(elegido));
        }
    }
    return resultado;
}

std::string Utilitario::Mayusculas(std::string_view utf8)
{
    bool ascii = true;
    // A single byte at 0x80 or above sends the whole text through the QString path; otherwise only
    // a to z change.
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii)
        return Mayusculas(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))).toStdString();
    std::string r(utf8);
    for (char &c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool Utilitario::Filtra_Numero(char32_t KeyAscii, int, int, int) const
{
    return esDigito(KeyAscii) || KeyAscii == Retroceso;
}

bool Utilitario::Filtra_Alfanumerico(char32_t KeyAscii, bool opcion, int) const
{
    // With `opcion` true Backspace is refused; letters are ASCII only.
    return esAlfanumerico(KeyAscii) || (!opcion && KeyAscii == Retroceso);
}

bool Utilitario::Filtra_Caracter(char32_t KeyAscii, int) const
{
    return esCaracterNombre(KeyAscii) || KeyAscii == Retroceso;
}

bool Utilitario::Valida_Numerico(const QString &numero, int, int, int) const
{
    // A blank or empty text fails, and so does "12 3", whose inner blank is not a digit.
    return todos(numero, false, esDigito);
}

bool Utilitario::Valida_Alfanumerico(const QString &numero, int, int) const
{
    return todos(numero, false, esAlfanumerico);
}

bool Utilitario::Valida_Caracteres(const QString &texto, int) const
{
    // Unlike the document checks, a text of blanks passes.
    return todos(texto, true, esCaracterNombre);
}

int Utilitario::Evalua_Ruc(const QString &ruc) const
{
    return Valida_Ruc(ruc.toStdString());
}

bool Utilitario::Verifica_Ruc(const QString &ruc) const
{
    const int status = Evalua_Ruc(ruc);
    return status == 2 || status == 3;
}

QString Utilitario::Ajusta_Texto(const QString &texto, int ancho) const
{
    // trimmed removes every kind of whitespace, not only spaces: "  ab\t" with width 4 gives "ab
    // ".
    return Completa_Texto(texto.trimmed(), ancho, QStringLiteral(" "));
}

QString Utilitario::Completa_Texto(const QString &texto, int ancho, const QString &relleno) const
{
    // A width of zero or less gives an empty text.
    if (ancho <= 0) return {};
    const QChar r = relleno.isEmpty() ? QChar(u' ') : relleno.at(0);
    // "ABCDE" at 3 gives "ABC", and "AB" at 4 with "*x" gives "AB**".
    return texto.left(ancho).leftJustified(ancho, r);
}

QString Utilitario::Convierte_Texto(const QString &texto) const
{
    return Mayusculas(texto.simplified());
}

bool Utilitario::Existe_Archivo(const QString &ruta) const
{
    // An empty path answers false without asking the file system.
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

void Utilitario::Muestra_Aviso(const QString &texto, const QString &titulo, int, int, int) const
{
    // The three trailing numbers are ignored; the box is always OK with an exclamation icon.
    msgbox::show(texto.toStdString(), msgbox::OkOnly | msgbox::Exclamation, titulo.toStdString());
}

FiltroTecla Utilitario::filtroNombre() const
{
    // The filters keep their own copy of the (stateless) component: they live as long as
    // the boxes they are installed on.
    return [u = *this](char32_t c) -> char32_t {
        // The conversion comes first, so a typed 'ñ' becomes 'Ñ' before it is judged. Enter is
        // kept although Filtra_Caracter refuses it.
        c = u.Convierte_Tecla(c);
        return (c == Intro || u.Filtra_Caracter(c)) ? c : 0;
    };
}

FiltroTecla Utilitario::filtroNumero() const
{
    // Digits and Enter only; letters are dropped, not converted.
    return [u = *this](char32_t c) -> char32_t { return (c == Intro || u.Filtra_Numero(c)) ? c : 0; };
}

FiltroTecla Utilitario::filtroDocumento(bool numerico) const
{
    return [u = *this, numerico](char32_t c) -> char32_t {
        c = u.Convierte_Tecla(c);
        // In the non-numeric case, letters are already capitals when judged, and only ASCII
        // letters and digits pass.
        const bool ok = numerico ? u.Filtra_Numero(c) : u.Filtra_Alfanumerico(c);
        return (c == Intro || ok) ? c : 0;
    };
}
