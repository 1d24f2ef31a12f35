// The text source: read whole, checked line by line, then split line by line.
#include "Fuente_Texto.h"

#include "Ansi.h"
#include "Bitacora_Transferencia.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Utilitario.h"
#include "VbRuntime.h"

#include <QFile>

namespace {

constexpr char Fin_Dos = '\x1A';
constexpr std::string_view Marca_Utf8 = "\xEF\xBB\xBF";
constexpr std::string_view Marca_Utf16_Menor = "\xFF\xFE";
constexpr std::string_view Marca_Utf16_Mayor = "\xFE\xFF";

// The next line from `pos`, without its CR LF, LF or lone CR; false at the end of the text.
bool Siguiente_Linea(const std::string &texto, size_t &pos, std::string_view &linea)
{
    if (pos >= texto.size()) return false;
    size_t fin = texto.find_first_of("\r\n", pos);
    size_t siguiente = texto.size();
    if (fin == std::string::npos)
        fin = texto.size();
    else
        siguiente = fin + (texto.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    linea = std::string_view(texto).substr(pos, fin - pos);
    pos = siguiente;
    return true;
}

} // namespace

Fuente_Texto::Fuente_Texto(std::string ruta, std::vector<bool> vacioPermitido, std::string mensajeSeparador)
    : ruta_(std::move(ruta)), vacioPermitido_(std::move(vacioPermitido)), mensajeSeparador_(std::move(mensajeSeparador))
{
}

bool Fuente_Texto::Abre()
{
    QFile archivo(QString::fromStdString(ruta_));
    if (!archivo.open(QIODevice::ReadOnly)) {
        const int numero = archivo.error() == QFileDevice::OpenError && !archivo.exists() ? 53 : 75;
        throw Error_Ejecucion(numero, Texto_Error_Archivo(numero));
    }
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) throw Error_Ejecucion(57, Texto_Error_Archivo(57));
    const std::string_view leido(bytes.constData(), static_cast<size_t>(bytes.size()));
    posicion_ = 0;
    // A spreadsheet's "Unicode text" is UTF-16 behind its byte-order mark, in either byte order:
    // it is read as UTF-8 from here on.
    const bool utf16 = leido.starts_with(Marca_Utf16_Menor) || leido.starts_with(Marca_Utf16_Mayor);
    if (utf16)
        contenido_ = vb::De_Utf16(leido.substr(Marca_Utf16_Menor.size()), leido.starts_with(Marca_Utf16_Mayor));
    else
        contenido_.assign(leido);
    // Older programs end a text file with the DOS end-of-file mark, Ctrl+Z: the file ends there.
    while (!contenido_.empty() && contenido_.back() == Fin_Dos) contenido_.pop_back();
    // Today's editors and spreadsheets save UTF-8, often behind its byte-order mark, which is no
    // part of the first line; every other file is Windows-1252, as the layout files say.
    utf8_ = utf16 || contenido_.starts_with(Marca_Utf8);
    if (contenido_.starts_with(Marca_Utf8))
        contenido_.erase(0, Marca_Utf8.size());
    else if (!utf8_)
        utf8_ = vb::Es_Utf8(contenido_);

    // Every line, blanks around it aside, ends with "|"; a blank line therefore fails.
    size_t pos = 0;
    std::string_view linea;
    while (Siguiente_Linea(contenido_, pos, linea)) {
        const std::string recortada = vb::Trim(linea);
        if (recortada.empty() || recortada.back() != '|') {
            msgbox::show(mensajeSeparador_, msgbox::Critical | msgbox::OkOnly, "Error en archivo al cargar");
            Cierra();
            return false;
        }
    }
    return true;
}

bool Fuente_Texto::Lee(Fila_Fuente &fila)
{
    std::string_view linea;
    if (!Siguiente_Linea(contenido_, posicion_, linea)) return false;
    // The log is Windows-1252 like the listing: a line of a UTF-8 file goes there in that code page.
    if (utf8_)
        fila.lineaLog = vb::A_Ansi(linea);
    else
        fila.lineaLog.assign(linea);
    Parte_Linea(utf8_ ? vb::De_Utf8(linea) : vb::De_Ansi(linea), vacioPermitido_, fila);
    return true;
}

void Fuente_Texto::Cierra()
{
    contenido_.clear();
    contenido_.shrink_to_fit();
    posicion_ = 0;
}

void Fuente_Texto::Parte_Linea(std::string_view linea, const std::vector<bool> &vacioPermitido, Fila_Fuente &fila)
{
    fila.campos.assign(vacioPermitido.size(), std::nullopt);
    const size_t p = linea.find('|');
    fila.orden = p == std::string_view::npos ? std::string() : Utilitario::Mayusculas(linea.substr(0, p));
    fila.ordenValido = p != 0 && p != std::string_view::npos && vb::IsNumeric(fila.orden);
    if (!fila.ordenValido) return;

    std::string_view resto = linea.substr(p + 1);
    for (size_t k = 0; k < vacioPermitido.size(); ++k) {
        const size_t q = resto.find('|');
        // The line ended before this field (blanks after the last "|" are no field).
        if (q == std::string_view::npos) return;
        if (q == 0 && !vacioPermitido[k]) return;
        fila.campos[k] = Utilitario::Mayusculas(resto.substr(0, q));
        resto = resto.substr(q + 1);
    }
}
