// Entry-field routines shared by the dialogs: clearing inputs by name, amounts and codes back
// to plain text, a key filter for signed amounts, Tab after Enter, window placing, combo widths.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QWidget;

// Empties the entry dialog's document number, amount (not for class "A"), name boxes and
// business name, then the class's own control: "T" txtTransacciones, "A" lblCodInm,
// "IE" txtImporteEgresos. Controls are reached by name; one the dialog lacks is passed over.
void Limpia_Controles(QWidget *form, const std::string &clase);

// Removes every ","; the text before each removed comma is turned to capitals. `texto`
// receives the result too.
std::string Quita_Comas(std::string &texto);

// A numeric text becomes the text of its value ("06" gives "6"); any other is trimmed.
std::string Normaliza_Codigo(const std::string &texto);

// Keeps the digits, "-", Backspace (8) and Enter (13); any other key becomes 0 and gives False.
bool Solo_Numeros(std::int16_t &KeyAscii);

// With "TAB", posts a Tab keystroke to the focused control of the active window, so that the
// focus moves on once the current handler has returned. Any other text does nothing.
void Envia_Tab(const std::string &tecla);

// Makes the window normal (neither minimised nor maximised) and places it; twips, 1440 an inch.
void Ubica_Ventana(QWidget *form, std::int16_t izquierda, std::int16_t arriba, std::int16_t alto, std::int16_t ancho);

// Average width in pixels of a letter of the desktop's general proportional font on the form.
std::int32_t Ancho_Caracter(QWidget *form);

// Widens the combo's drop-down list to the width of its longest item less two characters.
void Ajusta_Combo(QWidget *form, QComboBox *combo);
// Sets the combo's drop-down list to the width of `caracteres` less two characters.
void Ancho_Combo(QWidget *form, QComboBox *combo, std::int16_t caracteres);
