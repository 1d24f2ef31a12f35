// The About box.
#include "frmAcercade.h"

#include "Imagenes.h"
#include "Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a bold, read-only text box that looks like a label: no frame, no focus, and a background
// in the parent's window colour. padre must not be null, since its palette is read.
QLineEdit *Texto(QWidget *padre, const char *nombre, const QString &texto, double puntos, const QColor &color)
{
    auto *t = new QLineEdit(texto, padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFrame(false);
    t->setAlignment(Qt::AlignCenter);
    t->setFocusPolicy(Qt::NoFocus);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(puntos);
    t->setFont(f);
    QPalette p = t->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::Base, padre->palette().color(QPalette::Window));
    t->setPalette(p);
    return t;
}
} // namespace

frmAcercade::frmAcercade(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmAcercade");
    setWindowTitle(QStringLiteral("Acerca de Brennix "));
    // The size in twips, in pixels: Twips(5355) = (514080 + 720) / 1440 = 357, the banner's width.
    // Twips(4140) gives 276.
    setFixedSize(Twips(5355), Twips(4140));

    auto *columna = new QVBoxLayout(this);
    auto *Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(Imagen_Banner());
    // The banner is stretched over the label, which is held at the banner's own height of 70.
    Image1->setScaledContents(true);
    Image1->setFixedHeight(70);
    columna->addWidget(Image1);

    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *panel = new QVBoxLayout(SSPanel1);
    panel->addWidget(Texto(SSPanel1, "Text3", QStringLiteral("Brennix"), 12, QColor(64, 64, 64)));
    auto *Line1 = new QFrame(SSPanel1);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFixedHeight(2);
    // The line gets its colour from its background, with its frame border turned off.
    Line1->setStyleSheet(QStringLiteral("background-color: #000080; border: none;"));
    panel->addWidget(Line1);
    panel->addWidget(Texto(SSPanel1, "Text1", QStringLiteral("Operaciones Con Terceros"), 9.75, QColor(128, 0, 0)));
    columna->addWidget(SSPanel1);

    txtVersion = new QLineEdit(this);
    txtVersion->setObjectName("txtVersion");
    // While disabled, the version can't be edited or focused, and it shows in the disabled
    // colours.
    txtVersion->setEnabled(false);
    txtVersion->setFrame(false);
    txtVersion->setAlignment(Qt::AlignCenter);
    columna->addWidget(txtVersion);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName("cmdAceptar");
    // As the default button, Aceptar is pressed by Enter anywhere in the box.
    cmdAceptar->setDefault(true);
    cmdAceptar->setAutoDefault(true);
    columna->addWidget(cmdAceptar, 0, Qt::AlignHCenter);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAcercade::cmdAceptar_Click);

    // Runs last, once txtVersion exists.
    Form_Load();
}

void frmAcercade::Form_Load()
{
    // Each restoreOverrideCursor undoes only one setOverrideCursor, so the loop below pops every
    // override cursor still set.
    txtVersion->setText(QStringLiteral("Versión 3.3"));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmAcercade::cmdAceptar_Click() { accept(); }
