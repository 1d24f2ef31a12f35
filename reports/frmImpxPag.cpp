// The page-range dialog and its five checks.
#include "frmImpxPag.h"

#include "Ayuda.h"
#include "FiltroTeclas.h"
#include "ModReporte.h"
#include "MsgBox.h"
#include "SeleccionCompleta.h"
#include "Twips.h"
#include "VbRuntime.h"
#include "frmPreview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// Horizontal places grow by `escala` so the note's longest line shows whole in the font at hand.
struct Escala {
    double escala = 1.0;
    // The conversion is twips to pixels at 96 per inch, then scaled: 4875 twips is 325 px at
    // escala 1. Vertical places use Twips() unscaled.
    int x(int twips) const { return qRound(twips * 96.0 / 1440.0 * escala); }
};

const char *const Texto_Aviso =
    "El   reporte   generado   contiene                  página(s).\r\n"
    "\r\n"
    "Si  su  consulta  contiene  más  de  10  páginas  puede\r\n"
    "ocasionar la caída del programa debido a la saturación\r\n"
    "de la memoria de la computadora.\r\n"
    "\r\n"
    "Se  recomienda  imprimir  en  rangos  no  mayores a 10\r\n"
    "páginas.\r\n";

// Digits, "." and the blank; Backspace and Enter are editing keys and pass anyway.
char32_t filtroPagina(char32_t c)
{
    // Code 8 is Backspace. Returning 0 drops the key.
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U' ' || c == 8 ? c : 0;
}

std::int16_t pagina16(double valor)
{
    // A page past the 16-bit range is taken as the last one it can name.
    return static_cast<std::int16_t>(std::clamp(vb::RoundHalfEven(valor), -32768.0, 32767.0));
}

} // namespace

