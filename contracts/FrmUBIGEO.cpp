// The location picker: the geographic-code control and its two buttons.
#include "FrmUBIGEO.h"

#include "Globals.h"
#include "MsgBox.h"
#include "ParametrosRegistro.h"
#include "TeclasAcceso.h"
#include "TemasAyuda.h"
#include "UbigeoKorvan.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

FrmUBIGEO::FrmUBIGEO(QWidget *parent)
    : QDialog(parent)
{
    Prepara_Ventana(this, "FrmUBIGEO", "Ubicación Geográfica", Ayuda_Ubigeo);
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(gris);

    const double escala = logicalDpiX() / 1440.0;
    auto px = [escala](int twips) { return qRound(twips * escala); };
    UbigeoKorvan1 = new UbigeoKorvan(*PDb_Base, this);
    UbigeoKorvan1->setObjectName("UbigeoKorvan1");
    UbigeoKorvan1->setGeometry(0, 0, px(5280), px(2985));
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setGeometry(px(1320), px(3090), px(1305), px(375));
    cmdCancelar = new QPushButton(QStringLiteral("&Salir"), this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(px(2820), px(3090), px(1305), px(375));
    // Neither button is the picker's default: Enter presses the button that has the focus and
    // nothing else, so an Enter in a location list, after Tab passed over "&Salir", does not
    // close the picker and drop the choice.
    for (QPushButton *boton : {cmdAceptar, cmdCancelar}) boton->setAutoDefault(false);
    setFixedSize(px(5460), px(3735));
    // "&Aceptar" first in the tab order, and the picker opens with the focus on it.
    setTabOrder(cmdAceptar, cmdCancelar);
    setTabOrder(cmdCancelar, UbigeoKorvan1);
    cmdAceptar->setFocus();

    connect(cmdAceptar, &QPushButton::clicked, this, &FrmUBIGEO::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmUBIGEO::cmdCancelar_Click);
    Form_Load();
}

void FrmUBIGEO::Form_Load()
{
    UbigeoKorvan1->setSelamazonia(QStringLiteral("T"));
    UbigeoKorvan1->setSelfrontera(QStringLiteral("T"));
    UbigeoKorvan1->setCodigoubigeo(QString::fromStdString(PS_Ubigeo));
}

void FrmUBIGEO::cmdAceptar_Click()
{
    const QString codigo = UbigeoKorvan1->codigoubigeo();
    if (codigo.length() != 6) {
        msgbox::show("No ha determinado correctamente la ubicación geográfica", msgbox::Critical | msgbox::OkOnly,
                     "Error");
        return;
    }
    PS_Ubigeo = codigo.toStdString();
    cerrando_ = true;
    done(QDialog::Accepted);
}

void FrmUBIGEO::cmdCancelar_Click()
{
    cerrando_ = true;
    done(QDialog::Rejected);
}

void FrmUBIGEO::reject()
{
    // Esc: the picker has no handling of it.
}

void FrmUBIGEO::keyPressEvent(QKeyEvent *event)
{
    if (!plataforma::Enter_Pulsa_Boton(this, event)) QDialog::keyPressEvent(event);
}

void FrmUBIGEO::closeEvent(QCloseEvent *event)
{
    // No close button: only the picker's own buttons end it.
    if (!cerrando_) event->ignore();
    else QDialog::closeEvent(event);
}
