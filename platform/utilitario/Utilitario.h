// The input-validation component: keystroke filters, document and name checks, the RUC
// check, text fitting, a file test and its own message box.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

// A typed-character filter in the shape the line edits use: it receives the typed
// character and answers the character to keep (possibly converted) or 0 to drop it.
using FiltroTecla = std::function<char32_t(char32_t)>;

class Utilitario {
public:
    // Key codes as the key handlers see them.
    static constexpr char32_t Retroceso = 8;   // Backspace
    static constexpr char32_t Intro = 13;      // Enter

    // Keystrokes. `KeyAscii` is the typed character's code (a Unicode code point). The
    // filters also accept Backspace, an editing key the callers test for after accepting a
    // key; they refuse every other control character, Enter included (callers let Enter
    // through themselves).

    // The key to use instead of the typed one: letters become capitals (ñ gives Ñ, á gives Á).
    char32_t Convierte_Tecla(char32_t KeyAscii) const;
    // A digit.
    bool Filtra_Numero(char32_t KeyAscii, int = 0, int = 0, int = 0) const;
    // A letter A-Z or a-z or a digit. With `opcion` True (checking imported text rather than
    // keystrokes) Backspace is refused as well.
    bool Filtra_Alfanumerico(char32_t KeyAscii, bool opcion = false, int = 0) const;
    // A character of a name, business name or address: letters (with the Spanish accented
    // letters, Ü and Ñ), digits, the blank and . , ; : - & ' / ( ) # " + ° º ª.
    bool Filtra_Caracter(char32_t KeyAscii, int = 0) const;

    // Whole texts; blanks around the text are not judged.
    // A document number of digits only (not empty).
    bool Valida_Numerico(const QString &numero, int = 0, int = 0, int = 0) const;
    // A document number of letters A-Z and digits only (not empty).
    bool Valida_Alfanumerico(const QString &numero, int = 0, int = 0) const;
    // Every character may stand in a name (an empty text passes).
    bool Valida_Caracteres(const QString &texto, int = 0) const;

    // The RUC status of Valida_Ruc: 2 or 3 valid, 5 length neither 8 nor 11, 1, 4 or 6 invalid.
    int Evalua_Ruc(const QString &ruc) const;
    // True when the RUC is valid (status 2 or 3).
    bool Verifica_Ruc(const QString &ruc) const;

    // Texts.
    // The text without surrounding blanks, cut or filled out with blanks to `ancho` characters.
    QString Ajusta_Texto(const QString &texto, int ancho) const;
    // The text left-aligned in exactly `ancho` characters: filled out with the first
    // character of `relleno` (a blank when it is empty), cut when it is longer.
    QString Completa_Texto(const QString &texto, int ancho, const QString &relleno) const;
    // The normalised form of an imported name: capitals, blanks around it removed and runs
    // of blanks inside it (tabs and line breaks included) made one blank.
    QString Convierte_Texto(const QString &texto) const;
    // Capitals character by character: each letter that has a one-letter capital takes it, any
    // other character ("ß") stays, so the text keeps its length and still fits its column.
    static QString Mayusculas(const QString &texto);
    // The same for UTF-8 text; plain ASCII text (most imported values) is done byte by byte.
    static std::string Mayusculas(std::string_view utf8);

    // True when a file (not a folder) exists at the path.
    bool Existe_Archivo(const QString &ruta) const;

    // The component's own message box: the text with a warning icon and an OK button.
    void Muestra_Aviso(const QString &texto, const QString &titulo, int = 1, int = 1, int = 1) const;

    // The key handlers of the entry boxes as typed-character filters (FiltroTeclas installs
    // them on a line edit). Each converts the key first where the box does, keeps Enter, and
    // drops what its filter refuses.
    FiltroTecla filtroNombre() const;                  // names, business names, addresses
    FiltroTecla filtroNumero() const;                  // amounts and counts: no conversion
    FiltroTecla filtroDocumento(bool numerico) const;  // document numbers (numeric types or not)
};