frmImpxPag::frmImpxPag(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmImpxPag");
    setModal(true);
    QFont negrita = font();
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    // The carriage returns are removed so that each line is measured without them.
    const QStringList lineas = QString::fromUtf8(Texto_Aviso).remove('\r').split('\n');
    const QFontMetrics medida(negrita);
    int ancho = 0;
    for (const QString &l : lineas) ancho = std::max(ancho, medida.horizontalAdvance(l));
    // The scale is the widest line plus 6, over 325 px, and never below 1. For example, a 345 px
    // line gives 351 / 325 ≈ 1.08, so every x and width grows by 8%.
    const Escala h{std::max(1.0, (ancho + 6) / (4875 * 96.0 / 1440.0))};

    setFixedSize(h.x(5445), Twips(3570));
    move(Twips(2040), Twips(1665));
    QPalette cara = palette();
    // Painting the read-only text in the button colour makes the note look like the dialog face.
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setFont(negrita);
    Text1->setPalette(cara);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->document()->setDocumentMargin(0);
    Text1->setPlainText(QString::fromUtf8(Texto_Aviso).remove('\r'));
    Text1->setContentsMargins(0, 0, 0, 0);
    // The width 4875 scaled plus 6 matches the +6 used when computing the scale.
    Text1->setGeometry(h.x(240), Twips(120), h.x(4875) + 6, Twips(1695));

    txtTotPaginas = new QLineEdit(this);
    txtTotPaginas->setObjectName("txtTotPaginas");
    txtTotPaginas->setFrame(false);
    txtTotPaginas->setAlignment(Qt::AlignCenter);
    txtTotPaginas->setFont(negrita);
    txtTotPaginas->setPalette(cara);
    txtTotPaginas->setReadOnly(true);
    txtTotPaginas->setFocusPolicy(Qt::NoFocus);
    // Over the run of blanks in the note's first line.
    const QString primera = lineas.front();
    // `blancos` is where the last three blanks before "página" begin. `inicio` is the character
    // just after "contiene".
    const int blancos = primera.indexOf(QStringLiteral("   página"));
    const int inicio = primera.lastIndexOf(QStringLiteral("contiene")) + 8;
    // The centre lies midway between the end of "contiene" and the start of "página", measured in
    // the note's font from the text widget's left.
    const int centro = Text1->x() + 3 + (medida.horizontalAdvance(primera.left(inicio)) +
                                         medida.horizontalAdvance(primera.left(blancos + 3))) / 2;
    // The box is 735 twips wide, scaled, centred there, and one font line plus 2 px high.
    txtTotPaginas->setGeometry(centro - h.x(735) / 2, Twips(120), h.x(735), medida.height() + 2);

    auto *Frame1 = new QGroupBox(QStringLiteral("Imprimir"), this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(h.x(300), Twips(1920), h.x(4875), Twips(915));
    auto *Label2 = new QLabel(QStringLiteral("&Desde :"), Frame1);
    Label2->setObjectName("Label2");
    Label2->move(h.x(660), Twips(405));
    txtPagDesde = new QLineEdit(Frame1);
    txtPagDesde->setObjectName("txtPagDesde");
    txtPagDesde->setGeometry(h.x(1440), Twips(360), h.x(615), Twips(315));
    // With the buddy set, Alt+D moves the focus to the Desde box.
    Label2->setBuddy(txtPagDesde);
    auto *Label1 = new QLabel(QStringLiteral("&Hasta :"), Frame1);
    Label1->setObjectName("Label1");
    Label1->move(h.x(2640), Twips(405));
    txtPagHasta = new QLineEdit(Frame1);
    txtPagHasta->setObjectName("txtPagHasta");
    txtPagHasta->setGeometry(h.x(3360), Twips(360), h.x(615), Twips(315));
    Label1->setBuddy(txtPagHasta);
    for (QLineEdit *caja : {txtPagDesde, txtPagHasta}) {
        FiltroTeclas::instala(caja, filtroPagina);
        // A page typed into a box, after a click or as the dialog opens, replaces its page.
        SeleccionCompleta::instala(caja, true);
    }

    const char *textos[2] = {"&Preliminar", "&Cancelar"};
    const int izquierda[2] = {1680, 3555};
    for (int i = 0; i < 2; ++i) {
        cmdAccion[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        cmdAccion[i]->setObjectName(QStringLiteral("cmdAccion%1").arg(i));
        cmdAccion[i]->setGeometry(h.x(izquierda[i]), Twips(3000), h.x(1620), Twips(375));
        // The button's index tells cmdAccion_Click which button was pressed: 0 for preview, 1 for
        // cancel.
        connect(cmdAccion[i], &QPushButton::clicked, this, [this, i] { cmdAccion_Click(i); });
    }
    // Enter anywhere triggers Preliminar; Cancelar never becomes the default.
    cmdAccion[0]->setDefault(true);
    cmdAccion[0]->setAutoDefault(true);
    cmdAccion[1]->setAutoDefault(false);
    // F1 opens help on the context stored in Form_Load.
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { Muestra_Ayuda(property("HelpContextID").toInt()); });
    // The total box overlaps Text1, so it is raised above it.
    txtTotPaginas->raise();
    // Text1 and the total box take no focus, so tabbing runs only between the page boxes and the
    // buttons.
    setTabOrder(txtPagDesde, txtPagHasta);
    setTabOrder(txtPagHasta, cmdAccion[0]);
    setTabOrder(cmdAccion[0], cmdAccion[1]);
    Form_Load();
}

void frmImpxPag::Form_Load()
{
    txtPagDesde->setText("1");
    txtPagHasta->setText("1");
    setProperty("HelpContextID", 1016);
}

void frmImpxPag::Prepara(std::int16_t paginas, const std::string &archivo)
{
    // The title also heads every error box from Valida_Rango.
    setWindowTitle(QStringLiteral("Impresión de %1 páginas").arg(paginas));
    txtTotPaginas->setText(QString::number(paginas));
    sTag = archivo;
    // The flag stays true while the dialog is up; Abre and reject clear it.
    PB_Rango_Paginas = true;
}

void frmImpxPag::Abre(std::int16_t paginas, const std::string &archivo, QWidget *parent,
                     const std::function<void(frmImpxPag &)> &prepara)
{
    // The dialog lives on the stack. Its parent is the one given or, failing that, the active
    // window.
    frmImpxPag dialogo(parent ? parent : QApplication::activeWindow());
    dialogo.Prepara(paginas, archivo);
    // The hook runs after Prepara and before exec, so the caller can adjust the dialog first.
    if (prepara) prepara(dialogo);
    dialogo.exec();
    // The flag is cleared however exec ends.
    PB_Rango_Paginas = false;
}

bool frmImpxPag::Valida_Rango()
{
    const std::string titulo = windowTitle().toStdString();
    auto error = [&](const char *texto, QLineEdit *caja) {
        msgbox::show(texto, msgbox::Critical | msgbox::OkOnly, titulo);
        if (caja) caja->setFocus();
        return false;
    };
    const std::string desde = txtPagDesde->text().toStdString();
    const std::string hasta = txtPagHasta->text().toStdString();
    // The checks run in order and the first failure returns. For example, with a total of 8, Desde
    // "12" fails the third check, and Desde "5" with Hasta "3" fails the last one.
    if (vb::Trim(desde).empty()) return error("Ingrese página de inicio", txtPagDesde);
    if (vb::Val(desde) <= 0) return error("Página inicial debe ser a partir de 1", txtPagDesde);
    if (vb::Val(txtTotPaginas->text().toStdString()) < vb::Val(desde))
        return error("Página inicial no debe ser mayor a total de páginas del reporte", txtPagDesde);
    if (vb::Trim(hasta).empty()) return error("Ingrese página de Fin", txtPagHasta);
    if (vb::Val(hasta) < vb::Val(desde)) return error("Página de Inicio debe ser mayor a página de Fin", txtPagHasta);
    return true;
}

void frmImpxPag::cmdAccion_Click(int indice)
{
    if (indice == 1) {
        reject();
        return;
    }
    // An invalid range leaves the dialog open, with the focus on the wrong box.
    if (!Valida_Rango()) return;
    PI_Pagina_Desde = pagina16(vb::Val(txtPagDesde->text().toStdString()));
    PI_Pagina_Hasta = pagina16(vb::Val(txtPagHasta->text().toStdString()));
    // The stored file is shown in preview. This method itself does not close the dialog.
    Muestra_Reporte(sTag, "Vprevia");
    emit Vista_Cerrada();
}

void frmImpxPag::reject()
{
    // Cancelar and Esc both come here, so the flag is cleared before the dialog closes.
    PB_Rango_Paginas = false;
    QDialog::reject();
}
