// Entry-field routines shared by the dialogs.
#include "Campos.h"

#include "Database.h"
#include "VbRuntime.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Empties a text box or a label of the form found by its name.
void Vacia(QWidget *form, const char *nombre)
{
    QObject *control = form->findChild<QObject *>(QLatin1String(nombre));
    if (auto *caja = qobject_cast<QLineEdit *>(control))
        caja->setText(QString());
    else if (auto *etiqueta = qobject_cast<QLabel *>(control))
        etiqueta->setText(QString());
}

// Twips (1440 an inch) to pixels at the widget's resolution.
int Pixeles(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

// The combo's set-dropped-width: the list is never narrower than the combo itself, so a
// width below it (a negative one included) leaves the list as wide as the combo.
void Fija_Ancho_Lista(QComboBox *combo, int pixeles) { combo->view()->setMinimumWidth(std::max(0, pixeles)); }

} // namespace

void Limpia_Controles(QWidget *form, const std::string &clase)
{
    Vacia(form, "txtNumDocIdentidad");
    if (clase != "A") Vacia(form, "txtImporteTotal");
    for (const char *nombre : {"txtApellidoPaterno", "txtApellidoMaterno", "txt1erNombre", "txt2doNombre", "txtRazonSocial"})
        Vacia(form, nombre);
    if (clase == "T") Vacia(form, "txtTransacciones");
    else if (clase == "A") Vacia(form, "lblCodInm");
    else if (clase == "IE") Vacia(form, "txtImporteEgresos");
}

std::string Quita_Comas(std::string &texto)
{
    QString t = QString::fromStdString(texto);
    for (qsizetype coma = t.indexOf(u','); coma >= 0; coma = t.indexOf(u',')) {
        // One character for one: capitals never change the length of the text.
        for (qsizetype i = 0; i < coma; ++i) t[i] = t[i].toUpper();
        t.remove(coma, 1);
    }
    texto = t.toStdString();
    return texto;
}

std::string Normaliza_Codigo(const std::string &texto)
{
    if (!vb::IsNumeric(texto)) return vb::Trim(texto);
    // A numeric text may group its thousands: its value is that of the digits alone.
    std::string digitos = texto;
    std::erase(digitos, ',');
    return db::Value(vb::Val(digitos) + 0.0).toString();   // + 0.0: "-0" is written "0"
}

bool Solo_Numeros(std::int16_t &KeyAscii)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '-' || KeyAscii == 8 || KeyAscii == 13) return true;
    KeyAscii = 0;
    return false;
}

void Envia_Tab(const std::string &tecla)
{
    if (tecla != "TAB") return;
    QWidget *destino = QApplication::focusWidget();
    if (!destino) destino = QApplication::activeWindow();
    if (!destino) return;
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
}

void Ubica_Ventana(QWidget *form, std::int16_t izquierda, std::int16_t arriba, std::int16_t alto, std::int16_t ancho)
{
    form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    form->move(Pixeles(izquierda, form->logicalDpiX()), Pixeles(arriba, form->logicalDpiY()));
    // Height and width are those of the whole window, its frame included.
    const int marco_alto = form->frameGeometry().height() - form->height();
    const int marco_ancho = form->frameGeometry().width() - form->width();
    form->resize(std::max(0, Pixeles(ancho, form->logicalDpiX()) - marco_ancho),
                 std::max(0, Pixeles(alto, form->logicalDpiY()) - marco_alto));
}

std::int32_t Ancho_Caracter(QWidget *form)
{
    // The stock variable-pitch font's stand-in: the desktop's general proportional font.
    const QFont fuente = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFontMetrics medida = form ? QFontMetrics(fuente, form) : QFontMetrics(fuente);
    return medida.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
}

void Ajusta_Combo(QWidget *form, QComboBox *combo)
{
    qsizetype largo = 0;
    for (int i = 0; i < combo->count(); ++i) largo = std::max(largo, combo->itemText(i).length());
    Fija_Ancho_Lista(combo, Ancho_Caracter(form) * (static_cast<int>(largo) - 2));
}

void Ancho_Combo(QWidget *form, QComboBox *combo, std::int16_t caracteres)
{
    Fija_Ancho_Lista(combo, Ancho_Caracter(form) * (caracteres - 2));
}
